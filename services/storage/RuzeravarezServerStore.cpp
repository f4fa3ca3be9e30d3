/*
 * Loads and saves one game over HTTP for the current user. LoadData and SaveData ask
 * IdentityFields for the form, send it through Post and hand the request to a coroutine, which
 * waits for its end and reports through one Notify call. All requests share one client, polled
 * from Awake until StopPolling. The running load or save id is taken at the start and carried
 * along, so the report names the request it belongs to.
 */
#include "services/storage/RuzeravarezServerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "services/identity/PlatformLogin.h"

namespace {

constexpr const char* kNoLogin = "No login back end to give the user id";

std::string StatusMessage(const Engine::Net::HttpResponse& response) {
    return fmt::format("The server answered with status {0}: {1}", response.status, response.error);
}

}  // namespace

RuzeravarezServerStore::~RuzeravarezServerStore() {
    StopPolling();
}

void RuzeravarezServerStore::Awake() {
    // The poller captures this, so it has to be removed before the component goes; OnDestroy and
    // the destructor both see to that.
    pollerId = Engine::Runtime::Current().AddFramePoller([this] { client.Poll(); });
}

void RuzeravarezServerStore::OnDestroy() {
    StopPolling();
}

void RuzeravarezServerStore::StopPolling() {
    // Zero means no poller is registered, which makes a second call do nothing. The runtime can be
    // gone before the destructor runs, so it is asked for only while it exists.
    if (pollerId != 0 && Engine::Runtime::Exists())
        Engine::Runtime::Current().RemoveFramePoller(pollerId);
    pollerId = 0;
}

void RuzeravarezServerStore::LoadData() {
    std::optional<std::vector<Engine::Net::FormField>> fields = IdentityFields();
    if (!fields)
        return NotifyDataLoadFail(RunningLoadId(), kNoLogin);
    StartRoutine(StartLoadingData(Post(loadUrl, *fields), RunningLoadId()));
}

void RuzeravarezServerStore::SaveData(std::vector<std::uint8_t> bytes) {
    std::optional<std::vector<Engine::Net::FormField>> fields = IdentityFields();
    if (!fields)
        return NotifyDataSaveFail(RunningSaveId(), kNoLogin);
    // Bytes go into the field one for one, zero bytes included, because the string is built from a
    // range and not from a C string.
    fields->push_back({DataFieldName, std::string(bytes.begin(), bytes.end())});
    StartRoutine(StartSavingData(Post(saveUrl, *fields), RunningSaveId()));
}

std::optional<std::vector<Engine::Net::FormField>> RuzeravarezServerStore::IdentityFields() {
    auto* login = GetComponent<TesmaroSystem::PlatformLogin>();
    if (login == nullptr)
        return std::nullopt;
    return std::vector<Engine::Net::FormField>{
        {UserIdFieldName, login->UserId()},
        {GameBundleFieldName, Engine::Application::identifier()},
    };
}

// Limits are set again for each request, so a changed `timeout` counts from the next one. With a
// timeout of 10 the limit is 10 * 0.8 * 1000 = 8000 ms; zero or a negative value gives 1 ms.
Engine::Net::HttpClient::Handle RuzeravarezServerStore::Post(
    const std::string& url, const std::vector<Engine::Net::FormField>& fields) {
    // Ends before the storage's own time-out fails the request without a reason.
    const auto limit = std::chrono::milliseconds(
        std::max<long long>(1, static_cast<long long>(timeout * kRequestTimeoutShare * 1000.0f)));
    client.SetTotalTimeout(limit);
    client.SetConnectTimeout(std::min(client.ConnectTimeout(), limit));
    client.SetMaxBodyBytes(maxAnswerBytes);
    return client.PostForm(url, fields);
}

Engine::Routine RuzeravarezServerStore::StartLoadingData(Engine::Net::HttpClient::Handle request,
                                                         std::int32_t loadId) {
    // The frame keeps the request; the condition only looks at it.
    const Engine::Net::HttpRequest* pending = request.get();
    co_await Engine::WaitUntil([pending] { return pending->IsDone(); });
    const Engine::Net::HttpResponse& response = request->Response();
    // Tested before the general failure so that the message carries the status. An empty body in a
    // good answer means no saved game, not an error.
    if (response.result == Engine::Net::HttpResult::ProtocolError)
        NotifyDataLoadFail(loadId, StatusMessage(response));
    else if (!response.Succeeded())
        NotifyDataLoadFail(loadId, response.error);
    else if (response.body.empty())
        NotifyDataLoadEmpty(loadId);
    else
        NotifyDataLoaded(loadId, response.body);
}

Engine::Routine RuzeravarezServerStore::StartSavingData(Engine::Net::HttpClient::Handle request,
                                                        std::int32_t saveId) {
    // The frame keeps the request; the condition only looks at it.
    const Engine::Net::HttpRequest* pending = request.get();
    co_await Engine::WaitUntil([pending] { return pending->IsDone(); });
    const Engine::Net::HttpResponse& response = request->Response();
    if (response.result == Engine::Net::HttpResult::ProtocolError)
        NotifyDataSaveFail(saveId, StatusMessage(response));
    else if (!response.Succeeded())
        NotifyDataSaveFail(saveId, response.error);
    else
        NotifyDataSaveSuccess(saveId);
}
