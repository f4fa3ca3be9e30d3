#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"

// The first-run questionnaire: terran or alien, then hero or villain. The pair of answers picks
// the trio of starter fighters that the selection panel offers.
class QuestionsMode : public Engine::Component {
public:
    using Trio = std::array<std::int32_t, 3>;
    static constexpr float kFirstQuestionDelay = 0.75f;

    Engine::Ref<Engine::GameObject> nextPanel;
    // The running questionnaire.
    static inline Engine::Ref<QuestionsMode> me;
    Engine::Ref<Engine::GameObject> question1;
    Engine::Ref<Engine::GameObject> question2;
    Engine::Ref<Engine::GameObject> sendButton;
    Engine::Ref<Engine::GameObject> question1Button1;
    Engine::Ref<Engine::GameObject> question1Button2;
    Engine::Ref<Engine::GameObject> question2Button1;
    Engine::Ref<Engine::GameObject> question2Button2;
    // The highlight of a chosen answer.
    Engine::Color color = Engine::Color::White();
    std::optional<std::string> answer1;
    std::optional<std::string> answer2;
    Trio heroAlien{14, 40, 42};
    Trio villainAlien{15, 1, 27};
    Trio heroTerran{10, 22, 8};
    Trio villiainTerran{0, 30, 48};

    Engine::Routine ShowFirstQuestion();
    // Bound to the answer buttons, each with its option ("terran", "alien"; "hero", "villain").
    void Question1Click(const std::string& option);
    void Question2Click(const std::string& option);
    void SendButtonClick();
    // The trio for the answers given, or none when they form no known pair.
    std::optional<Trio> InitialCharacters() const;

    void Start() override;

private:
    // Marks the pressed button of a question: both go black, the pressed one takes `color`.
    void Highlight(Engine::GameObject* first, Engine::GameObject* second);
};
