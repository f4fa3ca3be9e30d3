/*
 * Checks TimeManager against an SNTP responder on the loopback address, and the arithmetic and
 * order of TimeManagerResult. A request is answered on a socket thread, its result waits in the
 * manager's queue, and frames of the runtime then hand it to the event and the callback. Two
 * clocks are at work: the exchange runs in real time, while the timeout and the handover follow
 * engine time. Tests therefore wait in real time for the queue to fill before they run frames, or
 * engine time could run out before a reply arrives.
 */
#include "services/time/TimeManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SntpResponder.h"

namespace {

using Bytes = SntpResponder::Bytes;

// The responder sends each datagram of the returned list, so this is one valid reply; an empty
// list would be silence.
std::vector<Bytes> AnswerWith(const Bytes& request, std::uint32_t seconds,
                              std::uint32_t fraction = 0) {
    return {SntpResponder::Reply(request, seconds, fraction)};
}

class TimeManagerTest : public EngineFixture {
protected:
    // Host and port are set after the component is created and before any request, replacing what
    // it took from the settings. The listener stores each result with the engine time of its
    // delivery.
    TimeManager* MakeManager(std::uint16_t port, std::string host = "127.0.0.1") {
        auto* object = Engine::GameObject::Create("TimeManager");
        auto* manager = object->AddComponent<TimeManager>();
        manager->timeServerHost = std::move(host);
        manager->timeServerPort = port;
        manager->OnTimeRetrieved.Add(
            [this](const TimeManagerResult& result) {
                results.push_back(result);
                deliveredAt.push_back(Engine::Time::timeAsDouble());
            },
            manager);
        return manager;
    }
    // Counts results since the last clear, so a loop that reuses the fixture must clear them
    // first. The limit is in engine seconds.
    bool DeliveredWithin(std::size_t count, double seconds) {
        return runtime->RunUntil([&] { return results.size() >= count; }, seconds);
    }
    // Waits in real time without running frames, so nothing is handed over meanwhile and the count
    // can build up to several results.
    static bool Queued(const TimeManager* manager, std::size_t count) {
        return WaitForRealTime([&] { return manager->QueuedResultCount() >= count; });
    }
    // The 5 seconds allow for the time between the fallback and this check. The replies in these
    // tests carry small values such as 7, billions of seconds away from the local clock, so
    // neither can pass for the other.
    static void ExpectLocalClock(const TimeManagerResult& result) {
        EXPECT_FALSE(result.IsFromNetwork());
        EXPECT_NEAR(result.Seconds(), TimeManager::LocalTime().Seconds(), 5.0);
    }
    // Port 0 lets the system pick a free port. The socket closes on return, so a datagram sent
    // there finds no listener and is refused.
    static std::uint16_t ClosedPort() {
        asio::io_context io;
        asio::ip::udp::socket socket(
            io, asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
        return socket.local_endpoint().port();
    }

    // Filled together by MakeManager's listener, so equal indexes belong to one delivery until a
    // test clears the results alone.
    std::vector<TimeManagerResult> results;
    std::vector<double> deliveredAt;
};

TEST_F(TimeManagerTest, ReadsTheServersTransmitTime) {
    struct Case {
        std::uint32_t seconds, fraction;
        double expected;
    };
    // The fraction counts in units of 1/2^32 second: 0x80000000 is half a second, and 0xFFFFFFFF
    // is just under one, which gives 999 ms when cut and would give 2.0 if rounded.
    const Case cases[] = {
        {0xE8000000u, 0, 3892314112.0},  // the high bit is no sign
        {1, 0x80000000u, 1.5},
        {1, 0xFFFFFFFFu, 1.999},  // the fraction is cut to whole milliseconds
        {0x10, 0, 16.0},          // after the 2036 wrap, read as it stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SntpResponder responder(
            [&](const Bytes& request, int) { return AnswerWith(request, c.seconds, c.fraction); });
        // A result left from the case before would satisfy DeliveredWithin at once.
        results.clear();
        TimeManager* manager = MakeManager(responder.Port());
        manager->RequestTime();
        ASSERT_TRUE(Queued(manager, 1));
        ASSERT_TRUE(DeliveredWithin(1, 0.5));
        EXPECT_TRUE(results[0].IsFromNetwork());
        EXPECT_DOUBLE_EQ(results[0].Seconds(), c.expected);

        const Bytes request = responder.LastRequest();
        ASSERT_EQ(request.size(), 48u);
        // 0x1B is leap 0, version 3, mode 3 (client). Everything up to byte 39 stays zero; the
        // transmit time at byte 40 must be set, since the reply has to echo it.
        EXPECT_EQ(request[0], 0x1B);
        for (std::size_t i = 1; i < 40; ++i)
            EXPECT_EQ(request[i], 0) << i;
        EXPECT_FALSE(Engine::Net::SntpPacket::ReadTimestamp(request, 40).IsZero());
        Engine::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(TimeManagerTest, IgnoresDatagramsThatAreNotTheReply) {
    struct Case {
        const char* name;
        void (*spoil)(Bytes&);
    };
    // Each entry breaks one condition of a valid reply. 47 bytes is one short of a packet, 0xDC is
    // leap 3 with server mode, and bytes 24 to 31 hold the echoed originate time, of which a
    // single bit is flipped.
    const Case cases[] = {
        {"short", [](Bytes& r) { r.resize(47); }},
        {"client mode", [](Bytes& r) { r[0] = 0x1B; }},
        {"stratum 0", [](Bytes& r) { r[1] = 0; }},
        {"unsynchronised server", [](Bytes& r) { r[0] = 0xDC; }},
        {"stratum 16", [](Bytes& r) { r[1] = 16; }},
        {"zero transmit time", [](Bytes& r) { std::fill(r.begin() + 40, r.end(), 0); }},
        {"originate not echoed", [](Bytes& r) { r[31] ^= 0x01; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SntpResponder responder([&](const Bytes& request, int) {
            Bytes bad = SntpResponder::Reply(request, 7, 0);
            c.spoil(bad);
            // The spoiled reply goes first and says 7, the valid one says 100. A result of 100
            // shows that the first was skipped and that the query went on listening.
            return std::vector<Bytes>{bad, SntpResponder::Reply(request, 100, 0)};
        });
        results.clear();
        TimeManager* manager = MakeManager(responder.Port());
        manager->RequestTime();
        ASSERT_TRUE(Queued(manager, 1));
        ASSERT_TRUE(DeliveredWithin(1, 0.5));
        EXPECT_TRUE(results[0].IsFromNetwork());
        EXPECT_DOUBLE_EQ(results[0].Seconds(), 100.0);
        Engine::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(TimeManagerTest, WithoutAReplyTheAnswerIsTheLocalClockAfterOneSecond) {
    struct Case {
        const char* name;
        SntpResponder::Answer answer;
    };
    const Case cases[] = {
        {"silent", [](const Bytes&, int) { return std::vector<Bytes>{}; }},
        {"originate not echoed",
         [](const Bytes& request, int) {
             Bytes reply = SntpResponder::Reply(request, 7, 0);
             // Flips the top bit of the first originate byte; the test above flips the lowest bit
             // of the last, so both ends of the field are compared.
             reply[24] ^= 0x80;
             return std::vector<Bytes>{reply};
         }},
        {"short",
         [](const Bytes& request, int) {
             Bytes reply = SntpResponder::Reply(request, 7, 0);
             reply.resize(40);
             return std::vector<Bytes>{reply};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so an earlier manager adds nothing to the single result
        // expected below.
        Restart();
        results.clear();
        SntpResponder responder(c.answer);
        TimeManager* manager = MakeManager(responder.Port());
        manager->RequestTime();
        ASSERT_TRUE(WaitForRealTime([&] { return responder.Answered() == 1; }));
        // Gives the client the chance to take what it was sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The reply has been sent but not accepted, and no frame has run that could time the
        // request out.
        EXPECT_EQ(manager->QueuedResultCount(), 0u);

        Engine::LogCapture log;
        testing::internal::CaptureStdout();
        // 0.9 seconds stay below the timeout of one second. The next 0.5 reach 1.4, enough for the
        // timeout and a handover up to a quarter second later, at 1.25.
        runtime->RunFor(0.9);
        EXPECT_TRUE(results.empty());
        runtime->RunFor(0.5);
        // Ends the capture before the ASSERT, which would otherwise leave the test with output
        // still captured.
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(results.size(), 1u);
        ExpectLocalClock(results[0]);
        // Standard output is the screen of the script and line forms: the log has it.
        EXPECT_TRUE(log.Contains("Socket Error: Connection timed out"));
        EXPECT_EQ(printed.find("Socket Error"), std::string::npos) << printed;
    }
}

TEST_F(TimeManagerTest, TheReplyHasItsSecondFromTheSendWhateverTheResolutionTook) {
    SntpResponder responder([](const Bytes& request, int) { return AnswerWith(request, 42); });
    // Another exchange holds the time thread, as a slow name resolution would hold this one.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    // The completion runs on the time thread and blocks there until released, so the manager's
    // request has to wait behind it. The closed port makes this query finish quickly by refusal.
    Engine::Net::SntpQuery holder = Engine::Net::SntpQuery::Start(
        "127.0.0.1", ClosedPort(), [&, released](const Engine::Net::SntpOutcome&) {
            holding = true;
            released.wait();
        });
    ASSERT_TRUE(WaitForRealTime([&] { return holding.load(); }));

    TimeManager* manager = MakeManager(responder.Port());
    manager->RequestTime();
    // Longer than the timeout: if the second were counted from RequestTime, a local clock answer
    // would have arrived by now.
    runtime->RunFor(3.0);  // three seconds before the request even goes out
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(responder.Received(), 0);

    release.set_value();
    ASSERT_TRUE(Queued(manager, 1));
    ASSERT_TRUE(DeliveredWithin(1, 0.5));
    EXPECT_TRUE(results[0].IsFromNetwork());
    EXPECT_DOUBLE_EQ(results[0].Seconds(), 42.0);
}

TEST_F(TimeManagerTest, AsksTheServerOfThisRunsSettings) {
    SntpResponder responder([](const Bytes& request, int) { return AnswerWith(request, 77); });
    auto& settings = Engine::Net::TimeServerSettings::Current();
    const Engine::Net::TimeServerSettings saved = settings;
    settings = {"127.0.0.1", responder.Port()};
    auto* manager = Engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    // Restored before the request goes out, yet the request still reaches the responder: the
    // manager takes its server when the component is created, not when it asks. Restoring here
    // also keeps later tests unaffected, even if an ASSERT below fails.
    settings = saved;
    manager->OnTimeRetrieved.Add([this](const TimeManagerResult& r) { results.push_back(r); },
                                 manager);
    manager->RequestTime();
    ASSERT_TRUE(Queued(manager, 1));
    ASSERT_TRUE(DeliveredWithin(1, 0.5));
    EXPECT_TRUE(results[0].IsFromNetwork());
    EXPECT_DOUBLE_EQ(results[0].Seconds(), 77.0);
    EXPECT_EQ(responder.Received(), 1);
}

TEST_F(TimeManagerTest, ARefusedRequestAnswersWithTheLocalClock) {
    TimeManager* manager = MakeManager(ClosedPort());
    Engine::LogCapture log;
    testing::internal::CaptureStdout();
    manager->RequestTime();
    // The fallback is queued before any frame has run, so a refusal does not wait for the one
    // second timeout.
    const bool queued = Queued(manager, 1);
    ASSERT_TRUE(queued);
    ASSERT_TRUE(DeliveredWithin(1, 0.5));
    const std::string printed = testing::internal::GetCapturedStdout();
    ExpectLocalClock(results[0]);
    EXPECT_TRUE(log.Contains("Socket Error: Connection refused"));
    EXPECT_EQ(printed.find("Socket Error"), std::string::npos) << printed;
}

TEST_F(TimeManagerTest, AnAddressThatIsNotIpv4IsLoggedAndAnswersWithTheLocalClock) {
    Engine::LogCapture log;
    // An IPv6 address fails without waiting for the timeout: the answer is queued with no engine
    // time passed.
    TimeManager* manager = MakeManager(123, "::1");
    manager->RequestTime();
    ASSERT_TRUE(Queued(manager, 1));
    ASSERT_TRUE(DeliveredWithin(1, 0.5));
    ExpectLocalClock(results[0]);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Could not get NTP time. "));
}

TEST_F(TimeManagerTest, QueuedAnswersReachTheMainThreadOneEveryQuarterSecondOldestFirst) {
    SntpResponder responder([](const Bytes& request, int index) {
        // The index starts at 0, so the three replies say 1, 2 and 3 and show which request each
        // result belongs to.
        return AnswerWith(request, static_cast<std::uint32_t>(index + 1));
    });
    TimeManager* manager = MakeManager(responder.Port());
    std::vector<std::string> order;
    manager->OnTimeRetrieved.Add(
        [&](const TimeManagerResult& r) { order.push_back(fmt::format("event {}", r.Seconds())); });
    for (std::size_t i = 1; i <= 3; ++i) {
        manager->RequestTimeWithCallback([&](const TimeManagerResult& r) {
            order.push_back(fmt::format("callback {}", r.Seconds()));
        });
        // Waiting for each reply before the next request fixes the order in the queue.
        ASSERT_TRUE(Queued(manager, i));
    }
    ASSERT_TRUE(DeliveredWithin(3, 1.0));
    // For each result the event comes before the request's own callback, and both are done before
    // the next result is handed over.
    EXPECT_EQ(order, (std::vector<std::string>{"event 1", "callback 1", "event 2", "callback 2",
                                               "event 3", "callback 3"}));
    const double frame = runtime->FrameSeconds();
    // No frame has run before the deliveries, so the first is due at 0.25 on the engine clock and
    // the third at about 0.75. A handover can only fall on a frame, hence the tolerance of one
    // frame.
    EXPECT_NEAR(deliveredAt[0], 0.25, frame + 1e-6);
    EXPECT_NEAR(deliveredAt[1] - deliveredAt[0], 0.25, frame + 1e-6);
    EXPECT_NEAR(deliveredAt[2] - deliveredAt[1], 0.25, frame + 1e-6);
}

TEST_F(TimeManagerTest, NothingIsHandedOverWhileTimeStandsStill) {
    SntpResponder responder([](const Bytes& request, int) { return AnswerWith(request, 42); });
    TimeManager* manager = MakeManager(responder.Port());
    manager->RequestTime();
    ASSERT_TRUE(Queued(manager, 1));
    // The handover timer follows scaled time, so at scale 0 it makes no progress although frames
    // still run.
    Engine::Time::SetTimeScale(0.0f);
    runtime->RunFor(2.0);
    EXPECT_TRUE(results.empty());
    Engine::Time::SetTimeScale(1.0f);
    // 0.3 seconds leave room for just one quarter second wait.
    ASSERT_TRUE(DeliveredWithin(1, 0.3));
    EXPECT_DOUBLE_EQ(results[0].Seconds(), 42.0);
}

TEST_F(TimeManagerTest, AnswersForADestroyedManagerAreDropped) {
    SntpResponder responder([](const Bytes& request, int) { return AnswerWith(request, 5); });
    TimeManager* manager = MakeManager(responder.Port());
    int calls = 0;
    manager->RequestTimeWithCallback([&](const TimeManagerResult&) { ++calls; });
    ASSERT_TRUE(Queued(manager, 1));
    // One answer is already queued; the second request is received but held, so the manager is
    // destroyed with one result waiting and one exchange under way.
    responder.Hold();
    manager->RequestTimeWithCallback([&](const TimeManagerResult&) { ++calls; });
    ASSERT_TRUE(WaitForRealTime([&] { return responder.Received() == 2; }));

    Engine::DestroyImmediate(&manager->gameObject());
    responder.Release();
    ASSERT_TRUE(WaitForRealTime([&] { return responder.Answered() == 2; }));
    // The late completion runs on the socket thread against the state the manager left.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Covers the one second timeout and a quarter second handover, so a late fallback would show
    // as well.
    runtime->RunFor(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(results.empty());
}

TEST(TimeManagerResultTest, DateTimeAndOrder) {
    using namespace std::chrono;
    EXPECT_EQ(TimeManagerResult(true, 0.0).AsDateTime(),
              TimeManagerResult::DateTime(sys_days(year(1900) / January / 1)));
    // 2208988800 is the number of seconds from 1900 to 1970: 25567 days of 86400 seconds. The
    // remaining 0.25 is 250 ms after the Unix epoch.
    EXPECT_EQ(TimeManagerResult(true, 2208988800.25).AsDateTime(),
              TimeManagerResult::DateTime(milliseconds(250)));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TimeManagerResult(true, 1).CompareTo(TimeManagerResult(false, 2)), -1);
    EXPECT_EQ(TimeManagerResult(true, 2).CompareTo(TimeManagerResult(false, 2)), 0);
    // NaN sorts below every number and equal to itself, which keeps the order consistent for
    // sorting.
    EXPECT_EQ(TimeManagerResult(true, nan).CompareTo(TimeManagerResult(true, -1e300)), -1);
    EXPECT_EQ(TimeManagerResult(true, -1e300).CompareTo(TimeManagerResult(true, nan)), 1);
    EXPECT_EQ(TimeManagerResult(true, nan).CompareTo(TimeManagerResult(true, nan)), 0);
    // Equality also looks at the source while CompareTo looks only at the seconds, so a CompareTo
    // of 0 does not mean the results are equal.
    EXPECT_NE(TimeManagerResult(true, 2), TimeManagerResult(false, 2));
}

TEST(TimeManagerResultTest, LocalTimeIsTheDevicesUtcClock) {
    using namespace std::chrono;
    TimeManagerResult local = TimeManager::LocalTime();
    const double unix =
        duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    EXPECT_FALSE(local.IsFromNetwork());
    // The device clock counts from 1970 and results count from 1900, so the same offset is added.
    // The tolerance covers the gap between the two readings.
    EXPECT_NEAR(local.Seconds(), unix + 2208988800.0, 1.0);
}

}  // namespace
