/*
 * Builds the starter saved game and writes a given one to the guest file in serialized,
 * byte-shifted form.
 */
#include "app/StoredGame.h"

#include <filesystem>

#include "platform/engine/Files.h"
#include "scenes/PreloaderScene.h"
#include "services/TesmaroUtils.h"

namespace {

// The guest file's bytes are shifted up by this much (the guest storage's own setting).
constexpr int kGuestByteShift = 7;

}  // namespace

SavedData StarterGame(int starterId) {
    SavedData game;
    game.NewGameData("en", 0);
    game.UnlockCharacter(starterId, 3);
    return game;
}

bool WriteGuestGame(const std::string& dataDir, const SavedData& game) {
    std::error_code ec;
    // With ec, a filesystem error does not throw; the returned bool comes from the write alone.
    std::filesystem::create_directories(dataDir, ec);
    std::vector<std::uint8_t> bytes = TesmaroSystem::TesmaroUtils::SerializeObject(game);
    std::string shifted(bytes.size(), '\0');
    // The sum wraps at 256, so the shift stays reversible: 250 + 7 is stored as 1.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        shifted[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i] + kGuestByteShift));
    return Engine::Files::WriteAllBytesAtomic(dataDir + "/" + kGuestFileName, shifted);
}
