/*
 * Records each analytics event in memory and writes it to the log. The list belongs to the engine
 * runtime's run state, so the sending and reading calls share it within one run.
 */
#include "platform/services/Analytics.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace PlatformServices {
namespace {

struct State {
    std::vector<AnalyticsEvent> sent;
};

State& Current() {
    return Engine::Runtime::Current().RunState<State>();
}

// Text is quoted and the other kinds are not, so in the log the string 1 shows as "1" and the
// number as 1.
std::string Text(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

}  // namespace

// Scans in the caller's order, so of duplicate keys the first wins. The pointer leads into this
// event's own list and must not outlive it.
const AnalyticsValue* AnalyticsEvent::Find(const std::string& key) const {
    for (const auto& [k, v] : parameters)
        if (k == key)
            return &v;
    return nullptr;
}

void Analytics::CustomEvent(std::string name,
                            std::vector<std::pair<std::string, AnalyticsValue>> parameters) {
    std::string shown;
    for (const auto& [key, value] : parameters)
        shown += fmt::format("{}{}={}", shown.empty() ? "" : ", ", key, Text(value));
    Engine::Log::InfoFormat("Analytics event {0} ({1})", name, shown);
    // The moves come last because the log line above still reads both arguments.
    Current().sent.push_back({std::move(name), std::move(parameters)});
}

// This is the live list, so a later CustomEvent may move its elements; the overload by name
// returns copies.
const std::vector<AnalyticsEvent>& Analytics::SentEvents() {
    return Current().sent;
}

std::vector<AnalyticsEvent> Analytics::SentEvents(const std::string& name) {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : Current().sent)
        if (e.name == name)
            out.push_back(e);
    return out;
}

}  // namespace PlatformServices
