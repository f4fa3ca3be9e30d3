/*
 * Each button of the panel acts on the running game through the GameManager singleton, and the
 * data-changing ones finish in Save, which hands the shared saved data to the identity manager.
 * The order is always change first and store second, because Save reads whatever the game manager
 * holds at that moment. Language, cache and visibility actions store nothing.
 */
#include "game/devtools/CheatController.h"

#include <memory>

#include "foundation/DateTime.h"
#include "foundation/engine/ui/FadeGroupExtensions.h"
#include "foundation/system/DateTimeExtensions.h"
#include "foundation/system/StringExtensions.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/Localization.h"
#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "platform/ui/UI.h"
#include "services/identity/IdentityManager.h"

// Stores nothing unless both managers exist, so a button pressed in a scene without them has no
// effect.
void CheatController::Save() {
    GameManager* manager = GameManager::Instance();
    auto* identity = TesmaroSystem::IdentityManager::Instance();
    if (manager != nullptr && identity != nullptr)
        identity->Save(manager->SharedSavedData());
}

void CheatController::ObtainGems() {
    if (GameManager* manager = GameManager::Instance())
        manager->savedData().AddGems(kGemsPerObtain);
    Save();
}

void CheatController::RemoveGems() {
    // Assigns zero instead of subtracting, so any balance ends at 0.
    if (GameManager* manager = GameManager::Instance())
        manager->savedData().dragonSouls = 0;
    Save();
}

void CheatController::RestoreEnergy() {
    Save();
}

void CheatController::ZeroEnergy() {
    Save();
}

void CheatController::UnlockAllCharacters() {
    Save();
}

void CheatController::SwitchLanguage() {
    // Letter case is ignored, so "EN" also counts as English and switches to "es"; every other
    // language, not just "es", switches to "en".
    const bool english =
        Extensions::System::EqualsIgnoreCase(Localization::CurrentLanguage(), "en");
    Localization::SetCurrentLanguage(english ? "es" : "en");
}

void CheatController::DeleteCache() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        return;
    if (auto* assets = manager->Get<DynamicAssetManager>())
        assets->DeleteCache();
}

void CheatController::DeleteAllData() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        return;
    auto fresh = std::make_shared<SavedData>();
    fresh->NewGameData(Localization::CurrentLanguage(),
                       Extensions::System::ToUnixMillisecs(Extensions::DateTime::UtcNow()));
    // The new data must be in place before Save, which would otherwise store the old game again.
    // The scene is loaded last, once the reset has been handed over for storing.
    manager->SetsavedData(fresh);
    Save();
    Engine::SceneManager::LoadScene("Preloader");
}

void CheatController::Show() {
    if (auto* group = GetComponent<Engine::CanvasGroup>())
        Extensions::Engine::UI::ShowAndActivate(*group);
}

void CheatController::Hide() {
    if (auto* group = GetComponent<Engine::CanvasGroup>())
        Extensions::Engine::UI::HideAndDeactivate(*group);
}
