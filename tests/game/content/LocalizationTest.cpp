/*
 * Builds language tables from small CSV texts and checks what lookups, formatted texts and labels
 * get from them. UseTable registers a CSV as the "Localization" asset and then calls Initialize,
 * which turns the columns into tables; the test of the shipped table calls Initialize directly.
 * Tables, current language and the change event are static state of Localization, so SetUp sets
 * the language again before a test body runs. The label test drives a LocalizedText component
 * through language changes, and the final test uses a LocalizationData table without the engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/content/Localization.h"
#include "game/content/LocalizedText.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class LocalizationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Calls that name no language read the current one, so expectations such as "Hello" for
        // GetString("Greeting") depend on starting from "en".
        Localization::SetCurrentLanguage("en");
    }
    void UseTable(const std::string& csv) {
        // The asset has to be registered before Initialize, since that call builds the tables from
        // whatever "Localization" holds at that moment.
        Engine::Resources::Register<Engine::TextAsset>(
            "Localization",
            std::make_shared<Engine::TextAsset>(Engine::TextAsset{"Localization", csv}));
        Localization::Initialize();
    }
};

TEST_F(LocalizationTest, TheShippedTableHasBothLanguages) {
    Localization::Initialize();
    ASSERT_TRUE(Localization::Initialized());
    EXPECT_EQ(Localization::GetString("en", "UI.Button.Retry"), "Retry");
    EXPECT_EQ(Localization::GetString("es", "UI.Button.Retry"), "Reintentar");
    EXPECT_NE(Localization::Table("key"), nullptr);  // column 0 heads an empty table
    EXPECT_EQ(Localization::Table("key")->Count(), 0u);
    for (const char* key : {"Popup.LoadError.Title", "Popup.LoadError.Caption",
                            "FirstRun.Language.English", "FirstRun.Language.Spanish"}) {
        // HasString is asked because GetString returns the key itself for a missing text, so a gap
        // would not show as an empty result.
        EXPECT_TRUE(Localization::HasString("en", key)) << key;
        EXPECT_TRUE(Localization::HasString("es", key)) << key;
    }
}

TEST_F(LocalizationTest, LookupsFallBackToTheKey) {
    // The rows differ in shape. "OnlyEnglish,Yes" ends before the es column, so Spanish has no
    // entry and gives back the key. "Empty,," has all three cells, so both languages hold an empty
    // text, which counts as found.
    UseTable("title,en,es\nGreeting,Hello,Hola\nOnlyEnglish,Yes\nEmpty,,\n");
    EXPECT_EQ(Localization::GetString("Greeting"), "Hello");
    EXPECT_EQ(Localization::GetString("es", "Greeting"), "Hola");
    EXPECT_EQ(Localization::GetString("es", "OnlyEnglish"), "OnlyEnglish");
    EXPECT_EQ(Localization::GetString("en", "Empty"), "");  // an empty text stays empty
    // No column is headed "fr", so there is no table to search and the key comes back just as for
    // a missing row.
    EXPECT_EQ(Localization::GetString("fr", "Greeting"), "Greeting");
    EXPECT_EQ(Localization::GetString("en", "Missing"), "Missing");
    EXPECT_EQ(Localization::GetString("en", "greeting"), "greeting");  // keys match exactly
    ASSERT_NE(Localization::Table("title"), nullptr);
    EXPECT_EQ(Localization::Table("title")->Count(), 0u);
    EXPECT_TRUE(Localization::HasString("es", "Greeting"));
    EXPECT_FALSE(Localization::HasString("es", "OnlyEnglish"));
    EXPECT_FALSE(Localization::HasString("fr", "Greeting"));
}

TEST_F(LocalizationTest, FirstRowOfARepeatedKeyWins) {
    // The rule covers both columns: the second row changes neither the English nor the Spanish
    // text.
    UseTable("k,en,es\nA,first,primero\nA,second,segundo\n");
    EXPECT_EQ(Localization::GetString("en", "A"), "first");
    EXPECT_EQ(Localization::GetString("es", "A"), "primero");
}

TEST_F(LocalizationTest, RepeatedLanguageUsesItsFirstColumnAndWarns) {
    // The capture has to exist before UseTable, because the warning is logged while the tables are
    // being built.
    Engine::LogCapture log;
    // Columns 1 and 3 are both headed "en". A takes "one" from column 1 and drops "other", while
    // the es column between them still lines up with "uno".
    UseTable("k,en,es,en\nA,one,uno,other\n");
    EXPECT_TRUE(Localization::Initialized());
    EXPECT_EQ(Localization::GetString("en", "A"), "one");
    EXPECT_EQ(Localization::GetString("es", "A"), "uno");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"en\" heads more than one column"));
}

TEST_F(LocalizationTest, CellsBeyondTheHeaderAreIgnoredWithAWarning) {
    Engine::LogCapture log;
    // The header has two columns, so the third cell of A belongs to no language. The rest of that
    // row and the row after it are still read.
    UseTable("k,en\nA,one,extra\nB,two\n");
    EXPECT_EQ(Localization::GetString("en", "A"), "one");
    EXPECT_EQ(Localization::GetString("en", "B"), "two");
    EXPECT_EQ(Localization::Table("extra"), nullptr);
    // Exactly one warning: the row of B fits the header and adds none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("the row of \"A\" has 3 cells"));
}

TEST_F(LocalizationTest, QuotedCellsKeepTheirCommas) {
    // Splitting at each comma would give five cells and make the English text end after "one". The
    // quotes keep a cell together and are not part of the resulting text.
    UseTable("k,en,es\nA,\"one, two\",\"uno, dos\"\n");
    EXPECT_EQ(Localization::GetString("en", "A"), "one, two");
    EXPECT_EQ(Localization::GetString("es", "A"), "uno, dos");
}

TEST_F(LocalizationTest, FormattingUsesPositionalPlaceholders) {
    // The Spanish text names {1} before {0}, so a translation can reorder the names while callers
    // pass the arguments in one fixed order.
    UseTable("k,en,es\nWins,{0} beat {1},{1} cayó ante {0}\nRate,{0:.0f} %,{0:.0f} %\n");
    EXPECT_EQ(Localization::GetStringFormatted("Wins", Localization::Args("Kai", "Rook")),
              "Kai beat Rook");
    EXPECT_EQ(Localization::GetStringFormatted("es", "Wins", Localization::Args("Kai", "Rook")),
              "Rook cayó ante Kai");
    // The format asks for no decimals, so 41.6 is rounded to 42 and not cut to 41.
    EXPECT_EQ(Localization::GetStringFormatted("Rate", Localization::Args(41.6f)), "42 %");
    // A missing key is formatted like a text; a language without a table is not.
    EXPECT_EQ(Localization::GetStringFormatted("en", "Got {0}", Localization::Args(3)), "Got 3");
    EXPECT_EQ(Localization::GetStringFormatted("fr", "Got {0}", Localization::Args(3)), "Got {0}");
}

TEST_F(LocalizationTest, AFormatThatDoesNotFitShowsUnformatted) {
    UseTable("k,en\nBad,{0} and {1}\n");
    Engine::LogCapture log;
    // There is no argument for {1}, so the whole text comes back as stored. Even {0}, which has a
    // value, is left unfilled, and one error is logged.
    EXPECT_EQ(Localization::GetStringFormatted("Bad", Localization::Args(1)), "{0} and {1}");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(LocalizationTest, MissingAssetLeavesTablesEmpty) {
    // A table is loaded first so that A has a text to lose. The second Initialize must drop it and
    // not keep serving the old entry.
    UseTable("k,en\nA,one\n");
    Engine::Resources::Clear();
    Engine::Resources::SetAssetsFolder(dataDir);  // holds no table
    Localization::Initialize();
    EXPECT_TRUE(Localization::Initialized());  // as it was
    EXPECT_EQ(Localization::Table("en"), nullptr);
    EXPECT_EQ(Localization::GetString("en", "A"), "A");
}

TEST_F(LocalizationTest, LanguageChangeRaisesOnlyForANewValue) {
    UseTable("k,en,es\nA,one,uno\n");
    Localization::Initialize();  // a second link would raise twice
    std::vector<std::string> seen;
    // The handler looks up A without naming a language, so "es:uno" also proves that the new
    // language is already current when the event is raised.
    const auto id = Localization::OnLanguageChanged.Add([&](const std::string& code) {
        seen.push_back(code + ":" + Localization::GetString("A"));
    });
    // SetUp has already chosen "en", so this sets the same value and must not raise the event.
    Localization::SetCurrentLanguage("en");
    EXPECT_TRUE(seen.empty());
    Localization::SetCurrentLanguage("es");
    Localization::SetCurrentLanguage("en");
    // The handler holds a reference to the local vector, while the event outlives this test.
    // Leaving it registered would let a later change write to a dead object.
    Localization::OnLanguageChanged.Remove(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"es:uno", "en:one"}));
}

TEST_F(LocalizationTest, LocalizedTextFollowsTheLanguage) {
    // The doubled backslash puts a backslash and the letter n into the cell, not a line break, so
    // the row stays in one piece.
    UseTable("k,en,es\nHello,Hello,Hola\nBye,Bye,Adiós\nLines,one\\ntwo,uno\\ndos\n");
    Localization::SetCurrentLanguage("es");
    auto* go = Engine::GameObject::Create("Label");
    auto* label = go->AddComponent<Engine::Text>();
    runtime->BeginBuild();  // as scene data sets the key before the creation hook
    auto* text = go->AddComponent<LocalizedText>();
    text->originalKey = "Hello";
    runtime->EndBuild();
    // The text is already set by the time the build ends, before any language change.
    EXPECT_EQ(label->text, "Hola");
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(label->text, "Hello");

    text->SetKey("Bye");
    EXPECT_EQ(label->text, "Hello");  // until the next change
    Localization::SetCurrentLanguage("es");
    EXPECT_EQ(label->text, "Adiós");

    text->SetKey("Lines");
    // Like the key, the flag takes effect at the next language change, when the two characters
    // become a real line break.
    text->unescape = true;
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(label->text, "one\ntwo");

    // A destroyed component must no longer react to the event. If it did, the label would change
    // to the Spanish lines below.
    Engine::DestroyImmediate(text);
    Localization::SetCurrentLanguage("es");
    EXPECT_EQ(label->text, "one\ntwo");
}

TEST(LocalizationDataTest, AddRemoveAndContains) {
    Localization::LocalizationData table;
    EXPECT_TRUE(table.AddItem("A", "one"));
    // Adding a key twice is refused and reported by the result; the first text stays.
    EXPECT_FALSE(table.AddItem("A", "two"));
    EXPECT_EQ(table["A"], "one");
    // Indexing follows the same fallback as GetString: an unknown key yields itself.
    EXPECT_EQ(table["B"], "B");
    EXPECT_TRUE(table.ContainsItem("A"));
    EXPECT_TRUE(table.RemoveItem("A"));
    EXPECT_FALSE(table.RemoveItem("A"));
    EXPECT_FALSE(table.ContainsItem("A"));
    table.AddItem("C", "three");
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
}

}  // namespace
