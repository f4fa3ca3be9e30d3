/*
 * Checks two popups that come from the game manager: the notice shown while the network is
 * unreachable and the welcome shown on a first run. The tests change the reachability or call the
 * first-run check, then press the popup's own accept button and look at what the popup manager
 * still holds. Closing takes about a second, so the run times are chosen to end just before or
 * just after it.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/menus/DisconnectedPopUp.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/WelcomePopUp.h"
#include "support/GameFixture.h"

using namespace Engine;

namespace {

class MessagePopupsTest : public GameFixture {
protected:
    // Counts closing notices too, since they stay under the canvas until they are destroyed.
    int OpenDisconnected() {
        return static_cast<int>(PopupManager::Instance()
                                    ->childCanvas->GetComponentsInChildren<DisconnectedPopUp>()
                                    .size());
    }
    Button* Accept(Popup* popup) {
        return popup->transform().Find("Panel/AcceptButton")->gameObject().GetComponent<Button>();
    }
};

TEST_F(MessagePopupsTest, OfflineKeepsOneDisconnectedNoticeOpen) {
    GameManager::Instance();
    runtime->RunFor(0.5);
    EXPECT_EQ(OpenDisconnected(), 0);

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    runtime->RunFor(0.5);
    ASSERT_EQ(OpenDisconnected(), 1);
    auto* notice = PopupManager::Instance()->GetPopup<DisconnectedPopUp>();
    ASSERT_TRUE(Accept(notice)->Press());
    // While the closed one plays out its second, no other opens.
    runtime->RunFor(0.9);
    EXPECT_EQ(OpenDisconnected(), 1);
    EXPECT_TRUE(notice->IsClosing());
    // Now 1.1 s after the press: the old notice is gone and, as the network is still down, a new
    // one that is not closing has taken its place.
    runtime->RunFor(0.2);
    ASSERT_EQ(OpenDisconnected(), 1);
    EXPECT_FALSE(PopupManager::Instance()->GetPopup<DisconnectedPopUp>()->IsClosing());

    // Back online: closing it is the end.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Reachability is restored before this press, or another notice would follow as it did above.
    Accept(PopupManager::Instance()->GetPopup<DisconnectedPopUp>())->Press();
    runtime->RunFor(1.5);
    EXPECT_EQ(OpenDisconnected(), 0);
}

TEST_F(MessagePopupsTest, WelcomeOpensOnTheFirstRunOnlyAndClosesOnAccept) {
    GameManager::Instance()->CheckFirstRun();
    auto* welcome = PopupManager::Instance()->GetPopup<WelcomePopUp>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(Accept(welcome)->Press());
    runtime->RunFor(1.1);
    EXPECT_FALSE(PopupManager::Instance()->HasPopup<WelcomePopUp>());
    GameManager::Instance()->CheckFirstRun();
    EXPECT_FALSE(PopupManager::Instance()->HasPopup<WelcomePopUp>());
}

}  // namespace
