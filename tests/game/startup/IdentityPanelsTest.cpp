/*
 * Drives a login status label, a mode selector and a mode popup against one identity manager whose
 * two logins are fakes. The fixture builds that manager once per test; a test then sets a fake's
 * flag or raises its connection event by hand and reads the outcome from the label, the active
 * scene or the sign-in counters. A label has to run for a frame before its text means anything,
 * and the identity must be put into a mode before it follows a login.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/PopupManager.h"
#include "game/startup/IdentityModePopup.h"
#include "game/startup/IdentityModeSelector.h"
#include "game/startup/LoginStatusWatcher.h"
#include "scenes/UiBuild.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/PlatformLogin.h"
#include "support/GameFixture.h"

using namespace Engine;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::LoginStatus;

namespace {

// LogIn only counts the call. It neither sets loggedIn nor raises OnConnectionChange, so a test
// that wants a connected login must do those itself, and can do one without the other.
class TestLogin : public TesmaroSystem::PlatformLogin {
public:
    bool loggedIn = false;
    int logIns = 0;
    std::string UserId() override { return "tester"; }
    bool IsLoggedIn() override { return loggedIn; }
    void Initialize() override {}
    void LogIn() override { ++logIns; }
    void LogOut() override { loggedIn = false; }
};

class IdentityPanelsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SceneManager::RegisterScene(
            "Start", [] {}, 0);
        SceneManager::RegisterScene(
            "Next", [] {}, 1);
        SceneManager::LoadScene("Start");
        // The scene load takes effect during this frame, so the manager is created after it,
        // inside the loaded scene.
        Frames(1);
        auto* go = GameObject::Create("IdentityManager");
        identity = go->AddComponent<IdentityManager>();
        guestLogin = Services("Guest", go)->AddComponent<TestLogin>();
        signedInLogin = Services("SignedIn", go)->AddComponent<TestLogin>();
        identity->androidGuestServices = &guestLogin->gameObject();
        identity->androidServices = &signedInLogin->gameObject();
        // The selector test loads further scenes. Without this the manager and its two child
        // logins would go with the old scene and leave the fixture's pointers dangling.
        DontDestroyOnLoad(go);
    }
    static GameObject* Services(const char* name, GameObject* parent) {
        return GameObject::Create(name, &parent->transform());
    }
    Text* StatusLabel() {
        // The text starts empty, so whatever a test reads from it later was written by the
        // watcher.
        Text* label = UiBuild::Label("Status", "", nullptr);
        label->gameObject().AddComponent<LoginStatusWatcher>();
        return label;
    }

    IdentityManager* identity = nullptr;
    TestLogin* guestLogin = nullptr;
    TestLogin* signedInLogin = nullptr;
};

TEST_F(IdentityPanelsTest, StatusLabelShowsTheStateBeforeAnyChange) {
    identity->InitializeAsGuest();
    // The flag is set with no event raised, so the label can show the connection only by asking
    // for the state when it starts.
    guestLogin->loggedIn = true;
    Text* label = StatusLabel();
    Frames(1);
    EXPECT_EQ(label->text, "CONNECTED");
    EXPECT_EQ(label->color, Color(0, 1, 0, 1));
}

TEST_F(IdentityPanelsTest, StatusLabelFollowsConnectionChangesInItsColours) {
    identity->InitializeAsGuest();
    Text* label = StatusLabel();
    Frames(1);
    EXPECT_EQ(label->text, "DISCONNECTED");
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));
    // The fake's loggedIn is still false here, so the text follows the value carried by the event.
    // No frame runs before the check, which means the label changes inside Invoke.
    guestLogin->OnConnectionChange.Invoke(LoginStatus::Connected);
    EXPECT_EQ(label->text, "CONNECTED");
    EXPECT_EQ(label->color, Color(0, 1, 0, 1));
    guestLogin->OnConnectionChange.Invoke(LoginStatus::Disconnected);
    EXPECT_EQ(label->text, "DISCONNECTED");
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));
}

TEST_F(IdentityPanelsTest, StatusLabelDisabledAndEnabledAgainGoesStaleUntilInitialized) {
    identity->InitializeAsGuest();
    Text* label = StatusLabel();
    Frames(1);
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    Frames(1);
    // After being switched off and on the watcher no longer hears the event, so the label keeps
    // its old text and red colour.
    guestLogin->OnConnectionChange.Invoke(LoginStatus::Connected);
    EXPECT_EQ(label->text, "DISCONNECTED");
    EXPECT_EQ(label->color, Color(1, 0, 0, 1));

    guestLogin->loggedIn = true;
    // Initialize both reads the current state and listens again: CONNECTED comes from the flag,
    // and the DISCONNECTED that follows comes from the event while the flag is still true.
    label->gameObject().GetComponent<LoginStatusWatcher>()->Initialize();
    EXPECT_EQ(label->text, "CONNECTED");
    guestLogin->OnConnectionChange.Invoke(LoginStatus::Disconnected);
    EXPECT_EQ(label->text, "DISCONNECTED");
}

TEST_F(IdentityPanelsTest, StatusLabelWithoutAnInitializedIdentityReadsDisconnected) {
    // The fixture's manager exists but neither InitializeAs call has been made, so the watcher has
    // to cope with an identity that has no mode yet.
    Text* label = StatusLabel();
    Frames(1);
    EXPECT_EQ(label->text, "DISCONNECTED");
}

TEST_F(IdentityPanelsTest, SelectorPicksTheModeAndMovesOnWithoutSigningIn) {
    struct Case {
        bool authenticated;
        bool guestAfter;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.authenticated ? "authenticated" : "guest");
        // The previous pass ended in "Next", so the start scene is loaded again; otherwise the
        // scene check below would pass without any move.
        SceneManager::LoadScene("Start");
        Frames(1);
        auto* selector = GameObject::Create("Selector")->AddComponent<IdentityModeSelector>();
        selector->nextSceneName = "Next";
        if (c.authenticated) {
            // The identity is first put into the opposite mode, so the value of IsGuest checked
            // below can come only from the click. In the first case it goes from true to false.
            identity->InitializeAsGuest();
            selector->OnAuthenticatedClick();
        } else {
            identity->InitializeAsAuthenticated();
            selector->OnGuestClick();
        }
        EXPECT_EQ(identity->IsGuest(), c.guestAfter);
        Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
        EXPECT_FALSE(identity->IsLoggedIn());
        // The counters are not reset between passes, so a zero sum covers both logins over every
        // pass so far.
        EXPECT_EQ(guestLogin->logIns + signedInLogin->logIns, 0);
    }
}

// A mode popup with its two buttons, opened as scene data would open it.
GameObject* BuildModePopup() {
    GameObject* root = UiBuild::Panel("IdentityModePopup", nullptr);
    root->AddComponent<CanvasGroup>();
    auto* popup = root->AddComponent<IdentityModePopup>();
    // The object names "Local" and "Cloud" are what the test passes to Find, so they must match
    // its button list.
    UiBuild::Button("Local", "Local", &root->transform())
        ->onClick.Add([popup] { popup->LocalModeButtonAction(); }, popup);
    UiBuild::Button("Cloud", "Cloud", &root->transform())
        ->onClick.Add([popup] { popup->CloudModeButtonAction(); }, popup);
    return root;
}

TEST_F(IdentityPanelsTest, ModePopupClosesBeforeItRaisesTheChoice) {
    // The name registered here has to equal the one in the popup template below, since that name
    // is the link between the popup type and its builder.
    Resources::RegisterTemplate("IdentityModePopup", &BuildModePopup);
    PopupManager::Instance()->popupWindowTemplates.Add(
        PopupTemplate::Of<IdentityModePopup>("IdentityModePopup"));
    for (const char* button : {"Local", "Cloud"}) {
        SCOPED_TRACE(button);
        auto* popup = PopupManager::Instance()->ShowPopup<IdentityModePopup>();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> heard;
        popup->OnLocalModeRequest.Add(
            [&] { heard.push_back(popup->IsClosing() ? "local after close" : "local"); });
        popup->OnCloudModeRequest.Add(
            [&] { heard.push_back(popup->IsClosing() ? "cloud after close" : "cloud"); });
        popup->transform().Find(button)->gameObject().GetComponent<Button>()->Press();
        // Press runs the listeners at once, so no frame is needed. Comparing the whole list also
        // shows that the choice was raised exactly once and that the other event stayed silent.
        EXPECT_EQ(heard,
                  std::vector<std::string>{std::string(
                      button == std::string("Local") ? "local after close" : "cloud after close")});
        // Gives the closing popup time to go before the next pass opens its own. The listeners
        // refer to this pass's local variables, so the popup should not outlive the pass.
        runtime->RunFor(1.1);
        EXPECT_FALSE(PopupManager::Instance()->HasPopup<IdentityModePopup>());
    }
}

}  // namespace
