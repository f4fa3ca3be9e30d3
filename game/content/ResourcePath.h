#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

enum class ResourceLocation { AssetBundle = 0, Resources = 1 };

// Where an asset lies: inside a bundle downloaded from `bundleUri`, or in the built-in
// resources under `assetName`.
class ResourcePath {
public:
    ResourceLocation location = ResourceLocation::Resources;
    std::string bundleUri;
    std::string assetName;

    ResourcePath() = default;
    ResourcePath(const ResourcePath&) = default;
    ResourcePath& operator=(const ResourcePath&) = default;
    ResourcePath(ResourceLocation location, std::string assetName);
    ResourcePath(ResourceLocation location, std::string bundleUri, std::string assetName);

    ResourcePath Clone() const { return *this; }
    // The bundle address counts only for bundle paths. A null other is never equal.
    bool Equals(const ResourcePath* other) const;
    bool operator==(const ResourcePath& other) const { return Equals(&other); }
    std::int32_t GetHashCode() const;
};

template <>
struct std::hash<ResourcePath> {
    std::size_t operator()(const ResourcePath& p) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};

// A definition's place per platform; only the Android one is read.
struct CharacterResourcePath {
    ResourcePath androidResourcePath;
    ResourcePath iosResourcePath;
};

struct StageResourcePath {
    ResourcePath androidResourcePath;
    ResourcePath iosResourcePath;
};
