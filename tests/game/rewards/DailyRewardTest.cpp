/*
 * Exercises the daily reward popup against a live menu runtime: tests arrange the saved game and
 * the calendar, open the popup, press its buttons and then read the effect back. Control runs from
 * Open() to Claim() or the video button, and the outcome is checked in three places: the saved
 * data in memory, the widgets on screen and, in some tests, the stored copy. The calendar and
 * saved slots go in before Open(), since the popup works out its claimed slots, video button and
 * countdown from them when it opens. Helpers share the one popup pointer, so they are usable only
 * after Open().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "game/navigation/PopupManager.h"
#include "game/rewards/DailyRewardPopup.h"
#include "game/rewards/NextReward.h"
#include "game/rewards/RewardText.h"
#include "game/widgets/UpperBarDecoration.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/UI.h"
#include "services/ads/AdsManagerCustom.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

using PlatformServices::AdMediation;

constexpr std::int64_t kNow = 1750000000000;  // the calendar when each test starts
constexpr std::int64_t kHour = 3600 * 1000;

// Holds the currently open popup and reads it the way a player would see it. The helpers add no
// state of their own, so a test that reopens the popup simply overwrites the pointer.
class DailyRewardTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The calendar is set before the new game is made, so that the time passed to
        // NewGameData() and the clock agree.
        Engine::Calendar::SetUtcMilliseconds(kNow);
        // A fixed seed keeps the drawn amounts the same from run to run; the tests still check
        // ranges, not particular draws.
        Engine::Random::InitState(7);
        // A new game: three open slots, the first cycle due at once.
        Data().NewGameData("en", kNow);
        Data().showInfo = true;
    }
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    // Returns a copy, so a result taken before a claim does not follow later changes. It
    // dereferences rewards, which must therefore hold a value.
    std::vector<std::int32_t> Slots() { return *Data().rewards; }

    DailyRewardPopup* Open() {
        popup = PopupManager::Instance()->ShowPopup<DailyRewardPopup>();
        return popup;
    }
    Engine::GameObject& Slot(int i) { return *popup->buttons[static_cast<std::size_t>(i)]; }
    // Needs both signs at once: the slot's first child is active and its button no longer takes
    // presses. A false result therefore means that at least one of them is missing, not that both
    // are.
    bool Claimed(int i) {
        return Slot(i).transform().GetChild(0)->gameObject().activeSelf() &&
               !Slot(i).GetComponent<Engine::Button>()->interactable;
    }
    std::string Amount(int i) {
        return Slot(i).GetComponentInChildren<RewardText>(true)->GetComponent<Engine::Text>()->text;
    }
    bool VideoShown() { return popup->videoButton->activeSelf(); }
    bool CountdownShown() { return popup->nextReward->gameObject().activeSelf(); }
    // Presses the real button instead of calling OnClickReward(), so the wiring from button to
    // slot index is covered too.
    void Claim(int i) { Slot(i).GetComponent<Engine::Button>()->Press(); }

    DailyRewardPopup* popup = nullptr;
};

TEST_F(DailyRewardTest, ANewGameShowsThreeClosedSlotsAndNothingElse) {
    Open();
    // Stops the test on a wrong count, because the loop below indexes the buttons directly.
    ASSERT_EQ(popup->buttons.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Claimed(i)) << i;
    EXPECT_EQ(popup->timesRewarded, 0);
    EXPECT_FALSE(VideoShown());
    EXPECT_FALSE(CountdownShown());
}

TEST_F(DailyRewardTest, ThreeClaimsInAnyOrderMakeAHundredAndTheFirstStampsTheCycle) {
    // The two orders end on different slots, 2 and then 1, which shows that the remainder goes to
    // whichever slot is claimed last and not to a fixed one.
    const std::vector<std::vector<int>> orders{{0, 1, 2}, {2, 0, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0]);
        // Clears the slots and the stamp left by the previous order; without it the second pass
        // would open on three claimed slots.
        Data().NewGameData("en", kNow);
        Data().dragonSouls = 50;
        Open();
        // Read from the calendar and not taken as kNow: the three advances of 600 seconds in the
        // first pass leave the second one starting later.
        const std::int64_t firstClaim = Engine::Calendar::UtcMilliseconds();
        for (std::size_t n = 0; n < order.size(); ++n) {
            Claim(order[n]);
            EXPECT_TRUE(Claimed(order[n]));
            EXPECT_EQ(popup->timesRewarded, static_cast<int>(n + 1));
            // The third claim leaves the video button as the second left it.
            EXPECT_TRUE(VideoShown());
            EXPECT_EQ(Data().timestampOfLastDailyReward, firstClaim);
            const std::int32_t amount = Slots()[static_cast<std::size_t>(order[n])];
            EXPECT_EQ(Amount(order[n]), std::to_string(amount));
            // Only the first two claims are drawn, from 10 to 44. Together they make at most 88,
            // so the last claim, 100 minus their sum, is at least 12.
            if (n < 2) {
                EXPECT_GE(amount, 10);
                EXPECT_LE(amount, 44);
            }
            Engine::Calendar::Advance(600);  // later claims leave the stamp alone
        }
        const std::vector<std::int32_t> slots = Slots();
        EXPECT_EQ(std::accumulate(slots.begin(), slots.end(), 0), 100);
        // The 50 set before opening plus the 100 of a full cycle.
        EXPECT_EQ(Data().dragonSouls, 150);
        EXPECT_EQ(popup->receivedSouls, 100);
        // Removes this pass's popup so that the next Open() starts from the new game's slots.
        Engine::DestroyImmediate(&popup->gameObject());
    }
}

TEST_F(DailyRewardTest, ClaimsOf30And12MakeTheThirdPay58) {
    // A slot of -1 is unclaimed. The claimed ones add up to 42, which leaves 100 - 42 = 58 for the
    // third.
    Data().rewards = std::vector<std::int32_t>{30, 12, -1};
    // Two hours into the cycle, so the stored slots still count and the countdown has time left to
    // show.
    Data().timestampOfLastDailyReward = kNow - 2 * kHour;
    Open();
    // The count is rebuilt from the stored slots on opening; no claim has been made through this
    // popup yet.
    EXPECT_EQ(popup->timesRewarded, 2);
    EXPECT_TRUE(VideoShown());
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Amount(0), "30");
    EXPECT_EQ(Amount(1), "12");
    Claim(2);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{30, 12, 58}));
    // The claim that completes a cycle does not restart its day: the stamp still belongs to the
    // first claim.
    EXPECT_EQ(Data().timestampOfLastDailyReward, kNow - 2 * kHour);
    // Reopened within the day: the amounts and the countdown, no video with all three claimed.
    Engine::DestroyImmediate(&popup->gameObject());
    Open();
    EXPECT_EQ(Amount(2), "58");
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(CountdownShown());
}

TEST_F(DailyRewardTest, TheFirstClaimIsStoredWithItsStampAndSurvivesARestart) {
    Open();
    Claim(1);
    // Gives the runtime time to write the claim before the stored copy is read.
    runtime->RunFor(0.5);
    const SavedData stored = StoredGame();
    ASSERT_TRUE(stored.rewards);
    EXPECT_NE((*stored.rewards)[1], -1);
    EXPECT_EQ((*stored.rewards)[0], -1);
    EXPECT_EQ(stored.timestampOfLastDailyReward, kNow);
    EXPECT_EQ(stored.dragonSouls, Data().dragonSouls);

    // The next run reads the stored game: within the day the claimed slot stays claimed.
    auto data = std::make_shared<SavedData>(stored);
    RestartGame();
    // One hour short of the 24 that end a cycle, so the slots must be kept.
    Engine::Calendar::SetUtcMilliseconds(kNow + 23 * kHour);
    RegisterMenuScenes();
    Localization::Initialize();
    // The stored game has to be in place before Open(), which reads the slots and the stamp from
    // it.
    GameManager::Instance()->SetsavedData(data);
    Open();
    EXPECT_TRUE(Claimed(1));
    EXPECT_FALSE(Claimed(0));
    EXPECT_TRUE(VideoShown());
}

TEST_F(DailyRewardTest, AfterADayTheSlotsClearAndTheNextClaimStartsANewCycle) {
    Data().rewards = std::vector<std::int32_t>{30, 12, 58};
    // Exactly 24 hours leaves 0 milliseconds, and zero already counts as over.
    Data().timestampOfLastDailyReward = kNow - 24 * kHour;  // just over
    Open();
    EXPECT_EQ(popup->timesRewarded, 0);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(Data().timestampOfLastDailyReward, kNow - 24 * kHour);  // not moved by the check
    // The first claim after the reset is what moves the stamp, here to the present time.
    Claim(0);
    EXPECT_EQ(Data().timestampOfLastDailyReward, kNow);
}

TEST_F(DailyRewardTest, TheCountdownRunningOutWhileOpenClosesTheSlots) {
    Open();
    Claim(0);
    EXPECT_FALSE(CountdownShown());  // a claim does not show it; the next look does
    Engine::DestroyImmediate(&popup->gameObject());
    Open();
    runtime->RunFor(1.0);
    EXPECT_TRUE(CountdownShown());
    EXPECT_TRUE(VideoShown());
    // Searching from position 0 only makes this a starts-with test. The text stops at the tens
    // digit of the seconds, since the last digit depends on how many frames have run.
    EXPECT_EQ(popup->nextReward->text.rfind("( New reward available in: 23H 59M 5", 0), 0u)
        << popup->nextReward->text;
    // With the second already run and the tenth run next, about 86400.1 seconds have passed since
    // the claim, just beyond the day's 86400. The popup stays open throughout, so it has to notice
    // the end by itself.
    Engine::Calendar::Advance(24 * 3600 - 1);
    runtime->RunFor(0.1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Claimed(i)) << i;
    EXPECT_FALSE(VideoShown());
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1}));
    const std::int64_t now = Engine::Calendar::UtcMilliseconds();
    Claim(2);
    EXPECT_EQ(popup->timesRewarded, 1);
    // The first claim of the new cycle is a draw again, not a remainder of the old one.
    EXPECT_GE(Slots()[2], 10);
    EXPECT_LE(Slots()[2], 44);
    EXPECT_EQ(Data().timestampOfLastDailyReward, now);
}

TEST_F(DailyRewardTest, TheCountdownTextInBothLanguages) {
    // 5 hours, 3 minutes and 9 seconds: 303 minutes make 18180 seconds, plus 9 is 18189, times
    // 1000 for milliseconds.
    const std::int64_t left = ((5 * 60 + 3) * 60 + 9) * 1000;
    EXPECT_EQ(NextReward::CountdownText(left, "en"), "( New reward available in: 05H 03M 09S  )");
    EXPECT_EQ(NextReward::CountdownText(left, "es"),
              "(Nueva recompensa disponible en: 05H 03M 09S  )");
    // Part of a second is dropped, not rounded up: 999 milliseconds more still show 09S.
    EXPECT_EQ(NextReward::CountdownText(left + 999, "en"),
              "( New reward available in: 05H 03M 09S  )");

    // The live label follows the saved game's language.
    Data().language = "es";
    Data().rewards = std::vector<std::int32_t>{20, -1, -1};
    // Places the claim so that exactly `left` milliseconds of the day remain at kNow.
    Data().timestampOfLastDailyReward = kNow - (24 * kHour - left);
    Open();
    Frames(2);
    EXPECT_EQ(popup->nextReward->text.rfind("(Nueva recompensa disponible en: 05H 03M 0", 0), 0u)
        << popup->nextReward->text;
}

TEST_F(DailyRewardTest, AWatchedVideoPaysTenGemsOnceAndAFailedOnePaysNothing) {
    // The upper bar checked at the end is looked up through ScreenManager, so the menu is entered
    // before the popup opens.
    EnterMainMenu();
    Open();
    Claim(0);
    runtime->RunFor(0.5);
    ASSERT_TRUE(VideoShown());
    // Taken after the claim, so the differences below come from videos alone.
    const std::int32_t before = Data().dragonSouls;
    // Half a second longer than a video plays, so its outcome has arrived before the gems are
    // compared.
    const double kPlayed = AdMediation::kRewardedVideoPlaySeconds + 0.5;

    AdMediation::SetRewardedVideoLoaded(true);
    AdMediation::SetRewardedVideoCompletes(false);  // closed early
    popup->videoButton->GetComponent<Engine::Button>()->Press();
    // The button hides as soon as the video starts, whether or not it is watched to the end.
    EXPECT_FALSE(VideoShown());
    runtime->RunFor(kPlayed);
    EXPECT_EQ(Data().dragonSouls, before);

    AdMediation::SetRewardedVideoLoaded(false);  // none ready
    // Called directly because the button is hidden after the first press.
    popup->OnVideoButtonClick();
    runtime->RunFor(kPlayed);
    EXPECT_EQ(Data().dragonSouls, before);

    AdMediation::SetRewardedVideoLoaded(true);
    AdMediation::SetRewardedVideoCompletes(true);
    popup->OnVideoButtonClick();
    runtime->RunFor(kPlayed);
    EXPECT_EQ(Data().dragonSouls, before + 10);
    AdMediation::SetRewardedVideoLoaded(true);
    popup->OnVideoButtonClick();  // the payment is attached once however often it is asked
    runtime->RunFor(kPlayed);
    // Ten more, not twenty: handlers piling up over the repeated clicks would pay this video
    // several times.
    EXPECT_EQ(Data().dragonSouls, before + 20);
    // A second reward event of a video names nothing and pays nothing.
    AdMediation::Fire(PlatformServices::AdKind::RewardedVideo, PlatformServices::AdRewarded);
    runtime->RunFor(0.5);
    EXPECT_EQ(Data().dragonSouls, before + 20);
    EXPECT_EQ(StoredGame().dragonSouls, before + 20);
    runtime->RunFor(1.0);  // the upper bar's own refresh
    auto* bar = ScreenManager::Instance()->GetDecorationOfType<UpperBarDecoration>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gemDisplayText->text, std::to_string(before + 20));
}

TEST_F(DailyRewardTest, AVideoThatCouldNotBeShownLeavesTheButtonSayingSo) {
    EnterMainMenu();
    Open();
    Claim(0);
    // Looks the text up on each call, so a changed caption or language is seen.
    auto caption = [&] {
        return popup->videoButton->GetComponentInChildren<Engine::Text>(true)->text;
    };
    ASSERT_EQ(caption(), "Watch video");
    AdMediation::SetRewardedVideoLoadFails(true);
    AdMediation::SetRewardedVideoLoaded(false);
    popup->videoButton->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(VideoShown());
    EXPECT_EQ(caption(), "No video available right now");
    // Switching the language must retranslate the message already on the button, with no new
    // press.
    Localization::SetCurrentLanguage("es");
    EXPECT_EQ(caption(), "No hay ningún vídeo disponible ahora");
    Localization::SetCurrentLanguage("en");
    // A later press that finds a video plays it; the button has its own caption again.
    AdMediation::SetRewardedVideoLoaded(true);
    // Loading is still set to fail here; the video plays because one is already marked as loaded.
    popup->videoButton->GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(VideoShown());
    EXPECT_EQ(caption(), "Watch video");
}

TEST_F(DailyRewardTest, StoredSlotsADrawCannotGiveNeverMakeTheThirdChestTakeGems) {
    // Today's cycle with two slots claimed as a damaged or hand-edited copy holds them.
    struct Case {
        std::vector<std::int32_t> stored;
        std::int32_t third;
    };
    // The third chest pays 100 minus the slots that count, and never less than 0. For {-7, 30}
    // only the 30 counts, giving 70; for {99, 99} the sum of 198 would give -98, which is held at
    // 0.
    const Case cases[] = {
        {{500, 500, -1}, 100},  // out of range: nothing counted
        {{-7, 30, -1}, 70},     // a negative slot counts nothing either
        {{99, 99, -1}, 0},      // in range, but more than a cycle pays: the chest pays nothing
        {{30, 12, -1}, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stored));
        Data().rewards = c.stored;
        Data().timestampOfLastDailyReward = kNow - kHour;
        Data().dragonSouls = 50;
        Open();
        Claim(2);
        EXPECT_EQ(Slots()[2], c.third);
        // The balance must move by the same amount the slot records, including not at all when
        // that is 0.
        EXPECT_EQ(Data().dragonSouls, 50 + c.third);
        Engine::DestroyImmediate(&popup->gameObject());
    }
}

TEST_F(DailyRewardTest, GemsFromAChestAndAVideoStopAtTheIntMaximum) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    EnterMainMenu();
    // The third chest of a cycle of 30 and 12 pays 58.
    Data().dragonSouls = 2147483600;
    // 2147483600 + 58 is 2147483658, 11 above the largest 32-bit value, so the sum must be held at
    // the maximum instead of wrapping to a negative balance.
    Data().rewards = std::vector<std::int32_t>{30, 12, -1};
    Data().timestampOfLastDailyReward = kNow - kHour;
    Open();
    Claim(2);
    EXPECT_EQ(Data().dragonSouls, kMost);
    EXPECT_EQ(StoredGame().dragonSouls, kMost);

    Data().dragonSouls = kMost - 3;
    // Runs the payment handler without a video. From 3 below the maximum, a payment of 10 would
    // overflow by 7.
    DailyRewardPopup::AdsManager_OnVideoRewarded(DailyRewardPopup::kVideoReward);
    EXPECT_EQ(Data().dragonSouls, kMost);
    EXPECT_EQ(StoredGame().dragonSouls, kMost);
}

TEST_F(DailyRewardTest, TheCountdownShowsTheTrueTimeLeftAcrossTheLongRange) {
    constexpr std::int64_t kSecond = 1000;
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* what;
        std::int64_t stamp;
        std::int64_t remaining;
        const char* shown;
    };
    // The time left is the stamp plus 24 hours minus now. A stamp 48 hours less 11 seconds ahead
    // gives 71:59:49, so hours run past 24 and are not turned into days. Results below the 64-bit
    // range are held at its minimum, and a negative time shows as zeros.
    const Case cases[] = {
        {"a stamp two days ahead (a clock set back)", kNow + 48 * kHour - 11 * kSecond,
         72 * kHour - 11 * kSecond, "71H 59M 49S"},
        {"a claim a day ahead", kNow + 24 * kHour, 48 * kHour, "48H 00M 00S"},
        {"within the day", kNow - kHour, 23 * kHour, "23H 00M 00S"},
        {"the cycle just over", kNow - 24 * kHour, 0, "00H 00M 00S"},
        {"long over", kNow - 100 * kHour, -76 * kHour, "00H 00M 00S"},
        {"the far end of the long range", kMost, kMost - kNow + 24 * kHour,
         "2562047301928H 06M 15S"},
        {"the near end of the long range", -kMost, std::numeric_limits<std::int64_t>::min(),
         "00H 00M 00S"},
        {"the long range's least", std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int64_t>::min(), "00H 00M 00S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t remaining = DailyRewardPopup::RemainingMillis(kNow, c.stamp);
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(NextReward::CountdownText(remaining, "en"),
                  std::string("( New reward available in: ") + c.shown + "  )");
    }

    // The open popup with a stamp two days ahead: the label shows what is left, and the
    // claimed slot stays claimed.
    Data().rewards = std::vector<std::int32_t>{20, -1, -1};
    // A stamp in the future leaves more than a day, so the cycle counts as running and its slots
    // are kept.
    Data().timestampOfLastDailyReward = kNow + 48 * kHour - 11 * kSecond;
    Open();
    Frames(2);
    EXPECT_EQ(popup->nextReward->text.rfind("( New reward available in: 71H 59M 4", 0), 0u)
        << popup->nextReward->text;
    EXPECT_TRUE(Claimed(0));
}

TEST_F(DailyRewardTest, ASlotOutsideTheButtonsIsRefused) {
    Open();
    Engine::LogCapture log;
    // 3 is one past the last of the three buttons and -1 one before the first. Both must log an
    // error and leave the slots and the claim count untouched.
    popup->OnClickReward(3);
    popup->OnClickReward(-1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_EQ(Slots(), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(popup->timesRewarded, 0);
}

}  // namespace
