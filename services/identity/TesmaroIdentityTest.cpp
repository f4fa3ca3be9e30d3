/*
 * Drives the identity manager from buttons and shows its answers on indicator images, a text label
 * and the log. The log-in, load, save and switch clicks register for their answers and then send
 * the request. A combined log-in-and-load sets a flag that the log-in answer uses up to start the
 * load. Awake points the manager at test file names, and OnDestroy removes the handlers and puts
 * the names back. While the application quits there is no manager to use, and these steps are
 * skipped.
 */
#include "services/identity/TesmaroIdentityTest.h"

#include "foundation/system/Unicode.h"
#include "services/identity/IdentityManager.h"

namespace TesmaroSystem {

namespace {

// Shared by the load and the switch so that both ask for the record type that OnSaveClicked
// stores.
const RecordType kFooType = RecordType::Of<FooPlayerData>();

}  // namespace

// Null while the application quits, without asking for the instance, so callers must check the
// result.
IdentityManager* TesmaroIdentityTest::Manager() {
    return IdentityManager::ApplicationIsQuitting() ? nullptr : IdentityManager::Instance();
}

// An image that is not assigned is skipped, so the screen works with some indicators left out.
void TesmaroIdentityTest::Led(const Engine::Ref<Engine::Image>& led, bool on) {
    if (Engine::Image* image = led.Get())
        image->SetEnabled(on);
}

void TesmaroIdentityTest::Awake() {
    if (IdentityManager* manager = Manager())
        UseTestFiles(*manager);
}

// Both names change because a switch can move the manager to the other mode while the screen
// lives. A name of "slot" becomes "TesmaroIdentityTest.slot".
void TesmaroIdentityTest::UseTestFiles(IdentityManager& manager) {
    savedFileName_ = manager.fileName;
    savedGuestFileName_ = manager.guestFileName;
    manager.fileName = kTestFilePrefix + savedFileName_;
    manager.guestFileName = kTestFilePrefix + savedGuestFileName_;
    // The current storage has a file name of its own, so changing the manager's names alone would
    // leave it on the player's file.
    if (PlatformStorage* storage = manager.platformStorage.Get())
        storage->fileName = manager.IsGuest() ? manager.guestFileName : manager.fileName;
    usingTestFiles_ = true;
}

void TesmaroIdentityTest::RestoreFiles(IdentityManager& manager) {
    // Without this check, a restore with no earlier UseTestFiles would overwrite the manager's
    // names with the empty saved ones.
    if (!usingTestFiles_)
        return;
    manager.fileName = savedFileName_;
    manager.guestFileName = savedGuestFileName_;
    // The mode is asked again here, since a switch may have changed it after UseTestFiles ran.
    if (PlatformStorage* storage = manager.platformStorage.Get())
        storage->fileName = manager.IsGuest() ? manager.guestFileName : manager.fileName;
    usingTestFiles_ = false;
}

// The handlers are bound to this object, so they must leave the manager's events before it goes.
void TesmaroIdentityTest::OnDestroy() {
    IdentityManager* manager = Manager();
    if (manager == nullptr)
        return;
    manager->OnGameLoadSuccess.Remove(this, &TesmaroIdentityTest::OnGameLoaded);
    manager->OnEmptyGameLoad.Remove(this, &TesmaroIdentityTest::OnEmptyGameLoaded);
    manager->OnGameLoadFail.Remove(this, &TesmaroIdentityTest::OnGameLoadFailed);
    manager->OnGameSaveSuccess.Remove(this, &TesmaroIdentityTest::OnSavedGameSaved);
    manager->OnGameSaveFail.Remove(this, &TesmaroIdentityTest::OnSavedGameSaveFailed);
    manager->OnLogInSuccess.Remove(this, &TesmaroIdentityTest::OnLoggedIn);
    manager->OnLogInFail.Remove(this, &TesmaroIdentityTest::OnLogInFailed);
    // A switch still running answers to nobody once the screen has gone.
    RemoveSwitchHandlers(*manager);
    RestoreFiles(*manager);
}

void TesmaroIdentityTest::OnLogInClicked() {
    IdentityManager* manager = Manager();
    if (manager == nullptr)
        return;
    // Lit before the request, so that an answer raised inside LogIn can still turn it off.
    Led(logInLed, true);
    // Answers leave these handlers registered, so each is removed before it is added; otherwise a
    // second click would make one answer run it twice.
    manager->OnLogInSuccess.Remove(this, &TesmaroIdentityTest::OnLoggedIn);
    manager->OnLogInSuccess.Add(this, &TesmaroIdentityTest::OnLoggedIn);
    manager->OnLogInFail.Remove(this, &TesmaroIdentityTest::OnLogInFailed);
    manager->OnLogInFail.Add(this, &TesmaroIdentityTest::OnLogInFailed);
    manager->LogIn();
}

void TesmaroIdentityTest::OnLogInAndLoadClicked() {
    // Set before the log-in starts, because the answer may arrive inside the call.
    logInAndLoadInprogress = true;
    OnLogInClicked();
}

void TesmaroIdentityTest::OnLoggedIn() {
    // The user id stays out of the log.
    Engine::Log::Info("TesmaroIndetityTest.OnLoggedIn success.");
    Led(logInLed, false);
    if (logInAndLoadInprogress) {
        // Cleared before loading so that a later plain log-in does not load as well.
        logInAndLoadInprogress = false;
        OnLoadClicked();
    }
}

void TesmaroIdentityTest::OnLogInFailed(const std::string& message) {
    Engine::Log::Info("TesmaroIndetityTest.OnLoggedIn fail: " + message);
    Led(logInLed, false);
    // A failed log-in also drops the pending load, or the next successful plain log-in would start
    // it.
    logInAndLoadInprogress = false;
}

// Loads at once and clears the flag, so a log-in answer still to come does not load a second time.
void TesmaroIdentityTest::LoadAfterLogin() {
    logInAndLoadInprogress = false;
    OnLoadClicked();
}

void TesmaroIdentityTest::OnLogOutClicked() {
    if (IdentityManager* manager = Manager())
        manager->LogOut();
}

void TesmaroIdentityTest::OnLoadClicked() {
    IdentityManager* manager = Manager();
    if (manager == nullptr)
        return;
    Led(loadLed, true);
    manager->OnGameLoadSuccess.Remove(this, &TesmaroIdentityTest::OnGameLoaded);
    manager->OnGameLoadSuccess.Add(this, &TesmaroIdentityTest::OnGameLoaded);
    manager->OnEmptyGameLoad.Remove(this, &TesmaroIdentityTest::OnEmptyGameLoaded);
    manager->OnEmptyGameLoad.Add(this, &TesmaroIdentityTest::OnEmptyGameLoaded);
    manager->OnGameLoadFail.Remove(this, &TesmaroIdentityTest::OnGameLoadFailed);
    manager->OnGameLoadFail.Add(this, &TesmaroIdentityTest::OnGameLoadFailed);
    manager->Load(kFooType);
}

void TesmaroIdentityTest::ShowLoaded(const std::string& text) {
    if (Engine::Text* label = textToLoad.Get())
        label->text = text;
}

void TesmaroIdentityTest::OnGameLoaded(const Record& game) {
    const FooPlayerData* foo = game.As<FooPlayerData>();
    // A record that does not hold a FooPlayerData is shown as an empty load, not as a failure.
    if (foo == nullptr) {
        OnEmptyGameLoaded();
        return;
    }
    Led(loadLed, false);
    Engine::Log::Info("Load game success");
    // A record saved without fieldC shows as empty text.
    const std::string text = foo->fieldC.value_or("");
    ShowLoaded(text);
    Engine::Log::Info(text);
}

void TesmaroIdentityTest::OnEmptyGameLoaded() {
    Led(loadLed, false);
    Engine::Log::Info("Load game empty");
    ShowLoaded("Load empty");
}

void TesmaroIdentityTest::OnGameLoadFailed(const std::string& message) {
    Led(loadLed, false);
    Engine::Log::Info("Load game fail: " + message);
    ShowLoaded("Load fail: " + message);
}

void TesmaroIdentityTest::OnSaveClicked() {
    IdentityManager* manager = Manager();
    if (manager == nullptr)
        return;
    Led(saveLed, true);
    manager->OnGameSaveSuccess.Remove(this, &TesmaroIdentityTest::OnSavedGameSaved);
    manager->OnGameSaveSuccess.Add(this, &TesmaroIdentityTest::OnSavedGameSaved);
    manager->OnGameSaveFail.Remove(this, &TesmaroIdentityTest::OnSavedGameSaveFailed);
    manager->OnGameSaveFail.Add(this, &TesmaroIdentityTest::OnSavedGameSaveFailed);
    FooPlayerData data;
    data.fieldA = 2.3f;
    data.fieldB = 4.5f;
    const Engine::Text* input = textToSave.Get();
    // With no input field assigned, fieldC is stored as an empty string and not left unset.
    data.fieldC = input != nullptr ? input->text : std::string();
    manager->Save(data);
}

void TesmaroIdentityTest::OnSavedGameSaved() {
    Engine::Log::Info("OnSavedGameSaved success");
    Led(saveLed, false);
}

void TesmaroIdentityTest::OnSavedGameSaveFailed(const std::string& message) {
    Engine::Log::Info("OnSavedGameSaved fail: " + message);
    Led(saveLed, false);
}

void TesmaroIdentityTest::OnSavedGamesClicked() {
    if (IdentityManager* manager = Manager())
        manager->ShowSavedGames();
}

void TesmaroIdentityTest::OnAchievements() {
    if (IdentityManager* manager = Manager())
        manager->ShowAchievements();
}

void TesmaroIdentityTest::OnBackClicked() {
    Engine::SceneManager::LoadScene(backSceneName);
}

void TesmaroIdentityTest::OnSwitchToAuthClicked() {
    IdentityManager* manager = Manager();
    if (manager == nullptr)
        return;
    // Registered for one switch at a time: both answers remove the pair again, and a repeated
    // click replaces it.
    manager->OnSwitchComplete.Remove(this, &TesmaroIdentityTest::OnSwitchCompleted);
    manager->OnSwitchComplete.Add(this, &TesmaroIdentityTest::OnSwitchCompleted);
    manager->OnSwitchFail.Remove(this, &TesmaroIdentityTest::OnSwitchFailed);
    manager->OnSwitchFail.Add(this, &TesmaroIdentityTest::OnSwitchFailed);
    manager->SwitchToAuthenticated(kFooType);
    manager->calculateGameValue = &TesmaroIdentityTest::CalculateFooPlayerValue;
}

// Used by both switch answers and by OnDestroy, so that the two handlers leave the manager
// together.
void TesmaroIdentityTest::RemoveSwitchHandlers(IdentityManager& manager) {
    manager.OnSwitchComplete.Remove(this, &TesmaroIdentityTest::OnSwitchCompleted);
    manager.OnSwitchFail.Remove(this, &TesmaroIdentityTest::OnSwitchFailed);
}

void TesmaroIdentityTest::OnSwitchCompleted(const Record& game) {
    Engine::Log::Info("Switch to authenticated completed.");
    if (IdentityManager* manager = Manager())
        RemoveSwitchHandlers(*manager);
    // The switch may hand back an empty record when neither mode has a game; then just the
    // completion is logged.
    if (const FooPlayerData* foo = game.As<FooPlayerData>())
        Engine::Log::Info("Selected game:" + foo->fieldC.value_or(""));
}

void TesmaroIdentityTest::OnSwitchFailed(const std::string& message) {
    if (IdentityManager* manager = Manager())
        RemoveSwitchHandlers(*manager);
    Engine::Log::Info("Switch to authenticated fail: " + message);
}

// Counts code points, not bytes, so "añb" is worth 3 although it takes 4 bytes in UTF-8. A record
// of another type or without fieldC is worth 0, the same as an empty text.
float TesmaroIdentityTest::CalculateFooPlayerValue(const Record& playerData) {
    const FooPlayerData* foo = playerData.As<FooPlayerData>();
    if (foo == nullptr || !foo->fieldC)
        return 0.0f;
    return static_cast<float>(Extensions::System::Unicode::CodePointCount(*foo->fieldC));
}

void TesmaroIdentityTest::OnAdFailed(const std::string& message) {
    Engine::Log::Info("Ad fail: " + message);
}

// Goes through the save button's handler, so the record takes the input text of that moment and
// the save indicator lights too.
void TesmaroIdentityTest::OnAdCompleted() {
    Engine::Log::Info("Ad success. Saving");
    OnSaveClicked();
}

}  // namespace TesmaroSystem
