/*
 * Builds the start scene object by object and wires the parts together through their fields. The
 * preloader comes first with its logger and save loader, then the identity manager, then the
 * panels, and last the bundle downloader, which is given the panels and bars made before it.
 * Panels not wanted at once are built in full and then deactivated. The language panel leads on to
 * the first-run panels through nextPanel.
 */
#include "scenes/PreloaderScene.h"

#include "game/effects/Spinners.h"
#include "game/startup/BundleDownloader.h"
#include "game/startup/LanguageMode.h"
#include "game/startup/Logger.h"
#include "game/startup/Preloader.h"
#include "game/startup/SaveDataLoader.h"
#include "scenes/FirstRunPanels.h"
#include "scenes/UiBuild.h"
#include "services/achievements/NativeGooglePlayAchievements.h"
#include "services/achievements/StandaloneAchievements.h"
#include "services/identity/IdentityManager.h"
#include "services/identity/IdentitySwitcher.h"
#include "services/identity/NativeGooglePlayLogin.h"
#include "services/identity/StandaloneLogin.h"
#include "services/storage/NativeGooglePlayStorage.h"
#include "services/storage/StandaloneEncryptedStorage.h"

namespace {

using UiBuild::LocalizedLabel;

// Makes a horizontal progress bar. The image must be of the filled type for the fill amount to
// have an effect, and it starts at 0 so that no progress shows before any is made.
Engine::Image* Fill(const std::string& name, Engine::Transform* parent) {
    Engine::Image* fill = UiBuild::Image(name, parent);
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    return fill;
}

Engine::GameObject* BuildLanguagePanel(Engine::Transform* parent) {
    Engine::GameObject* panel = UiBuild::Panel("LanguagePanel", parent);
    panel->GetComponent<Engine::RectTransform>()->Stretch();
    auto* mode = panel->AddComponent<LanguageMode>();
    LocalizedLabel("Title", "FirstRun.Language.Title", &panel->transform());
    // One row per language: object name, text key, and the code passed to OnLanguageClick. A
    // further language needs only a further row, plus its text.
    const struct {
        const char* name;
        const char* key;
        const char* code;
    } choices[] = {{"EnglishButton", "FirstRun.Language.English", "en"},
                   {"SpanishButton", "FirstRun.Language.Spanish", "es"}};
    for (const auto& choice : choices) {
        Engine::Button* button = UiBuild::Button(choice.name, "", &panel->transform());
        // The label's name is derived from the button's: "EnglishButton" gives
        // "EnglishButtonLabel".
        LocalizedLabel(std::string(choice.name) + "Label", choice.key, &button->transform());
        // The click handler captures its own copy of the code. It must not refer to `choice`,
        // because the table is local and gone by the time a button is clicked.
        const std::string code = choice.code;
        button->onClick.Add([mode, code] { mode->OnLanguageClick(code); }, mode);
    }
    // Shown by the preloader when no stored game exists.
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Zero is an ordinary entry in this list, so it cannot double as a mark for "no fighter". Each
// call returns a new vector, which the caller may change freely.
std::vector<std::int32_t> InitialFighters() {
    return {10, 22, 8, 14, 40, 42, 0, 30, 48, 15, 1, 27};
}

TesmaroSystem::IdentityManager* BuildIdentityManager() {
    auto* root = Engine::GameObject::Create("IdentityManager");
    auto* identity = root->AddComponent<TesmaroSystem::IdentityManager>();
    root->AddComponent<TesmaroSystem::IdentitySwitcher>();
    // The two modes store under different names, so a guest's game and a signed-in player's game
    // do not share one file name.
    identity->guestFileName = kGuestFileName;
    identity->fileName = kSignedInFileName;

    // Each mode has a child object with the same three kinds of service: login, storage and
    // achievements. A service added to one mode probably needs its counterpart in the other.
    auto* guest = Engine::GameObject::Create("GuestServices", &root->transform());
    guest->AddComponent<TesmaroSystem::StandaloneLogin>();
    guest->AddComponent<TesmaroSystem::StandaloneEncryptedStorage>();
    guest->AddComponent<TesmaroSystem::StandaloneAchievements>();

    auto* signedIn = Engine::GameObject::Create("SignedInServices", &root->transform());
    signedIn->AddComponent<TesmaroSystem::NativeGooglePlayLogin>();
    signedIn->AddComponent<TesmaroSystem::NativeGooglePlayStorage>();
    signedIn->AddComponent<TesmaroSystem::NativeGooglePlayAchievements>();

    // Both sets are created and assigned without any condition; which one is in use is not decided
    // here.
    identity->androidGuestServices = guest;
    identity->androidServices = signedIn;
    return identity;
}

void BuildPreloaderScene() {
    auto* root = Engine::GameObject::Create("Preloader");
    auto* preloader = root->AddComponent<Preloader>();
    preloader->logger = root->AddComponent<Logger>();
    preloader->saveDataLoader = root->AddComponent<SaveDataLoader>();

    // The returned pointer is dropped because no other object in this scene is wired to the
    // identity manager.
    BuildIdentityManager();

    Engine::Canvas* canvas = UiBuild::Canvas("Canvas", nullptr);
    Engine::Transform* ui = &canvas->transform();

    // What shows until the saved game is in: the downloader's three panels in turn.
    Engine::GameObject* loading = UiBuild::Panel("LoadingPanel", ui);
    loading->GetComponent<Engine::RectTransform>()->Stretch();
    Engine::Image* spinner =
        UiBuild::Image("LoadingSpinner", &loading->transform(), "loading_ring");
    // The spinner is decoration: it takes no part in hit tests, so it does not catch clicks meant
    // for what lies behind it.
    spinner->raycastTarget = false;
    spinner->gameObject().AddComponent<RotateLoading>()->speed = 1;
    Engine::GameObject* download = UiBuild::Panel("DownloadPanel", &loading->transform());
    // This text is passed to the downloader, which can change it as it works. The texts of the
    // other two panels are fixed by key.
    Engine::RichText* downloadingText =
        UiBuild::Label("DownloadingText", "", &download->transform());
    Engine::Image* downloadFill = Fill("DownloadFill", &download->transform());
    Engine::GameObject* load = UiBuild::Panel("LoadPanel", &loading->transform());
    UiBuild::LocalizedLabel("LoadText", "Preloader.LoadingFighters", &load->transform());
    Engine::Image* loadFill = Fill("LoadFill", &load->transform());
    Engine::GameObject* checkUpdates = UiBuild::Panel("CheckUpdatesPanel", &loading->transform());
    UiBuild::LocalizedLabel("CheckUpdatesText", "UI.Button.Loading", &checkUpdates->transform());
    // Only the three inner panels are hidden. Their parent stays active, so the spinner shows from
    // the start.
    for (Engine::GameObject* panel : {download, load, checkUpdates})
        panel->SetActive(false);

    preloader->loadingPanel = loading;
    preloader->languagePanel = BuildLanguagePanel(ui);
    // The language component sits on the panel object itself, which BuildLanguagePanel returns
    // inactive.
    preloader->languagePanel->GetComponent<LanguageMode>()->nextPanel = BuildFirstRunPanels(ui);

    auto* downloaderObject = Engine::GameObject::Create("BundleDownloader");
    // The fields below are assigned after the component has been added, so they are not yet set
    // while it is being created.
    auto* downloader = downloaderObject->AddComponent<BundleDownloader>();
    downloader->downloadingText = downloadingText;
    downloader->download = download;
    downloader->load = load;
    downloader->checkUpdates = checkUpdates;
    downloader->downloadFill = downloadFill;
    downloader->loadFill = loadFill;
    downloader->initialcharacters = InitialFighters();
}
