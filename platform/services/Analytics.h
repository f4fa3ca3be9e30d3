#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace PlatformServices {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;

struct AnalyticsEvent {
    std::string name;
    // In the order the caller gave them.
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;

    // The value of a parameter; nullptr when the event has none of that key.
    const AnalyticsValue* Find(const std::string& key) const;
};

// In-process stand-in of the analytics service: it records every event sent in this engine
// run, in order, and logs it.
class Analytics {
public:
    static void CustomEvent(std::string name,
                            std::vector<std::pair<std::string, AnalyticsValue>> parameters = {});

    static const std::vector<AnalyticsEvent>& SentEvents();
    // The events of that name, in order.
    static std::vector<AnalyticsEvent> SentEvents(const std::string& name);
};

}  // namespace PlatformServices
