/*
 * Tests the popup manager and its popups: opening by type, by index or once only, stacking,
 * accepting, closing and surviving scene loads. A new popup is placed under the manager's canvas
 * before OnPopupOpen is raised. A closed one can still be found there, but takes no input, until
 * it is destroyed about a second later. The first fixture boots a small world with one extra test
 * popup, and the second opens each popup of the game's own list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "foundation/Exceptions.h"
#include "game/menus/DisconnectedPopUp.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/WelcomePopUp.h"
#include "platform/fight/Package.h"
#include "scenes/PopupTemplates.h"
#include "scenes/UiBuild.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"
#include "support/SingletonTestAccess.h"

using namespace Engine;

namespace {

// A popup that stays open on accept and lets the test close it twice.
class StickyPopup : public Popup {
public:
    // The counters tell how often each hook ran. Close is made public so that a test can call it
    // directly as well as through the button.
    int accepting = 0, closingActions = 0;
    using Popup::Close;

protected:
    void AcceptingAction() override { ++accepting; }
    // The base action still runs after the counting, so the popup closes in the normal way.
    void ClosingAction() override {
        ++closingActions;
        Popup::ClosingAction();
    }
};

// Has no template on purpose, so requests for it find nothing.
class UnlistedPopup : public Popup {};

// Builds the template object in code. The buttons sit directly under the root, so tests find them
// as "Accept" and "Close", without the "Panel/" that the game's popups need.
GameObject* BuildSticky() {
    auto* root = UiBuild::Panel("StickyPopup", nullptr);
    root->AddComponent<CanvasGroup>();
    auto* popup = root->AddComponent<StickyPopup>();
    // Accepting then raises its event and hook but leaves the popup open.
    popup->closeOnAccept = false;
    popup->acceptButton = UiBuild::Button("Accept", "Yes", &root->transform());
    popup->closeButton = UiBuild::Button("Close", "No", &root->transform());
    return root;
}

class PopupTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot();
    }
    void TearDown() override {
        // The singletons are let go while the engine they live in still exists.
        SingletonTestAccess::ResetAll();
        EngineFixture::TearDown();
    }
    // Sets up everything from nothing, because it also runs after a restart in the middle of a
    // test. Templates are registered before the first use of the manager, which is itself made
    // from one.
    void Boot() {
        SingletonTestAccess::ResetAll();
        RegisterPopupTemplates();
        Resources::RegisterTemplate("StickyPopup", &BuildSticky);
        SceneManager::RegisterScene(
            "Menu", [] {}, 0);
        SceneManager::RegisterScene(
            "Fight", [] {}, 1);
        SceneManager::LoadScene("Menu");
        Frames(1);
        // Added behind the game's own templates, so their indexes do not move.
        PopupManager::Instance()->popupWindowTemplates.Add(
            PopupTemplate::Of<StickyPopup>("StickyPopup"));
    }
    PopupManager& Manager() { return *PopupManager::Instance(); }
    Button* ButtonOf(Popup* popup, const char* name) {
        return popup->transform().Find(name)->gameObject().GetComponent<Button>();
    }
};

TEST_F(PopupTest, ManagerIsMadeFromItsTemplateAndSurvivesSceneLoads) {
    PopupManager* manager = PopupManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "PopupManager");
    // The extra one is the sticky template added by Boot.
    EXPECT_EQ(manager->popupWindowTemplates.Count(), GamePopupTemplates().Count() + 1);
    auto* box = manager->ShowPopup<MessageBoxPopup>();
    // The box hangs under the manager's canvas and so comes through the load with it. Equal
    // pointers afterwards show that neither was made anew.
    SceneManager::LoadScene("Fight");
    Frames(1);
    EXPECT_EQ(PopupManager::Instance(), manager);
    EXPECT_TRUE(manager->HasPopup<MessageBoxPopup>());
    EXPECT_EQ(manager->GetPopup<MessageBoxPopup>(), box);
}

TEST_F(PopupTest, PopupsStackWithTheNewestOnTop) {
    int opened = 0;
    Popup* lastOpened = nullptr;
    Manager().OnPopupOpen.Add([&](Popup* p) {
        ++opened;
        lastOpened = p;
        // Placed under the canvas before the event.
        EXPECT_EQ(p->transform().parent(), &Manager().childCanvas->transform());
    });
    auto* welcome = Manager().ShowPopup<WelcomePopUp>();
    auto* offline = Manager().ShowPopup<DisconnectedPopUp>();
    ASSERT_NE(welcome, nullptr);
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(lastOpened, offline);
    Transform& canvas = Manager().childCanvas->transform();
    ASSERT_EQ(canvas.childCount(), 2);
    // The last child of the canvas is the one on top: the welcome is child 0 and the newer notice
    // is child 1.
    EXPECT_EQ(canvas.GetChild(1), &offline->transform());

    // Closing the lower one leaves the upper one open.
    ASSERT_TRUE(ButtonOf(welcome, "Panel/AcceptButton")->Press());
    runtime->RunFor(1.1);
    EXPECT_FALSE(Manager().HasPopup<WelcomePopUp>());
    EXPECT_TRUE(Manager().HasPopup<DisconnectedPopUp>());
    EXPECT_TRUE(ButtonOf(offline, "Panel/AcceptButton")->IsPressable());
}

TEST_F(PopupTest, ClosedPopupIsFoundUntilItIsDestroyed) {
    auto* offline = Manager().ShowPopup<DisconnectedPopUp>();
    Button* ok = ButtonOf(offline, "Panel/AcceptButton");
    ASSERT_TRUE(ok->Press());
    EXPECT_TRUE(offline->IsClosing());
    // The popup counts as hidden at once, although the object lives on for the closing second.
    EXPECT_FALSE(offline->Shown());
    EXPECT_FALSE(ok->IsPressable());  // its group no longer takes input
    runtime->RunFor(0.9);
    EXPECT_TRUE(Manager().HasPopup<DisconnectedPopUp>());
    runtime->RunFor(0.2);
    EXPECT_FALSE(Manager().HasPopup<DisconnectedPopUp>());
    EXPECT_EQ(Manager().GetPopup<DisconnectedPopUp>(), nullptr);
}

TEST_F(PopupTest, AcceptWithoutClosingAndASecondCloseDoesNothing) {
    auto* sticky = Manager().ShowPopup<StickyPopup>();
    ASSERT_NE(sticky, nullptr);
    int accepts = 0, closes = 0;
    sticky->OnPopupAccept.Add([&] { ++accepts; });
    sticky->OnPopupClose.Add([&] { ++closes; });
    Button* yes = ButtonOf(sticky, "Accept");
    EXPECT_TRUE(yes->Press());
    EXPECT_TRUE(yes->Press());
    // Longer than closing takes, so a close begun by either press would have finished by now.
    runtime->RunFor(2);
    EXPECT_EQ(accepts, 2);
    EXPECT_EQ(sticky->accepting, 2);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(sticky->IsClosing());

    EXPECT_TRUE(ButtonOf(sticky, "Close")->Press());
    // The popup is closed by the button, again straight away and again half a second later. The
    // last call must come within the closing second, while the object still exists. Only the first
    // raises the event and runs the hook.
    sticky->Close();
    runtime->RunFor(0.5);
    sticky->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(sticky->closingActions, 1);
}

TEST_F(PopupTest, TouchControlsAreHiddenWhileAPopupIsOpen) {
    // The popup finds this object by its name, so it has to exist before the popup opens.
    auto* pad = GameObject::Create("TQ2-Canvas");
    auto* first = Manager().ShowPopup<StickyPopup>();
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_EQ(first->fenraPadCanvas, pad);
    auto* second = Manager().ShowPopup<MessageBoxPopup>();
    EXPECT_FALSE(pad->activeSelf());
    // The first popup to close shows them again, even with another still open.
    first->Close();
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_TRUE(Manager().HasPopup<MessageBoxPopup>());
    EXPECT_FALSE(second->IsClosing());
}

TEST_F(PopupTest, ShowPopupOnceHoldsAcrossARestart) {
    // The key is a fixed prefix followed by the name passed to ShowPopupOnce.
    const std::string key = "PopupManager.OneTimePopups.TutorialLevel";
    EXPECT_NE(Manager().ShowPopupOnce<MessageBoxPopup>("TutorialLevel"), nullptr);
    EXPECT_EQ(StoredSettings::GetInt(key), 1);
    EXPECT_EQ(Manager().ShowPopupOnce<MessageBoxPopup>("TutorialLevel"), nullptr);
    // The restart ends the running world but keeps the stored settings, so the key is still there
    // when Boot makes a new manager.
    Restart();
    Boot();
    EXPECT_EQ(Manager().ShowPopupOnce<MessageBoxPopup>("TutorialLevel"), nullptr);
    EXPECT_FALSE(Manager().HasPopup<MessageBoxPopup>());
    // The same popup type under another name opens, so the limit goes by name and not by type.
    EXPECT_NE(Manager().ShowPopupOnce<MessageBoxPopup>("Other"), nullptr);
}

TEST_F(PopupTest, RequestsWithoutATemplateOpenNothing) {
    int opened = 0;
    Manager().OnPopupOpen.Add([&](Popup*) { ++opened; });
    EXPECT_EQ(Manager().ShowPopup<UnlistedPopup>(), nullptr);
    // The once-only key is stored even so.
    EXPECT_EQ(Manager().ShowPopupOnce<UnlistedPopup>("Never"), nullptr);
    EXPECT_TRUE(StoredSettings::HasKey("PopupManager.OneTimePopups.Never"));
    EXPECT_EQ(opened, 0);
    // Valid indexes run from 0 to Count() - 1, so the count itself is the first one refused.
    EXPECT_THROW(Manager().ShowPopup(Manager().popupWindowTemplates.Count()),
                 Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(Manager().ShowPopup(-1), Extensions::ArgumentOutOfRangeException);
}

// Each template matches the base type, so the first in the list, the message box, is taken. Index
// 2 is the third entry; both checks depend on the order of the game's list.
TEST_F(PopupTest, FirstTemplateAnswersTheBaseTypeAndIndexRequests) {
    Popup* any = Manager().ShowPopup<Popup>();
    EXPECT_NE(dynamic_cast<MessageBoxPopup*>(any), nullptr);
    Popup* third = Manager().ShowPopup(2);
    EXPECT_NE(dynamic_cast<DisconnectedPopUp*>(third), nullptr);
}

TEST_F(PopupTest, MessageBoxTextsAreItsLabels) {
    auto* box = Manager().ShowPopup<MessageBoxPopup>();
    box->SetTitleText("Error");
    box->SetCaptionText("<b>Load timeout</b>");
    box->SetButtonText("Retry");
    EXPECT_EQ(box->TitleText(), "Error");
    // The display text leaves out the bold tags that the caption was given.
    EXPECT_EQ(box->caption->DisplayText(), "Load timeout");
    EXPECT_EQ(box->acceptButton->GetComponentInChildren<Text>()->text, "Retry");
}

// The game's own popups, with every template the game registers.
class GamePopupsTest : public GameFixture {
protected:
    // The ASSERT leaves only this function, so after one popup fails to open the remaining types
    // are still tried. The trace names the type, as the failing line would be the same for each of
    // them.
    template <typename P>
    static void ExpectShown() {
        const std::string name(P::Template.Name);
        SCOPED_TRACE(name);
        P* popup = PopupManager::Instance()->ShowPopup<P>();
        ASSERT_NE(popup, nullptr);
        // Its own template, not another popup's that happens to derive from it.
        EXPECT_EQ(typeid(*popup), typeid(P));
        EXPECT_EQ(popup->name(), name);
    }
    // The argument only carries the list of types. The fold over the comma operator calls
    // ExpectShown for each one from left to right.
    template <typename... P>
    static void ExpectEachShown(PopupTypes<P...>) {
        (ExpectShown<P>(), ...);
    }
};

TEST_F(GamePopupsTest, EveryPopupOfTheListOpensByItsType) {
    ExpectEachShown(GamePopups{});
    // The pause popup stops the fight package's clock; leave it as a fresh run has it.
    Fight::Package::Reset();

    // A set drops duplicates, so its size equals the number of templates only if no two share a
    // name.
    std::set<std::string> names;
    for (const PopupTemplate& entry : PopupManager::Instance()->popupWindowTemplates)
        names.insert(entry.name());
    EXPECT_EQ(names.size(), GamePopupTemplates().Count());
}

}  // namespace
