#include "scenes/FightScenes.h"

#include "platform/engine/Engine.h"
#include "platform/fight/PackageScene.h"

void RegisterFightScenes() {
    Engine::SceneManager::RegisterScene("FenraTrainingRoom", [] {
        Engine::GameObject::Create("FightScene")->AddComponent<Fight::PackageScene>();
    });
}
