/*
 * Plays the daily reward through the built game and compares what it printed with the saved game
 * it left on disk. Setup writes a starter game into a temporary data folder, and each run is a new
 * process, so progress passes from run to run through that folder alone. After a run the stored
 * file is decoded into saved data and the printed output is split into views to search. The next
 * run overwrites the output, so its views are read first.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/StoredGame.h"
#include "scenes/PreloaderScene.h"
#include "services/TesmaroUtils.h"
#include "support/LoopbackTimeServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kValdrin = 10;
// Has to equal the shift the game writes its guest file with, or the decoded bytes are no readable
// document.
constexpr int kGuestByteShift = 7;

// The daily reward played through the built game, over runs on one temporary data folder.
class DailyRewardScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        SavedData game = StarterGame(kValdrin);
        game.showInfo = true;  // the welcome was seen in an earlier run
        // Stops the test here if the starting game cannot be written, since later checks count
        // from its gems.
        ASSERT_TRUE(WriteGuestGame((dir / "data").string(), game));
    }
    // One run of the game playing `script`; its view goes to out.txt.
    int Play(const std::string& script) {
        const fs::path path = dir / "script.txt";
        std::ofstream(path) << script;
        const std::string command = std::string("'") + FIGHTGAME_BINARY_DIR +
                                    "/fightgame' --data-dir '" + (dir / "data").string() + "' " +
                                    LoopbackTimeServerOption() + " --script '" + path.string() +
                                    "' > '" + (dir / "out.txt").string() + "' 2> '" +
                                    (dir / "err.txt").string() + "'";
        // A wait status, unpacked below; -1 stands for an abnormal end and so fails the tests'
        // check for 0.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads the file as the last run left it, so a claim that was shown but not stored is noticed.
    // The shift is undone modulo 256: a stored 67 becomes 60, and a stored 3 becomes 252.
    SavedData Stored() const {
        std::ifstream in(dir / "data" / kGuestFileName, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(b - kGuestByteShift);
        return TesmaroSystem::TesmaroUtils::DeserializeObject<SavedData>(bytes);
    }
    // The printed views, in order.
    std::vector<std::string> Views() const {
        std::vector<std::string> views;
        const std::string out = Read("out.txt");
        // A view runs from its "--- " marker to the next line that starts with one; text before
        // the first marker is dropped.
        for (std::size_t at = out.find("--- "); at != std::string::npos;) {
            const std::size_t next = out.find("\n--- ", at + 1);
            // The newline found belongs to the current view, hence the extra one: with `at` 0 and
            // `next` 40, this view takes 41 characters and the next starts at 41. The last view
            // takes the rest.
            views.push_back(out.substr(at, next == std::string::npos ? next : next + 1 - at));
            at = next == std::string::npos ? next : next + 1;
        }
        return views;
    }
    // The line after the first line reading `label` exactly (the upper bar's caption comes
    // before its value).
    static std::string LineAfter(const std::string& view, const std::string& label) {
        const std::string line = "\n  " + label + "\n";
        const std::size_t at = view.find(line);
        if (at == std::string::npos)
            return {};
        // Steps over the matched label line and the two-space indent of the next: "Gems" makes an
        // 8-character match, so a match at 100 puts the value at 110. A missing label gives an
        // empty string, which equals no number.
        const std::size_t start = at + line.size() + 2;
        return view.substr(start, view.find('\n', start) - start);
    }
    // Moves on by one character after each match, so overlapping matches would count too: "aa"
    // occurs twice in "aaa".
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    }
    // The first view with the daily reward open, once it shows its chests.
    std::string FirstDailyRewardView() const {
        // The popup can be listed before its chests are shown, so both are required.
        for (const std::string& view : Views())
            if (view.find("popups: DailyRewardPopup") != std::string::npos &&
                view.find("Chest") != std::string::npos)
                return view;
        return {};
    }

    // The common start of the scripts. It ends once a chest is on screen, so the lines that follow
    // can press the slots straight away.
    static constexpr const char* kToTheDailyReward =
        "until \"Tap to start\" 20\n"
        "press \"Tap to start\"\n"
        "until \"Daily reward\" 5\n"
        "press \"Daily reward\"\n"
        "until Chest 5\n";

    // Declared before `dir`, which is initialised from it.
    TempDir temp{"fightgame-daily-"};
    const fs::path dir = temp.path();
};

TEST_F(DailyRewardScriptTest, AClaimIsKeptOverARestartAndADayLaterTheSlotsOpenAgain) {
    // The wait after the claim outlasts the upper bar's one-second refresh, so the last view
    // carries the new number of gems.
    ASSERT_EQ(Play(std::string(kToTheDailyReward) + "expect \"Open the three chests\"\n"
                                                    "press RewardSlot1\n"
                                                    "wait 1.2\n"
                                                    "quit\n"),
              0)
        << Read("err.txt") << Read("out.txt");
    const SavedData first = Stored();
    ASSERT_TRUE(first.rewards);
    // RewardSlot1 is index 0 of the stored rewards.
    const int amount = (*first.rewards)[0];
    EXPECT_GE(amount, 10);
    EXPECT_LE(amount, 44);
    // A slot not yet opened is stored as -1.
    EXPECT_EQ((*first.rewards)[1], -1);
    // The starter game holds 50 gems: a reward of 20 makes 70.
    EXPECT_EQ(first.dragonSouls, 50 + amount);
    // The upper bar, refreshed every second, shows the gems the saved game on disk holds.
    const std::vector<std::string> views = Views();
    // The next check uses the last view, which must exist.
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(LineAfter(views.back(), "Gems"), std::to_string(first.dragonSouls)) << views.back();
    // The cycle's stamp was stored with its first claim.
    EXPECT_GT(first.timestampOfLastDailyReward, SavedData::kFirstDailyRewardMillis);

    // Started again: the claimed slot is still claimed; a day later the slots open again.
    ASSERT_EQ(Play(std::string(kToTheDailyReward) + "wait 0.5\n"
                                                    "press CloseButton\n"
                                                    "wait 1.5\n"
                                                    "clock +86400\n"
                                                    "press \"Daily reward\"\n"
                                                    "until Chest 5\n"
                                                    "press RewardSlot1\n"
                                                    "press RewardSlot3\n"
                                                    "wait 1.2\n"
                                                    "quit\n"),
              0)
        << Read("err.txt") << Read("out.txt");
    // The first opening in this run comes before the clock is moved, so it still shows the old
    // cycle: the claimed slot has its amount in place of a chest.
    const std::string reopened = FirstDailyRewardView();
    EXPECT_EQ(Count(reopened, "] Chest"), 2) << reopened;  // two chests left to open
    EXPECT_NE(reopened.find("\n  " + std::to_string(amount) + "\n"), std::string::npos) << reopened;
    EXPECT_NE(reopened.find("New reward available in: "), std::string::npos) << reopened;

    const SavedData second = Stored();
    ASSERT_TRUE(second.rewards);
    // The first slot was claimed again after the clock moved, so it holds a new amount and not the
    // earlier one.
    EXPECT_NE((*second.rewards)[0], -1);
    EXPECT_EQ((*second.rewards)[1], -1);  // cleared with the new cycle
    EXPECT_NE((*second.rewards)[2], -1);
    // At least 86,400,000 ms later: the clock jumped a whole day, and the new cycle began after
    // the first one's stamp.
    EXPECT_GE(second.timestampOfLastDailyReward,
              first.timestampOfLastDailyReward + 24LL * 3600 * 1000);
    // The new rewards add to the gems kept from the first run: 70 with rewards of 15 and 30 gives
    // 115.
    EXPECT_EQ(second.dragonSouls, first.dragonSouls + (*second.rewards)[0] + (*second.rewards)[2]);
    EXPECT_EQ(LineAfter(Views().back(), "Gems"), std::to_string(second.dragonSouls));
}

TEST_F(DailyRewardScriptTest, VideosWatchedFromTheDailyRewardAndTheShopPayTenGemsEachOnDisk) {
    // The check for a chest comes one second into the video, so the popup must still show its
    // chests while the video plays. The waits after each video leave time for it to close and for
    // its gems to be paid and stored.
    ASSERT_EQ(Play(std::string(kToTheDailyReward) + "press RewardSlot1\n"
                                                    "wait 1.2\n"
                                                    "press VideoButtonPanel\n"
                                                    "wait 1\n"
                                                    "expect Chest\n"
                                                    "wait 4\n"
                                                    "press CloseButton\n"
                                                    "wait 2\n"
                                                    "press UpperBarShopButton\n"
                                                    "until FreeGemsButton 5\n"
                                                    "press FreeGemsButton\n"
                                                    "wait 5\n"
                                                    "quit\n"),
              0)
        << Read("err.txt") << Read("out.txt");
    const SavedData stored = Stored();
    ASSERT_TRUE(stored.rewards);
    const int chest = (*stored.rewards)[0];
    EXPECT_GE(chest, 10);
    EXPECT_LE(chest, 44);
    // The starting 50, the chest, and ten for each of the two videos: a chest of 30 gives 100.
    EXPECT_EQ(stored.dragonSouls, 50 + chest + 10 + 10);
    // Each video was on screen while it played, and gone once it closed.
    int videos = 0;
    bool playing = false;
    for (const std::string& view : Views()) {
        const bool shown =
            view.find("\nadvert: An advertisement is playing...\n") != std::string::npos;
        // Counts the changes from not playing to playing, because one video can span several
        // views: off, on, on, off, on, off counts 2.
        videos += shown && !playing;
        playing = shown;
    }
    EXPECT_EQ(videos, 2) << Read("out.txt");
    // Holds the state of the last view, so the second video must have closed before the script
    // quit.
    EXPECT_FALSE(playing);
    EXPECT_EQ(Read("out.txt").find("No video available"), std::string::npos);
    EXPECT_EQ(LineAfter(Views().back(), "Gems"), std::to_string(stored.dragonSouls));
}

}  // namespace
