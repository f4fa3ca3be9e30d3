/*
 * Checks the request bookkeeping of a storage apart from any real medium. ScriptedStorage records
 * the calls that reach the back end, the tests play the back end by calling its Notify methods,
 * and StorageAnswers turns the callbacks into lines such as "saved" or "loadfail:broken". The
 * rules under test: one request runs at a time, a save made during a save is parked and replaced
 * by any newer one, a load made during a save waits until no save is left, and an answer or
 * time-out counts only for the run it belongs to.
 */
#include "services/storage/PlatformStorage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "tests/services/storage/StorageTestSupport.h"

namespace {

using namespace StorageTestSupport;
using TesmaroSystem::RecordType;
using Lines = std::vector<std::string>;

// A second record type, to see which type a load is read with.
struct OtherRecord {
    static constexpr std::string_view kTypeName = "OtherRecord";
    std::int32_t value = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("value", value);
    }
};

const RecordType kFoo = RecordType::Of<FooPlayerData>();

class PlatformStorageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        storage = Engine::GameObject::Create("Storage")->AddComponent<ScriptedStorage>();
        storage->timeout = 5.0f;
        answers.Attach(*storage);
    }
    // An answered request with nothing waiting behind it should end here: a flag left up would
    // hold back or refuse the next one.
    void ExpectIdle() const {
        EXPECT_FALSE(storage->IsLoading());
        EXPECT_FALSE(storage->IsSaving());
        EXPECT_FALSE(storage->ThereIsPendingLoad());
        EXPECT_FALSE(storage->HasPendingSave());
    }

    Engine::LogCapture log;
    ScriptedStorage* storage = nullptr;
    StorageAnswers answers;
};

TEST_F(PlatformStorageTest, LoadDuringALoadIsDroppedButItsTypeReadsTheAnswer) {
    storage->Load(kFoo);
    EXPECT_TRUE(log.Contains("New load"));
    storage->Load(RecordType::Of<OtherRecord>());
    EXPECT_TRUE(log.Contains("Load. Already loading"));
    EXPECT_EQ(storage->loads, 1);
    EXPECT_TRUE(answers.lines.empty());
    EXPECT_EQ(storage->GameType(), RecordType::Of<OtherRecord>());

    // The running load is read as the later type, which the stored record is not.
    storage->NotifyDataLoaded(FooBytes("abc"));
    ASSERT_EQ(answers.lines.size(), 1u);
    EXPECT_EQ(answers.lines[0].rfind("loadfail:", 0), 0u) << answers.lines[0];
    EXPECT_TRUE(log.Contains("DeserializeObjectOtherRecord"));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, SaveDuringALoadFailsAtOnceAndKeepsNothing) {
    storage->Load(kFoo);
    storage->Save(Foo("dropped"));
    EXPECT_TRUE(log.Contains("Save. Loading in progress"));
    // The answer comes from inside Save. Unlike a save made during a save, this one is not parked,
    // so the end of the load below starts no write.
    EXPECT_EQ(answers.lines, (Lines{"savefail:Loading already in progress"}));
    EXPECT_TRUE(storage->saves.empty());
    EXPECT_FALSE(storage->HasPendingSave());

    storage->NotifyDataLoaded(FooBytes("stored"));
    EXPECT_EQ(answers.lines.back(), "load:stored");
    EXPECT_TRUE(storage->saves.empty());
    ExpectIdle();
}

TEST_F(PlatformStorageTest, ThreeSavesDuringASaveWriteOnlyTheLastAndAnswerOnce) {
    storage->Save(Foo("first"));
    EXPECT_TRUE(log.Contains("Starting new save"));
    storage->Save(Foo("second"));
    storage->Save(Foo("third"));
    storage->Save(Foo("fourth"));
    EXPECT_EQ(log.Count("Save. Already saving"), 3);
    EXPECT_EQ(storage->saves.size(), 1u);

    storage->NotifyDataSaveSuccess();
    // The first write's success is kept silent because a newer record is waiting; of the four
    // calls only two become writes, and ids are counted per write. The single "saved" comes after
    // the second.
    EXPECT_TRUE(answers.lines.empty());
    EXPECT_EQ(storage->SavedTexts(), (Lines{"first", "fourth"}));
    EXPECT_TRUE(storage->IsSaving());
    EXPECT_EQ(storage->SaveIdCount(), 2);

    storage->NotifyDataSaveSuccess();
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, LoadDuringASaveWaitsForTheParkedSave) {
    storage->Save(Foo("running"));
    storage->Load(kFoo);
    EXPECT_TRUE(log.Contains("Load. saving in progress"));
    EXPECT_TRUE(storage->ThereIsPendingLoad());
    storage->Save(Foo("parked"));

    storage->NotifyDataSaveFail("disk full");
    EXPECT_TRUE(answers.lines.empty());  // overtaken by the parked save
    EXPECT_EQ(storage->SavedTexts(), (Lines{"running", "parked"}));
    EXPECT_EQ(storage->loads, 0);
    EXPECT_TRUE(storage->ThereIsPendingLoad());

    // The save's answer comes first; the load starts right after it, without "New load".
    bool loadingWhenSaved = true;
    // The variable starts as true, so the check fails both when the load has already begun and
    // when this handler is not called.
    storage->OnGameSaveSuccess.Add([&] { loadingWhenSaved = storage->IsLoading(); });
    log.Clear();
    storage->NotifyDataSaveSuccess();
    EXPECT_FALSE(loadingWhenSaved);
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    EXPECT_EQ(storage->loads, 1);
    EXPECT_TRUE(storage->IsLoading());
    EXPECT_FALSE(storage->ThereIsPendingLoad());
    EXPECT_FALSE(log.Contains("New load"));

    storage->NotifyDataLoaded(FooBytes("parked"));
    EXPECT_EQ(answers.lines, (Lines{"saved", "load:parked"}));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, LoadNotificationsAnswerOnlyARunningLoad) {
    // Not loading: every load report is dropped without a trace.
    storage->NotifyDataLoaded(FooBytes("late"));
    storage->NotifyDataLoadFail("late");
    storage->NotifyDataLoadEmpty();
    storage->NotifyDataSaveSuccess();
    EXPECT_TRUE(answers.lines.empty());
    EXPECT_FALSE(log.Contains("NotifyDataLoadFail"));
    EXPECT_FALSE(log.Contains("NotifyDataLoadEmpty"));

    storage->Load(kFoo);
    storage->NotifyDataLoadEmpty();
    EXPECT_TRUE(log.Contains("NotifyDataLoadEmpty"));
    storage->Load(kFoo);
    storage->NotifyDataLoadFail("broken");
    EXPECT_TRUE(log.Contains("NotifyDataLoadFail"));
    // Empty bytes are a success without a record, not an empty storage.
    storage->Load(kFoo);
    storage->NotifyDataLoaded({});
    EXPECT_EQ(answers.lines, (Lines{"empty", "loadfail:broken", "load:null"}));
    EXPECT_FALSE(log.Contains("DeserializeObject"));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, ASaveFailureNoticeAnswersOnlyItsOwnSave) {
    // No save runs: the notice is logged and dropped.
    storage->NotifyDataSaveFail("late");
    EXPECT_TRUE(answers.lines.empty());
    // Id 0 stands for no save: the first one started gets 1, as the later log line shows.
    EXPECT_TRUE(log.Contains("Dropped the late answer of save 0"));
    ExpectIdle();

    storage->Save(Foo("first"));
    // Read while the save runs; the two-argument notice below names this id, whereas the one
    // without an id speaks for the save running at the time.
    const std::int32_t first = storage->RunningSaveId();
    storage->NotifyDataSaveSuccess();
    storage->Save(Foo("current"));
    // The first save's late failure does not complete the one that runs now.
    storage->NotifyDataSaveFail(first, "late again");
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    EXPECT_TRUE(storage->IsSaving());
    EXPECT_TRUE(log.Contains("Dropped the late answer of save 1"));
    storage->NotifyDataSaveFail("disk full");
    EXPECT_EQ(answers.lines, (Lines{"saved", "savefail:disk full"}));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, AHandlerMayStartTheNextRequestAtOnce) {
    // The load must be over before its handlers are called, or this Save would be refused with
    // "Loading already in progress".
    storage->OnGameLoadSuccess.Add([&](const Record&) { storage->Save(Foo("after load")); });
    storage->Load(kFoo);
    storage->NotifyDataLoaded(FooBytes("stored"));
    EXPECT_EQ(storage->SavedTexts(), (Lines{"after load"}));
    EXPECT_TRUE(storage->IsSaving());
}

TEST_F(PlatformStorageTest, TimeOutsFailOnlyTheRequestTheyBelongTo) {
    // A load that never answers.
    storage->Load(kFoo);
    runtime->RunFor(4.9);
    EXPECT_TRUE(answers.lines.empty());
    runtime->RunFor(0.2);
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));
    EXPECT_TRUE(log.Contains("NotifyDataLoadFail"));

    // A finished load, and one overtaken by a newer load: only the newest times out.
    answers.lines.clear();
    // Times from here: the first load starts at 0 and is answered at 1, the second starts at 2. At
    // 5.5 the first one's limit of 5 has passed without effect; the second one's falls at 7 and is
    // seen at 7.5.
    storage->Load(kFoo);
    runtime->RunFor(1.0);
    storage->NotifyDataLoadEmpty();
    runtime->RunFor(1.0);
    storage->Load(kFoo);
    runtime->RunFor(3.5);  // the first load's time-out has passed
    EXPECT_EQ(answers.lines, (Lines{"empty"}));
    runtime->RunFor(2.0);
    EXPECT_EQ(answers.lines, (Lines{"empty", "loadfail:Load timeout"}));

    // The same for saves.
    answers.lines.clear();
    storage->Save(Foo("a"));
    runtime->RunFor(1.0);
    storage->NotifyDataSaveSuccess();
    runtime->RunFor(1.0);
    storage->Save(Foo("b"));
    runtime->RunFor(3.5);
    EXPECT_EQ(answers.lines, (Lines{"saved"}));
    runtime->RunFor(2.0);
    EXPECT_EQ(answers.lines, (Lines{"saved", "savefail:Save timeout"}));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, ASaveTimeOutStartsTheParkedSaveWhichTimesOutOnItsOwn) {
    storage->Save(Foo("stuck"));
    storage->Save(Foo("parked"));
    // The first time-out comes at about 5 s and gives no answer, since a save is waiting. The
    // parked one then gets a full 5 s of its own, up to about 10 s, and the checks are at 5.1 and
    // 10.1.
    runtime->RunFor(5.1);
    EXPECT_TRUE(answers.lines.empty());
    EXPECT_EQ(storage->SavedTexts(), (Lines{"stuck", "parked"}));
    runtime->RunFor(5.0);
    EXPECT_EQ(answers.lines, (Lines{"savefail:Save timeout"}));
    ExpectIdle();
}

TEST_F(PlatformStorageTest, TimeOutsStandStillWhileTheGameIsPaused) {
    storage->Load(kFoo);
    // With a scale of 0 none of the 20 s count, so after the resume the load still has its whole 5
    // s to go.
    Engine::Time::SetTimeScale(0);
    runtime->RunFor(20.0);
    EXPECT_TRUE(answers.lines.empty());
    Engine::Time::SetTimeScale(1);
    runtime->RunFor(5.1);
    EXPECT_EQ(answers.lines, (Lines{"loadfail:Load timeout"}));
}

TEST_F(PlatformStorageTest, ABackEndThatAnswersInsideTheCallLeavesNothingToTimeOut) {
    storage->onLoad = [](ScriptedStorage& s) { s.NotifyDataLoaded(FooBytes("inline")); };
    storage->onSave = [](ScriptedStorage& s) { s.NotifyDataSaveSuccess(); };
    storage->Load(kFoo);
    EXPECT_EQ(storage->LoadIdCount(), 1);
    storage->Save(Foo("inline"));
    EXPECT_EQ(storage->SaveIdCount(), 1);
    EXPECT_EQ(answers.lines, (Lines{"load:inline", "saved"}));
    ExpectIdle();
    // These 6 s outlast the 5 s limit, so a time-out left armed by either call would add a line.
    runtime->RunFor(6.0);
    EXPECT_EQ(answers.lines, (Lines{"load:inline", "saved"}));
}

TEST_F(PlatformStorageTest, ARecordThatCannotBeWrittenFailsTheCallAndStartsNothing) {
    // The length of 10 is given because a bare literal would end at the NUL and leave "nul". The
    // record is turned into XML before any state changes, so the exception leaves the storage
    // idle.
    EXPECT_THROW(storage->Save(Foo(std::string("nul\0inside", 10))), TesmaroSystem::XmlRecordError);
    EXPECT_THROW(storage->Save(Record()), std::invalid_argument);
    EXPECT_TRUE(storage->saves.empty());
    EXPECT_TRUE(answers.lines.empty());
    ExpectIdle();
}

TEST_F(PlatformStorageTest, AParkedRecordThatCannotBeWrittenFailsItsSaveAndThePendingLoadGoesOn) {
    storage->Save(Foo("running"));
    storage->Load(kFoo);
    // A parked record is turned into XML only when its turn comes, so this call does not throw.
    // The error arrives as a savefail line instead, nothing more is written, and the waiting load
    // starts as it would after a successful save.
    storage->Save(Foo(std::string("nul\0inside", 10)));
    storage->NotifyDataSaveSuccess();
    ASSERT_EQ(answers.lines.size(), 1u);
    EXPECT_EQ(answers.lines[0].rfind("savefail:", 0), 0u);
    EXPECT_NE(answers.lines[0].find("NUL"), std::string::npos) << answers.lines[0];
    EXPECT_EQ(storage->saves.size(), 1u);
    EXPECT_FALSE(storage->IsSaving());
    EXPECT_FALSE(storage->HasPendingSave());
    EXPECT_FALSE(storage->ThereIsPendingLoad());
    EXPECT_TRUE(storage->IsLoading());
    storage->NotifyDataLoaded(FooBytes("running"));
    EXPECT_EQ(answers.lines.back(), "load:running");
    ExpectIdle();
}

TEST_F(PlatformStorageTest, SharedRecordsAreWrittenAsTheyAreWhenTheirTurnComes) {
    auto shared = std::make_shared<FooPlayerData>(Foo("before"));
    storage->Save(Foo("running"));
    storage->Save(shared);
    // Save holds on to the shared record rather than a copy, so a change made while it is parked
    // reaches the write.
    shared->fieldC = "after";
    storage->NotifyDataSaveSuccess();
    EXPECT_EQ(storage->SavedTexts(), (Lines{"running", "after"}));
}

}  // namespace
