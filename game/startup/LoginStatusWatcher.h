#pragma once

#include "platform/engine/Engine.h"
#include "services/identity/LoginStatus.h"

namespace TesmaroSystem {
class IdentityManager;
}

// Keeps the label on its own object showing whether the player is signed in: "CONNECTED" in
// green or "DISCONNECTED" in red.
class LoginStatusWatcher : public Engine::Component {
public:
    static constexpr const char* kConnected = "CONNECTED";
    static constexpr const char* kDisconnected = "DISCONNECTED";

    // Follows the identity manager's connection changes and shows the current state. Runs by
    // itself before the first frame; enabling the label again does not run it.
    void Initialize();

    void Start() override;
    void OnDisable() override;

private:
    void IdentityManager_OnConnectionChange(TesmaroSystem::LoginStatus status);
    void Show(bool connected);

    // The manager this label follows, so that leaving never makes a new one.
    Engine::Ref<TesmaroSystem::IdentityManager> identity_;
};
