/*
 * Opens reward popups through PopupManager, presses their accept buttons and checks what reaches
 * the saved data, the gem bar and the achievement service. Where a popup needs content, the test
 * hands it a RewardSet or a RewardCapsule, then advances the runtime in short spans to land just
 * before or just after a timed step. SavedData is the shared state: balances and owned fighters
 * are put there first and read back later, with StoredGame() consulted where the stored copy
 * matters too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/content/CharacterManager.h"
#include "game/navigation/PopupManager.h"
#include "game/rewards/ReceivedGemsPopUp.h"
#include "game/rewards/RewardCapsuleItemPopup.h"
#include "game/rewards/RewardCapsulePopup.h"
#include "game/rewards/RewardObtainedPopup.h"
#include "game/widgets/UpperBarDecoration.h"
#include "platform/services/GameServices.h"
#include "platform/ui/UI.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

class RewardPopupsTest : public MenuFixture {
protected:
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    // Counts how often an id was asked for, not merely whether it was, so a repeated request shows
    // up as 2.
    static int Unlocks(const std::string& id) {
        const auto& asked = PlatformServices::GameServices::Asked().unlockedAchievements;
        return static_cast<int>(std::count(asked.begin(), asked.end(), id));
    }
    template <typename P>
    static void Press(P* popup, const char* button) {
        // The button has to sit directly under the popup's Panel object, as the path becomes
        // Panel/AcceptButton. The template keyword is required because the type of the expression
        // depends on P.
        popup->transform()
            .Find(std::string("Panel/") + button)
            ->gameObject()
            .template GetComponent<Engine::Button>()
            ->Press();
    }
};

TEST_F(RewardPopupsTest, TheRewardObtainedGemsStopAtTheIntMaximum) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    Data().showInfo = true;
    EnterMainMenu();
    // With 5 left to the maximum, paying 20 would overflow a 32-bit int by 15; the balance has to
    // stop at the maximum instead of wrapping to a negative number.
    Data().dragonSouls = kMost - 5;
    auto* popup = PopupManager::Instance()->ShowPopup<RewardObtainedPopup>();
    ASSERT_NE(popup, nullptr);
    RewardSet set;
    set.SetGemCount(20);
    popup->ShowRewardSet(set);
    Press(popup, "AcceptButton");
    EXPECT_EQ(Data().dragonSouls, kMost);
}

TEST_F(RewardPopupsTest, TheRewardObtainedPopupPaysItsGemsOnceWhenItCloses) {
    Data().showInfo = true;
    EnterMainMenu();
    auto* bar = ScreenManager::Instance()->GetDecorationOfType<UpperBarDecoration>();
    ASSERT_NE(bar, nullptr);
    Data().dragonSouls = 50;
    auto* popup = PopupManager::Instance()->ShowPopup<RewardObtainedPopup>();
    ASSERT_NE(popup, nullptr);
    RewardSet set;
    set.SetGemCount(20);
    set.SetEnergyCount(3);
    // A negative count is shown as nothing: the health group stays hidden and its text reads 0,
    // not -2.
    set.SetLifeCapsuleCount(-2);
    popup->ShowRewardSet(set);
    EXPECT_TRUE(popup->gemGroup->activeSelf());
    EXPECT_TRUE(popup->energyGroup->activeSelf());
    EXPECT_FALSE(popup->plutoniumGroup->activeSelf());
    EXPECT_FALSE(popup->healthGroup->activeSelf());
    EXPECT_EQ(popup->gemText->text, "20");
    EXPECT_EQ(popup->energyText->text, "3");
    EXPECT_EQ(popup->healthText->text, "0");

    Press(popup, "AcceptButton");
    popup->acceptButton->Press();  // closing already: no second payment
    EXPECT_EQ(Data().dragonSouls, 70);
    EXPECT_EQ(bar->gemDisplayText->text, "70");  // refreshed at once
    runtime->RunFor(0.5);
    EXPECT_EQ(StoredGame().dragonSouls, 70);
    EXPECT_EQ(Data().dragonSouls, 70);  // energy, capsules: shown only
}

TEST_F(RewardPopupsTest, TheCapsulePopupShowsItsItemsOneAtATimeThenCloses) {
    auto* popup = PopupManager::Instance()->ShowPopup<RewardCapsulePopup>();
    ASSERT_NE(popup, nullptr);
    RewardCapsule capsule;
    capsule.items.emplace_back(RewardCapsuleItemType::Gem, 150);
    capsule.items.emplace_back(RewardCapsuleItemType::EnergyCapsule, 2);
    popup->SetRewardCapsule(capsule);
    // Searches afresh on every call, since item popups come and go while the clock runs and an
    // older result could hold one that is gone.
    auto items = [] {
        return PopupManager::Instance()
            ->childCanvas->GetComponentsInChildren<RewardCapsuleItemPopup>();
    };
    // The first item is due between 1.2 and 1.3 seconds after opening, so one check falls just
    // before it and one just after.
    runtime->RunFor(1.2);
    EXPECT_TRUE(items().empty());
    runtime->RunFor(0.1);
    ASSERT_EQ(items().size(), 1u);
    Press(items().front(), "AcceptButton");
    runtime->RunFor(0.5);
    EXPECT_EQ(items().size(), 1u);  // the first goes a second after it closed
    // 0.5 + 0.6 puts this 1.1 seconds after the press: the first item has gone and the second has
    // taken its place, so the count is 1 again and IsClosing() tells them apart.
    runtime->RunFor(0.6);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_FALSE(items().front()->IsClosing());  // the second
    Press(items().front(), "AcceptButton");
    runtime->RunFor(1.1);
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(RewardPopupsTest, ACapsuleWithoutItemsClosesAfterItsWait) {
    auto* popup = PopupManager::Instance()->ShowPopup<RewardCapsulePopup>();
    runtime->RunFor(1.2);
    EXPECT_FALSE(popup->IsClosing());
    runtime->RunFor(0.1);
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(RewardPopupsTest, AFighterThatCompletesTheSquadUnlocksItsOwnAchievementOnce) {
    const int count = GameManager::Instance()->Get<CharacterManager>()->CharacterCount();
    ASSERT_GT(count, 0);
    Data().unlockedCharacters.emplace();
    // Holding every id from 0 to count - 1 beforehand makes the squad complete whichever fighter
    // the random item gives.
    for (int id = 0; id < count; ++id)
        Data().unlockedCharacters->push_back({id, 3, std::nullopt});
    // The second round repeats the reward with the achievement already set; the tally covers both
    // rounds and must still be 1.
    for (int round = 0; round < 2; ++round) {
        auto* popup = PopupManager::Instance()->ShowPopup<RewardCapsulePopup>();
        RewardCapsule capsule;
        capsule.items.emplace_back(RewardCapsuleItemType::RandomCharacter, 0);
        popup->SetRewardCapsule(capsule);
        runtime->RunFor(1.3);
        EXPECT_EQ(Unlocks(RewardCapsulePopup::kCompleteTheSquad), 1);
        Press(PopupManager::Instance()->GetPopup<RewardCapsuleItemPopup>(), "AcceptButton");
        runtime->RunFor(2.0);
    }
    EXPECT_TRUE(Data().Achievement(SavedData::ACHIEVEMENT_COMPLETE_SQUAD));
    EXPECT_FALSE(Data().Achievement(SavedData::ACHIEVEMENT_COLLECTOR_GOLD));
    EXPECT_TRUE(StoredGame().Achievement(SavedData::ACHIEVEMENT_COMPLETE_SQUAD));
}

TEST_F(RewardPopupsTest, AnIncompleteSquadUnlocksNothing) {
    // One held fighter plus at most one from the capsule leaves the squad incomplete only if the
    // roster has more than two fighters.
    Data().unlockedCharacters = std::vector<UnlockedCharacter>{{0, 3, std::nullopt}};
    auto* popup = PopupManager::Instance()->ShowPopup<RewardCapsulePopup>();
    RewardCapsule capsule;
    capsule.items.emplace_back(RewardCapsuleItemType::RandomCharacter, 0);
    popup->SetRewardCapsule(capsule);
    runtime->RunFor(1.3);
    EXPECT_EQ(Unlocks(RewardCapsulePopup::kCompleteTheSquad), 0);
    EXPECT_FALSE(Data().Achievement(SavedData::ACHIEVEMENT_COMPLETE_SQUAD));
}

TEST_F(RewardPopupsTest, TheReceivedGemsPopupClosesOnAccept) {
    auto* popup = PopupManager::Instance()->ShowPopup<ReceivedGemsPopUp>();
    ASSERT_NE(popup, nullptr);
    Press(popup, "AcceptButton");
    EXPECT_TRUE(popup->IsClosing());
    runtime->RunFor(1.1);
    EXPECT_EQ(PopupManager::Instance()->GetPopup<ReceivedGemsPopUp>(), nullptr);
}

}  // namespace
