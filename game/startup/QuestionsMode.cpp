/*
 * Walks through two questions and a send button, each shown once the step before it is done. The
 * clicks store the answers as strings and recolour the buttons. Start publishes this object
 * through `me`, by which the starter choice later asks InitialCharacters for the matching trio.
 */
#include "game/startup/QuestionsMode.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

void Tint(Engine::GameObject* button, Engine::Color color) {
    if (button == nullptr)
        return;
    if (auto* image = button->GetComponent<Engine::Image>())
        image->color = color;
}

void Show(const Engine::Ref<Engine::GameObject>& object) {
    // Objects already active are left alone, so changing an answer does not activate the next step
    // again.
    if (Engine::GameObject* go = object.Get(); go != nullptr && !go->activeSelf())
        go->SetActive(true);
}

}  // namespace

void QuestionsMode::Start() {
    me = this;
    StartRoutine(ShowFirstQuestion());
}

Engine::Routine QuestionsMode::ShowFirstQuestion() {
    co_await Engine::WaitForSeconds(kFirstQuestionDelay);
    Show(question1);
}

void QuestionsMode::Highlight(Engine::GameObject* first, Engine::GameObject* second) {
    // Both buttons go black first, then the selected one gets the highlight; in the reverse order
    // the highlight would be wiped.
    Tint(first, Engine::Color::Black());
    Tint(second, Engine::Color::Black());
    Engine::EventSystem* events = Engine::EventSystem::current();
    Tint(events != nullptr ? events->currentSelectedGameObject() : nullptr, color);
}

void QuestionsMode::Question1Click(const std::string& option) {
    Highlight(question1Button1.Get(), question1Button2.Get());
    answer1 = option;
    Show(question2);
}

void QuestionsMode::Question2Click(const std::string& option) {
    Highlight(question2Button1.Get(), question2Button2.Get());
    answer2 = option;
    Show(sendButton);
}

void QuestionsMode::SendButtonClick() {
    // The panel is only deactivated, so the stored answers can still be read afterwards.
    gameObject().SetActive(false);
    if (Engine::GameObject* next = nextPanel.Get())
        next->SetActive(true);
}

std::optional<QuestionsMode::Trio> QuestionsMode::InitialCharacters() const {
    // Both answers are needed, and they must match exactly: "alien" with "hero" gives heroAlien,
    // while "Alien" gives nothing.
    if (!answer1 || !answer2)
        return std::nullopt;
    if (*answer1 == "terran" && *answer2 == "hero")
        return heroTerran;
    if (*answer1 == "alien" && *answer2 == "hero")
        return heroAlien;
    if (*answer1 == "terran" && *answer2 == "villain")
        return villiainTerran;
    if (*answer1 == "alien" && *answer2 == "villain")
        return villainAlien;
    return std::nullopt;
}
