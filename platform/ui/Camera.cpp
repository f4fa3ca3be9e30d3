/*
 * Looks up the main camera and turns a renderer's shared materials into its own copies, which then
 * also fill `sharedMaterials`, where the validity check reads them.
 */
#include "platform/ui/Camera.h"

#include "platform/engine/Runtime.h"

namespace Engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().CompareTag("MainCamera"))
            return c;
    return nullptr;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    // Vectors of shared_ptr compare by pointer, so replacing a slot of `sharedMaterials` makes new
    // copies of all slots, while editing a material in place does not.
    if (!instanced_ || instances_ != sharedMaterials) {
        instances_.clear();
        for (const auto& m : sharedMaterials) {
            if (!m) {
                instances_.push_back(nullptr);
                continue;
            }
            auto copy = std::make_shared<Material>(*m);
            copy->name = m->name + " (Instance)";
            instances_.push_back(std::move(copy));
        }
        sharedMaterials = instances_;
        instanced_ = true;
    }
    return instances_;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& list = materials();
    return list.empty() ? nullptr : list.front();
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    // The given objects are taken without copying; equal lists and the set flag make `materials()`
    // return them as they are.
    instances_ = list;
    sharedMaterials = std::move(list);
    instanced_ = true;
}

bool Renderer::HasValidMaterials() const {
    for (const auto& m : sharedMaterials)
        if (m == nullptr || !m->HasValidShader())
            return false;
    // A renderer with no slots counts as valid.
    return true;
}

std::vector<std::string> Renderer::ObjectsWithInvalidMaterials() {
    std::vector<std::string> out;
    for (const Renderer* r : FindObjectsOfType<Renderer>())
        if (r->enabled() && !r->HasValidMaterials())
            out.push_back(r->gameObject().name());
    return out;
}

}  // namespace Engine
