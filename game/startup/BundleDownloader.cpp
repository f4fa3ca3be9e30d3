/*
 * Fetches the asset bundles one at a time, with progress bars in the preloader scene and silently
 * in other scenes. Each routine requests a bundle and then polls two flags, next and
 * processFailed, which the asset manager's events set. When a request fails the run stops and a
 * message box opens; closing that box starts the same kind of run again. After the initial run the
 * starting fighters are loaded and the preloader is told to start the game.
 */
#include "game/startup/BundleDownloader.h"

#include <cmath>

#include <fmt/format.h>

#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/Preloader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string BundleDownloader::ProgressText(int index, int count) {
    // A count of 0 gives 0 percent instead of a division by zero. For index 3 of 8 the share is
    // 0.375, and 37.5 rounds to 38 %.
    const double share = count > 0 ? static_cast<double>(index) / count : 0.0;
    // Whole percent, halves away from zero.
    const long percent = std::lround(share * 100.0);
    return "Downloading assets (" + std::to_string(index) + "/" + std::to_string(count) +
           ")...       " + std::to_string(percent) + " %";
}

void BundleDownloader::Start() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr)
        return;
    assets = gameManager->Get<DynamicAssetManager>();
    if (assets) {
        // Attached before either routine starts, since the routines learn the outcome of a request
        // only through these handlers.
        assets->OnBundleCachingError.Add(
            this, &BundleDownloader::DynamicAssetManager_OnBundleCachingError);
        assets->OnBundleCachingSuccess.Add(
            this, &BundleDownloader::DynamicAssetManager_OnBundleCachingSuccess);
    }
    if (Engine::SceneManager::ActiveSceneName() == Preloader::kSceneName)
        StartRoutine(StartDownloadingInitialBundles());
    else if (!gameManager->bundleFinish)
        StartRoutine(StartDownloadingInBackground());
}

void BundleDownloader::OnDestroy() {
    if (!assets)
        return;
    assets->OnBundleCachingError.Remove(
        this, &BundleDownloader::DynamicAssetManager_OnBundleCachingError);
    assets->OnBundleCachingSuccess.Remove(
        this, &BundleDownloader::DynamicAssetManager_OnBundleCachingSuccess);
}

void BundleDownloader::DynamicAssetManager_OnBundleCachingError(std::int32_t requestId,
                                                               const std::string&) {
    // The id is kept so that ShowConnectionError can ask whether this very request failed on the
    // disk.
    failedRequest = requestId;
    processFailed = true;
}

void BundleDownloader::DynamicAssetManager_OnBundleCachingSuccess(std::int32_t) {
    next = true;
}

Engine::Routine BundleDownloader::StartDownloadingInitialBundles() {
    if (download)
        download->SetActive(true);
    GameManager* gameManager = GameManager::Instance();
    const std::vector<std::string> uris = gameManager->Get<StageManager>()->GetAllURIs();
    const int n = static_cast<int>(uris.size());
    // Cleared once per run, so a retry does not stop at once on the failure that led to it.
    processFailed = false;
    for (int i = 0; i < n; ++i) {
        // Must be cleared before CacheBundle is called: cleared afterwards, a success reported
        // during the call would be lost and the wait would not end.
        next = false;
        // The bar counts the bundles already dealt with, so with 4 bundles it stands at 0, 0.25,
        // 0.5 and 0.75 and is replaced by the loading view instead of reaching 1.
        if (downloadFill)
            downloadFill->SetFillAmount(static_cast<float>(i) / static_cast<float>(n));
        if (downloadingText)
            downloadingText->text = ProgressText(i, n);
        // Bundles already cached are passed over, so a retry walks the list from its start but
        // requests only what is still absent.
        if (!assets || assets->IsBundleCached(uris[static_cast<std::size_t>(i)]))
            continue;
        assets->CacheBundle(uris[static_cast<std::size_t>(i)]);
        while (!next && !processFailed)
            co_await Engine::WaitForSeconds(0.2);
        if (processFailed) {
            // Leaving here keeps the game from starting without its bundles; the way on is the
            // retry from the message box.
            ShowConnectionError(Run::Initial);
            co_return;
        }
    }

    if (download)
        download->SetActive(false);
    if (load)
        load->SetActive(true);
    const std::size_t fighters = initialcharacters.size();
    for (std::size_t k = 0; k < fighters; ++k) {
        GameManager::Instance()->Get<CharacterManager>()->RetrieveFullCharacter(
            initialcharacters[k]);
        if (loadFill)
            loadFill->SetFillAmount(static_cast<float>(k + 1) / static_cast<float>(fighters));
    }
    if (load)
        load->SetActive(false);
    if (checkUpdates)
        checkUpdates->SetActive(true);
    if (Preloader::me)
        Preloader::me->StartGame();
}

Engine::Routine BundleDownloader::StartDownloadingInBackground() {
    // The list is a local of the routine, so the references taken in the loop stay valid across
    // the waits.
    const std::vector<std::string> uris =
        GameManager::Instance()->Get<StageManager>()->GetAllURIs();
    processFailed = false;
    for (const std::string& uri : uris) {
        next = false;
        if (!assets || assets->IsBundleCached(uri))
            continue;
        assets->CacheBundle(uri);
        while (!next && !processFailed)
            co_await Engine::WaitForSeconds(0.2);
        if (processFailed) {
            ShowConnectionError(Run::Background);
            break;
        }
    }
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->bundleFinish = true;
}

void BundleDownloader::ShowConnectionError(Run run) {
    // Remembered for the close handler, which receives no arguments and has to know which routine
    // to start again.
    failedRun = run;
    PopupManager* popups = PopupManager::Instance();
    MessageBoxPopup* box = popups != nullptr ? popups->ShowPopup<MessageBoxPopup>() : nullptr;
    if (box == nullptr)
        return;
    // A cache the device cannot store is no matter of the connection: a folder that cannot be
    // written, or a write that failed (a full disk passes the folder's check).
    std::optional<std::string> problem;
    // The failed request's own disk fault is asked for first, as it is the more exact answer; the
    // general folder check is used only when there is none.
    if (assets)
        problem = assets->CachingDiskFault(failedRequest);
    if (!problem)
        problem = DynamicAssetManager::CacheFolderProblem();
    if (problem) {
        box->SetTitleText(kDiskErrorTitle);
        box->SetCaptionText(fmt::format("The game's files cannot be stored in {0}: {1}.",
                                        DynamicAssetManager::CacheFolderPath(), *problem));
    } else {
        box->SetTitleText(kConnectionErrorTitle);
        box->SetCaptionText(kConnectionErrorCaption);
    }
    box->SetButtonText(kRetry);
    box->OnPopupClose.Add(this, &BundleDownloader::ConnectionErrorPopup_OnPopupClose);
}

void BundleDownloader::ConnectionErrorPopup_OnPopupClose() {
    // A retry goes straight to the routine and not through Start, so the event handlers are not
    // attached a second time.
    if (failedRun == Run::Initial)
        StartRoutine(StartDownloadingInitialBundles());
    else
        StartRoutine(StartDownloadingInBackground());
}
