/*
 * Compares and hashes asset paths by matching rules, so that equal paths have equal hashes and can
 * serve as keys in hashed containers.
 */
#include "game/content/ResourcePath.h"

#include <utility>

namespace {

std::int32_t HashOf(const std::string& s) {
    return static_cast<std::int32_t>(std::hash<std::string>{}(s));
}

}  // namespace

ResourcePath::ResourcePath(ResourceLocation location, std::string assetName)
    : location(location), assetName(std::move(assetName)) {}

ResourcePath::ResourcePath(ResourceLocation location, std::string bundleUri, std::string assetName)
    : location(location), bundleUri(std::move(bundleUri)), assetName(std::move(assetName)) {}

bool ResourcePath::Equals(const ResourcePath* other) const {
    if (other == nullptr || other->location != location)
        return false;
    // Two built-in paths with the same asset name are equal even if their bundle addresses differ,
    // so GetHashCode must leave the address out for them too.
    if (location == ResourceLocation::AssetBundle && other->bundleUri != bundleUri)
        return false;
    return other->assetName == assetName;
}

std::int32_t ResourcePath::GetHashCode() const {
    if (location == ResourceLocation::AssetBundle)
        return HashOf(bundleUri) ^ HashOf(assetName);
    return HashOf(assetName);
}
