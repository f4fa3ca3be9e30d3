#pragma once

#include <cstdint>
#include <string>

// A named counter that refills by one unit per interval of real time up to its chargeable
// maximum; other means may raise it further, up to its obtainable maximum. Scene data.
class RealtimeResource {
public:
    std::string name;
    std::int32_t currentValue = 0;
    // Seconds left until the next unit.
    std::int32_t secondsToCharge = 0;
    // Seconds per unit.
    std::int32_t chargeInterval = 0;
    std::int32_t chargableMaximum = 0;
    std::int32_t obtainableMaximum = 0;

    const std::string& Name() const { return name; }
    std::int32_t CurrentValue() const { return currentValue; }
    // Kept within 0..obtainableMaximum.
    void SetCurrentValue(std::int32_t value);
    std::int32_t SecondsToCharge() const { return secondsToCharge; }
    // Kept within 0..chargeInterval.
    void SetSecondsToCharge(std::int32_t value);
    std::int32_t ChargeInterval() const { return chargeInterval; }
    std::int32_t ChargableMaximum() const { return chargableMaximum; }
    std::int32_t ObtainableMaximum() const { return obtainableMaximum; }
    bool IsCurrentlyChargable() const { return currentValue < chargableMaximum; }
};
