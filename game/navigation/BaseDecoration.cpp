/*
 * Drives a decoration through its animator's "Shown" bool and its fade group's interaction, which
 * SetShown changes together. The components are looked up in Awake and, if still unset, again by
 * the setters, which can therefore run before Awake.
 */
#include "game/navigation/BaseDecoration.h"

#include "foundation/engine/ui/FadeGroupExtensions.h"

void BaseDecoration::Awake() {
    if (!animator)
        animator = GetComponent<Engine::Animator>();
    if (!canvasGroup)
        canvasGroup = GetComponent<Engine::CanvasGroup>();
}

bool BaseDecoration::VisibleInScreen(int /*screenIndex*/) {
    return true;
}

bool BaseDecoration::Shown() const {
    return animator && animator->GetBool("Shown");
}

void BaseDecoration::SetShown(bool value) {
    if (!animator)
        animator = GetComponent<Engine::Animator>();
    if (animator)
        animator->SetBool("Shown", value);
    // Done even without an animator, so interaction still follows the request while Shown() stays
    // false.
    SetInteractable(value);
}

bool BaseDecoration::Interactable() const {
    return canvasGroup && canvasGroup->interactable;
}

void BaseDecoration::SetInteractable(bool value) {
    if (!canvasGroup)
        canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup)
        return;
    if (value)
        Extensions::Engine::UI::EnableAllInteraction(*canvasGroup);
    else
        Extensions::Engine::UI::DisableAllInteraction(*canvasGroup);
}
