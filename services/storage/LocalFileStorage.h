#pragma once

#include <string>

#include "services/storage/PlatformStorage.h"

namespace TesmaroSystem {

// A back end that keeps its record in one file of the persistent data folder.
class LocalFileStorage : public PlatformStorage {
public:
    // The persistent data folder, "/" and the file name.
    std::string Path() const;

    // Renames the file to "<file name>.damaged-<UTC date and time>" (a number added where that
    // name is taken).
    bool CanSetAsideDamagedGame() const override { return true; }
    std::string SetAsideDamagedGame() override;

protected:
    // A run that died mid-save left its temporary file; the first request of a run removes
    // it (once for each file name).
    void RemoveLeftovers();

private:
    std::string sweptPath;
};

}  // namespace TesmaroSystem
