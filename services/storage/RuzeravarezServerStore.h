#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "services/storage/PlatformStorage.h"

// The makers' web store: one URL-encoded form post per load or save. Only a 2xx answer counts:
// any other status fails the request with the status in its message, so an error page is never
// read as a saved game and a refused save is never reported as stored. Requests give up before
// the storage's own time-out.
class RuzeravarezServerStore : public TesmaroSystem::PlatformStorage {
public:
    static constexpr const char* UserIdFieldName = "UserId";
    static constexpr const char* GameBundleFieldName = "GameBundle";
    static constexpr const char* DataFieldName = "Data";
    // Share of `timeout` a request may take.
    static constexpr float kRequestTimeoutShare = 0.8f;

    std::string loadUrl;
    std::string saveUrl;
    // The longest answer taken; a saved game is a few kilobytes, so a longer answer is no
    // stored game and fails its request as too large, unread.
    std::uint64_t maxAnswerBytes = 4u << 20;

    void ShowSavedGames() override {}

    void Awake() override;
    void OnDestroy() override;
    ~RuzeravarezServerStore() override;

protected:
    void LoadData() override;
    void SaveData(std::vector<std::uint8_t> bytes) override;

private:
    Engine::Routine StartLoadingData(Engine::Net::HttpClient::Handle request, std::int32_t loadId);
    Engine::Routine StartSavingData(Engine::Net::HttpClient::Handle request, std::int32_t saveId);
    // The form's user and game fields; empty when there is no login back end to ask.
    std::optional<std::vector<Engine::Net::FormField>> IdentityFields();
    Engine::Net::HttpClient::Handle Post(const std::string& url,
                                         const std::vector<Engine::Net::FormField>& fields);
    void StopPolling();

    Engine::Net::HttpClient client;
    int pollerId = 0;
};
