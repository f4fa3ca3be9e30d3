#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace Fight {

// An engine asset the package only carries (clip, template, avatar, picture, sound): its name,
// and the engine's own object when the integration has one.
struct AssetRef {
    std::string name;
    std::shared_ptr<const void> object;
    const std::type_info* type = nullptr;  // of `object`, when it was given typed

    // An engine asset with its name (its `name` member), or an empty reference for none.
    template <typename T>
    static AssetRef Of(const std::shared_ptr<T>& asset) {
        if (!asset)
            return {};
        AssetRef ref;
        if constexpr (requires { asset->name; })
            ref.name = asset->name;
        ref.object = asset;
        ref.type = &typeid(T);
        return ref;
    }
    // The asset, when it is one of that type.
    template <typename T>
    std::shared_ptr<const T> As() const {
        if (!object || type == nullptr || *type != typeid(T))
            return nullptr;
        return std::static_pointer_cast<const T>(object);
    }

    bool Empty() const { return name.empty() && object == nullptr; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.name == b.name && a.object == b.object;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

enum class GameMode { None = 0, StoryMode = 1, VersusMode = 2, TrainingRoom = 3, NetworkGame = 4 };

enum class AIDifficultyLevel {
    VeryEasy = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
    VeryHard = 4,
    Impossible = 5
};

// The attack buttons of a pad; moves name the button that performs them.
enum class Button { Button1 = 0, Button2 = 1, Button3 = 2, Button4 = 3 };
inline constexpr int kButtonCount = 4;

enum class Axis { Horizontal = 0, Vertical = 1 };

enum class BodyPart { Head, Body, Legs };

// The part of a fighter a move struck or that blocked it.
struct HitBox {
    BodyPart bodyPart = BodyPart::Body;
    float x = 0;
    float y = 0;
    float radius = 0.5f;
};

struct MoveInfo;
struct CharacterInfo;
struct StageOptions;
using MovePtr = std::shared_ptr<MoveInfo>;
using CharacterPtr = std::shared_ptr<CharacterInfo>;
using StagePtr = std::shared_ptr<StageOptions>;

}  // namespace Fight
