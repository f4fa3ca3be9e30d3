#pragma once

#include <string>

#include "platform/engine/Engine.h"

class DamagedGamePopup;
class Logger;
class SaveDataLoader;

// Drives the start-up in the "Preloader" scene: sign-in, the saved-game load, then either the
// logo scene or, with no stored game, the first-run panels.
class Preloader : public Engine::Component {
public:
    static constexpr const char* authModeKey = "authmode";
    static constexpr const char* kSceneName = "Preloader";
    static constexpr float kFirstRetryDelay = 1.0f;
    static constexpr float kLongestRetryDelay = 30.0f;

    // The running preloader.
    static inline Engine::Ref<Preloader> me;

    // A first-run choice has been made in this run.
    bool serviceSelection = false;
    // Set by the saved game's check: the previous version's data was migrated.
    bool playedPreviousVersion = false;
    // "authmode" was above 0 at the last StartGame.
    bool isCloudMode = false;

    Engine::Ref<Logger> logger;
    Engine::Ref<SaveDataLoader> saveDataLoader;
    Engine::Ref<Engine::GameObject> loadingPanel;
    Engine::Ref<Engine::GameObject> languagePanel;

    // Signs in, then loads the saved game.
    void StartGame();
    // Waits a moment, saves the game and loads "Logo". Start it on Preloader::me.
    Engine::Routine GoMainMenu();

    // The pause before the next sign-in attempt.
    float SignInRetryDelay() const { return signInRetryDelay; }

    void Awake() override;
    void Start() override;

private:
    void Logger_OnLogin(bool loginSucceded);
    void SaveDataLoader_OnLoad(bool loadSucceded);
    void SaveDataLoader_OnEmptyLoad();
    void LoadErrorPopup_OnPopupClose();
    // The stored game cannot be read: the player chooses between a new game and a retry.
    void AskAboutTheDamagedGame();
    void DamagedGamePopup_OnPopupClose();
    void ShowLoadError();
    void BeginLoad();
    Engine::Routine StartRetryingSignIn(float delay);

    float signInRetryDelay = kFirstRetryDelay;
    Engine::Ref<DamagedGamePopup> damagedGamePopup;
};
