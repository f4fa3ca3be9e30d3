/*
 * Passes each count through a clamp before storing it, so a negative value does not get in;
 * writing the public fields directly skips the clamp.
 */
#include "game/rewards/RewardSet.h"

#include "foundation/system/IntegerExtensions.h"

using Extensions::System::ClampToPositive;

void RewardSet::SetEnergyCount(std::int32_t value) {
    energyCount = ClampToPositive(value);
}

void RewardSet::SetGemCount(std::int32_t value) {
    gemCount = ClampToPositive(value);
}

void RewardSet::SetPlutoniumCapsuleCount(std::int32_t value) {
    plutoniumCapsuleCount = ClampToPositive(value);
}

void RewardSet::SetLifeCapsuleCount(std::int32_t value) {
    lifeCapsuleCount = ClampToPositive(value);
}
