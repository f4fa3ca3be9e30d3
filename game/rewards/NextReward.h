#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// The daily reward's countdown label: the time left in the cycle, in the saved game's language;
// when it runs out the popup above it starts the next cycle.
class NextReward : public Engine::Component {
public:
    Engine::Ref<Engine::Text> myText;

    static constexpr std::int64_t kMillisPerSecond = 1000;
    static constexpr std::int64_t kMillisPerMinute = 60 * kMillisPerSecond;
    static constexpr std::int64_t kMillisPerHour = 60 * kMillisPerMinute;

    // "( New reward available in: 05H 03M 09S  )", or its Spanish form unless `language` is "en".
    // Hours run past 24 when more than a day is left; a time at or below 0 reads 00H 00M 00S.
    static std::string CountdownText(std::int64_t remainingMillis, const std::string& language);

    void Start() override;
    void FixedUpdate() override;
};
