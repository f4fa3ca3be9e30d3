#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/FormEncoding.h"

namespace Engine::Net {

using RequestId = std::uint64_t;

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,  // no answer: refused, unreachable, timed out, bad address, unreadable file
    ProtocolError,    // an HTTP answer whose status is not 2xx
    FileError,        // the answer could not be stored in the target file
    Cancelled,
    TooLarge,  // the answer is longer than the client's limit; the transfer stopped there
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    // The HTTP status; 0 when there was no HTTP answer (also for file URIs).
    long status = 0;
    // The answer's bytes; also kept for an error status. Empty when stored in a file.
    std::vector<std::uint8_t> body;
    // Empty on success. An error status reads like "HTTP/1.1 404 Not Found".
    std::string error;

    bool Succeeded() const { return result == HttpResult::Success; }
    // No answer came back at all.
    bool IsNetworkError() const {
        return result == HttpResult::ConnectionError || result == HttpResult::Cancelled;
    }
    std::string Text() const { return std::string(body.begin(), body.end()); }
};

// The caller's view of one request: it can be polled for completion instead of, or besides,
// taking the callback.
class HttpRequest {
public:
    HttpRequest(RequestId id, std::string url) : id_(id), url_(std::move(url)) {}

    RequestId Id() const { return id_; }
    const std::string& Url() const { return url_; }
    bool IsDone() const { return response_.result != HttpResult::InProgress; }
    const HttpResponse& Response() const { return response_; }

private:
    friend class HttpClient;
    RequestId id_;
    std::string url_;
    HttpResponse response_;
};

// HTTP(S) form posts and downloads (http, https and file URIs) over libcurl, never blocking:
// transfers advance and complete only inside Poll(), where callbacks run on the calling
// thread. A failure found when a request is made is reported in the next Poll(), never inside
// the call.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Handle = std::shared_ptr<const HttpRequest>;

    HttpClient();
    // Drops every transfer without calling back; partial target files are removed.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Apply to requests made afterwards. A zero total time-out means none; a zero connect
    // time-out leaves libcurl's own.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    std::chrono::milliseconds ConnectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds TotalTimeout() const { return totalTimeout_; }
    // The longest answer body a request takes (0: no limit). A longer one ends the request as
    // TooLarge as soon as it is seen (at the headers when they give the length), without
    // reading on.
    void SetMaxBodyBytes(std::uint64_t bytes) { maxBodyBytes_ = bytes; }
    std::uint64_t MaxBodyBytes() const { return maxBodyBytes_; }

    // POST of URL-encoded form fields; the answer's body comes back whatever the status.
    Handle PostForm(const std::string& url, const std::vector<FormField>& fields,
                    Callback done = {});
    // GET into memory.
    Handle Download(const std::string& url, Callback done = {});
    // GET into a file, replaced only once the whole answer arrived with success: the bytes go
    // to a temporary file in the same folder, which is flushed and renamed over the target.
    Handle DownloadToFile(const std::string& url, const std::filesystem::path& target,
                          Callback done = {});

    // Ends a request as Cancelled without calling its callback. False when it is unknown or
    // already done.
    bool Cancel(RequestId id);
    void CancelAll();

    // Requests made and not yet delivered.
    std::size_t PendingCount() const;

    // Advances the transfers and delivers the finished ones. Never blocks.
    void Poll();

private:
    struct Transfer;
    struct Finished {
        std::shared_ptr<HttpRequest> request;
        Callback callback;
        HttpResponse response;
    };

    Handle Start(std::unique_ptr<Transfer> transfer);
    HttpResponse Complete(Transfer& transfer, int code);
    void FailEarly(std::unique_ptr<Transfer> transfer, HttpResult result, std::string error);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<Finished> finished_;
    std::vector<Finished> delivering_;
    RequestId lastId_ = 0;
    bool polling_ = false;
    std::chrono::milliseconds connectTimeout_{10000};
    std::chrono::milliseconds totalTimeout_{120000};
    std::uint64_t maxBodyBytes_ = 0;
};

}  // namespace Engine::Net
