#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

class CharacterManager;

// A component twin of the saved game's migration, for trying it out in a scene. Only reachable
// from scene data; its own check does nothing.
class SaveDataTest : public Engine::Component {
public:
    struct UnlockedCharacter {
        std::int32_t id = 0;
        std::int32_t level = 0;
        std::string name;
        bool operator==(const UnlockedCharacter&) const = default;
    };

    static constexpr const char* KEY_FIRST_RUN = "FIRST_RUN";
    static constexpr const char* KEY_CHAMPION_LEVEL = "CHAMPION_LEVEL_";
    static constexpr const char* KEY_TUTORIAL_SOULSTONES = "TUTORIAL_SOULSTONES";
    static constexpr const char* KEY_QMZ2 = "QMZ2";

    std::vector<UnlockedCharacter> updateGameCharacters;
    std::vector<UnlockedCharacter> unlockedCharacters;
    std::string language;
    bool firstRun = false;
    bool rated = false;
    bool qmz2 = false;
    bool tutorialSoulStones = false;
    std::int32_t dragonSouls = 50;

    void CheckSavedData() {}
    // English, the four flags off, the stored gems and the fighters stored by index.
    void GetLastVerstionSaveData(const CharacterManager& characters);
};
