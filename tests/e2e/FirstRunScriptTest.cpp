/*
 * Plays the game from an empty data folder by script, then starts it again on the files left
 * there. Boot brings the game up as a fresh process would, and SecondRun drops the runtime and
 * restarts the engine first, so what the second run knows has to come from the data folder. The
 * tests read the outcome from the printed text and from the stored file.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

using namespace Engine;

namespace {

// The whole game from an empty data folder, played as a new player would.
class FirstRunScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot();
    }
    void TearDown() override {
        // The runtime goes before the singletons are reset, so no scene is still running when they
        // are cleared.
        runtime.reset();
        SingletonTestAccess::ResetAll();
        EngineFixture::TearDown();
    }
    // A run of the game as the executable starts it.
    void Boot() {
        SingletonTestAccess::ResetAll();
        RegisterGameScenes();
        SceneManager::LoadScene(0);
        // One tick lets the loaded scene begin before a script's first line is read.
        runtime->Tick();
    }
    void SecondRun() {
        runtime.reset();
        Restart();
        Boot();
    }
    int Play(const std::string& script) {
        std::istringstream in(script);
        errors.str("");
        // A new runner for each script, but all of them print to the same `out`, which keeps the
        // text of earlier scripts until a test empties it.
        ScriptRunner runner(out);
        return runner.RunScript(in, errors);
    }
    // The guest saved game as stored: every byte shifted up by 7.
    pugi::xml_document StoredGame() {
        std::string bytes = Files::ReadAllBytes(dataDir + "/guest.dat").value_or("");
        // A stored 'C' (67) becomes '<' (60). The subtraction wraps round, so a stored 3 becomes
        // 252. A file that is not there reads as empty text and fails the parse check below.
        for (char& c : bytes)
            c = static_cast<char>(static_cast<unsigned char>(c) - 7);
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(bytes.c_str())) << bytes;
        return doc;
    }

    std::ostringstream out, errors;
};

TEST_F(FirstRunScriptTest, ANewPlayerChoosesAStarterAndReachesTheMainMenu) {
    // The first answer sets the language, so the labels looked for after it are Spanish ones.
    const int code = Play(R"(
        until "Choose your language"
        press "Español"
        until "¿Guardar en la nube?"
        press No
        until "¿A quién eres leal?"
        press "A las estrellas"
        expect "¿Cómo vas a luchar?"
        press "Para conquistar"
        press Enviar
        until "Elige tu primer luchador"
        press SelectButton2
        until "Tu primer luchador"
        press Continuar
        scene Preloader
        wait 0.2
        scene Logo
        wait 8
        scene MainMenu
    )");
    ASSERT_EQ(code, 0) << errors.str() << "\n" << out.str();

    // The nodes read below are handles into this document, so it must be kept in a variable while
    // they are used.
    pugi::xml_document doc = StoredGame();
    pugi::xml_node saved = doc.child("SavedData");
    EXPECT_STREQ(saved.child_value("language"), "es");
    EXPECT_STREQ(saved.child_value("dragonSouls"), "50");
    pugi::xml_node owned = saved.child("unlockedCharacters");
    ASSERT_EQ(std::distance(owned.begin(), owned.end()), 1);
    EXPECT_STREQ(owned.first_child().child_value("id"), "27");
    EXPECT_STREQ(owned.first_child().child_value("level"), "3");

    SecondRun();
    // Without this the first run's language question would still be in the text and the checks
    // below would find it.
    out.str("");
    ASSERT_EQ(Play(R"(
        wait 4
        scene Logo
    )"),
              0)
        << errors.str() << "\n"
        << out.str();
    // Looked for in both languages, since the saved game is now Spanish and the question could
    // come up in either.
    EXPECT_EQ(out.str().find("Choose your language"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Elige tu idioma"), std::string::npos) << out.str();
}

// A damaged saved game, as the player meets it: told so, retried as it is, and replaced by a
// new game only on the player's word, the damaged file kept beside it.
TEST_F(FirstRunScriptTest, ADamagedSavedGameIsToldAndANewGameStartsOnlyOnTheWord) {
    // Plain text, not shifted as a stored game is, so it cannot be read back as one. It must be in
    // place before SecondRun, whose start loads it.
    ASSERT_TRUE(Files::WriteAllBytes(dataDir + "/guest.dat", "no saved game at all"));
    SecondRun();
    ASSERT_EQ(Play(R"(
        until "Your saved game is damaged" 20
        press Retry
        wait 2
        expect "Your saved game is damaged"
        press "Start a new game"
        until "Choose your language" 5
    )"),
              0)
        << errors.str() << out.str();
    EXPECT_EQ(out.str().find("Could not load your game"), std::string::npos);
    int kept = 0;
    // The end of the kept file's name is not known here, so the folder is searched for its
    // beginning. Though Retry met the damaged file a second time, one copy is expected.
    for (const std::string& path : Files::List(dataDir))
        if (path.find("/guest.dat.damaged-") != std::string::npos) {
            ++kept;
            EXPECT_EQ(Files::ReadAllBytes(path), "no saved game at all");
        }
    EXPECT_EQ(kept, 1);
}

}  // namespace
