/*
 * Applies the clicked language at once and writes it to the saved game. Then it either starts
 * GoMainMenu, when earlier data was migrated, or swaps this panel for the next one.
 */
#include "game/startup/LanguageMode.h"

#include "game/content/Localization.h"
#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "game/startup/Preloader.h"

void LanguageMode::OnLanguageClick(const std::string& language) {
    Localization::SetCurrentLanguage(language);
    // Kept in the saved game, so the choice survives a restart.
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->savedData().language = language;
    Preloader* preloader = Preloader::me.Get();
    if (preloader == nullptr)
        return;
    // From here on the preloader's empty-load handler neither prepares a new game nor opens the
    // language panel.
    preloader->serviceSelection = true;
    Engine::Log::Info(std::string("NO ") + (preloader->playedPreviousVersion ? "True" : "False"));
    if (preloader->playedPreviousVersion) {
        preloader->StartRoutine(preloader->GoMainMenu());
    } else {
        gameObject().SetActive(false);
        if (nextPanel)
            nextPanel->SetActive(true);
    }
}
