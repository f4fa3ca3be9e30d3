/*
 * Creates the basic interface objects that the scene builders are put together from. All of them
 * start from Panel, which gives the object its rectangle, and then add the component they return.
 * The localized variants build the plain widget first and then attach a LocalizedText with the key
 * to its label, so they depend on that label being there.
 */
#include "scenes/UiBuild.h"

#include "game/content/LocalizedText.h"

namespace UiBuild {

Engine::GameObject* Panel(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::RectTransform>();
    return go;
}

Engine::Canvas* Canvas(const std::string& name, Engine::Transform* parent, int sortingOrder) {
    Engine::GameObject* go = Panel(name, parent);
    // Stretch needs the rectangle that Panel has just added.
    go->GetComponent<Engine::RectTransform>()->Stretch();
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Engine::RichText* Label(const std::string& name, const std::string& text,
                        Engine::Transform* parent) {
    auto* label = Panel(name, parent)->AddComponent<Engine::RichText>();
    label->text = text;
    return label;
}

Engine::Button* Button(const std::string& name, const std::string& label,
                       Engine::Transform* parent) {
    Engine::GameObject* go = Panel(name, parent);
    auto* image = go->AddComponent<Engine::Image>();
    auto* button = go->AddComponent<Engine::Button>();
    // The image sits on the same object as the button and is its target graphic, so the button's
    // state is shown on that picture.
    button->targetGraphic = image;
    if (!label.empty())
        Label(name + "Label", label, &go->transform());
    return button;
}

Engine::Toggle* Toggle(const std::string& name, const std::string& label, bool isOn,
                       Engine::Transform* parent) {
    Engine::GameObject* go = Panel(name, parent);
    auto* toggle = go->AddComponent<Engine::Toggle>();
    // Sets the starting state without calling change listeners, since building a toggle is not a
    // change made by the player.
    toggle->SetIsOnWithoutNotify(isOn);
    if (!label.empty())
        Label(name + "Label", label, &go->transform());
    return toggle;
}

Engine::Image* Image(const std::string& name, Engine::Transform* parent,
                     const std::string& spriteName) {
    auto* image = Panel(name, parent)->AddComponent<Engine::Image>();
    if (!spriteName.empty())
        image->sprite = Engine::Sprite::Named(spriteName);
    return image;
}

Engine::RichText* Localized(Engine::RichText* label, const std::string& key) {
    label->gameObject().AddComponent<LocalizedText>()->originalKey = key;
    return label;
}

// Searches inactive children too. A button made with an empty caption has no label, so it is
// returned unchanged and the key goes unused.
Engine::Button* Localized(Engine::Button* button, const std::string& key) {
    if (auto* label = button->GetComponentInChildren<Engine::RichText>(true))
        Localized(label, key);
    return button;
}

Engine::RichText* LocalizedLabel(const std::string& name, const std::string& key,
                                 Engine::Transform* parent) {
    return Localized(Label(name, "", parent), key);
}

Engine::Button* LocalizedButton(const std::string& name, const std::string& key,
                                Engine::Transform* parent) {
    // The caption is a space, not an empty string, because Button makes the label child only for
    // non-empty text. With "" there would be nothing for Localized to attach the key to.
    return Localized(Button(name, " ", parent), key);
}

Engine::Toggle* LocalizedToggle(const std::string& name, const std::string& key, bool isOn,
                                Engine::Transform* parent) {
    // The space makes sure of a label child here as well.
    Engine::Toggle* toggle = Toggle(name, " ", isOn, parent);
    if (auto* label = toggle->GetComponentInChildren<Engine::RichText>(true))
        Localized(label, key);
    return toggle;
}

}  // namespace UiBuild
