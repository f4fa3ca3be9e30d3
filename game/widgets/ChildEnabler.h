#pragma once

#include "platform/engine/Engine.h"

// Shows the first N of its direct children (a card's stars, the story lives).
class ChildEnabler : public Engine::Component {
public:
    // Children whose own active flag is set; the parents' state does not count.
    int CurrentEnabledChildCount() const;
    // Child i is active exactly when i < count.
    void SetEnabledChildCount(int count);
};
