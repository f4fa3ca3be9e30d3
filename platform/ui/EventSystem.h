#pragma once

#include "platform/engine/Object.h"

namespace Engine {

// Routes input to the interface and remembers the selected object. The current one is the
// most recently enabled event system.
class EventSystem : public Component {
public:
    static EventSystem* current();
    // The current event system, made on a persistent object of its own when there is none.
    static EventSystem& Ensure();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
};

}  // namespace Engine
