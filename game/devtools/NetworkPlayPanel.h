#pragma once

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// The developer panel of the older local-network pairing. The pairing expects a prepared fight:
// "Prepare" runs one (the catalogue's first fighter against its second, or the other way round
// for the joining device), which ends back in the main menu; opened again, the panel wakes the
// hosting or the joining side and shows how far the pairing is. While a side is awake the
// package links the devices through the older pairing's screens (character selection, whose
// start begins the fight, and connection lost), and the fight is an online one of that side.
class NetworkPlayPanel : public Engine::Component {
public:
    static constexpr const char* kPreparing = "Preparing the fight";
    static constexpr const char* kNoFight = "No fight has been prepared";
    static constexpr const char* kHosting = "Hosting: waiting for a client";
    static constexpr const char* kClientReady = "The client is ready";
    static constexpr const char* kLooking = "Looking for a host";
    static constexpr const char* kJoined = "Joined the host's fight";
    static constexpr const char* kSelectionScreen = "CustomCharacterSelectionScreen";
    static constexpr const char* kConnectionLostScreen = "CustomConnectionLostScreen";

    Engine::Ref<Engine::GameObject> hostSide;
    Engine::Ref<Engine::GameObject> clientSide;
    Engine::Ref<Engine::Text> statusText;

    // For the hosting device (host) or the joining one.
    void PrepareHostFight();
    void PrepareClientFight();
    void HostButton();
    void JoinButton();

    void OnDestroy() override;
    void Update() override;

    void FightManager_OnFightPreparationFail(const std::string& message);

private:
    void Prepare(bool host);
    void Wake(Engine::Ref<Engine::GameObject>& side, const char* status);
    void Status(const std::string& text);

    void UsePairingScreens();
    void RestorePackageScreens();

    enum class Role { None, Host, Client } role_ = Role::None;
    // The package's screens before the pairing's, given back when the panel goes.
    struct PackageScreens {
        std::string characterSelection;
        std::string connectionLost;
        bool selectionOnLink = false;
    };
    std::optional<PackageScreens> before_;
};
