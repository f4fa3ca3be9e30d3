/*
 * Holds constants only: the identifier strings of six achievements and the step totals of two of
 * them. The component has no state or behaviour of its own.
 */
#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"

// The game services' test achievements, as the store listing names them.
class AchievementIds : public Engine::Component {
public:
    static constexpr const char* achievement_test_achievement_1 = "CgkIt7fP2ZsWEAIQAQ";
    static constexpr const char* achievement_test_achievement_2 = "CgkIt7fP2ZsWEAIQAg";
    static constexpr const char* achievement_test_achievement_3 = "CgkIt7fP2ZsWEAIQAw";
    static constexpr const char* achievement_test_achievement_4 = "CgkIt7fP2ZsWEAIQBA";
    static constexpr const char* achievement_test_achievement_5 = "CgkIt7fP2ZsWEAIQBQ";
    static constexpr const char* achievement_test_achievement_6 = "CgkIt7fP2ZsWEAIQBg";
    // Step totals exist just for the fifth and sixth achievements; each must stay in line with the
    // identifier of the same number.
    static constexpr std::int32_t achievement_test_achievement_5_total_steps = 50;
    static constexpr std::int32_t achievement_test_achievement_6_total_steps = 50;
};
