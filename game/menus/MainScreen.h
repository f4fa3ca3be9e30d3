#pragma once

#include <memory>

#include "game/core/GameEnums.h"
#include "game/menus/HomeScreen.h"
#include "platform/fight/GlobalInfo.h"

// The main menu: the mode buttons, the way to the collection, the shop and the settings, and the
// difficulty panel that leads to the character pick.
class MainScreen : public HomeScreen {
public:
    std::shared_ptr<Fight::GlobalInfo> globalInfo;
    Engine::Ref<Engine::GameObject> dificultyPanel;
    Engine::Event<> OnButtonPress;

    void ArcadeButtonAction();
    void StoryModeButtonAction();
    // The versus menu, whose survival entry starts a run.
    void SurvivalButtonAction();
    void OnlineButtonAction();
    void CollectionButtonAction();
    void ShopButtonAction();
    void MoreGamesButtonAction();
    void SettingsButtonAction();
    void DailyRewardButtonAction();
    // The difficulty panel's buttons, 1 to 5.
    void OnClickDificultLevel(int level);

    std::shared_ptr<Fight::GlobalInfo> FightConfiguration() const override { return globalInfo; }
    void ShowDifficultyPanel() override;

protected:
    void Awake() override;
    void OnShow() override;
};
