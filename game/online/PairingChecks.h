#pragma once

// What a pairing may accept from the other device: only fighters and stages that this
// device's own catalogues hold can reach a fight request.
namespace PairingChecks {

bool IsKnownFighter(int identifier);
bool IsKnownStage(int identifier);
// Stages in this device's stage catalogue (0 without one).
int StageCount();

}  // namespace PairingChecks
