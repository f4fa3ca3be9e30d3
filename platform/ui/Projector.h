#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/Graphics.h"

namespace Engine {

// Casts a material onto the surfaces below it (a fighter's blob shadow).
class Projector : public Component {
public:
    std::shared_ptr<Material> material;
};

}  // namespace Engine
