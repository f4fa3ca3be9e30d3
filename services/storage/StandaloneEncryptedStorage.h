#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/storage/PlatformStorage.h"

namespace TesmaroSystem {

// The same file as StandaloneStorage with every byte shifted up by `byteShift` (modulo 256);
// reports inside the call.
class StandaloneEncryptedStorage : public PlatformStorage {
public:
    // A file reads back only with the amount it was written with.
    std::int32_t byteShift = 7;

    std::string Path() const;

    void ShowSavedGames() override {}

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;

private:
    // A run that died mid-save left its temporary file; the first request of a run removes
    // it (once for each file name).
    void RemoveLeftovers();

    std::string sweptPath;
};

}  // namespace TesmaroSystem
