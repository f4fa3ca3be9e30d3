/*
 * Drives a storage component against a real HTTP server on the loopback address and compares the
 * short strings its answers are turned into. The server's handler runs on other threads: it
 * records the posted fields and a request count, then gives the reply set for that path, held back
 * if the reply says so. The test thread meanwhile ticks the engine until an answer string turns
 * up. Both sides share the replies, records, gates and release flag under one mutex. A reply has
 * to be set before the load or save that is to get it, because the handler looks it up when the
 * request arrives.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <asio.hpp>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/storage/RuzeravarezServerStore.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using namespace std::chrono_literals;
using TesmaroSystem::RecordType;
using Fields = std::map<std::string, std::string>;
using Lines = std::vector<std::string>;

const RecordType kFoo = RecordType::Of<FooPlayerData>();

class WebStoreTest : public EngineFixture {
protected:
    struct Reply {
        int status = 200;
        std::string body;
        // A stalled answer waits for the release that TearDown gives, or for five seconds, so a
        // test with a shorter time-out sees no answer at all.
        bool stall = false;
        int gate = 0;  // not 0: the answer waits until this many gates are open
    };

    void SetUp() override {
        EngineFixture::SetUp();
        // With one request per connection, no server worker sits waiting on an idle connection
        // that was kept alive.
        server.set_keep_alive_max_count(1);
        for (const char* path : {"/load", "/save"}) {
            server.Post(path,
                        [this, path](const httplib::Request& request, httplib::Response& response) {
                            // The lock is held through the whole handler except inside the waits
                            // below, which give it up. That lets the test change replies or open
                            // gates, and lets a second request be handled, while this one is held
                            // back.
                            std::unique_lock lock(mutex);
                            Fields fields;
                            // Request parameters may repeat a name; the last value wins here.
                            for (const auto& [name, value] : request.params)
                                fields[name] = value;
                            received[path] = fields;
                            ++requests;
                            // This has to be a copy. The waits release the mutex, and the test may
                            // then put a new reply under the same path: a load that came in with
                            // gate 1 must keep its own body and gate. A path without a set reply
                            // gets the defaults, status 200 and an empty body.
                            const Reply reply = replies[path];
                            if (reply.stall)
                                released.wait_for(lock, 5s, [this] { return release; });
                            if (reply.gate != 0)
                                released.wait_for(lock, 5s, [this, &reply] {
                                    // The release flag counts as well, so a gate that was not
                                    // opened cannot hold up TearDown.
                                    return release || openGates >= reply.gate;
                                });
                            response.status = reply.status;
                            response.set_content(reply.body, "text/plain");
                        });
        }
        // Binding comes before the thread starts, so the port the system chose is known when the
        // URLs are built.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        ASSERT_TRUE(WaitRealTime([this] { return server.is_running(); }));

        auto* go = Engine::GameObject::Create("Services");
        login = go->AddComponent<ScriptedLogin>();
        login->userId = "user-7";
        store = go->AddComponent<RuzeravarezServerStore>();
        store->loadUrl = Url("/load");
        store->saveUrl = Url("/save");
        store->timeout = 5.0f;
        answers.Attach(*store);
    }
    // The order matters: waiting handlers are released first, so that stopping the server and
    // joining its thread do not have to sit out their five seconds. The engine goes last, when no
    // handler runs any more.
    void TearDown() override {
        {
            // The flag is changed under the handlers' mutex, so a handler cannot test it, miss the
            // change and then sleep through the notification.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
        EngineFixture::TearDown();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    void Answer(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex);
        replies[path] = std::move(reply);
    }
    void OpenGate() {
        {
            std::lock_guard lock(mutex);
            ++openGates;
        }
        released.notify_all();
    }
    int Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Returns a copy, as handler threads may write to the map. A path that was not posted to gives
    // an empty set of fields.
    Fields Received(const std::string& path) {
        std::lock_guard lock(mutex);
        return received[path];
    }
    // Polls in real time for up to three seconds. The condition runs on the calling thread and may
    // do work of its own, such as ticking the engine; it is tested at least once.
    template <typename Condition>
    static bool WaitRealTime(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Frames that let no game time pass until the store answers, so that only the request's
    // own time-out can end it.
    std::string AnswerAfter(std::size_t before) {
        WaitRealTime([&] {
            runtime->Tick(0.0f);
            return answers.lines.size() > before;
        });
        // The size is checked again instead of using the wait's result, so a wait that ran out
        // becomes a readable "no answer" in the failed comparison.
        return answers.lines.size() > before ? answers.lines.back() : "no answer";
    }
    std::string LoadNow() {
        // Counted before the call, so an answer given inside Load itself is seen too: with 0 lines
        // before and 1 after, the first check already succeeds.
        const std::size_t before = answers.lines.size();
        store->Load(kFoo);
        return AnswerAfter(before);
    }
    std::string SaveNow(const std::string& text) {
        const std::size_t before = answers.lines.size();
        store->Save(Foo(text));
        return AnswerAfter(before);
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int openGates = 0;
    int requests = 0;
    std::map<std::string, Reply> replies;
    std::map<std::string, Fields> received;

    ScriptedLogin* login = nullptr;
    RuzeravarezServerStore* store = nullptr;
    StorageAnswers answers;
};

TEST_F(WebStoreTest, LoadPostsTheUserAndGameAndReadsTheStoredDocument) {
    const std::vector<std::uint8_t> document = FooBytes("from the web");
    Answer("/load", Reply{200, std::string(document.begin(), document.end())});
    EXPECT_EQ(LoadNow(), "load:from the web");
    // Whole maps are compared, so an additional field would fail as well as a missing one.
    EXPECT_EQ(Received("/load"),
              (Fields{{"UserId", "user-7"}, {"GameBundle", Engine::Application::identifier()}}));
}

TEST_F(WebStoreTest, SavePostsTheDocumentAsData) {
    // The body is deliberately not empty: a save is judged by the status, and the text does not
    // show up in its answer.
    Answer("/save", Reply{200, "ignored"});
    EXPECT_EQ(SaveNow("kept"), "saved");
    const std::vector<std::uint8_t> document = FooBytes("kept");
    EXPECT_EQ(Received("/save"), (Fields{{"UserId", "user-7"},
                                         {"GameBundle", Engine::Application::identifier()},
                                         {"Data", std::string(document.begin(), document.end())}}));
}

TEST_F(WebStoreTest, AnEmptyAnswerMeansNothingIsStored) {
    Answer("/load", Reply{200, ""});
    EXPECT_EQ(LoadNow(), "empty");
}

TEST_F(WebStoreTest, AnEmptyUserIdStillPosts) {
    login->userId.clear();
    Answer("/load", Reply{200, ""});
    EXPECT_EQ(LoadNow(), "empty");
    // Using at() tells an empty field from an absent one, since it throws if UserId was not
    // posted.
    EXPECT_EQ(Received("/load").at("UserId"), "");
}

TEST_F(WebStoreTest, AnErrorStatusFailsTheLoadAndTheSave) {
    Answer("/load", Reply{500, "<html>Internal error</html>"});
    Answer("/save", Reply{503, "<html>Busy</html>"});
    const std::string load = LoadNow();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // whatever follows the status is left open.
    EXPECT_EQ(load.rfind("loadfail:The server answered with status 500", 0), 0u) << load;
    const std::string save = SaveNow("refused");
    EXPECT_EQ(save.rfind("savefail:The server answered with status 503", 0), 0u) << save;
}

TEST_F(WebStoreTest, NoAnswerFailsWithTheRequestsError) {
    asio::io_context io;
    // Bound but not listening, the socket keeps its port reserved while connections to it are
    // refused. It has to live until both requests have failed.
    asio::ip::tcp::socket closed(io,
                                 asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(closed.local_endpoint().port()) + "/";
    store->loadUrl = refused;
    store->saveUrl = refused;
    const std::string load = LoadNow();
    EXPECT_EQ(load.rfind("loadfail:", 0), 0u) << load;
    // Something must follow the prefix, so a failure with an empty message does not pass.
    EXPECT_GT(load.size(), std::string("loadfail:").size());
    const std::string save = SaveNow("x");
    EXPECT_EQ(save.rfind("savefail:", 0), 0u) << save;
    EXPECT_GT(save.size(), std::string("savefail:").size());
}

TEST_F(WebStoreTest, AStalledRequestEndsBeforeTheStoragesTimeOut) {
    store->timeout = 0.25f;
    Answer("/load", Reply{200, "late", true});
    Answer("/save", Reply{200, "late", true});
    const std::string load = LoadNow();
    EXPECT_EQ(load.rfind("loadfail:", 0), 0u) << load;
    // That text is the storage's own time-out, which counts game time. None passes here, so the
    // failure has to come from the request.
    EXPECT_NE(load, "loadfail:Load timeout");
    const std::string save = SaveNow("x");
    EXPECT_EQ(save.rfind("savefail:", 0), 0u) << save;
    EXPECT_NE(save, "savefail:Save timeout");
}

TEST_F(WebStoreTest, AnAnswerLongerThanTheCapFailsAsTooLarge) {
    EXPECT_EQ(store->maxAnswerBytes, 4u << 20);
    store->maxAnswerBytes = 1024;
    // The 2000 letters alone exceed the cap of 1024 bytes, whatever the document adds around them.
    const std::vector<std::uint8_t> document = FooBytes(std::string(2000, 'z'));
    Answer("/load", Reply{200, std::string(document.begin(), document.end())});
    Answer("/save", Reply{200, std::string(5000, 'a')});
    EXPECT_EQ(LoadNow(), "loadfail:The answer is larger than the limit of 1024 bytes");
    EXPECT_EQ(SaveNow("x"), "savefail:The answer is larger than the limit of 1024 bytes");

    // The reply set above is still in place; only the cap changes, and the same document now fits.
    store->maxAnswerBytes = 4096;
    EXPECT_EQ(LoadNow(), "load:" + std::string(2000, 'z'));
}

// Gates fix the order of events: the first reply needs one open gate, the second needs two. The
// first load times out in game time, its reply then arrives during the second load and has to be
// dropped, and the second gate lets the proper answer through.
TEST_F(WebStoreTest, ALoadAnswerAfterItsTimeOutIsNotTheNewerLoadsAnswer) {
    Engine::LogCapture log;
    const auto first = FooBytes("first"), second = FooBytes("second");
    Answer("/load", Reply{200, std::string(first.begin(), first.end()), false, 1});
    store->Load(kFoo);
    // The handler counts a request and copies its reply under one hold of the lock. Once the count
    // is 1, the first load has its own reply and the path can be given another.
    ASSERT_TRUE(WaitRealTime([&] {
        runtime->Tick(0.0f);  // the request goes out in frames
        return Requests() == 1;
    }));
    runtime->RunFor(5.1);  // game time: the request itself has seconds left
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));

    Answer("/load", Reply{200, std::string(second.begin(), second.end()), false, 2});
    store->Load(kFoo);
    ASSERT_TRUE(WaitRealTime([&] {
        runtime->Tick(0.0f);  // the request goes out in frames
        return Requests() == 2;
    }));
    OpenGate();  // the first load's answer arrives while the second runs
    // A wrongly delivered answer also ends the wait, so that mistake fails at the comparison below
    // at once instead of after three seconds.
    EXPECT_TRUE(WaitRealTime([&] {
        runtime->Tick(0.0f);
        return log.Contains("Dropped the late answer of load 1") || answers.lines.size() > 1;
    }));
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));
    OpenGate();
    EXPECT_EQ(AnswerAfter(1), "load:second");
}

TEST_F(WebStoreTest, WithoutALoginBackEndNothingIsPosted) {
    Engine::DestroyImmediate(login);
    EXPECT_EQ(LoadNow(), "loadfail:No login back end to give the user id");
    EXPECT_TRUE(Received("/load").empty());
}

}  // namespace
