/*
 * Fills the component's fields from fixed values and the old stored settings, reading fighter
 * levels through the same SavedData method as the real migration.
 */
#include "game/content/SaveDataTest.h"

#include "game/content/CharacterManager.h"
#include "game/content/SavedData.h"

void SaveDataTest::GetLastVerstionSaveData(const CharacterManager& characters) {
    language = "en";
    firstRun = false;
    rated = false;
    qmz2 = false;
    tutorialSoulStones = false;
    // The current value serves as the default, so without a stored one it stays, initially 50.
    dragonSouls = Engine::StoredSettings::GetInt("dragonSoulsValue", dragonSouls);
    updateGameCharacters.clear();
    for (const auto& stored : SavedData::ReadStoredChampionLevels(characters, "SaveDataTest"))
        updateGameCharacters.push_back({stored.id, stored.level, stored.name.value_or("")});
    unlockedCharacters = updateGameCharacters;
}
