/*
 * Polls each frame until the object has a projectile mover, then orients the effect once.
 */
#include "game/effects/OrientedParticle.h"

#include "platform/fight/ProjectileMover.h"

void OrientedParticle::Update() {
    if (done)
        return;
    const auto* projectile = GetComponent<Fight::ProjectileMover>();
    if (projectile == nullptr)
        return;
    // Set before the flip, since a second pass would turn the effect back.
    done = true;
    Engine::Transform& t = transform();
    t.localPosition.z = 0;
    if (projectile->mirror != 1)
        return;
    t.localScale.x = -t.localScale.x;
    // Negating both scales cancels out for an unrotated child, leaving its position mirrored but
    // its own image unflipped.
    for (int i = 0; i < t.childCount(); ++i)
        t.GetChild(i)->localScale.x = -t.GetChild(i)->localScale.x;
}
