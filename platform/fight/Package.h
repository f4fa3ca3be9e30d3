#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/fight/Battle.h"
#include "platform/fight/GlobalInfo.h"
#include "platform/fight/Screens.h"
#include "platform/fight/Types.h"

namespace Fight {

enum class NetworkRole { None, Host, Client };

// Makes a screen from its template; the integration builds it as a component.
using ScreenFactory =
    std::function<std::shared_ptr<Screen>(ScreenKind kind, const std::string& templateName)>;

// The fighting package as the game sees it: one configuration for the run, the two players and
// the stage, the running fight, pause, volumes and its screens. Main thread only.
class Package {
public:
    // The configuration; the shipped default is made at first use.
    static std::shared_ptr<GlobalInfo> Config();
    static void SetConfig(std::shared_ptr<GlobalInfo> config);

    static void SetPlayer1(CharacterPtr character) { SetPlayer(1, std::move(character)); }
    static void SetPlayer2(CharacterPtr character) { SetPlayer(2, std::move(character)); }
    static void SetPlayer(int player, CharacterPtr character);
    // The current player's record: the running fight's, or the one set for the next.
    static CharacterPtr GetPlayer1() { return GetPlayer(1); }
    static CharacterPtr GetPlayer2() { return GetPlayer(2); }
    static CharacterPtr GetPlayer(int player);
    static void SetStage(StagePtr stage);
    static StagePtr GetStage();
    static void SetGameMode(GameMode mode);
    static GameMode GetGameMode();
    static void SetCPU(int player, bool cpu);
    static bool IsCPU(int player);
    // Fights started after this draw from the seed (each its own, in order); unset, from the
    // system's entropy.
    static void SetSeed(std::uint64_t seed);

    // Starts a fight with the configured players and stage; false, with an error logged, when
    // one of them is missing. On the linked devices of a network game before their fight, it
    // starts that fight: the host runs it, the client shows the host's.
    static bool StartGame();
    // The host runs the fight: it listens on the configuration's network port and starts the
    // fight when the client comes; player 2 plays from the client's pad. False when it cannot
    // listen. No client in time, or one lost before the end, shows the connection-lost screen.
    // With the network option of character selection, both devices show that screen once
    // linked, and its start begins the fight.
    static bool HostGame();
    // Joins the host at an address (tried again until the host listens or the time is up); the
    // fight shown is the host's, and this device's own pad (player 1's) plays its player 2.
    static bool JoinGame(const std::string& address);
    static NetworkRole Role();
    static const std::string& RemoteAddress();
    // The port the host listens on (the free one taken for port 0); 0 when not hosting.
    static std::uint16_t NetworkPort();
    // Whether the two devices of a network game are linked now.
    static bool IsNetworkConnected();
    // Ends the fight and shows the connection-lost screen.
    static void ConnectionLost();
    // Abandons the fight: no more of its events, nothing recorded.
    static void EndGame();

    static bool IsGameRunning();
    static Battle* CurrentBattle();
    // A running fight's side; null when none runs.
    static Fighter* GetControls(int player);
    static Fighter* Player1Controls() { return GetControls(1); }
    static Fighter* Player2Controls() { return GetControls(2); }
    static int CurrentRound();

    // Pausing sets the time scale to 0, resuming restores it and hides the pause screen.
    static void PauseGame(bool pause);
    static bool IsPaused();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Told of every time-scale change (the engine's clock follows it).
    static void SetTimeScaleHandler(std::function<void(float)> handler);

    // One fixed step of game time: delayed actions, the fight, the shown screen's hook.
    static void FixedStep(float dt);

    static void SetMusicVolume(float volume);
    static float MusicVolume();
    static void SetSoundFXVolume(float volume);
    static float SoundFXVolume();
    static void PlayMusic(const AssetRef& clip);
    static void StopMusic();
    static const AssetRef& CurrentMusic();
    static void PlaySoundFX(const AssetRef& clip);
    static const AssetRef& LastSoundFX();
    // Told when the music changes (an empty clip: stopped) and of every sound effect played,
    // so the engine's audio plays them.
    static void SetMusicHandler(std::function<void(const AssetRef&)> handler);
    static void SetSoundFXHandler(std::function<void(const AssetRef&)> handler);
    // Told of the stage of each fight that starts, and of none when the fight is abandoned,
    // so the engine builds the stage's scene objects.
    static void SetStageHandler(std::function<void(const StagePtr&)> handler);

    static void SetScreenFactory(ScreenFactory factory);
    // Hides the shown screen and shows a new one of the kind; null when none is made.
    static Screen* ShowScreen(ScreenKind kind);
    static void HideScreen();
    static Screen* CurrentScreen();
    // The pause screen shows over the fight.
    static void ShowPauseScreen();
    static void HidePauseScreen();
    static Screen* CurrentPauseScreen();
    // Drops the package's hold on a screen that is going away, without its hooks (its owner
    // destroys it, and it must not be called afterwards).
    static void ForgetScreen(const Screen* screen);

    // Runs an action after the given seconds of game time, within a fixed step.
    static void DelaySynchronizedAction(std::function<void()> action, float seconds);
    static void ResetDelayedSynchronizedActions();
    static std::size_t PendingDelayedActions();

    // Back to the state of a fresh run (the events keep their handlers).
    static void Reset();

private:
    static void Hide(std::shared_ptr<Screen>& slot);
    static bool BeginBattle(BattleListener* listener, bool mirror);
    static void StepNetwork(float dt);
    static void DropNetworkLink();
};

}  // namespace Fight
