#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/fight/ProjectileMover.h"
#include "platform/ui/Camera.h"

namespace FighterScriptSupport {

// Puts `material` in the renderer's first slot, as the renderer's own material.
inline void SetFirstMaterial(Engine::Renderer& renderer,
                             std::shared_ptr<Engine::Material> material) {
    auto list = renderer.sharedMaterials;
    if (list.empty())
        list.push_back(std::move(material));
    else
        list.front() = std::move(material);
    renderer.SetMaterials(std::move(list));
}

// The object of the fighter that fired the projectile whose mover `moverHolder` carries.
inline Engine::GameObject* FiringFighter(Engine::Transform* moverHolder) {
    if (moverHolder == nullptr)
        return nullptr;
    auto* mover = moverHolder->gameObject().GetComponent<Fight::ProjectileMover>();
    if (mover == nullptr || !mover->owner)
        return nullptr;
    return &mover->owner->gameObject();
}

}  // namespace FighterScriptSupport
