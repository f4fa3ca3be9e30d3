#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/SavedData.h"
#include "scenes/Scenes.h"
#include "services/TesmaroUtils.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/StandaloneStorage.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

// A fresh engine with the game's object templates, and managers that forget the previous run.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        SingletonTestAccess::ResetAll();
        EngineFixture::SetUp();
        RegisterGameTemplates();
    }
    // A second run of the game on the same data folder.
    void RestartGame() {
        Restart();
        SingletonTestAccess::ResetAll();
        RegisterGameTemplates();
    }
    // A signed-in guest identity over the plain file "guest.dat", so saves reach the disk.
    TesmaroSystem::IdentityManager* MakeGuestIdentity(bool waitForLogin = true) {
        auto* go = Engine::GameObject::Create("IdentityManager");
        auto* identity = go->AddComponent<TesmaroSystem::IdentityManager>();
        auto* guest = Engine::GameObject::Create("Guest", &go->transform());
        guest->AddComponent<TesmaroSystem::StandaloneLogin>()->artificialDelay = 0;
        guest->AddComponent<TesmaroSystem::StandaloneStorage>();
        guest->AddComponent<TesmaroSystem::StandaloneAchievements>();
        identity->androidGuestServices = guest;
        identity->guestFileName = kGuestFile;
        identity->InitializeAsGuest();
        identity->LogIn();
        if (waitForLogin)
            runtime->RunFor(0.1);
        return identity;
    }
    // The guest file's bytes, empty when there is none.
    std::string GuestFileText() {
        auto bytes = Engine::Files::ReadAllBytes(Engine::Files::Combine(dataDir, kGuestFile));
        return bytes ? *bytes : std::string();
    }
    // The saved game stored in the guest file (throws when it does not read).
    SavedData StoredGame() {
        const std::string text = GuestFileText();
        std::vector<std::uint8_t> raw(text.begin(), text.end());
        return TesmaroSystem::TesmaroUtils::DeserializeObject<SavedData>(raw);
    }
    static constexpr const char* kGuestFile = "guest.dat";

    void TearDown() override {
        EngineFixture::TearDown();
        SingletonTestAccess::ResetAll();
    }
};
