#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"

// Stands in for a scene animation that brings a panel in and takes it out again: the panel's
// fade group is shown, and takes touches, while a bool of an animator is `shownWhen`.
class AnimatedPanel : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string parameter;
    bool shownWhen = true;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    bool IsIn() const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
};
