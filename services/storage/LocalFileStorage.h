#pragma once

#include <string>

#include "services/storage/PlatformStorage.h"

namespace TesmaroSystem {

// A back end that keeps its record in one file of the persistent data folder.
class LocalFileStorage : public PlatformStorage {
public:
    // The persistent data folder, "/" and the file name.
    std::string Path() const;

protected:
    // A run that died mid-save left its temporary file; the first request of a run removes
    // it (once for each file name).
    void RemoveLeftovers();

private:
    std::string sweptPath;
};

}  // namespace TesmaroSystem
