#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "services/TesmaroUtils.h"
#include "services/identity/FooPlayerData.h"
#include "services/identity/PlatformLogin.h"
#include "services/storage/PlatformStorage.h"

namespace StorageTestSupport {

using TesmaroSystem::FooPlayerData;
using TesmaroSystem::Record;

inline FooPlayerData Foo(std::string text) {
    FooPlayerData foo;
    foo.fieldA = 2.3f;
    foo.fieldB = 4.5f;
    foo.fieldC = std::move(text);
    return foo;
}

inline std::vector<std::uint8_t> FooBytes(std::string text) {
    return TesmaroSystem::TesmaroUtils::SerializeObject(Foo(std::move(text)));
}

inline std::string FieldC(const std::vector<std::uint8_t>& bytes) {
    return TesmaroSystem::TesmaroUtils::DeserializeObject<FooPlayerData>(bytes).fieldC.value_or("");
}

// A back end driven by the test: it records what it is asked and answers when told, or inside
// the call through onLoad / onSave.
class ScriptedStorage : public TesmaroSystem::PlatformStorage {
public:
    int loads = 0;
    int shown = 0;
    std::vector<std::vector<std::uint8_t>> saves;
    std::function<void(ScriptedStorage&)> onLoad;
    std::function<void(ScriptedStorage&)> onSave;

    // Reports naming their request, and reports for the request now running (or last run).
    using PlatformStorage::NotifyDataLoaded;
    using PlatformStorage::NotifyDataLoadEmpty;
    using PlatformStorage::NotifyDataLoadFail;
    using PlatformStorage::NotifyDataSaveFail;
    using PlatformStorage::NotifyDataSaveSuccess;
    using PlatformStorage::RunningLoadId;
    using PlatformStorage::RunningSaveId;
    void NotifyDataLoaded(std::span<const std::uint8_t> bytes) {
        NotifyDataLoaded(RunningLoadId(), bytes);
    }
    void NotifyDataLoadFail(const std::string& message) {
        NotifyDataLoadFail(RunningLoadId(), message);
    }
    void NotifyDataLoadEmpty() { NotifyDataLoadEmpty(RunningLoadId()); }
    void NotifyDataSaveSuccess() { NotifyDataSaveSuccess(RunningSaveId()); }
    void NotifyDataSaveFail(const std::string& message) {
        NotifyDataSaveFail(RunningSaveId(), message);
    }

    void ShowSavedGames() override { ++shown; }
    // The fieldC of each written record, in order.
    std::vector<std::string> SavedTexts() const {
        std::vector<std::string> out;
        for (const auto& bytes : saves)
            out.push_back(FieldC(bytes));
        return out;
    }

protected:
    void LoadData() override {
        ++loads;
        if (onLoad)
            onLoad(*this);
    }
    void SaveData(std::vector<std::uint8_t> bytes) override {
        saves.push_back(std::move(bytes));
        if (onSave)
            onSave(*this);
    }
};

// A login back end driven by the test.
class ScriptedLogin : public TesmaroSystem::PlatformLogin {
public:
    bool loggedIn = false;
    int initializations = 0;
    int logIns = 0;
    int logOuts = 0;
    std::string userId = "scripted-user";

    std::string UserId() override { return userId; }
    bool IsLoggedIn() override { return loggedIn; }
    void Initialize() override { ++initializations; }
    void LogIn() override { ++logIns; }
    void LogOut() override {
        ++logOuts;
        loggedIn = false;
    }
};

// Writes each answer of an object with the five storage events as one line.
class StorageAnswers {
public:
    template <typename Source>
    void Attach(Source& source) {
        source.OnGameLoadSuccess.Add([this](const Record& r) {
            const FooPlayerData* foo = r.As<FooPlayerData>();
            lines.push_back(!r.HasValue()    ? "load:null"
                            : foo != nullptr ? "load:" + foo->fieldC.value_or("")
                                             : "load:" + std::string(r.Type().Name()));
        });
        source.OnGameLoadFail.Add(
            [this](const std::string& m) { lines.push_back("loadfail:" + m); });
        source.OnEmptyGameLoad.Add([this] { lines.push_back("empty"); });
        source.OnGameSaveSuccess.Add([this] { lines.push_back("saved"); });
        source.OnGameSaveFail.Add(
            [this](const std::string& m) { lines.push_back("savefail:" + m); });
    }

    std::vector<std::string> lines;
};

}  // namespace StorageTestSupport

namespace StorageTestSupport {

// Whether a line of exactly this text and level was logged.
inline bool HasLine(const Engine::LogCapture& log, Engine::LogLevel level, std::string_view text) {
    for (const auto& line : log.Lines())
        if (line.level == level && line.text == text)
            return true;
    return false;
}

}  // namespace StorageTestSupport
