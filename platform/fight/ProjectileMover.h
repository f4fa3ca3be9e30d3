#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/fight/FighterControl.h"
#include "platform/fight/Types.h"

namespace Fight {

struct Projectile;

// What a move fires or throws, while it flies: the fighter that fired it. The projectile's
// visible parts hang below the object that carries it.
class ProjectileMover : public Engine::Component {
public:
    Engine::Ref<FighterControl> owner;
    // 1 when it flies mirrored, the way its model was not made to face; -1 otherwise.
    int mirror = -1;
    // The running fight's shot this mover flies; 0: none (the object stays where it is put).
    int projectileId = 0;

    // The shot of the running fight, or null once it has hit, left the arena or the round
    // ended.
    const Projectile* Flying() const;
    // Every frame: the object goes where its shot is; once the shot is gone, the object goes.
    void Update() override;
    // Puts the object where the shot is.
    void Follow(const Projectile& shot);
};

// Whether an object can be made from the template the reference names: its own template asset,
// or a template of the resources by its name.
bool ProjectileTemplateExists(const AssetRef& ref);
// A new object from that template, or null when there is none.
Engine::GameObject* InstantiateTemplate(const AssetRef& ref, Engine::Transform* parent = nullptr);

}  // namespace Fight
