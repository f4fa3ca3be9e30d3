/*
 * Builds animation clips and avatars from decoded records, taking the record's name and filling
 * absent fields with defaults; the asset source goes unused.
 */
#include "platform/engine/AssetTypes.h"

namespace Engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromAssetData(const AssetData& data,
                                                            const AssetSource&) {
    // Only the exact text "true" loops; an absent field reads as empty and gives false.
    return Create(data.name, data.FloatOr("length", 1.0f), data.FieldOr("loop") == "true");
}

std::shared_ptr<Avatar> Avatar::FromAssetData(const AssetData& data, const AssetSource&) {
    auto avatar = std::make_shared<Avatar>();
    avatar->name = data.name;
    avatar->isHuman = data.FieldOr("isHuman", "true") == "true";
    return avatar;
}

}  // namespace Engine
