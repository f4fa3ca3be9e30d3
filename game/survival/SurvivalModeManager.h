#pragma once

#include <string>
#include <vector>

#include "foundation/tuple/Tuple.h"
#include "platform/engine/Engine.h"

class CharacterManager;
class FightManager;
class StageManager;

// A survival run: a team of the player's fighters meets one foe after another, each fight
// fought by the first member still alive, health carried from fight to fight. Requests each
// fight from the fight manager and relays its preparation results. Lives below the game
// manager's object.
class SurvivalModeManager : public Engine::Component {
public:
    // A slot is alive while its health is above this.
    static constexpr float kAliveAbove = 1e-6f;
    static constexpr const char* kDefeatedMessage = "The current team is already defeated.";
    static constexpr const char* kNoStagesMessage = "There is no stage to fight on.";
    static constexpr const char* kNoFoeMessage = "There is no fighter outside the team to meet.";

    std::vector<int> playerTeamCharacterIdentifiers;
    std::vector<float> playerTeamHealth;
    int currentCombat = 0;

    Engine::Event<> OnFightRequestSuccess;
    Engine::Event<const std::string&> OnFightRequestFail;

    int CurrentCombat() const { return currentCombat; }
    bool LastBattleWasVictory() const { return lastBattleWasVictory; }
    void SetLastBattleWasVictory(bool value) { lastBattleWasVictory = value; }

    // A new team, every fighter at full health, no combats yet.
    void Initialize(const std::vector<int>& characterIdentifiers);
    bool IsTeamAbleToContinue() const;
    int TeamSize() const { return static_cast<int>(playerTeamCharacterIdentifiers.size()); }
    // The slot's fighter and health; std::out_of_range outside the team.
    Extensions::Tuple::Tuple<int, float> GetCharacterStatus(int index) const;
    // -1 when nobody is alive.
    float GetFirstAliveCharacterHealthRatio() const;
    // Unclamped; nothing when nobody is alive.
    void SetFirstAliveCharacterHealthRatio(float ratio);
    // Adds to the first living member's health, clamped to 0..1.
    void RecoverHealth(float ratio);
    void InvalidateLastCombat() { --currentCombat; }
    float TeamMeanLevel() const;
    int TeamMaximumLevel() const;
    int CurrentExperiencePoints() const;
    // Requests the next fight for the first living member; failures are raised as
    // OnFightRequestFail.
    void RequestFight();

    // The end of a survival fight: whether it was won and the player fighter's remaining
    // health ratio.
    void RecordFightResult(bool won, float remainingHealth);

    void Awake() override;
    void OnDestroy() override;

    void FightManager_OnFightPreparationReady();
    void FightManager_OnFightPreparationFail(const std::string& message);

private:
    int FirstAliveIndex() const;
    CharacterManager* Characters() const;
    StageManager* Stages() const;

    bool lastBattleWasVictory = false;
    Engine::Ref<FightManager> fights_;
};
