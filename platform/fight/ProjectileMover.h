#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/fight/FighterControl.h"

namespace Fight {

// What a move fires or throws, while it flies: the fighter that fired it. The projectile's
// visible parts hang below the object that carries it.
class ProjectileMover : public Engine::Component {
public:
    Engine::Ref<FighterControl> owner;
    // 1 when it flies mirrored, the way its model was not made to face; -1 otherwise.
    int mirror = -1;
};

}  // namespace Fight
