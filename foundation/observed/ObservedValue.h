#pragma once

#include <utility>

#include "platform/engine/Event.h"

namespace Extensions::ObservedValue {

// A value that tells its listeners when an assignment changes it.
template <typename T>
class ObservedValue {
public:
    explicit ObservedValue(T initialValue) : currentValue(std::move(initialValue)) {}

    const T& Value() const { return currentValue; }

    // Stores first and then raises, so handlers read the new value; an equal value is ignored.
    void SetValue(T value) {
        if (currentValue == value)
            return;
        currentValue = std::move(value);
        OnValueChanged.Invoke();
    }

    void SetSilently(T value) { currentValue = std::move(value); }

    ::Engine::Event<> OnValueChanged;

private:
    T currentValue;
};

}  // namespace Extensions::ObservedValue
