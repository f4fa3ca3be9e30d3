#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"

namespace Engine {

// A control the player can press.
class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // Its own switch and every fade group above allow interaction.
    bool IsInteractable() const;
    // It can be pressed now: active in the hierarchy, enabled, interactable, and no fade group
    // above it refuses interaction or input.
    bool IsPressable() const;
};

class Button : public Selectable {
public:
    Event<> onClick;

    // Presses it as a touch would: when pressable, selects it in the event system and raises
    // onClick. Returns whether it was pressed.
    bool Press();
};

class ToggleGroup;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<ToggleGroup> group;
    // Shown while the toggle is on (a check mark).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes (as a press would).
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    // Presses it as a touch would: when pressable, selects it and flips it (a toggle of a group
    // that may not be switched off stays on). Returns whether it was pressed.
    bool Press();

private:
    void Apply(bool value, bool notify);
    bool isOn_ = false;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
};

}  // namespace Engine
