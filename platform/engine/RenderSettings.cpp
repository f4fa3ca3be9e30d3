#include "platform/engine/RenderSettings.h"

#include "platform/engine/Runtime.h"

namespace Engine {

namespace {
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

void DynamicGI::UpdateEnvironment() {
    ++Lighting().environmentUpdates;
}

int DynamicGI::EnvironmentUpdates() {
    return Lighting().environmentUpdates;
}

}  // namespace Engine
