#pragma once

#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// A versus fight's result with its experience and statistics, with a retry; opened over the
// fight when a fight against the computer is over.
class VersusModeEndPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"VersusModeEndPopup"};
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> experienceText;
    Engine::Ref<Engine::Text> statsText_Left;
    Engine::Ref<Engine::Text> statsText_Right;
    Engine::Ref<Engine::Text> statsText_ComboInfo;
    Engine::Ref<Engine::GameObject> repeatButton;
    Engine::Ref<Engine::GameObject> charactersButton;
    bool won = false;

    static constexpr const char* kTutorialPopup = "TutorialLevel";

    // Experience for a win against a foe of that effective level.
    static int WinExperience(int foeEffectiveLevel);

    void RetryButtonAction();
    void CharacterButtonAction();
    void MainMenuButtonAction();

protected:
    void Awake() override;
};
