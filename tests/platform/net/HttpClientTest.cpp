/*
 * Runs HttpClient against a local httplib server and checks results, bodies, files and callbacks.
 * The server answers on its own threads, so what its handlers share with the tests is kept under
 * mutex_ or is atomic. The client delivers only when the test thread calls Poll, which Finish does
 * until the handle is done; callbacks therefore run on the test thread and need no lock. The
 * stalling and endless paths keep a transfer open long enough to time it out, cancel it or cut it
 * off.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <asio.hpp>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/NetTestSupport.h"
#include "support/TempDir.h"

namespace {

using namespace Engine::Net;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the file before the client can read it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename());
    // The directory gives its entries in no fixed order, so they are sorted before tests compare
    // the whole list to find leftover partial files.
    std::sort(names.begin(), names.end());
    return names;
}

std::string BinaryBody() {
    // The 3000 bytes run through all 256 values more than eleven times, so zero bytes and line
    // ends must come through unchanged.
    std::string body;
    for (int i = 0; i < 3000; ++i)
        body.push_back(static_cast<char>(i % 256));
    return body;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One request per connection, so no idle connection occupies the server after its answer.
        server_.set_keep_alive_max_count(1);
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            received_.clear();
            for (const auto& [name, value] : req.params)
                received_[name] = value;
            contentType_ = req.get_header_value("Content-Type");
            res.set_content("stored", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(BinaryBody(), "application/octet-stream");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>error</html>", "text/html");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Sets stalled_ to tell the test that the request has arrived, then holds the answer back
        // until TearDown, or for 5 seconds at most. The wait gives up the mutex, so Stalled can
        // take it meanwhile.
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            stalled_ = true;
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        // An endless answer of unknown length, counting what it got out.
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'y');
                // The write fails once the client has hung up, which ends the answer. The limit
                // ends it too, so a client that never cuts off cannot keep the handler running
                // forever.
                if (endlessSent_ >= kEndlessLimit || !sink.write(chunk.data(), chunk.size())) {
                    sink.done();
                    return false;
                }
                endlessSent_ += chunk.size();
                return true;
            });
        });
        // Binding before the thread starts makes the port known here, with no need to ask the
        // other thread for it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs would be lost and leave the thread listening.
        ASSERT_TRUE(NetTest::PumpUntil([this] { return server_.is_running(); }, [] {}));

        client_.emplace();
    }

    // The order matters. The client goes first and drops its transfers, then the stalled handlers
    // are released, as join would otherwise wait for them to run out their 5 seconds. The flag is
    // set under the mutex so that a handler about to wait cannot miss it.
    void TearDown() override {
        client_.reset();
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    HttpResponse Finish(const HttpClient::Handle& handle) {
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        // If the wait runs out, the response is returned as it is.
        EXPECT_TRUE(NetTest::PumpUntil([&] { return handle->IsDone(); }, [&] { client_->Poll(); }));
        return handle->Response();
    }

    bool Stalled() {
        std::lock_guard lock(mutex_);
        return stalled_;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    bool stalled_ = false;
    static constexpr std::size_t kEndlessLimit = std::size_t{512} << 20;
    std::atomic<std::size_t> endlessSent_{0};
    std::map<std::string, std::string> received_;
    std::string contentType_;
    TempDir temp_{"http_client_test_"};
    // Initialised from temp_, so it has to be declared after it.
    const fs::path dir_ = temp_.path();
    // Optional, so that a test can destroy the client while the server still runs.
    std::optional<HttpClient> client_;
};

TEST_F(HttpClientTest, FormFieldsArriveDecodedAndTheAnswerOnlyInPoll) {
    // The text holds characters with a meaning in forms, such as &, =, + and %, besides quotes,
    // non-ASCII letters and a line end, so an encoding slip would change what the server receives.
    const std::string document = "<SavedData a=\"1&2\">ñandú + 100% = ok</SavedData>\n";
    int calls = 0;
    auto handle = client_->PostForm(
        Url("/form"),
        {{"UserId", "player one"}, {"GameBundle", "com.example.game"}, {"Data", document}},
        [&](const HttpResponse&) { ++calls; });
    // Nothing has been polled yet, so the request must still be pending and its callback not run,
    // however fast the server answers.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle->IsDone());
    EXPECT_EQ(client_->PendingCount(), 1u);

    HttpResponse r = Finish(handle);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Text(), "stored");
    EXPECT_EQ(client_->PendingCount(), 0u);

    std::lock_guard lock(mutex_);
    EXPECT_EQ(contentType_, "application/x-www-form-urlencoded");
    EXPECT_EQ(received_, (std::map<std::string, std::string>{{"UserId", "player one"},
                                                             {"GameBundle", "com.example.game"},
                                                             {"Data", document}}));
}

// An answer with status 404 or 500 did arrive, so it counts as a protocol error and not as a
// network error, and its body stays readable.
TEST_F(HttpClientTest, ErrorStatusesAreErrorsThatKeepTheirBody) {
    HttpResponse missing = Finish(client_->Download(Url("/missing")));
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_FALSE(missing.IsNetworkError());
    EXPECT_EQ(missing.status, 404);
    EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
    EXPECT_EQ(missing.Text(), "nope");

    HttpResponse broken = Finish(client_->PostForm(Url("/broken"), {{"UserId", "x"}}));
    EXPECT_EQ(broken.result, HttpResult::ProtocolError);
    EXPECT_EQ(broken.status, 500);
    EXPECT_NE(broken.error.find("500"), std::string::npos) << broken.error;
    EXPECT_EQ(broken.Text(), "<html>error</html>");
}

TEST_F(HttpClientTest, AnAnswerLongerThanTheLimitEndsAsTooLargeUnread) {
    client_->SetMaxBodyBytes(64 * 1024);
    struct Case {
        const char* path;
        HttpResult result;
    };
    const Case cases[] = {
        {"/sized?n=65536", HttpResult::Success},   // exactly the limit
        {"/sized?n=65537", HttpResult::TooLarge},  // its length is told before the body
        {"/sized?n=4000000", HttpResult::TooLarge},
        {"/endless", HttpResult::TooLarge},  // no length told: cut as it arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse r = Finish(client_->Download(Url(c.path)));
        EXPECT_EQ(r.result, c.result) << r.error;
        if (c.result == HttpResult::TooLarge) {
            // A body over the limit is dropped whole: the caller gets the error and no partial
            // text.
            EXPECT_TRUE(r.body.empty());
            EXPECT_EQ(r.error, "The answer is larger than the limit of 65536 bytes");
        } else {
            EXPECT_EQ(r.body.size(), 65536u);
        }
    }
    // The endless answer was left where the limit was passed, give or take the sockets'
    // buffers, far from its half a gigabyte.
    EXPECT_LT(endlessSent_.load(), std::size_t{64} << 20);

    // A limit of 0 means no limit, so the size refused above now arrives in full.
    client_->SetMaxBodyBytes(0);
    EXPECT_EQ(Finish(client_->Download(Url("/sized?n=4000000"))).body.size(), 4000000u);
}

TEST_F(HttpClientTest, DownloadsBinaryBytes) {
    HttpResponse r = Finish(client_->Download(Url("/bytes")));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.Text(), BinaryBody());
}

// The failed download must leave the old content in place and no partial file beside it. The
// successful one replaces the content and leaves r.body empty, as the bytes went to the file.
TEST_F(HttpClientTest, DownloadToFileReplacesTheTargetOnlyOnSuccess) {
    fs::path target = dir_ / "bundle";
    WriteFile(target, "old");

    HttpResponse missing = Finish(client_->DownloadToFile(Url("/missing"), target));
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"bundle"});

    HttpResponse r = Finish(client_->DownloadToFile(Url("/bytes"), target));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(ReadFile(target), BinaryBody());
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"bundle"});
}

// The failure is known early but still waits for Poll, so a caller never has its callback run
// inside the call that starts the request.
TEST_F(HttpClientTest, AFileThatCannotBeCreatedFailsInTheNextPoll) {
    int calls = 0;
    auto handle = client_->DownloadToFile(Url("/bytes"), dir_ / "no-such-folder" / "bundle",
                                          [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle->IsDone());
    client_->Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handle->Response().result, HttpResult::FileError);
    EXPECT_FALSE(handle->Response().error.empty());
}

TEST_F(HttpClientTest, FileUris) {
    fs::path source = dir_ / "local bundle.bin";
    WriteFile(source, BinaryBody());
    // The URI carries the space percent-encoded.
    HttpResponse r = Finish(client_->Download("file://" + (dir_ / "local%20bundle.bin").string()));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    // No HTTP exchange takes place for a file, so the status stays 0 even on success. A file that
    // is absent counts as a connection error, unlike a 404.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.Text(), BinaryBody());

    HttpResponse missing = Finish(client_->Download("file://" + (dir_ / "absent").string()));
    EXPECT_EQ(missing.result, HttpResult::ConnectionError);
    EXPECT_TRUE(missing.IsNetworkError());
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(HttpClientTest, RefusedAndUnsupportedRequestsAreNetworkErrors) {
    // A bound socket that does not listen refuses connections.
    asio::io_context io;
    // Holding the socket open keeps the port taken, so no other program can start listening there
    // during the test.
    asio::ip::tcp::socket closed(io,
                                 asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    std::string refused =
        "http://127.0.0.1:" + std::to_string(closed.local_endpoint().port()) + "/";

    // The last address is a valid request, but its answer redirects to a file: address. The client
    // must not follow it, or a server could make it read local files; the empty body shows that
    // nothing was read.
    for (const std::string& url :
         {refused, std::string("ftp://127.0.0.1/x"), std::string("no url"), Url("/to-file")}) {
        HttpResponse r = Finish(client_->Download(url));
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << url;
        EXPECT_TRUE(r.IsNetworkError()) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

TEST_F(HttpClientTest, TotalTimeOutEndsAStalledRequest) {
    // The 200 milliseconds run out well before the 5 seconds for which the server holds the
    // answer.
    client_->SetTotalTimeout(200ms);
    HttpResponse r = Finish(client_->Download(Url("/stall")));
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_TRUE(r.IsNetworkError());
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, CancelEndsWithoutCallbackAndRemovesThePartialFile) {
    int calls = 0;
    auto handle = client_->DownloadToFile(Url("/stall"), dir_ / "bundle",
                                          [&](const HttpResponse&) { ++calls; });
    // Waiting until the server has the request makes sure that the transfer is under way when it
    // is cancelled.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Stalled(); }, [&] { client_->Poll(); }));

    EXPECT_TRUE(client_->Cancel(handle->Id()));
    // The first Cancel ends the request and takes it off the pending ones, so a second one finds
    // nothing under that id.
    EXPECT_FALSE(client_->Cancel(handle->Id()));
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(handle->Response().result, HttpResult::Cancelled);
    EXPECT_TRUE(handle->Response().IsNetworkError());
    EXPECT_EQ(client_->PendingCount(), 0u);
    client_->Poll();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(FilesIn(dir_).empty());
}

TEST_F(HttpClientTest, CancelBeforeDeliveryAndFromACallback) {
    // An early failure waits for the next poll; cancelling it first drops it.
    int calls = 0;
    auto early = client_->DownloadToFile(Url("/bytes"), dir_ / "none" / "x",
                                         [&](const HttpResponse&) { ++calls; });
    EXPECT_TRUE(client_->Cancel(early->Id()));

    // A callback may start a new request and cancel another one.
    HttpClient::Handle stalled =
        client_->Download(Url("/stall"), [&](const HttpResponse&) { ++calls; });
    HttpClient::Handle followUp;
    auto first = client_->Download(Url("/bytes"), [&](const HttpResponse&) {
        client_->Cancel(stalled->Id());
        followUp = client_->Download(Url("/bytes"));
    });
    Finish(first);
    ASSERT_TRUE(followUp);
    EXPECT_TRUE(Finish(followUp).Succeeded());
    EXPECT_EQ(stalled->Response().result, HttpResult::Cancelled);
    EXPECT_EQ(early->Response().result, HttpResult::Cancelled);
    // The counting callbacks belong to the two cancelled requests, so neither may ever have run.
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsTransfersAndPartialFiles) {
    auto handle = client_->DownloadToFile(Url("/stall"), dir_ / "bundle");
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Stalled(); }, [&] { client_->Poll(); }));
    // The handle outlives the client and can still be asked. It stays not done, as the transfer
    // was dropped without a result, but the partial file must be gone.
    client_.reset();
    EXPECT_FALSE(handle->IsDone());
    EXPECT_TRUE(FilesIn(dir_).empty());
}

}  // namespace
