#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"

// A menu screen: shown and hidden through its animator's "Shown" and its fade group; once
// hidden, its object is deactivated after 2 seconds of frames unless it is shown again.
class BaseScreen : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Show();
    void Hide();

    bool Interactable() const;
    void SetInteractable(bool value);

protected:
    // The creation step; overrides run this one first.
    void Awake() override;
    virtual void OnHide() {}
    virtual void OnShow() {}

    bool Shown() const;
    void SetShown(bool value);

private:
    Engine::Routine StartDeactivating();
};
