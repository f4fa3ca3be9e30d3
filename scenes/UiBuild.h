#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

// Small builders for interface scene data: each makes an object with a rectangle under
// `parent` and returns its main component.
namespace UiBuild {

Engine::GameObject* Panel(const std::string& name, Engine::Transform* parent);
// A screen-space canvas, stretched over the screen.
Engine::Canvas* Canvas(const std::string& name, Engine::Transform* parent, int sortingOrder = 0);
Engine::RichText* Label(const std::string& name, const std::string& text,
                        Engine::Transform* parent);
// A button with an image and a label child named `name` + "Label" (none when `label` is empty).
Engine::Button* Button(const std::string& name, const std::string& label,
                       Engine::Transform* parent);
Engine::Toggle* Toggle(const std::string& name, const std::string& label, bool isOn,
                       Engine::Transform* parent);
Engine::Image* Image(const std::string& name, Engine::Transform* parent,
                     const std::string& spriteName = {});

// A menu screen: a stretched panel with its animator, canvas group and the screen component.
template <typename S>
S* Screen(const std::string& name, Engine::Transform* canvas) {
    Engine::GameObject* root = Panel(name, canvas);
    root->GetComponent<Engine::RectTransform>()->Stretch();
    root->AddComponent<Engine::Animator>();
    root->AddComponent<Engine::CanvasGroup>();
    return root->AddComponent<S>();
}
// The same, added to the manager's list of screens.
template <typename S, typename Manager>
S* Screen(Manager* manager, const std::string& name, Engine::Transform* canvas) {
    S* screen = Screen<S>(name, canvas);
    manager->screens.emplace_back(screen);
    return screen;
}

}  // namespace UiBuild
