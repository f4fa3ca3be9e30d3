// Every answer of a storage back end completes the request it belongs to, or none: a report
// that arrives after its request ended (by its time-out or otherwise) is logged and dropped,
// and what is no request (the cloud picker) completes none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/SavedGames.h"
#include "services/identity/IdentityManager.h"
#include "services/storage/NativeGooglePlayStorage.h"
#include "services/storage/StandaloneStorage.h"
#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using PlatformServices::SavedGames;
using PlatformServices::SavedGamesOperation;
using TesmaroSystem::IdentityManager;
using TesmaroSystem::NativeGooglePlayStorage;
using TesmaroSystem::PlatformStorage;
using TesmaroSystem::RecordType;
using TesmaroSystem::StandaloneStorage;
using Lines = std::vector<std::string>;

const RecordType kFoo = RecordType::Of<FooPlayerData>();

// Collects in `answers` one line per storage event and in `log` what the engine logs, so a test
// can tell a report that completed a request from one that was only dropped.
class RequestAnswerTest : public EngineFixture {
protected:
    // The listeners are attached before the caller can start a request, so even an answer given
    // inside `Load` or `Save` would be recorded. The short time-out of 1 lets `RunFor(1.1)` end a
    // request that nobody answered.
    template <typename T>
    T* Make() {
        T* made = Engine::GameObject::Create("Storage")->AddComponent<T>();
        made->fileName = "game.xml";
        made->timeout = 1.0f;
        answers.Attach(*made);
        return made;
    }

    Engine::LogCapture log;
    StorageAnswers answers;
};

TEST_F(RequestAnswerTest, ALoadAnswerAfterItsTimeOutIsNotTheNewerLoadsAnswer) {
    auto* storage = Make<ScriptedStorage>();
    storage->Load(kFoo);
    // The id has to be taken before the next `Load`, because from then on `RunningLoadId` names
    // the newer request.
    const std::int32_t first = storage->RunningLoadId();
    runtime->RunFor(1.1);
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));

    storage->Load(kFoo);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three would have different types and the braced list could not be iterated. Each round sends
    // another kind of report under the ended id.
    for (auto late :
         {+[](ScriptedStorage&s, std::int32_t id) { s.NotifyDataLoaded(id, FooBytes("late")); },
          +[](ScriptedStorage&s, std::int32_t id) { s.NotifyDataLoadEmpty(id); },
          +[](ScriptedStorage&s, std::int32_t id) { s.NotifyDataLoadFail(id, "late"); }})
        late(*storage, first);
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));
    // An unchanged list of answers is not enough: the second load must also still be open, or a
    // late report could have ended it silently.
    EXPECT_TRUE(storage->IsLoading());
    EXPECT_EQ(log.Count("Dropped the late answer of load 1: it has ended"), 3);

    // This overload fills in the id of the running load, so the same kind of report that was
    // dropped above is now accepted.
    storage->NotifyDataLoaded(FooBytes("fresh"));
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout", "load:fresh"}));
}

TEST_F(RequestAnswerTest, ASaveAnswerAfterItsTimeOutCompletesNoOtherSave) {
    auto* storage = Make<ScriptedStorage>();
    storage->Save(Foo("a"));
    const std::int32_t first = storage->RunningSaveId();
    runtime->RunFor(1.1);
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));

    storage->Save(Foo("b"));
    // Both outcomes are tried under the old id, since a late success would wrongly confirm "b" and
    // a late failure would wrongly reject it.
    storage->NotifyDataSaveSuccess(first);
    storage->NotifyDataSaveFail(first, "late");
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));
    EXPECT_TRUE(storage->IsSaving());
    storage->NotifyDataSaveSuccess();
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout", "saved"}));
}

TEST_F(RequestAnswerTest, ALateFileReportIsDropped) {
    auto* storage = Make<StandaloneStorage>();
    // The delay is longer than the time-out of 1, so requests here end before their file report
    // arrives.
    storage->artificialDelay = 2.0f;
    const std::string path = dataDir + "/game.xml";

    // Load 1 times out; its late "empty" report comes while load 2 runs and is dropped; load 2
    // times out in its turn, and its own late report is dropped too.
    storage->Load(kFoo);
    runtime->RunFor(1.1);
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));
    const auto stored = FooBytes("abc");
    ASSERT_TRUE(Engine::Files::WriteAllBytes(path, std::string(stored.begin(), stored.end())));
    // Load 2 starts at about 1.5, so it is open until about 2.5 and the report of load 1, due at
    // about 2.0, falls inside that span.
    runtime->RunFor(0.4);
    storage->Load(kFoo);
    runtime->RunFor(3.0);
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout", "loadfail:Load timeout"}));
    EXPECT_TRUE(log.Contains("Dropped the late answer of load 1: it has ended"));
    EXPECT_TRUE(log.Contains("Dropped the late answer of load 2: it has ended"));

    // The same with saves: the late success of the first does not mark the second as stored.
    answers.lines.clear();
    storage->Save(Foo("a"));
    runtime->RunFor(1.1);
    storage->Save(Foo("b"));
    runtime->RunFor(0.6);
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));
    EXPECT_TRUE(storage->IsSaving());
    // Save "b" began at about 1.1 and times out at about 2.1, while the report of "a" is due at
    // about 2.0. Had that report been taken for "b", the second line would be "saved".
    runtime->RunFor(3.0);
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout", "savefail:Save timeout"}));
    // With a time-out above the delay of 2, this load can finish. It reads "b", which shows that a
    // save reported as timed out may still have reached the file.
    storage->timeout = 5.0f;
    answers.lines.clear();
    storage->Load(kFoo);
    runtime->RunFor(2.1);
    EXPECT_EQ(answers.lines, (Lines{"load:b"}));
}

class CloudPickerTest : public RequestAnswerTest {
protected:
    // The identity manager is created before the storage, which listens to it. The time-out is
    // then raised from the 1 set by `Make`, leaving the save time to finish while the picker is in
    // use.
    void SetUp() override {
        RequestAnswerTest::SetUp();
        Engine::GameObject::Create("IdentityManager")->AddComponent<IdentityManager>();
        storage = Make<NativeGooglePlayStorage>();
        storage->timeout = 5.0f;
        // What the store holds at the moment a save is reported as stored.
        storage->OnGameSaveSuccess.Add([this] {
            // The store is read inside the event because a look after the wait could find bytes
            // that arrived later and hide a success reported too early.
            auto bytes = SavedGames::Stored("game.xml");
            storedWhenSaved = bytes ? FieldC(*bytes) : "missing";
        });
    }

    NativeGooglePlayStorage* storage = nullptr;
    std::string storedWhenSaved;
};

TEST_F(CloudPickerTest, ThePickersSuccessDoesNotMarkARunningSaveAsStored) {
    storage->Save(Foo("mine"));
    storage->ShowSavedGames();
    // The limit of 10 exceeds the storage's time-out of 5, so a save that never completes shows up
    // as a "savefail" line instead of an empty list.
    runtime->RunUntil([&] { return !answers.lines.empty(); }, 10.0);
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    EXPECT_EQ(storedWhenSaved, "mine");
}

TEST_F(CloudPickerTest, ThePickersFailureDuringASaveIsLoggedAndTheSaveGoesOn) {
    // The failure is set for the picker operation alone, so the save running beside it has no
    // reason to fail, and the picker's error may appear only as a warning in the log.
    SavedGames::SetFailure(SavedGamesOperation::Picker, "Picker closed");
    storage->Save(Foo("mine"));
    storage->ShowSavedGames();
    runtime->RunUntil([&] { return !answers.lines.empty(); }, 10.0);
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    EXPECT_EQ(storedWhenSaved, "mine");
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "The saved-games screen failed: Picker closed"));
}

}  // namespace
