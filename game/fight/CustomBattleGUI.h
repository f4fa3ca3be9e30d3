#pragma once

#include <vector>

#include "game/fight/CharacterPortrait.h"
#include "game/fight/GameplayAlert.h"
#include "game/fight/GameplayBar.h"
#include "game/fight/TamberButtonAdapter.h"
#include "platform/engine/Engine.h"
#include "platform/fight/EngineScreens.h"
#include "platform/ui/Text.h"

// The game's battle interface: portraits and names, life and special bars, round markers,
// alerts and the timer; it lights the special buttons as the gauge fills, decides a time over
// by life ratio, and at the fight's end records the result, counts the wins and saves.
class CustomBattleGUI : public Fight::BattleGUIComponent {
public:
    Engine::Ref<Engine::GameObject> pauseButton;
    std::vector<Engine::Ref<Engine::GameObject>> player1Rounds;
    std::vector<Engine::Ref<Engine::GameObject>> player2Rounds;
    std::vector<Engine::Ref<Engine::GameObject>> rounds;
    Engine::Ref<CharacterPortrait> player1Portrait;
    Engine::Ref<CharacterPortrait> player2Portrait;
    Engine::Ref<GameplayBar> player1LifeBar;
    Engine::Ref<GameplayBar> player2LifeBar;
    Engine::Ref<GameplayBar> player1SpecialBar;
    Engine::Ref<GameplayBar> player2SpecialBar;
    Engine::Ref<GameplayAlert> mainAlert;
    Engine::Ref<GameplayAlert> player1Alert;
    Engine::Ref<GameplayAlert> player2Alert;
    Engine::Ref<Engine::RichText> timerText;
    Engine::Ref<TamberButtonAdapter> button3Adapter;
    Engine::Ref<TamberButtonAdapter> button4Adapter;
    Engine::Ref<Engine::RichText> characterName1;
    Engine::Ref<Engine::RichText> characterName2;

    static constexpr const char* kSkybox = "Skybox";
    static constexpr const char* kButton3 = "Button-3";
    static constexpr const char* kButton4 = "Button-4";
    static constexpr float kButton3Fill = 0.4999f;
    static constexpr float kButton4Fill = 0.9999f;
    static constexpr int kWinsForAchievement = 5;
    static constexpr const char* kOnlineAchievement = "achievement_online_gamer";
    static constexpr const char* kNormalAchievement = "achievement_casualfighter";
    static constexpr const char* kHeroAchievement = "achievement_hero_fighter";
    static constexpr const char* kGodAchievement = "achievement_god_fighter";

    // The package's player of this device: 2 on the client of an online fight, else 1.
    static int LocalPlayer();

    void OnGameBegin(Fight::CharacterPtr player1, Fight::CharacterPtr player2,
                     Fight::StagePtr stage) override;
    void OnGameEnd(Fight::CharacterPtr winner, Fight::CharacterPtr loser) override;
    void OnRoundBegin(int roundNumber) override;
    void OnRoundEnd(Fight::CharacterPtr winner, Fight::CharacterPtr loser) override;
    void OnLifePointsChange(float newValue, Fight::CharacterPtr character) override;
    void OnTimer(float time) override;
    void OnNewAlert(const std::string& msg, Fight::CharacterPtr character) override;
    void OnTimeOver() override;
    void DoFixedUpdate() override;

    // The pause button: offline, while the clock runs.
    void ShowPauseScreen();
    // Counts a won fight towards its achievement.
    void CheckVictoriesAchievement();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetLifeBarsAtOnce();
    TamberButtonAdapter* AdapterFor(const char* controlName) const;
};
