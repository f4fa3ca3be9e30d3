/*
 * Keeps the one state of the running game and drives it: the configuration, the current battle,
 * the network link, the screens, pause and time scale, sound, and actions that wait for their
 * time. `FixedStep` is the heartbeat; it serves the link, runs the due actions, steps the battle,
 * then updates the screen. A battle's reports come back through a relay to the battle interface
 * and the static events, and on a host also into the stream for the client, which replays them
 * through its own relay. Handlers, screens and actions may call back into `Package` and end the
 * fight in the middle of a step, so the code holds local shared pointers and compares them with
 * the state after such calls.
 */
#include "platform/fight/Package.h"

#include <algorithm>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fight/Events.h"
#include "platform/fight/InputState.h"
#include "platform/fight/NetworkFight.h"
#include "platform/fight/TouchControls.h"

namespace Fight {

namespace {

// `remaining` counts down in `FixedStep` after its pause check, so time spent paused does not use
// up a delay.
struct DelayedAction {
    std::function<void()> action;
    float remaining;
};

// Hands a battle's reports to the battle interface, then to the static events, for as long as
// that battle is the package's current one.
class Relay : public BattleListener {
public:
    void OnGameBegin(const CharacterPtr& p1, const CharacterPtr& p2, const StagePtr& s) override;
    void OnGameEnd(const CharacterPtr& winner, const CharacterPtr& loser) override;
    void OnRoundBegin(int roundNumber) override;
    void OnRoundEnd(const CharacterPtr& winner, const CharacterPtr& loser) override;
    void OnLifePointsChange(float newValue, const CharacterPtr& character) override;
    void OnTimer(float time) override;
    void OnTimeOver() override;
    void OnNewAlert(const std::string& msg, const CharacterPtr& character) override;
    void OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) override;
    void OnBlock(const HitBox& box, const MovePtr& move, const CharacterPtr& blocker) override;
    void OnMove(const MovePtr& move, const CharacterPtr& character) override;
};

// On the host of a network game: the reports also go to the client.
class NetworkRelay : public Relay {
public:
    void OnGameBegin(const CharacterPtr& p1, const CharacterPtr& p2, const StagePtr& s) override;
    void OnGameEnd(const CharacterPtr& winner, const CharacterPtr& loser) override;
    void OnRoundBegin(int roundNumber) override;
    void OnRoundEnd(const CharacterPtr& winner, const CharacterPtr& loser) override;
    void OnLifePointsChange(float newValue, const CharacterPtr& character) override;
    void OnTimer(float time) override;
    void OnTimeOver() override;
    void OnNewAlert(const std::string& msg, const CharacterPtr& character) override;
    void OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) override;
    void OnBlock(const HitBox& box, const MovePtr& move, const CharacterPtr& blocker) override;
    void OnMove(const MovePtr& move, const CharacterPtr& character) override;

private:
    static void Record(FightEvent event);
};

// The relays live here, in static storage, so the listener pointer put into a battle's setup
// outlasts a battle that a running step still holds after `EndGame`.
struct State {
    std::shared_ptr<GlobalInfo> config;
    std::shared_ptr<Battle> battle;
    Relay relay;
    NetworkRelay networkRelay;
    // Outlives the link: `DropNetworkLink` leaves it and `EndGame` resets it. A client whose
    // finished fight has lost its link thus keeps the Client role, and `FixedStep` still does not
    // step the mirrored battle.
    NetworkRole role = NetworkRole::None;
    std::unique_ptr<FightHost> fightHost;
    std::unique_ptr<FightClient> fightClient;
    // Set once a state with the battle over has gone out, which stops the sending; `HostGame`
    // clears it for the next link.
    bool finalStateSent = false;
    std::string remoteAddress;
    // Empty until `SetSeed` or the first game, when a random one is drawn and kept; from then on
    // `gamesStarted` alone makes the games differ.
    std::optional<std::uint64_t> seed;
    std::uint64_t gamesStarted = 0;

    bool paused = false;
    float timeScale = 1;
    // Stays above zero, because a pause that begins at scale 0 saves 1 here; resuming therefore
    // sets time going again.
    float timeScaleBeforePause = 1;
    std::function<void(float)> timeScaleHandler;

    AssetRef music;
    AssetRef lastSoundFX;
    std::function<void(const AssetRef&)> musicHandler;
    std::function<void(const AssetRef&)> soundFXHandler;
    std::function<void(const StagePtr&)> stageHandler;

    ScreenFactory factory;
    std::shared_ptr<Screen> screen;
    // A slot apart from `screen`, so the pause screen comes and goes without hiding the one under
    // it.
    std::shared_ptr<Screen> pauseScreen;

    std::vector<DelayedAction> delayed;
};

// Built on the first call, so other static initialisers may already use it.
State& S() {
    static State state;
    return state;
}

// Null when no screen is up or the current one is not a `BattleGUI`. The relay asks again at each
// report, since the screen can change during a fight.
std::shared_ptr<BattleGUI> Gui() {
    return std::dynamic_pointer_cast<BattleGUI>(S().screen);
}

// Counts a game on every call, and `BeginBattle` calls it before the battle is built, so a start
// that fails uses up a number too. With seed 7 the first game starts from 7 plus the constant, the
// second from 7 plus twice the constant, wrapping in 64 bits.
std::uint64_t NextSeed() {
    State& s = S();
    if (!s.seed)
        s.seed =
            (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    // Spread consecutive games apart.
    std::uint64_t z = *s.seed + 0x9E3779B97F4A7C15ull * ++s.gamesStarted;
    // Mixes high bits into low ones. The xor-shifts and the odd multiplier can each be undone, so
    // two different sums never end as the same seed.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    return z ^ (z >> 27);
}

// The reference points into the configuration that the state holds, so it must not be kept across
// `SetConfig` or `Reset`.
const std::string& TemplateOf(ScreenKind kind) {
    const GUIOptions& gui = Package::Config()->guiOptions;
    switch (kind) {
        case ScreenKind::MainMenu:
            return gui.mainMenuScreen;
        case ScreenKind::CharacterSelection:
            return gui.characterSelectionScreen;
        case ScreenKind::BattleGUI:
            return gui.battleGUI;
        case ScreenKind::Pause:
            return gui.pauseScreen;
        case ScreenKind::AfterBattle:
            return gui.afterBattleScreen;
        case ScreenKind::ConnectionLost:
            break;
    }
    return gui.connectionLostScreen;
}

// Null without a factory, or when the factory returns null; callers then carry on with no screen.
std::shared_ptr<Screen> MakeScreen(ScreenKind kind) {
    if (!S().factory)
        return nullptr;
    return S().factory(kind, TemplateOf(kind));
}

void Relay::OnGameBegin(const CharacterPtr& p1, const CharacterPtr& p2, const StagePtr& s) {
    if (auto gui = Gui())
        gui->OnGameBegin(p1, p2, s);
    Events::OnGameBegin(p1, p2, s);
}

void Relay::OnGameEnd(const CharacterPtr& winner, const CharacterPtr& loser) {
    if (auto gui = Gui())
        gui->OnGameEnd(winner, loser);
    Events::OnGameEnd(winner, loser);
    // The action holds the battle itself, so its address cannot be reused by a later fight and the
    // comparison stays exact. The countdown is game time, so pausing after the last blow also
    // holds back the after-battle screen.
    const auto battle = S().battle;
    const float delay = Package::Config()->roundOptions.afterBattleDelay;
    Package::DelaySynchronizedAction(
        [battle] {
            // Only for the fight that ended; a later one has its own.
            if (S().battle == battle)
                Package::ShowScreen(ScreenKind::AfterBattle);
        },
        delay);
}

void Relay::OnRoundBegin(int roundNumber) {
    if (auto gui = Gui())
        gui->OnRoundBegin(roundNumber);
    Events::OnRoundBegin(roundNumber);
}

void Relay::OnRoundEnd(const CharacterPtr& winner, const CharacterPtr& loser) {
    if (auto gui = Gui())
        gui->OnRoundEnd(winner, loser);
    Events::OnRoundEnd(winner, loser);
}

void Relay::OnLifePointsChange(float newValue, const CharacterPtr& character) {
    if (auto gui = Gui())
        gui->OnLifePointsChange(newValue, character);
    Events::OnLifePointsChange(newValue, character);
}

void Relay::OnTimer(float time) {
    if (auto gui = Gui())
        gui->OnTimer(time);
    Events::OnTimer(time);
}

void Relay::OnTimeOver() {
    if (auto gui = Gui())
        gui->OnTimeOver();
    Events::OnTimeOver();
}

void Relay::OnNewAlert(const std::string& msg, const CharacterPtr& character) {
    if (auto gui = Gui())
        gui->OnNewAlert(msg, character);
    Events::OnNewAlert(msg, character);
}

// Hits, blocks and moves go to the static events alone; the battle interface is not called for
// them.
void Relay::OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) {
    Events::OnHit(box, move, hitter);
}

void Relay::OnBlock(const HitBox& box, const MovePtr& move, const CharacterPtr& blocker) {
    Events::OnBlock(box, move, blocker);
}

void Relay::OnMove(const MovePtr& move, const CharacterPtr& character) {
    Events::OnMove(move, character);
}

// Compares pointers, so the character must be the very object the fighter holds. 0 stands for
// nobody: a null character, no current battle, or no match.
int PlayerOf(const CharacterPtr& character) {
    const Battle* battle = S().battle.get();
    if (battle == nullptr || character == nullptr)
        return 0;
    if (battle->GetFighter(1).Character() == character)
        return 1;
    if (battle->GetFighter(2).Character() == character)
        return 2;
    return 0;
}

// A move crosses the network as its index for that player's fighter, and `Replay` turns it back
// with `MoveAt`. The index means the same move only while both devices' fighters have the same
// moves in the same order.
int MoveOf(int player, const MovePtr& move) {
    const Battle* battle = S().battle.get();
    if (battle == nullptr || player == 0)
        return kNoMove;
    return Battle::MoveIndex(battle->GetFighter(player), move.get());
}

// The overrides call the plain relay first, and a handler there may end the game and with it the
// host. The report is then dropped.
void NetworkRelay::Record(FightEvent event) {
    if (S().fightHost)
        S().fightHost->Record(std::move(event));
}

void NetworkRelay::OnGameBegin(const CharacterPtr& p1, const CharacterPtr& p2, const StagePtr& s) {
    Relay::OnGameBegin(p1, p2, s);
    Record({.kind = FightEvent::Kind::GameBegin});
}

void NetworkRelay::OnGameEnd(const CharacterPtr& winner, const CharacterPtr& loser) {
    Relay::OnGameEnd(winner, loser);
    // A null winner or loser travels as 0, which `Replay` turns back into null.
    Record(
        {.kind = FightEvent::Kind::GameEnd, .player = PlayerOf(winner), .other = PlayerOf(loser)});
}

void NetworkRelay::OnRoundBegin(int roundNumber) {
    Relay::OnRoundBegin(roundNumber);
    Record({.kind = FightEvent::Kind::RoundBegin, .number = roundNumber});
}

void NetworkRelay::OnRoundEnd(const CharacterPtr& winner, const CharacterPtr& loser) {
    Relay::OnRoundEnd(winner, loser);
    Record(
        {.kind = FightEvent::Kind::RoundEnd, .player = PlayerOf(winner), .other = PlayerOf(loser)});
}

void NetworkRelay::OnLifePointsChange(float newValue, const CharacterPtr& character) {
    Relay::OnLifePointsChange(newValue, character);
    Record(
        {.kind = FightEvent::Kind::LifePoints, .player = PlayerOf(character), .value = newValue});
}

void NetworkRelay::OnTimer(float time) {
    Relay::OnTimer(time);
    Record({.kind = FightEvent::Kind::Timer, .value = time});
}

void NetworkRelay::OnTimeOver() {
    Relay::OnTimeOver();
    Record({.kind = FightEvent::Kind::TimeOver});
}

void NetworkRelay::OnNewAlert(const std::string& msg, const CharacterPtr& character) {
    Relay::OnNewAlert(msg, character);
    Record({.kind = FightEvent::Kind::Alert, .player = PlayerOf(character), .text = msg});
}

void NetworkRelay::OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) {
    Relay::OnHit(box, move, hitter);
    const int player = PlayerOf(hitter);
    Record({.kind = FightEvent::Kind::Hit,
            .player = player,
            .box = box,
            .move = MoveOf(player, move)});
}

void NetworkRelay::OnBlock(const HitBox& box, const MovePtr& move, const CharacterPtr& blocker) {
    Relay::OnBlock(box, move, blocker);
    const int player = PlayerOf(blocker);
    // The move is the attacker's, the blocker's opponent.
    Record({.kind = FightEvent::Kind::Block,
            .player = player,
            .box = box,
            .move = MoveOf(player == 0 ? 0 : 3 - player, move)});
}

void NetworkRelay::OnMove(const MovePtr& move, const CharacterPtr& character) {
    Relay::OnMove(move, character);
    const int player = PlayerOf(character);
    Record({.kind = FightEvent::Kind::Move, .player = player, .move = MoveOf(player, move)});
}

// The client shows the host's report as if its own battle had made it.
void Replay(const FightEvent& e) {
    State& s = S();
    Battle* battle = s.battle.get();
    if (battle == nullptr)
        return;
    // Numbers other than 1 and 2 become null before `GetFighter` sees them, for reports that
    // concern nobody.
    auto character = [&](int player) -> CharacterPtr {
        return player == 1 || player == 2 ? battle->GetFighter(player).Character() : nullptr;
    };
    auto move = [&](int player) -> MovePtr {
        return player == 1 || player == 2 ? Battle::MoveAt(battle->GetFighter(player), e.move)
                                          : nullptr;
    };
    // The plain relay, as nothing has to be sent on. A replayed GameEnd thus also queues the
    // after-battle screen on the client.
    Relay& relay = s.relay;
    switch (e.kind) {
        case FightEvent::Kind::GameBegin:
            relay.OnGameBegin(character(1), character(2), battle->Stage());
            break;
        case FightEvent::Kind::GameEnd:
            relay.OnGameEnd(character(e.player), character(e.other));
            break;
        case FightEvent::Kind::RoundBegin:
            relay.OnRoundBegin(e.number);
            break;
        case FightEvent::Kind::RoundEnd:
            relay.OnRoundEnd(character(e.player), character(e.other));
            break;
        case FightEvent::Kind::LifePoints:
            relay.OnLifePointsChange(e.value, character(e.player));
            break;
        case FightEvent::Kind::Timer:
            relay.OnTimer(e.value);
            break;
        case FightEvent::Kind::TimeOver:
            relay.OnTimeOver();
            break;
        case FightEvent::Kind::Alert:
            relay.OnNewAlert(e.text, character(e.player));
            break;
        case FightEvent::Kind::Hit:
            relay.OnHit(e.box, move(e.player), character(e.player));
            break;
        case FightEvent::Kind::Block:
            // Undoes the host's mapping: if player 2 blocked, 3 - 2 = 1 and the move is looked up
            // with player 1's fighter. 0 stays 0, as 3 - 0 would name no player.
            relay.OnBlock(e.box, move(e.player == 0 ? 0 : 3 - e.player), character(e.player));
            break;
        case FightEvent::Kind::Move:
            relay.OnMove(move(e.player), character(e.player));
            break;
    }
}

}  // namespace

// The slot is emptied before `OnHide` runs, so a screen that hides or shows screens from there
// does not meet itself again. The local pointer keeps it alive until the call is done.
void Package::Hide(std::shared_ptr<Screen>& slot) {
    auto screen = std::move(slot);
    slot = nullptr;
    if (!screen)
        return;
    screen->visible_ = false;
    screen->OnHide();
}

// Makes the default configuration on first use, and again after `Reset` or after `SetConfig` was
// given null, so the setters below can write through it without a check.
std::shared_ptr<GlobalInfo> Package::Config() {
    State& s = S();
    if (!s.config)
        s.config = MakeDefaultConfig();
    return s.config;
}

void Package::SetConfig(std::shared_ptr<GlobalInfo> config) {
    S().config = std::move(config);
}

void Package::SetPlayer(int player, CharacterPtr character) {
    if (player != 1 && player != 2)
        throw std::out_of_range("player must be 1 or 2");
    (player == 1 ? Config()->player1Character : Config()->player2Character) = std::move(character);
}

CharacterPtr Package::GetPlayer(int player) {
    if (player != 1 && player != 2)
        throw std::out_of_range("player must be 1 or 2");
    // While a battle exists, even one that is over, its own fighter answers; the configuration's
    // choice may have been changed since by `SetPlayer`.
    if (S().battle)
        return S().battle->GetFighter(player).Character();
    return player == 1 ? Config()->player1Character : Config()->player2Character;
}

void Package::SetStage(StagePtr stage) {
    Config()->selectedStage = std::move(stage);
}

StagePtr Package::GetStage() {
    if (S().battle)
        return S().battle->Stage();
    return Config()->selectedStage;
}

void Package::SetGameMode(GameMode mode) {
    Config()->currentGameMode = mode;
}

GameMode Package::GetGameMode() {
    return Config()->currentGameMode;
}

void Package::SetCPU(int player, bool cpu) {
    if (player != 1 && player != 2)
        throw std::out_of_range("player must be 1 or 2");
    (player == 1 ? Config()->p1CPUControl : Config()->p2CPUControl) = cpu;
}

bool Package::IsCPU(int player) {
    if (player != 1 && player != 2)
        throw std::out_of_range("player must be 1 or 2");
    return player == 1 ? Config()->p1CPUControl : Config()->p2CPUControl;
}

// Starting the count again makes the sequence repeatable: setting the same seed twice gives the
// same battle seeds in the same order after each call.
void Package::SetSeed(std::uint64_t seed) {
    S().seed = seed;
    S().gamesStarted = 0;
}

bool Package::StartGame() {
    State& s = S();
    // Linked devices start their one fight: the host runs it, the client shows the host's. One
    // that cannot start parts the devices, as when the fight starts on the link.
    const bool hosting = s.fightHost && s.fightHost->HasClient();
    const bool joined = s.fightClient && s.fightClient->IsConnected() && !s.fightClient->Lost();
    // A link whose battle already exists is not used again. That case goes on to `EndGame` below,
    // which drops the link, and a local fight follows; the same happens to a host still waiting
    // for its client.
    if (!s.battle && (hosting || joined)) {
        if (BeginBattle(hosting ? &s.networkRelay : nullptr, !hosting))
            return true;
        ConnectionLost();
        return false;
    }
    EndGame();
    return BeginBattle(&s.relay, false);
}

// Expects no current battle, since it replaces `s.battle` without stopping it; the callers check
// or call `EndGame` first. Returns false if the setup is refused or the battle's screen ended the
// fight while it was being shown.
bool Package::BeginBattle(BattleListener* listener, bool mirror) {
    State& s = S();
    BattleSetup setup = BattleSetup::FromConfig(Config());
    setup.seed = NextSeed();
    // A mirror shows another device's battle: it neither reads pads nor reports by itself.
    setup.p1Input = mirror ? nullptr : &InputState::Player(1);
    setup.p2Input = mirror ? nullptr : &InputState::Player(2);
    setup.listener = mirror ? nullptr : listener;
    if (mirror)
        setup.p1CPU = setup.p2CPU = false;
    std::shared_ptr<Battle> battle;
    // The battle is built before pause, pads or screen are touched, so a refused setup leaves
    // those as they were. Exceptions of other kinds pass through to the caller.
    try {
        battle = std::make_shared<Battle>(std::move(setup));
    } catch (const std::invalid_argument& e) {
        Engine::Log::ErrorFormat("The fight cannot start: {}", e.what());
        return false;
    }
    // A new fight runs at once, whatever was paused before.
    if (s.paused)
        PauseGame(false);
    // Discards presses left over from the menus, which would otherwise count as attacks in the
    // first step.
    for (int player : {1, 2})
        InputState::Player(player).TakePresses();
    // Made current before the screen is shown, so that `OnShow` can already reach the battle and
    // its fighters through `Package`.
    s.battle = battle;
    ShowScreen(ScreenKind::BattleGUI);
    if (s.battle != battle)
        return false;  // the screen's showing ended it
    PlayMusic(battle->Stage()->music);
    if (s.stageHandler)
        s.stageHandler(battle->Stage());
    // Comes last, so that whatever `Begin` reports finds the battle current, the interface up and
    // the stage handed out. A mirror is not begun here; its opening arrives as the host's
    // GameBegin event.
    if (!mirror)
        battle->Begin();
    return true;
}

bool Package::HostGame() {
    EndGame();
    SetGameMode(GameMode::NetworkGame);
    SetCPU(1, false);
    SetCPU(2, false);
    State& s = S();
    // Kept local until it listens, so a failure leaves no host and the role at None. The previous
    // game has ended by then all the same, and the network mode stays set.
    auto host = std::make_unique<FightHost>(Config()->networkOptions);
    if (!host->Listen()) {
        Engine::Log::Error("The network fight cannot be hosted: its port cannot be listened on.");
        return false;
    }
    Engine::Log::InfoFormat("Hosting the fight on port {}", host->Port());
    // The client's pad plays player 2; the fight starts when the client comes.
    InputState::Player(2).SetSource(host->Input());
    s.fightHost = std::move(host);
    s.finalStateSent = false;
    s.role = NetworkRole::Host;
    return true;
}

bool Package::JoinGame(const std::string& address) {
    EndGame();
    SetGameMode(GameMode::NetworkGame);
    SetCPU(1, false);
    SetCPU(2, false);
    State& s = S();
    // Has to follow `EndGame`, which resets the role to None.
    s.role = NetworkRole::Client;
    s.remoteAddress = address;
    Engine::Log::InfoFormat("Joining the fight hosted at {}", address);
    // Success here means only that the attempt has begun. `StepNetwork` later finds the connection
    // made or, if the host cannot be reached in time, the client lost.
    s.fightClient = std::make_unique<FightClient>(address, Config()->networkOptions);
    return true;
}

NetworkRole Package::Role() {
    return S().role;
}

const std::string& Package::RemoteAddress() {
    return S().remoteAddress;
}

std::uint16_t Package::NetworkPort() {
    return S().fightHost ? S().fightHost->Port() : 0;
}

bool Package::IsNetworkConnected() {
    const State& s = S();
    if (s.fightHost)
        return s.fightHost->HasClient();
    return s.fightClient && s.fightClient->IsConnected() && !s.fightClient->Lost();
}

void Package::ConnectionLost() {
    EndGame();
    ShowScreen(ScreenKind::ConnectionLost);
}

// Cuts the link but leaves the battle and the role, so a finished fight can stay on show after the
// devices part.
void Package::DropNetworkLink() {
    State& s = S();
    if (s.fightHost) {
        InputState& pad = InputState::Player(2);
        // Takes away only the host's own source; one that was set on the pad since then stays.
        // Clearing the pad lets go of the direction the client last sent, which nothing would
        // release any more.
        if (pad.Source() == s.fightHost->Input().get()) {
            pad.SetSource(nullptr);
            pad.Clear();
        }
    }
    s.fightHost.reset();
    s.fightClient.reset();
}

void Package::StepNetwork(float dt) {
    State& s = S();
    if (FightHost* host = s.fightHost.get()) {
        host->Step(dt);
        // `TakeJoined` is asked first, so its one-time answer is used up even when a battle
        // already exists. With character selection on, the fight waits for `StartGame`.
        if (host->TakeJoined() && !s.battle) {
            Engine::Log::Info("The client joined the network fight.");
            if (Config()->networkOptions.characterSelection) {
                ShowScreen(ScreenKind::CharacterSelection);
            } else if (!BeginBattle(&s.networkRelay, false)) {
                ConnectionLost();
                return;
            }
        }
        // Showing a screen or starting the battle may have destroyed this host, so the pointer is
        // compared with the state's before it is used.
        if (s.fightHost.get() == host && host->Lost()) {
            // Once the fight is over the devices part without anything lost.
            if (s.battle && s.battle->IsOver())
                DropNetworkLink();
            else
                ConnectionLost();
        }
        return;
    }
    FightClient* client = s.fightClient.get();
    if (client == nullptr)
        return;
    client->Step(dt);
    // Mirrors the host's branch: the battle is made with no listener and no pads, and the check
    // after it catches a screen that ended the game while being shown.
    if (client->TakeConnected() && !s.battle) {
        if (Config()->networkOptions.characterSelection) {
            ShowScreen(ScreenKind::CharacterSelection);
        } else if (!BeginBattle(nullptr, true)) {
            ConnectionLost();
            return;
        }
        if (s.fightClient.get() != client)
            return;
    }
    // The host's states wait for this device's battle, so that none of its reports is lost.
    for (const FightState& state : s.battle ? client->TakeStates() : std::vector<FightState>{}) {
        // Keeps the battle alive while its reports are replayed, and gives the checks something to
        // compare with. If a handler ends the fight, the remaining states and reports are left
        // out.
        const auto battle = s.battle;
        if (!battle || s.fightClient.get() != client)
            return;
        // The state first: the reports then see what the host saw after its step.
        battle->Restore(state.snapshot);
        for (const FightEvent& event : state.events) {
            Replay(event);
            // Something that heard the report may have ended the fight.
            if (s.battle != battle || s.fightClient.get() != client)
                return;
        }
    }
    // Asked after the waiting states were shown. If the last of them finished the battle, the
    // host's leaving just drops the link instead of showing the lost connection.
    if (client->Lost()) {
        if (s.battle && s.battle->IsOver())
            DropNetworkLink();
        else
            ConnectionLost();
        return;
    }
    if (!s.battle || s.battle->IsOver())
        return;
    // This device's own pad plays the host's player 2.
    InputState& pad = InputState::Player(1);
    // The mirror reads no pads, so the pad is polled here. Its source is given fighter 2, the one
    // this device plays, although the pad is player 1's.
    pad.Poll(*s.battle, s.battle->GetFighter(2));
    PadInput input;
    // While paused a freshly made `PadInput` goes out, so the host does not go on with the
    // direction sent before the pause. Presses are not taken then; they stay pending until the
    // game resumes.
    if (!s.paused) {
        input.horizontal = pad.GetAxis(Axis::Horizontal);
        input.vertical = pad.GetAxis(Axis::Vertical);
        input.presses = pad.TakePresses();
    }
    client->SendInput(input);
}

// May be called with nothing running. It leaves the current screen, the pause flag and the delayed
// actions as they are; with no battle, the stage handler is not called either.
void Package::EndGame() {
    State& s = S();
    s.role = NetworkRole::None;
    DropNetworkLink();
    Hide(s.pauseScreen);
    if (!s.battle)
        return;
    // A step that is running keeps its own hold on the battle; it only stops reporting.
    s.battle->Stop();
    s.battle.reset();
    if (s.stageHandler)
        s.stageHandler(nullptr);
}

// A finished battle stays current until `EndGame`, so this can be false while `CurrentBattle`
// still returns one.
bool Package::IsGameRunning() {
    return S().battle && !S().battle->IsOver();
}

Battle* Package::CurrentBattle() {
    return S().battle.get();
}

// The battle owns the fighter, so the pointer is good only as long as that battle lives.
Fighter* Package::GetControls(int player) {
    if (!S().battle)
        return nullptr;
    return &S().battle->GetFighter(player);
}

int Package::CurrentRound() {
    return S().battle ? S().battle->CurrentRound() : 0;
}

void Package::PauseGame(bool pause) {
    State& s = S();
    // A repeated call does nothing; a second pause would otherwise save the paused scale of 0 over
    // the real one.
    if (pause == s.paused)
        return;
    if (pause) {
        // At half speed 0.5 is saved, the scale drops to 0, and resuming brings back 0.5. If time
        // already stood still, 1 is saved instead.
        s.timeScaleBeforePause = s.timeScale > 0 ? s.timeScale : 1;
        s.paused = true;
        SetTimeScale(0);
    } else {
        s.paused = false;
        SetTimeScale(s.timeScaleBeforePause);
        HidePauseScreen();
    }
    Events::OnGamePaused(pause);
}

bool Package::IsPaused() {
    return S().paused;
}

float Package::TimeScale() {
    return S().timeScale;
}

void Package::SetTimeScale(float scale) {
    State& s = S();
    // Negative values become 0, and so does NaN, because `std::max` keeps its first argument when
    // the comparison is false. A scale set during a pause is replaced by the saved one on
    // resuming. `FixedStep` does not multiply `dt` by the scale; it only stops at 0.
    s.timeScale = std::max(0.0f, scale);
    if (s.timeScaleHandler)
        s.timeScaleHandler(s.timeScale);
}

void Package::SetTimeScaleHandler(std::function<void(float)> handler) {
    S().timeScaleHandler = std::move(handler);
}

void Package::FixedStep(float dt) {
    State& s = S();
    // The link is served even while paused: the other device goes on.
    if (s.fightHost || s.fightClient)
        StepNetwork(dt);
    // Written as `!(dt > 0)` so that a NaN step is turned away along with zero and negative ones.
    if (s.paused || s.timeScale <= 0 || !(dt > 0))
        return;

    for (auto& d : s.delayed)
        d.remaining -= dt;
    // Due actions are moved out of the queue before any of them runs, so an action may queue
    // others or clear the queue without disturbing this loop. With delays 0.75, 0.25 and 0.125 and
    // a step of 0.25, the second and third run in that order and the first stays with 0.5 left.
    std::vector<DelayedAction> due;
    auto firstLater =
        std::stable_partition(s.delayed.begin(), s.delayed.end(),
                              [](const DelayedAction& d) { return d.remaining <= 0; });
    due.assign(std::make_move_iterator(s.delayed.begin()), std::make_move_iterator(firstLater));
    s.delayed.erase(s.delayed.begin(), firstLater);
    for (auto& d : due)
        if (d.action)
            d.action();

    // A client's battle is the host's: it only takes on the states the host sends.
    if (auto battle = s.battle; battle && s.role != NetworkRole::Client) {
        battle->FixedStep(dt);
        // The step's reports may have ended this battle and its link, so both are looked at again.
        // The snapshot is taken after the step and goes out with the reports recorded during it,
        // up to and including the first state in which the battle is over.
        if (s.fightHost && s.battle == battle && !s.finalStateSent) {
            s.fightHost->SendState(battle->TakeSnapshot());
            s.finalStateSent = battle->IsOver();
        }
    }
    // Read only now, as an action or a report may have changed the screen. The local pointer keeps
    // it alive if its own update hides it. The pause screen gets no update from here.
    if (auto screen = s.screen; screen && screen->IsVisible())
        screen->DoFixedUpdate();
}

void Package::SetMusicVolume(float volume) {
    // Limited to 0..1, so 1.5 is stored as 1. The value goes into the configuration and no handler
    // is told.
    Config()->musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

float Package::MusicVolume() {
    return Config()->musicVolume;
}

void Package::SetSoundFXVolume(float volume) {
    Config()->soundFXVolume = std::clamp(volume, 0.0f, 1.0f);
}

float Package::SoundFXVolume() {
    return Config()->soundFXVolume;
}

// The clip is remembered even without a handler. An empty clip is passed on as well, unlike in
// `PlaySoundFX`, so a stage without music replaces the music of the one before.
void Package::PlayMusic(const AssetRef& clip) {
    State& s = S();
    s.music = clip;
    if (s.musicHandler)
        s.musicHandler(s.music);
}

void Package::StopMusic() {
    State& s = S();
    s.music = {};
    if (s.musicHandler)
        s.musicHandler(s.music);
}

const AssetRef& Package::CurrentMusic() {
    return S().music;
}

void Package::PlaySoundFX(const AssetRef& clip) {
    State& s = S();
    // A sound left unset neither reaches the handler nor replaces the last one played.
    if (clip.Empty())
        return;
    s.lastSoundFX = clip;
    if (s.soundFXHandler)
        s.soundFXHandler(clip);
}

// Setting a handler does not call it: music that is already current is not reported until the next
// `PlayMusic` or `StopMusic`.
void Package::SetMusicHandler(std::function<void(const AssetRef&)> handler) {
    S().musicHandler = std::move(handler);
}

void Package::SetSoundFXHandler(std::function<void(const AssetRef&)> handler) {
    S().soundFXHandler = std::move(handler);
}

void Package::SetStageHandler(std::function<void(const StagePtr&)> handler) {
    S().stageHandler = std::move(handler);
}

const AssetRef& Package::LastSoundFX() {
    return S().lastSoundFX;
}

void Package::SetScreenFactory(ScreenFactory factory) {
    S().factory = std::move(factory);
}

// The old screen goes first, even if no new one can be made, so a null result means that no screen
// is left. The state owns the screen; the returned pointer is good only while something still
// holds it.
Screen* Package::ShowScreen(ScreenKind kind) {
    State& s = S();
    Hide(s.screen);
    auto screen = MakeScreen(kind);
    if (!screen)
        return nullptr;
    // In its slot and visible before `OnShow`, so the screen finds itself current there and may
    // hide or replace itself.
    s.screen = screen;
    screen->visible_ = true;
    screen->OnShow();
    return screen.get();
}

void Package::HideScreen() {
    Hide(S().screen);
}

Screen* Package::CurrentScreen() {
    return S().screen.get();
}

void Package::ShowPauseScreen() {
    State& s = S();
    // A pause screen that exists is used again and gets another `OnShow`. Showing it does not
    // pause the game, but `PauseGame(false)` and `EndGame` both hide it.
    if (!s.pauseScreen)
        s.pauseScreen = MakeScreen(ScreenKind::Pause);
    if (!s.pauseScreen)
        return;
    auto screen = s.pauseScreen;
    screen->visible_ = true;
    screen->OnShow();
}

void Package::HidePauseScreen() {
    Hide(S().pauseScreen);
}

Screen* Package::CurrentPauseScreen() {
    return S().pauseScreen.get();
}

// Lets go of a screen without calling `OnHide`, unlike `Hide`. The argument is only compared,
// never read through, and both slots are looked at because either may hold it.
void Package::ForgetScreen(const Screen* screen) {
    if (screen == nullptr)
        return;
    State& s = S();
    for (std::shared_ptr<Screen>* slot : {&s.screen, &s.pauseScreen}) {
        if (slot->get() != screen)
            continue;
        auto dropped = std::move(*slot);
        *slot = nullptr;
        dropped->visible_ = false;
    }
}

void Package::DelaySynchronizedAction(std::function<void()> action, float seconds) {
    // A delay of zero or less does not run the action at once; it runs in the next `FixedStep`
    // that gets past the pause check.
    S().delayed.push_back({std::move(action), seconds});
}

// `EndGame` keeps the queue, so waiting actions outlive their fight unless this or `Reset` drops
// them.
void Package::ResetDelayedSynchronizedActions() {
    S().delayed.clear();
}

std::size_t Package::PendingDelayedActions() {
    return S().delayed.size();
}

void Package::Reset() {
    // The fight and the screen go before the handlers are cleared, so the stage handler still
    // hears that the stage is gone and the screen gets its `OnHide`.
    EndGame();
    State& s = S();
    Hide(s.screen);
    // Set directly rather than through `PauseGame`, so neither the paused event nor the time scale
    // handler is called.
    s.paused = false;
    s.timeScale = s.timeScaleBeforePause = 1;
    s.timeScaleHandler = nullptr;
    s.factory = nullptr;
    s.delayed.clear();
    s.seed.reset();
    s.gamesStarted = 0;
    s.remoteAddress.clear();
    s.music = {};
    s.lastSoundFX = {};
    s.musicHandler = nullptr;
    s.soundFXHandler = nullptr;
    s.stageHandler = nullptr;
    s.config = nullptr;
    for (int player : {1, 2}) {
        InputState& pad = InputState::Player(player);
        // Releases keys, axes and presses but keeps the key bindings, which therefore survive a
        // reset.
        pad.Clear();
        pad.SetSource(nullptr);
    }
    TouchControls::Reset();
}

}  // namespace Fight
