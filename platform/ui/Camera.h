#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Graphics.h"

namespace Engine {

class Camera : public Component {
public:
    enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    Rect rect{0, 0, 1, 1};

    // The first active, enabled camera tagged "MainCamera".
    static Camera* main();
};

// Draws a mesh with materials. The shared materials are the assets; `materials()` hands out
// copies owned by this renderer (made on first use), as changing them must not touch the asset.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // The baked lightmap it is lit by (-1: none) and the part of it the mesh covers:
    // scale x, scale y, offset x, offset y.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);
    // Drawn as meant: every slot holds a material with a shader.
    bool HasValidMaterials() const;

    // The names of the active objects whose renderers are not drawn as meant, in search order.
    static std::vector<std::string> ObjectsWithInvalidMaterials();

private:
    std::vector<std::shared_ptr<Material>> instances_;
    bool instanced_ = false;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

// Draws a sprite in the world (not in an interface).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
};

}  // namespace Engine
