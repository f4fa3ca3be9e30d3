/*
 * Forwards lighting reads and writes to the record held by the active scene, keeping no copy of
 * its own.
 */
#include "platform/engine/RenderSettings.h"

#include <utility>

#include "platform/engine/Runtime.h"

namespace Engine {

namespace {
// Fetched anew on each call because the active scene can change, so don't keep the reference
// across a scene switch.
SceneLighting& Lighting() {
    return Runtime::Current().ActiveScene().lighting;
}
}  // namespace

Color RenderSettings::ambientSkyColor() {
    return Lighting().ambientSkyColor;
}

void RenderSettings::SetAmbientSkyColor(Color color) {
    Lighting().ambientSkyColor = color;
}

std::shared_ptr<Material> RenderSettings::skybox() {
    return Lighting().skybox;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    Lighting().skybox = std::move(material);
}

void DynamicGI::UpdateEnvironment() {
    ++Lighting().environmentUpdates;
}

int DynamicGI::EnvironmentUpdates() {
    return Lighting().environmentUpdates;
}

}  // namespace Engine
