/*
 * Start hooks that put off an effect: one switches an animator back on from a routine, the other
 * hands its delay to the engine's Destroy.
 */
#include "game/effects/Delays.h"

#include "platform/ui/Animator.h"

void AnimationDelay::Start() {
    auto* animator = GetComponent<Engine::Animator>();
    if (animator == nullptr)
        return;
    animator->SetEnabled(false);
    StartRoutine(EnableLater());
}

Engine::Routine AnimationDelay::EnableLater() {
    co_await Engine::WaitForSeconds(kDelay);
    if (auto* animator = GetComponent<Engine::Animator>())
        animator->SetEnabled(true);
}

void DestroyScript::Start() {
    Engine::Destroy(&gameObject(), destroyTime);
}
