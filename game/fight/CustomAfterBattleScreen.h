#pragma once

#include "platform/fight/EngineScreens.h"

// The way back from a fight: the package shows it once the fight is over. It opens the result
// view of the fight's mode over the fight: a survival fight's run, a versus fight's against the
// computer (its buttons leave the fight), a story fight's (its close goes on to the menu).
// Other fights, and a story fight once its view is closed, go back to the main menu (a chapter
// fight to the chapter's map, the others to the fight screen, which reports the fight), with
// an advert unless the player paid.
class CustomAfterBattleScreen : public Fight::AfterBattleScreenComponent {
public:
    void OnShow() override;
    void OnDestroy() override;

    void StoryModeEndPopup_OnPopupClose();

private:
    void ReturnToTheMenu();

    bool chapterFight_ = false;
    bool returned_ = false;
};
