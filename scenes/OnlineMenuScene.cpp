/*
 * Assembles the online menu in code, along with the two popups that pick the host or client role.
 * Registration hands the scene manager a builder function under the scene's name and puts a
 * network shutdown hook on the main menu's manager. The popup builders stand apart from the scene:
 * RegisterAll takes their addresses through the GamePopups list.
 */
#include "scenes/OnlineMenuScene.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/menus/MainMenuSceneManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/OnlineMenuSceneManager.h"
#include "game/online/OnlineModePopup.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/online/SyncScreen.h"
#include "game/pick/CharacterPickScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/UiBuild.h"

namespace {

using UiBuild::Localized;

using Engine::GameObject;
using Engine::Transform;

using UiBuild::Bind;

void BuildSyncScreen(ScreenManager* manager, Transform* canvas) {
    auto* sync = UiBuild::Screen<SyncScreen>(manager, "SyncScreen", canvas);
    sync->timeOut = 15.0f;
    sync->titleText = UiBuild::Label("Title", "", &sync->transform());
    Bind(Localized(UiBuild::Button("CancelButton", " ", &sync->transform()), "UI.Button.Cancel"),
         sync, &SyncScreen::CancelButtonAction);
}

void BuildOnlineMenuScene() {
    Engine::Canvas* canvas = UiBuild::Canvas("Canvas", nullptr);
    auto* manager = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
    BuildSyncScreen(manager, &canvas->transform());
    // This builder is given only the canvas, not the manager, so the screen it returns has to be
    // put in the manager's list here.
    manager->screens.emplace_back(FightRoadScreens::BuildCharacterPickScreen(&canvas->transform()));
    // The controller looks for its screens when it is created: it comes last.
    auto* controller =
        GameObject::Create("OnlineMenuSceneManager")->AddComponent<OnlineMenuSceneManager>();
    // Neither role is forced by the scene. Both flags are set after AddComponent has returned, so
    // code that runs during creation cannot rely on these assignments.
    controller->forceHost = false;
    controller->forceClient = false;
}

}  // namespace

void RegisterOnlineMenuScene() {
    Engine::SceneManager::RegisterScene("OnlineMenu", &BuildOnlineMenuScene);
    // The main menu ends whatever pairing was left running.
    MainMenuSceneManager::shutDownLocalNetwork = [] {
        // The manager is looked up at each call and not captured, so the hook keeps no pointer
        // that could outlive it. Without a manager there is nothing to end.
        GameManager* gm = GameManager::Instance();
        if (gm == nullptr)
            return;
        // Host and client are tested separately: either, both or neither may be present, and each
        // one found is shut down.
        if (GameHost* host = gm->Get<GameHost>())
            host->Deinitialize();
        if (GameClient* client = gm->Get<GameClient>())
            client->Deinitialize();
    };
}

template <>
GameObject* BuildPopup<SelectClientHostPopUp>() {
    UiBuild::PopupFrame<SelectClientHostPopUp> frame;
    Transform* panel = frame.panel();
    Localized(UiBuild::Label("Title", "", panel), "Popup.SelectClientHost.Title");
    Localized(UiBuild::Label("Caption", "", panel), "Popup.SelectClientHost.Caption");
    // The popup component has to exist before the buttons, because Bind needs the object whose
    // method a click calls.
    auto* popup = frame.AddPopup();
    Bind(UiBuild::LocalizedButton("HostButton", "UI.Button.Host", panel), popup,
         &SelectClientHostPopUp::SelectHost);
    Bind(UiBuild::LocalizedButton("JoinButton", "UI.Button.Join", panel), popup,
         &SelectClientHostPopUp::SelectClient);
    Bind(UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", panel), popup,
         &SelectClientHostPopUp::ClosePanel);
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<OnlineModePopup>() {
    UiBuild::PopupFrame<OnlineModePopup> frame;
    Transform* panel = frame.panel();
    Localized(UiBuild::Label("Title", "", panel), "Popup.OnlineMode.Title");
    auto* popup = frame.AddPopup();
    // Host and join share their text keys with SelectClientHostPopUp, so changing either text
    // changes both popups.
    Bind(Localized(UiBuild::Button("CreateButton", " ", panel), "UI.Button.Host"), popup,
         &OnlineModePopup::CreateGameButtonAction);
    Bind(Localized(UiBuild::Button("JoinButton", " ", panel), "UI.Button.Join"), popup,
         &OnlineModePopup::JoinToGameButtonAction);
    return &popup->gameObject();
}
