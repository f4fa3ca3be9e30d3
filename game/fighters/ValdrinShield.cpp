/*
 * Each update looks for the thrower, first through the projectile mover on the parent, then
 * through a fighter control further up, and copies the shield's material from it. Finding the
 * mover's owner settles the matter and ends the search.
 */
#include "game/fighters/ValdrinShield.h"

#include "game/fighters/FighterScriptSupport.h"
#include "platform/fight/FighterControl.h"

using FighterScriptSupport::FiringFighter;
using FighterScriptSupport::SetFirstMaterial;

void ValdrinShield::TakeShieldMaterial(Engine::GameObject& thrower) {
    for (Engine::Transform* node : thrower.GetComponentsInChildren<Engine::Transform>(true)) {
        if (node->gameObject().name() != kShieldNode)
            continue;
        // With several matching nodes, the last one visited stays in shield and its material wins.
        shield = &node->gameObject();
        auto* skin = node->gameObject().GetComponent<Engine::SkinnedMeshRenderer>();
        auto* mesh = GetComponent<Engine::MeshRenderer>();
        if (skin != nullptr && mesh != nullptr)
            SetFirstMaterial(*mesh, skin->material());
    }
}

void ValdrinShield::Update() {
    if (done)
        return;
    if (Engine::GameObject* thrower = FiringFighter(transform().parent())) {
        parent = thrower;
        TakeShieldMaterial(*thrower);
        done = true;
        return;
    }
    // Still in the thrower's hands: the thrower is found among the parents, inactive ones too.
    for (Engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        // Leaves done false, so the material is taken again each frame until a mover with an owner
        // is found.
        if (t->gameObject().GetComponent<Fight::FighterControl>() != nullptr) {
            TakeShieldMaterial(t->gameObject());
            break;
        }
    }
}
