/*
 * Opens bundles from memory or files, finds their records by name and counts the open ones. Both
 * file loaders end in LoadFromMemory, so decoding and its errors have one path. The constructor
 * adds to the count; Unload or the destructor takes the bundle off once, with loaded_ telling
 * whether that is still due.
 */
#include "platform/engine/AssetBundle.h"

#include <atomic>

#include "platform/engine/Files.h"

namespace Engine {
namespace {
std::atomic<int> g_openBundles{0};
}  // namespace

AssetBundle::AssetBundle(std::string name, std::vector<AssetData> assets)
    : name_(std::move(name)), assets_(std::move(assets)) {
    ++g_openBundles;
}

AssetBundle::~AssetBundle() {
    if (loaded_)
        --g_openBundles;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, std::string name,
                                                         std::string* error) {
    auto assets = AssetBundleFormat::Decode(bytes, error);
    if (!assets)
        return nullptr;
    return std::make_shared<AssetBundle>(std::move(name), std::move(*assets));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path,
                                                       std::string* error) {
    auto bytes = Files::ReadAllBytes(path);
    // A directory is refused even if reading its path returned something.
    if (!bytes || Files::DirectoryExists(path)) {
        if (error != nullptr)
            *error = "cannot read " + path;
        return nullptr;
    }
    return LoadFromMemory(*bytes, path, error);
}

std::shared_ptr<AssetBundle::CreateRequest> AssetBundle::LoadFromFileAsync(
    const std::string& path) {
    auto request = std::make_shared<CreateRequest>();
    // The lambda shares ownership of the request, so it stays valid if the caller drops it. isDone
    // is set last, on failure too, so whoever sees it finds the bundle or the error in place.
    Runtime::Current().Post([request, path] {
        request->assetBundle = LoadFromFile(path, &request->error);
        request->isDone = true;
    });
    return request;
}

int AssetBundle::OpenCount() {
    return g_openBundles;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return loaded_ && Find(assetName) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!loaded_)
        return names;
    for (const auto& a : assets_)
        names.push_back(a.name);
    return names;
}

// The first record wins if names repeat. The pointer is valid until Unload clears the records.
const AssetData* AssetBundle::Find(std::string_view assetName) const {
    for (const auto& a : assets_)
        if (a.name == assetName)
            return &a;
    return nullptr;
}

void AssetBundle::Unload() {
    if (!loaded_)
        return;
    loaded_ = false;
    --g_openBundles;
    assets_.clear();
    // clear() keeps the vector's capacity, so the memory is asked back separately.
    assets_.shrink_to_fit();
    decoded_.clear();
}

}  // namespace Engine
