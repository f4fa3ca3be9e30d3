/*
 * Keeps saved games as one file per title in a folder under the persistent data path, and answers
 * requests through callbacks. A request is recorded at once; its work is posted to run later,
 * where it first looks for a configured failure and then touches the disk. Put, Stored and Titles
 * work on the same files directly, without the failures or the records. An open game is just a
 * title with a flag, so no file handle is held between opening, reading and committing.
 */
#include "platform/services/SavedGames.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Runtime.h"

namespace PlatformServices {
namespace {

constexpr const char* kSuffix = ".sav";

struct State {
    std::map<SavedGamesOperation, std::string> failures;
    SavedGames::Requests asked;
    bool swept = false;
};

// All access to the run's state goes through here, so the clean-up happens before the first
// recorded request does its work. It is skipped when there is no persistent data path to look
// under.
State& Current() {
    State& state = Engine::Runtime::Current().RunState<State>();
    if (!state.swept) {
        // What a write of a killed run left, on first use in a run.
        state.swept = true;
        if (!Engine::Application::persistentDataPath().empty())
            Engine::Files::RemoveLeftoverTemporariesIn(SavedGames::Folder());
    }
    return state;
}

std::optional<SavedGamesError> FailureOf(SavedGamesOperation operation) {
    const auto& failures = Current().failures;
    // Looked up with find because operator[] would insert an entry, and the presence of an entry
    // is what makes an operation fail.
    auto it = failures.find(operation);
    if (it == failures.end())
        return std::nullopt;
    return SavedGamesError{it->second};
}

// Titles are any text; file names carry them hex-encoded.
std::string FileNameOf(const std::string& title) {
    std::string name;
    // The unsigned type keeps bytes above 0x7F from turning negative, so each byte gives exactly
    // two digits. "Jo" becomes "4a6f.sav", and a slash in a title becomes "2f" instead of
    // splitting the path.
    for (unsigned char c : title)
        name += fmt::format("{:02x}", c);
    return name + kSuffix;
}

// Reverses FileNameOf and gives nothing for names it could not have produced: another suffix, an
// odd number of digits, or a character outside 0-9 and a-f. Capital hex digits are refused as
// well, so two file names cannot stand for one title.
std::optional<std::string> TitleOf(const std::string& fileName) {
    const std::string suffix = kSuffix;
    if (fileName.size() < suffix.size() ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string hex = fileName.substr(0, fileName.size() - suffix.size());
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string title;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // Two digits build one byte, high digit first: '4' then 'a' gives 4, then 4 * 16 + 10 =
        // 74, the letter J.
        int value = 0;
        for (char c : {hex[i], hex[i + 1]}) {
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                 : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        title += static_cast<char>(value);
    }
    return title;
}

std::string PathOf(const std::string& title) {
    return Engine::Files::Combine(SavedGames::Folder(), FileNameOf(title));
}

// Replaces the whole content of the title's file, making the folder first if it is not there.
// `error` may be null, as it is from Put, and then only the result tells of a failure.
bool Write(const std::string& title, const std::vector<std::uint8_t>& bytes, std::string* error) {
    const std::string folder = SavedGames::Folder();
    if (!Engine::Files::DirectoryExists(folder) && !Engine::Files::CreateDirectory(folder)) {
        if (error != nullptr)
            *error = "Could not create " + folder;
        return false;
    }
    return Engine::Files::WriteAllBytesAtomic(PathOf(title),
                                              std::string(bytes.begin(), bytes.end()), error);
}

// Puts the answer off to a later frame, so a callback does not run inside the call that asked for
// it. Actions must own what they use, which is why the callers capture titles, games and bytes by
// value.
void Later(std::function<void()> action) {
    Engine::Runtime::Current().Post(std::move(action));
}

}  // namespace

std::string SavedGames::Folder() {
    return Engine::Files::Combine(Engine::Application::persistentDataPath(), "SavedGames");
}

std::vector<std::string> SavedGames::Titles() {
    std::vector<std::string> titles;
    for (const std::string& path : Engine::Files::List(Folder())) {
        const std::string name = std::filesystem::path(path).filename().string();
        // Files whose names do not decode are left out, so something else in the folder does not
        // show up as a game.
        if (auto title = TitleOf(name))
            titles.push_back(*title);
    }
    // Gives a fixed order, by byte value, whatever order the folder listing has.
    std::sort(titles.begin(), titles.end());
    return titles;
}

bool SavedGames::Put(const std::string& title, const std::vector<std::uint8_t>& bytes) {
    return Write(title, bytes, nullptr);
}

// A missing file and an unreadable one both give nullopt. An existing file without content gives
// an empty vector, which counts as found.
std::optional<std::vector<std::uint8_t>> SavedGames::Stored(const std::string& title) {
    const std::string path = PathOf(title);
    if (!Engine::Files::Exists(path))
        return std::nullopt;
    std::optional<std::string> content = Engine::Files::ReadAllBytes(path);
    if (!content)
        return std::nullopt;
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

void SavedGames::FetchAll(ListDone done) {
    ++Current().asked.lists;
    Later([done = std::move(done)] {
        // Checked when the answer is due, not when it was asked for, so a failure set in between
        // still applies.
        if (auto error = FailureOf(SavedGamesOperation::List))
            return done(false, {}, *error);
        std::vector<SavedGameMetadata> games;
        for (std::string& title : Titles())
            games.push_back(SavedGameMetadata{std::move(title)});
        done(true, games, {});
    });
}

void SavedGames::OpenWithAutomaticConflictResolution(const std::string& title, OpenDone done) {
    Current().asked.opened.push_back(title);
    Later([title, done = std::move(done)] {
        if (auto error = FailureOf(SavedGamesOperation::Open))
            return done(false, {}, *error);
        if (title.empty())
            return done(false, {}, SavedGamesError{"A saved game needs a title"});
        // Opening an unknown title creates it as an empty file. It is listed from then on, and
        // reading it before the first commit succeeds with no bytes.
        if (!Engine::Files::Exists(PathOf(title))) {
            std::string error;
            if (!Write(title, {}, &error))
                return done(false, {},
                            SavedGamesError{"Could not create the saved game: " + error});
        }
        done(true, SavedGame{title, true}, {});
    });
}

void SavedGames::ReadBinaryData(const SavedGame& game, ReadDone done) {
    ++Current().asked.reads;
    Later([game, done = std::move(done)] {
        if (auto error = FailureOf(SavedGamesOperation::Read))
            return done(false, {}, *error);
        // The flag comes from the caller's copy of the game, taken when the read was requested;
        // the content is read from disk only now, so a commit carried out in between is seen.
        if (!game.isOpen)
            return done(false, {}, SavedGamesError{"The saved game is not open"});
        std::optional<std::vector<std::uint8_t>> bytes = Stored(game.title);
        if (!bytes)
            return done(false, {}, SavedGamesError{"The saved game could not be read"});
        done(true, *bytes, {});
    });
}

void SavedGames::CommitUpdate(const SavedGame& game, std::vector<std::uint8_t> bytes, Done done) {
    ++Current().asked.commits;
    Later([game, bytes = std::move(bytes), done = std::move(done)] {
        if (auto error = FailureOf(SavedGamesOperation::Commit))
            return done(false, *error);
        if (!game.isOpen)
            return done(false, SavedGamesError{"The saved game is not open"});
        std::string error;
        // The title alone finds the file, so a game whose file has been removed since it was
        // opened is written anew. The caller's game stays open and can be committed again.
        if (!Write(game.title, bytes, &error))
            return done(false, SavedGamesError{"The saved game could not be written: " + error});
        done(true, {});
    });
}

// No picker is drawn: the title is recorded, and the answer is success unless a failure is set for
// it.
void SavedGames::ShowSelectSavedGameUI(const std::string& title, Done done) {
    Current().asked.pickerTitles.push_back(title);
    Later([done = std::move(done)] {
        if (auto error = FailureOf(SavedGamesOperation::Picker))
            return done(false, *error);
        done(true, {});
    });
}

// A message makes every later answer of that operation fail until nullopt clears it. An empty
// message counts as a failure too, since the entry decides and not its text.
void SavedGames::SetFailure(SavedGamesOperation operation, std::optional<std::string> message) {
    if (message)
        Current().failures[operation] = std::move(*message);
    else
        Current().failures.erase(operation);
}

const SavedGames::Requests& SavedGames::Asked() {
    return Current().asked;
}

}  // namespace PlatformServices
