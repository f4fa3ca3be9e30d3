#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"

// Components that slide a texture across its material.

// Slides a texture of its renderer's own material copy by `velocity` a second.
class scroll : public Engine::Component {
public:
    Engine::Vector2 velocity{0, 0};
    std::string textureName = "_MainTex";
    Engine::Vector2 offset{0, 0};
    Engine::Ref<Engine::Renderer> cachedRenderer;

    void Awake() override;
    void Update() override;
};

// Slides the main texture of a shared material sideways, a hundredth of its width a second,
// wrapping round; the texture stays put vertically.
class AutoMaterialUV : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> material;

    void Update() override;
};
