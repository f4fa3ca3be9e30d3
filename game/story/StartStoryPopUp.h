#pragma once

#include <optional>

#include "game/core/GameEnums.h"
#include "game/navigation/Popup.h"
#include "platform/fight/Types.h"

// Continues the saved story at its chapter, or starts a new one through the difficulty panel.
class StartStoryPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"StartStoryPopUp"};

    // The game's difficulty and the package's computer difficulty of a saved story difficulty
    // (1 to 5); none for any other value.
    static std::optional<DificultyLevel> DificultyOfStoryLevel(int level);
    static std::optional<Fight::AIDifficultyLevel> ComputerDifficultyOfStoryLevel(int level);

    // Continue: the fight screen introduces the saved chapter's fight.
    void LoadAction();
    // A new story: the main screen's difficulty panel.
    void NewAction();

private:
    void PrepareSavedStory();
};
