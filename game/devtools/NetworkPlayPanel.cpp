/*
 * Drives the pairing from two pairs of buttons. Prepare requests an ordinary fight from the fight
 * manager so that a player fighter exists; HostButton or JoinButton then goes through Wake, which
 * checks for that fighter, switches the game to online play, swaps the package's screens and
 * activates one side's object. From there the side works by itself and Update only reads its
 * progress. The swapped package settings are kept in before_ and put back in OnDestroy.
 */
#include "game/devtools/NetworkPlayPanel.h"

#include <vector>

#include "game/content/CharacterManager.h"
#include "game/core/FightHandOver.h"
#include "game/core/GameManager.h"
#include "game/devtools/CustomHost.h"
#include "game/fight/FightManager.h"
#include "platform/fight/Package.h"

namespace {

FightManager* Fights() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<FightManager>() : nullptr;
}

}  // namespace

void NetworkPlayPanel::Status(const std::string& text) {
    if (Engine::Text* label = statusText.Get())
        label->text = text;
}

void NetworkPlayPanel::PrepareHostFight() {
    Prepare(true);
}

void NetworkPlayPanel::PrepareClientFight() {
    Prepare(false);
}

void NetworkPlayPanel::Prepare(bool host) {
    GameManager* game = GameManager::Instance();
    CharacterManager* catalogue = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    FightManager* fights = Fights();
    // Two fighters are required because ids[0] and ids[1] are both read below.
    if (catalogue == nullptr || fights == nullptr || catalogue->CharacterCount() < 2) {
        Status("The fight cannot be prepared: no fighter catalogue");
        return;
    }
    const std::vector<int> ids = catalogue->GetAllIdentifiers();
    // Removing first keeps a single subscription when Prepare is pressed again, so a failure is
    // not handled twice.
    fights->OnFightPreparationFail.Remove(this,
                                          &NetworkPlayPanel::FightManager_OnFightPreparationFail);
    fights->OnFightPreparationFail.Add(this,
                                       &NetworkPlayPanel::FightManager_OnFightPreparationFail);
    Status(kPreparing);
    if (game != nullptr)
        game->gameMode = PlayMode::Versus;
    // The fight's picks, as a pick screen leaves them: its report names these two.
    FighterPicks::player1CharacterID = host ? ids[0] : ids[1];
    // The order is mirrored for the joining device. With catalogue identifiers 4 and 9 first, the
    // host prepares 4 against 9 and the client 9 against 4, so the two devices bring different
    // player fighters.
    FighterPicks::player2CharacterID = host ? ids[1] : ids[0];
    fights->RequestFight(FighterPicks::player1CharacterID, FighterPicks::player2CharacterID, 0);
}

void NetworkPlayPanel::OnDestroy() {
    // Done ahead of the manager check, because the package's settings have to be put back even
    // when the game manager is already gone.
    RestorePackageScreens();
    if (GameManager::Instance() == nullptr)
        return;
    if (FightManager* fights = Fights())
        fights->OnFightPreparationFail.Remove(
            this, &NetworkPlayPanel::FightManager_OnFightPreparationFail);
}

void NetworkPlayPanel::FightManager_OnFightPreparationFail(const std::string& message) {
    Status("The fight cannot be prepared: " + message);
}

void NetworkPlayPanel::Wake(Engine::Ref<Engine::GameObject>& side, const char* status) {
    // The role is never set back to None, so one panel wakes one side at most; later presses of
    // either button do nothing.
    if (role_ != Role::None)
        return;
    const FightManager* fights = Fights();
    if (fights == nullptr || fights->PlayerGameCharacter() == nullptr) {
        Status(kNoFight);
        return;
    }
    // Tells the sides apart by address, which works only because `side` is a reference to the
    // member itself. Passed by value it would never match hostSide, and both buttons would act as
    // the client.
    role_ = &side == &hostSide ? Role::Host : Role::Client;
    // The fight to come is this side's online fight: the client's own fighter is player 2.
    if (GameManager* game = GameManager::Instance()) {
        game->gameMode = PlayMode::Online;
        game->isNetworkHost = role_ == Role::Host;
    }
    // The screens and the game mode are settled before the object is activated, as activation can
    // run the side's Awake, and the host's Awake already asks the package to host.
    UsePairingScreens();
    if (Engine::GameObject* go = side.Get())
        go->SetActive(true);
    Status(status);
}

void NetworkPlayPanel::UsePairingScreens() {
    auto config = Fight::Package::Config();
    // Remembered only the first time; a second pass would record the pairing's own screens as the
    // ones to restore.
    if (!before_)
        before_ = PackageScreens{config->guiOptions.characterSelectionScreen,
                                 config->guiOptions.connectionLostScreen,
                                 config->networkOptions.characterSelection};
    config->guiOptions.characterSelectionScreen = kSelectionScreen;
    config->guiOptions.connectionLostScreen = kConnectionLostScreen;
    config->networkOptions.characterSelection = true;
}

void NetworkPlayPanel::RestorePackageScreens() {
    if (!before_)
        return;
    auto config = Fight::Package::Config();
    config->guiOptions.characterSelectionScreen = before_->characterSelection;
    config->guiOptions.connectionLostScreen = before_->connectionLost;
    config->networkOptions.characterSelection = before_->selectionOnLink;
    // Emptied so that a further restore does nothing and a later swap remembers the settings
    // afresh.
    before_.reset();
}

void NetworkPlayPanel::HostButton() {
    Wake(hostSide, kHosting);
}

void NetworkPlayPanel::JoinButton() {
    Wake(clientSide, kLooking);
}

void NetworkPlayPanel::Update() {
    // The two sides report differently: the host through its component's ReadySent, the client
    // through the role the package has taken on.
    if (role_ == Role::Host) {
        const Engine::GameObject* go = hostSide.Get();
        const CustomHost* host = go != nullptr ? go->GetComponent<CustomHost>() : nullptr;
        if (host != nullptr && host->ReadySent())
            Status(kClientReady);
    } else if (role_ == Role::Client && Fight::Package::Role() == Fight::NetworkRole::Client) {
        Status(kJoined);
    }
}
