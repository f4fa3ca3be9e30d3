#include "scenes/GameManagerTemplate.h"

#include "content/CatalogueLoader.h"
#include "content/CharacterManager.h"
#include "content/DynamicAssetManager.h"
#include "content/StageManager.h"
#include "flow/BattleStatsManager.h"
#include "flow/FightManager.h"
#include "flow/GameManager.h"
#include "platform/engine/Engine.h"
#include "services/AdsManagerCustom.h"
#include "services/TimeManager.h"

namespace {

template <typename T>
T* AddManager(Engine::GameObject* root, const char* name) {
    return Engine::GameObject::Create(name, &root->transform())->AddComponent<T>();
}

}  // namespace

void RegisterGameManagerTemplate() {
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
        AddManager<FightManager>(root, "FightManager");
        return root;
    });
}
