#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/SntpQuery.h"
#include "platform/net/TimeServerSettings.h"
#include "services/time/TimeManagerResult.h"

// Asks a time server for the current time with one network-time exchange per request and
// hands every answer to the main thread, one every 0.25 s of game time. When the server
// cannot answer, the answer is the device's own clock, marked as not from the network.
class TimeManager : public Engine::Component {
public:
    using Callback = std::function<void(const TimeManagerResult&)>;

    // How long a request waits for its reply once it is sent, in real seconds of the engine's
    // clock; the name resolution before the send has no limit of its own.
    static constexpr double kReceiveTimeoutSeconds = 1.0;
    // Game seconds between two answers handed to the main thread.
    static constexpr double kHandOffSeconds = 0.25;

    // The time server: this run's setting when the manager is made.
    std::string timeServerHost = Engine::Net::TimeServerSettings::Current().host;
    std::uint16_t timeServerPort = Engine::Net::TimeServerSettings::Current().port;

    // Raised for every answer, before the request's callback.
    Engine::Event<const TimeManagerResult&> OnTimeRetrieved;

    TimeManager();
    ~TimeManager() override;

    void RequestTime();
    // Exactly one answer for this request reaches the main thread later: OnTimeRetrieved
    // first, then the callback (which may be empty).
    void RequestTimeWithCallback(Callback callback);
    // The device's clock now, as seconds since 1900-01-01 UTC.
    static TimeManagerResult LocalTime();

    // Answers waiting to be handed to the main thread.
    std::size_t QueuedResultCount() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the socket thread shares with the main thread; it outlives the component for as
    // long as a completion still holds it.
    struct Shared;
    struct Pending {
        std::uint64_t id = 0;
        std::optional<double> deadline;  // set at the first frame that sees the request sent
        Engine::Net::SntpQuery query;
    };

    Engine::Routine StartCheckingForResults();
    void CheckForTimeouts();
    void WritePendingLogs();
    void Close();

    // The latest request's exchange.
    Engine::Net::SntpQuery socket;
    std::shared_ptr<Shared> shared;  // holds resultQueue
    bool alive = false;
    std::vector<Pending> pending;
    std::uint64_t lastRequestId = 0;
};
