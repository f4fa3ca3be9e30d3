/*
 * Awake changes the shaders on the model's materials, while ApplyTo is a separate step that menu
 * code calls to put the stored pose on a model.
 */
#include "game/fighters/SelectionParameters.h"

#include "platform/ui/Camera.h"
#include "platform/ui/Projector.h"

void SelectionParameters::Awake() {
    auto outline = Engine::Shader::Find(kOutlineShader);
    auto retint = [&](Engine::Renderer* renderer) {
        // A material already on kKeptShader is left alone; one with no shader at all gets the
        // outline too.
        for (const auto& material : renderer->materials())
            if (material && !(material->shader && material->shader->name() == kKeptShader))
                material->shader = outline;
    };
    for (auto* r : GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        retint(r);
    for (auto* r : GetComponentsInChildren<Engine::MeshRenderer>(true))
        retint(r);
    // In other scenes the projector keeps its own shader.
    if (Engine::SceneManager::ActiveSceneName() == kFightScene)
        if (auto* projector = GetComponentInChildren<Engine::Projector>(true))
            if (projector->material)
                projector->material->shader = Engine::Shader::Find(kProjectorShader);
}

void SelectionParameters::ApplyTo(Engine::GameObject& model) {
    auto* parameters = model.GetComponent<SelectionParameters>();
    if (parameters == nullptr)
        return;
    // The pose is local, so it counts from the model's parent in the view.
    model.transform().localPosition = parameters->position;
    model.transform().localRotation = Engine::Quaternion::Euler(parameters->rotation);
}
