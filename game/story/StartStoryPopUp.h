#pragma once

#include "game/core/GameEnums.h"
#include "game/navigation/Popup.h"

// Continues the saved story at its chapter, or starts a new one through the difficulty panel.
class StartStoryPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"StartStoryPopUp"};

    // Continue: the fight screen introduces the saved chapter's fight.
    void LoadAction();
    // A new story: the main screen's difficulty panel.
    void NewAction();

private:
    void PrepareSavedStory();
};
