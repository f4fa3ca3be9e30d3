#pragma once

#include <memory>

#include "platform/engine/Math.h"

namespace Engine {

// The active scene's lighting; every scene starts with the defaults.
class Material;

class RenderSettings {
public:
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(Color color);
    // The flat ambient light: the same colour as the sky's.
    static Color ambientLight() { return ambientSkyColor(); }
    static void SetAmbientLight(Color color) { SetAmbientSkyColor(color); }
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

// Global illumination of the active scene.
class DynamicGI {
public:
    // Recomputes the environment lighting from the current settings.
    static void UpdateEnvironment();
    static int EnvironmentUpdates();
};

}  // namespace Engine
