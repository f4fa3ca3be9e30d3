/*
 * Runs the built bundle generator on the source tree's catalogues and checks that its error output
 * holds a single warning line, which gives the number of detailed warnings and the path of the
 * file listing them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Returns the matching lines joined and sets `count` to their number. A file that cannot be opened
// gives no lines and 0.
std::string Lines(const fs::path& file, const std::string& containing, int& count) {
    std::ifstream in(file);
    std::string line, found;
    count = 0;
    while (std::getline(in, line))
        if (line.find(containing) != std::string::npos) {
            ++count;
            found += line + "\n";
        }
    return found;
}

// The bundle build on the shipped catalogues: what a maintainer sees on every build.
TEST(BundleGenTest, TheUnassignedFieldsGoToAFileAndTheBuildShowsOneLine) {
    TempDir dir;
    const fs::path err = dir.path() / "err.txt";
    const std::string command = std::string("'") + FIGHTGAME_BINARY_DIR + "/bundlegen' '" +
                                FIGHTGAME_SOURCE_DIR + "/assets/catalogue' '" + dir.string() +
                                "' > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    int shown = 0;
    const std::string line = Lines(err, "warning", shown);
    EXPECT_EQ(shown, 1) << line;
    const fs::path details = dir.path() / "bundlegen-warnings.txt";
    int listed = 0;
    Lines(details, "characters.xml: ", listed);
    // With a single entry, one shown line would not prove that the details were gathered.
    EXPECT_GT(listed, 1);
    // The shown line must carry the count itself: with 12 entries listed, it has to contain "12 ".
    EXPECT_NE(line.find(std::to_string(listed) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(details.string()), std::string::npos) << line;
}

}  // namespace
