/*
 * Subscribes to the identity manager's connection event and writes the state into the text
 * component on the same object. Start sets this up and OnDisable undoes it, using the manager
 * reference stored in between.
 */
#include "game/startup/LoginStatusWatcher.h"

#include "platform/ui/Text.h"
#include "services/identity/IdentityManager.h"

using TesmaroSystem::IdentityManager;
using TesmaroSystem::LoginStatus;

void LoginStatusWatcher::Start() {
    Initialize();
}

void LoginStatusWatcher::Initialize() {
    IdentityManager* identity = IdentityManager::Instance();
    if (identity == nullptr)
        return;
    identity_ = identity;
    identity->OnConnectionChange.Add(this, &LoginStatusWatcher::IdentityManager_OnConnectionChange);
    // Shows the state as it is now, without waiting for the first event.
    Show(identity->IsLoggedIn());
}

void LoginStatusWatcher::OnDisable() {
    if (IdentityManager* identity = identity_.Get())
        identity->OnConnectionChange.Remove(
            this, &LoginStatusWatcher::IdentityManager_OnConnectionChange);
    identity_.Reset();
}

void LoginStatusWatcher::IdentityManager_OnConnectionChange(LoginStatus status) {
    // Any status other than Connected is shown as disconnected.
    Show(status == LoginStatus::Connected);
}

void LoginStatusWatcher::Show(bool connected) {
    Engine::Text* label = GetComponent<Engine::Text>();
    // Without a text component on this object, updates are simply dropped.
    if (label == nullptr)
        return;
    label->text = connected ? kConnected : kDisconnected;
    label->color = connected ? Engine::Color::Green() : Engine::Color::Red();
}
