#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Curves.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Runs the logo scene: fades the screen and the warning in and out along their curves, takes
// the logo away after 3.5 seconds and goes on to the main menu after 6.
class LogoSceneManager : public Engine::Component {
public:
    static constexpr float kSceneSeconds = 6.0f;
    static constexpr float kLogoSeconds = 3.5f;
    static constexpr const char* kNextScene = "MainMenu";

    Engine::Ref<Engine::Image> fadingImage;
    Engine::AnimationCurve fadingCurve;
    Engine::Ref<Engine::RichText> warningText;
    Engine::AnimationCurve warningFadingCurve;
    Engine::Ref<Engine::GameObject> logo;

    void Awake() override;
    void Start() override;

private:
    Engine::Routine StartFading();
};
