/*
 * Covers the rules of a survival run and, apart from it, the small team container. The run tests
 * drive the manager through Initialize, direct writes to its healths and count, and RequestFight,
 * then read the result from the manager, the fight manager or the recorded failure messages.
 * Initialize has to come first in each case, since it sets the team, refills the healths and
 * clears the count. The container tests need no engine fixture and check clamping, tolerances,
 * lookup and selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/PopupManager.h"
#include "game/survival/GameTeam.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/survival/SurvivalModeManager.h"
#include "platform/services/GameServices.h"
#include "tests/game/fight/FightFlowSupport.h"

namespace {

// Over the fight fixture's catalogue: fighters 0..3 at levels 2, 0, 5, 1 and two stages.
class SurvivalTest : public FightFlowFixture {
protected:
    void SetUp() override {
        FightFlowFixture::SetUp();
        runtime->BeginBuild();
        survival = Engine::GameObject::Create("SurvivalModeManager", &game->transform())
                       ->AddComponent<SurvivalModeManager>();
        runtime->EndBuild();
        Engine::SceneManager::RegisterScene("FenraPreloader", [] {});
        Engine::SceneManager::RegisterScene("MainMenu", [] {});
        Engine::SceneManager::sceneLoaded().Add(
            [this](const Engine::Scene& s) { loads.push_back(s.name()); });
        survival->OnFightRequestFail.Add([this](const std::string& m) { failures.push_back(m); });
    }

    // Writes past every setter, so nothing is clamped. It must follow Initialize, which would put
    // the healths back to 1.
    void SetHealths(const std::vector<float>& healths) { survival->playerTeamHealth = healths; }

    SurvivalModeManager* survival = nullptr;
    std::vector<std::string> loads;
    std::vector<std::string> failures;
};

TEST_F(SurvivalTest, ASlotIsAliveStrictlyAboveOneMillionth) {
    survival->Initialize({0, 1});
    // A health of exactly 1e-6 counts as dead, and -1 is the answer when no slot is alive. With
    // 2e-6 in the second slot the team can go on, and that value is returned.
    SetHealths({1e-6f, 0.0f});
    EXPECT_FALSE(survival->IsTeamAbleToContinue());
    EXPECT_FLOAT_EQ(survival->GetFirstAliveCharacterHealthRatio(), -1.0f);
    SetHealths({1e-6f, 2e-6f});
    EXPECT_TRUE(survival->IsTeamAbleToContinue());
    EXPECT_FLOAT_EQ(survival->GetFirstAliveCharacterHealthRatio(), 2e-6f);
}

TEST_F(SurvivalTest, HealthChangesReachTheFirstLivingMemberOnly) {
    survival->Initialize({0, 1, 3});
    // Slot 0 is dead and is passed over, so the heal goes to slot 1, where 0.95 + 0.1 is capped at
    // 1. Slot 2 lives but is not the first, so it keeps 0.5.
    SetHealths({0.0f, 0.95f, 0.5f});
    survival->RecoverHealth(0.1f);
    EXPECT_EQ(survival->playerTeamHealth, (std::vector<float>{0.0f, 1.0f, 0.5f}));

    SetHealths({0.0f, 0.8f, 0.6f});
    survival->SetFirstAliveCharacterHealthRatio(0.3f);
    EXPECT_EQ(survival->playerTeamHealth, (std::vector<float>{0.0f, 0.3f, 0.6f}));

    // With nobody alive both calls change nothing, so neither can bring a fallen fighter back.
    SetHealths({0.0f, 0.0f, 0.0f});
    survival->RecoverHealth(0.5f);
    survival->SetFirstAliveCharacterHealthRatio(0.5f);
    EXPECT_EQ(survival->playerTeamHealth, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(SurvivalTest, InitializeResetsTheTeamAndTheCount) {
    // The victory flag outlives Initialize, unlike the count, which falls from 4 to 0.
    survival->SetLastBattleWasVictory(true);
    survival->currentCombat = 4;
    survival->Initialize({3, 1});
    EXPECT_EQ(survival->CurrentCombat(), 0);
    EXPECT_TRUE(survival->LastBattleWasVictory());
    // The argument is a slot and not a fighter: slot 1 of the team {3, 1} holds fighter 1, at full
    // health.
    const auto status = survival->GetCharacterStatus(1);
    EXPECT_EQ(status.Item1(), 1);
    EXPECT_FLOAT_EQ(status.Item2(), 1.0f);
    EXPECT_THROW(survival->GetCharacterStatus(2), std::out_of_range);
    EXPECT_THROW(survival->GetCharacterStatus(-1), std::out_of_range);
    // There is no floor at zero: taking back a combat right after Initialize leaves -1.
    survival->InvalidateLastCombat();
    EXPECT_EQ(survival->CurrentCombat(), -1);
}

TEST_F(SurvivalTest, ExperienceFollowsTheCombatsAndTheMeanLevelBand) {
    // Raised from level 0 so that a team of fighter 1 alone has a mean of 4. The team {2, 3, 0}
    // has (5 + 1 + 2) / 3 = 2.67. At mean level 1 the cases give 80 for 4 combats and 100 for 5,
    // which is 20 each.
    characters->GetCharacter(1).SetLevel(4);  // 0 Ayla 2, 1 Borr 4, 2 Cade 5, 3 Dax 1
    const struct {
        std::vector<int> team;
        int combats;
        int experience;
    } cases[] = {
        {{3}, 0, 0},         {{0}, 0, 0},   {{2}, 0, 0},    // no combats, every band
        {{3}, 5, 100},       {{0}, 5, 175}, {{2}, 5, 250},  // 5 combats by band
        {{1}, 6, 315},                                      // band 4, one extra combat
        {{2, 3, 0}, 8, 310}, {{3}, 4, 80},                  // mean 2.67 and mean 1
    };
    for (const auto& c : cases) {
        survival->Initialize(c.team);
        survival->currentCombat = c.combats;
        EXPECT_EQ(survival->CurrentExperiencePoints(), c.experience)
            << c.team.size() << " fighters, " << c.combats << " combats";
    }
    survival->Initialize({0, 2, 3});
    EXPECT_FLOAT_EQ(survival->TeamMeanLevel(), 8.0f / 3.0f);
    EXPECT_EQ(survival->TeamMaximumLevel(), 5);
}

TEST_F(SurvivalTest, EachFightUsesTheNextStageAndAFoeOutsideTheTeam) {
    // With the content loaded beforehand, one frame is enough to finish preparing each fight in
    // the loop.
    PreloadAll();
    survival->Initialize({0, 1});
    std::vector<int> foes;
    std::vector<int> stagesUsed;
    for (int i = 0; i < 3; ++i) {
        survival->RequestFight();
        Frames(1);
        ASSERT_FALSE(fights->IsPreparing());
        foes.push_back(fights->FoeGameCharacter()->Identifier());
        // Two stages over three fights must give 0, 1, 0, so the choice wraps round after the last
        // stage.
        stagesUsed.push_back(fights->stageDefinition == stageDefinitions[0] ? 0 : 1);
        EXPECT_EQ(fights->PlayerGameCharacter()->Identifier(), 0);
    }
    EXPECT_EQ(survival->CurrentCombat(), 3);
    EXPECT_EQ(stagesUsed, (std::vector<int>{0, 1, 0}));
    for (int foe : foes)
        EXPECT_TRUE(foe == 2 || foe == 3) << foe;
    EXPECT_TRUE(failures.empty());
}

TEST_F(SurvivalTest, RequestsThatCannotBeMetFailWithAMessage) {
    survival->Initialize({0});
    SetHealths({0.0f});
    survival->RequestFight();
    // Initialize also revives the team, so this request gets past the defeat check. All four
    // fighters are in the team, which leaves no foe to pick.
    survival->Initialize({0, 1, 2, 3});
    survival->RequestFight();
    stages->stageSet = std::make_shared<StageSet>();
    survival->Initialize({0});
    survival->RequestFight();
    EXPECT_EQ(failures, (std::vector<std::string>{SurvivalModeManager::kDefeatedMessage,
                                                  SurvivalModeManager::kNoFoeMessage,
                                                  SurvivalModeManager::kNoStagesMessage}));
    // The last Initialize put the count at 0, so this shows that the refused request after it was
    // not counted as a combat.
    EXPECT_EQ(survival->CurrentCombat(), 0);
    EXPECT_FALSE(fights->IsPreparing());
}

TEST_F(SurvivalTest, PreparationResultsAreRelayed) {
    int ready = 0;
    survival->OnFightRequestSuccess.Add([&] { ++ready; });
    // Raised by hand, with no fight requested: the manager must pass both events on, with the
    // failure text unchanged.
    fights->OnFightPreparationReady();
    fights->OnFightPreparationFail("The stage was not loaded. x");
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(failures, (std::vector<std::string>{"The stage was not loaded. x"}));
}

TEST(GameTeamTest, MembersClampTheirHealthAndTellDeadFromFull) {
    // Members are judged with a wider tolerance than the manager's slots: 5e-5 is already dead
    // here, and 0.99995 is already full.
    GameTeamMember low(4, 5e-5f);
    EXPECT_TRUE(low.IsDead());
    GameTeamMember high(4, 0.99995f);
    EXPECT_TRUE(high.IsAtFullHealth());
    EXPECT_FALSE(high.IsDead());
    GameTeamMember clamped(1, 1.5f);
    EXPECT_FLOAT_EQ(clamped.HealthRatio(), 1.0f);
    clamped.SetHealthRatio(-0.5f);
    EXPECT_FLOAT_EQ(clamped.HealthRatio(), 0.0f);

    GameTeam team;
    team.InitializeMembers({5, 7, 9});
    // The list may be shorter than the team: the third member gets no value and keeps its 1, which
    // alone keeps the team able to fight. The -3 is clamped to 0.
    team.SetMemberHealths({0.0f, -3.0f});
    EXPECT_TRUE(team.IsAbleToFight());
    EXPECT_FLOAT_EQ(team[1].HealthRatio(), 0.0f);
    EXPECT_FLOAT_EQ(team[2].HealthRatio(), 1.0f);
    // The list may also be longer: the fourth value has no member and is ignored. The third
    // member's 5e-5 counts as dead, so nobody is left to fight.
    team.SetMemberHealths({0.0f, 0.0f, 5e-5f, 1.0f});
    EXPECT_FALSE(team.IsAbleToFight());
    EXPECT_THROW(team[3], std::out_of_range);
    EXPECT_TRUE(team.ContainsMemberWithIdentifier(7));
    EXPECT_EQ(team.GetMemberWithIdentifier(8), nullptr);
    team.SelectMemberWithIdentifier(9);
    ASSERT_NE(team.SelectedMember(), nullptr);
    EXPECT_EQ(team.SelectedMember()->CharacterIdentifier(), 9);
    // Selecting an identifier that is not in the team clears the earlier selection of 9 instead of
    // keeping it.
    team.SelectMemberWithIdentifier(1);
    EXPECT_EQ(team.SelectedMember(), nullptr);
    int count = 0;
    for (const auto& member : team)
        count += member.CharacterIdentifier() > 0 ? 1 : 0;
    EXPECT_EQ(count, 3);
}

}  // namespace
