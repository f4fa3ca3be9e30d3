#include "game/content/DynamicAssetManager.h"

#include <chrono>

#include "foundation/Exceptions.h"
#include "foundation/system/StringExtensions.h"

namespace {

std::string ErrorText(const Engine::Net::HttpResponse& response) {
    return response.error.empty() ? std::string("Download failed.") : response.error;
}

}  // namespace

void DynamicAssetManager::ThrowInvalidLocation() {
    throw Extensions::InvalidOperationException("Resource location is invalid.");
}

DynamicAssetManager* DynamicAssetManager::FindFor(const Engine::Component& requester) {
    if (auto* near = requester.GetComponentInParent<DynamicAssetManager>())
        return near;
    return Engine::FindObjectOfType<DynamicAssetManager>();
}

std::string DynamicAssetManager::CacheFolderPath() {
    return Engine::Files::Combine(Engine::Application::persistentDataPath(), kCacheFolder);
}

// A URI holds characters such as '/' that do not fit in a file name. The digest does, and the same
// URI gives the same name in every run, so a later session finds the file.
std::string DynamicAssetManager::CacheFileName(const std::string& bundleUri) {
    return Extensions::System::MD5AsString(bundleUri);
}

std::string DynamicAssetManager::CacheFilePath(const std::string& bundleUri) {
    return Engine::Files::Combine(CacheFolderPath(), CacheFileName(bundleUri));
}

bool DynamicAssetManager::IsBundleCached(const std::string& bundleUri) const {
    const std::string folder = CacheFolderPath();
    if (!Engine::Files::DirectoryExists(folder))
        return false;
    const std::string file = CacheFilePath(bundleUri);
    // Only existence is checked, not content: a damaged file counts as cached until a load fails
    // to open it.
    return Engine::Files::Exists(file) && !Engine::Files::DirectoryExists(file);
}

int DynamicAssetManager::CacheBundle(const std::string& bundleUri) {
    const int id = NextRequestId();
    Begin(StartCachingBundle(id, bundleUri));
    return id;
}

std::optional<std::string> DynamicAssetManager::CachingDiskFault(int requestId) const {
    const auto it = cachingDiskFaults_.find(requestId);
    if (it == cachingDiskFaults_.end())
        return std::nullopt;
    return it->second;
}

void DynamicAssetManager::DeleteCache() {
    const std::string folder = CacheFolderPath();
    if (!Engine::Files::DirectoryExists(folder))
        return;
    for (const std::string& path : Engine::Files::List(folder))
        if (!Engine::Files::DirectoryExists(path))
            Engine::Files::Delete(path);
}

void DynamicAssetManager::Awake() {
    Http();
    // Bundles a killed run was storing: never read (their names are not a bundle's), only in
    // the way.
    if (Engine::Application::persistentDataPath().empty())
        return;
    if (const int removed = Engine::Files::RemoveLeftoverTemporariesIn(CacheFolderPath());
        removed > 0)
        Engine::Log::InfoFormat(
            "[DynamicAssetManager] Removed {0} temporary files that an interrupted caching left",
            removed);
}

void DynamicAssetManager::OnDestroy() {
    // The poller goes first, since its lambda holds a raw pointer to the client freed below. At
    // shutdown the runtime may already be gone, and an identifier of 0 means no poller was added.
    if (pollerId_ != 0 && Engine::Runtime::Exists())
        Engine::Runtime::Current().RemoveFramePoller(pollerId_);
    pollerId_ = 0;
    http_.reset();
}

Engine::Net::HttpClient& DynamicAssetManager::Http() {
    if (!http_) {
        http_ = std::make_unique<Engine::Net::HttpClient>();
        // Transfers advance once a frame, before the routines look at them; never blocking.
        Engine::Net::HttpClient* client = http_.get();
        pollerId_ = Engine::Runtime::Current().AddFramePoller([client] { client->Poll(); });
    }
    using std::chrono::milliseconds;
    // Set on every call, so a changed field is picked up the next time a download starts. Seconds
    // become whole milliseconds: 2.5 gives 2500.
    http_->SetConnectTimeout(milliseconds(static_cast<long long>(downloadConnectTimeout * 1000)));
    http_->SetTotalTimeout(milliseconds(static_cast<long long>(downloadTimeout * 1000)));
    return *http_;
}

void DynamicAssetManager::Begin(Engine::Routine routine) {
    // Nonzero while StartRoutine runs the routine's first stretch. After a wait has suspended the
    // routine, the engine resumes it outside Begin, and Raise then finds 0.
    ++starting_;
    StartRoutine(std::move(routine));
    --starting_;
}

void DynamicAssetManager::Raise(std::function<void(DynamicAssetManager&)> raise) {
    if (starting_ == 0) {
        raise(*this);
        return;
    }
    // The handle is looked up again when the posted call runs; if the manager is gone by then, the
    // event is dropped.
    Engine::Ref<DynamicAssetManager> self(this);
    Engine::Runtime::Current().Post([self, raise = std::move(raise)] {
        if (DynamicAssetManager* manager = self.Get())
            raise(*manager);
    });
}

// An empty result means success and a text means failure; the fallback text keeps a failure from
// arriving blank.
std::optional<std::string> DynamicAssetManager::WriteCacheFile(
    const std::string& uri, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    // Atomic: an interrupted write leaves no partial file that would be taken as the bundle.
    if (Engine::Files::WriteAllBytesAtomic(CacheFilePath(uri),
                                           std::string(bytes.begin(), bytes.end()), &error))
        return std::nullopt;
    return error.empty() ? std::string("The bundle could not be stored.") : error;
}

std::optional<std::string> DynamicAssetManager::CacheFolderProblem() {
    return Engine::Files::PrepareWritableFolder(CacheFolderPath());
}

Engine::Routine DynamicAssetManager::StartCachingBundle(int id, std::string uri) {
    if (auto problem = CacheFolderProblem()) {
        // A disk fault: no download would change it.
        const std::string message = fmt::format(
            "[DynamicAssetManager] The bundle at uri '{0}' was not cached. The cache folder {1} "
            "cannot be used: {2}",
            uri, CacheFolderPath(), *problem);
        cachingDiskFaults_[id] = *problem;
        Raise(
            [id, message](DynamicAssetManager& m) { m.OnBundleCachingError.Invoke(id, message); });
        Engine::Log::Error(message);
        co_return;
    }
    auto download = Http().Download(uri);
    while (!download->IsDone())
        co_await Engine::WaitForSeconds(kCachingPollSeconds);
    std::optional<std::string> error;
    if (!download->Response().Succeeded()) {
        error = ErrorText(download->Response());
    } else if ((error = WriteCacheFile(uri, download->Response().body))) {
        // The download worked: the disk did not take it.
        cachingDiskFaults_[id] = *error;
    }
    if (error) {
        const std::string message = fmt::format(
            "[DynamicAssetManager] The bundle at uri '{0}' was not cached. Error message: {1}", uri,
            *error);
        Raise(
            [id, message](DynamicAssetManager& m) { m.OnBundleCachingError.Invoke(id, message); });
        Engine::Log::Warning(message);
        co_return;
    }
    Raise([id](DynamicAssetManager& m) { m.OnBundleCachingSuccess.Invoke(id); });
    co_await Engine::NextFrame();
}

Engine::Routine DynamicAssetManager::StartLoadingAssetFromBundleURLAsync(int id, std::string uri,
                                                                         std::string assetName,
                                                                         TakeAsset take) {
    // Capturing uri and assetName by reference works because they and the lambda live in the same
    // coroutine frame across waits.
    auto fail = [this, id, &uri, &assetName](const std::string& reason) {
        const std::string message = fmt::format(
            "[DynamicAssetManager] The asset '{1}' from bundle at uri '{0}' was not loaded. Error "
            "message: {2}",
            uri, assetName, reason);
        Raise([id, message](DynamicAssetManager& m) { m.OnAssetLoadError.Invoke(id, message); });
        Engine::Log::Warning(message);
    };
    const std::string path = CacheFilePath(uri);
    // With the file present, neither the network nor the folder's writability matters, so a cached
    // bundle loads offline and from a read-only folder.
    if (!IsBundleCached(uri)) {
        if (auto problem = CacheFolderProblem()) {
            fail(fmt::format("The cache folder {0} cannot be used: {1}", CacheFolderPath(),
                             *problem));
            co_return;
        }
        auto download = Http().Download(uri);
        // Waits in real time, unlike StartCachingBundle, so a slowed or stopped game clock does
        // not hold up a load.
        while (!download->IsDone())
            co_await Engine::WaitForSecondsRealtime(kLoadingPollSeconds);
        if (!download->Response().Succeeded()) {
            fail(ErrorText(download->Response()));
            co_return;
        }
        if (auto error = WriteCacheFile(uri, download->Response().body)) {
            fail(*error);
            co_return;
        }
    }
    auto open = Engine::AssetBundle::LoadFromFileAsync(path);
    // Only trivially destructible captures in an awaited expression: g++ 12 destroys the
    // temporaries of a co_await twice otherwise.
    const auto* opening = open.get();
    co_await Engine::WaitUntil([opening] { return opening->isDone; });
    std::shared_ptr<Engine::AssetBundle> bundle = open->assetBundle;
    if (bundle == nullptr) {
        fail("The asset bundle cannot be readed.");
        // A damaged file would fail every later load: drop it so the next one downloads again.
        Engine::Files::Delete(path);
        co_return;
    }
    Engine::AssetObject asset = take(*bundle, assetName);
    if (asset)
        Raise([id, asset](DynamicAssetManager& m) { m.OnAssetLoadSuccess.Invoke(id, asset); });
    else
        fail("The asset was not found inside the bundle.");
    bundle->Unload();
}

Engine::Routine DynamicAssetManager::StartLoadingResourceAsync(int id, std::string assetName,
                                                               std::shared_ptr<ResourceLoad> load) {
    // Null when the resource system returned no request. Nothing has been awaited yet, so the
    // error comes in the next frame.
    if (load == nullptr) {
        const std::string message = fmt::format(
            "[DynamicAssetManager] The asset '{0}' from resources was not requested.", assetName);
        Raise([id, message](DynamicAssetManager& m) { m.OnAssetLoadError.Invoke(id, message); });
        co_return;
    }
    const ResourceLoad* loading = load.get();  // trivial capture, as above
    co_await Engine::WaitUntil([loading] { return loading->isDone(); });
    // Read only after isDone, since the accessor fetches the request's asset at the moment it is
    // called.
    Engine::AssetObject asset = load->asset();
    if (asset) {
        Raise([id, asset](DynamicAssetManager& m) { m.OnAssetLoadSuccess.Invoke(id, asset); });
        Engine::Log::InfoFormat(
            "[DynamicAssetManager] The asset '{0}' from resources was loaded successfully.",
            assetName);
    } else {
        const std::string message = fmt::format(
            "[DynamicAssetManager] The asset '{0}' from resources was not loaded.", assetName);
        Raise([id, message](DynamicAssetManager& m) { m.OnAssetLoadError.Invoke(id, message); });
        Engine::Log::Warning(message);
    }
}
