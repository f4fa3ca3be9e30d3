/*
 * Record types that hand each field, with its name, to a visitor, so one Visit template serves any
 * code that walks the fields. Equality compares the members directly, so a field added to a struct
 * but left out of Visit still counts in a comparison.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A record with one field of every kind the XML form supports (shared with the fuzz target).
namespace EveryKind {

struct Owned {
    // The type name given here differs from the struct's own name.
    static constexpr std::string_view kTypeName = "UnlockedCharacter";
    std::int32_t id = 0;
    std::int32_t level = 0;
    std::optional<std::string> name;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("level", level);
        v.Field("name", name);
    }
    bool operator==(const Owned&) const = default;
};

struct Sound {
    static constexpr std::string_view kTypeName = "Sound";
    bool on = true;
    float volume = 1;

    template <class V>
    void Visit(V& v) {
        v.Field("on", on);
        v.Field("volume", volume);
    }
    bool operator==(const Sound&) const = default;
};

struct Record {
    static constexpr std::string_view kTypeName = "EveryKind";
    static constexpr std::string_view kFullTypeName = "Tests.EveryKind";

    // An optional keeps an absent value apart from an empty one, which the plain string below
    // cannot do.
    std::optional<std::string> language;
    bool musicOn = false;
    std::int32_t dragonSouls = 50;
    std::int64_t timestampLast = 0;
    float ratio = 0;
    std::string plain;
    std::optional<std::vector<std::int32_t>> rewards;
    // Present from the start with three false entries, so a default record differs from one whose
    // list is absent or empty.
    std::optional<std::vector<bool>> achievements = std::vector<bool>(3, false);
    std::optional<std::vector<Owned>> unlockedCharacters;
    std::vector<std::int64_t> stamps;
    std::vector<float> ratios;
    Sound sound;
    std::optional<Sound> spareSound;

    template <class V>
    void Visit(V& v) {
        v.Field("language", language);
        v.Field("musicOn", musicOn);
        v.Field("dragonSouls", dragonSouls);
        v.Field("timestampLast", timestampLast);
        v.Field("ratio", ratio);
        v.Field("plain", plain);
        v.Field("rewards", rewards);
        v.Field("achievements", achievements);
        v.Field("unlockedCharacters", unlockedCharacters);
        v.Field("stamps", stamps);
        v.Field("ratios", ratios);
        v.Field("sound", sound);
        v.Field("spareSound", spareSound);
    }
    // Floats compare by value, so a record holding a NaN is not equal even to itself.
    bool operator==(const Record&) const = default;
};

}  // namespace EveryKind
