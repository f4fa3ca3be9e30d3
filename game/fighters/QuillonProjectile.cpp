/*
 * On its first update, puts the firing fighter's skin material on this object's own skinned mesh,
 * looking for the projectile mover two levels up.
 */
#include "game/fighters/QuillonProjectile.h"

#include "game/fighters/FighterScriptSupport.h"

using FighterScriptSupport::FiringFighter;
using FighterScriptSupport::SetFirstMaterial;

void QuillonProjectile::Update() {
    if (done)
        return;
    Engine::Transform* up = transform().parent();
    if (Engine::GameObject* fighter = FiringFighter(up != nullptr ? up->parent() : nullptr)) {
        parent = fighter;
        auto* own = GetComponent<Engine::SkinnedMeshRenderer>();
        auto* skin = fighter->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
        if (own != nullptr && skin != nullptr)
            SetFirstMaterial(*own, skin->material());
    }
    // Set even when no fighter was found, so there is a single attempt.
    done = true;
}
