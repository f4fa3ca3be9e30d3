#pragma once

#include <cstdint>

#include "foundation/Singleton.h"
#include "foundation/TemplateAttribute.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// A frame-rate counter: the average frames per second over each update period, shown on the
// first label below it.
class FPSManager : public Singleton<FPSManager> {
public:
    static constexpr const char* TypeName = "FPSManager";
    static constexpr TemplateAttribute Template{"FPSManager", true};

    bool hideInBuild = false;
    float fpsUpdatePeriod = 1.0f;
    float fpsUpdateTimeLeft = 0.0f;
    float fpsAccumulatedTime = 0.0f;
    float currentFps = 0.0f;
    std::int32_t fpsFrameCount = 0;
    Engine::Ref<Engine::Text> fpsText;

    // The shared instance's rate; 0 when there is none.
    static float CurrentFPS();

    void Awake() override;
    void Update() override;
};
