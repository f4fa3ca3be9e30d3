#pragma once

#include <memory>

#include "game/navigation/Popup.h"
#include "platform/fight/GlobalInfo.h"

// Chooses the computer's difficulty of the package: Normal, Hard or Very hard.
class DifficultyLevelPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"DifficultyLevelPopup"};

    std::shared_ptr<Fight::GlobalInfo> globalInfo;

    // 0 Normal, 1 Hard, 2 Very hard; values outside are held to the nearest end.
    void DifficultyLevelButtonAction(int difficultyLevel);

    void Update() override;
};
