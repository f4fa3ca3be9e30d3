#pragma once

#include <string>

#include "foundation/Singleton.h"
#include "platform/engine/Engine.h"

namespace TesmaroSystem {
class IdentityManager;
class Record;
}  // namespace TesmaroSystem

// Moves a guest player to the platform's game services, keeping the more valuable of the two
// games, and remembers the mode in the stored setting "authmode".
class SwitchToAuthManager : public Singleton<SwitchToAuthManager> {
public:
    static constexpr const char* TypeName = "SwitchToAuthManager";
    static constexpr TemplateAttribute Template{"SwitchToAuthManager", true};
    static constexpr const char* kAuthModeKey = "authmode";

    // Raised after every switch, once its outcome is settled.
    Engine::Event<> OnSwitchToAuthFinished;
    bool alreadyAsked = false;

    void SwitchToAuth();
    // Only puts the worth function in place: the mode and "authmode" stay as they are.
    void SwitchToGuest();
    // Follows the next switch of the identity manager that another caller starts (the identity
    // test scene) as one of its own: the held game is stored in the mode the switch reached and
    // that mode is remembered.
    void FollowSwitch();
    // The player has signed out outside the settings (the identity test scene): saving goes back
    // to the guest store, which takes the held game once the guest is signed in, and "authmode"
    // becomes 0, so the next start opens what this run saves.
    void SignedOut();

    // The worth of a saved game: a million per owned fighter and per level, plus the gems,
    // summed in single precision.
    static float WorthCalculator(const TesmaroSystem::Record& data);

    void OnDestroy() override;

private:
    void Unsubscribe();
    void IdentityManager_OnSwitchComplete(const TesmaroSystem::Record& game);
    void IdentityManager_OnSwitchFail(const std::string& message);
    void IdentityManager_OnGameSaveSuccess();
    void IdentityManager_OnGameSaveFail(const std::string& message);
    void IdentityManager_OnGuestLogInSuccess();

    Engine::Ref<TesmaroSystem::IdentityManager> identity;
};
