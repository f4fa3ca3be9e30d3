/*
 * Awake sets the shader on the shared material and then starts an endless routine that writes the
 * emission, so other renderers using that material blink too.
 */
#include "game/effects/LightSpark.h"

void LightSpark::Awake() {
    meshRenderer = GetComponent<Engine::MeshRenderer>();
    if (!meshRenderer || meshRenderer->sharedMaterial() == nullptr)
        return;
    meshRenderer->sharedMaterial()->shader = Engine::Shader::Find(kShader);
    StartRoutine(Blink());
}

Engine::Routine LightSpark::Blink() {
    for (;;) {
        emissionAmount = -emissionAmount;
        // Both are fetched again on each turn, as either may be gone after the wait.
        if (Engine::MeshRenderer* renderer = meshRenderer.Get())
            if (auto material = renderer->sharedMaterial())
                material->SetFloat(kEmission, emissionAmount);
        co_await Engine::WaitForSeconds(kPeriod);
    }
}
