/*
 * Carries a popup from creation to destruction. Awake hides the touch controls and hooks up the
 * buttons, Accept runs its hook and event before it may go on to Close, and Close brings the touch
 * controls back, turns input off and schedules the destruction.
 */
#include "game/navigation/Popup.h"

void Popup::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!fenraPadCanvas)
        fenraPadCanvas = Engine::Runtime::Current().Find(kTouchControlsCanvas);
    if (Engine::GameObject* pad = fenraPadCanvas.Get())
        pad->SetActive(false);
    if (Engine::Button* accept = acceptButton.Get())
        accept->onClick.Add(this, &Popup::Accept);
    if (Engine::Button* close = closeButton.Get())
        close->onClick.Add(this, &Popup::Close);
}

void Popup::Accept() {
    AcceptingAction();
    OnPopupAccept.Invoke();
    if (closeOnAccept)
        Close();
}

void Popup::Close() {
    if (closing)
        return;
    // Set before the hook and the event, so a listener that calls Close again, or a second click
    // during the hide animation, returns at once and OnPopupClose is raised once.
    closing = true;
    ClosingAction();
    OnPopupClose.Invoke();
    SetOpenedState(false);
    Engine::Destroy(&gameObject(), kDestroyAfterCloseSeconds);
}

void Popup::ClosingAction() {
    if (Engine::GameObject* pad = fenraPadCanvas.Get())
        pad->SetActive(true);
}

void Popup::SetOpenedState(bool opened) {
    if (Engine::Animator* animator = popupPanelAnimator.Get())
        animator->SetBool("Shown", opened);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = opened;
        group->interactable = opened;
    }
}

bool Popup::Shown() const {
    const Engine::Animator* animator = popupPanelAnimator.Get();
    return animator != nullptr && animator->GetBool("Shown");
}
