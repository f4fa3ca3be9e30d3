/*
 * Refreshes the countdown label on each fixed step from the saved stamp, holding no timer of its
 * own, and asks the enclosing popup to reset once the cycle has run out.
 */
#include "game/rewards/NextReward.h"

#include <fmt/format.h>

#include "foundation/DateTime.h"
#include "game/core/GameManager.h"
#include "game/rewards/DailyRewardPopup.h"

std::string NextReward::CountdownText(std::int64_t remainingMillis, const std::string& language) {
    const Extensions::TimeSpan left = Extensions::TimeSpan::FromMilliseconds(remainingMillis);
    const std::int64_t ticks = left.Ticks();
    // Each unit is taken from the total and cut to its own range: 18,189,000 ms is 18,189 s,
    // giving 5 hours, 303 % 60 = 3 minutes and 18,189 % 60 = 9 seconds.
    const std::int64_t hours = ticks / Extensions::TimeSpan::TicksPerHour % 24;
    const std::int64_t minutes = ticks / Extensions::TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = ticks / Extensions::TimeSpan::TicksPerSecond % 60;
    const char* prefix =
        language == "en" ? "( New reward available in: " : "(Nueva recompensa disponible en: ";
    return fmt::format("{0}{1:02}H {2:02}M {3:02}S  )", prefix, hours, minutes, seconds);
}

void NextReward::Start() {
    myText = GetComponent<Engine::Text>();
}

void NextReward::FixedUpdate() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    const SavedData& data = game->savedData();
    const std::int64_t remaining = DailyRewardPopup::RemainingMillis(data);
    if (Engine::Text* text = myText.Get())
        text->text = CountdownText(remaining, data.language.value_or(""));
    // Runs again on later steps while the time stays at or below zero, so the reset must bear
    // repeating.
    if (remaining <= 0)
        if (auto* popup = GetComponentInParent<DailyRewardPopup>())
            popup->Reset();
}
