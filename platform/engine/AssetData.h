#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One asset as stored in a bundle: its declared type, its name, its field values as text and
// nested records (the nodes and components of an object template). Data only: nothing in it is
// code, so a bundle from anywhere can only describe assets, never run anything.
struct AssetData {
    std::string type;
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<AssetData> children;

    AssetData() = default;
    AssetData(std::string type_, std::string name_)
        : type(std::move(type_)), name(std::move(name_)) {}

    // The first field of that key, or nullptr.
    const std::string* Field(std::string_view key) const;
    std::string FieldOr(std::string_view key, std::string_view fallback = {}) const;
    // Parsed numbers; the fallback when the field is absent or is not a number.
    float FloatOr(std::string_view key, float fallback) const;
    int IntOr(std::string_view key, int fallback) const;
    // Space-separated numbers ("0.3 0.34 0.46 1"); missing or bad items take the fallback.
    std::vector<float> FloatsOr(std::string_view key, std::size_t count, float fallback) const;

    AssetData& Set(std::string key, std::string value);
    bool operator==(const AssetData&) const = default;
};

// The bundle file: a header, the assets in order, an end mark. Decoding checks every length
// against the bytes there are, so a damaged or foreign file is refused, never half read.
namespace AssetBundleFormat {

inline constexpr std::string_view kMagic = "FGBUNDLE";
inline constexpr unsigned kVersion = 1;
// Nesting deeper than this is taken as damage (object trees are a few levels deep).
inline constexpr int kMaxDepth = 64;

std::string Encode(const std::vector<AssetData>& assets);
// nullopt and `error` set when the bytes are not a bundle of this version.
std::optional<std::vector<AssetData>> Decode(std::string_view bytes, std::string* error = nullptr);

}  // namespace AssetBundleFormat

}  // namespace Engine
