/*
 * Creates, completes and changes the player's saved record. CheckSavedData chooses between
 * NewGameData and the migration in GetLastVerstionSaveData, while a loaded record goes through
 * CompleteAfterLoad, which fills in what is absent. The migration takes the gem balance first,
 * then gathers fighter levels from two kinds of stored key in updateGameCharacters and copies that
 * list to unlockedCharacters. AddGems and PayGems change the balance so that one starting at 0 or
 * more stays there.
 */
#include "game/content/SavedData.h"

#include <limits>

#include "game/content/CharacterManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"

namespace {
constexpr int kOldFighterSlots = 500;
constexpr const char* kOldDragonSouls = "dragonSoulsValue";

// A stored balance below 0 (a damaged or hand-edited copy) is read as 0: no screen shows a debt,
// and no payment can go through it.
void NoStoredDebt(std::int32_t& gems) {
    if (gems < 0) {
        Engine::Log::WarningFormat("SavedData: a stored gem balance of {0} is read as 0", gems);
        gems = 0;
    }
}
}  // namespace

void SavedData::NewGameData(const std::string& currentLanguage, std::int64_t nowUnixMillis) {
    firstRun = false;
    rated = false;
    qmz2 = false;
    tutorialSoulStones = false;
    showInfo = false;
    unlockedCharacters = std::vector<UnlockedCharacter>{};
    language = currentLanguage;
    musicOn = true;
    soundOn = true;
    dragonSouls = 50;
    timestampLast = nowUnixMillis;
    timestampOfLastDailyReward = kFirstDailyRewardMillis;
    rewards = std::vector<std::int32_t>(kRewardSlots, -1);
    realPurchaseMade = false;
    achievements = std::vector<bool>(kAchievementCount, false);
    onlineGamesWon = 0;
    normalGamesWon = 0;
    heroGamesWon = 0;
    godGamesWon = 0;
}

bool SavedData::IsCharacterUnlocked(int identifier) const {
    if (!unlockedCharacters)
        return false;
    for (const auto& c : *unlockedCharacters)
        if (c.id == identifier)
            return true;
    return false;
}

bool SavedData::UnlockCharacter(int identifier, int stars) {
    if (!unlockedCharacters)
        unlockedCharacters.emplace();
    // The list holds one entry per fighter added here, so an owned one is updated in place. A
    // level only rises: a fighter at 3 stays at 3 for `stars` 2 and goes to 5 for `stars` 5, with
    // false returned both times.
    for (auto& c : *unlockedCharacters) {
        if (c.id == identifier) {
            if (stars > c.level)
                c.level = stars;
            return false;
        }
    }
    unlockedCharacters->push_back(UnlockedCharacter{identifier, stars, std::nullopt});
    return true;
}

// -1 keeps "not owned" apart from a fighter owned at level 0.
int SavedData::GetCharacterLevel(int id) const {
    if (!unlockedCharacters)
        return -1;
    for (const auto& c : *unlockedCharacters)
        if (c.id == id)
            return c.level;
    return -1;
}

void SavedData::CompleteAfterLoad(const std::string& currentLanguage) {
    if (!rewards)
        rewards.emplace();
    // The reward list is brought to exactly kRewardSlots: extra entries are cut off, and missing
    // ones get -1, the value a new game starts with. A loaded {5} becomes {5, -1, -1}.
    if (rewards->size() > static_cast<std::size_t>(kRewardSlots))
        rewards->resize(kRewardSlots);
    while (rewards->size() < static_cast<std::size_t>(kRewardSlots))
        rewards->push_back(-1);
    if (!achievements)
        achievements.emplace();
    // Achievements only grow, unlike the rewards. A record with 10 flags keeps them and gains
    // slots 10 and 11 as false; a longer list is left as it is.
    if (achievements->size() < static_cast<std::size_t>(kAchievementCount))
        achievements->resize(kAchievementCount, false);
    if (!unlockedCharacters)
        unlockedCharacters.emplace();
    if (!language)
        language = currentLanguage;
    NoStoredDebt(dragonSouls);
}

void SavedData::AddGems(std::int32_t amount) {
    if (amount <= 0)
        return;
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The test subtracts from the maximum because adding first could overflow, which is undefined
    // for signed integers. With a balance of 2147483600 and a gain of 100, the limit is
    // 2147483547, so the balance becomes 2147483647.
    dragonSouls = dragonSouls > most - amount ? most : dragonSouls + amount;
}

bool SavedData::PayGems(std::int32_t cost) {
    // A negative cost is refused because subtracting it would add gems. A cost of 0 goes through
    // even with an empty balance.
    if (cost < 0 || dragonSouls < cost)
        return false;
    dragonSouls -= cost;
    return true;
}

bool SavedData::Achievement(int slot) const {
    // The order matters: the list must exist and the slot must lie inside it before it is indexed.
    // An absent list or a slot past its end reads as not achieved.
    return achievements && slot >= 0 && static_cast<std::size_t>(slot) < achievements->size() &&
           (*achievements)[static_cast<std::size_t>(slot)];
}

void SavedData::SetAchievement(int slot, bool value) {
    if (slot < 0)
        return;
    if (!achievements)
        achievements.emplace();
    // Grows the list just far enough for the slot, with the flags in between false: setting slot
    // 11 in a list of 10 gives 12 entries, and slot 10 is false.
    if (static_cast<std::size_t>(slot) >= achievements->size())
        achievements->resize(static_cast<std::size_t>(slot) + 1, false);
    (*achievements)[static_cast<std::size_t>(slot)] = value;
}

void SavedData::CheckSavedData(const CharacterManager& characters,
                               const std::string& currentLanguage, std::int64_t nowUnixMillis,
                               const std::function<void(bool)>& setPlayedPreviousVersion) {
    const std::string firstRunValue = Engine::StoredSettings::GetString(KEY_FIRST_RUN, "");
    // Only the exact value "no" leads to the migration; any other value starts a new game. In both
    // branches the callback, which may be empty, runs before the record is filled, so it must not
    // rely on the record's contents.
    if (firstRunValue == "no") {
        if (setPlayedPreviousVersion)
            setPlayedPreviousVersion(true);
        GetLastVerstionSaveData(characters, currentLanguage, nowUnixMillis);
        Engine::Log::Info("You played QMZ1 before, loading...");
    } else {
        if (setPlayedPreviousVersion)
            setPlayedPreviousVersion(false);
        NewGameData(currentLanguage, nowUnixMillis);
        Engine::Log::Info("You never player QMZ1, creating new GameData");
    }
}

// Sets the same fields as NewGameData with three differences: firstRun ends up true, and the gems
// and the fighters come from the stored settings. A field added to one of the two methods usually
// belongs in the other as well.
void SavedData::GetLastVerstionSaveData(const CharacterManager& characters,
                                        const std::string& currentLanguage,
                                        std::int64_t nowUnixMillis) {
    showInfo = false;
    qmz2 = false;
    tutorialSoulStones = false;
    musicOn = true;
    soundOn = true;
    firstRun = true;
    rated = false;
    timestampLast = nowUnixMillis;
    timestampOfLastDailyReward = kFirstDailyRewardMillis;
    rewards = std::vector<std::int32_t>(kRewardSlots, -1);
    realPurchaseMade = false;
    language = currentLanguage;

    SaveLastVersionDragonSouls();
    SaveUnlockedCharactersBeforeUpdateGame(characters);

    achievements = std::vector<bool>(kAchievementCount, false);
    onlineGamesWon = 0;
    normalGamesWon = 0;
    heroGamesWon = 0;
    godGamesWon = 0;
}

void SavedData::SaveLastVersionDragonSouls() {
    // Without the old key the balance stays what the record already held, 50 in a freshly
    // constructed one. The check for a debt follows in either case, so a stored -20 ends as 0.
    if (Engine::StoredSettings::HasKey(kOldDragonSouls))
        dragonSouls = Engine::StoredSettings::GetInt(kOldDragonSouls, dragonSouls);
    NoStoredDebt(dragonSouls);
}

std::vector<UnlockedCharacter> SavedData::ReadStoredChampionLevels(
    const CharacterManager& characters, std::string_view source) {
    std::vector<UnlockedCharacter> found;
    // Every index is probed, since a gap does not mean that no later fighter was stored. -1 stands
    // for "nothing stored", so a stored level of 0 is still collected.
    for (int i = 0; i < kOldFighterSlots; ++i) {
        const int value =
            Engine::StoredSettings::GetInt(std::string(KEY_CHAMPION_LEVEL) + std::to_string(i), -1);
        if (value == -1)
            continue;
        // Tested before GetCharacter is asked for the name, so that an index absent from the
        // catalogue never reaches that lookup.
        if (!characters.IsCharacterAvailable(i)) {
            Engine::Log::WarningFormat(
                "[{0}] The stored level of fighter {1} was left out: the catalogue has no such "
                "fighter.",
                source, i);
            continue;
        }
        found.push_back({i, value, characters.GetCharacter(i).Name()});
    }
    return found;
}

void SavedData::SaveUnlockedCharactersBeforeUpdateGame(const CharacterManager& characters) {
    // First pass: levels stored by index, replacing whatever the work list held. The loop below is
    // the second pass, which reads the key each catalogue fighter names for itself.
    updateGameCharacters = ReadStoredChampionLevels(characters, "SavedData");
    for (int i = 0; i < characters.CharacterCount(); ++i) {
        if (!characters.IsCharacterAvailable(i)) {
            Engine::Log::WarningFormat(
                "[SavedData] No fighter {0} in the catalogue; its stored level was not read.", i);
            continue;
        }
        const GameCharacter& fighter = characters.GetCharacter(i);
        const int value = Engine::StoredSettings::GetInt(fighter.StoredSettingKey(), -1);
        Engine::Log::InfoFormat("{0}      {1}", fighter.StoredSettingKey(), value);
        // Points into updateGameCharacters, so it is searched anew on each turn and not used after
        // the push_back below, which may move the entries.
        const UnlockedCharacter* collected = nullptr;
        for (const auto& c : updateGameCharacters) {
            if (c.id == fighter.Identifier()) {
                collected = &c;
                break;
            }
        }
        // A fighter already collected under the same name is not added twice, and the level from
        // the first pass wins. If index 4 gave level 3 and the fighter's own key says 5, the entry
        // stays at 3. A fighter not collected yet is added with the level from its own key.
        const bool sameName = collected != nullptr && collected->name == fighter.Name();
        if (!sameName && value != -1)
            updateGameCharacters.push_back({i, value, fighter.Name()});
    }
    // A copy: the work list stays filled, and later unlocks do not change it.
    unlockedCharacters = updateGameCharacters;
}
