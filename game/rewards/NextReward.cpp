#include "game/rewards/NextReward.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/rewards/DailyRewardPopup.h"

std::string NextReward::CountdownText(std::int64_t remainingMillis, const std::string& language) {
    // The true time left: a stamp ahead of the clock (a clock set back) leaves more than a day,
    // shown as hours beyond 24 rather than dropped; a cycle that is over shows no time. Counted
    // in milliseconds, which hold the whole long range.
    const std::int64_t left = std::max<std::int64_t>(remainingMillis, 0);
    const std::int64_t hours = left / kMillisPerHour;
    const std::int64_t minutes = left / kMillisPerMinute % 60;
    const std::int64_t seconds = left / kMillisPerSecond % 60;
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
