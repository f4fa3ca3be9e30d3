/*
 * Keeps a survival run as two parallel lists, identifiers and healths, where one index is one
 * slot. The fighter in play is not stored: FirstAliveIndex finds it anew each time, so a health
 * written back as 0 hands the next fight to the following living slot. RequestFight chooses foe
 * and stage and passes them to the fight manager, whose ready and fail events are raised again
 * here. RecordFightResult brings the outcome back before the next request.
 */
#include "game/survival/SurvivalModeManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/system/FloatExtensions.h"
#include "foundation/system/collections/IListExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"

void SurvivalModeManager::Initialize(const std::vector<int>& characterIdentifiers) {
    playerTeamCharacterIdentifiers = characterIdentifiers;
    playerTeamHealth.assign(characterIdentifiers.size(), 1.0f);
    currentCombat = 0;
}

// Lowest slot whose health is strictly above kAliveAbove: {0, 0.4, 1} gives 1. An empty or fully
// defeated team gives -1, which callers test before indexing.
int SurvivalModeManager::FirstAliveIndex() const {
    for (std::size_t i = 0; i < playerTeamHealth.size(); ++i)
        if (playerTeamHealth[i] > kAliveAbove)
            return static_cast<int>(i);
    return -1;
}

bool SurvivalModeManager::IsTeamAbleToContinue() const {
    return FirstAliveIndex() >= 0;
}

Extensions::Tuple::Tuple<int, float> SurvivalModeManager::GetCharacterStatus(int index) const {
    // Both lists are checked because they are public and could differ in length.
    if (index < 0 || index >= TeamSize() || index >= static_cast<int>(playerTeamHealth.size()))
        throw std::out_of_range("SurvivalModeManager: index outside the team");
    const auto i = static_cast<std::size_t>(index);
    return Extensions::Tuple::Tuple<int, float>(playerTeamCharacterIdentifiers[i],
                                                playerTeamHealth[i]);
}

float SurvivalModeManager::GetFirstAliveCharacterHealthRatio() const {
    const int i = FirstAliveIndex();
    return i < 0 ? -1.0f : playerTeamHealth[static_cast<std::size_t>(i)];
}

void SurvivalModeManager::SetFirstAliveCharacterHealthRatio(float ratio) {
    const int i = FirstAliveIndex();
    if (i >= 0)
        playerTeamHealth[static_cast<std::size_t>(i)] = ratio;
}

// Cannot revive anyone: in {0, 0.95} a ratio of 0.1 skips the fallen slot and lifts the second to
// 1.
void SurvivalModeManager::RecoverHealth(float ratio) {
    const int i = FirstAliveIndex();
    if (i >= 0) {
        float& health = playerTeamHealth[static_cast<std::size_t>(i)];
        health = Extensions::System::ClampToUnit(health + ratio);
    }
}

CharacterManager* SurvivalModeManager::Characters() const {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<CharacterManager>() : nullptr;
}

StageManager* SurvivalModeManager::Stages() const {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<StageManager>() : nullptr;
}

// The sum is divided as floats, so levels 1 and 2 give 1.5. An empty team gives 0/0, a NaN that
// CurrentExperiencePoints handles.
float SurvivalModeManager::TeamMeanLevel() const {
    CharacterManager* characters = Characters();
    int sum = 0;
    for (int id : playerTeamCharacterIdentifiers)
        sum += characters != nullptr ? characters->GetCharacter(id).Level() : 0;
    return static_cast<float>(sum) / static_cast<float>(playerTeamCharacterIdentifiers.size());
}

int SurvivalModeManager::TeamMaximumLevel() const {
    CharacterManager* characters = Characters();
    int best = 0;
    for (int id : playerTeamCharacterIdentifiers)
        if (characters != nullptr)
            best = std::max(best, characters->GetCharacter(id).Level());
    return best;
}

// Total for the run, computed anew from the combat count: a rate per combat plus an extra from the
// sixth on. Seven combats at mean level 2.5 fall in band 2, with e = 2, and give 35 * 7 + 10 * 2 =
// 265.
int SurvivalModeManager::CurrentExperiencePoints() const {
    const int c = currentCombat;
    const int e = c > 5 ? c - 5 : 0;
    const float mean = TeamMeanLevel();
    // An empty team has no mean level; it falls in the lowest band.
    const int band = std::isnan(mean) ? 0 : static_cast<int>(std::floor(mean));
    if (band == 0 || band == 1)
        return 20 * c + 5 * e;
    if (band == 2 || band == 3)
        return 35 * c + 10 * e;
    return 50 * c + 15 * e;
}

// Each refusal returns before currentCombat is raised, so a request refused here does not count as
// a combat.
void SurvivalModeManager::RequestFight() {
    const int alive = FirstAliveIndex();
    if (alive < 0) {
        OnFightRequestFail(kDefeatedMessage);
        return;
    }
    const int player = playerTeamCharacterIdentifiers[static_cast<std::size_t>(alive)];

    CharacterManager* characters = Characters();
    const std::vector<int> fighters =
        characters != nullptr ? characters->GetAllIdentifiers() : std::vector<int>{};
    const auto outsideTeam = [this](int id) {
        return std::find(playerTeamCharacterIdentifiers.begin(),
                         playerTeamCharacterIdentifiers.end(),
                         id) == playerTeamCharacterIdentifiers.end();
    };
    // The draw gives 0 when nobody qualifies, which may be a team member: refuse instead.
    if (std::none_of(fighters.begin(), fighters.end(), outsideTeam)) {
        OnFightRequestFail(kNoFoeMessage);
        return;
    }
    const int foe = Extensions::System::Colections::RandomItem(fighters, outsideTeam);
    Engine::Log::InfoFormat("SurvivalModeManager: the next foe is {0}", foe);

    StageManager* stages = Stages();
    const std::vector<int> stageIds =
        stages != nullptr ? stages->StageIdentifiers() : std::vector<int>{};
    if (stageIds.empty()) {
        OnFightRequestFail(kNoStagesMessage);
        return;
    }
    const int count = static_cast<int>(stageIds.size());
    // Stages take turns by combat count: with 3 stages, a currentCombat of 4 gives position 1.
    // Adding count before the second remainder keeps the position non-negative if
    // InvalidateLastCombat has taken the counter below zero: -1 gives 2.
    const int position = ((currentCombat % count) + count) % count;
    const int stage = stageIds[static_cast<std::size_t>(position)];

    // Raised after the stage is chosen, so a new run starts at position 0, and before the request,
    // so handlers it triggers see the new number.
    ++currentCombat;
    // The fighter goes on with the health it kept from the run's earlier fights.
    if (FightManager* fights = fights_.Get())
        fights->RequestFight(player, foe, stage, playerTeamHealth[static_cast<std::size_t>(alive)]);
}

// Relies on the same slot still being the first alive as when the fight was requested, since the
// fighter's identity is not passed in.
void SurvivalModeManager::RecordFightResult(bool won, float remainingHealth) {
    lastBattleWasVictory = won;
    SetFirstAliveCharacterHealthRatio(remainingHealth);
}

void SurvivalModeManager::Awake() {
    // The fight manager is a sibling below the game manager's object, made before this one.
    fights_ = transform().root()->gameObject().GetComponentInChildren<FightManager>(true);
    if (FightManager* fights = fights_.Get()) {
        fights->OnFightPreparationReady.Add(
            this, &SurvivalModeManager::FightManager_OnFightPreparationReady);
        fights->OnFightPreparationFail.Add(
            this, &SurvivalModeManager::FightManager_OnFightPreparationFail);
    }
}

void SurvivalModeManager::OnDestroy() {
    // During shutdown the game manager may already be gone, and the fight manager is then left
    // alone.
    if (Engine::FindObjectOfType<GameManager>() == nullptr)
        return;
    if (FightManager* fights = fights_.Get()) {
        fights->OnFightPreparationReady.Remove(
            this, &SurvivalModeManager::FightManager_OnFightPreparationReady);
        fights->OnFightPreparationFail.Remove(
            this, &SurvivalModeManager::FightManager_OnFightPreparationFail);
    }
}

void SurvivalModeManager::FightManager_OnFightPreparationReady() {
    OnFightRequestSuccess();
}

void SurvivalModeManager::FightManager_OnFightPreparationFail(const std::string& message) {
    OnFightRequestFail(message);
}
