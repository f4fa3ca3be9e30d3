#pragma once

#include "platform/fight/EngineScreens.h"

// The way back from a fight: the package shows it once the fight is over; it may show an
// advert and returns to the main menu on the fight screen, which reports the fight.
class CustomAfterBattleScreen : public Fight::AfterBattleScreenComponent {
public:
    void OnShow() override;
    void OnDestroy() override;
};
