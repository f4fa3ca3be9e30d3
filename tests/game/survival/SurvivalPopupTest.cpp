/*
 * Opens the survival run's end popup over the shipped game and checks what it shows and does for a
 * team that can go on and for one that cannot. The tests write the run's state (combat number,
 * team health, last result) straight into the SurvivalModeManager before opening the popup, which
 * reads it as it comes up. For a continue that fails they empty the stage set, so that no fight
 * can be prepared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/StageManager.h"
#include "game/fight/CharacterPortrait.h"
#include "game/fight/FightManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/survival/SurvivalModeManager.h"
#include "platform/services/GameServices.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

// The run's end popup over the shipped game, with fighters 0 and 1 in the team.
class SurvivalPopupTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Engine::SceneManager::RegisterScene("FenraPreloader", [] {});
        survival = GameManager::Instance()->Get<SurvivalModeManager>();
        ASSERT_NE(survival, nullptr);
        survival->Initialize({0, 1});
    }
    SurvivalModeEndPopup* Open() {
        auto* popup = PopupManager::Instance()->ShowPopup<SurvivalModeEndPopup>();
        // One frame lets the popup start and fill itself from the run's state; before that its
        // texts and portraits are not ready to be checked.
        Frames(1);
        return popup;
    }
    // Counts every request for this achievement, repeats included, so a second unlock would show.
    // The test compares the counts before and after.
    int Unlocks() {
        int n = 0;
        for (const auto& id : PlatformServices::GameServices::Asked().unlockedAchievements)
            n += id == SurvivalModeEndPopup::kAchievement ? 1 : 0;
        return n;
    }
    SurvivalModeManager* survival = nullptr;
};

TEST_F(SurvivalPopupTest, TheAchievementComesAfterTheEighthCombatOncePerSavedGame) {
    // One combat short of the eighth: opening the popup now must not grant anything.
    survival->currentCombat = 7;
    Open();
    EXPECT_FALSE(GameManager::Instance()->savedData().Achievement(SavedData::ACHIEVEMENT_SURVIVAL));
    const int before = Unlocks();
    survival->currentCombat = 8;
    Open();
    // The second popup finds the achievement already in the saved game and must not ask the
    // services for it again.
    Open();
    EXPECT_TRUE(GameManager::Instance()->savedData().Achievement(SavedData::ACHIEVEMENT_SURVIVAL));
    EXPECT_FALSE(GameManager::Instance()->savedData().Achievement(SavedData::ACHIEVEMENT_ONLINE));
    EXPECT_EQ(Unlocks() - before, 1);
}

TEST_F(SurvivalPopupTest, PortraitsShowTheTeamAndCrossOutTheSpent) {
    // The first fighter's health is above 0 but so small that it counts as spent. The second alone
    // is enough for the team to go on.
    survival->playerTeamHealth = {5e-6f, 0.5f};
    survival->SetLastBattleWasVictory(true);
    auto* popup = Open();
    // Three portraits for a team of two, so the one at index 2 has no fighter.
    ASSERT_EQ(popup->characterPortraits.size(), 3u);
    EXPECT_TRUE(popup->characterPortraits[0]->CrossedOut());
    EXPECT_TRUE(survival->IsTeamAbleToContinue());
    EXPECT_FALSE(popup->characterPortraits[1]->CrossedOut());
    // The surplus portrait is left as its template made it.
    EXPECT_EQ(popup->characterPortraits[2]->CharacterSprite(), nullptr);
    EXPECT_EQ(popup->titleText->text, Localization::GetString("SurvivalMode.Title.Win"));
    EXPECT_TRUE(popup->continueButton->activeSelf());
    EXPECT_FLOAT_EQ(popup->winGroup->alpha, 1.0f);
}

TEST_F(SurvivalPopupTest, ADefeatedTeamOnlyRetreats) {
    // 1e-6 counts as spent just as 0 does, so nobody is left to fight.
    survival->playerTeamHealth = {0.0f, 1e-6f};
    auto* popup = Open();
    EXPECT_EQ(popup->titleText->text, Localization::GetString("SurvivalMode.Title.GameOver"));
    EXPECT_FALSE(popup->continueButton->activeSelf());
    EXPECT_FLOAT_EQ(popup->defeatGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(popup->winGroup->alpha, 0.0f);
    popup->RetreatButtonAction();
    Frames(2);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(SurvivalPopupTest, ContinueHealsAndClosesOnAFailedRequest) {
    survival->playerTeamHealth = {0.5f, 1.0f};
    // With an empty set any stage asked for is missing, so the request fails during the press.
    GameManager::Instance()->Get<StageManager>()->stageSet = std::make_shared<StageSet>();
    auto* popup = Open();
    // Turns empty once the popup is destroyed. The plain pointer would dangle then, so only this
    // one is checked after the wait.
    Engine::Ref<SurvivalModeEndPopup> ref = popup;
    popup->ContinueButtonAction();
    // The heal of 0.1 is applied before the request's outcome is known, and it stays although the
    // request fails.
    EXPECT_FLOAT_EQ(survival->playerTeamHealth[0], 0.6f);
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_EQ(survival->OnFightRequestFail.Count(), 0u);  // it dropped its handlers
    runtime->RunFor(1.2);
    EXPECT_FALSE(ref);
}

// Over the fight scene, a continue whose fight cannot be prepared has nothing left to press
// once the popup is gone: the player reads why on the main menu.
TEST_F(SurvivalPopupTest, AContinueWhoseFightCannotBePreparedTellsWhyOnTheMainMenu) {
    Engine::SceneManager::RegisterScene("FenraTrainingRoom", [] {});
    Engine::SceneManager::LoadScene("FenraTrainingRoom");
    Frames(1);
    survival->playerTeamHealth = {0.5f, 1.0f};
    GameManager::Instance()->Get<StageManager>()->stageSet = std::make_shared<StageSet>();
    std::string failure;
    // The test's own listener keeps the message, to be compared with the caption the player sees
    // in the end.
    survival->OnFightRequestFail.Add([&](const std::string& message) { failure = message; });
    auto* popup = Open();
    popup->ContinueButtonAction();
    ASSERT_FALSE(failure.empty());
    // Long enough for the popup to close and the main menu to load; the message box has to be
    // there after that change of scene.
    runtime->RunFor(1.2);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(GameManager::Instance()->mainMenuInitialScreen, GameScreen::Main);
    EXPECT_EQ(PopupManager::Instance()->GetPopup<SurvivalModeEndPopup>(), nullptr);
    auto* box = PopupManager::Instance()->GetPopup<MessageBoxPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "Error");
    EXPECT_EQ(box->CaptionText(), failure);
}

}  // namespace
