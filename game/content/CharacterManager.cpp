/*
 * Looks fighters up in the character set and fetches their definitions through an asset loader.
 * RetrieveFullCharacter notes which fighter each request belongs to; the loader's events later
 * come back with the request identifier, and TakePending turns it into the fighter. The definition
 * is then stored on the fighter and the outcome announced. All lookups cope with a null set, and
 * loader events for requests made elsewhere are ignored.
 */
#include "game/content/CharacterManager.h"

#include <algorithm>

// Moves both event subscriptions from the old loader to the new one. Passing null only detaches,
// and passing the same loader again leaves one subscription, because removal comes first.
void CharacterManager::SetAssetManager(DynamicAssetManager* manager) {
    if (DynamicAssetManager* old = assets_.Get()) {
        old->OnAssetLoadSuccess.Remove(this,
                                       &CharacterManager::DynamicAssetManager_OnAssetLoadSuccess);
        old->OnAssetLoadError.Remove(this, &CharacterManager::DynamicAssetManager_OnAssetLoadError);
    }
    assets_ = manager;
    if (manager != nullptr) {
        manager->OnAssetLoadSuccess.Add(this,
                                        &CharacterManager::DynamicAssetManager_OnAssetLoadSuccess);
        manager->OnAssetLoadError.Add(this,
                                      &CharacterManager::DynamicAssetManager_OnAssetLoadError);
    }
}

void CharacterManager::Awake() {
    // A loader set before Awake is kept.
    if (!assets_)
        SetAssetManager(DynamicAssetManager::FindFor(*this));
}

void CharacterManager::OnDestroy() {
    // Without this the loader would keep handlers that point to a destroyed manager.
    SetAssetManager(nullptr);
}

// A linear search that skips null entries; if two fighters share an identifier, the first one
// wins.
GameCharacter* CharacterManager::Find(int id) const {
    if (characterSet == nullptr)
        return nullptr;
    for (const auto& c : characterSet->Characters())
        if (c != nullptr && c->Identifier() == id)
            return c.get();
    return nullptr;
}

// For callers that take the identifier to be valid: an unknown one throws, where Find gives null.
GameCharacter& CharacterManager::GetCharacter(int id) const {
    GameCharacter* c = Find(id);
    if (c == nullptr)
        throw NonExistingCharacterException(id);
    return *c;
}

bool CharacterManager::IsCharacterAvailable(int id) const {
    return Find(id) != nullptr;
}

bool CharacterManager::IsCharacterDownloaded(int id) const {
    const GameCharacter* c = Find(id);
    return c != nullptr && c->CharacterDefinition() != nullptr;
}

const GameCharacterInspectorList& CharacterManager::GetAllCharacters() const {
    // The result is a reference, so the empty list must outlive the call; hence the static.
    static const GameCharacterInspectorList kNone;
    return characterSet != nullptr ? characterSet->Characters() : kNone;
}

std::vector<int> CharacterManager::GetAllIdentifiers() const {
    std::vector<int> ids;
    for (const auto& c : GetAllCharacters())
        if (c != nullptr)
            ids.push_back(c->Identifier());
    return ids;
}

int CharacterManager::CharacterCount() const {
    return characterSet != nullptr ? characterSet->Count() : 0;
}

std::shared_ptr<GameCharacterAnimations> CharacterManager::DefaultAnimations() const {
    return characterSet != nullptr ? characterSet->DefaultAnimations() : nullptr;
}

std::shared_ptr<GameCharacterRegularMoveSet> CharacterManager::DefaultRegularMoveSet() const {
    return characterSet != nullptr ? characterSet->DefaultRegularMoveSet() : nullptr;
}

// Lists bundle addresses from the android paths only. Built-in fighters are left out, and an
// address shared by several fighters appears once for each.
std::vector<std::string> CharacterManager::GetAllURIs() const {
    std::vector<std::string> uris;
    for (const auto& c : GetAllCharacters()) {
        const ResourcePath& p = c->DefinitionPath().androidResourcePath;
        if (p.location == ResourceLocation::AssetBundle)
            uris.push_back(p.bundleUri);
    }
    return uris;
}

// Throws for an unknown fighter before anything is requested. Otherwise returns the request
// identifier, or -1 without a loader, in which case the failure event has already been raised when
// the call returns.
int CharacterManager::RetrieveFullCharacter(int characterId) {
    GameCharacter& character = GetCharacter(characterId);
    if (!assets_)
        SetAssetManager(DynamicAssetManager::FindFor(*this));
    DynamicAssetManager* assets = assets_.Get();
    if (assets == nullptr) {
        // Answered, or whoever waits for the definition would wait for ever.
        Engine::Log::Error("[CharacterManager] No asset loader to load character definitions.");
        OnCharacterDefinitionDownloadFail.Invoke(fmt::format(
            "Unable to download character definition. {0}", DynamicAssetManager::kNoLoaderMessage));
        return -1;
    }
    const int requestId = assets->LoadAssetAsync<::CharacterDefinition>(
        character.DefinitionPath().androidResourcePath);
    // The identifier is known only now, so the pair is stored after the call; an answer is matched
    // only once this line has run.
    pendingRequests.emplace_back(characterId, requestId);
    return requestId;
}

bool CharacterManager::IsRequestPending(int requestId) const {
    return std::any_of(pendingRequests.begin(), pendingRequests.end(),
                       [requestId](const RequestPair& p) { return p.Item2() == requestId; });
}

// Gives the fighter of a request and forgets the request, or gives nothing if it is not pending.
// Both handlers call this before raising their event, so a listener sees the request as finished
// and may start another.
std::optional<int> CharacterManager::TakePending(int requestId) {
    std::optional<int> characterId;
    for (const auto& pair : pendingRequests) {
        if (pair.Item2() == requestId) {
            characterId = pair.Item1();
            break;
        }
    }
    if (characterId)
        std::erase_if(pendingRequests,
                      [requestId](const RequestPair& p) { return p.Item2() == requestId; });
    return characterId;
}

void CharacterManager::DynamicAssetManager_OnAssetLoadSuccess(int requestId,
                                                              const Engine::AssetObject& asset) {
    const std::optional<int> characterId = TakePending(requestId);
    if (!characterId)
        return;  // another requester's answer
    // The fighter is looked up again because the set may have changed during the load. The success
    // event follows even if the fighter is gone.
    if (GameCharacter* c = Find(*characterId))
        c->SetCharacterDefinition(asset.As<::CharacterDefinition>());
    OnCharacterDefinitionDownloadSuccess.Invoke(*characterId);
}

void CharacterManager::DynamicAssetManager_OnAssetLoadError(int requestId,
                                                            const std::string& message) {
    if (!TakePending(requestId))
        return;
    OnCharacterDefinitionDownloadFail.Invoke(
        fmt::format("Unable to download character definition. {0}", message));
}
