/*
 * Decides whether a control can be pressed and carries out the press for buttons and toggles. A
 * successful press selects the object before acting. Each toggle change goes through Apply, which
 * updates the graphic, then the group, then the listeners.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowInteraction(gameObject());
}

bool Selectable::IsPressable() const {
    if (IsDestroyed() || !isActiveAndEnabled())
        return false;
    return IsInteractable() && CanvasGroup::AllowRaycasts(gameObject());
}

bool Button::Press() {
    if (!IsPressable())
        return false;
    EventSystem::Ensure().SetSelectedGameObject(&gameObject());
    onClick.Invoke();
    return true;
}

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::Apply(bool value, bool notify) {
    if (isOn_ == value)
        return;
    isOn_ = value;
    if (Graphic* g = graphic.Get())
        g->SetEnabled(value);
    // Only switching on affects the group. The nested calls pass false, so they go no deeper, and
    // the others report their change before this toggle does.
    if (value)
        if (ToggleGroup* g = group.Get())
            for (Toggle* other : FindObjectsOfType<Toggle>())
                if (other != this && other->group == g && other->isOn_)
                    other->Apply(false, notify);
    if (notify)
        onValueChanged.Invoke(value);
}

bool Toggle::Press() {
    if (!IsPressable())
        return false;
    EventSystem::Ensure().SetSelectedGameObject(&gameObject());
    const ToggleGroup* g = group.Get();
    // The press still counts and selects the toggle, but no event is raised.
    if (isOn_ && g != nullptr && !g->allowSwitchOff)
        return true;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace Engine
