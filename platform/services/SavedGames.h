#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PlatformServices {

struct SavedGameMetadata {
    std::string title;
};

struct SavedGamesError {
    std::string message;
    const std::string& FullMessage() const { return message; }
};

// A saved game handed out by an open; only an opened game can be read or committed.
struct SavedGame {
    std::string title;
    bool isOpen = false;
};

enum class SavedGamesOperation { List, Open, Read, Commit, Picker };

// In-process stand-in of the phone's cloud saved games. The games are files in the
// "SavedGames" folder of the persistent data folder, each replaced atomically, so they survive
// a restart. Every answer arrives on the main thread in a later frame; failures are set per
// operation by the scene or a test.
class SavedGames {
public:
    using ListDone = std::function<void(bool success, const std::vector<SavedGameMetadata>& games,
                                        const SavedGamesError& error)>;
    using OpenDone =
        std::function<void(bool success, const SavedGame& game, const SavedGamesError& error)>;
    using ReadDone = std::function<void(bool success, const std::vector<std::uint8_t>& bytes,
                                        const SavedGamesError& error)>;
    using Done = std::function<void(bool success, const SavedGamesError& error)>;

    // The games' metadata, ordered by title.
    static void FetchAll(ListDone done);
    // Opens the game of that title, creating an empty one when it is missing. Conflicts keep
    // the last known good version (the stand-in has none).
    static void OpenWithAutomaticConflictResolution(const std::string& title, OpenDone done);
    static void ReadBinaryData(const SavedGame& game, ReadDone done);
    // Writes the bytes as the game's new content.
    static void CommitUpdate(const SavedGame& game, std::vector<std::uint8_t> bytes, Done done);
    // The saved-games screen with its title; the player's choice is not modelled.
    static void ShowSelectSavedGameUI(const std::string& title, Done done);

    // From now on every call of `operation` fails with `message`; nullopt makes it work again.
    static void SetFailure(SavedGamesOperation operation, std::optional<std::string> message);

    // Direct access to the store, at once (scene data and tests).
    static bool Put(const std::string& title, const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> Stored(const std::string& title);
    static std::vector<std::string> Titles();
    static std::string Folder();

    struct Requests {
        int lists = 0;
        std::vector<std::string> opened;
        int reads = 0;
        int commits = 0;
        std::vector<std::string> pickerTitles;
    };
    static const Requests& Asked();
};

}  // namespace PlatformServices
