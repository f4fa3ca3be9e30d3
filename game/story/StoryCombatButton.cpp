/*
 * Keeps a combat button's flags and its images in step, and sends its identifier through a static
 * event when pressed. The widget references are optional, and a missing one is skipped.
 */
#include "game/story/StoryCombatButton.h"

std::shared_ptr<Engine::Sprite> StoryCombatButton::Portrait() const {
    Engine::Image* image = portraitImage.Get();
    return image != nullptr ? image->sprite : nullptr;
}

void StoryCombatButton::SetPortrait(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = portraitImage.Get())
        image->sprite = std::move(sprite);
}

bool StoryCombatButton::Interactable() const {
    Engine::Button* b = buttonReference.Get();
    return b != nullptr && b->interactable;
}

void StoryCombatButton::SetInteractable(bool value) {
    if (Engine::Button* b = buttonReference.Get())
        b->interactable = value;
}

// Crossing out also disables and deselects the button. Taking the cross away only hides the image;
// the button stays disabled until SetInteractable(true).
void StoryCombatButton::SetCrossedOut(bool value) {
    crossedOut = value;
    if (Engine::GameObject* cross = crossOutImage.Get())
        cross->SetActive(value);
    if (value) {
        SetInteractable(false);
        SetSelected(false);
    }
}

void StoryCombatButton::SetSelected(bool value) {
    selected = value;
    if (Engine::GameObject* arrow = arrowImage.Get())
        arrow->SetActive(value);
    // Index 0 holds the unselected colour, index 1 the selected one.
    const std::size_t i = value ? 1 : 0;
    if (Engine::Image* image = backgroundImage.Get())
        image->color = backgroundColors[i];
    if (Engine::Image* image = borderImage.Get())
        image->color = borderColors[i];
}

void StoryCombatButton::PlaceOn(Engine::Transform& node) {
    transform().SetParent(&node, false);
    // The final node is recognised by its object's name, so renaming that object in the map loses
    // the green.
    if (node.gameObject().name() == kFinalNodeName)
        if (Engine::Image* image = backgroundImage.Get())
            image->color = Engine::Color(0, 1, 0, 1);
}

void StoryCombatButton::StoryCombatButtonAction() {
    OnPress(identifier);
}
