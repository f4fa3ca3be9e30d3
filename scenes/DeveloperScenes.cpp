/*
 * Builds the developer scenes in code and registers them with the scene manager by name. A builder
 * creates a root canvas, adds the component that drives the scene, makes the labels and buttons,
 * stores or binds them to that component, and finishes with the shared cheats panel and frame-rate
 * counter. Tables pair a button's caption with a member function, so a press goes straight to the
 * driving component. Where a component needs its fields on waking, its object stays inactive until
 * they are set. Templates are registered apart from the scenes, as functions that return a new
 * root object.
 */
#include "scenes/DeveloperScenes.h"

#include <functional>
#include <string>
#include <type_traits>

#include "foundation/engine/ui/FadeGroupExtensions.h"
#include "game/devtools/AdsManagerTest.h"
#include "game/devtools/CheatController.h"
#include "game/devtools/CustomCharacterSelectionScreen.h"
#include "game/devtools/CustomClient.h"
#include "game/devtools/CustomConnectionLostScreen.h"
#include "game/devtools/CustomHost.h"
#include "game/devtools/FPSManager.h"
#include "game/devtools/GymChecker.h"
#include "game/devtools/NetworkPlayPanel.h"
#include "game/devtools/TestingSelectionScreen.h"
#include "game/fight/CharacterPortrait.h"
#include "game/menus/ScenePanel.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/LanSettings.h"
#include "game/startup/SwitchToAuthManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/UiBuild.h"
#include "services/identity/TesmaroIdentityTest.h"

namespace {

using Engine::GameObject;
using Engine::Transform;
using TesmaroSystem::TesmaroIdentityTest;
using UiBuild::Bind;

// The Back handlers below and the identity screen's backSceneName share this name. As a namespace
// constant it is usable in those lambdas without a capture.
constexpr const char* kBackScene = "MainMenu";

// Only the component is disabled and the object stays active, so a lamp is lit by enabling the
// image again, without touching the object.
Engine::Image* Led(const std::string& name, Transform* parent) {
    Engine::Image* led = UiBuild::Image(name, parent);
    led->color = Engine::Color::Green();
    led->SetEnabled(false);
    return led;
}

// Every developer scene carries the hidden cheats panel and the frame-rate counter.
void BuildDeveloperExtras(Transform* canvas) {
    GameObject* panel = UiBuild::Panel("CheatsPanel", canvas);
    panel->SetTag(CheatController::kTag);
    // The tag and the fade group are in place before the controller is added, so it can rely on
    // both from its first moment.
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    auto* cheats = panel->AddComponent<CheatController>();
    // The panel is put away before its buttons exist. They are created under it all the same and
    // appear together with it.
    Extensions::Engine::UI::HideAndDeactivate(*group);
    Transform* t = &panel->transform();
    // The name serves as both object name and caption. A further cheat needs one more row, as long
    // as its action is a CheatController member that takes nothing and returns nothing.
    const struct {
        const char* name;
        void (CheatController::*action)();
    } buttons[] = {
        {"ObtainGems", &CheatController::ObtainGems},
        {"RemoveGems", &CheatController::RemoveGems},
        {"RestoreEnergy", &CheatController::RestoreEnergy},
        {"ZeroEnergy", &CheatController::ZeroEnergy},
        {"UnlockAllCharacters", &CheatController::UnlockAllCharacters},
        {"SwitchLanguage", &CheatController::SwitchLanguage},
        {"DeleteCache", &CheatController::DeleteCache},
        {"DeleteAllData", &CheatController::DeleteAllData},
        {"HideCheats", &CheatController::Hide},
    };
    for (const auto& b : buttons)
        Bind(UiBuild::Button(b.name, b.name, t), cheats, b.action);
    // This button hangs on the canvas and not on the panel: inside the panel it would be hidden
    // along with it, and nothing on screen could bring the cheats back.
    Bind(UiBuild::Button("ShowCheats", "Cheats", canvas), cheats, &CheatController::Show);
    // The result is dropped because the call is made for its effect, the frame-rate counter. The
    // counter's template has a root canvas of its own, so nothing is parented to this scene's
    // canvas.
    FPSManager::Instance();
}

void BuildIdentityTestScene() {
    Engine::Canvas* canvas = UiBuild::Canvas("Canvas", nullptr);
    Transform* c = &canvas->transform();
    // The component goes onto an active object and gets its fields afterwards, so whatever it does
    // while being added must not depend on the labels and lamps assigned below.
    auto* screen =
        GameObject::Create("TesmaroIdentityTest", c)->AddComponent<TesmaroIdentityTest>();
    screen->backSceneName = kBackScene;
    screen->textToSave = UiBuild::Label("TextToSave", "hola", c);
    screen->textToLoad = UiBuild::Label("TextToLoad", " ", c);
    screen->logInLed = Led("LogInLed", c);
    screen->logOutLed = Led("LogOutLed", c);
    screen->saveLed = Led("SaveLed", c);
    screen->loadLed = Led("LoadLed", c);
    const struct {
        const char* label;
        void (TesmaroIdentityTest::*action)();
    } buttons[] = {
        {"Log in", &TesmaroIdentityTest::OnLogInClicked},
        {"Log in and load", &TesmaroIdentityTest::OnLogInAndLoadClicked},
        {"Log out", &TesmaroIdentityTest::OnLogOutClicked},
        {"Save", &TesmaroIdentityTest::OnSaveClicked},
        {"Load", &TesmaroIdentityTest::OnLoadClicked},
        {"Saved games", &TesmaroIdentityTest::OnSavedGamesClicked},
        {"Achievements", &TesmaroIdentityTest::OnAchievements},
        {"Unlock achievement", &TesmaroIdentityTest::OnUnlockAchievementClicked},
        {"Increment achievement", &TesmaroIdentityTest::OnIncrementAchievementClicked},
        {"Ad and save", &TesmaroIdentityTest::OnAdAndSaveClicked},
        {"Switch to signed in", &TesmaroIdentityTest::OnSwitchToAuthClicked},
        {"Back", &TesmaroIdentityTest::OnBackClicked},
    };
    for (const auto& b : buttons) {
        Engine::Button* button = UiBuild::Button(b.label, b.label, c);
        // The identity mode outlives the scene, so the next start must open it: the game follows
        // the switch as its own, ahead of the screen (a back end may answer inside the call),
        // and a sign-out returns saving to the guest store.
        if (b.action == &TesmaroIdentityTest::OnSwitchToAuthClicked)
            button->onClick.Add(std::function<void()>([] {
                // The manager is looked up at the moment of the press and not captured when the
                // scene is built. If there is none, the press still reaches the screen's own
                // handler.
                if (SwitchToAuthManager* manager = SwitchToAuthManager::Instance())
                    manager->FollowSwitch();
            }));
        // The place of this line sets the order of the handlers. For the switch, FollowSwitch is
        // added first and the screen's action second; for the sign-out, the screen's action is
        // first and SignedOut second. The other ten buttons get the screen's action alone.
        Bind(button, screen, b.action);
        // The row is recognised by its member pointer and not by its label, so a caption can be
        // reworded without losing the extra handler.
        if (b.action == &TesmaroIdentityTest::OnLogOutClicked)
            button->onClick.Add(std::function<void()>([] {
                if (SwitchToAuthManager* manager = SwitchToAuthManager::Instance())
                    manager->SignedOut();
            }));
    }
    BuildDeveloperExtras(c);
}

void BuildAdsTestScene() {
    Engine::Canvas* canvas = UiBuild::Canvas("Canvas", nullptr);
    Transform* c = &canvas->transform();
    auto* screen = GameObject::Create("TesmaroAdsTest", c)->AddComponent<AdsManagerTest>();
    screen->eventsText = UiBuild::Label("AdEvents", " ", c);
    // Each row turns into one button bound to the screen. Back is made separately below, since it
    // loads a scene and calls no member of AdsManagerTest.
    const struct {
        const char* label;
        void (AdsManagerTest::*action)();
    } buttons[] = {
        {"Request banner", &AdsManagerTest::RequestBanner},
        {"Show banner", &AdsManagerTest::ShowBanner},
        {"Hide banner", &AdsManagerTest::HideBanner},
        {"Load interstitial", &AdsManagerTest::LoadInterstitial},
        {"Request interstitial", &AdsManagerTest::RequestInterstitial},
        {"Show interstitial", &AdsManagerTest::ShowInterstitial},
        {"Load rewarded video", &AdsManagerTest::LoadRewardedVideo},
        {"Request rewarded video", &AdsManagerTest::RequestRewardedVideo},
        {"Show rewarded video", &AdsManagerTest::ShowRewardedVideo},
    };
    for (const auto& b : buttons)
        Bind(UiBuild::Button(b.label, b.label, c), screen, b.action);
    Engine::Button* back = UiBuild::Button("Back", "Back", c);
    back->onClick.Add(std::function<void()>([] { Engine::SceneManager::LoadScene(kBackScene); }));
    BuildDeveloperExtras(c);
}

// Makes a panel with a fade group and puts it at once into one of two settled states, shown and
// active or hidden and inactive, so a caller never gets a group that is half way between.
Engine::CanvasGroup* Group(const std::string& name, Transform* parent, bool shown) {
    GameObject* panel = UiBuild::Panel(name, parent);
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    if (shown)
        Extensions::Engine::UI::ShowAndActivate(*group);
    else
        Extensions::Engine::UI::HideAndDeactivate(*group);
    return group;
}

CharacterPortrait* Portrait(const std::string& name, Transform* parent) {
    GameObject* go = UiBuild::Panel(name, parent);
    auto* portrait = go->AddComponent<CharacterPortrait>();
    // The image is a child of the portrait's object, so moving or hiding that object takes the
    // picture along.
    portrait->characterImage = UiBuild::Image("Character", &go->transform());
    return portrait;
}

void BuildTestingSelectionScene() {
    Engine::Canvas* canvas = UiBuild::Canvas("Canvas", nullptr);
    Transform* c = &canvas->transform();
    GameObject* root = GameObject::Create("TestingSelectionScreen", c);
    root->SetActive(false);  // the fields are set before it is created
    auto* screen = root->AddComponent<TestingSelectionScreen>();
    Transform* t = &root->transform();
    // Only the first of the three groups starts shown, so the scene opens on the choice between
    // normal, host and join. Buttons are parented to the group of their step and come and go with
    // it.
    Engine::CanvasGroup* online = Group("OnlineScreen", t, true);
    Engine::CanvasGroup* characters = Group("CharacterSelectionScreen", t, false);
    Engine::CanvasGroup* stages = Group("StageSelectionScreen", t, false);
    screen->onlineScreen = online;
    screen->characterSelectionScreen = characters;
    screen->stageSelectionScreen = stages;
    Bind(UiBuild::Button("Normal", "Normal", &online->transform()), screen,
         &TestingSelectionScreen::NormalButton);
    Bind(UiBuild::Button("HostOnline", "Host online", &online->transform()), screen,
         &TestingSelectionScreen::HostOnlineButton);
    Bind(UiBuild::Button("JoinOnline", "Join online", &online->transform()), screen,
         &TestingSelectionScreen::JoinOnlineButton);
    // The toggle, the player labels and the portraits sit on the root and not in a group, so they
    // stay visible whichever step is showing.
    screen->onlineActive = UiBuild::Toggle("OnlineActive", "Online", false, t);
    screen->selectionButtonHolder =
        &UiBuild::Panel("Buttons", &characters->transform())->transform();
    // This is a template's name, not an object. FightRoadScreens::RegisterTemplates must have
    // registered it by the time the name is looked up.
    screen->selectionButtonTemplate = FightRoadScreens::kCharacterButtonTemplate;
    screen->playerOneLabel = &UiBuild::Label("PlayerOneLabel", "Player 1", t)->gameObject();
    screen->playerOne = Portrait("PlayerOne", t);
    screen->playerTwoLabel = &UiBuild::Label("PlayerTwoLabel", "Player 2", t)->gameObject();
    screen->playerTwo = Portrait("PlayerTwo", t);
    // The stage handlers hold this reference and test it on each press, so a press after the
    // screen is gone does nothing.
    Engine::Ref<TestingSelectionScreen> ref = screen;
    for (int i = 0; i < 2; ++i) {
        Engine::Button* stage =
            UiBuild::Button("Stage" + std::to_string(i + 1), "Stage " + std::to_string(i + 1),
                            &stages->transform());
        // The index is captured by value because the loop variable is gone when a press arrives.
        // Names count from one and the index from zero: i = 0 gives "Stage1" with the caption
        // "Stage 1" and calls StageButtonPressed(0).
        stage->onClick.Add([ref, i] {
            if (ref)
                ref->StageButtonPressed(i);
        });
        screen->stageButtons.emplace_back(stage);
    }
    // Must stay after the last field assignment, because this is where the screen wakes. What
    // follows belongs to the canvas and does not depend on the screen.
    root->SetActive(true);
    Engine::Button* back = UiBuild::LocalizedButton("BackButton", "UI.Button.Back", c);
    back->onClick.Add(std::function<void()>([] { Engine::SceneManager::LoadScene(kBackScene); }));
    GameObject* gym = GameObject::Create("GymChecker", c);
    // The text is added before the checker, so it is already on the object when the checker
    // arrives.
    gym->AddComponent<Engine::Text>();
    gym->AddComponent<GymChecker>();
    BuildDeveloperExtras(c);
}

// A side of the older pairing, asleep until the panel has prepared the fight; its discovery
// comes first, as the side looks for it when it wakes.
template <typename Side>
Side* NetworkSide(const std::string& name, Transform* parent) {
    const LanSettings& lan = LanSettings::Current();
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    auto* discovery = go->AddComponent<CustomNetworkDiscovery>();
    discovery->settings.address = lan.broadcastAddress;
    discovery->settings.listenAddress = lan.discoveryListenAddress;
    discovery->settings.port = lan.discoveryPort;
    // Host and client are both built by this function, so key, version, port and interval match by
    // construction. Giving one side a different value would break that.
    discovery->settings.key = 4567;
    discovery->settings.version = 1;
    discovery->settings.interval = 1.0;
    auto* side = go->AddComponent<Side>();
    side->serverPort = lan.serverPort;
    // The branch is dropped at compile time for CustomClient, so that type needs no listenAddress
    // member. An ordinary if would have to compile for both sides.
    if constexpr (std::is_same_v<Side, CustomHost>)
        side->listenAddress = lan.serverListenAddress;
    return side;
}

void BuildNetworkPlayScene() {
    Engine::Canvas* canvas = UiBuild::Canvas("Canvas", nullptr);
    Transform* c = &canvas->transform();
    auto* panel = GameObject::Create("NetworkPlayPanel", c)->AddComponent<NetworkPlayPanel>();
    panel->statusText = UiBuild::Label("Status", "Host or join", c);
    Bind(UiBuild::Button("PrepareHost", "Prepare a host fight", c), panel,
         &NetworkPlayPanel::PrepareHostFight);
    Bind(UiBuild::Button("PrepareClient", "Prepare a client fight", c), panel,
         &NetworkPlayPanel::PrepareClientFight);
    Bind(UiBuild::Button("Host", "Host", c), panel, &NetworkPlayPanel::HostButton);
    Bind(UiBuild::Button("Join", "Join", c), panel, &NetworkPlayPanel::JoinButton);
    // The panel keeps the whole objects, not the components, because a side is woken by activating
    // its object. Both are still inactive here.
    panel->hostSide = &NetworkSide<CustomHost>("CustomHost", c)->gameObject();
    panel->clientSide = &NetworkSide<CustomClient>("CustomClient", c)->gameObject();
    Engine::Button* back = UiBuild::Button("Back", "Back", c);
    back->onClick.Add(std::function<void()>([] { Engine::SceneManager::LoadScene(kBackScene); }));
    BuildDeveloperExtras(c);
}

}  // namespace

// Each registration pairs a name with a function that builds a complete object and returns its
// root, so the components are filled in before a caller sees them.
void RegisterDeveloperTemplates() {
    // For a package configuration that shows the older pairing's screens.
    Engine::Resources::RegisterTemplate("CustomCharacterSelectionScreen", [] {
        auto* root = GameObject::Create("CustomCharacterSelectionScreen");
        auto* screen = root->AddComponent<CustomCharacterSelectionScreen>();
        screen->selectSound = Engine::AudioClip::Create("menu_select", 0.3f);
        screen->cancelSound = Engine::AudioClip::Create("menu_cancel", 0.3f);
        screen->moveCursorSound = Engine::AudioClip::Create("menu_move_cursor", 0.2f);
        return root;
    });
    Engine::Resources::RegisterTemplate("CustomConnectionLostScreen", [] {
        auto* root = GameObject::Create("CustomConnectionLostScreen");
        root->AddComponent<CustomConnectionLostScreen>();
        return root;
    });
    Engine::Resources::RegisterTemplate(std::string(FPSManager::Template.Name), [] {
        // The canvas takes the same name as the registration, both from FPSManager::Template, so
        // the two cannot drift apart.
        Engine::Canvas* canvas =
            UiBuild::Canvas(std::string(FPSManager::Template.Name), nullptr, 100);
        GameObject* root = &canvas->gameObject();
        Engine::RichText* label = UiBuild::Label("FPSText", "FPS: 0.00", &root->transform());
        label->gameObject().SetActive(false);  // shown unless hidden in the build
        // The counter is added last, when its label already exists under the root and is switched
        // off.
        root->AddComponent<FPSManager>();
        return root;
    });
}

// The first two names come from ScenePanel's constants, so code using those constants agrees with
// the registration. The other two are literals, and a script has to spell them exactly as here.
void RegisterDeveloperScenes() {
    Engine::SceneManager::RegisterScene(ScenePanel::kIdentityTestScene, &BuildIdentityTestScene);
    Engine::SceneManager::RegisterScene(ScenePanel::kAdsTestScene, &BuildAdsTestScene);
    Engine::SceneManager::RegisterScene("TestingSelection", &BuildTestingSelectionScene);
    Engine::SceneManager::RegisterScene("CustomNetworkPlay", &BuildNetworkPlayScene);
}
