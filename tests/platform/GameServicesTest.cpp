/*
 * Drives the sign-in service with answers prepared in advance. A test sets the result, makes a
 * request and advances a frame, since callbacks and account changes arrive only then. The service
 * also keeps a list of what it was asked, which the tests read and which starts empty after a
 * restart.
 */
#include "platform/services/GameServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using PlatformServices::GameServices;
using PlatformServices::GameServicesAccount;
using PlatformServices::SignInOptions;
using PlatformServices::SignInResult;

class GameServicesTest : public EngineFixture {};

TEST_F(GameServicesTest, AnswersInALaterFrameWithTheResultSetBefore) {
    std::vector<std::string> answers;
    // Both sign-ins share this callback, so answers holds their outcomes in order.
    auto record = [&](bool ok, const std::string& error) {
        answers.push_back(ok ? "ok" : "fail:" + error);
    };
    EXPECT_FALSE(GameServices::LastSignedInAccount());
    GameServices::SetSignInResult(SignInResult::Success(GameServicesAccount{"p1", "", "One"}));
    GameServices::SignIn(SignInOptions{true, false, false}, record);
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok"}));
    ASSERT_TRUE(GameServices::LastSignedInAccount());
    EXPECT_EQ(GameServices::LastSignedInAccount()->id, "p1");

    bool signedOut = false;
    GameServices::SignOut({}, [&] { signedOut = true; });
    // The account stays until the sign-out is answered in the next frame.
    EXPECT_TRUE(GameServices::LastSignedInAccount());
    Frames(1);
    EXPECT_TRUE(signedOut);
    EXPECT_FALSE(GameServices::LastSignedInAccount());

    GameServices::SetSignInResult(SignInResult::Failure("4: SIGN_IN_REQUIRED"));
    GameServices::SignIn({}, record);
    Frames(1);
    EXPECT_EQ(answers.back(), "fail:4: SIGN_IN_REQUIRED");
    EXPECT_FALSE(GameServices::LastSignedInAccount());
    // Requests are recorded whatever their outcome, so the failed sign-in counts as well.
    EXPECT_EQ(GameServices::Asked().signIns.size(), 2u);
    EXPECT_EQ(GameServices::Asked().signOuts.size(), 1u);
}

TEST_F(GameServicesTest, EachRunStartsAfresh) {
    // Sets the account directly, without a request or a frame in between.
    GameServices::SetLastSignedInAccount(GameServicesAccount{"p1", "", ""});
    GameServices::UnlockAchievement("a1");
    EXPECT_EQ(GameServices::Asked().unlockedAchievements, (std::vector<std::string>{"a1"}));
    Restart();
    EXPECT_FALSE(GameServices::LastSignedInAccount());
    EXPECT_TRUE(GameServices::Asked().unlockedAchievements.empty());
}

}  // namespace
