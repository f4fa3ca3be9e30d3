/*
 * Drops the loaded definitions while keeping the catalogue's stages in place.
 */
#include "game/content/StageSet.h"

void StageSet::Clean() {
    for (auto& stage : gameStages)
        if (stage != nullptr)
            stage->SetStageDefinition(nullptr);
}
