/*
 * Checks how named resources recharge with time: credit for the time away when a manager starts,
 * one tick per real second while it runs, and saving of values and timestamp. Stored settings are
 * the link between runs, so tests write them before Make() creates the manager, which reads them
 * on creation and credits the gap. The network tests point the manager at a local responder or a
 * closed port. Their outcome arrives on a socket thread and takes effect only when the runtime
 * runs again, which is why they poll while running frames.
 */
#include <gtest/gtest.h>

#include <asio.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/rewards/RealtimeResourceManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackTimeServer.h"
#include "support/SntpResponder.h"

namespace {

// A loopback port nothing listens on (bound, then let go).
std::uint16_t ClosedPort() {
    asio::io_context io;
    // Port 0 lets the system choose a free port. The socket closes when the function returns, so a
    // datagram sent there afterwards is refused.
    asio::ip::udp::socket socket(io,
                                 asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    return socket.local_endpoint().port();
}

using Settings = Engine::StoredSettings;
using Manager = RealtimeResourceManager;

constexpr std::int64_t kStart = 1700000000000;  // the calendar at each test's start

// Five integers in a row, so a swapped pair still compiles: value now, seconds to the next unit,
// seconds per unit, the limit for charging, and the limit for holding.
RealtimeResource Resource(std::string name, int value, int countdown, int interval, int chargeable,
                          int obtainable) {
    RealtimeResource r;
    r.name = std::move(name);
    r.currentValue = value;
    r.secondsToCharge = countdown;
    r.chargeInterval = interval;
    r.chargableMaximum = chargeable;
    r.obtainableMaximum = obtainable;
    return r;
}

// Starts each test at the same calendar time and provides typed access to the stored timestamp.
class RealtimeResourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Calendar::SetUtcMilliseconds(kStart);
    }
    // A manager made as scene data is: its resources are there when it is created.
    Manager* Make(std::vector<RealtimeResource> resources, std::uint16_t port = closedPort) {
        runtime->BeginBuild();
        auto* manager = Engine::GameObject::Create("Resources")->AddComponent<Manager>();
        // List, host and port are all assigned before EndBuild(), so the manager's start already
        // sees them.
        manager->resourceList = std::move(resources);
        manager->timeServerHost = "127.0.0.1";
        manager->timeServerPort = port;
        runtime->EndBuild();
        return manager;
    }
    static void StoreTimestamp(std::int64_t seconds) {
        // The timestamp is kept as decimal text in whole seconds, the form StoredTimestamp()
        // parses back.
        Settings::SetString(Manager::TIMESTAMP_KEY, std::to_string(seconds));
    }
    static std::optional<std::int64_t> StoredTimestamp() {
        // A missing key gives an empty result, which keeps "never saved" apart from a stored 0.
        // Text that is not a number would make std::stoll throw.
        if (!Settings::HasKey(Manager::TIMESTAMP_KEY))
            return std::nullopt;
        return std::stoll(Settings::GetString(Manager::TIMESTAMP_KEY));
    }

    // Found once and shared by the tests as the default port, so managers that don't care about
    // the network get no answer from a time server.
    static inline const std::uint16_t closedPort = ClosedLoopbackUdpPort();
};

TEST_F(RealtimeResourceTest, AFirstStartStoresTheTimeAndCreditsNothing) {
    // No settings exist yet, so there is no gap to credit and the scene's 3 and 250 stand.
    Manager* manager = Make({Resource("Energy", 3, 250, 600, 10, 20)});
    EXPECT_EQ(StoredTimestamp(), Manager::Now());
    EXPECT_EQ(manager->lastValidTimestamp, Manager::Now());
    EXPECT_EQ(manager->GetCurrentValue("Energy"), 3);
    EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), 250);
    // The first start writes the timestamp alone; the resource values wait for a full save.
    EXPECT_FALSE(Settings::HasKey(Manager::CurrentValueKey("Energy")));
}

TEST_F(RealtimeResourceTest, TheClockIsTheLocalWallClockInWholeSeconds) {
    // Local time, not UTC, with the milliseconds cut off by the division.
    EXPECT_EQ(Manager::Now(), Engine::Calendar::LocalMilliseconds() / 1000);
}

TEST_F(RealtimeResourceTest, TimeAwayCreditsWhatTheTickingWouldHaveGiven) {
    struct Case {
        const char* what;
        int value, countdown, interval, chargeable;
        std::optional<std::int64_t> away;  // none: an unreadable timestamp
        int expectedValue, expectedCountdown;
    };
    // The held countdown is used up first, then whole intervals. With 100 seconds held and 250
    // away, the first 100 give a unit and the other 150 leave 600 - 150 = 450. The gap is capped
    // at a day, so three days give 86400 / 600 = 144 units. A countdown at 0 spends one second
    // giving its unit and starts again at 600. Once the chargeable maximum is reached, the
    // countdown stays put.
    const Case cases[] = {
        {"2 hours at 600 s", 0, 600, 600, 20, 7200, 12, 600},
        {"2 hours up to the maximum", 0, 600, 600, 5, 7200, 5, 600},
        {"3 days credit one day", 0, 600, 600, 500, 3 * 86400, 144, 600},
        {"a clock set back credits a second", 2, 600, 600, 10, -5000, 2, 599},
        {"an unreadable time counts as now", 2, 600, 600, 10, std::nullopt, 2, 599},
        {"the held countdown runs out first", 1, 100, 600, 10, 250, 2, 450},
        {"less than the held countdown", 1, 100, 600, 10, 60, 1, 40},
        {"a countdown at 0 gives its unit first", 1, 0, 600, 10, 1, 2, 600},
        {"three units and a part", 0, 600, 600, 10, 3 * 600 + 200, 3, 400},
        {"above the chargeable maximum it stays", 12, 300, 600, 10, 7200, 12, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case stored, so its values cannot leak into this one.
        Settings::DeleteAll();
        if (c.away)
            StoreTimestamp(Manager::Now() - *c.away);
        else
            Settings::SetString(Manager::TIMESTAMP_KEY, "yesterday");
        // The stored values win over the scene's.
        Settings::SetInt(Manager::CurrentValueKey("Energy"), c.value);
        Settings::SetInt(Manager::SecondsToChargeKey("Energy"), c.countdown);
        // The scene's value and countdown are 0, so the expected numbers can come only from the
        // settings. The obtainable maximum of 1000 is high enough not to cut any case short.
        Manager* manager = Make({Resource("Energy", 0, 0, c.interval, c.chargeable, 1000)});
        EXPECT_EQ(manager->GetCurrentValue("Energy"), c.expectedValue);
        EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), c.expectedCountdown);
        Engine::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(RealtimeResourceTest, StampsAtTheEndsOfTheLongRangeNeverWrapTheTimeAway) {
    // A damaged or hand-edited stamp: far behind the clock is a long absence (a day's credit,
    // a full refill here), ahead of it a clock set back (a second).
    struct Case {
        const char* stored;
        int expectedValue, expectedCountdown;
    };
    // The two lowest stamps count as a full day, 144 units at 600 seconds, which fills 2 up to the
    // chargeable 10. The highest stamp lies ahead of the clock and takes one second off the
    // countdown.
    const Case cases[] = {
        {"-9223372036854775808", 10, 600},
        {"-9223372036854775807", 10, 600},
        {"9223372036854775807", 2, 599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings::DeleteAll();
        Settings::SetString(Manager::TIMESTAMP_KEY, c.stored);
        Manager* manager = Make({Resource("Energy", 2, 600, 600, 10, 99)});
        EXPECT_EQ(manager->GetCurrentValue("Energy"), c.expectedValue);
        EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), c.expectedCountdown);
        Engine::DestroyImmediate(&manager->gameObject());
    }
    // From the least 64-bit value to 1 is more than the type can hold, so the result stops at the
    // maximum; a stamp ahead of the time gives 0, not a negative gap.
    EXPECT_EQ(Manager::ElapsedSince(std::numeric_limits<std::int64_t>::min(), 1),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Manager::ElapsedSince(std::numeric_limits<std::int64_t>::max(), 1), 0);
}

TEST_F(RealtimeResourceTest, StoredValuesAreKeptWithinTheirRanges) {
    Settings::SetInt(Manager::CurrentValueKey("Energy"), 99);
    Settings::SetInt(Manager::SecondsToChargeKey("Energy"), -4);
    Manager* manager = Make({Resource("Energy", 0, 0, 600, 10, 20)});
    // Held to the obtainable maximum of 20, not the chargeable 10: a stored value may lie above
    // what charging alone reaches.
    EXPECT_EQ(manager->GetCurrentValue("Energy"), 20);
    // A negative countdown is raised to 0.
    EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), 0);
}

TEST_F(RealtimeResourceTest, TicksOncePerRealSecondUpToTheChargeableMaximum) {
    Manager* manager =
        Make({Resource("Energy", 8, 3, 5, 10, 20), Resource("Full", 10, 7, 5, 10, 20)});
    Engine::Time::SetTimeScale(0);  // real time, not game time
    // Slightly over two seconds, so that the second tick has certainly happened; the countdown
    // goes from 3 to 1.
    runtime->RunFor(2.01);
    EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), 1);
    runtime->RunFor(1.0);
    // The tick that brings the countdown to 0 gives the unit at once and restarts it at the
    // interval of 5.
    EXPECT_EQ(manager->GetCurrentValue("Energy"), 9);
    EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), 5);
    runtime->RunFor(5.0);
    EXPECT_EQ(manager->GetCurrentValue("Energy"), 10);
    runtime->RunFor(10.0);
    EXPECT_EQ(manager->GetCurrentValue("Energy"), 10);
    // At the maximum the countdown rests at the full interval, so charging later starts with a
    // whole one.
    EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), 5);
    EXPECT_EQ(manager->GetChargingTimeSeconds("Full"), 7);  // not charging: no countdown
    EXPECT_EQ(manager->GetChargingTimeText("Full"), "");
}

TEST_F(RealtimeResourceTest, LookupsAndTheCountdownText) {
    Manager* manager =
        Make({Resource("Energy", 0, 3725, 4000, 10, 20), Resource("Full", 10, 0, 600, 10, 20),
              Resource("Energy", 5, 5, 5, 10, 20)});
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the seconds are padded to two digits, the
    // minutes are not.
    EXPECT_EQ(manager->GetChargingTimeText("Energy"), "2:05");  // whole hours are dropped
    // Two entries share this name and the first in the list wins; the second is still kept, as the
    // size check at the end shows.
    EXPECT_EQ(manager->GetResource("Energy"), &manager->resourceList[0]);
    EXPECT_EQ(manager->GetChargingTimeText("Full"), "");
    EXPECT_EQ(manager->GetChargingTimeText("Gold"), "");
    // An unknown name gives -1 for the numbers, which cannot be mistaken for an empty resource at
    // 0.
    EXPECT_EQ(manager->GetCurrentValue("Gold"), -1);
    EXPECT_EQ(manager->GetChargingTimeSeconds("Gold"), -1);
    EXPECT_EQ(manager->GetResource("Gold"), nullptr);
    manager->resourceList[0].SetSecondsToCharge(65);
    EXPECT_EQ(manager->GetChargingTimeText("Energy"), "1:05");
    EXPECT_EQ(manager->ResourceList().size(), 3u);
}

TEST_F(RealtimeResourceTest, ASceneLoadSavesEverythingToDisk) {
    Manager* manager = Make({Resource("Energy", 4, 30, 600, 10, 20)});
    // The manager must outlive the scene change, since it is the one that saves.
    Engine::DontDestroyOnLoad(&manager->gameObject());
    Engine::SceneManager::RegisterScene("Next", [] {});
    // Ten ticks take the countdown from 30 to 20.
    runtime->RunFor(10.0);
    // Moves the calendar without running any ticks, so the saved stamp must be taken at the load
    // while the countdown stays at 20.
    Engine::Calendar::Advance(500);
    Engine::SceneManager::LoadScene("Next");
    Frames(1);
    // Drops the values in memory, so that the checks cannot pass on settings that never reached
    // the file.
    Settings::Reload();  // what the file holds
    EXPECT_EQ(StoredTimestamp(), Manager::Now());
    EXPECT_EQ(Settings::GetInt(Manager::CurrentValueKey("Energy")), 4);
    EXPECT_EQ(Settings::GetInt(Manager::SecondsToChargeKey("Energy")), 20);
}

// The time charged while the game ran is not credited again at the next start.
TEST_F(RealtimeResourceTest, ARestartCreditsOnlyTheTimeAway) {
    Make({Resource("Energy", 0, 600, 600, 10, 20)});
    // 900 seconds are one unit of 600 plus 300 of the next, leaving 300 on the countdown.
    runtime->RunFor(900.0);  // one unit and half the next, charged live
    const std::int64_t quitAt = Engine::Calendar::UtcMilliseconds();
    Restart();
    // Only 100 seconds pass between the runs: 300 - 100 = 200 with the value still 1. Crediting
    // the 900 again would give a second unit.
    Engine::Calendar::SetUtcMilliseconds(quitAt + 100 * 1000);
    Manager* manager = Make({Resource("Energy", 0, 600, 600, 10, 20)});
    EXPECT_EQ(manager->GetCurrentValue("Energy"), 1);
    EXPECT_EQ(manager->GetChargingTimeSeconds("Energy"), 200);
}

TEST_F(RealtimeResourceTest, AnAnsweredProbeSavesOnlyWhenAskedTo) {
    SntpResponder responder([](const SntpResponder::Bytes& request, int) {
        return std::vector<SntpResponder::Bytes>{SntpResponder::Reply(request, 3900000000u, 0)};
    });
    for (bool onlyNetTime : {false, true}) {
        SCOPED_TRACE(onlyNetTime);
        Settings::DeleteAll();
        Manager* manager = Make({Resource("Energy", 0, 600, 600, 10, 20)}, responder.Port());
        manager->savingInterval = 2;
        manager->useOnlyNetTime = onlyNetTime;
        const std::int64_t first = *StoredTimestamp();
        // Requests counted so far, so that the wait below is satisfied by a new probe and not by
        // an earlier one.
        const int asked = responder.Received();
        runtime->RunFor(2.01);  // the second tick probes
        EXPECT_TRUE(WaitForRealTime([&] { return responder.Answered() > asked; }));
        // Makes the present differ clearly from the first stamp, so that any save shows up as a
        // changed timestamp.
        Engine::Calendar::Advance(1000);
        // The outcome is recorded on the socket thread and used by the next tick.
        const bool saved = WaitForRealTime(
            [&] {
                // Ticks are run inside the wait because the recorded answer is picked up only by a
                // tick.
                runtime->RunFor(1.0);
                return *StoredTimestamp() != first;
            },
            std::chrono::milliseconds(onlyNetTime ? 3000 : 300));
        // An answer alone saves nothing; the save happens only with useOnlyNetTime set. The unset
        // case must wait out its whole limit to show that nothing comes, hence the shorter one.
        EXPECT_EQ(saved, onlyNetTime);
        // Only a full save stores the values; no scene was loaded.
        EXPECT_EQ(Settings::HasKey(Manager::SecondsToChargeKey("Energy")), onlyNetTime);
        Engine::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(RealtimeResourceTest, AFailedProbeIsLoggedOnTheMainThreadAndChangesNothing) {
    Engine::LogCapture log;
    Manager* manager = Make({Resource("Energy", 0, 600, 600, 10, 20)});
    manager->timeServerHost = "::1";  // no IPv4 address: the exchange cannot be set up
    manager->useOnlyNetTime = true;
    // Kept to show that none of the three failures below moves the stored time.
    const std::int64_t first = *StoredTimestamp();
    manager->RequestNetTime();
    // Frames run inside the wait because the message reaches the log only from the main thread.
    EXPECT_TRUE(WaitForRealTime([&] {
        Frames(1);
        return log.Contains("Could not get NTP time.");
    }));
    runtime->RunFor(2.0);
    EXPECT_EQ(*StoredTimestamp(), first);

    // A server that never answers: the probe ends after its receive limit.
    SntpResponder silent(
        [](const SntpResponder::Bytes&, int) { return std::vector<SntpResponder::Bytes>{}; });
    manager->timeServerHost = "127.0.0.1";
    manager->timeServerPort = silent.Port();
    testing::internal::CaptureStdout();
    manager->RequestNetTime();
    // Waits until the request has really arrived, so that the timeout below comes from a missing
    // reply and not from a failed send.
    EXPECT_TRUE(WaitForRealTime([&] { return silent.Received() >= 1; }));
    runtime->RunFor(1.1);
    const std::string out = testing::internal::GetCapturedStdout();
    // Standard output is the screen of the script and line forms: the log has it.
    EXPECT_EQ(out.find("Socket Error: "), std::string::npos) << out;
    EXPECT_TRUE(log.Contains("Socket Error: Connection timed out"));
    EXPECT_EQ(*StoredTimestamp(), first);

    // Refused on the socket thread: handed to the log on the main thread.
    manager->timeServerPort = ClosedPort();
    // Only one capture can be active at a time, so the previous one was ended before this starts.
    testing::internal::CaptureStdout();
    manager->RequestNetTime();
    EXPECT_TRUE(WaitForRealTime([&] {
        Frames(1);
        return log.Contains("Socket Error: Connection refused");
    }));
    const std::string refused = testing::internal::GetCapturedStdout();
    EXPECT_EQ(refused.find("Socket Error: "), std::string::npos) << refused;
}

}  // namespace
