/*
 * Lets an AI play through a player's pad and reads difficulty levels from text. Each Feed asks the
 * AI for one command and writes it to the pad as two axes and at most one press.
 */
#include "platform/fight/Autopilot.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>

namespace Fight {

void Autopilot::Feed(InputState& input, const Battle& battle, const Fighter& self) {
    const Command command = ai_.Think(battle, self);
    input.SetAxis(Axis::Horizontal, command.horizontal);
    input.SetAxis(Axis::Vertical, command.vertical);
    if (command.press)
        input.Press(*command.press);
}

void Autopilot::Engage(int player, AIDifficultyLevel level, std::uint64_t seed) {
    InputState& pad = InputState::Player(player);
    // Cleared first, so nothing the player was holding carries over to the autopilot.
    pad.Clear();
    pad.SetSource(std::make_shared<Autopilot>(level, seed));
}

void Autopilot::Disengage(int player) {
    InputState& pad = InputState::Player(player);
    // A source of another kind stays in place, and its pad is not cleared.
    if (dynamic_cast<Autopilot*>(pad.Source()) == nullptr)
        return;
    pad.SetSource(nullptr);
    pad.Clear();
}

const Autopilot* Autopilot::Engaged(int player) {
    return dynamic_cast<const Autopilot*>(InputState::Player(player).Source());
}

std::optional<AIDifficultyLevel> ParseAIDifficulty(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '5')
        return static_cast<AIDifficultyLevel>(text[0] - '0');
    // "Very Easy" becomes "veryeasy" and matches index 0. The index is cast to the level, so
    // kNames must keep the order of the enum.
    std::string key;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<const char*, 6> kNames{"veryeasy", "easy",     "normal",
                                                       "hard",     "veryhard", "impossible"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (key == kNames[i])
            return static_cast<AIDifficultyLevel>(i);
    return std::nullopt;
}

}  // namespace Fight
