/*
 * Holds the stage catalogue as a list of shared pointers and hands it out by reference, so changes
 * made through Stages affect the catalogue itself.
 */
#pragma once

#include <memory>
#include <vector>

#include "content/GameStage.h"

// The stage catalogue asset.
class StageSet {
public:
    std::vector<std::shared_ptr<GameStage>> gameStages;

    std::vector<std::shared_ptr<GameStage>>& Stages() { return gameStages; }
    const std::vector<std::shared_ptr<GameStage>>& Stages() const { return gameStages; }
    int Count() const { return static_cast<int>(gameStages.size()); }
    // Forgets every loaded definition.
    void Clean();
};
