#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/AssetBundle.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Graphics.h"

// How the interface layer's assets are made from bundle records.
//   Texture2D: width, height (at most kMaxTextureSide), color (r g b a, the fill)
//   Sprite:    texture (a Texture2D by name; absent: a sprite known by name), rect (x y w h),
//              pivot (x y), pixelsPerUnit
//   AudioClip: length, frequency, channels
//   Material:  shader (by name), color, mainTexture (a Texture2D by name), renderQueue, and per
//              property: texture.P (a Texture2D by name), scale.P, offset.P (x y), float.P
namespace Engine {

inline constexpr int kMaxTextureSide = 1024;

template <>
struct AssetCodec<Texture2D> {
    static constexpr std::string_view kType = "Texture2D";
    static std::shared_ptr<Texture2D> Decode(const AssetData& data, const AssetSource& source);
};

template <>
struct AssetCodec<Sprite> {
    static constexpr std::string_view kType = "Sprite";
    static std::shared_ptr<Sprite> Decode(const AssetData& data, const AssetSource& source);
};

template <>
struct AssetCodec<AudioClip> {
    static constexpr std::string_view kType = "AudioClip";
    static std::shared_ptr<AudioClip> Decode(const AssetData& data, const AssetSource& source);
};

template <>
struct AssetCodec<Material> {
    static constexpr std::string_view kType = "Material";
    static std::shared_ptr<Material> Decode(const AssetData& data, const AssetSource& source);
};

}  // namespace Engine
