#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/tuple/Tuple.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/StageSet.h"
#include "platform/engine/Engine.h"
#include "platform/fight/StageOptions.h"

// The stage catalogue at run time: lookups, and loads of stage definitions through the asset
// loader. A stage already loaded is answered at once.
class StageManager : public Engine::Component {
public:
    using RequestPair = Extensions::Tuple::Tuple<int, int>;  // (stage, request identifier)

    std::shared_ptr<StageSet> stageSet;
    std::vector<RequestPair> stageRequests;

    Engine::Event<const std::shared_ptr<StageDefinition>&> OnStageLoadSuccess;
    Engine::Event<const std::string&> OnStageLoadFail;

    // As for the fighter catalogue: found when created, or set.
    void SetAssetManager(DynamicAssetManager* manager);
    DynamicAssetManager* AssetManager() const { return assets_.Get(); }

    std::vector<int> StageIdentifiers() const;
    std::vector<std::string> StageNames() const;
    // nullptr when the catalogue lacks it.
    GameStage* GetGameStage(int identifier) const;
    std::vector<std::string> GetAllURIs() const;

    // A loaded stage raises OnStageLoadSuccess inside the call, an unknown one OnStageLoadFail
    // "Stage does not exist.", and so does any with no asset loader to ask; those return -1.
    // Any other starts a load and returns its request identifier.
    int LoadStageDefinition(int identifier);
    // Whether the request is still waiting for its answer.
    bool IsRequestPending(int requestId) const;

    static Fight::StageOptions StageDefinitionToOptions(const StageDefinition& definition);

    void Awake() override;
    void OnDestroy() override;

    void DynamicAssetManager_OnAssetLoadSuccess(int requestId, const Engine::AssetObject& asset);
    void DynamicAssetManager_OnAssetLoadError(int requestId, const std::string& message);

private:
    std::optional<int> TakePending(int requestId);
    Engine::Ref<DynamicAssetManager> assets_;
};
