/*
 * Clamps values as they are written, so a counter's limits must be set before its value or
 * countdown.
 */
#include "game/rewards/RealtimeResource.h"

#include "foundation/system/IntegerExtensions.h"

void RealtimeResource::SetCurrentValue(std::int32_t value) {
    currentValue = Extensions::System::ClampTo(value, 0, obtainableMaximum);
}

void RealtimeResource::SetSecondsToCharge(std::int32_t value) {
    secondsToCharge = Extensions::System::ClampTo(value, 0, chargeInterval);
}
