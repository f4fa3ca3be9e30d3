#pragma once

#include "platform/engine/Object.h"

namespace Fight {

// Runs the package inside the engine for the whole run: its fixed step at every engine fixed
// step, its time scale (pause) on the engine's clock, its screens as scene objects. When the run
// ends the package goes back to a fresh state, so the next run (or test) starts clean.
class PackageDriver : public Engine::Component {
public:
    // The run's driver, made on a persistent object at first use.
    static PackageDriver& Ensure();
    static PackageDriver* Find();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace Fight
