#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/storage/LocalFileStorage.h"

namespace TesmaroSystem {

// A plain file in the persistent data folder; reports after `artificialDelay` game seconds.
class StandaloneStorage : public LocalFileStorage {
public:
    float artificialDelay = 0.0f;

    void ShowSavedGames() override;

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;

private:
    enum class LoadOutcome { Read, Error, Missing };
    Engine::Routine StartReportingLoad(std::int32_t loadId, LoadOutcome outcome,
                                       std::vector<std::uint8_t> bytes);
    Engine::Routine StartReportingSave(std::int32_t saveId, bool saved);
};

}  // namespace TesmaroSystem
