/*
 * Maps a level from 1 to 5 onto two scales; level 4, for example, gives Hero and the computer
 * difficulty Hard.
 */
#include "game/core/DifficultyLevels.h"

std::optional<DificultyLevel> DificultyOfLevel(int level) {
    switch (level) {
        case 1:
            return DificultyLevel::Beginner;
        case 2:
            return DificultyLevel::Normal;
        case 3:
            return DificultyLevel::Profesional;
        case 4:
            return DificultyLevel::Hero;
        case 5:
            return DificultyLevel::God;
        default:
            return std::nullopt;
    }
}

std::optional<Fight::AIDifficultyLevel> ComputerDifficultyOfLevel(int level) {
    switch (level) {
        // Neighbouring levels share a computer difficulty, so a level cannot be recovered from
        // this result.
        case 1:
        case 2:
            return Fight::AIDifficultyLevel::Normal;
        case 3:
        case 4:
            return Fight::AIDifficultyLevel::Hard;
        case 5:
            return Fight::AIDifficultyLevel::VeryHard;
        default:
            return std::nullopt;
    }
}
