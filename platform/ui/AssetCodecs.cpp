/*
 * Turns the text fields of bundle records into textures, sprites, audio clips and materials. Each
 * decoder reads its fields with a fallback, so a sparse record still gives an asset. Sprites and
 * materials get their textures by name through the asset source, which links them to other assets.
 */
#include "platform/ui/AssetCodecs.h"

#include <algorithm>

namespace Engine {
namespace {

Color ReadColor(const AssetData& data, std::string_view key, Color fallback) {
    // FloatsOr takes a single fallback number for all four components, so an absent field is
    // caught here to return the caller's whole colour.
    if (data.Field(key) == nullptr)
        return fallback;
    auto c = data.FloatsOr(key, 4, 1.0f);
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

std::shared_ptr<Texture2D> AssetCodec<Texture2D>::Decode(const AssetData& data,
                                                         const AssetSource&) {
    // The clamp keeps both sides usable and bounds the pixel buffer: a width of 0 or -3 becomes 1,
    // and 5000 becomes 1024.
    const int width = std::clamp(data.IntOr("width", 4), 1, kMaxTextureSide);
    const int height = std::clamp(data.IntOr("height", 4), 1, kMaxTextureSide);
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->name = data.name;
    const Color fill = ReadColor(data, "color", Color::White());
    // A white fill writes no pixels and leaves the texture as its constructor made it.
    if (fill != Color::White())
        texture->SetPixels(std::vector<Color>(static_cast<std::size_t>(width) * height, fill));
    return texture;
}

std::shared_ptr<Sprite> AssetCodec<Sprite>::Decode(const AssetData& data,
                                                   const AssetSource& source) {
    auto texture = source.Reference<Texture2D>(data.FieldOr("texture"));
    // Without a texture the sprite is known by name alone, and its rect, pivot and scale fields
    // are not read.
    if (texture == nullptr)
        return Sprite::Named(data.name);
    auto r = data.FloatsOr("rect", 4, 0.0f);
    // An absent rect means the whole texture, for instance (0, 0, 64, 32) for one of 64 by 32; the
    // zeros in `r` would give an empty one.
    Rect rect = data.Field("rect") != nullptr ? Rect(r[0], r[1], r[2], r[3])
                                              : Rect(0, 0, static_cast<float>(texture->width()),
                                                     static_cast<float>(texture->height()));
    auto p = data.FloatsOr("pivot", 2, 0.5f);
    auto sprite = Sprite::Create(texture, rect, {p[0], p[1]}, data.FloatOr("pixelsPerUnit", 100));
    sprite->name = data.name;
    return sprite;
}

std::shared_ptr<AudioClip> AssetCodec<AudioClip>::Decode(const AssetData& data,
                                                         const AssetSource&) {
    auto clip = AudioClip::Create(data.name, data.FloatOr("length", 1.0f));
    // The clip's own value is the fallback, so the defaults live in AudioClip alone.
    clip->frequency = data.IntOr("frequency", clip->frequency);
    clip->channels = data.IntOr("channels", clip->channels);
    return clip;
}

std::shared_ptr<Material> AssetCodec<Material>::Decode(const AssetData& data,
                                                       const AssetSource& source) {
    auto material = std::make_shared<Material>(Shader::Find(data.FieldOr("shader", "Standard")));
    material->name = data.name;
    material->color = ReadColor(data, "color", Color::White());
    material->mainTexture = source.Reference<Texture2D>(data.FieldOr("mainTexture"));
    material->renderQueue = data.IntOr("renderQueue", material->renderQueue);
    // Per-property values: "texture.P" (a texture by name), "scale.P" and "offset.P" (x y),
    // "float.P".
    auto property = [](const std::string& key, std::string_view prefix) -> std::string {
        // rfind from position 0 can match only at the start, so this is a prefix test. With the
        // prefix "scale.", "scale.P" gives "P"; another key, or the bare prefix, gives an empty
        // string, which the loop skips.
        return key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : std::string();
    };
    for (const auto& [key, value] : data.fields) {
        // No prefix is the start of another, so a key fits at most one branch and their order does
        // not matter. The "mainTexture" field fits none of them.
        if (auto p = property(key, "texture."); !p.empty()) {
            material->SetTexture(p, source.Reference<Texture2D>(value));
        } else if (auto p = property(key, "scale."); !p.empty()) {
            // Scale falls back to 1 and offset to 0, the values that leave a texture's mapping
            // unchanged.
            const auto v = data.FloatsOr(key, 2, 1.0f);
            material->SetTextureScale(p, {v[0], v[1]});
        } else if (auto p = property(key, "offset."); !p.empty()) {
            const auto v = data.FloatsOr(key, 2, 0.0f);
            material->SetTextureOffset(p, {v[0], v[1]});
        } else if (auto p = property(key, "float."); !p.empty()) {
            material->SetFloat(p, data.FloatOr(key, 0.0f));
        }
    }
    return material;
}

}  // namespace Engine
