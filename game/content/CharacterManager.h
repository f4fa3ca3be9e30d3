#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/tuple/Tuple.h"
#include "game/content/CharacterExceptions.h"
#include "game/content/CharacterSet.h"
#include "game/content/DynamicAssetManager.h"
#include "platform/engine/Engine.h"

// The fighter catalogue at run time: lookups, and loads of fighter definitions through the
// asset loader, answered by events.
class CharacterManager : public Engine::Component {
public:
    using RequestPair = Extensions::Tuple::Tuple<int, int>;  // (fighter, request identifier)

    std::shared_ptr<CharacterSet> characterSet;
    std::vector<RequestPair> pendingRequests;

    Engine::Event<const std::string&> OnCharacterDefinitionDownloadFail;
    Engine::Event<int> OnCharacterDefinitionDownloadSuccess;

    // The asset loader whose answers this catalogue follows. Found when created (on this object,
    // above it, or else the first active one); whoever assembles the managers may set it instead.
    void SetAssetManager(DynamicAssetManager* manager);
    DynamicAssetManager* AssetManager() const { return assets_.Get(); }

    // Throws NonExistingCharacterException for an identifier the catalogue lacks.
    GameCharacter& GetCharacter(int id) const;
    bool IsCharacterAvailable(int id) const;
    bool IsCharacterDownloaded(int id) const;
    const GameCharacterInspectorList& GetAllCharacters() const;
    std::vector<int> GetAllIdentifiers() const;
    int CharacterCount() const;
    std::shared_ptr<GameCharacterAnimations> DefaultAnimations() const;
    std::shared_ptr<GameCharacterRegularMoveSet> DefaultRegularMoveSet() const;
    // The bundle address of every fighter whose definition lies in a bundle, in catalogue order.
    std::vector<std::string> GetAllURIs() const;

    // Starts a load of the fighter's definition, every call a new one, and returns its request
    // identifier. With no asset loader the failure is raised inside the call and -1 returned.
    // Throws for an identifier the catalogue lacks.
    int RetrieveFullCharacter(int characterId);
    // Whether the request is still waiting for its answer.
    bool IsRequestPending(int requestId) const;

    void Awake() override;
    void OnDestroy() override;

    void DynamicAssetManager_OnAssetLoadSuccess(int requestId, const Engine::AssetObject& asset);
    void DynamicAssetManager_OnAssetLoadError(int requestId, const std::string& message);

private:
    GameCharacter* Find(int id) const;
    // Removes every pair of the request; the fighter of the first one, if any.
    std::optional<int> TakePending(int requestId);

    Engine::Ref<DynamicAssetManager> assets_;
};
