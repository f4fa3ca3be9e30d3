/*
 * Runs the downloader that caches stage bundles at start-up, using local files as its sources, and
 * checks progress text, retry after network or disk errors, and the hand-over to the Preloader.
 * UseStages() installs a stage catalogue, loading a scene makes Build() create the downloader and
 * its panels, and RunAndWatch() advances frames while collecting the progress lines. The catalogue
 * must therefore be in place before the scene loads. The hand-over is recognised by a log line, so
 * the fixture's log capture is part of the result and not just a diagnostic.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <memory>
#include <string>
#include <vector>

#include "game/content/DynamicAssetManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/BundleDownloader.h"
#include "game/startup/Preloader.h"
#include "platform/ui/UI.h"
#include "support/GameFixture.h"

namespace {

// A downloader with its panels in a scene of its own, over a stage catalogue of bundles kept
// as local files.
class BundleDownloaderTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameManager* gameManager = GameManager::Instance();
        ASSERT_NE(gameManager, nullptr);
        stages = gameManager->Get<StageManager>();
        ASSERT_NE(stages, nullptr);
        // Both scenes are built alike, so any difference in behaviour comes from the scene's name:
        // in "Preloader" the downloader shows progress and hands over, in "Elsewhere" it works in
        // the background.
        for (const char* scene : {"Preloader", "Elsewhere"})
            Engine::SceneManager::RegisterScene(scene, [this] { Build(); });
    }
    // `bundles` stages in bundles (one file each, made unless `missing` lists its index) and one
    // stage in the built-in resources.
    void UseStages(int bundles, std::vector<int> missing = {}) {
        auto set = std::make_shared<StageSet>();
        for (int i = 0; i < bundles; ++i) {
            // The path is recorded even when the file is not made, which keeps files[i] in line
            // with stage i and lets a test supply the missing bundle later through MakeBundle().
            const std::string file = dataDir + "/stage" + std::to_string(i) + ".bundle";
            files.push_back(file);
            if (std::find(missing.begin(), missing.end(), i) == missing.end())
                MakeBundle(i);
            StageResourcePath path;
            path.androidResourcePath =
                ResourcePath(ResourceLocation::AssetBundle, "file://" + file, "Def");
            set->gameStages.Add(std::make_shared<GameStage>(i, "Stage", nullptr, path));
        }
        StageResourcePath builtIn;
        builtIn.androidResourcePath = ResourcePath(ResourceLocation::Resources, "Stages/Built/Def");
        // This stage has nothing to download and must stay out of the total: three bundles plus
        // this one still show as "of 3".
        set->gameStages.Add(std::make_shared<GameStage>(bundles, "Built", nullptr, builtIn));
        stages->stageSet = set;
    }
    // Stage i must already have its entry in files, so UseStages() comes first. A failed ASSERT
    // leaves only this helper; the calling test goes on with the failure recorded.
    void MakeBundle(int i) {
        ASSERT_TRUE(Engine::Files::WriteAllBytes(files[static_cast<std::size_t>(i)],
                                                 "bundle " + std::to_string(i)));
    }
    void Build() {
        auto* root = Engine::GameObject::Create("Preloader");
        root->AddComponent<Preloader>();  // no sign-in driver: the hand-over only reads "authmode"
        auto* panels = Engine::GameObject::Create("Panels");
        auto* download = Engine::GameObject::Create("Download", &panels->transform());
        auto* text = Engine::GameObject::Create("Text", &download->transform())
                         ->AddComponent<Engine::Text>();
        auto* fill = Engine::GameObject::Create("Fill", &download->transform())
                         ->AddComponent<Engine::Image>();
        auto* load = Engine::GameObject::Create("Load", &panels->transform());
        auto* loadFill =
            Engine::GameObject::Create("Fill", &load->transform())->AddComponent<Engine::Image>();
        auto* check = Engine::GameObject::Create("Check", &panels->transform());
        for (auto* panel : {download, load, check})
            panel->SetActive(false);
        downloader = Engine::GameObject::Create("Downloader")->AddComponent<BundleDownloader>();
        downloader->downloadingText = text;
        downloader->downloadFill = fill;
        downloader->download = download;
        downloader->load = load;
        downloader->loadFill = loadFill;
        downloader->checkUpdates = check;
        // The fighters are read when the scene is built, so a test that wants another list has to
        // change initialFighters before that.
        downloader->initialcharacters = initialFighters;
    }
    // Runs frames, keeping each progress line shown at the end of a frame once.
    void RunAndWatch(double seconds) {
        // Samples the text once per frame, so of several changes within one frame just the last is
        // seen.
        const double end = Engine::Time::timeAsDouble() + seconds;
        while (Engine::Time::timeAsDouble() < end) {
            Frames(1);
            if (downloader && downloader->downloadingText) {
                const std::string& now = downloader->downloadingText->text;
                // Comparing with the last entry drops repeats in a row: frames showing 0/3, 0/3,
                // 1/3 leave two entries.
                if (!now.empty() && (shown.empty() || shown.back() != now))
                    shown.push_back(now);
            }
        }
    }
    // Stays true once the line has been logged, so it cannot show a second hand-over; a test that
    // cares about that counts the line instead.
    bool HandedOver() const { return log.Contains("Stored setting authmode: 0"); }
    MessageBoxPopup* Box() { return PopupManager::Instance()->GetPopup<MessageBoxPopup>(); }

    StageManager* stages = nullptr;
    BundleDownloader* downloader = nullptr;
    std::vector<std::string> files;
    std::vector<std::int32_t> initialFighters = {10, 22};
    std::vector<std::string> shown;
    Engine::LogCapture log;
};

TEST(BundleDownloaderTextTest, ProgressRoundsToAWholePercent) {
    // The text gives bundles done, not the one in progress. 1/8 is 12.5 and rounds up to 13, and
    // 2/3 is 66.7 and becomes 67.
    EXPECT_EQ(BundleDownloader::ProgressText(0, 4), "Downloading assets (0/4)...       0 %");
    EXPECT_EQ(BundleDownloader::ProgressText(1, 8), "Downloading assets (1/8)...       13 %");
    EXPECT_EQ(BundleDownloader::ProgressText(2, 3), "Downloading assets (2/3)...       67 %");
}

TEST_F(BundleDownloaderTest, CachesEveryStageBundleThenHandsOver) {
    UseStages(3);
    Engine::SceneManager::LoadScene("Preloader");
    RunAndWatch(3.0);
    ASSERT_TRUE(HandedOver());
    // Each line is set before its bundle is fetched, so three bundles give 0, 1 and 2 done and
    // never 3/3. The download bar ends at two thirds for the same reason.
    EXPECT_EQ(shown, (std::vector<std::string>{BundleDownloader::ProgressText(0, 3),
                                               BundleDownloader::ProgressText(1, 3),
                                               BundleDownloader::ProgressText(2, 3)}));
    for (const std::string& file : files)
        EXPECT_TRUE(
            downloader->IsFail() == false &&
            GameManager::Instance()->Get<DynamicAssetManager>()->IsBundleCached("file://" + file));
    EXPECT_FALSE(downloader->download->activeSelf());
    EXPECT_FALSE(downloader->load->activeSelf());
    EXPECT_TRUE(downloader->checkUpdates->activeSelf());
    EXPECT_EQ(downloader->loadFill->fillAmount(), 1.0f);  // full after the last fighter
    EXPECT_FLOAT_EQ(downloader->downloadFill->fillAmount(), 2.0f / 3.0f);
}

TEST_F(BundleDownloaderTest, EverythingCachedHandsOverWithinAFrame) {
    UseStages(3);
    auto* assets = GameManager::Instance()->Get<DynamicAssetManager>();
    for (const std::string& file : files)
        assets->CacheBundle("file://" + file);
    // Gives the caching time to finish before the scene loads, so that the downloader finds all
    // three bundles in place.
    runtime->RunFor(1.0);
    Engine::SceneManager::LoadScene("Preloader");
    Frames(1);  // the scene is built at the end of this frame
    Frames(1);  // its downloader starts
    EXPECT_TRUE(HandedOver());
    // All the cached bundles are passed in one frame, so the text is left at the last one, 2/3,
    // even though nothing was fetched.
    EXPECT_EQ(downloader->downloadingText->text, BundleDownloader::ProgressText(2, 3));
}

TEST_F(BundleDownloaderTest, NoBundledStagesSetsNoProgressText) {
    UseStages(0);
    // With no fighters to load either, the downloader has no work left and must still hand over.
    initialFighters.clear();
    Engine::SceneManager::LoadScene("Preloader");
    RunAndWatch(0.5);
    EXPECT_TRUE(HandedOver());
    EXPECT_TRUE(shown.empty());
}

TEST_F(BundleDownloaderTest, AFailureOnTheThirdOfFiveOffersARetryThatSkipsTheCachedOnes) {
    UseStages(5, {2});
    Engine::SceneManager::LoadScene("Preloader");
    RunAndWatch(3.0);
    EXPECT_FALSE(HandedOver());
    EXPECT_TRUE(downloader->IsFail());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->TitleText(), "Connection error");
    EXPECT_EQ(Box()->CaptionText(),
              "Asset bundles cannot be cached, an internet connection is required.");
    EXPECT_EQ(Box()->ButtonText(), "Retry");
    // Two bundles were done when the third, index 2, failed, so the text stopped at 2/5.
    EXPECT_EQ(shown.back(), BundleDownloader::ProgressText(2, 5));

    // The first two stay cached: their sources may go, a retry does not fetch them again.
    Engine::Files::Delete(files[0]);
    Engine::Files::Delete(files[1]);
    MakeBundle(2);
    // Drops the lines of the first attempt, so that front() below is the first line of the retry.
    shown.clear();
    ASSERT_TRUE(Box()->acceptButton->Press());
    RunAndWatch(3.0);
    EXPECT_TRUE(HandedOver());
    EXPECT_FALSE(downloader->IsFail());
    EXPECT_EQ(shown.front(), BundleDownloader::ProgressText(2, 5));  // 0 and 1 passed in one frame
    EXPECT_EQ(shown.back(), BundleDownloader::ProgressText(4, 5));   // never 5/5
    // The log spans both attempts, so a count of 1 also shows that the failed one did not hand
    // over.
    EXPECT_EQ(log.Count("Stored setting authmode: 0"), 1);
}

// A cache folder that cannot be made is the device's disk, not the network: the player is told
// so, with the folder and the reason, and may retry once it is mended.
TEST_F(BundleDownloaderTest, ACacheFolderThatCannotBeMadeIsADiskError) {
    UseStages(2);
    const std::string cache = DynamicAssetManager::CacheFolderPath();
    // A plain file at the folder's own path keeps the folder from being made. Deleting it further
    // down is what lets the retry succeed.
    ASSERT_TRUE(Engine::Files::WriteAllBytes(cache, "in the way"));
    Engine::SceneManager::LoadScene("Preloader");
    RunAndWatch(3.0);
    EXPECT_FALSE(HandedOver());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->TitleText(), "Disk error");
    EXPECT_NE(Box()->CaptionText().find(cache), std::string::npos) << Box()->CaptionText();
    EXPECT_NE(Box()->CaptionText().find("it is not a folder"), std::string::npos)
        << Box()->CaptionText();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, cache));

    Engine::Files::Delete(cache);
    ASSERT_TRUE(Box()->acceptButton->Press());
    RunAndWatch(3.0);
    EXPECT_TRUE(HandedOver());
}

// A cache folder that takes a file passes its check on a full disk; the bundle's write fails
// then, and that is the disk too, with the write's reason.
enum class DiskFault { FolderInTheFilesPlace, FullDisk };
class BundleDownloaderDiskTest : public BundleDownloaderTest,
                                 public testing::WithParamInterface<DiskFault> {};

TEST_P(BundleDownloaderDiskTest, ABundleTheDiskDoesNotTakeIsADiskError) {
    const bool folder = GetParam() == DiskFault::FolderInTheFilesPlace;
    // The file-size limit stands in for a full disk: the folder's check passes, the write fails.
    const std::string reason = folder ? "Is a directory" : "File too large";
    // The source bundle has to be written before the limit falls to 0, as the limit holds for the
    // whole process, the test's own writes included.
    UseStages(1);
    // This is the path the cached bundle would be written to. A directory there leaves the cache
    // folder itself usable but makes opening the file for writing fail.
    const std::string entry = DynamicAssetManager::CacheFilePath("file://" + files[0]);
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    if (folder) {
        ASSERT_TRUE(Engine::Files::CreateDirectory(entry));
    } else {
        // Going over the file-size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored, the write fails with EFBIG instead, whose text is the expected "File
        // too large".
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = unlimited;
        // Lowers the soft limit and keeps the hard one, since an unprivileged process may raise
        // its soft limit again only as far as the hard one.
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    Engine::SceneManager::LoadScene("Preloader");
    RunAndWatch(3.0);
    // Restored before the checks, because a failing ASSERT returns at once and would leave later
    // tests in this process unable to write files. It also mends the fault for the retry; in the
    // folder case it changes nothing.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_FALSE(HandedOver());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->TitleText(), "Disk error");
    EXPECT_NE(Box()->CaptionText().find(reason), std::string::npos) << Box()->CaptionText();

    if (folder)
        Engine::Files::DeleteDirectory(entry);
    ASSERT_TRUE(Box()->acceptButton->Press());
    RunAndWatch(3.0);
    EXPECT_TRUE(HandedOver());
}

INSTANTIATE_TEST_SUITE_P(Faults, BundleDownloaderDiskTest,
                         testing::Values(DiskFault::FolderInTheFilesPlace, DiskFault::FullDisk),
                         [](const testing::TestParamInfo<DiskFault>& info) {
                             // Names the two runs after their fault, so a failure report shows the
                             // case instead of an index.
                             return info.param == DiskFault::FullDisk ? "FullDisk"
                                                                      : "FolderInTheFilesPlace";
                         });

TEST_F(BundleDownloaderTest, ElsewhereItCachesInTheBackgroundOncePerRun) {
    // The second bundle is missing, so this run ends in a failure: the error box still appears,
    // but no progress text, panel or hand-over does.
    UseStages(2, {1});
    Engine::SceneManager::LoadScene("Elsewhere");
    RunAndWatch(2.0);
    EXPECT_TRUE(GameManager::Instance()->bundleFinish);  // set also after a failure
    EXPECT_NE(Box(), nullptr);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(downloader->download->activeSelf());
    EXPECT_FALSE(HandedOver());

    // Once finished, later downloaders in this run do nothing.
    MakeBundle(1);
    // The missing bundle now exists, so a downloader that did any work would cache it. That it
    // stays uncached shows that the finished flag stopped the new downloader.
    Engine::SceneManager::LoadScene("Elsewhere");
    runtime->RunFor(2.0);
    EXPECT_FALSE(
        GameManager::Instance()->Get<DynamicAssetManager>()->IsBundleCached("file://" + files[1]));
}

}  // namespace
