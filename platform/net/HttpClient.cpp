/*
 * Runs transfers on one curl multi handle that moves only when Poll is called. The public request
 * methods build a Transfer and pass it to Start, which configures it and puts it in active_; Poll
 * has Complete turn each finished one into a response, queues that in finished_, then delivers the
 * batch from delivering_. Early failures go straight to finished_. A request counts as done only
 * once its response_ is set, by delivery or by Cancel. The lists have no lock, so calls on one
 * client must not overlap between threads.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/engine/Log.h"

namespace Engine::Net {
namespace {

// Sets libcurl up once per process, before the first handle exists; a client constructed at the
// same time on another thread waits for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Temporary names must not collide between clients of one process.
std::atomic<std::uint64_t> tempCounter{0};

// The class stores the handle as void*, which keeps curl's header out of HttpClient.h.
CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Ignores case because libcurl may report the scheme in either; null means no scheme is known.
bool IsHttpScheme(const char* scheme) {
    return scheme != nullptr &&
           (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
}

// Cuts white space at the end only, such as the CR LF that closes a header line.
std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// All that libcurl needs during one request. It keeps raw pointers to this object, its error
// buffer and its post body, so a Transfer lives behind a unique_ptr and stays at one address while
// active_ grows or shrinks.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool isPost = false;
    std::string postBody;
    std::vector<std::uint8_t> body;
    std::filesystem::path target;
    std::filesystem::path temp;
    std::FILE* file = nullptr;
    std::string fileError;
    std::string statusLine;
    std::uint64_t maxBody = 0;  // 0: no limit
    std::uint64_t received = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle. It is freed before the header list
    // because it still refers to that list.
    ~Transfer() {
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        if (headers != nullptr)
            curl_slist_free_all(headers);
        DiscardFile();
    }

    void DiscardFile() {
        if (file != nullptr) {
            std::fclose(file);
            file = nullptr;
        }
        // A non-empty temp means there is a temporary file of ours to delete. CommitFile clears it
        // after the rename, so a later call removes nothing.
        if (!temp.empty()) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            temp.clear();
        }
    }

    // Flushes the temporary file to disk and moves it over the target.
    bool CommitFile() {
        // The data must reach the disk before the rename; otherwise a crash could leave the target
        // name on an incomplete file.
        bool ok = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
        int error = errno;
        // fclose stands first in the expression so the stream is closed even when the flush
        // failed.
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
        if (!ok) {
            fileError = fmt::format("Cannot write '{}': {}", temp.string(), std::strerror(error));
            return false;
        }
        std::error_code ec;
        // On failure temp stays set, so DiscardFile still deletes the temporary file and the old
        // target is left as it was.
        std::filesystem::rename(temp, target, ec);
        if (ec) {
            fileError = fmt::format("Cannot replace '{}': {}", target.string(), ec.message());
            return false;
        }
        temp.clear();
        return true;
    }

    // Takes one chunk of the answer. Returning less than n makes libcurl end the transfer with a
    // write error; tooLarge or fileError then tells Complete the real cause.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t n = size * count;
        t.received += n;
        // The chunk that crosses the limit is not stored at all: with a limit of 1000 and 900
        // received, a chunk of 200 makes 1100 and ends the transfer. Exactly 1000 is accepted.
        if (t.maxBody != 0 && t.received > t.maxBody) {
            t.tooLarge = true;
            return 0;  // makes the transfer fail; nothing more is read
        }
        if (t.file != nullptr) {
            if (std::fwrite(data, 1, n, t.file) != n) {
                t.fileError =
                    fmt::format("Cannot write '{}': {}", t.temp.string(), std::strerror(errno));
                return 0;  // makes the transfer fail
            }
        } else {
            t.body.insert(t.body.end(), data, data + n);
        }
        return n;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        // The last status line wins, so redirects end with the final answer's.
        if (line.starts_with("HTTP/"))
            t.statusLine = Trim(line);
        // Any other count would abort the transfer.
        return size * count;
    }
};

HttpClient::HttpClient() {
    GlobalInit();
    // A null result is not reported here; Start checks for it and fails each request.
    multi_ = curl_multi_init();
}

// The order matters to libcurl: detach the easy handles, free them with their transfers, then free
// the multi handle.
HttpClient::~HttpClient() {
    for (auto& t : active_)
        curl_multi_remove_handle(Multi(multi_), t->easy);
    active_.clear();
    curl_multi_cleanup(Multi(multi_));
}

HttpClient::Handle HttpClient::PostForm(const std::string& url,
                                        const std::vector<FormField>& fields, Callback done) {
    auto t = std::make_unique<Transfer>();
    // Ids begin at 1 and are used up even by requests that fail to start.
    t->request = std::make_shared<HttpRequest>(++lastId_, url);
    t->callback = std::move(done);
    t->isPost = true;
    // Kept in the Transfer because libcurl does not copy CURLOPT_POSTFIELDS; a local string would
    // be gone before Poll sends it.
    t->postBody = EncodeForm(fields);
    return Start(std::move(t));
}

HttpClient::Handle HttpClient::Download(const std::string& url, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<HttpRequest>(++lastId_, url);
    t->callback = std::move(done);
    return Start(std::move(t));
}

HttpClient::Handle HttpClient::DownloadToFile(const std::string& url,
                                              const std::filesystem::path& target, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<HttpRequest>(++lastId_, url);
    t->callback = std::move(done);
    t->target = target;
    // The process id separates processes and the counter separates requests: for "save.dat" in
    // process 42 the first name is ".save.dat.42-1.tmp". Sharing the target's folder keeps the
    // rename within one file system.
    t->temp = target.parent_path() /
              fmt::format(".{}.{}-{}.tmp", target.filename().string(), ::getpid(), ++tempCounter);
    // "x": never write into a file that is already there.
    t->file = std::fopen(t->temp.c_str(), "wbx");
    if (t->file == nullptr) {
        std::string error =
            fmt::format("Cannot create '{}': {}", t->temp.string(), std::strerror(errno));
        // Without this, the Transfer's destructor would delete a file that was already there and
        // made fopen refuse.
        t->temp.clear();
        Handle handle = t->request;
        FailEarly(std::move(t), HttpResult::FileError, std::move(error));
        return handle;
    }
    return Start(std::move(t));
}

// Configures the easy handle and adds it to the multi handle. The caller gets a handle even on
// failure, because FailEarly queues the error for the next Poll. No data moves here.
HttpClient::Handle HttpClient::Start(std::unique_ptr<Transfer> t) {
    Handle handle = t->request;
    CURL* easy = curl_easy_init();
    if (easy == nullptr || multi_ == nullptr) {
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        FailEarly(std::move(t), HttpResult::ConnectionError, "Cannot start a transfer");
        return handle;
    }
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->request->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Keeps libcurl from using signals for time-outs, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A web answer must not redirect to a local file.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Loopback addresses are reached directly even when the environment sets a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    t->maxBody = maxBodyBytes_;
    // This option stops an answer whose announced length is too big. One that gives no length is
    // caught by the count in OnBody.
    if (maxBodyBytes_ != 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    if (t->isPost) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
        // The explicit size also covers an empty field list, which posts a body of 0 bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->postBody.size()));
        // Servers that ignore "Expect: 100-continue" would stall large saves by a second.
        t->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        // The easy handle was not added, so the Transfer's destructor can free it directly.
        FailEarly(std::move(t), HttpResult::ConnectionError, "Cannot start a transfer");
        return handle;
    }
    active_.push_back(std::move(t));
    return handle;
}

// Queues the failure instead of writing it to the request, which therefore still reads as in
// progress and can be cancelled until Poll delivers it.
void HttpClient::FailEarly(std::unique_ptr<Transfer> t, HttpResult result, std::string error) {
    Log::WarningFormat("Request to {} failed: {}", t->request->Url(), error);
    HttpResponse response;
    response.result = result;
    response.error = std::move(error);
    finished_.push_back({t->request, std::move(t->callback), std::move(response)});
}

// Turns curl's result code, the HTTP status and the notes left by the body callback into one
// response. It must run while the easy handle still exists, since it queries it.
HttpResponse HttpClient::Complete(Transfer& t, int code) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    char* scheme = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_SCHEME, &scheme);
    if (code != CURLE_OK) {
        // Both this case and a failed file write arrive as curl errors, so they are tested before
        // the general connection error.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.result = HttpResult::TooLarge;
            r.error = fmt::format("The answer is larger than the limit of {} bytes", t.maxBody);
            // Swapping with an empty vector also releases the memory, which clear would keep.
            std::vector<std::uint8_t>().swap(t.body);
        } else if (!t.fileError.empty()) {
            r.result = HttpResult::FileError;
            r.error = t.fileError;
        } else {
            r.result = HttpResult::ConnectionError;
            // libcurl does not fill the buffer for every error, so its generic text for the code
            // is the fallback.
            r.error = t.errorBuffer[0] != '\0' ? Trim(t.errorBuffer)
                                               : curl_easy_strerror(static_cast<CURLcode>(code));
        }
    } else if (IsHttpScheme(scheme) && (r.status < 200 || r.status > 299)) {
        // Only HTTP answers are judged by status. A file URI succeeds with status 0, while a 404
        // over HTTP is an error although curl reports CURLE_OK.
        r.result = HttpResult::ProtocolError;
        r.error = t.statusLine.empty() ? fmt::format("HTTP {}", r.status) : t.statusLine;
    } else {
        r.result = HttpResult::Success;
    }
    if (t.file != nullptr) {
        // Only a successful answer replaces the target; the page sent with a 404 goes to the
        // temporary file and is discarded. A failed commit turns success into FileError.
        if (r.result == HttpResult::Success && !t.CommitFile()) {
            r.result = HttpResult::FileError;
            r.error = t.fileError;
        }
        t.DiscardFile();
    }
    r.body = std::move(t.body);
    if (!r.Succeeded())
        Log::WarningFormat("Request to {} failed: {}", t.request->Url(), r.error);
    return r;
}

// A running transfer is detached and destroyed at once. One waiting for delivery keeps its queue
// entry and is only marked done, which makes Poll skip it.
bool HttpClient::Cancel(RequestId id) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [id](const auto& t) { return t->request->Id() == id; });
    std::shared_ptr<HttpRequest> request;
    if (it != active_.end()) {
        // Copied first, because erasing the Transfer drops its own reference to the request.
        request = (*it)->request;
        curl_multi_remove_handle(Multi(multi_), (*it)->easy);
        active_.erase(it);  // also removes its temporary file
    } else {
        // delivering_ is searched too, since a callback may cancel a request later in the same
        // batch. Entries already delivered are done and do not match.
        for (auto* list : {&finished_, &delivering_})
            for (auto& f : *list)
                if (f.request->Id() == id && !f.request->IsDone())
                    request = f.request;
    }
    if (!request || request->IsDone())
        return false;
    request->response_.result = HttpResult::Cancelled;
    request->response_.error = "Request cancelled";
    return true;
}

// Ids are gathered first because Cancel erases from active_, which would break a loop over it. Ids
// of finished requests do no harm: Cancel returns false for them.
void HttpClient::CancelAll() {
    std::vector<RequestId> ids;
    for (auto& t : active_)
        ids.push_back(t->request->Id());
    for (auto* list : {&finished_, &delivering_})
        for (auto& f : *list)
            ids.push_back(f.request->Id());
    for (RequestId id : ids)
        Cancel(id);
}

std::size_t HttpClient::PendingCount() const {
    std::size_t n = active_.size();
    for (auto* list : {&finished_, &delivering_})
        for (auto& f : *list)
            if (!f.request->IsDone())
                ++n;
    return n;
}

void HttpClient::Poll() {
    if (polling_)
        return;  // a callback polling again would deliver out of order
    polling_ = true;
    if (!active_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // Both values are copied out now because the message is no longer valid once the
            // handle is removed.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            curl_multi_remove_handle(Multi(multi_), easy);
            if (it == active_.end())
                continue;
            HttpResponse response = Complete(**it, code);
            finished_.push_back({(*it)->request, std::move((*it)->callback), std::move(response)});
            active_.erase(it);
        }
    }
    // Delivery works on a separate list, so a request that fails early inside a callback lands in
    // finished_ and waits for the next Poll. It also keeps references into the batch valid.
    delivering_ = std::move(finished_);
    finished_.clear();
    // Callbacks may start or cancel requests; a cancelled one is skipped.
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        auto& f = delivering_[i];
        if (f.request->IsDone())
            continue;
        // Set before the callback runs, so the request already reads as done inside it and can no
        // longer be cancelled.
        f.request->response_ = std::move(f.response);
        if (f.callback) {
            Callback callback = std::move(f.callback);
            callback(f.request->Response());
        }
    }
    delivering_.clear();
    polling_ = false;
}

}  // namespace Engine::Net
