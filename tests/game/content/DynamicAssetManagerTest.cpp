/*
 * Checks how DynamicAssetManager loads assets from built-in resources and from bundles, and how it
 * keeps downloaded bundles as files. A request returns an identifier at once, and its outcome
 * comes in a later frame through an event that carries the same identifier. The fixture stores
 * these events in a Recorder, and the tests advance the runtime until the expected number has come
 * in. Bundles are served from local files or from a loopback server, whose hit count tells a
 * download from a read of the cache file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "game/content/DynamicAssetManager.h"
#include "platform/ui/AssetCodecs.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Engine::AssetData;
namespace Format = Engine::AssetBundleFormat;

// Two clips and a sprite: the sprite lets a test ask for a name that exists in the bundle but
// under another type. Only "theme" has a length, which a test reads back to see that the content
// survived the transfer.
std::string SampleBundle() {
    AssetData theme("AudioClip", "theme");
    theme.Set("length", "30");
    AssetData jingle("AudioClip", "jingle");
    return Format::Encode({theme, jingle, AssetData("Sprite", "icon")});
}

struct Recorder {
    struct Load {
        int id;
        std::shared_ptr<Engine::AudioClip> clip;
        // Sampled inside the success handler, because a check made after the wait could not tell
        // whether the file was there when the asset was delivered.
        bool cachedWhenDelivered;
    };
    std::vector<Load> successes;
    std::vector<std::pair<int, std::string>> errors;
    std::vector<int> cached;
    std::vector<std::pair<int, std::string>> cachingErrors;
};

class DynamicAssetManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = Engine::GameObject::Create("Assets")->AddComponent<DynamicAssetManager>();
        manager->OnAssetLoadSuccess.Add([this](int id, const Engine::AssetObject& asset) {
            auto clip = asset.As<Engine::AudioClip>();
            // `lastUri` stays empty unless a test sets it, and the flag is then false without
            // asking the cache.
            bool cached = clip != nullptr && !lastUri.empty() && manager->IsBundleCached(lastUri);
            got.successes.push_back({id, clip, cached});
        });
        manager->OnAssetLoadError.Add(
            [this](int id, const std::string& m) { got.errors.emplace_back(id, m); });
        manager->OnBundleCachingSuccess.Add([this](int id) { got.cached.push_back(id); });
        manager->OnBundleCachingError.Add(
            [this](int id, const std::string& m) { got.cachingErrors.emplace_back(id, m); });
    }

    // Adds up all four lists, so a wait also ends when the answer is a failure, and the test can
    // then report it instead of running into the time limit.
    std::size_t Results() const {
        return got.successes.size() + got.errors.size() + got.cached.size() +
               got.cachingErrors.size();
    }
    // Frames until `count` results came in; transfers on the loopback take real time.
    bool PumpUntilResults(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Results() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            runtime->Tick();
        }
        return true;
    }
    // Gives a test a bundle address without a server. The file lies in the data folder itself,
    // apart from the "cache" folder below it, so writing it does not make the bundle count as
    // cached.
    std::string FileUri(const std::string& name, const std::string& bytes) {
        const std::string path = Engine::Files::Combine(dataDir, name);
        Engine::Files::WriteAllBytes(path, bytes);
        return "file://" + path;
    }

    DynamicAssetManager* manager = nullptr;
    Recorder got;
    std::string lastUri;
};

TEST_F(DynamicAssetManagerTest, RequestIdsCountUpAcrossEveryKind) {
    const std::string uri = FileUri("a.bundle", SampleBundle());
    const int first = manager->CacheBundle(uri);
    const int second = manager->LoadAssetAsync<Engine::AudioClip>(
        ResourcePath(ResourceLocation::Resources, "music/none"));
    const int third = manager->LoadAssetAsync<Engine::AudioClip>(
        ResourcePath(ResourceLocation::AssetBundle, uri, "theme"));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);

    ResourcePath invalid(static_cast<ResourceLocation>(7), "x");
    // The identifier is taken before the location is checked, so the two throwing calls use up
    // first + 3 and first + 4.
    EXPECT_THROW(manager->LoadAssetAsync<Engine::AudioClip>(invalid),
                 Extensions::InvalidOperationException);
    try {
        manager->LoadAssetAsync<Engine::AudioClip>(invalid);
    } catch (const Extensions::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Resource location is invalid.");
    }
    // The two invalid requests used identifiers too.
    EXPECT_EQ(manager->LoadAssetFromResourcesAsync<Engine::AudioClip>("x"), first + 5);
    EXPECT_EQ(manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "jingle"), first + 6);
}

TEST_F(DynamicAssetManagerTest, UncachedBundleIsDownloadedOnceThenOpenedFromTheCache) {
    LoopbackHttpServer server;
    server.Serve("/bundles/music.bundle", SampleBundle());
    lastUri = server.Url("/bundles/music.bundle");
    // The open count is shared by the whole process, so the test compares with the value at its
    // start rather than with zero.
    const int baseline = Engine::AssetBundle::OpenCount();
    // Must hold before the load, or the single hit expected further down would not come about.
    ASSERT_FALSE(manager->IsBundleCached(lastUri));

    const int id = manager->LoadAssetFromBundleAsync<Engine::AudioClip>(lastUri, "theme");
    ASSERT_TRUE(PumpUntilResults(1));
    ASSERT_EQ(got.successes.size(), 1u) << (got.errors.empty() ? "" : got.errors[0].second);
    EXPECT_EQ(got.successes[0].id, id);
    ASSERT_NE(got.successes[0].clip, nullptr);
    EXPECT_FLOAT_EQ(got.successes[0].clip->length, 30.0f);
    // The bundle has to be in the cache before the success event is raised, so that a handler can
    // already rely on it.
    EXPECT_TRUE(got.successes[0].cachedWhenDelivered);
    EXPECT_TRUE(manager->IsBundleCached(lastUri));
    EXPECT_EQ(server.Hits("/bundles/music.bundle"), 1);

    // Another asset of the same bundle comes from the cache file alone.
    const int again = manager->LoadAssetFromBundleAsync<Engine::AudioClip>(lastUri, "jingle");
    ASSERT_TRUE(PumpUntilResults(2));
    ASSERT_EQ(got.successes.size(), 2u);
    EXPECT_EQ(got.successes[1].id, again);
    EXPECT_EQ(got.successes[1].clip->name, "jingle");
    // Still 1 after the second request, so "jingle" came without another download.
    EXPECT_EQ(server.Hits("/bundles/music.bundle"), 1);
    // No bundle stays open between requests.
    EXPECT_EQ(Engine::AssetBundle::OpenCount(), baseline);
}

TEST_F(DynamicAssetManagerTest, DownloadFailuresEndTheRequestWithTheirText) {
    LoopbackHttpServer server;
    const std::string missing = server.Url("/missing.bundle");
    const std::string unreadable = "file://" + dataDir + "/no/such.bundle";
    Engine::LogCapture log;
    const int a = manager->LoadAssetFromBundleAsync<Engine::AudioClip>(missing, "theme");
    const int b = manager->LoadAssetFromBundleAsync<Engine::AudioClip>(unreadable, "theme");
    // Asks for the same address as the first load but through caching, which has its own event and
    // wording. The two failures must not be mixed up.
    const int c = manager->CacheBundle(missing);
    ASSERT_TRUE(PumpUntilResults(3));
    ASSERT_EQ(got.errors.size(), 2u);
    ASSERT_EQ(got.cachingErrors.size(), 1u);
    // The file read and the HTTP transfers may finish in any order, so errors are looked up by
    // identifier and not by position.
    std::map<int, std::string> byId(got.errors.begin(), got.errors.end());
    EXPECT_EQ(byId[a], "[DynamicAssetManager] The asset 'theme' from bundle at uri '" + missing +
                           "' was not loaded. Error message: HTTP/1.1 404 Not Found");
    // How a failed file read is described may vary by system, so only the fixed phrase is
    // compared.
    EXPECT_NE(byId[b].find("' was not loaded. Error message: "), std::string::npos);
    // The phrase has 33 characters, so the whole message must be longer than 93.
    EXPECT_GT(byId[b].size(), std::string("' was not loaded. Error message: ").size() + 60);
    EXPECT_EQ(got.cachingErrors[0].first, c);
    EXPECT_EQ(got.cachingErrors[0].second,
              "[DynamicAssetManager] The bundle at uri '" + missing +
                  "' was not cached. Error message: HTTP/1.1 404 Not Found");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, byId[a]));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, got.cachingErrors[0].second));
    // A failed download leaves no file.
    EXPECT_FALSE(manager->IsBundleCached(missing));
    EXPECT_FALSE(manager->IsBundleCached(unreadable));
}

TEST_F(DynamicAssetManagerTest, CorruptCachedFileIsReportedThenDownloadedAgain) {
    LoopbackHttpServer server;
    server.Serve("/b.bundle", SampleBundle());
    const std::string uri = server.Url("/b.bundle");
    // The folder does not exist until something is cached, so it has to be made before a file can
    // be planted in it.
    Engine::Files::CreateDirectory(DynamicAssetManager::CacheFolderPath());
    Engine::Files::WriteAllBytes(DynamicAssetManager::CacheFilePath(uri), "half a bund");
    // A file under the right name is enough to count as cached; its content is first examined when
    // the bundle is opened.
    ASSERT_TRUE(manager->IsBundleCached(uri));

    manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "theme");
    ASSERT_TRUE(PumpUntilResults(1));
    ASSERT_EQ(got.errors.size(), 1u);
    EXPECT_EQ(got.errors[0].second, "[DynamicAssetManager] The asset 'theme' from bundle at uri '" +
                                        uri +
                                        "' was not loaded. Error message: The asset bundle "
                                        "cannot be readed.");
    // No download is tried within the failing request. It ends with an error and removes the bad
    // file, so recovery takes a second request, which then finds no cache file and fetches the
    // bundle.
    EXPECT_EQ(server.Hits("/b.bundle"), 0);
    EXPECT_FALSE(manager->IsBundleCached(uri));

    manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "theme");
    ASSERT_TRUE(PumpUntilResults(2));
    ASSERT_EQ(got.successes.size(), 1u);
    EXPECT_EQ(server.Hits("/b.bundle"), 1);
}

TEST_F(DynamicAssetManagerTest, AssetMissingFromTheBundleOrOfAnotherType) {
    const std::string uri = FileUri("a.bundle", SampleBundle());
    manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "nothing");
    manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "icon");  // a sprite
    ASSERT_TRUE(PumpUntilResults(2));
    ASSERT_EQ(got.errors.size(), 2u);
    // A missing name and a wrong type end in the same message, so a caller cannot tell them apart
    // by the text.
    for (const auto& [id, message] : got.errors)
        EXPECT_TRUE(message.ends_with(
            "' was not loaded. Error message: The asset was not found inside the bundle."))
            << message;
    // The bundle itself was fine and stays cached.
    EXPECT_TRUE(manager->IsBundleCached(uri));
}

TEST_F(DynamicAssetManagerTest, CachingStoresTheBundleAndIsAtomic) {
    const std::string uri = FileUri("a.bundle", SampleBundle());
    const int id = manager->CacheBundle(uri);
    ASSERT_TRUE(PumpUntilResults(1));
    ASSERT_EQ(got.cached, std::vector<int>{id});
    EXPECT_EQ(Engine::Files::ReadAllBytes(DynamicAssetManager::CacheFilePath(uri)), SampleBundle());

    // A write cut short before it is complete leaves no cache file behind.
    const std::string other = FileUri("b.bundle", SampleBundle());
    // Switched on only after FileUri has written the source bundle, since that write also goes
    // through Engine::Files.
    Engine::Files::SetFailBeforeRename(true);
    const int failed = manager->CacheBundle(other);
    // The result is held back until the switch is off again. An ASSERT leaves the test at once,
    // and a failure here would otherwise keep the switch on for later tests.
    const bool done = PumpUntilResults(2);
    Engine::Files::SetFailBeforeRename(false);
    ASSERT_TRUE(done);
    ASSERT_EQ(got.cachingErrors.size(), 1u);
    EXPECT_EQ(got.cachingErrors[0].first, failed);
    EXPECT_FALSE(manager->IsBundleCached(other));
}

TEST_F(DynamicAssetManagerTest, PollingPeriodsFollowGameAndRealTime) {
    const std::string uri = FileUri("a.bundle", SampleBundle());
    // Loading looks at the download every 0.6666 s of real time, also while the game is paused.
    Engine::Time::SetTimeScale(0);
    manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "theme");
    // 0.6 s is short of the 0.6666 s period, so nothing has arrived; the next 0.2 s brings the
    // total to 0.8 s and past the first look.
    runtime->RunFor(0.6);
    // These checks use EXPECT, which lets the test go on, so the time scale is set back to 1 even
    // after a failure.
    EXPECT_EQ(Results(), 0u);
    runtime->RunFor(0.2);
    EXPECT_EQ(got.successes.size(), 1u);

    // Caching looks every 0.2 s of game time, so it stands still while paused.
    const std::string other = FileUri("b.bundle", SampleBundle());
    manager->CacheBundle(other);
    runtime->RunFor(2.0);
    EXPECT_TRUE(got.cached.empty());
    Engine::Time::SetTimeScale(1);
    // The paused 2 s add no game time. Counting starts here: 0.15 s is below the 0.2 s period, and
    // 0.1 s more makes 0.25 s.
    runtime->RunFor(0.15);
    EXPECT_TRUE(got.cached.empty());
    runtime->RunFor(0.1);
    EXPECT_EQ(got.cached.size(), 1u);
}

TEST_F(DynamicAssetManagerTest, DeleteCacheEmptiesTheFolderAndKeepsIt) {
    manager->DeleteCache();  // no folder: nothing happens
    EXPECT_FALSE(Engine::Files::DirectoryExists(DynamicAssetManager::CacheFolderPath()));

    const std::string a = FileUri("a.bundle", SampleBundle());
    const std::string b = FileUri("b.bundle", SampleBundle());
    manager->CacheBundle(a);
    manager->CacheBundle(b);
    ASSERT_TRUE(PumpUntilResults(2));
    ASSERT_TRUE(manager->IsBundleCached(a) && manager->IsBundleCached(b));
    manager->DeleteCache();
    // The files go but the folder stays, unlike in the first call, which must not create a folder
    // that was never there.
    EXPECT_TRUE(Engine::Files::DirectoryExists(DynamicAssetManager::CacheFolderPath()));
    EXPECT_TRUE(Engine::Files::List(DynamicAssetManager::CacheFolderPath()).empty());
    EXPECT_FALSE(manager->IsBundleCached(a));
    EXPECT_FALSE(manager->IsBundleCached(b));
}

TEST_F(DynamicAssetManagerTest, CacheFilesAreNamedByTheUpperCaseDigestOfTheUri) {
    EXPECT_EQ(DynamicAssetManager::CacheFileName(""), "D41D8CD98F00B204E9800998ECF8427E");
    // These differ in letter case, query and file name. Each is an address of its own, so folding
    // case or dropping the query would let one bundle be served for another.
    const std::vector<std::string> uris = {"http://h/a.bundle", "http://h/A.bundle",
                                           "http://h/a.bundle?v=2", "http://h/b.bundle"};
    std::set<std::string> names;
    for (const auto& uri : uris)
        names.insert(DynamicAssetManager::CacheFileName(uri));
    // A set drops duplicates, so two addresses sharing a file name would leave fewer than four
    // entries.
    EXPECT_EQ(names.size(), uris.size());
    EXPECT_EQ(DynamicAssetManager::CacheFilePath("x"),
              Engine::Files::Combine(Engine::Files::Combine(dataDir, "cache"),
                                     DynamicAssetManager::CacheFileName("x")));
}

TEST_F(DynamicAssetManagerTest, BuiltInResourcesLoadByNameAndType) {
    Engine::Resources::Register<Engine::AudioClip>("Music/Theme",
                                                   Engine::AudioClip::Create("theme"));
    Engine::Resources::Register<Engine::Sprite>("Pictures/Icon", Engine::Sprite::Named("icon"));
    Engine::LogCapture log;
    const int ok = manager->LoadAssetFromResourcesAsync<Engine::AudioClip>("Music/Theme");
    // Something is registered under this name, but as a sprite. It fails like an unknown name, not
    // with a null clip reported as success.
    const int wrongType = manager->LoadAssetFromResourcesAsync<Engine::AudioClip>("Pictures/Icon");
    const int absent = manager->LoadAssetFromResourcesAsync<Engine::AudioClip>("Music/None");
    Frames(3);
    ASSERT_EQ(got.successes.size(), 1u);
    EXPECT_EQ(got.successes[0].id, ok);
    EXPECT_EQ(got.successes[0].clip->name, "theme");
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Info,
        "[DynamicAssetManager] The asset 'Music/Theme' from resources was loaded successfully."));
    ASSERT_EQ(got.errors.size(), 2u);
    // Both failures are found while loading, and they are expected in the order of the requests.
    EXPECT_EQ(got.errors[0], std::make_pair(wrongType, std::string("[DynamicAssetManager] The "
                                                                   "asset 'Pictures/Icon' from "
                                                                   "resources was not loaded.")));
    EXPECT_EQ(got.errors[1].first, absent);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, got.errors[1].second));
}

TEST_F(DynamicAssetManagerTest, FailureFoundAtOnceArrivesAfterTheCallReturns) {
    Engine::LogCapture log;
    const int id = manager->LoadAssetFromResourcesAsync<Engine::AudioClip>("");
    // A handler called from inside the request would run before the caller had received the
    // identifier, and could not match the failure to it.
    EXPECT_TRUE(got.errors.empty());  // not inside the call
    Frames(1);
    ASSERT_EQ(got.errors.size(), 1u);
    EXPECT_EQ(got.errors[0].first, id);
    EXPECT_EQ(got.errors[0].second,
              "[DynamicAssetManager] The asset '' from resources was not requested.");
    // This failure goes out through the event alone, whereas a resource that was asked for and not
    // found is also logged as a warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(DynamicAssetManagerTest, DestroyedManagerRaisesNothingMore) {
    const std::string uri = FileUri("a.bundle", SampleBundle());
    manager->LoadAssetFromBundleAsync<Engine::AudioClip>(uri, "theme");
    manager->LoadAssetFromResourcesAsync<Engine::AudioClip>("");
    // Two answers are outstanding at this point, a bundle load waiting for its next look and a
    // failure due in the next frame. Both must be dropped with the manager.
    Engine::DestroyImmediate(&manager->gameObject());
    // Long enough for the 0.6666 s look to have come round, so silence here does not just mean
    // that it was too early.
    runtime->RunFor(2.0);
    EXPECT_EQ(Results(), 0u);
}

}  // namespace
