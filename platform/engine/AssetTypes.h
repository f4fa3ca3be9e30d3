#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/AssetData.h"

namespace Engine {

class AssetSource;

// An animation a model plays. Headless, only its name and length matter.
class AnimationClip {
public:
    static constexpr std::string_view kAssetType = "AnimationClip";
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;

    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 1.0f,
                                                 bool loop = false);
    static std::shared_ptr<AnimationClip> FromAssetData(const AssetData& data, const AssetSource&);
};

// The bone mapping of a model, which its animations play through.
class Avatar {
public:
    static constexpr std::string_view kAssetType = "Avatar";
    std::string name;
    bool isHuman = true;

    static std::shared_ptr<Avatar> FromAssetData(const AssetData& data, const AssetSource&);
};

// A loaded asset of any type, as load results carry it: the object and the type it was loaded
// as. `As<T>()` is empty for any other type.
class AssetObject {
public:
    AssetObject() = default;
    template <typename T>
    explicit AssetObject(std::shared_ptr<T> object)
        : type_(typeid(T)), object_(std::static_pointer_cast<void>(std::move(object))) {}

    template <typename T>
    std::shared_ptr<T> As() const {
        if (object_ == nullptr || type_ != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    template <typename T>
    bool Is() const {
        return object_ != nullptr && type_ == std::type_index(typeid(T));
    }
    explicit operator bool() const { return object_ != nullptr; }
    const void* Get() const { return object_.get(); }

private:
    std::type_index type_ = typeid(void);
    std::shared_ptr<void> object_;
};

}  // namespace Engine
