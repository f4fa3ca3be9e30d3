/*
 * Creates, repairs and queries the player's progress. Several fields are optional, so the queries
 * accept absent lists, while CompleteAfterLoad fills the gaps a loaded save may have.
 */
#include "content/SavedData.h"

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
    // Every slot starts at -1, the same value CompleteAfterLoad uses for padding.
    rewards = std::vector<std::int32_t>(kRewardSlots, -1);
    realPurchaseMade = false;
    achievements = std::vector<bool>(kAchievementCount, false);
    onlineGamesWon = 0;
    normalGamesWon = 0;
    heroGamesWon = 0;
    godGamesWon = 0;
}

bool SavedData::IsCharacterUnlocked(int identifier) const {
    if (!unlockedCharacters) return false;
    for (const auto& c : *unlockedCharacters)
        if (c.id == identifier) return true;
    return false;
}

// Returns true only when an entry is added. A known fighter's level can rise but not fall: at
// level 2, 3 stars make it 3 and 1 star leaves it at 2.
bool SavedData::UnlockCharacter(int identifier, int stars) {
    if (!unlockedCharacters) unlockedCharacters.emplace();
    for (auto& c : *unlockedCharacters) {
        if (c.id == identifier) {
            if (stars > c.level) c.level = stars;
            return false;
        }
    }
    unlockedCharacters->push_back(UnlockedCharacter{identifier, stars, std::nullopt});
    return true;
}

// Gives -1 both for a missing list and for a fighter not in it.
int SavedData::GetCharacterLevel(int id) const {
    if (!unlockedCharacters) return -1;
    for (const auto& c : *unlockedCharacters)
        if (c.id == id) return c.level;
    return -1;
}

void SavedData::CompleteAfterLoad(const std::string& currentLanguage) {
    if (!rewards) rewards.emplace();
    // Rewards end up with exactly kRewardSlots entries: longer lists are cut, shorter ones padded.
    if (rewards->size() > static_cast<std::size_t>(kRewardSlots)) rewards->resize(kRewardSlots);
    while (rewards->size() < static_cast<std::size_t>(kRewardSlots)) rewards->push_back(-1);
    if (!achievements) achievements.emplace();
    // Achievements only grow, so entries beyond kAchievementCount survive.
    if (achievements->size() < static_cast<std::size_t>(kAchievementCount))
        achievements->resize(kAchievementCount, false);
    if (!unlockedCharacters) unlockedCharacters.emplace();
    if (!language) language = currentLanguage;
}

bool SavedData::Achievement(int slot) const {
    // The bounds are tested before the element is read.
    return achievements && slot >= 0 && static_cast<std::size_t>(slot) < achievements->size() &&
           (*achievements)[static_cast<std::size_t>(slot)];
}

void SavedData::SetAchievement(int slot, bool value) {
    if (slot < 0) return;
    if (!achievements) achievements.emplace();
    // Grows the list just far enough: slot 5 in a list of 3 gives 6 entries, with 3 and 4 false.
    if (static_cast<std::size_t>(slot) >= achievements->size())
        achievements->resize(static_cast<std::size_t>(slot) + 1, false);
    (*achievements)[static_cast<std::size_t>(slot)] = value;
}
