#include "scenes/GameManagerTemplate.h"

#include <type_traits>

#include "game/content/CatalogueLoader.h"
#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/fight/BattleStatsManager.h"
#include "game/fight/FightManager.h"
#include "game/menus/RateMePopup.h"
#include "game/navigation/PopupManager.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/LanSettings.h"
#include "game/story/StoryChapterContent.h"
#include "game/story/StoryModeManager.h"
#include "game/survival/SurvivalModeManager.h"
#include "game/rewards/RealtimeResourceManager.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Package.h"
#include "services/ads/AdsManagerCustom.h"
#include "services/time/TimeManager.h"

namespace {

// Returns the new component, not its object, so the caller can fill in its fields at once. T has
// to be a component type that AddComponent accepts.
template <typename T>
T* AddManager(Engine::GameObject* root, const char* name) {
    return Engine::GameObject::Create(name, &root->transform())->AddComponent<T>();
}

// A side of the local-network pairing, on its own object with its own discovery (added first:
// the side looks for it when it is created).
template <typename T>
T* AddNetworkSide(Engine::GameObject* root, const char* name) {
    // The settings are read while the template is being built. A change made to them later does
    // not reach objects that already exist.
    const LanSettings& lan = LanSettings::Current();
    auto* go = Engine::GameObject::Create(name, &root->transform());
    auto* discovery = go->AddComponent<CustomNetworkDiscovery>();
    discovery->settings.address = lan.broadcastAddress;
    discovery->settings.listenAddress = lan.discoveryListenAddress;
    discovery->settings.port = lan.discoveryPort;
    // Host and client both come through this function and therefore get the same key, version and
    // port. Setting one of them for a single side would break that agreement.
    discovery->settings.key = 4567;
    discovery->settings.version = 1;
    discovery->settings.interval = 1.0;
    discovery->settings.data = "";
    auto* side = go->AddComponent<T>();
    side->serverPort = lan.serverPort;
    // The branch is dropped at compile time for the client, so GameClient needs no listenAddress
    // member.
    if constexpr (std::is_same_v<T, GameHost>) {
        side->listenAddress = lan.serverListenAddress;
        // These values go into the fight package's shared configuration, not into the host object.
        // The configuration must already be available, since the pointer is used without a check.
        Fight::NetworkOptions& fight = Fight::Package::Config()->networkOptions;
        fight.listenAddress = lan.fightListenAddress;
        fight.port = lan.fightPort;
    }
    return side;
}

// The story manager with the shipped chapters' prototypes below it, inactive, so that their
// fields can be read without a map in play.
void AddStoryModeManager(Engine::GameObject* root) {
    auto* story = AddManager<StoryModeManager>(root, "StoryModeManager");
    auto* holder = Engine::GameObject::Create("StoryChapters", &story->transform());
    // The holder is switched off before the chapters are created below it, so they are inactive in
    // the scene from the start.
    holder->SetActive(false);
    // A name that gives no object, or an object without a StoryChapter, adds nothing to the list.
    // With three names and the second one failing, the third chapter lands at index 1, so
    // positions here need not match the shipped list.
    for (const std::string& name : StoryChapterContent::LoadShipped())
        if (Engine::GameObject* chapter =
                Engine::Resources::Instantiate(name, &holder->transform()))
            if (auto* component = chapter->GetComponent<StoryChapter>())
                story->storyChapterTemplates.emplace_back(component);
    // The first usable prototype becomes the starting chapter. The check matters because front()
    // on an empty list is undefined.
    if (!story->storyChapterTemplates.empty())
        story->InitializeStoryChapter(story->storyChapterTemplates.front().Get());
}

}  // namespace

void RegisterGameManagerTemplate() {
    // The rate-me timer asks for the rating popup; the game manager sits below the popups. The
    // timer starts again while the popup is open, so one already showing is left alone.
    GameManager::openRateMePopup = [] {
        if (PopupManager* popups = PopupManager::Instance();
            popups != nullptr && !popups->HasPopup<RateMePopup>())
            popups->ShowPopup<RateMePopup>();
    };
    Engine::Resources::RegisterTemplate("GameManager", [] {
        auto* root = Engine::GameObject::Create("GameManager");
        auto* manager = root->AddComponent<GameManager>();
        manager->ambientColor = Engine::Color(0.42f, 0.42f, 0.48f, 1.0f);
        manager->showingVideo = false;
        AddManager<DynamicAssetManager>(root, "DynamicAssetManager");
        auto* characters = AddManager<CharacterManager>(root, "CharacterManager");
        auto* stages = AddManager<StageManager>(root, "StageManager");
        if (auto catalogues = CatalogueLoader::LoadShipped()) {
            characters->characterSet = catalogues->characters;
            stages->stageSet = catalogues->stages;
        }
        AddManager<AdsManagerCustom>(root, "AdsManagerCustom");
        AddManager<BattleStatsManager>(root, "BattleStatsManager");
        AddManager<TimeManager>(root, "TimeManager");
        AddNetworkSide<GameHost>(root, "GameHost");
        AddNetworkSide<GameClient>(root, "GameClient");
        AddManager<FightManager>(root, "FightManager");
        AddStoryModeManager(root);
        AddManager<SurvivalModeManager>(root, "SurvivalModeManager");
        // The energy the upper bar is drawn for: ten units, one every ten minutes.
        auto* resources = AddManager<RealtimeResourceManager>(root, "RealtimeResourceManager");
        RealtimeResource energy;
        energy.name = "Energy";
        energy.currentValue = 10;
        energy.secondsToCharge = 600;
        energy.chargeInterval = 600;
        energy.chargableMaximum = 10;
        energy.obtainableMaximum = 99;
        resources->resourceList.push_back(energy);
        return root;
    });
}
