#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/content/ResourcePath.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"

// Loads single assets on demand from the built-in resources or from asset bundles, which are
// downloaded once into the cache folder of the persistent data. Every request gets an identifier
// at once; its result comes later through the events, carrying that identifier. Results are
// never raised inside the call that makes the request, so the caller always holds the
// identifier first.
class DynamicAssetManager : public Engine::Component {
public:
    static constexpr const char* kCacheFolder = "cache";
    static constexpr double kCachingPollSeconds = 0.2;     // game time
    static constexpr double kLoadingPollSeconds = 0.6666;  // real time
    // What the catalogues answer a load with when there is no loader to ask.
    static constexpr const char* kNoLoaderMessage = "There is no asset loader.";

    // Download time-outs in seconds: reaching the server, and the whole transfer (0: none).
    float downloadConnectTimeout = 10;
    float downloadTimeout = 120;

    Engine::Event<int, const Engine::AssetObject&> OnAssetLoadSuccess;
    Engine::Event<int, const std::string&> OnAssetLoadError;
    Engine::Event<int> OnBundleCachingSuccess;
    Engine::Event<int, const std::string&> OnBundleCachingError;

    // Throws Extensions::InvalidOperationException "Resource location is invalid." for a
    // location of neither kind, after taking an identifier.
    template <typename T>
    int LoadAssetAsync(const ResourcePath& resource) {
        const int id = NextRequestId();
        if (resource.location == ResourceLocation::Resources)
            StartResourceLoad<T>(id, resource.assetName);
        else if (resource.location == ResourceLocation::AssetBundle)
            StartBundleLoad<T>(id, resource.bundleUri, resource.assetName);
        else
            ThrowInvalidLocation();
        return id;
    }
    template <typename T>
    int LoadAssetFromBundleAsync(const std::string& uri, const std::string& assetName) {
        const int id = NextRequestId();
        StartBundleLoad<T>(id, uri, assetName);
        return id;
    }
    template <typename T>
    int LoadAssetFromResourcesAsync(const std::string& assetName) {
        const int id = NextRequestId();
        StartResourceLoad<T>(id, assetName);
        return id;
    }

    // Why the cache folder cannot be made or written to; empty when it can (made if missing).
    static std::optional<std::string> CacheFolderProblem();
    // The cache folder exists and holds the bundle's file.
    bool IsBundleCached(const std::string& bundleUri) const;
    // Downloads the bundle into the cache, also when it is there already.
    int CacheBundle(const std::string& bundleUri);
    // Why a caching request failed on the device's disk (the folder, or writing the file: a
    // full disk, a folder in the file's place); empty when it did not, or the network failed.
    std::optional<std::string> CachingDiskFault(int requestId) const;
    // Deletes every file directly in the cache folder; the folder stays.
    void DeleteCache();

    // The loader a catalogue listens to: one on the requester's object or above it, else the
    // first active one (the managers sit side by side below the game manager's object).
    static DynamicAssetManager* FindFor(const Engine::Component& requester);

    static std::string CacheFolderPath();
    // The cache file of a bundle: the upper-case MD5 of its URI, no extension.
    static std::string CacheFilePath(const std::string& bundleUri);
    static std::string CacheFileName(const std::string& bundleUri);

    void Awake() override;
    void OnDestroy() override;

private:
    using TakeAsset = std::function<Engine::AssetObject(Engine::AssetBundle&, const std::string&)>;
    // A built-in resource request, whatever its type.
    struct ResourceLoad {
        std::function<bool()> isDone;
        std::function<Engine::AssetObject()> asset;
    };

    static inline int currentAssetId = 0;
    static int NextRequestId() { return currentAssetId++; }
    [[noreturn]] static void ThrowInvalidLocation();

    template <typename T>
    void StartBundleLoad(int id, const std::string& uri, const std::string& assetName) {
        TakeAsset take = [](Engine::AssetBundle& bundle, const std::string& name) {
            return Engine::AssetObject(bundle.LoadAsset<T>(name));
        };
        Begin(StartLoadingAssetFromBundleURLAsync(id, uri, assetName, std::move(take)));
    }
    template <typename T>
    void StartResourceLoad(int id, const std::string& assetName) {
        std::shared_ptr<ResourceLoad> load;
        if (auto request = Engine::Resources::LoadAsync<T>(assetName)) {
            load = std::make_shared<ResourceLoad>();
            load->isDone = [request] { return request->isDone; };
            load->asset = [request] { return Engine::AssetObject(request->asset); };
        }
        Begin(StartLoadingResourceAsync(id, assetName, std::move(load)));
    }

    // Starts a routine; what it raises before its first wait is raised in the next frame.
    void Begin(Engine::Routine routine);
    void Raise(std::function<void(DynamicAssetManager&)> raise);

    Engine::Routine StartCachingBundle(int id, std::string uri);
    Engine::Routine StartLoadingAssetFromBundleURLAsync(int id, std::string uri,
                                                        std::string assetName, TakeAsset take);
    Engine::Routine StartLoadingResourceAsync(int id, std::string assetName,
                                              std::shared_ptr<ResourceLoad> load);

    Engine::Net::HttpClient& Http();
    // Stores downloaded bytes as the bundle's cache file; the error text when it could not.
    static std::optional<std::string> WriteCacheFile(const std::string& uri,
                                                     const std::vector<std::uint8_t>& bytes);

    std::map<int, std::string> cachingDiskFaults_;
    std::unique_ptr<Engine::Net::HttpClient> http_;
    int pollerId_ = 0;
    int starting_ = 0;
};
