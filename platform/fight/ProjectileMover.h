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
};

}  // namespace Fight
