#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphics.h"

#include "services/identity/LoginStatus.h"
#include "services/storage/PlatformStorage.h"

namespace TesmaroSystem {

// The phone's cloud saved games. A load reads the first listed saved game; a save writes the
// same one, or a new one titled by `fileName` when there is none. While the application has
// been paused since the last connection change, the bytes of a save are parked and written
// once the player is connected again.
class NativeGooglePlayStorage : public PlatformStorage {
public:
    static constexpr const char* kPickerTitle = "Saves";

    // The saved-games screen. It is no save request: a failure is reported as a save failure
    // only while no save runs (and logged otherwise), and a success reports nothing.
    void ShowSavedGames() override;
    // A 5 by 5 picture of the screen's corner at 0, 0 (24-bit colour), read and applied.
    std::shared_ptr<Engine::Texture2D> MakeScreenShot();

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

    bool WasPaused() const { return wasPaused; }
    bool ThereIsPendingDataToSave() const { return thereIsPendingDataToSave; }

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;

private:
    void IdentityManager_OnConnectionChange(LoginStatus status);
    void WriteSave(std::vector<std::uint8_t> bytes, std::int32_t saveId);
    void ReportSave(std::int32_t saveId, bool success, const std::string& message);

    bool wasPaused = false;
    std::vector<std::uint8_t> pendingDataToSave;
    bool thereIsPendingDataToSave = false;
    std::int32_t pendingSaveId = 0;  // the save the parked bytes belong to
};

}  // namespace TesmaroSystem
