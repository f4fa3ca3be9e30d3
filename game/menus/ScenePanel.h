#pragma once

#include "platform/engine/Engine.h"

// A developer panel that opens the two service test scenes.
class ScenePanel : public Engine::Component {
public:
    static constexpr const char* kAdsTestScene = "TesmaroAdsTest";
    static constexpr const char* kIdentityTestScene = "TesmaroIdentityTest";

    void LoadAdsManagerTest();
    void LoadTesmaroIdentityTest();
    // The panel's third button has no scene behind it.
    void LoadNothing() {}
};
