#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "platform/services/AdMediation.h"
#include "services/TesmaroUtils.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/ads/AdsManagerCustom.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/StandaloneStorage.h"
#include "services/time/TimeManager.h"
#include "support/GameFixture.h"

namespace {

using PlatformServices::AdMediation;

class AdsRewardTest : public GameFixture {
protected:
    // With no file yet this gives -1, which cannot be confused with a stored balance of zero.
    std::int32_t StoredGems() { return GuestFileText().empty() ? -1 : StoredGame().dragonSouls; }
};

TEST_F(AdsRewardTest, TheGameManagerCarriesTheAdsAndTimeManagers) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(gm->Get<AdsManagerCustom>(), nullptr);
    EXPECT_NE(gm->Get<TimeManager>(), nullptr);
    EXPECT_EQ(AdsManagerCustom::Instance(), gm->Get<AdsManagerCustom>());
}

TEST_F(AdsRewardTest, AWatchedMoneyVideoAddsTenGemsAndStoresTheGame) {
    MakeGuestIdentity();
    GameManager* gm = GameManager::Instance();
    Frames(2);
    const std::int32_t before = gm->savedData().dragonSouls;

    AdMediation::SetRewardedVideoLoaded(true);
    gm->Get<AdsManagerCustom>()->ShowRewardedVideo("money");
    Frames(3);
    EXPECT_TRUE(AdMediation::IsRewardedVideoPlaying());
    EXPECT_EQ(gm->savedData().dragonSouls, before);  // paid once it has played
    runtime->RunFor(AdMediation::kRewardedVideoPlaySeconds + 0.2);
    EXPECT_FALSE(AdMediation::IsRewardedVideoPlaying());
    EXPECT_EQ(gm->savedData().dragonSouls, before + 10);
    EXPECT_EQ(StoredGems(), before + 10);
}

}  // namespace
