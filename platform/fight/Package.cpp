#include "platform/fight/Package.h"

#include <algorithm>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fight/Events.h"
#include "platform/fight/InputState.h"
#include "platform/fight/TouchControls.h"

namespace Fight {

namespace {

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

struct State {
    std::shared_ptr<GlobalInfo> config;
    std::shared_ptr<Battle> battle;
    Relay relay;
    NetworkRole role = NetworkRole::None;
    std::string remoteAddress;
    std::optional<std::uint64_t> seed;
    std::uint64_t gamesStarted = 0;

    bool paused = false;
    float timeScale = 1;
    float timeScaleBeforePause = 1;
    std::function<void(float)> timeScaleHandler;

    AssetRef music;
    AssetRef lastSoundFX;
    std::function<void(const AssetRef&)> musicHandler;
    std::function<void(const AssetRef&)> soundFXHandler;

    ScreenFactory factory;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<Screen> pauseScreen;

    std::vector<DelayedAction> delayed;
};

State& S() {
    static State state;
    return state;
}

std::shared_ptr<BattleGUI> Gui() {
    return std::dynamic_pointer_cast<BattleGUI>(S().screen);
}

std::uint64_t NextSeed() {
    State& s = S();
    if (!s.seed)
        s.seed =
            (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    // Spread consecutive games apart.
    std::uint64_t z = *s.seed + 0x9E3779B97F4A7C15ull * ++s.gamesStarted;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    return z ^ (z >> 27);
}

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

void Relay::OnHit(const HitBox& box, const MovePtr& move, const CharacterPtr& hitter) {
    Events::OnHit(box, move, hitter);
}

void Relay::OnBlock(const HitBox& box, const MovePtr& move, const CharacterPtr& blocker) {
    Events::OnBlock(box, move, blocker);
}

void Relay::OnMove(const MovePtr& move, const CharacterPtr& character) {
    Events::OnMove(move, character);
}

}  // namespace

void Package::Hide(std::shared_ptr<Screen>& slot) {
    auto screen = std::move(slot);
    slot = nullptr;
    if (!screen)
        return;
    screen->visible_ = false;
    screen->OnHide();
}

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

void Package::SetSeed(std::uint64_t seed) {
    S().seed = seed;
    S().gamesStarted = 0;
}

bool Package::StartGame() {
    State& s = S();
    EndGame();
    BattleSetup setup = BattleSetup::FromConfig(Config());
    setup.seed = NextSeed();
    setup.p1Input = &InputState::Player(1);
    setup.p2Input = &InputState::Player(2);
    setup.listener = &s.relay;
    std::shared_ptr<Battle> battle;
    try {
        battle = std::make_shared<Battle>(std::move(setup));
    } catch (const std::invalid_argument& e) {
        Engine::Log::ErrorFormat("The fight cannot start: {}", e.what());
        return false;
    }
    // A new fight runs at once, whatever was paused before.
    if (s.paused)
        PauseGame(false);
    for (int player : {1, 2})
        InputState::Player(player).TakePresses();
    s.battle = battle;
    ShowScreen(ScreenKind::BattleGUI);
    if (s.battle != battle)
        return false;  // the screen's showing ended it
    PlayMusic(battle->Stage()->music);
    battle->Begin();
    return true;
}

bool Package::HostGame() {
    SetGameMode(GameMode::NetworkGame);
    SetCPU(1, false);
    SetCPU(2, false);
    if (!StartGame())
        return false;
    S().role = NetworkRole::Host;
    return true;
}

bool Package::JoinGame(const std::string& address) {
    EndGame();
    SetGameMode(GameMode::NetworkGame);
    S().role = NetworkRole::Client;
    S().remoteAddress = address;
    Engine::Log::InfoFormat("Joining the fight hosted at {}", address);
    return true;
}

NetworkRole Package::Role() {
    return S().role;
}

const std::string& Package::RemoteAddress() {
    return S().remoteAddress;
}

void Package::ConnectionLost() {
    EndGame();
    ShowScreen(ScreenKind::ConnectionLost);
}

void Package::EndGame() {
    State& s = S();
    s.role = NetworkRole::None;
    Hide(s.pauseScreen);
    if (!s.battle)
        return;
    // A step that is running keeps its own hold on the battle; it only stops reporting.
    s.battle->Stop();
    s.battle.reset();
}

bool Package::IsGameRunning() {
    return S().battle && !S().battle->IsOver();
}

Battle* Package::CurrentBattle() {
    return S().battle.get();
}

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
    if (pause == s.paused)
        return;
    if (pause) {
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
    s.timeScale = std::max(0.0f, scale);
    if (s.timeScaleHandler)
        s.timeScaleHandler(s.timeScale);
}

void Package::SetTimeScaleHandler(std::function<void(float)> handler) {
    S().timeScaleHandler = std::move(handler);
}

void Package::FixedStep(float dt) {
    State& s = S();
    if (s.paused || s.timeScale <= 0 || !(dt > 0))
        return;

    for (auto& d : s.delayed)
        d.remaining -= dt;
    std::vector<DelayedAction> due;
    auto firstLater =
        std::stable_partition(s.delayed.begin(), s.delayed.end(),
                              [](const DelayedAction& d) { return d.remaining <= 0; });
    due.assign(std::make_move_iterator(s.delayed.begin()), std::make_move_iterator(firstLater));
    s.delayed.erase(s.delayed.begin(), firstLater);
    for (auto& d : due)
        if (d.action)
            d.action();

    if (auto battle = s.battle)
        battle->FixedStep(dt);
    if (auto screen = s.screen; screen && screen->IsVisible())
        screen->DoFixedUpdate();
}

void Package::SetMusicVolume(float volume) {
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
    if (clip.Empty())
        return;
    s.lastSoundFX = clip;
    if (s.soundFXHandler)
        s.soundFXHandler(clip);
}

void Package::SetMusicHandler(std::function<void(const AssetRef&)> handler) {
    S().musicHandler = std::move(handler);
}

void Package::SetSoundFXHandler(std::function<void(const AssetRef&)> handler) {
    S().soundFXHandler = std::move(handler);
}

const AssetRef& Package::LastSoundFX() {
    return S().lastSoundFX;
}

void Package::SetScreenFactory(ScreenFactory factory) {
    S().factory = std::move(factory);
}

Screen* Package::ShowScreen(ScreenKind kind) {
    State& s = S();
    Hide(s.screen);
    auto screen = MakeScreen(kind);
    if (!screen)
        return nullptr;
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
    S().delayed.push_back({std::move(action), seconds});
}

void Package::ResetDelayedSynchronizedActions() {
    S().delayed.clear();
}

std::size_t Package::PendingDelayedActions() {
    return S().delayed.size();
}

void Package::Reset() {
    EndGame();
    State& s = S();
    Hide(s.screen);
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
    s.config = nullptr;
    for (int player : {1, 2}) {
        InputState& pad = InputState::Player(player);
        pad.Clear();
        pad.SetSource(nullptr);
    }
    TouchControls::Reset();
}

}  // namespace Fight
