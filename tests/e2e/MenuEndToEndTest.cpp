/*
 * Writes a saved game to the guest file, plays the real scenes from the first one with a script,
 * and reads the file again to see what the game itself saved. The singletons are reset before the
 * engine starts and after it stops, so one test's game does not reach the next. The file holds the
 * serialized SavedData with 7 added to each byte; StoreGame adds the shift and StoredGame takes it
 * off.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "game/content/SavedData.h"
#include "game/core/GameManager.h"
#include "scenes/PreloaderScene.h"
#include "scenes/Scenes.h"
#include "services/TesmaroUtils.h"
#include "services/time/TimeManager.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

namespace {

constexpr int kValdrin = 10;
constexpr std::uint8_t kGuestByteShift = 7;

// The whole game from its first scene, played by a script, on a stored game.
class MenuEndToEndTest : public EngineFixture {
protected:
    void SetUp() override {
        SingletonTestAccess::ResetAll();
        EngineFixture::SetUp();
        RegisterGameScenes();
        // The network time is asked of the loopback only.
        auto* time = GameManager::Instance()->Get<TimeManager>();
        ASSERT_NE(time, nullptr);
        // Set before any scene is loaded, so the first scene already finds this address.
        time->timeServerHost = "127.0.0.1";
        time->timeServerPort = 9;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SingletonTestAccess::ResetAll();
    }

    std::string GuestPath() const { return Engine::Files::Combine(dataDir, kGuestFileName); }

    void StoreGame(const SavedData& game) {
        auto bytes = TesmaroSystem::TesmaroUtils::SerializeObject(game);
        // The sum wraps at 256: a byte of 250 is stored as 1, and the subtraction in StoredGame
        // wraps back to 250.
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(b + kGuestByteShift);
        ASSERT_TRUE(
            Engine::Files::WriteAllBytes(GuestPath(), std::string(bytes.begin(), bytes.end())));
    }
    SavedData StoredGame() const {
        auto text = Engine::Files::ReadAllBytes(GuestPath());
        EXPECT_TRUE(text);
        // Without a file both iterators are value-initialized and equal, so the vector is empty
        // and the empty optional is never read. The EXPECT above has recorded the failure by then;
        // an ASSERT cannot return from a function with a result.
        std::vector<std::uint8_t> bytes(text ? text->begin() : std::string::const_iterator{},
                                        text ? text->end() : std::string::const_iterator{});
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(b - kGuestByteShift);
        return TesmaroSystem::TesmaroUtils::DeserializeObject<SavedData>(bytes);
    }

    int Play(const std::string& script) {
        std::istringstream in(script);
        return runner.RunScript(in, errors);
    }

    std::ostringstream out, errors;
    ScriptRunner runner{out};
};

TEST_F(MenuEndToEndTest, FromAStoredGameThroughTheLogoToAFlippedCard) {
    SavedData game;
    game.NewGameData("en", 0);
    game.dragonSouls = 200;
    game.showInfo = true;
    StoreGame(game);
    // Also proves the round trip through the shifted file before the game touches it.
    ASSERT_EQ(StoredGame().GetCharacterLevel(kValdrin), -1);

    Engine::SceneManager::LoadScene(0);
    const int code = Play(
        "until \"Tap to start\" 20\n"
        "scene MainMenu\n"
        "press \"Tap to start\"\n"
        "until Collection 5\n"
        "press Collection\n"
        // Not owned: the card goes by its place, not by its fighter, and reads so.
        "until Card.11 5\n"
        "expect \"Card 11\"\n"
        "expect \"Card 48\"\n"
        "press Card.11\n"
        "until Flip 5\n"
        "expect 10\n"
        "press Flip\n"
        "until Reveal 5\n"
        "wait 1\n");
    ASSERT_EQ(code, 0) << errors.str() << "\n" << out.str();
    EXPECT_NE(out.str().find("Logo"), std::string::npos);

    const SavedData stored = StoredGame();
    EXPECT_EQ(stored.GetCharacterLevel(kValdrin), 1);
    // 200 less the 10 that the script saw beside Flip.
    EXPECT_EQ(stored.dragonSouls, 190);
}

}  // namespace
