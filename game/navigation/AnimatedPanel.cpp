/*
 * Copies an animator's bool onto a fade group, on enabling and again in every LateUpdate, so
 * values set elsewhere on the group are overwritten.
 */
#include "game/navigation/AnimatedPanel.h"

void AnimatedPanel::Awake() {
    if (!canvasGroup)
        canvasGroup = GetComponent<Engine::CanvasGroup>();
}

void AnimatedPanel::OnEnable() {
    Apply();
}

void AnimatedPanel::LateUpdate() {
    Apply();
}

bool AnimatedPanel::IsIn() const {
    const Engine::Animator* a = animator.Get();
    // A missing animator reads as false, so with shownWhen false the panel counts as in.
    const bool value = a != nullptr && a->GetBool(parameter);
    return value == shownWhen;
}

void AnimatedPanel::Apply() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr)
        return;
    const bool in = IsIn();
    group->alpha = in ? 1.0f : 0.0f;
    group->interactable = in;
    group->blocksRaycasts = in;
}
