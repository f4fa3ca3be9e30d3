/*
 * Update takes the oldest message and starts a routine for it when none is on show. messageActive
 * is the gate between the two: set before the routine starts, cleared when it ends.
 */
#include "game/fight/GameplayAlert.h"

void GameplayAlert::EnqueueMessage(const std::string& message) {
    messageQueue.push_back(message);
}

void GameplayAlert::HideAllMessages() {
    messageQueue.clear();
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger("HideImmediate");
}

void GameplayAlert::Awake() {
    if (!animator)
        animator = GetComponent<Engine::Animator>();
    if (!text)
        text = GetComponentInChildren<Engine::Text>(true);
}

void GameplayAlert::Update() {
    if (messageQueue.empty() || messageActive)
        return;
    messageActive = true;
    std::string message = std::move(messageQueue.front());
    messageQueue.pop_front();
    StartRoutine(StartShowingMessage(std::move(message)));
}

Engine::Routine GameplayAlert::StartShowingMessage(std::string message) {
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger("Show");
    if (Engine::Text* label = text.Get())
        label->text = message;
    float shownTime = 0;
    while (shownTime < messageTime) {
        co_await Engine::NextFrame();
        // Chosen anew every frame, so a late arrival shortens what is left. With the default
        // values a message lasts 2.5 seconds alone and 1.25 with others waiting throughout.
        const float multiplier = messageQueue.empty() ? 1.0f : timeMultiplierIfPending;
        shownTime += Engine::Time::deltaTime() * multiplier;
        if (Engine::Animator* a = animator.Get())
            a->speed = multiplier;
    }
    messageActive = false;
}
