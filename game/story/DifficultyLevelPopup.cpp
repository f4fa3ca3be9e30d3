/*
 * Turns a button's number into a difficulty on the shared fight configuration and accepts the
 * popup; releasing Escape closes it instead.
 */
#include "game/story/DifficultyLevelPopup.h"

#include <algorithm>

#include "platform/engine/Input.h"

void DifficultyLevelPopup::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape))
        Close();
}

void DifficultyLevelPopup::DifficultyLevelButtonAction(int difficultyLevel) {
    static constexpr Fight::AIDifficultyLevel kLevels[] = {Fight::AIDifficultyLevel::Normal,
                                                           Fight::AIDifficultyLevel::Hard,
                                                           Fight::AIDifficultyLevel::VeryHard};
    // Keeps the index inside kLevels: 5 becomes 2 and -1 becomes 0.
    const int level = std::clamp(difficultyLevel, 0, 2);
    if (globalInfo)
        globalInfo->aiOptions.difficulty = kLevels[level];
    // Accepts even without a globalInfo, in which case no difficulty is written.
    Accept();
}
