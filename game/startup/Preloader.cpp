/*
 * Chains the start-up steps through events: a step adds its handler, starts a service and returns,
 * and the handler picks what comes next. Control runs from StartGame through the logger's answer
 * to BeginLoad, and from the loader's answer to the logo scene, the language panel or a popup. A
 * failed sign-in leads back to StartGame after a pause, while a failed load leads back to
 * BeginLoad once its popup has closed.
 */
#include "game/startup/Preloader.h"

#include <algorithm>

#include "foundation/DateTime.h"
#include "foundation/system/DateTimeExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/DamagedGamePopup.h"
#include "game/startup/Logger.h"
#include "game/startup/SaveDataLoader.h"
#include "services/identity/IdentityManager.h"
#include "services/storage/PlatformStorage.h"

void Preloader::Awake() {
    me = this;
}

void Preloader::Start() {
    Localization::Initialize();
    // English serves until a loaded game names another language; SaveDataLoader_OnLoad then
    // replaces it.
    Localization::SetCurrentLanguage("en");
    // The routines started on this object outlive the scene.
    Engine::DontDestroyOnLoad(&gameObject());
}

void Preloader::StartGame() {
    // A setting that was never stored reads as 0 and means guest mode; a stored 1 gives cloud
    // mode.
    const int authMode = Engine::StoredSettings::GetInt(authModeKey, 0);
    isCloudMode = authMode > 0;
    Engine::Log::InfoFormat("Stored setting {0}: {1}", authModeKey, authMode);
    if (!logger)
        return;
    // The handler goes on before Login, so an answer given inside that call is not missed.
    logger->OnLogin.Add(this, &Preloader::Logger_OnLogin);
    logger->Login(isCloudMode);
}

void Preloader::Logger_OnLogin(bool loginSucceded) {
    // StartGame adds the handler again for each attempt, so it comes off with each answer.
    if (logger)
        logger->OnLogin.Remove(this, &Preloader::Logger_OnLogin);
    if (!loginSucceded) {
        // A new attempt after a pause that grows, so a failing service is not hammered and a
        // new attempt never starts inside the report of the failed one.
        const float delay = signInRetryDelay;
        // Doubles up to the cap: successive failures wait 1, 2, 4, 8, 16 and then 30 seconds, as
        // 32 is cut to 30. The current pause was copied first, so the first wait is 1 second and
        // not 2.
        signInRetryDelay = std::min(signInRetryDelay * 2.0f, kLongestRetryDelay);
        StartRoutine(StartRetryingSignIn(delay));
        return;
    }
    signInRetryDelay = kFirstRetryDelay;
    BeginLoad();
}

Engine::Routine Preloader::StartRetryingSignIn(float delay) {
    co_await Engine::WaitForSecondsRealtime(delay);
    StartGame();
}

void Preloader::BeginLoad() {
    if (!saveDataLoader)
        return;
    saveDataLoader->OnEmptyLoad.Add(this, &Preloader::SaveDataLoader_OnEmptyLoad);
    saveDataLoader->OnLoad.Add(this, &Preloader::SaveDataLoader_OnLoad);
    // The loader only ever raises this flag and its routine waits for it, so it must be lowered
    // here before each load; left up from the last one, the wait would end at once.
    saveDataLoader->isIdentityGameLoaded = false;
    saveDataLoader->BeginLoad();
}

void Preloader::SaveDataLoader_OnLoad(bool loadSucceded) {
    if (loadSucceded) {
        // The player's language choice lasts across runs.
        if (GameManager* gameManager = GameManager::Instance()) {
            // The language is optional in the saved game; when it is absent or empty, the current
            // language stays.
            const auto& language = gameManager->savedData().language;
            if (language && !language->empty())
                Localization::SetCurrentLanguage(*language);
        }
        StartRoutine(GoMainMenu());
        return;
    }
    Engine::Log::Info(isCloudMode
                          ? "La carga ha fallado. Intentalo más tarde."
                          : "La carga ha fallado. Revisa la memoria de tu dispositivo e intentalo "
                            "de nuevo.");
    // Nothing is saved: the stored game stays as it is until a load succeeds, or until the
    // player, told that it is damaged, has it set aside for a new game.
    if (saveDataLoader && saveDataLoader->storedGameDamaged) {
        // The loader settles the damaged flag before it raises OnLoad, so it already describes
        // this failure.
        AskAboutTheDamagedGame();
        return;
    }
    ShowLoadError();
}

void Preloader::ShowLoadError() {
    PopupManager* popups = PopupManager::Instance();
    MessageBoxPopup* box = popups != nullptr ? popups->ShowPopup<MessageBoxPopup>() : nullptr;
    if (box == nullptr)
        return;
    box->SetTitleText(Localization::GetString("Popup.LoadError.Title"));
    box->SetCaptionText(Localization::GetString("Popup.LoadError.Caption"));
    box->SetButtonText(Localization::GetString("UI.Button.Retry"));
    // Closing the box is the retry itself: its handler goes straight to BeginLoad, without a new
    // sign-in.
    box->OnPopupClose.Add(this, &Preloader::LoadErrorPopup_OnPopupClose);
}

void Preloader::LoadErrorPopup_OnPopupClose() {
    BeginLoad();
}

namespace {

// Where the saved game is kept now; none before the identity manager has one.
TesmaroSystem::PlatformStorage* CurrentStorage() {
    TesmaroSystem::IdentityManager* identity = TesmaroSystem::IdentityManager::Instance();
    return identity != nullptr ? identity->platformStorage.Get() : nullptr;
}

}  // namespace

void Preloader::AskAboutTheDamagedGame() {
    PopupManager* popups = PopupManager::Instance();
    DamagedGamePopup* popup = popups != nullptr ? popups->ShowPopup<DamagedGamePopup>() : nullptr;
    if (popup == nullptr) {
        // Without the question popup the plain error box takes over, which offers the retry alone.
        ShowLoadError();
        return;
    }
    damagedGamePopup = popup;
    TesmaroSystem::PlatformStorage* storage = CurrentStorage();
    // With no storage, or one that cannot set the game aside, the accept button is hidden and
    // closing the popup leads to a retry.
    popup->OfferNewGame(storage != nullptr && storage->CanSetAsideDamagedGame());
    popup->OnPopupClose.Add(this, &Preloader::DamagedGamePopup_OnPopupClose);
}

void Preloader::DamagedGamePopup_OnPopupClose() {
    // The answer is read before the reference is dropped; a popup that is already gone counts as a
    // retry.
    const bool newGame = damagedGamePopup && damagedGamePopup->NewGameChosen();
    // Cleared before BeginLoad, because a load that fails again may ask again and store its new
    // popup here; a later reset would wipe that one.
    damagedGamePopup.Reset();
    if (!newGame) {
        BeginLoad();
        return;
    }
    // The damaged file keeps its bytes under a new name; only then may a new game be stored.
    TesmaroSystem::PlatformStorage* storage = CurrentStorage();
    // An empty name means that the game was not set aside. The start-up then stays with the error
    // box and its retry, and no new game is begun over the damaged one.
    const std::string keptAs = storage != nullptr ? storage->SetAsideDamagedGame() : std::string();
    if (keptAs.empty()) {
        ShowLoadError();
        return;
    }
    Engine::Log::InfoFormat("A new game starts; the damaged saved game is kept as {0}", keptAs);
    // From here on the case is the same as an empty storage, including the scene and first-run
    // checks.
    SaveDataLoader_OnEmptyLoad();
}

void Preloader::SaveDataLoader_OnEmptyLoad() {
    // An answer that arrives once another scene is active is dropped, as the panels below belong
    // to this one.
    if (Engine::SceneManager::ActiveSceneName() != kSceneName)
        return;
    if (serviceSelection) {
        // After a first-run choice no second new game is prepared; only a player whose earlier
        // data was migrated is sent on to the logo.
        if (me && me->playedPreviousVersion)
            me->StartRoutine(me->GoMainMenu());
        return;
    }
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr)
        return;
    const CharacterManager* characters = gameManager->Get<CharacterManager>();
    const std::int64_t now = Extensions::System::ToUnixMillisecs(Extensions::DateTime::UtcNow());
    if (characters != nullptr) {
        // The callback captures nothing and reports through the static reference, which it checks
        // first, so it does not hold on to this object.
        gameManager->savedData().CheckSavedData(*characters, Localization::CurrentLanguage(), now,
                                                [](bool played) {
                                                    if (me)
                                                        me->playedPreviousVersion = played;
                                                });
    } else {
        // Without the fighter catalogue no migration can be read: a new game.
        playedPreviousVersion = false;
        gameManager->savedData().NewGameData(Localization::CurrentLanguage(), now);
    }
    if (loadingPanel)
        loadingPanel->SetActive(false);
    if (languagePanel)
        languagePanel->SetActive(true);
}

Engine::Routine Preloader::GoMainMenu() {
    co_await Engine::WaitForSeconds(0.1);
    if (GameManager* gameManager = GameManager::Instance()) {
        // Tracking and saving come before the scene change; without a game manager the logo scene
        // is still loaded.
        gameManager->StartTimeTracking();
        gameManager->SaveGame();
    }
    Engine::SceneManager::LoadScene("Logo");
}
