/*
 * Turns pad input and fight events into the state that screens show. DefaultNavigationSystem
 * compares player 1's pad with the values saved by its previous call, moves the selection and
 * calls the option hooks. BattleGUI copies fight events into two player records, which it finds by
 * character.
 */
#include "platform/fight/Screens.h"

#include <algorithm>

#include "platform/fight/InputState.h"
#include "platform/fight/Package.h"

namespace Fight {

void Screen::SelectOption(int index) {
    // With 3 options, index 5 becomes 2 and -4 becomes 0; with no options the selection is -1.
    selected_ = optionCount > 0 ? std::clamp(index, 0, optionCount - 1) : -1;
}

void Screen::DefaultNavigationSystem(const AssetRef& moveCursorSound, const AssetRef& selectSound,
                                     const AssetRef& cancelSound) {
    const InputState& pad = InputState::Player1();
    const float vertical = pad.GetAxis(Axis::Vertical);
    const bool select = pad.IsDown(Button::Button1);
    const bool cancel = pad.IsDown(Button::Button2);
    // Only a fresh push counts, so a held direction moves the highlight once.
    const int step = vertical <= -0.5f && lastVertical_ > -0.5f ? 1
                     : vertical >= 0.5f && lastVertical_ < 0.5f ? -1
                                                                : 0;
    // Wraps at both ends. With 3 options, down from 2 gives (3 + 3) % 3 = 0 and up from 0 gives
    // (-1 + 3) % 3 = 2. With nothing selected, either direction lands on 0.
    if (step != 0 && optionCount > 0) {
        selected_ = ((selected_ < 0 ? 0 : selected_ + step) + optionCount) % optionCount;
        Package::PlaySoundFX(moveCursorSound);
    }
    // Acts on the press, not the hold. The hook receives -1 when nothing is selected, so overrides
    // must allow for it.
    if (select && !lastSelect_) {
        Package::PlaySoundFX(selectSound);
        OnOptionSelected(selected_);
    }
    if (cancel && !lastCancel_) {
        Package::PlaySoundFX(cancelSound);
        OnCancel();
    }
    lastVertical_ = vertical;
    lastSelect_ = select;
    lastCancel_ = cancel;
}

BattleGUI::PlayerGUI* BattleGUI::Of(const CharacterPtr& character) {
    // The null test keeps a null character from matching a side that has none.
    if (character && character == player1.character)
        return &player1;
    if (character && character == player2.character)
        return &player2;
    return nullptr;
}

void BattleGUI::OnGameBegin(CharacterPtr p1, CharacterPtr p2, StagePtr) {
    // Replacing the whole record also sets the won rounds back to 0 for the new fight.
    player1 = {p1, 0, 0, 0};
    player2 = {p2, 0, 0, 0};
    for (PlayerGUI* p : {&player1, &player2}) {
        if (!p->character)
            continue;
        p->totalLife = static_cast<float>(p->character->lifePoints);
        p->targetLife = p->totalLife;
    }
}

void BattleGUI::OnGameEnd(CharacterPtr, CharacterPtr) {}

void BattleGUI::OnRoundBegin(int) {
    for (PlayerGUI* p : {&player1, &player2})
        p->targetLife = p->totalLife;
}

void BattleGUI::OnRoundEnd(CharacterPtr winner, CharacterPtr) {
    // A null winner matches neither side, so nobody is credited.
    if (PlayerGUI* p = Of(winner))
        ++p->wonRounds;
}

void BattleGUI::OnLifePointsChange(float newValue, CharacterPtr character) {
    if (PlayerGUI* p = Of(character))
        p->targetLife = newValue;
}

void BattleGUI::OnTimer(float time) {
    timer = time;
}

void BattleGUI::OnTimeOver() {}

void BattleGUI::OnNewAlert(const std::string& msg, CharacterPtr) {
    lastAlert = msg;
}

void PauseScreen::OnShow() {
    Package::PauseGame(true);
}

}  // namespace Fight
