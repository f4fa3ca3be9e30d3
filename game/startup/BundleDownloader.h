#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace Engine {
class Text;
class Image;
}  // namespace Engine
class DynamicAssetManager;

// Puts every stage's asset bundle in the bundle cache. In "Preloader" it runs behind a progress
// panel, then requests the initial fighters and hands over to the sign-in; elsewhere it caches in
// the background once per run. A failed download offers a retry.
class BundleDownloader : public Engine::Component {
public:
    static constexpr const char* kConnectionErrorTitle = "Connection error";
    static constexpr const char* kConnectionErrorCaption =
        "Asset bundles cannot be cached, an internet connection is required.";
    static constexpr const char* kRetry = "Retry";
    static constexpr const char* kDiskErrorTitle = "Disk error";

    Engine::Ref<Engine::Text> downloadingText;
    Engine::Ref<Engine::GameObject> download;
    Engine::Ref<Engine::GameObject> load;
    Engine::Ref<Engine::GameObject> checkUpdates;
    Engine::Ref<Engine::Image> downloadFill;
    Engine::Ref<Engine::Image> loadFill;
    std::vector<std::int32_t> initialcharacters;

    Engine::Event<> OnLoadSuccess;
    Engine::Event<> OnLoadFail;

    bool IsFail() const { return processFailed; }
    bool IsDone() const { return isDone; }

    // The progress line shown while bundle `index` of `count` is handled.
    static std::string ProgressText(int index, int count);

    void Start() override;
    void OnDestroy() override;

private:
    enum class Run { Initial, Background };

    Engine::Routine StartDownloadingInitialBundles();
    Engine::Routine StartDownloadingInBackground();
    void ShowConnectionError(Run run);
    void ConnectionErrorPopup_OnPopupClose();
    void DynamicAssetManager_OnBundleCachingError(std::int32_t requestId,
                                                  const std::string& message);
    void DynamicAssetManager_OnBundleCachingSuccess(std::int32_t requestId);

    bool processFailed = false;
    bool next = false;
    bool isDone = false;
    Run failedRun = Run::Initial;
    std::int32_t failedRequest = -1;
    Engine::Ref<DynamicAssetManager> assets;
};
