/*
 * Advances a texture offset by the frame time; scroll sums it in its own field, while
 * AutoMaterialUV reads it back from the material.
 */
#include "game/effects/TextureScrolls.h"

#include <cmath>

using Engine::Time;
using Engine::Vector2;

void scroll::Awake() {
    cachedRenderer = GetComponent<Engine::Renderer>();
}

void scroll::Update() {
    if (velocity == Vector2{0, 0})
        return;
    offset = offset + velocity * Time::deltaTime();
    if (Engine::Renderer* renderer = cachedRenderer.Get())
        if (auto copy = renderer->material())
            copy->SetTextureOffset(textureName, offset);
}

void AutoMaterialUV::Update() {
    if (material == nullptr)
        return;
    const float x = material->mainTextureOffset().x;
    // The remainder keeps the offset below 1: 0.999 plus 0.002 gives 0.001.
    material->SetMainTextureOffset({std::fmod(x + Time::deltaTime() * 0.01f, 1.0f), 0.0f});
}
