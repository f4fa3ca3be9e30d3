/*
 * Feeds address texts to TimeServerSettings::Parse and compares the host and port, or the refusal,
 * with a table. A second test compares the settings in force during the test run with the built-in
 * defaults.
 */
#include "platform/net/TimeServerSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::Net::TimeServerSettings;

TEST(TimeServerSettingsTest, ReadsHostAndPort) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        std::uint16_t port;
    };
    // Without a port the default 123 applies, but a colon with nothing after it is refused. The
    // port limits are tried from both sides: 1 and 65535 pass, 0 and 65536 do not.
    const Case cases[] = {
        {"127.0.0.1:12345", "127.0.0.1", 12345},
        {"127.0.0.1", "127.0.0.1", 123},
        {"time.example:1", "time.example", 1},
        {"localhost:65535", "localhost", 65535},
        {"[::1]:4000", "::1", 4000},
        {"[::1]", "::1", 123},
        {"::1", "::1", 123},  // a bare IPv6 address has no port
        {"", nullptr, 0},
        {":123", nullptr, 0},
        {"[]:123", nullptr, 0},
        {"127.0.0.1:", nullptr, 0},
        {"127.0.0.1:0", nullptr, 0},
        {"127.0.0.1:65536", nullptr, 0},
        {"127.0.0.1:12a", nullptr, 0},
        {"127.0.0.1:-5", nullptr, 0},
        {"[::1", nullptr, 0},
        {"[::1]4000", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TimeServerSettings> parsed = TimeServerSettings::Parse(c.text);
        if (c.host == nullptr) {
            EXPECT_FALSE(parsed);
            // A refused text leaves no value, so the checks below must not dereference it.
            continue;
        }
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
    }
}

TEST(TimeServerSettingsTest, TheTestRunAsksLoopbackOnly) {
    // Current differs from a default-constructed value here, so the test run must supply its own
    // host; otherwise tests would ask a public server.
    EXPECT_EQ(TimeServerSettings::Current().host, "127.0.0.1");
    EXPECT_EQ(TimeServerSettings{}.host, "pool.ntp.org");
    EXPECT_EQ(TimeServerSettings{}.port, 123);
}

}  // namespace
