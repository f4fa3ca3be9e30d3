#pragma once

#include <string>
#include <vector>

#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

class CharacterPortrait;
class SurvivalModeManager;

// The state of a survival run after a fight: the team's health, the run's combats and
// experience; continue asks for the next fight, retreat goes back to the main menu.
class SurvivalModeEndPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"SurvivalModeEndPopup"};
    static constexpr const char* kAchievement = "achievement_to_life_and_death";
    static constexpr int kAchievementAfterCombats = 7;
    static constexpr float kCrossOutBelow = 1e-5f;
    static constexpr float kContinueRecovery = 0.1f;

    Engine::Ref<Engine::CanvasGroup> winGroup;
    Engine::Ref<Engine::CanvasGroup> defeatGroup;
    std::vector<Engine::Ref<CharacterPortrait>> characterPortraits;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> subtitleText;
    Engine::Ref<Engine::Text> statsText_Left;
    Engine::Ref<Engine::Text> statsText_Right;
    Engine::Ref<Engine::Text> statsText_ComboInfo;
    Engine::Ref<Engine::GameObject> continueButton;

    void ContinueButtonAction();
    void RetreatButtonAction();

    void SurvivalModeManager_OnFightRequestSuccess();
    void SurvivalModeManager_OnFightRequestFail(const std::string& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DropHandlers();
    void SceneManager_OnSceneLoaded(const Engine::Scene& scene);

    Engine::Ref<SurvivalModeManager> survival_;
    bool waitingForFight_ = false;
};
