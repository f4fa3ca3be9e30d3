#include "scenes/MenuScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/UiBuild.h"
#include "ui/LogoSceneManager.h"

namespace {

// Black over the logo at first, clear from 0.5 s, black again over the last half second.
Engine::AnimationCurve LogoFade() {
    return Engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.0f}, {5.5f, 0.0f}, {6.0f, 1.0f}});
}

// The health warning comes once the logo has gone.
Engine::AnimationCurve WarningFade() {
    return Engine::AnimationCurve(
        {{0.0f, 0.0f}, {3.5f, 0.0f}, {4.0f, 1.0f}, {5.5f, 1.0f}, {6.0f, 0.0f}});
}

}  // namespace

void BuildLogoScene() {
    Engine::Transform* canvas = &UiBuild::Canvas("Canvas", nullptr)->transform();
    Engine::Image* logo = UiBuild::Image("Logo", canvas, "studio_logo");
    Engine::RichText* warning = UiBuild::Label(
        "Warning",
        "Take a break every hour. If flashing lights make you feel unwell, stop playing.", canvas);
    warning->color = Engine::Color(1, 1, 1, 0);
    Engine::Image* fade = UiBuild::Image("Fade", canvas);
    fade->GetComponent<Engine::RectTransform>()->Stretch();
    fade->color = Engine::Color::Black();
    fade->raycastTarget = false;

    auto* manager =
        Engine::GameObject::Create("LogoSceneManager")->AddComponent<LogoSceneManager>();
    manager->fadingImage = fade;
    manager->fadingCurve = LogoFade();
    manager->warningText = warning;
    manager->warningFadingCurve = WarningFade();
    manager->logo = &logo->gameObject();
}

void BuildMainMenuScene() {}

void RegisterMenuScenes() {
    Engine::SceneManager::RegisterScene("Logo", &BuildLogoScene, 1);
    Engine::SceneManager::RegisterScene("MainMenu", &BuildMainMenuScene, 2);
}
