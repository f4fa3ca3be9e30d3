#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/storage/PlatformStorage.h"

namespace TesmaroSystem {

// A plain file in the persistent data folder; reports after `artificialDelay` game seconds.
class StandaloneStorage : public PlatformStorage {
public:
    float artificialDelay = 0.0f;

    // The persistent data folder, "/" and the file name.
    std::string Path() const;

    void ShowSavedGames() override;

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;

private:
    // A run that died mid-save left its temporary file; the first request of a run removes
    // it (once for each file name).
    void RemoveLeftovers();

    std::string sweptPath;
    enum class LoadOutcome { Read, Error, Missing };
    Engine::Routine StartReportingLoad(std::int32_t loadId, LoadOutcome outcome,
                                       std::vector<std::uint8_t> bytes);
    Engine::Routine StartReportingSave(std::int32_t saveId, bool saved);
};

}  // namespace TesmaroSystem
