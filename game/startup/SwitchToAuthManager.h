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

    Engine::Ref<TesmaroSystem::IdentityManager> identity;
};
