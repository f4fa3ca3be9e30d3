/*
 * Shows and hides a menu screen through three things at once: the object's active flag, the
 * animator's bool and the fade group. Hide takes the interaction away immediately but leaves the
 * object active for a while, so the animator can still play; Show cancels that countdown and turns
 * everything back on.
 */
#include "game/navigation/BaseScreen.h"

#include "foundation/engine/ui/FadeGroupExtensions.h"

namespace {
constexpr float kDeactivateAfterSeconds = 2.0f;
constexpr const char* kShown = "Shown";
}  // namespace

void BaseScreen::Awake() {
    if (!animator)
        animator = GetComponent<Engine::Animator>();
    if (!canvasGroup)
        canvasGroup = GetComponent<Engine::CanvasGroup>();
}

void BaseScreen::Show() {
    StopAllRoutines();  // cancels a pending deactivation
    // Activation precedes SetShown because a screen that was never active has not cached its
    // animator or group, and SetShown skips whichever is missing.
    gameObject().SetActive(true);
    SetShown(true);
    OnShow();
}

void BaseScreen::Hide() {
    SetShown(false);
    OnHide();
    // Asked after OnHide, so an override that deactivates the object itself starts no countdown.
    if (gameObject().activeInHierarchy())
        StartRoutine(StartDeactivating());
}

Engine::Routine BaseScreen::StartDeactivating() {
    float elapsed = 0;
    // The running frame counts before the first wait: at 0.5 s a frame the object goes off after
    // four waits.
    while (elapsed < kDeactivateAfterSeconds) {
        elapsed += Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }
    gameObject().SetActive(false);
}

bool BaseScreen::Shown() const {
    return animator && animator->GetBool(kShown);
}

void BaseScreen::SetShown(bool value) {
    if (animator)
        animator->SetBool(kShown, value);
    if (canvasGroup) {
        canvasGroup->interactable = value;
        canvasGroup->blocksRaycasts = value;
    }
}

bool BaseScreen::Interactable() const {
    return canvasGroup && canvasGroup->interactable;
}

void BaseScreen::SetInteractable(bool value) {
    // A screen that was never active has not cached its group yet.
    if (!canvasGroup)
        canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup)
        return;
    if (value)
        Extensions::Engine::UI::EnableAllInteraction(*canvasGroup);
    else
        Extensions::Engine::UI::DisableAllInteraction(*canvasGroup);
}
