#pragma once

#include <cstdint>
#include <vector>

#include "services/storage/PlatformStorage.h"

namespace TesmaroSystem {

// Stand-in for the other phone platform: it stores nothing and never answers, so every load
// and save ends at the base's time-out.
class NativeGameCenterStorage : public PlatformStorage {
public:
    std::vector<std::uint8_t> dataAux;

    void ShowSavedGames() override;

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;
};

}  // namespace TesmaroSystem
