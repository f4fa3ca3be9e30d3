#pragma once

#include <deque>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

// An alert box of the fight: messages wait in a queue and show one at a time, each for
// `messageTime` seconds, quicker while others wait.
class GameplayAlert : public Engine::Component {
public:
    float messageTime = 2.5f;
    float timeMultiplierIfPending = 2.0f;
    Engine::Ref<Engine::Animator> animator;
    // The label among its children, unless the scene names one.
    Engine::Ref<Engine::Text> text;
    std::deque<std::string> messageQueue;
    bool messageActive = false;

    void EnqueueMessage(const std::string& message);
    // Empties the queue and hides the box at once; a message being shown keeps its time.
    void HideAllMessages();

    void Awake() override;
    void Update() override;

private:
    Engine::Routine StartShowingMessage(std::string message);
};
