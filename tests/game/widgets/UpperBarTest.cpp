/*
 * Builds the bar that shows energy, gems, heals and revives, and checks how raw counts turn into
 * labels, fill widths and a clock. Values reach the bar in two ways: through its setters, and from
 * the saved data, which it reads when made, once a second and on UpdateUI. A test that changes the
 * saved gems must therefore let time pass or ask for the refresh before it reads the label.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/widgets/UpperBarDecoration.h"
#include "platform/ui/UI.h"
#include "scenes/WidgetTemplates.h"
#include "support/GameFixture.h"

namespace {

class UpperBarTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        canvas = &Engine::GameObject::Create("Canvas")->transform();
        bar = WidgetTemplates::BuildUpperBar(nullptr, canvas);
    }
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    // Reads the text as displayed, without markup tags.
    std::string Gems() const { return bar->gemDisplayText->DisplayText(); }

    Engine::Transform* canvas = nullptr;
    UpperBarDecoration* bar = nullptr;
};

TEST_F(UpperBarTest, EnergyBarLabelAndClock) {
    Data().secondsToRechargeEnergy = 150;
    // The maximum has not been set here and is 10: 4 of 10 puts the fill's right anchor at 0.4.
    bar->SetCurrentEnergy(4);
    EXPECT_FLOAT_EQ(bar->energyBarFill->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(bar->energyBarFill->anchorMax.x, 0.4f);
    EXPECT_EQ(bar->energyBarText->text, "4/10");
    EXPECT_FLOAT_EQ(bar->energyBarClock->fillAmount(), 0.75f);

    // The clock is full from 10 energy on, whatever the maximum.
    bar->SetMaximumEnergy(20);
    bar->SetCurrentEnergy(12);
    EXPECT_FLOAT_EQ(bar->CurrentEnergyRatio(), 0.6f);
    EXPECT_FLOAT_EQ(bar->energyBarClock->fillAmount(), 1.0f);
    EXPECT_EQ(bar->energyBarText->text, "12/20");

    // A maximum of 0 counts as a full bar, which avoids a division by zero, and a negative maximum
    // is stored as 0.
    bar->SetMaximumEnergy(0);
    EXPECT_FLOAT_EQ(bar->CurrentEnergyRatio(), 1.0f);
    EXPECT_FLOAT_EQ(bar->energyBarFill->anchorMax.x, 1.0f);
    bar->SetMaximumEnergy(-3);
    EXPECT_EQ(bar->MaximumEnergy(), 0);
    // The energy itself is stored as given; the ratio stays within 0..1.
    bar->SetMaximumEnergy(10);
    bar->SetCurrentEnergy(-2);
    EXPECT_EQ(bar->CurrentEnergy(), -2);
    EXPECT_FLOAT_EQ(bar->CurrentEnergyRatio(), 0.0f);
}

TEST_F(UpperBarTest, CountsAreNeverNegative) {
    bar->SetCurrentGems(-5);
    EXPECT_EQ(Gems(), "0");
    bar->SetCurrentHeals(3);
    EXPECT_EQ(bar->healAmountText->text, "<size=75%>x</size>3");
    EXPECT_EQ(bar->healAmountText->DisplayText(), "x3");
    bar->SetCurrentRevives(-1);
    EXPECT_EQ(bar->CurrentRevives(), 0);
    EXPECT_EQ(bar->reviveAmountText->DisplayText(), "x0");
}

TEST_F(UpperBarTest, ShowsTheSavedGemsWhenMadeAndRefreshesThemEverySecondAndWhenAsked) {
    Data().dragonSouls = 120;
    // The bar from SetUp was made before the gems were saved, so a new one is needed to see what
    // it shows at first.
    Engine::DestroyImmediate(&bar->gameObject());
    bar = WidgetTemplates::BuildUpperBar(nullptr, canvas);
    EXPECT_EQ(Gems(), "120");  // the saved gems at once, not the bar's own 0
    Data().dragonSouls = 130;
    runtime->RunFor(0.9);
    EXPECT_EQ(Gems(), "120");
    // 0.9 and 0.2 seconds add up to 1.1, just past the first refresh; the last run below ends at
    // 2.1, past the second.
    runtime->RunFor(0.2);
    EXPECT_EQ(Gems(), "130");
    Data().dragonSouls = 75;
    bar->UpdateUI();
    EXPECT_EQ(Gems(), "75");
    Data().dragonSouls = 80;
    runtime->RunFor(1.0);
    EXPECT_EQ(Gems(), "80");
}

TEST_F(UpperBarTest, ButtonsRaiseTheirEventsAndTheSplashHidesIt) {
    int settings = 0, shop = 0;
    bar->OnSettingsButtonPressed.Add([&] { ++settings; });
    bar->OnShopButtonPressed.Add([&] { ++shop; });
    bar->transform()
        .Find("UpperBarSettingsButton")
        ->gameObject()
        .GetComponent<Engine::Button>()
        ->Press();
    bar->transform()
        .Find("UpperBarShopButton")
        ->gameObject()
        .GetComponent<Engine::Button>()
        ->Press();
    // Calling the action directly raises the same event as the button, hence 2 for the shop.
    bar->ShopButtonAction();
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(shop, 2);
    EXPECT_FALSE(bar->VisibleInScreen(0));
    for (int screen : {1, 2, 5, -1})
        EXPECT_TRUE(bar->VisibleInScreen(screen)) << screen;
}

}  // namespace
