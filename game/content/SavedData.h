#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterManager;

// An owned fighter in the saved game.
struct UnlockedCharacter {
    static constexpr std::string_view kTypeName = "UnlockedCharacter";

    std::int32_t id = 0;
    std::int32_t level = 0;
    // The catalogue name; only the migration fills it.
    std::optional<std::string> name;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("level", level);
        v.Field("name", name);
    }
    bool operator==(const UnlockedCharacter&) const = default;
};

// The player's whole saved game. Fields in order are its XML elements.
class SavedData {
public:
    static constexpr std::string_view kTypeName = "SavedData";

    static constexpr const char* KEY_FIRST_RUN = "FIRST_RUN";
    static constexpr const char* KEY_CHAMPION_LEVEL = "CHAMPION_LEVEL_";
    static constexpr const char* KEY_TUTORIAL_SOULSTONES = "TUTORIAL_SOULSTONES";
    static constexpr const char* KEY_QMZ2 = "QMZ2";

    // Slots 0..9 as the game has always used them; 10 and 11 give the complete-the-squad and
    // survival achievements slots of their own instead of sharing 2 and 3.
    static constexpr int kAchievementCount = 12;
    static constexpr int kRewardSlots = 3;
    static constexpr std::int64_t kFirstDailyRewardMillis = 946684800000LL;  // 2000-01-01 UTC

    static constexpr int ACHIEVEMENT_COLLECTOR_BRONZE = 0;
    static constexpr int ACHIEVEMENT_COLLECTOR_SILVER = 1;
    static constexpr int ACHIEVEMENT_COLLECTOR_GOLD = 2;
    static constexpr int ACHIEVEMENT_ONLINE = 3;
    static constexpr int ACHIEVEMENT_CASUAL = 4;
    static constexpr int ACHIEVEMENT_HERO = 5;
    static constexpr int ACHIEVEMENT_GOD = 6;
    static constexpr int ACHIEVEMENT_STORY_LEGEND = 7;
    static constexpr int ACHIEVEMENT_GEMS_LOW = 8;
    static constexpr int ACHIEVEMENT_GEMS_HIGH = 9;
    static constexpr int ACHIEVEMENT_COMPLETE_SQUAD = 10;
    static constexpr int ACHIEVEMENT_SURVIVAL = 11;

    std::optional<std::string> language;
    bool musicOn = false;
    bool soundOn = false;
    bool firstRun = false;
    bool rated = false;
    bool qmz2 = false;
    bool tutorialSoulStones = false;
    std::int32_t dragonSouls = 50;
    bool showInfo = false;
    std::int32_t secondsToRechargeEnergy = 0;
    std::int64_t timestampLast = 0;
    std::int64_t timestampOfLastDailyReward = 0;
    std::optional<std::vector<std::int32_t>> rewards;
    std::optional<std::vector<UnlockedCharacter>> unlockedCharacters;
    std::int32_t currentChapterIdentifier = 0;
    std::int32_t storyModePlayerCharacterIdentifier = 0;
    std::int32_t storyModeDificultyLevel = 0;
    bool realPurchaseMade = false;
    std::optional<std::vector<bool>> achievements = std::vector<bool>(kAchievementCount, false);
    std::int32_t onlineGamesWon = 0;
    std::int32_t normalGamesWon = 0;
    std::int32_t heroGamesWon = 0;
    std::int32_t godGamesWon = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("language", language);
        v.Field("musicOn", musicOn);
        v.Field("soundOn", soundOn);
        v.Field("firstRun", firstRun);
        v.Field("rated", rated);
        v.Field("qmz2", qmz2);
        v.Field("tutorialSoulStones", tutorialSoulStones);
        v.Field("dragonSouls", dragonSouls);
        v.Field("showInfo", showInfo);
        v.Field("secondsToRechargeEnergy", secondsToRechargeEnergy);
        v.Field("timestampLast", timestampLast);
        v.Field("timestampOfLastDailyReward", timestampOfLastDailyReward);
        v.Field("rewards", rewards);
        v.Field("unlockedCharacters", unlockedCharacters);
        v.Field("currentChapterIdentifier", currentChapterIdentifier);
        v.Field("storyModePlayerCharacterIdentifier", storyModePlayerCharacterIdentifier);
        v.Field("storyModeDificultyLevel", storyModeDificultyLevel);
        v.Field("realPurchaseMade", realPurchaseMade);
        v.Field("achievements", achievements);
        v.Field("onlineGamesWon", onlineGamesWon);
        v.Field("normalGamesWon", normalGamesWon);
        v.Field("heroGamesWon", heroGamesWon);
        v.Field("godGamesWon", godGamesWon);
    }

    // A new game: the current language, sound on, 50 gems, the first daily reward due at once.
    void NewGameData(const std::string& currentLanguage, std::int64_t nowUnixMillis);

    bool IsCharacterUnlocked(int identifier) const;
    // Adds the fighter (true) or raises an owned one's level to `stars` if higher (false).
    bool UnlockCharacter(int identifier, int stars);
    // The owned fighter's level, or -1.
    int GetCharacterLevel(int id) const;

    // Completes a record when the load found no stored game: the previous version's stored values
    // when it ran on this device ("FIRST_RUN" is "no"), else a new game. Tells the start-up
    // through `setPlayedPreviousVersion` which it was.
    void CheckSavedData(const CharacterManager& characters, const std::string& currentLanguage,
                        std::int64_t nowUnixMillis,
                        const std::function<void(bool)>& setPlayedPreviousVersion);
    // The migration from the previous version's stored settings, which it only reads.
    void GetLastVerstionSaveData(const CharacterManager& characters,
                                 const std::string& currentLanguage, std::int64_t nowUnixMillis);
    void SaveLastVersionDragonSouls();
    // Stored fighter indexes the catalogue does not hold are left out, with a warning.
    void SaveUnlockedCharactersBeforeUpdateGame(const CharacterManager& characters);
    // The previous version's "CHAMPION_LEVEL_" values with the catalogue names, in index order;
    // indexes the catalogue lacks are left out with a warning naming `source`.
    static std::vector<UnlockedCharacter> ReadStoredChampionLevels(
        const CharacterManager& characters, std::string_view source);

    // Fills in what a loaded record may lack: three reward slots, every achievement flag, the
    // owned-fighter list and the language.
    void CompleteAfterLoad(const std::string& currentLanguage);

    // A gain of gems: the balance saturates at the int maximum instead of wrapping. A negative
    // amount gains nothing.
    void AddGems(std::int32_t amount);
    // Takes `cost` gems if the balance holds them now; false (and nothing taken) otherwise.
    bool PayGems(std::int32_t cost);

    bool Achievement(int slot) const;
    void SetAchievement(int slot, bool value);

    // The migration's work list (not stored).
    std::vector<UnlockedCharacter> updateGameCharacters;
};
