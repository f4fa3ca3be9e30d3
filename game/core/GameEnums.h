/*
 * Names the play modes, difficulties and menu screens; difficulties count from 0, whereas button
 * levels count from 1.
 */
#pragma once

enum class PlayMode { Survival = 0, Versus = 1, Online = 2, Story = 3, Practice = 4 };

enum class DificultyLevel { Beginner = 0, Normal = 1, Profesional = 2, Hero = 3, God = 4 };

enum class GameScreen {
    Splash = 0,
    Main = 1,
    CharacterSelection = 2,
    TeamSelection = 3,
    StoryChapterSelection = 4,
    StoryProgress = 5,
    FightScreen = 6
};
