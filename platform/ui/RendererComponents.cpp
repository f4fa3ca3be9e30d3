/*
 * Teaches the component factory to build the drawing components from template data. The renderers
 * use loaders, which resolve materials, sprites and numbers first and return a function that adds
 * the finished component to an object. The camera and the animator use plain functions that
 * receive the object and the data together.
 */
#include "platform/ui/RendererComponents.h"

#include <string>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AssetCodecs.h"
#include "platform/ui/Camera.h"

namespace Engine {
namespace {

using Materials = std::vector<std::shared_ptr<Material>>;

// The materials named in the list, in order; a name that finds none leaves its slot empty.
Materials MaterialsOf(const AssetData& data, const AssetSource& source) {
    Materials out;
    const std::string list = data.FieldOr("materials");
    std::size_t start = 0;
    // An empty list gives no slots, but a trailing separator does count: "a;" leaves start at 2,
    // equal to the size, so a second, empty name is looked up. Slot numbers therefore follow the
    // separators.
    while (start <= list.size() && !list.empty()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        out.push_back(source.Reference<Material>(list.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

Color ColorOr(const AssetData& data, std::string_view key, Color fallback) {
    // An absent key returns the caller's colour, such as the camera's own background, before any
    // numbers are read.
    if (data.Field(key) == nullptr)
        return fallback;
    const auto c = data.FloatsOr(key, 4, 1.0f);
    return {c[0], c[1], c[2], c[3]};
}

template <typename R>
void RegisterMeshRenderer(const char* type) {
    // Both mesh renderer types share this loader, so R must have the three fields set below.
    ComponentFactory::RegisterLoader(
        type, [](const AssetData& data, const AssetSource& source) -> ComponentFactory::Adder {
            Materials materials = MaterialsOf(data, source);
            const int index = data.IntOr("lightmapIndex", -1);
            const auto so = data.FloatsOr("lightmapScaleOffset", 4, 0.0f);
            // An absent field means scale 1 and offset 0, which leaves lightmap coordinates
            // unchanged; a scale of 0 would collapse them to a point.
            const Vector4 scaleOffset = data.Field("lightmapScaleOffset") != nullptr
                                            ? Vector4(so[0], so[1], so[2], so[3])
                                            : Vector4(1, 1, 0, 0);
            // Captured by value because the loader's locals are gone once it returns. Copying the
            // list copies shared pointers, not materials.
            return [materials, index, scaleOffset](GameObject& object) {
                auto* renderer = object.AddComponent<R>();
                renderer->sharedMaterials = materials;
                renderer->lightmapIndex = index;
                renderer->lightmapScaleOffset = scaleOffset;
            };
        });
}

}  // namespace

void RegisterRendererComponents() {
    RegisterMeshRenderer<MeshRenderer>("MeshRenderer");
    RegisterMeshRenderer<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentFactory::RegisterLoader(
        "SpriteRenderer",
        [](const AssetData& data, const AssetSource& source) -> ComponentFactory::Adder {
            Materials materials = MaterialsOf(data, source);
            auto sprite = source.Reference<Sprite>(data.FieldOr("sprite"));
            const Color color = ColorOr(data, "color", Color::White());
            return [materials, sprite, color](GameObject& object) {
                auto* renderer = object.AddComponent<SpriteRenderer>();
                renderer->sharedMaterials = materials;
                renderer->sprite = sprite;
                renderer->color = color;
            };
        });
    ComponentFactory::Register("Camera", [](GameObject& object, const AssetData& data) {
        auto* camera = object.AddComponent<Camera>();
        // The fallback is read from the camera just added, so a missing field keeps the
        // component's starting value.
        const int flags = data.IntOr("clearFlags", static_cast<int>(camera->clearFlags));
        // A number outside 1 to 4 is ignored rather than cast.
        if (flags >= 1 && flags <= 4)
            camera->clearFlags = static_cast<Camera::ClearFlags>(flags);
        camera->cullingMask = data.IntOr("cullingMask", camera->cullingMask);
        camera->backgroundColor = ColorOr(data, "backgroundColor", camera->backgroundColor);
        camera->depth = data.FloatOr("depth", camera->depth);
        camera->fieldOfView = data.FloatOr("fieldOfView", camera->fieldOfView);
        // Only the exact text "true" turns this on; a missing field sets it to false, whatever the
        // component started with.
        camera->orthographic = data.FieldOr("orthographic", "false") == "true";
        camera->orthographicSize = data.FloatOr("orthographicSize", camera->orthographicSize);
    });
    ComponentFactory::Register(
        "Animator", [](GameObject& object, const AssetData&) { object.AddComponent<Animator>(); });
}

}  // namespace Engine
