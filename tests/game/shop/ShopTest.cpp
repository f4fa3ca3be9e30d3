/*
 * Exercises buying fighter packs with gems, along with the shop screen around it: its tabs, the
 * rewarded video, the gem counter and the notices that lead to the shop. A purchase runs in two
 * stages: Confirm() takes the price and hides the buttons, then the timed opening grants the
 * fighter or returns part of the price, so the clock must run before results are read. The fighter
 * is drawn when the popup is set up, which lets a test read or replace pack.id between OpenPack()
 * and Confirm(). Balances and owned fighters live in the game's SavedData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/collection/CollectionCharacterPopUp.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/menus/MainScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/shop/BuyPackPopUp.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/ShowDragonSouls.h"
#include "platform/services/AdMediation.h"
#include "platform/services/GameServices.h"
#include "tests/game/menus/MenuTestSupport.h"

using Engine::Button;
using PlatformServices::GameServices;

namespace {

class ShopTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the later lines use the GameManager. The fighter
        // list is optional data, and giving it an empty value here lets the tests dereference it
        // directly.
        MenuFixture::SetUp();
        AddShippedFighters();
        Data().unlockedCharacters.emplace();
    }
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    // The null check is an EXPECT because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns a pointer.
    BuyPackPopUp* OpenPack(PackType type) {
        auto* popup = PopupManager::Instance()->ShowPopup<BuyPackPopUp>();
        EXPECT_NE(popup, nullptr);
        popup->SetUp(type);
        return popup;
    }
    // Confirms and lets the opening run to its end.
    void Buy(BuyPackPopUp* popup) {
        popup->Confirm();
        runtime->RunFor(2.0);
    }
    static bool Active(const Engine::Ref<Button>& button) {
        return button->gameObject().activeSelf();
    }
    static InvalidActionPopUp* Notice() {
        return PopupManager::Instance()->GetPopup<InvalidActionPopUp>();
    }
};

TEST_F(ShopTest, PacksFollowTheirTable) {
    // In these rows the stars are the level less 3 (8 gives 5, 6 gives 3, 4 gives 1) and the
    // refund is half the price.
    const struct {
        PackType type;
        int price, level, stars, refund;
    } cases[] = {{PackType::Gold, 500, 8, 5, 250},
                 {PackType::Silver, 250, 6, 3, 125},
                 {PackType::Bronze, 100, 4, 1, 50}};
    for (const auto& c : cases) {
        auto* popup = OpenPack(c.type);
        EXPECT_EQ(popup->cost, c.price);
        EXPECT_EQ(popup->dragonSoulsCost->text, std::to_string(c.price));
        EXPECT_EQ(popup->pack.level, c.level);
        EXPECT_EQ(popup->pack.gemsToReturn, c.refund);
        EXPECT_EQ(popup->cardLevel->text, "LVL " + std::to_string(c.stars));
        // Adds 1 for each active child of the star holder, so hidden stars may stay in the
        // hierarchy without being counted.
        int shown = 0;
        for (int i = 0; i < popup->StarHolder->transform().childCount(); ++i)
            shown += popup->StarHolder->transform().GetChild(i)->gameObject().activeSelf();
        EXPECT_EQ(shown, c.stars);
        const int count = GameManager::Instance()->Get<CharacterManager>()->CharacterCount();
        EXPECT_GE(popup->pack.id, 0);
        EXPECT_LT(popup->pack.id, count);
        EXPECT_FALSE(popup->card->activeSelf());
    }
}

TEST_F(ShopTest, GoldWithExactlyFiveHundredGems) {
    // New fighter: all gems go, the fighter comes at five stars.
    Data().dragonSouls = 500;
    auto* popup = OpenPack(PackType::Gold);
    const int fighter = popup->pack.id;
    Buy(popup);
    EXPECT_EQ(Data().dragonSouls, 0);
    EXPECT_EQ(Data().GetCharacterLevel(fighter), 8);
    EXPECT_TRUE(popup->card->activeSelf());
    EXPECT_TRUE(Active(popup->back));
    EXPECT_EQ(popup->title->text, "CONGRATULATIONS!");

    // The same fighter again: 250 come back.
    Data().dragonSouls = 500;
    auto* again = OpenPack(PackType::Gold);
    // Replaces the freshly drawn fighter with the one already owned, which makes the duplicate
    // certain instead of a matter of chance.
    again->pack.id = fighter;
    Buy(again);
    EXPECT_EQ(Data().dragonSouls, 250);
    EXPECT_EQ(Data().GetCharacterLevel(fighter), 8);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(Notice()->goGems);
}

TEST_F(ShopTest, SilverRefundsAboveItsLevelAndRaisesBelowIt) {
    // The silver pack gives level 6. Holding 7 or 6 keeps the held level and returns half: 250 -
    // 250 + 125 = 125. Holding 5 raises the fighter to 6 with no refund, leaving 0. An equal level
    // therefore counts as a duplicate.
    const struct { int held, after, gemsLeft; } cases[] = {{7, 7, 125}, {6, 6, 125}, {5, 6, 0}};
    for (const auto& c : cases) {
        Data().dragonSouls = 250;
        auto* popup = OpenPack(PackType::Silver);
        // This has to follow OpenPack(), as the fighter to be held is not known before the draw.
        // Clearing also drops the fighter left by the previous case.
        Data().unlockedCharacters->clear();
        Data().UnlockCharacter(popup->pack.id, c.held);
        Buy(popup);
        EXPECT_EQ(Data().GetCharacterLevel(popup->pack.id), c.after) << c.held;
        EXPECT_EQ(Data().dragonSouls, c.gemsLeft) << c.held;
    }
}

TEST_F(ShopTest, ARefundStopsAtTheIntMaximum) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    Data().dragonSouls = 500;
    auto* popup = OpenPack(PackType::Gold);
    Data().UnlockCharacter(popup->pack.id, 8);
    popup->Confirm();
    EXPECT_EQ(Data().dragonSouls, 0);  // paid when the opening starts
    // The refund of 250 would pass the maximum by 150, so the balance must stop there. Setting
    // this before Confirm() would not do, as the price would come off first.
    Data().dragonSouls = kMost - 100;  // gems that came in while the pack rocked
    runtime->RunFor(2.0);
    EXPECT_EQ(Data().dragonSouls, kMost);
}

TEST_F(ShopTest, TheVideoButtonPaysTenGemsOrSaysThatNoVideoIsAvailable) {
    Data().showInfo = true;  // no welcome popup on the way
    EnterMainMenu(GameScreen::Main);
    ScreenOf<MainScreen>()->ShopButtonAction();
    runtime->RunFor(1.0);
    auto* shop = ScreenOf<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    Engine::Button* button = shop->videoButton->GetComponent<Engine::Button>();
    auto caption = [&] {
        return shop->videoButton->GetComponentInChildren<Engine::Text>(true)->text;
    };
    // Keeps the button's normal caption, because the press without a video replaces it and the
    // later successful press must bring it back.
    const std::string own = caption();
    Data().dragonSouls = 40;
    PlatformServices::AdMediation::SetRewardedVideoLoaded(false);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(caption(), "No video available right now");
    // Waits past the full length of a video, so a payment that came late by mistake would still be
    // caught.
    runtime->RunFor(PlatformServices::AdMediation::kRewardedVideoPlaySeconds + 1.0);
    EXPECT_EQ(Data().dragonSouls, 40);

    PlatformServices::AdMediation::SetRewardedVideoLoaded(true);
    button->Press();
    EXPECT_EQ(caption(), own);
    EXPECT_TRUE(PlatformServices::AdMediation::IsRewardedVideoPlaying());
    runtime->RunFor(PlatformServices::AdMediation::kRewardedVideoPlaySeconds + 1.0);
    EXPECT_EQ(Data().dragonSouls, 50);
    EXPECT_EQ(StoredGame().dragonSouls, 50);
}

TEST_F(ShopTest, BronzeAddsANewFighterAtOneStar) {
    Data().dragonSouls = 130;
    auto* popup = OpenPack(PackType::Bronze);
    Buy(popup);
    EXPECT_EQ(Data().dragonSouls, 30);
    EXPECT_EQ(Data().GetCharacterLevel(popup->pack.id), 4);
    EXPECT_EQ(Data().unlockedCharacters->size(), 1u);
}

TEST_F(ShopTest, TheOpeningRocksThePackThenSettles) {
    Data().dragonSouls = 100;
    auto* popup = OpenPack(PackType::Bronze);
    popup->Confirm();
    // The buttons go in the same call, so a second press buys nothing more.
    EXPECT_FALSE(Active(popup->confirm));
    EXPECT_FALSE(Active(popup->cancel));
    EXPECT_FALSE(popup->costInfo->activeSelf());
    EXPECT_EQ(Data().dragonSouls, 0);
    // Refills the balance so that a lack of gems cannot be why the second Confirm() does nothing;
    // only the opening in progress can stop it.
    Data().dragonSouls = 100;
    popup->Confirm();
    EXPECT_EQ(Data().dragonSouls, 100);

    // 4 phases of 13 steps and one of 7: the card is not yet out before all of them.
    Engine::Transform& pack = popup->packImage->transform();
    // Folds angles above 180 into negative ones, so 350 reads as -10. Otherwise a tiny tilt below
    // zero would read as nearly 360 and fail the check against 0.
    auto angle = [&pack] {
        const float z = pack.localRotation.eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    const float dt = Engine::Time::fixedDeltaTime();
    // The extra half step puts the check between two fixed steps instead of on the edge of one,
    // where rounding could decide the result.
    runtime->RunFor(dt * 6.5f);
    EXPECT_GT(angle(), 5.0f);
    // 13 * 4 + 7 is 59 steps in all. Less the 6 already run that leaves 53, so the clock now
    // stands at 59.5 steps: the rocking is over but the card is still hidden.
    runtime->RunFor(dt * (13 * 4 + 7 - 6));
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);
    EXPECT_FALSE(popup->card->activeSelf());
    runtime->RunFor(0.6);
    EXPECT_TRUE(popup->card->activeSelf());
}

TEST_F(ShopTest, TooFewGemsOpenTheShopHintAndItsCloseLeadsToTheGems) {
    EnterMainMenu();
    ScreenOf<MainScreen>()->ShopButtonAction();
    runtime->RunFor(1.0);
    ASSERT_EQ(Shown(), "ShopScreen");
    // Moves to the heroes tab first, so that finding the gems panel open at the end proves that
    // closing the notice switched tabs.
    ScreenOf<ShopScreen>()->HeroesButtonClick(true);
    Data().dragonSouls = 99;
    auto* popup = OpenPack(PackType::Bronze);
    const int fighter = popup->pack.id;
    popup->Confirm();
    runtime->RunFor(0.1);
    EXPECT_EQ(Data().dragonSouls, 99);
    EXPECT_FALSE(Data().IsCharacterUnlocked(fighter));
    EXPECT_EQ(popup->pack.id, fighter);  // nothing drawn anew
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->goGems);
    Notice()->CloseButton();
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_TRUE(ScreenOf<ShopScreen>()->gemsPanel->activeSelf());
    EXPECT_FALSE(ScreenOf<ShopScreen>()->heroesPanel->activeSelf());
}

TEST_F(ShopTest, ClosingTheDuplicateNoticeClosesThePackPopup) {
    Data().dragonSouls = 100;
    auto* popup = OpenPack(PackType::Bronze);
    // Level 4 is just what the bronze pack gives, so the purchase ends as a duplicate and raises
    // the notice.
    Data().UnlockCharacter(popup->pack.id, 4);
    Buy(popup);
    ASSERT_NE(Notice(), nullptr);
    Notice()->CloseButton();
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(ShopTest, TheNotEnoughGemsNoticeOfACardPopupLeadsToTheShop) {
    EnterMainMenu();
    auto* card = PopupManager::Instance()->ShowPopup<CollectionCharacterPopUp>();
    ASSERT_NE(card, nullptr);
    auto* notice = PopupManager::Instance()->ShowPopup<InvalidActionPopUp>();
    notice->SetUp(InvalidActionPopUp::kNotEnoughGemsTitle,
                  InvalidActionPopUp::kNotEnoughGemsContent, true);
    // The test attaches the card's closing itself; the move to the shop comes from the notice,
    // which was set up with its last argument true.
    notice->OnGoGems.Add([card] { card->ClosePopUp(); });
    notice->CloseButton();
    EXPECT_TRUE(card->IsClosing());
    runtime->RunFor(1.0);
    EXPECT_EQ(Shown(), "ShopScreen");
}

TEST_F(ShopTest, APackOutsideTheTableIsRefused) {
    // More than the dearest pack costs, so the refusal must come from the unknown type and not
    // from the price.
    Data().dragonSouls = 1000;
    Engine::LogCapture log;
    auto* popup = OpenPack(static_cast<PackType>(7));
    EXPECT_EQ(popup->dragonSoulsCost->text, "0");
    popup->Confirm();
    runtime->RunFor(2.0);
    EXPECT_EQ(Data().dragonSouls, 1000);
    EXPECT_FALSE(popup->Opened());
    EXPECT_TRUE(Data().unlockedCharacters->empty());
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 2);
}

TEST_F(ShopTest, TheFifteenthEntryFromAPackUnlocksTheBronzeCollector) {
    for (int id = 0; id < 14; ++id)
        Data().UnlockCharacter(id, 4);
    Data().dragonSouls = 100;
    auto* popup = OpenPack(PackType::Bronze);
    // Ids 0 to 13 are held, so 20 is sure to be a new, fifteenth entry. A drawn id could be one of
    // the 14, which would give a refund and leave the count as it was.
    popup->pack.id = 20;
    Buy(popup);
    EXPECT_TRUE(Data().Achievement(SavedData::ACHIEVEMENT_COLLECTOR_BRONZE));
    const auto& asked = GameServices::Asked().unlockedAchievements;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), CollectionCharacterPopUp::kCollectorBronze),
              1);
}

TEST_F(ShopTest, TheGemCounterWalksOneUnitPerFixedStep) {
    Data().dragonSouls = 50;
    auto* root = Engine::GameObject::Create("Counter");
    auto* label = root->AddComponent<Engine::Text>();
    auto* counter = root->AddComponent<ShowDragonSouls>();
    counter->soulsText = label;
    // Called once the label is attached; the counter then starts at the current 50 at once instead
    // of walking up to it.
    counter->OnEnable();
    EXPECT_EQ(label->text, "50");
    Data().dragonSouls = 40;
    const float dt = Engine::Time::fixedDeltaTime();
    // After 5.5 steps five whole ones have passed: 50 - 5 = 45. Five more reach 40, and the three
    // after that show that it stops at the target instead of running past it.
    runtime->RunFor(dt * 5.5f);
    EXPECT_EQ(counter->currentSouls, 45);
    runtime->RunFor(dt * 5);
    EXPECT_EQ(counter->currentSouls, 40);
    EXPECT_EQ(label->text, "40");
    runtime->RunFor(dt * 3);
    EXPECT_EQ(counter->currentSouls, 40);
}

TEST_F(ShopTest, ShopTabsAndTheWayBack) {
    EnterMainMenu();
    ScreenOf<MainScreen>()->ShopButtonAction();
    runtime->RunFor(1.0);
    auto* shop = ScreenOf<ShopScreen>();
    EXPECT_TRUE(shop->gemsPanel->activeSelf());
    EXPECT_FALSE(shop->heroesPanel->activeSelf());
    shop->HeroesButtonClick(false);
    EXPECT_TRUE(shop->heroesPanel->activeSelf());
    EXPECT_EQ(shop->heroesButton->GetComponent<Engine::Image>()->sprite, shop->greenButton);
    EXPECT_EQ(shop->gemsButton->GetComponent<Engine::Image>()->sprite, shop->blueButton);
    int backs = 0;
    shop->OnBackButtonPress.Add([&] { ++backs; });
    shop->BackButtonAction();
    runtime->RunFor(1.0);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Shown(), "MainScreen");
}

}  // namespace
