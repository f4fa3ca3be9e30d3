/*
 * Plain data for one stage: a name, three asset references, default side boundaries of -38 and 38,
 * and ground friction.
 */
#pragma once

#include <string>

#include "platform/fight/Types.h"

namespace Fight {

struct StageOptions {
    std::string stageName;
    AssetRef stageTemplate;
    AssetRef screenshot;
    AssetRef music;
    float leftBoundary = -38;
    float rightBoundary = 38;
    float groundFriction = 100;
};

}  // namespace Fight
