/*
 * Fills the victory view whenever the screen is enabled: first the fixed localized title and
 * caption, then the portrait and win phrase of the fighter whose id FighterPicks holds. Pressing
 * the caption switches to whichever screen is a HomeScreen, so the concrete main screen need not
 * be known here.
 */
#include "game/fight/WinScreen.h"

#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/FightHandOver.h"
#include "game/core/GameManager.h"
#include "game/fight/PhraseMarkup.h"
#include "game/menus/HomeScreen.h"
#include "game/navigation/ScreenManager.h"

void WinScreen::OnEnable() {
    if (Engine::Text* label = title.Get())
        label->text = Localization::GetString("FightMode.Story.Win");
    if (Engine::Text* label = captionText.Get())
        label->text = Localization::GetString("FightMode.Story.BackToMain");
    GameManager* game = GameManager::Instance();
    CharacterManager* catalogue = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    // Title and caption are set by now, so without a catalogue the screen still shows them and
    // just the fighter's part is left untouched.
    if (catalogue == nullptr)
        return;
    const GameCharacter& fighter = catalogue->GetCharacter(FighterPicks::player1CharacterID);
    const auto& definition = fighter.CharacterDefinition();
    if (!definition)
        return;
    if (Engine::Image* image = player1Image.Get())
        image->sprite = definition->fightImage;
    if (Engine::Text* label = player1Text.Get())
        label->text =
            PhraseMarkup(fighter.Name(), Localization::GetString(definition->winFightPhrase));
}

void WinScreen::OnPressCaption() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreenThatIs<HomeScreen>();
}
