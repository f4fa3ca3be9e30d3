#pragma once

#include <string>
#include <type_traits>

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

// A label, or the label of a button, that shows the text of a localization key in the current
// language.
Engine::RichText* Localized(Engine::RichText* label, const std::string& key);
Engine::Button* Localized(Engine::Button* button, const std::string& key);
Engine::RichText* LocalizedLabel(const std::string& name, const std::string& key,
                                 Engine::Transform* parent);
Engine::Button* LocalizedButton(const std::string& name, const std::string& key,
                                Engine::Transform* parent);
Engine::Toggle* LocalizedToggle(const std::string& name, const std::string& key, bool isOn,
                                Engine::Transform* parent);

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

// A press of the button calls `action` on the component while the component lives.
template <typename C, typename Base>
requires std::is_base_of_v<Base, C> Engine::Button* Bind(Engine::Button* button, C* component,
                                                         void (Base::*action)()) {
    Engine::Ref<C> target = component;
    button->onClick.Add(
        [target, action] {
            if (C* c = target.Get())
                (c->*action)();
        },
        component);
    return button;
}

// The frame every popup has: a root over the whole screen, named after the popup's template,
// with its fade group, a dimmed backdrop that keeps the screens below from being pressed and an
// animator shown at once, and a "Panel" below it. The builder fills the panel, then adds the
// popup to the root.
template <typename P>
class PopupFrame {
public:
    PopupFrame() : root_(Panel(std::string(P::Template.Name), nullptr)) {
        root_->GetComponent<Engine::RectTransform>()->Stretch();
        root_->AddComponent<Engine::CanvasGroup>();
        root_->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0.6f);
        animator_ = root_->AddComponent<Engine::Animator>();
        animator_->SetBool("Shown", true);
        panel_ = &Panel("Panel", &root_->transform())->transform();
    }

    Engine::Transform* panel() const { return panel_; }
    P* AddPopup() const {
        auto* popup = root_->AddComponent<P>();
        popup->popupPanelAnimator = animator_;
        return popup;
    }

private:
    Engine::GameObject* root_;
    Engine::Animator* animator_ = nullptr;
    Engine::Transform* panel_ = nullptr;
};

}  // namespace UiBuild
