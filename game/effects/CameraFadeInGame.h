#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"

// The fight's camera opens on its plain background colour and, a second later, shows the sky
// and every layer.
class CameraFadeInGame : public Engine::Component {
public:
    static constexpr float kDelay = 1.0f;

    void Awake() override;

private:
    Engine::Routine ShowAll();
    Engine::Ref<Engine::Camera> camera_;
};
