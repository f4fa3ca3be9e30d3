#pragma once

#include "game/collection/FighterPopupBase.h"

// Presents a starter fighter: its card, profile texts and model. Continue unlocks it and hands
// over to the start-up, which saves and goes on to the logo. Only the first starter confirmed in
// a run counts; any other such popup then closes without unlocking.
class FirstCharacterPopUp : public FighterPopupBase {
public:
    static constexpr TemplateAttribute Template{"FirstCharacterPopUp"};
    static constexpr int kStarterLevel = 3;

    // Shows that fighter (card, profile, model), its portrait in full colour whatever its level.
    void SetCharacterIdentifier(int value);

    // Bound to the continue button.
    void OnClickContinue();

    // Whether a starter has been confirmed in this run.
    static bool StarterConfirmed();
};
