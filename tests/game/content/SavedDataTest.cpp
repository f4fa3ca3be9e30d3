#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/content/SavedData.h"
#include "platform/engine/Log.h"
#include "services/storage/RecordXml.h"

namespace {

std::string Xml(const SavedData& d) {
    auto bytes = TesmaroSystem::WriteRecordXml(d);
    return std::string(bytes.begin(), bytes.end());
}

SavedData Read(const std::string& xml) {
    std::vector<std::uint8_t> bytes(xml.begin(), xml.end());
    return TesmaroSystem::ReadRecordXml<SavedData>(bytes);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after the last hit, so overlapping hits would be counted
    // too.
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

TEST(SavedDataTest, NewGameSerialisesEmptyListThreeRewardsAndTwelveFlags) {
    SavedData d;
    d.NewGameData("en", 1700000000000LL);
    const std::string xml = Xml(d);
    // An empty list is still written, as a closed element. This keeps it apart from a list that
    // was never set.
    EXPECT_NE(xml.find("  <unlockedCharacters />\n"), std::string::npos);
    EXPECT_EQ(Count(xml, "<int>-1</int>"), 3);
    // The twelve are the achievement flags. Single flags such as musicOn are written under their
    // own names and do not add to this count.
    EXPECT_EQ(Count(xml, "<boolean>false</boolean>"), 12);
    EXPECT_NE(xml.find("<language>en</language>"), std::string::npos);
    EXPECT_NE(xml.find("<timestampOfLastDailyReward>946684800000</timestampOfLastDailyReward>"),
              std::string::npos);
    EXPECT_NE(xml.find("<dragonSouls>50</dragonSouls>"), std::string::npos);
    // The order of elements is the order of fields.
    EXPECT_LT(xml.find("<language>"), xml.find("<musicOn>"));
    EXPECT_LT(xml.find("<achievements>"), xml.find("<godGamesWon>"));
    // The closing tag must be the very end of the text, with no line break after it.
    EXPECT_EQ(xml.rfind("</SavedData>") + std::string("</SavedData>").size(), xml.size());
}

// Construction sets the souls and the achievement flags but leaves language, rewards and unlocked
// fighters without a value until NewGameData or CompleteAfterLoad runs.
TEST(SavedDataTest, FreshRecordHoldsConstructorValues) {
    SavedData d;
    EXPECT_EQ(d.dragonSouls, 50);
    EXPECT_FALSE(d.language.has_value());
    EXPECT_FALSE(d.rewards.has_value());
    EXPECT_FALSE(d.unlockedCharacters.has_value());
    ASSERT_TRUE(d.achievements.has_value());
    EXPECT_EQ(d.achievements->size(), 12u);
    const std::string xml = Xml(d);
    // Leaving out the closing bracket makes the search find an empty element such as "<language
    // />" as well.
    EXPECT_EQ(xml.find("<language"), std::string::npos);
    EXPECT_EQ(xml.find("<rewards"), std::string::npos);
    EXPECT_EQ(xml.find("<unlockedCharacters"), std::string::npos);
}

TEST(SavedDataTest, UnlockKeepsTheHigherLevel) {
    struct Case {
        int first, second, expected;
        bool secondResult;
    };
    // The second result is false even where the level rises from 3 to 5, because it tells whether
    // the fighter was newly added. Going from 5 to 3 keeps 5.
    const Case cases[] = {{5, 3, 5, false}, {3, 5, 5, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        SavedData d;
        d.NewGameData("en", 0);
        EXPECT_TRUE(d.UnlockCharacter(7, c.first));
        EXPECT_EQ(d.UnlockCharacter(7, c.second), c.secondResult);
        EXPECT_EQ(d.GetCharacterLevel(7), c.expected);
        EXPECT_EQ(d.unlockedCharacters->size(), 1u);
    }
    SavedData d;
    d.NewGameData("en", 0);
    // A locked fighter reports -1, since 0 is a level that an unlocked one can have.
    EXPECT_EQ(d.GetCharacterLevel(3), -1);
    EXPECT_FALSE(d.IsCharacterUnlocked(3));
}

TEST(SavedDataTest, AddedUnlockHasNoNameElementAndMigratedOneKeepsIt) {
    SavedData d;
    d.NewGameData("es", 0);
    d.UnlockCharacter(4, 3);
    // The name here is set but empty, while the fighter added by UnlockCharacter has no name
    // value. The XML must keep the two apart, as "<name />" and as no element.
    d.unlockedCharacters->push_back({9, 2, std::string("")});
    const std::string xml = Xml(d);
    EXPECT_NE(xml.find("<UnlockedCharacter>\n      <id>4</id>\n      <level>3</level>\n    "
                       "</UnlockedCharacter>"),
              std::string::npos);
    EXPECT_NE(xml.find("<name />"), std::string::npos);
    SavedData back = Read(xml);
    EXPECT_FALSE((*back.unlockedCharacters)[0].name.has_value());
    EXPECT_EQ((*back.unlockedCharacters)[1].name, std::optional<std::string>(""));
    // Writing the record that was read must give the same text, so nothing is lost or added on the
    // way.
    EXPECT_EQ(Xml(back), xml);
}

TEST(SavedDataTest, ConstructorOnlyRecordLoadsBackAndIsCompleted) {
    SavedData d;
    // 75 differs from the constructor's 50, so finding it after the read proves that it came from
    // the XML.
    d.dragonSouls = 75;
    SavedData back = Read(Xml(d));
    EXPECT_EQ(back.dragonSouls, 75);
    EXPECT_FALSE(back.rewards.has_value());
    back.CompleteAfterLoad("es");
    EXPECT_EQ(*back.rewards, (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(back.achievements->size(), 12u);
    EXPECT_TRUE(back.unlockedCharacters->empty());
    EXPECT_EQ(back.language, std::optional<std::string>("es"));
}

TEST(SavedDataTest, GainsSaturateAtTheIntMaximumAndPaymentsNeedTheBalance) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Gain {
        std::int32_t balance, amount, after;
    };
    const Gain gains[] = {
        {2147483600, 58, kMost},
        {kMost, 10, kMost},
        {kMost - 10, 10, kMost},
        {50, 10, 60},
        {50, 0, 50},
        {50, -20, 50},
    };
    for (const Gain& g : gains) {
        SCOPED_TRACE(g.balance);
        SavedData d;
        d.dragonSouls = g.balance;
        d.AddGems(g.amount);
        EXPECT_EQ(d.dragonSouls, g.after);
    }
    struct Payment {
        std::int32_t balance, cost;
        bool paid;
        std::int32_t after;
    };
    const Payment payments[] = {
        {500, 500, true, 0},
        {499, 500, false, 499},
        {0, 0, true, 0},
        {50, -10, false, 50},
    };
    for (const Payment& p : payments) {
        SCOPED_TRACE(p.balance);
        SavedData d;
        d.dragonSouls = p.balance;
        EXPECT_EQ(d.PayGems(p.cost), p.paid);
        EXPECT_EQ(d.dragonSouls, p.after);
    }
}

TEST(SavedDataTest, AStoredNegativeBalanceIsReadAsNothingWithAWarning) {
    SavedData d;
    d.NewGameData("en", 0);
    d.dragonSouls = -78;
    SavedData back = Read(Xml(d));
    Engine::LogCapture log;
    back.CompleteAfterLoad("en");
    EXPECT_EQ(back.dragonSouls, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "-78"));
    EXPECT_FALSE(back.PayGems(1));
}

TEST(SavedDataTest, StoredGameWithTenFlagsReadsTheNewOnesFalse) {
    SavedData d;
    d.NewGameData("en", 0);
    d.rewards = std::vector<std::int32_t>{5};
    // Ten flags stand for a game stored with a shorter list. All are true, so the two that are
    // added can be told apart by being false.
    d.achievements = std::vector<bool>(10, true);
    SavedData back = Read(Xml(d));
    // Reading keeps the stored length. The padding happens in CompleteAfterLoad, which also
    // extends the single reward 5 to 5, -1, -1.
    EXPECT_EQ(back.achievements->size(), 10u);
    back.CompleteAfterLoad("en");
    ASSERT_EQ(back.achievements->size(), 12u);
    EXPECT_TRUE((*back.achievements)[9]);
    EXPECT_FALSE((*back.achievements)[10]);
    EXPECT_FALSE((*back.achievements)[11]);
    EXPECT_EQ(*back.rewards, (std::vector<std::int32_t>{5, -1, -1}));
    EXPECT_EQ(back.language, std::optional<std::string>("en"));  // a stored language stays
}

TEST(SavedDataTest, DamagedElementFailsTheReadNamingIt) {
    SavedData d;
    d.NewGameData("en", 0);
    std::string xml = Xml(d);
    // The 15 characters replaced are the opening tag and its number, so the XML stays well formed
    // and just the value is damaged.
    xml.replace(xml.find("<dragonSouls>50"), 15, "<dragonSouls>5x");
    try {
        Read(xml);
        FAIL() << "a damaged number must not read";
    } catch (const TesmaroSystem::XmlRecordError& e) {
        // The error has to name the element, so that a failed load can be traced to the field.
        EXPECT_NE(e.Element().find("dragonSouls"), std::string::npos);
    }
}

}  // namespace
