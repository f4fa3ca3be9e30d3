#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"

// The menu's back button: shown on the screens that lead back (indices 3 and 4).
class MainMenuBackButton : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    bool Shown() const;
    void SetShown(bool value);

protected:
    void Awake() override;

private:
    void ScreenManager_OnScreenSwitch(int screenIndex);
};
