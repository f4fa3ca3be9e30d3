#pragma once

#include <cstdint>
#include <string>

// A fixed bundle of counts set in the editor for a story reward node, shown by the
// reward-obtained popup. A count set through its property is never negative.
class RewardSet {
public:
    std::int32_t energyCount = 0;
    std::int32_t gemCount = 0;
    std::int32_t plutoniumCapsuleCount = 0;
    std::int32_t lifeCapsuleCount = 0;
    // Scene data only; the game does not read it.
    std::string rewardHeroString;

    std::int32_t EnergyCount() const { return energyCount; }
    void SetEnergyCount(std::int32_t value);
    std::int32_t GemCount() const { return gemCount; }
    void SetGemCount(std::int32_t value);
    std::int32_t PlutoniumCapsuleCount() const { return plutoniumCapsuleCount; }
    void SetPlutoniumCapsuleCount(std::int32_t value);
    std::int32_t LifeCapsuleCount() const { return lifeCapsuleCount; }
    void SetLifeCapsuleCount(std::int32_t value);
};
