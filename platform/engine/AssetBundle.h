#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/AssetData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

namespace Engine {

class AssetBundle;

// Where a decoded asset looks up the assets it refers to by name: its own bundle first, then
// the built-in resources.
class AssetSource {
public:
    explicit AssetSource(AssetBundle* bundle = nullptr) : bundle_(bundle) {}
    template <typename T>
    std::shared_ptr<T> Reference(const std::string& name) const;

private:
    AssetBundle* bundle_;
};

// How a type is made from its bundle record. Types of the engine and the game say it with a
// static `kAssetType` and `FromAssetData`; types that cannot, specialise this.
template <typename T>
struct AssetCodec {
    static constexpr std::string_view kType = T::kAssetType;
    static std::shared_ptr<T> Decode(const AssetData& data, const AssetSource& source) {
        return T::FromAssetData(data, source);
    }
};

// An opened bundle: named assets of declared types, decoded on request. A bundle is opened for
// a few loads and unloaded again; what was taken out of it lives on with its holders.
class AssetBundle {
public:
    AssetBundle(std::string name, std::vector<AssetData> assets);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // nullptr (and `error` set) when the bytes are not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, std::string name,
                                                       std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path,
                                                     std::string* error = nullptr);

    struct CreateRequest {
        bool isDone = false;
        std::shared_ptr<AssetBundle> assetBundle;  // empty when the file is not a bundle
        std::string error;
    };
    // Reads and checks the file in the next frame.
    static std::shared_ptr<CreateRequest> LoadFromFileAsync(const std::string& path);

    // Bundles opened and not unloaded yet, in this process.
    static int OpenCount();

    const std::string& name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    // The record of an asset, or nullptr.
    const AssetData* Find(std::string_view assetName) const;

    // The asset of that name decoded as T; nullptr when there is none, when it was declared as
    // another type or when the bundle is unloaded. Loading it twice gives the same object.
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        if (!loaded_)
            return nullptr;
        const AssetData* data = Find(assetName);
        if (data == nullptr || data->type != AssetCodec<T>::kType)
            return nullptr;
        const Key key{std::type_index(typeid(T)), assetName};
        if (auto it = decoded_.find(key); it != decoded_.end())
            return std::static_pointer_cast<T>(it->second);
        if (decoding_ > AssetBundleFormat::kMaxDepth)
            return nullptr;  // a reference cycle
        ++decoding_;
        std::shared_ptr<T> asset = AssetCodec<T>::Decode(*data, AssetSource(this));
        --decoding_;
        if (asset != nullptr)
            decoded_[key] = asset;
        return asset;
    }

    // Drops the bundle's records. Assets already taken out stay alive with their holders.
    void Unload();

private:
    using Key = std::pair<std::type_index, std::string>;
    std::string name_;
    std::vector<AssetData> assets_;
    std::map<Key, std::shared_ptr<void>> decoded_;
    bool loaded_ = true;
    int decoding_ = 0;
};

template <typename T>
std::shared_ptr<T> AssetSource::Reference(const std::string& name) const {
    if (name.empty())
        return nullptr;
    if (bundle_ != nullptr)
        if (auto asset = bundle_->LoadAsset<T>(name))
            return asset;
    if (Runtime::Exists())
        return Resources::Load<T>(name);
    return nullptr;
}

}  // namespace Engine
