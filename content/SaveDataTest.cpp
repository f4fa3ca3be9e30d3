/*
 * Rebuilds a save from individually stored settings: it resets the basic flags, then probes
 * numbered level keys and keeps the fighters the catalogue knows.
 */
#include "content/SaveDataTest.h"

#include "content/CharacterManager.h"

void SaveDataTest::GetLastVerstionSaveData(const CharacterManager& characters) {
    language = "en";
    firstRun = false;
    rated = false;
    qmz2 = false;
    tutorialSoulStones = false;
    dragonSouls = Engine::StoredSettings::GetInt("dragonSoulsValue", dragonSouls);
    updateGameCharacters.clear();
    for (int i = 0; i < 500; ++i) {
        // A missing key reads as -1, which marks a fighter without a stored level.
        const int value =
            Engine::StoredSettings::GetInt(std::string(KEY_CHAMPION_LEVEL) + std::to_string(i), -1);
        if (value == -1)
            continue;
        // Must precede GetCharacter below, which is asked only for available identifiers.
        if (!characters.IsCharacterAvailable(i)) {
            Engine::Log::WarningFormat(
                "[SaveDataTest] The stored level of fighter {0} was left out: the catalogue has "
                "no such fighter.",
                i);
            continue;
        }
        updateGameCharacters.push_back({i, value, characters.GetCharacter(i).Name()});
    }
    unlockedCharacters = updateGameCharacters;
}
