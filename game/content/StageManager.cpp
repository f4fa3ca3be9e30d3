/*
 * Answers lookups in the stage catalogue and turns the asset loader's replies into stage events.
 * LoadStageDefinition notes a started request as a (stage, request) pair in stageRequests. The
 * loader's success or error reply takes that pair out through TakePending, and a success also puts
 * the definition on its GameStage before listeners hear of it. A stage that already holds its
 * definition is answered from there, without a request.
 */
#include "game/content/StageManager.h"

#include <algorithm>

void StageManager::SetAssetManager(DynamicAssetManager* manager) {
    // Detaching first keeps each handler subscribed once, even when the same manager is set again;
    // passing nullptr only detaches.
    if (DynamicAssetManager* old = assets_.Get()) {
        old->OnAssetLoadSuccess.Remove(this, &StageManager::DynamicAssetManager_OnAssetLoadSuccess);
        old->OnAssetLoadError.Remove(this, &StageManager::DynamicAssetManager_OnAssetLoadError);
    }
    assets_ = manager;
    if (manager != nullptr) {
        manager->OnAssetLoadSuccess.Add(this,
                                        &StageManager::DynamicAssetManager_OnAssetLoadSuccess);
        manager->OnAssetLoadError.Add(this, &StageManager::DynamicAssetManager_OnAssetLoadError);
    }
}

void StageManager::Awake() {
    // Replies to requests dropped here are ignored later, because TakePending no longer finds
    // them.
    stageRequests.clear();
    if (stageSet != nullptr)
        stageSet->Clean();
    // A manager set before Awake is kept rather than searched for again.
    if (!assets_)
        SetAssetManager(DynamicAssetManager::FindFor(*this));
}

void StageManager::OnDestroy() {
    SetAssetManager(nullptr);
}

std::vector<int> StageManager::StageIdentifiers() const {
    std::vector<int> ids;
    if (stageSet != nullptr)
        for (const auto& s : stageSet->Stages())
            ids.push_back(s->Identifier());
    return ids;
}

std::vector<std::string> StageManager::StageNames() const {
    std::vector<std::string> names;
    if (stageSet != nullptr)
        for (const auto& s : stageSet->Stages())
            names.push_back(s->Name());
    return names;
}

GameStage* StageManager::GetGameStage(int identifier) const {
    if (stageSet == nullptr)
        return nullptr;
    // The first match wins if two stages share an identifier.
    for (const auto& s : stageSet->Stages())
        if (s != nullptr && s->Identifier() == identifier)
            return s.get();
    return nullptr;
}

std::vector<std::string> StageManager::GetAllURIs() const {
    std::vector<std::string> uris;
    if (stageSet == nullptr)
        return uris;
    for (const auto& s : stageSet->Stages()) {
        const ResourcePath& p = s->DefinitionPath().androidResourcePath;
        // Stages stored elsewhere have no bundle to fetch, so the result can be shorter than the
        // catalogue; stages sharing a bundle repeat its URI.
        if (p.location == ResourceLocation::AssetBundle)
            uris.push_back(p.bundleUri);
    }
    return uris;
}

int StageManager::LoadStageDefinition(int identifier) {
    if (stageSet != nullptr) {
        for (const auto& s : stageSet->Stages()) {
            if (s->Identifier() == identifier && s->StageDefinition() != nullptr) {
                OnStageLoadSuccess.Invoke(s->StageDefinition());
                return -1;
            }
        }
    }
    GameStage* stage = GetGameStage(identifier);
    if (stage == nullptr) {
        OnStageLoadFail.Invoke("Stage does not exist.");
        return -1;
    }
    if (!assets_)
        SetAssetManager(DynamicAssetManager::FindFor(*this));
    DynamicAssetManager* assets = assets_.Get();
    if (assets == nullptr) {
        // Answered, or whoever waits for the definition would wait for ever.
        Engine::Log::Error("[StageManager] No asset loader to load stage definitions.");
        OnStageLoadFail.Invoke(DynamicAssetManager::kNoLoaderMessage);
        return -1;
    }
    const int requestId =
        assets->LoadAssetAsync<::StageDefinition>(stage->DefinitionPath().androidResourcePath);
    stageRequests.emplace_back(identifier, requestId);
    return requestId;
}

bool StageManager::IsRequestPending(int requestId) const {
    return std::any_of(stageRequests.begin(), stageRequests.end(),
                       [requestId](const RequestPair& p) { return p.Item2() == requestId; });
}

Fight::StageOptions StageManager::StageDefinitionToOptions(const StageDefinition& d) {
    Fight::StageOptions options;
    // The definition's name, music, skybox and ambient light are not carried over, so a caller
    // that needs them must read the definition itself.
    options.stageName = "";
    if (d.stageTemplate != nullptr)
        options.stageTemplate = {d.stageTemplate->name, d.stageTemplate};
    if (d.screenshot != nullptr)
        options.screenshot = {d.screenshot->name, d.screenshot};
    options.leftBoundary = d.leftBoundary;
    options.rightBoundary = d.rightBoundary;
    options.groundFriction = d.groundFriction;
    return options;
}

std::optional<int> StageManager::TakePending(int requestId) {
    std::optional<int> stageId;
    for (const auto& pair : stageRequests) {
        if (pair.Item2() == requestId) {
            stageId = pair.Item1();
            break;
        }
    }
    // The pair goes before any event is raised, so IsRequestPending is already false inside the
    // listeners and a second reply with the same identifier finds nothing.
    if (stageId)
        std::erase_if(stageRequests,
                      [requestId](const RequestPair& p) { return p.Item2() == requestId; });
    return stageId;
}

void StageManager::DynamicAssetManager_OnAssetLoadSuccess(int requestId,
                                                          const Engine::AssetObject& asset) {
    const std::optional<int> stageId = TakePending(requestId);
    // An identifier that is not in the list was not requested here or has been dealt with, so the
    // reply is ignored.
    if (!stageId)
        return;
    auto definition = asset.As<::StageDefinition>();
    // Stored before the event, so a listener that asks for the same stage again is answered at
    // once instead of starting another load.
    if (GameStage* stage = GetGameStage(*stageId))
        stage->SetStageDefinition(definition);
    OnStageLoadSuccess.Invoke(definition);
}

void StageManager::DynamicAssetManager_OnAssetLoadError(int requestId, const std::string& message) {
    if (!TakePending(requestId))
        return;
    OnStageLoadFail.Invoke(message);
}
