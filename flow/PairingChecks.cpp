#include "flow/PairingChecks.h"

namespace PairingChecks {

// The catalogues are not part of the game yet: nothing can be checked, and there is no stage
// to draw from.
bool IsKnownFighter(int) {
    return true;
}
bool IsKnownStage(int) {
    return true;
}
int StageCount() {
    return 0;
}

}  // namespace PairingChecks
