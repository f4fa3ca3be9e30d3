#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/rewards/RealtimeResource.h"
#include "platform/engine/Engine.h"
#include "platform/net/SntpQuery.h"
#include "platform/net/TimeServerSettings.h"

// Keeps named counters that refill in real time, also while the game is closed: at creation it
// credits the time since the last save. Values, countdowns and the time of the last save live
// in the stored settings. Every `savingInterval` seconds it probes the network time server;
// with `useOnlyNetTime` a probe that is answered makes a full save.
class RealtimeResourceManager : public Engine::Component {
public:
    static constexpr const char* SAVING_KEY = "RealtimeResourceManager";
    static constexpr const char* TIMESTAMP_KEY = "RealtimeResourceManager.LastValidTimestamp";
    // Time away is credited for one day at most.
    static constexpr std::int64_t kLongestCreditSeconds = 86400;
    static constexpr double kTickSeconds = 1.0;
    // How long a probe waits for its reply, in real seconds.
    static constexpr double kReceiveTimeoutSeconds = 1.0;

    // Ticks between network probes.
    int savingInterval = 15;
    std::vector<RealtimeResource> resourceList;
    bool useOnlyNetTime = false;
    bool alive = false;
    // Seconds of the device's local clock at the last full save.
    std::int64_t lastValidTimestamp = 0;
    // The latest probe's exchange.
    Engine::Net::SntpQuery socket;
    // The time server: this run's setting when the manager is made.
    std::string timeServerHost = Engine::Net::TimeServerSettings::Current().host;
    std::uint16_t timeServerPort = Engine::Net::TimeServerSettings::Current().port;

    RealtimeResourceManager();
    ~RealtimeResourceManager() override;

    std::span<const RealtimeResource> ResourceList() const { return resourceList; }
    // The first resource of that name, or nullptr.
    RealtimeResource* GetResource(const std::string& name);
    // -1 for a name no resource has.
    std::int32_t GetCurrentValue(const std::string& name);
    std::int32_t GetChargingTimeSeconds(const std::string& name);
    // "M:SS" of the countdown (whole hours dropped); "" for an unknown name or a resource that
    // is not charging.
    std::string GetChargingTimeText(const std::string& name);

    // One exchange with the time server; only whether it is answered counts.
    void RequestNetTime();
    void OnTimeObtained(bool isNetTime, std::int64_t timestamp);
    // Stores the time of the save, then every resource's value and countdown.
    void SaveAllData();

    // The device's local clock in whole seconds since 1970-01-01 00:00, read as if UTC.
    static std::int64_t Now();
    // Seconds from `stored` to `now`: 0 when the stamp is ahead, and never wrapped around.
    static std::int64_t ElapsedSince(std::int64_t stored, std::int64_t now);
    static std::string SecondsToChargeKey(const std::string& name);
    static std::string CurrentValueKey(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the socket thread hands to the main thread; it outlives the component for as long
    // as a completion still holds it.
    struct Shared;
    struct Pending {
        std::uint64_t id = 0;
        double deadline = 0;
        Engine::Net::SntpQuery query;
    };

    void LoadResources();
    void SaveResources();
    // What the ticking would have given over `elapsed` seconds away.
    void CreditTimeAway(std::int64_t elapsed);
    void Tick();
    void SceneManager_sceneLoaded(const Engine::Scene& scene);
    Engine::Routine StartTicking();
    void CheckProbes();
    void Close();

    std::shared_ptr<Shared> shared;
    std::vector<Pending> pending;
    std::uint64_t lastProbeId = 0;
    std::int64_t ticks = 0;
    bool subscribed = false;
};
