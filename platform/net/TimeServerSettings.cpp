/*
 * Turns a time server's text form into settings, or into nothing when a part is wrong, and holds
 * the one set the process uses. Current returns a modifiable reference without a lock, so a change
 * must not overlap reads on other threads.
 */
#include "platform/net/TimeServerSettings.h"

#include <charconv>

namespace Engine::Net {
namespace {

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The number has to take up the whole text: "12a" stops early, "70000" parses but is out of
    // range, and a sign is not accepted.
    if (text.empty() || error != std::errc() || at != end || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<TimeServerSettings> TimeServerSettings::Parse(std::string_view text) {
    TimeServerSettings settings;
    std::string_view host = text;
    std::optional<std::string_view> port;
    // For "[::1]:123" the bracket closes at index 4, giving host "::1" and port "123".
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':'))
                return std::nullopt;
            port = rest.substr(1);
        }
    } else if (const auto colon = text.find(':');
               colon != std::string_view::npos &&
               text.find(':', colon + 1) == std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty())
        return std::nullopt;
    settings.host = std::string(host);
    // "host:" has a port that is present but empty and is refused; with no port at all the default
    // stays.
    if (port) {
        auto number = ParsePort(*port);
        if (!number)
            return std::nullopt;
        settings.port = *number;
    }
    return settings;
}

TimeServerSettings& TimeServerSettings::Current() {
    static TimeServerSettings settings;
    return settings;
}

}  // namespace Engine::Net
