/*
 * Replaces material shaders with ones found by name. The two assigning components set a fixed
 * shader on a shared material, which affects its other users, while ReassignShader works on a
 * renderer's own material and looks up the name its shader already has. It does so for its own
 * object in Awake and for named scene objects in each Update.
 */
#include "game/effects/ShaderSwaps.h"

#include <string>

using Engine::Shader;

namespace {

// The material copy of the object's mesh renderer, or null.
std::shared_ptr<Engine::Material> OwnMeshMaterial(Engine::GameObject& object) {
    auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    return renderer != nullptr ? renderer->material() : nullptr;
}

// The material takes the build's shader under its current shader's name; the name looked up,
// empty when the material has no shader to go by.
std::string Rebind(Engine::Material& material) {
    if (material.shader == nullptr)
        return {};
    // Copied before the shader is replaced, so the name stays valid whatever happens to the old
    // shader.
    std::string name = material.shader->name();
    material.shader = Shader::Find(name);
    return name;
}

void RebindNamed(const char* name) {
    // A name with no object, or an object without a mesh material, is passed over.
    if (Engine::GameObject* object = Engine::Runtime::Current().Find(name))
        if (auto material = OwnMeshMaterial(*object))
            Rebind(*material);
}

}  // namespace

void AssignShader::Start() {
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>())
        if (auto material = renderer->sharedMaterial())
            material->shader = Shader::Find(kShader);
}

void AssignShader2::Start() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>())
        if (auto material = renderer->sharedMaterial())
            material->shader = Shader::Find(kShader);
}

void ReassignShader::Awake() {
    if (auto* mesh = GetComponent<Engine::MeshRenderer>())
        if (auto material = mesh->material()) {
            const std::string shader = Rebind(*material);
            Engine::Log::Info("MRO " + gameObject().name());
            Engine::Log::Info("MRSO " + shader);
        }
    // Checked apart from the mesh renderer, so an object carrying both kinds has both materials
    // rebound.
    if (auto* skin = GetComponent<Engine::SkinnedMeshRenderer>())
        if (auto material = skin->material()) {
            const std::string shader = Rebind(*material);
            Engine::Log::Info("SMRO " + gameObject().name());
            Engine::Log::Info("SMRSO " + shader);
        }
}

void ReassignShader::Update() {
    // Searching by name each frame also catches parts that appear after this component was
    // created.
    for (const char* name : kRebound)
        RebindNamed(name);
    if (Engine::GameObject* walls = Engine::Runtime::Current().Find(kWalls))
        if (auto material = OwnMeshMaterial(*walls)) {
            // Walls already on the diffuse shader keep it; a different shader, or none, is
            // replaced by the outline one. The choice is stable, as each result selects itself
            // again on the next frame.
            const bool diffuse =
                material->shader != nullptr && material->shader->name() == kWallShader;
            material->shader = Shader::Find(diffuse ? kWallShader : kWallOutline);
        }
    RebindNamed(kRobots);
}
