#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/content/AudioManager.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/navigation/ScreenManager.h"
#include "scenes/MenuPopupTemplates.h"
#include "scenes/MenuScenes.h"
#include "services/identity/IdentityManager.h"
#include "services/time/TimeManager.h"
#include "support/GameFixture.h"

// The menu scenes over a signed-in guest whose game is kept in a plain file, with the network
// time asked of the loopback only.
class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Localization::Initialize();
        Localization::SetCurrentLanguage("en");
        RegisterMenuScenes();
        if (!Engine::Resources::HasTemplate("AudioManager"))
            Engine::Resources::RegisterTemplate("AudioManager", [] {
                auto* root = Engine::GameObject::Create("AudioManager");
                root->AddComponent<AudioManager>();
                return root;
            });
        GameManager* game = GameManager::Instance();
        if (auto* time = game->Get<TimeManager>()) {
            time->timeServerHost = "127.0.0.1";
            time->timeServerPort = 9;
        }
        MakeIdentity();
    }
    void TearDown() override {
        Localization::SetCurrentLanguage("en");
        GameFixture::TearDown();
    }

    // The guest identity lives through the scene loads, as the preloader's does.
    TesmaroSystem::IdentityManager* MakeIdentity() {
        TesmaroSystem::IdentityManager* identity = MakeGuestIdentity(false);
        Engine::DontDestroyOnLoad(&identity->gameObject());
        runtime->RunFor(0.1);
        return identity;
    }

    // Loads the main menu with the given start screen and lets its first screen come up.
    void EnterMainMenu(GameScreen start = GameScreen::Main) {
        GameManager::Instance()->mainMenuInitialScreen = start;
        Engine::SceneManager::LoadScene("MainMenu");
        Frames(3);
    }
    static ScreenManager* Screens() { return Engine::FindObjectOfType<ScreenManager>(); }
    template <typename S>
    static S* ScreenOf() {
        return Screens()->GetScreenOfType<S>();
    }
    // The shipped fighters' catalogue under the game manager, once.
    static void AddShippedFighters() {
        GameManager* game = GameManager::Instance();
        if (game->Get<CharacterManager>() != nullptr)
            return;
        auto shipped = CatalogueLoader::LoadShipped();
        ASSERT_TRUE(shipped);
        Engine::Transform* root = &game->transform();
        Engine::GameObject::Create("DynamicAssetManager", root)
            ->AddComponent<DynamicAssetManager>();
        Engine::GameObject::Create("CharacterManager", root)
            ->AddComponent<CharacterManager>()
            ->characterSet = shipped->characters;
    }
    static std::string Shown() {
        ScreenManager* screens = Screens();
        return screens != nullptr && screens->currentScreen ? screens->currentScreen->name()
                                                            : std::string();
    }
};
