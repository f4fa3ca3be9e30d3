/*
 * Prepares the saved story's fight from the saved data, or opens the difficulty panel for a new
 * story. LoadAction fills the shared fighter picks, start flag and difficulty before it switches
 * screens, so the fight screen finds them in place. Both actions close the popup even if no screen
 * manager exists.
 */
#include "game/story/StartStoryPopUp.h"

#include <vector>

#include "game/core/DifficultyLevels.h"
#include "game/core/FightHandOver.h"
#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "game/menus/HomeScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreenBase.h"

void StartStoryPopUp::PrepareSavedStory() {
    GameManager* game = GameManager::Instance();
    const SavedData& data = game->savedData();
    ScreenManager* screens = ScreenManager::Instance();
    FightScreenState::isStart = true;
    FighterPicks::player1CharacterID = data.storyModePlayerCharacterIdentifier;

    const CharacterPickScreenBase* pick =
        screens != nullptr ? screens->FindScreen<CharacterPickScreenBase>() : nullptr;
    // Gives foes something to refer to when there is no pick screen.
    const std::vector<int> empty;
    const std::vector<int>& foes =
        pick != nullptr ? pick->storyChaptersCharacterIdentifiers : empty;
    // Chapters count from 1 and the list from 0: with three foes, chapter 3 takes foes[2], while 0
    // or 4 falls back to the first.
    const int chapter = data.currentChapterIdentifier;
    if (chapter >= 1 && chapter <= static_cast<int>(foes.size())) {
        FighterPicks::player2CharacterID = foes[static_cast<std::size_t>(chapter - 1)];
    } else if (!foes.empty()) {
        // A chapter the list does not hold (damaged, or past a finished story) meets the first
        // foe, as the pick screen does.
        Engine::Log::WarningFormat(
            "StartStoryPopUp: chapter {0} is not in the story; the story goes on with its first "
            "foe",
            chapter);
        FighterPicks::player2CharacterID = foes.front();
    } else {
        Engine::Log::Error("StartStoryPopUp: the story has no opponents");
    }

    const int level = data.storyModeDificultyLevel;
    // An unknown level leaves both difficulties as they were. The second lookup is dereferenced
    // unchecked, so ComputerDifficultyOfLevel must know every level that DificultyOfLevel knows.
    if (auto difficulty = DificultyOfLevel(level)) {
        game->dificultyLevel = *difficulty;
        HomeScreen* home = screens != nullptr ? screens->FindScreen<HomeScreen>() : nullptr;
        if (auto info = home != nullptr ? home->FightConfiguration() : nullptr)
            info->aiOptions.difficulty = *ComputerDifficultyOfLevel(level);
    }
}

void StartStoryPopUp::LoadAction() {
    PrepareSavedStory();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<FightScreen>();
    Close();
}

void StartStoryPopUp::NewAction() {
    if (ScreenManager* screens = ScreenManager::Instance())
        if (HomeScreen* home = screens->FindScreen<HomeScreen>())
            home->ShowDifficultyPanel();
    Close();
}
