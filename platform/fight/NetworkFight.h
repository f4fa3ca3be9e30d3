#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fight/FightWire.h"
#include "platform/fight/GlobalInfo.h"
#include "platform/fight/InputState.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkServer.h"

namespace Fight {

// A network game: the host runs the battle and sends, at every step, what it reported and the
// state it reached; the client shows that battle and sends its player's pad, which plays the
// host's player 2.

// Plays a side's pad from the pad messages of the other device.
class NetworkInputSource : public InputSource {
public:
    void Receive(const PadInput& input);
    void Feed(InputState& input, const Battle& battle, const Fighter& self) override;

private:
    float horizontal_ = 0;
    float vertical_ = 0;
    unsigned presses_ = 0;
};

inline constexpr Engine::Net::MessageType kFightStateMessage = 120;
inline constexpr Engine::Net::MessageType kPadInputMessage = 121;

// The host's end of the link: it waits for one client, then sends it the battle.
class FightHost {
public:
    explicit FightHost(NetworkOptions options);
    FightHost(const FightHost&) = delete;
    FightHost& operator=(const FightHost&) = delete;

    bool Listen();
    std::uint16_t Port() const { return server_.Port(); }
    // One step of network work; dt counts toward the wait for the client.
    void Step(float dt);
    // The client has come (true once).
    bool TakeJoined();
    // The client left, or did not come in time.
    bool Lost() const { return lost_; }
    bool HasClient() const { return client_ != 0 && !lost_; }

    void Record(FightEvent event);
    // Sends the recorded reports with the state; nothing before the client has come.
    void SendState(const BattleSnapshot& snapshot);
    const std::shared_ptr<NetworkInputSource>& Input() const { return input_; }

private:
    NetworkOptions options_;
    Engine::Net::NetworkServer server_;
    std::shared_ptr<NetworkInputSource> input_ = std::make_shared<NetworkInputSource>();
    Engine::Net::ConnectionId client_ = 0;
    bool joined_ = false;
    bool lost_ = false;
    float waited_ = 0;
    std::vector<FightEvent> events_;
};

// The client's end: it connects to the host (again while the host is not there yet), then takes
// the host's states in order.
class FightClient {
public:
    FightClient(std::string address, NetworkOptions options);
    FightClient(const FightClient&) = delete;
    FightClient& operator=(const FightClient&) = delete;

    void Step(float dt);
    // The connection is made (true once).
    bool TakeConnected();
    bool IsConnected() const { return client_.IsConnected(); }
    // The host's states received since the last call, in order.
    std::vector<FightState> TakeStates();
    // The host left, or could not be reached in time.
    bool Lost() const { return lost_; }
    void SendInput(const PadInput& input);

private:
    void Connect();

    std::string address_;
    NetworkOptions options_;
    Engine::Net::NetworkClient client_;
    std::vector<FightState> states_;
    bool connected_ = false;
    bool everConnected_ = false;
    bool lost_ = false;
    bool retryPending_ = false;
    float waited_ = 0;
    float retryIn_ = 0;
};

}  // namespace Fight
