#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"

// An element that stays over several screens (the upper bar).
class BaseDecoration : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    virtual bool VisibleInScreen(int screenIndex);

    bool Interactable() const;
    void SetInteractable(bool value);

protected:
    // The creation step; overrides run this one first.
    void Awake() override;

    bool Shown() const;
    void SetShown(bool value);
};
