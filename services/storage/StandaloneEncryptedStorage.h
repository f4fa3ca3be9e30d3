#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/storage/LocalFileStorage.h"

namespace TesmaroSystem {

// The same file as StandaloneStorage with every byte shifted up by `byteShift` (modulo 256);
// reports inside the call.
class StandaloneEncryptedStorage : public LocalFileStorage {
public:
    // A file reads back only with the amount it was written with.
    std::int32_t byteShift = 7;

    void ShowSavedGames() override {}

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;
};

}  // namespace TesmaroSystem
