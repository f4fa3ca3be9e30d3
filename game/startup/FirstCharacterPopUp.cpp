/*
 * Shows a starter fighter and turns the continue click into an unlock. The confirmed flag lives in
 * the engine's run state, not in the popup, so popups of this kind share it. A click that finds it
 * clear sets it, unlocks the fighter, closes the popup and starts GoMainMenu on the preloader,
 * which saves the game.
 */
#include "game/startup/FirstCharacterPopUp.h"

#include "game/core/GameManager.h"
#include "game/startup/Preloader.h"

namespace {

// What lasts for the run: the first confirmed starter closes the choice.
struct StarterChoice {
    bool confirmed = false;
};

StarterChoice& Choice() {
    return Engine::Runtime::Current().RunState<StarterChoice>();
}

}  // namespace

bool FirstCharacterPopUp::StarterConfirmed() {
    return Choice().confirmed;
}

void FirstCharacterPopUp::SetCharacterIdentifier(int value) {
    FighterPopupBase::SetCharacterIdentifier(value);
    // Comes after the base call, so white is the last colour this method gives the portrait.
    if (characterCard)
        if (Engine::Image* portrait = characterCard->characterPortraitImage.Get())
            portrait->color = Engine::Color::White();
}

void FirstCharacterPopUp::OnClickContinue() {
    StarterChoice& choice = Choice();
    if (choice.confirmed) {
        // Another starter was taken already: this one just goes away.
        Close();
        return;
    }
    // Set before the unlock and the hand-over, so a second click takes the early return above.
    choice.confirmed = true;
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->savedData().UnlockCharacter(characterIdentifier, kStarterLevel);
    Close();
    if (Preloader* preloader = Preloader::me.Get())
        preloader->StartRoutine(preloader->GoMainMenu());
    else
        Engine::Log::Error("FirstCharacterPopUp: there is no preloader to hand over to.");
}
