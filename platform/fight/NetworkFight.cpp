/*
 * Links two devices for one fight: the host sends events with battle snapshots, and the client
 * sends its pad input back. The message handlers store what arrives or set flags, and the owner
 * picks that up after Step through TakeJoined, TakeConnected, TakeStates and Lost. Received pad
 * input goes into a shared input source, which feeds it to a pad at the host's next step. Both
 * ends give up when the connect timeout passes without a connection, and neither recovers once it
 * is lost.
 */
#include "platform/fight/NetworkFight.h"

#include <utility>

#include "platform/engine/Log.h"

namespace Fight {

namespace {

using Engine::Net::NetworkMessage;
using Engine::Net::Notice;

}  // namespace

void NetworkInputSource::Receive(const PadInput& input) {
    // The newest axes replace the old ones, while presses pile up until Feed: 0b001 followed by
    // 0b100 leaves 0b101.
    horizontal_ = input.horizontal;
    vertical_ = input.vertical;
    // Taps between two steps of the host all count.
    presses_ |= input.presses;
}

void NetworkInputSource::Feed(InputState& input, const Battle&, const Fighter&) {
    // Axes are kept after feeding, so a direction goes on through steps without a message; presses
    // are cleared, so each is fed once.
    input.SetAxis(Axis::Horizontal, horizontal_);
    input.SetAxis(Axis::Vertical, vertical_);
    for (int b = 0; b < kButtonCount; ++b)
        if (presses_ & (1u << b))
            input.Press(static_cast<Button>(b));
    presses_ = 0;
}

FightHost::FightHost(NetworkOptions options) : options_(std::move(options)) {
    server_.RegisterHandler(Notice::Connect, [this](const NetworkMessage& m) {
        if (client_ != 0) {
            // The fight is between two devices; anyone else is turned away.
            server_.Disconnect(m.connectionId);
            return;
        }
        // Not set back to 0 later, so a client that left cannot be replaced and further
        // connections are refused.
        client_ = m.connectionId;
        joined_ = true;
    });
    server_.RegisterHandler(Notice::Disconnect, [this](const NetworkMessage& m) {
        if (m.connectionId == client_)
            lost_ = true;
    });
    server_.RegisterHandler(kPadInputMessage, [this](const NetworkMessage& m) {
        if (m.connectionId != client_)
            return;
        if (auto input = PadInput::Decode(m.payload))
            input_->Receive(*input);
    });
}

bool FightHost::Listen() {
    return server_.Listen(options_.port, options_.listenAddress);
}

void FightHost::Step(float dt) {
    server_.Poll();
    if (client_ == 0 && !lost_) {
        waited_ += dt;
        if (waited_ > options_.connectTimeout) {
            Engine::Log::Warning("No one joined the network fight in time.");
            lost_ = true;
        }
    }
}

bool FightHost::TakeJoined() {
    return std::exchange(joined_, false);
}

void FightHost::Record(FightEvent event) {
    events_.push_back(std::move(event));
}

void FightHost::SendState(const BattleSnapshot& snapshot) {
    if (!HasClient())
        return;
    FightState state;
    state.events = std::move(events_);
    // A moved-from vector has no promised contents, so it is emptied before the next Record.
    events_.clear();
    state.snapshot = snapshot;
    // A step's reports never come near the limit; the rest would not be lost quietly.
    while (state.events.size() > FightState::kMaxEvents) {
        // Long reports go out in order, a full message at a time, each with the same snapshot;
        // with five over the limit, a full message is followed by one of five.
        FightState head;
        head.events.assign(
            state.events.begin(),
            state.events.begin() + static_cast<std::ptrdiff_t>(FightState::kMaxEvents));
        head.snapshot = snapshot;
        server_.SendTo(client_, kFightStateMessage, head);
        state.events.erase(
            state.events.begin(),
            state.events.begin() + static_cast<std::ptrdiff_t>(FightState::kMaxEvents));
    }
    server_.SendTo(client_, kFightStateMessage, state);
}

FightClient::FightClient(std::string address, NetworkOptions options)
    : address_(std::move(address)), options_(std::move(options)) {
    client_.RegisterHandler(Notice::Connect, [this](const NetworkMessage&) {
        // TakeConnected clears connected_, so everConnected_ remembers for good that retries and
        // the time limit no longer apply.
        connected_ = true;
        everConnected_ = true;
    });
    client_.RegisterHandler(Notice::Disconnect, [this](const NetworkMessage&) { lost_ = true; });
    client_.RegisterHandler(kFightStateMessage, [this](const NetworkMessage& m) {
        if (auto state = FightState::Decode(m.payload))
            states_.push_back(std::move(*state));
        else
            Engine::Log::Warning("A malformed fight state from the host was dropped.");
    });
    client_.OnConnectFailed.Add([this](const std::string&) { retryPending_ = true; });
    Connect();
}

void FightClient::Connect() {
    // Reset before the attempt, because a failure during it sets the flag again.
    retryPending_ = false;
    retryIn_ = options_.retryInterval;
    if (!client_.Connect(address_, options_.port))
        retryPending_ = true;
}

void FightClient::Step(float dt) {
    client_.Poll();
    if (everConnected_ || lost_)
        return;
    waited_ += dt;
    if (waited_ > options_.connectTimeout) {
        Engine::Log::WarningFormat("The network fight at {} could not be reached.", address_);
        client_.Shutdown();
        lost_ = true;
        return;
    }
    // The host may not listen yet: try again a little later.
    if (retryPending_) {
        // Counts only after a failed attempt; one still under way is not started over.
        retryIn_ -= dt;
        if (retryIn_ <= 0)
            Connect();
    }
}

bool FightClient::TakeConnected() {
    return std::exchange(connected_, false);
}

std::vector<FightState> FightClient::TakeStates() {
    return std::exchange(states_, {});
}

void FightClient::SendInput(const PadInput& input) {
    if (client_.IsConnected())
        client_.Send(kPadInputMessage, input);
}

}  // namespace Fight
