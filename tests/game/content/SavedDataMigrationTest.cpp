#include <gtest/gtest.h>

#include "game/content/CharacterManager.h"
#include "game/content/SaveDataTest.h"
#include "game/content/SavedData.h"
#include "support/EngineFixture.h"
#include "tests/game/content/CatalogueTestSupport.h"

namespace {

using namespace CatalogueTest;
using Engine::StoredSettings;

// Passing a fixed time instead of reading the clock lets timestampLast be compared exactly.
constexpr std::int64_t kNow = 1700000000000LL;

class SavedDataMigrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Identifiers run from 0 to 4 without a gap. Fighter 3, for example, is named "Fighter 3"
        // and has the settings key "OLD_LEVEL_3".
        auto set = std::make_shared<CharacterSet>();
        for (int i = 0; i < 5; ++i)
            set->gameCharacters.Add(Fighter(i, "Fighter " + std::to_string(i),
                                            BuiltIn("F" + std::to_string(i)),
                                            "OLD_LEVEL_" + std::to_string(i)));
        characters = Engine::GameObject::Create("GameManager")->AddComponent<CharacterManager>();
        characters->characterSet = set;
    }

    void Check(SavedData& data) {
        data.CheckSavedData(*characters, "es", kNow,
                            [this](bool played) { playedBefore = played; });
    }

    CharacterManager* characters = nullptr;
    // Empty until the callback has run, so a check that never reports an answer fails the
    // comparison too.
    std::optional<bool> playedBefore;
};

TEST_F(SavedDataMigrationTest, PreviousVersionValuesBecomeTheSavedGame) {
    StoredSettings::SetString("FIRST_RUN", "no");
    StoredSettings::SetInt("dragonSoulsValue", 120);
    // Levels can lie under two kinds of key: one built from the identifier, and the fighter's own
    // settings key. Fighter 3 has both, fighter 4 has just its own.
    StoredSettings::SetInt("CHAMPION_LEVEL_3", 2);
    StoredSettings::SetInt("OLD_LEVEL_3", 5);  // the same fighter: not added again
    StoredSettings::SetInt("OLD_LEVEL_4", 1);
    Engine::LogCapture log;
    SavedData data;
    // The migration does not set this field, so a value of 33 must come through unchanged.
    data.secondsToRechargeEnergy = 33;
    Check(data);

    EXPECT_EQ(playedBefore, true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "You played QMZ1 before, loading..."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "OLD_LEVEL_3      5"));
    // A fighter without a stored level is logged with -1, which sets it apart from a stored level
    // of 0.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "OLD_LEVEL_0      -1"));
    EXPECT_EQ(data.dragonSouls, 120);
    EXPECT_TRUE(data.firstRun);
    EXPECT_TRUE(data.musicOn && data.soundOn);
    EXPECT_FALSE(data.showInfo || data.qmz2 || data.tutorialSoulStones || data.rated);
    EXPECT_EQ(data.language, "es");
    EXPECT_EQ(data.timestampLast, kNow);
    EXPECT_EQ(data.timestampOfLastDailyReward, SavedData::kFirstDailyRewardMillis);
    EXPECT_EQ(data.rewards, (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(data.achievements, std::vector<bool>(SavedData::kAchievementCount, false));
    EXPECT_EQ(data.secondsToRechargeEnergy, 33);
    // Fighter 3 keeps level 2 from the indexed key and not 5 from its own. Fighter 4 is found
    // through its own key, and the names come from the catalogue.
    const std::vector<UnlockedCharacter> expected = {{3, 2, "Fighter 3"}, {4, 1, "Fighter 4"}};
    EXPECT_EQ(data.unlockedCharacters, expected);

    // Read only: the old values stay for a later empty load.
    EXPECT_EQ(StoredSettings::GetString("FIRST_RUN"), "no");
    EXPECT_EQ(StoredSettings::GetInt("CHAMPION_LEVEL_3"), 2);
}

TEST_F(SavedDataMigrationTest, UnknownStoredIndexIsSkippedWithAWarning) {
    StoredSettings::SetString("FIRST_RUN", "no");
    StoredSettings::SetInt("CHAMPION_LEVEL_1", 3);
    // The catalogue has no fighter 77, so this level has no owner. It must be skipped without
    // stopping the load or losing fighter 1.
    StoredSettings::SetInt("CHAMPION_LEVEL_77", 4);
    Engine::LogCapture log;
    SavedData data;
    ASSERT_NO_THROW(Check(data));
    EXPECT_EQ(data.unlockedCharacters, (std::vector<UnlockedCharacter>{{1, 3, "Fighter 1"}}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "fighter 77"));
    EXPECT_EQ(data.dragonSouls, 50);  // no stored gems: unchanged
}

TEST_F(SavedDataMigrationTest, CatalogueWithAGapInItsIdentifiers) {
    // Fighter 2 is missing, so counting up to the catalogue size meets an unknown identifier.
    characters->characterSet->gameCharacters.RemoveAt(2);
    StoredSettings::SetString("FIRST_RUN", "no");
    StoredSettings::SetInt("OLD_LEVEL_1", 6);
    Engine::LogCapture log;
    SavedData data;
    ASSERT_NO_THROW(Check(data));
    // The unknown identifier costs just that entry; fighter 1 is still taken over.
    EXPECT_EQ(data.unlockedCharacters, (std::vector<UnlockedCharacter>{{1, 6, "Fighter 1"}}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No fighter 2"));
}

TEST_F(SavedDataMigrationTest, AnyOtherFirstRunValueMakesANewGame) {
    // The value must be exactly "no": a capital letter or a trailing space already makes a new
    // game. The empty string stands for a missing key, as nothing is stored for it.
    for (const char* value : {"", "yes", "No", "no "}) {
        // Removes what the previous round stored, so a round sees its own value alone.
        StoredSettings::DeleteAll();
        if (*value != '\0')
            StoredSettings::SetString("FIRST_RUN", value);
        // Old gems and a level are present on purpose: the 50 souls and the empty list below show
        // that a new game ignores them.
        StoredSettings::SetInt("dragonSoulsValue", 999);
        StoredSettings::SetInt("CHAMPION_LEVEL_1", 3);
        Engine::LogCapture log;
        SavedData data;
        Check(data);
        EXPECT_EQ(playedBefore, false) << value;
        EXPECT_FALSE(data.firstRun);
        EXPECT_EQ(data.dragonSouls, 50);
        EXPECT_EQ(data.unlockedCharacters, std::vector<UnlockedCharacter>{});
        EXPECT_EQ(data.language, "es");
        EXPECT_TRUE(log.Contains("You never player QMZ1, creating new GameData"));
    }
}

TEST_F(SavedDataMigrationTest, ANegativeOldBalanceBecomesNothing) {
    StoredSettings::SetString("FIRST_RUN", "no");
    StoredSettings::SetInt("dragonSoulsValue", -78);
    Engine::LogCapture log;
    SavedData data;
    Check(data);
    EXPECT_EQ(data.dragonSouls, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "-78"));
}

TEST_F(SavedDataMigrationTest, EditorTwinReadsOnlyTheIndexedLevels) {
    StoredSettings::SetInt("dragonSoulsValue", 75);
    StoredSettings::SetInt("CHAMPION_LEVEL_2", 1);
    StoredSettings::SetInt("CHAMPION_LEVEL_90", 1);
    StoredSettings::SetInt("OLD_LEVEL_4", 2);
    auto* twin = characters->gameObject().AddComponent<SaveDataTest>();
    EXPECT_EQ(twin->dragonSouls, 50);
    // The flags are raised first, so that finding them false afterwards proves that the migration
    // resets them.
    twin->firstRun = twin->rated = twin->qmz2 = twin->tutorialSoulStones = true;
    // This call alone takes over no fighters; the list is filled by the call after it.
    twin->CheckSavedData();
    EXPECT_TRUE(twin->unlockedCharacters.empty());
    twin->GetLastVerstionSaveData(*characters);
    EXPECT_EQ(twin->language, "en");
    EXPECT_FALSE(twin->firstRun || twin->rated || twin->qmz2 || twin->tutorialSoulStones);
    EXPECT_EQ(twin->dragonSouls, 75);
    // Of the three stored levels just one counts: 90 matches no fighter, and a fighter's own key
    // such as "OLD_LEVEL_4" is not read here.
    EXPECT_EQ(twin->unlockedCharacters,
              (std::vector<SaveDataTest::UnlockedCharacter>{{2, 1, "Fighter 2"}}));
}

}  // namespace
