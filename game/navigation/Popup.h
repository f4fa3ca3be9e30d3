#pragma once

#include "foundation/TemplateAttribute.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

// A dialog over whatever runs: made from its template, destroyed 1 second after it closes.
// While popups are open the touch-controls canvas ("TQ2-Canvas") is hidden. Each popup class
// names its template once, as `static constexpr TemplateAttribute Template{...};`; the popup
// list and the template registration are both made from that name.
class Popup : public Engine::Component {
public:
    bool closeOnAccept = true;
    Engine::Ref<Engine::Animator> popupPanelAnimator;
    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> fenraPadCanvas;

    Engine::Event<> OnPopupAccept;
    Engine::Event<> OnPopupClose;

    bool Shown() const;
    void SetShown(bool value) { SetOpenedState(value); }
    // It has begun to close (and is playing its hide animation until it is destroyed).
    bool IsClosing() const { return closing; }

    static constexpr const char* kTouchControlsCanvas = "TQ2-Canvas";
    static constexpr float kDestroyAfterCloseSeconds = 1.0f;

protected:
    // The creation step; overrides run this one first.
    void Awake() override;
    void Accept();
    void Close();
    virtual void ClosingAction();
    virtual void AcceptingAction() {}
    void SetOpenedState(bool opened);

private:
    bool closing = false;
};
