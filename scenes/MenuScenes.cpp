/*
 * Builds the logo scene and the main menu scene from code and registers both builders by name.
 * BuildMainMenuScene calls one helper for each part, and the order of those calls carries meaning
 * twice: it sets each screen's index in the screen manager, and it sets the order of the objects
 * under the canvas. Some helpers make their screen through UiBuild::Screen, which is given the
 * manager, while screens built elsewhere are appended to the manager's list by hand. Button
 * listeners mostly hold a tested reference to their screen, so a late click is ignored.
 */
#include "scenes/MenuScenes.h"

#include "game/collection/CollectionScreen.h"
#include "game/effects/Delays.h"
#include "game/effects/OutlineGrow.h"
#include "game/effects/TextureScrolls.h"
#include "game/effects/Wobbles.h"
#include "game/fight/FightScreen.h"
#include "game/fight/WinScreen.h"
#include "game/menus/MainMenuBackButton.h"
#include "game/menus/MainMenuSceneManager.h"
#include "game/menus/MainScreen.h"
#include "game/menus/MoreGames.h"
#include "game/menus/MoreGamesScreen.h"
#include "game/menus/SplashScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/shop/ShopScreen.h"
#include "game/startup/LogoSceneManager.h"
#include "game/widgets/UpperBarDecoration.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Package.h"
#include "platform/ui/UI.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/ShopTemplates.h"
#include "scenes/StoryMenuScreens.h"
#include "scenes/UiBuild.h"
#include "scenes/WidgetTemplates.h"

namespace {

using UiBuild::Localized;

using Engine::GameObject;

// What the back button's show and hide animations do: fade its group in and out with "Shown".
class ShownFade : public Engine::Component {
public:
    // The opacity goes straight to 1 or 0 from the flag, with no steps between. It is written
    // again on each late update, so a value set elsewhere does not last. If the animator or the
    // group is missing, nothing happens.
    void LateUpdate() override {
        auto* animator = GetComponent<Engine::Animator>();
        auto* group = GetComponent<Engine::CanvasGroup>();
        if (animator != nullptr && group != nullptr)
            group->alpha = animator->GetBool("Shown") ? 1.0f : 0.0f;
    }
};
using Engine::Transform;

// Black over the logo at first, clear from 0.5 s, black again over the last half second.
Engine::AnimationCurve LogoFade() {
    // Each key is a time in seconds and the opacity of the black cover. The warning's curve ends
    // at the same 6 seconds, so a change in length has to be made in both.
    return Engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.0f}, {5.5f, 0.0f}, {6.0f, 1.0f}});
}

// The health warning comes once the logo has gone.
Engine::AnimationCurve WarningFade() {
    // The text is invisible until 3.5 s, full from 4 s to 5.5 s and gone at 6 s, fading out over
    // the same half second in which the cover turns black.
    return Engine::AnimationCurve(
        {{0.0f, 0.0f}, {3.5f, 0.0f}, {4.0f, 1.0f}, {5.5f, 1.0f}, {6.0f, 0.0f}});
}

void BuildSplash(ScreenManager* manager, Transform* canvas) {
    auto* splash = UiBuild::Screen<SplashScreen>(manager, "SplashScreen", canvas);
    Transform* t = &splash->transform();
    Engine::Image* title = UiBuild::Image("Title", t, "title_art");
    auto* drift = title->gameObject().AddComponent<AutoPerlinPosition_Rect>();
    // The third component is zero here and in the frequency, so the title drifts within the plane
    // of the screen.
    drift->amplitude = {6, 4, 0};
    drift->frequency = {0.4f, 0.5f, 0};
    Engine::Button* tap = UiBuild::LocalizedButton("TapToStart", "Splash.TapToStart", t);
    // The button is stretched and its background made clear, so a tap anywhere starts the game
    // while just the caption is seen.
    tap->GetComponent<Engine::RectTransform>()->Stretch();
    tap->GetComponent<Engine::Image>()->color = Engine::Color::Clear();
    Engine::Ref<SplashScreen> ref = splash;
    tap->onClick.Add([ref] {
        if (ref)
            ref->PointerUpAction();
    });
}

// The panel is a child of the main screen, so it goes when that screen is hidden. It is built in
// full, switched off, and then handed to the screen, which can show it later.
void BuildDifficultyPanel(MainScreen* main) {
    GameObject* panel = UiBuild::Panel("DifficultyPanel", &main->transform());
    panel->GetComponent<Engine::RectTransform>()->Stretch();
    // Black at 0.6 opacity dims the menu behind the panel and still lets it show through.
    panel->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0.6f);
    UiBuild::LocalizedLabel("Title", "Difficulty.Title", &panel->transform());
    // The order of the keys is the order of the levels: level 1 takes keys[0], Beginner, and level
    // 5 takes keys[4], God. Reordering the list would put captions on the wrong levels.
    const char* keys[] = {"Difficulty.Beginner", "Difficulty.Normal", "Difficulty.Profesional",
                          "Difficulty.Hero", "Difficulty.God"};
    Engine::Ref<MainScreen> ref = main;
    for (int level = 1; level <= 5; ++level) {
        Engine::Button* button = UiBuild::LocalizedButton("Difficulty" + std::to_string(level),
                                                          keys[level - 1], &panel->transform());
        button->onClick.Add([ref, level] {
            if (ref)
                ref->OnClickDificultLevel(level);
        });
    }
    panel->SetActive(false);
    main->dificultyPanel = panel;
}

void BuildMain(ScreenManager* manager, Transform* canvas) {
    auto* main = UiBuild::Screen<MainScreen>(manager, "MainScreen", canvas);
    // The screen works on the fight package's shared configuration, not on settings of its own.
    main->globalInfo = Fight::Package::Config();
    Transform* t = &main->transform();
    // Each row ties an object name and a text key to the member function the button calls. A new
    // menu button needs just a new row.
    const struct {
        const char* name;
        const char* key;
        void (MainScreen::*action)();
    } buttons[] = {
        {"ArcadeButton", "MainMenu.Button.Arcade", &MainScreen::ArcadeButtonAction},
        {"StoryButton", "MainMenu.Button.Story", &MainScreen::StoryModeButtonAction},
        {"SurvivalButton", "MainMenu.Button.Survival", &MainScreen::SurvivalButtonAction},
        {"OnlineButton", "MainMenu.Button.Online", &MainScreen::OnlineButtonAction},
        {"CollectionButton", "MainMenu.Button.Collection", &MainScreen::CollectionButtonAction},
        {"ShopButton", "MainMenu.Button.Shop", &MainScreen::ShopButtonAction},
        {"MoreGamesButton", "MainMenu.Button.MoreGames", &MainScreen::MoreGamesButtonAction},
        {"SettingsButton", "MainMenu.Button.Settings", &MainScreen::SettingsButtonAction},
        {"DailyRewardButton", "MainMenu.Button.DailyReward", &MainScreen::DailyRewardButtonAction},
    };
    Engine::Ref<MainScreen> ref = main;
    for (const auto& b : buttons) {
        // The table is local to this function, so the listener captures a copy of the member
        // pointer and not the row, which would be gone by the time of a click.
        auto action = b.action;
        Engine::Button* button = UiBuild::LocalizedButton(b.name, b.key, t);
        button->onClick.Add([ref, action] {
            if (ref)
                (ref.Get()->*action)();
        });
        // The daily reward bobs to be noticed.
        if (action == &MainScreen::DailyRewardButtonAction) {
            auto* bob = button->gameObject().AddComponent<AutoSinePosition_Rect>();
            // Movement is on the second axis alone, so the button goes up and down and not
            // sideways.
            bob->amplitude = {0, 6, 0};
            bob->frequency = {0, 3, 0};
        }
    }
    // Built after the buttons, the panel is the later child and lies over them when shown.
    BuildDifficultyPanel(main);
}

void BuildCharacterPick(ScreenManager* manager, Transform* canvas) {
    // This screen is built without knowing the manager, so it is added to the list here. Leaving
    // that out would shift the index of each screen after it.
    manager->screens.emplace_back(FightRoadScreens::BuildCharacterPickScreen(canvas));
}

void BuildCollection(ScreenManager* manager, Transform* canvas) {
    auto* collection = UiBuild::Screen<CollectionScreen>(manager, "CollectionScreen", canvas);
    UiBuild::LocalizedLabel("Title", "Collection.Title", &collection->transform());
    GameObject* grid = UiBuild::Panel("CardGrid", &collection->transform());
    auto* layout = grid->AddComponent<Engine::GridLayoutGroup>();
    // The cells take the size the screen itself uses for its slots, so the grid and the screen's
    // own arithmetic agree.
    layout->cellSize = {CollectionScreen::kSlotWidth, CollectionScreen::kSlotHeight};
    layout->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 8;
    // The grid is left empty here: the screen gets the holder and the template name it can fill it
    // from. The name must match the one used in RegisterCardTemplate.
    collection->characterCardHolder = &grid->transform();
    collection->characterCardTemplate = "CharacterCard";
}

void BuildMoreGames(ScreenManager* manager, Transform* canvas) {
    auto* more = UiBuild::Screen<MoreGamesScreen>(manager, "MoreGamesScreen", canvas);
    UiBuild::LocalizedLabel("Title", "MoreGames.Title", &more->transform());
    Engine::Button* store =
        UiBuild::LocalizedButton("StoreButton", "UI.Button.Store", &more->transform());
    // The store link is a component of the button's own object, so it lives exactly as long as the
    // button does.
    auto* link = store->gameObject().AddComponent<MoreGames>();
    link->androidGameURI = "market://details?id=net.fightgame.arena";
    Engine::Ref<MoreGames> ref = link;
    store->onClick.Add([ref] {
        if (ref)
            ref->GoStore();
    });
}

void BuildFight(ScreenManager* manager, Transform* canvas) {
    manager->screens.emplace_back(FightRoadScreens::BuildFightScreen(canvas));
}

// The back button leaves the collection or the more-games page, whichever is shown.
void BackFromTheShownScreen() {
    // The manager is looked up on each press and not kept, so the listener holds no pointer that
    // could go stale.
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    // Finding the screen is not enough, since it stays in the list while hidden; it must also be
    // the current one. On any other screen the press does nothing.
    if (auto* collection = screens->GetScreenOfType<CollectionScreen>();
        collection != nullptr && screens->currentScreen == collection) {
        // The branch is chosen once for each press, so even if this call changes the current
        // screen, the more-games branch cannot run as well.
        collection->BackButtonAction();
        collection->ClosePanel();
    } else if (auto* more = screens->GetScreenOfType<MoreGamesScreen>();
               more != nullptr && screens->currentScreen == more) {
        more->BackButtonAction();
    }
}

// The back button over the collection (3) and the more-games page (4).
void BuildBackButton(Transform* canvas) {
    // One button serves both screens, so it is a child of the canvas and not of either screen. It
    // starts at zero opacity.
    Engine::Button* back = UiBuild::LocalizedButton("MainMenuBackButton", "UI.Button.Back", canvas);
    back->gameObject().AddComponent<Engine::Animator>();
    back->gameObject().AddComponent<Engine::CanvasGroup>()->alpha = 0.0f;
    back->gameObject().AddComponent<MainMenuBackButton>();
    // ShownFade reads the animator's flag and writes the group's opacity, so it needs both of
    // those components on this same object.
    back->gameObject().AddComponent<ShownFade>();
    back->onClick.Add(&BackFromTheShownScreen);
}

void BuildBackground(ScreenManager* manager, Transform* canvas) {
    Engine::Image* image = UiBuild::Image("Background", canvas, "menu_background");
    image->GetComponent<Engine::RectTransform>()->Stretch();
    // The backdrop covers the whole canvas but takes no touches.
    image->raycastTarget = false;
    // The backdrop slides slowly sideways; its animation waits for the menu to settle.
    image->material = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Default"));
    image->material->name = "menu_background_scroll";
    // The scroller gets the very material the image draws with, so moving its texture moves the
    // picture. The material is made for this image alone, which keeps the scrolling from reaching
    // other images.
    image->gameObject().AddComponent<AutoMaterialUV>()->material = image->material;
    image->gameObject().AddComponent<AnimationDelay>();
    image->gameObject().AddComponent<Engine::Animator>()->SetBool("Shown", true);
    image->gameObject().AddComponent<Engine::CanvasGroup>();
    // The backdrop is listed as a decoration and not as a screen, so it takes no screen index.
    manager->decorations.emplace_back(image->gameObject().AddComponent<BaseDecoration>());
}

}  // namespace

// The cover is made after the logo and the warning, so it lies over both and can black out the
// whole scene.
void BuildLogoScene() {
    Transform* canvas = &UiBuild::Canvas("Canvas", nullptr)->transform();
    Engine::Image* logo = UiBuild::Image("Logo", canvas, "studio_logo");
    Engine::RichText* warning = UiBuild::LocalizedLabel("Warning", "Logo.Warning", canvas);
    // Zero opacity matches the first key of the warning's curve, so the text does not flash up
    // before the curve is first applied. The black cover below matches its own curve in the same
    // way.
    warning->color = Engine::Color(1, 1, 1, 0);
    // The warning's outline swells to its width and then breathes about it.
    auto* outline = warning->gameObject().AddComponent<OutlineGrow>();
    outline->toThickness = 0.2f;
    outline->growSpeed = 0.01f;
    Engine::Image* fade = UiBuild::Image("Fade", canvas);
    fade->GetComponent<Engine::RectTransform>()->Stretch();
    fade->color = Engine::Color::Black();
    fade->raycastTarget = false;

    // The manager comes last, when everything it is handed exists.
    auto* manager = GameObject::Create("LogoSceneManager")->AddComponent<LogoSceneManager>();
    manager->fadingImage = fade;
    manager->fadingCurve = LogoFade();
    manager->warningText = warning;
    manager->warningFadingCurve = WarningFade();
    manager->logo = &logo->gameObject();
}

// A screen's number is its place in the manager's list, as noted beside the calls. Putting a new
// screen in the middle would move each later one up by one, so add it after the last.
void BuildMainMenuScene() {
    auto* manager = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
    // Index 0 is the splash screen, which is therefore the first one shown.
    manager->initialScreenIndex = 0;
    GameObject* cameraObject = GameObject::Create("MenuCamera", &manager->transform());
    // The tag is how other code finds the scene's main camera.
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = {0, 0, -10};
    cameraObject->AddComponent<Engine::Camera>();

    Transform* canvas = &UiBuild::Canvas("Canvas", nullptr)->transform();
    // The backdrop is the first child of the canvas, so the screens made after it are drawn in
    // front.
    BuildBackground(manager, canvas);
    BuildSplash(manager, canvas);                            // 0
    BuildMain(manager, canvas);                              // 1
    BuildCharacterPick(manager, canvas);                     // 2
    BuildCollection(manager, canvas);                        // 3
    BuildMoreGames(manager, canvas);                         // 4
    BuildFight(manager, canvas);                             // 5
    manager->screens.emplace_back(BuildShopScreen(canvas));  // 6
    // 7 chapter selection, 8 chapter progress, 9 gym, 10 versus menu, 11 training
    StoryMenuScreens::BuildScreens(manager, canvas);
    // 12: the story's end, after its last opponent
    manager->screens.emplace_back(FightRoadScreens::BuildWinScreen(canvas));
    // It has to follow the screens, or they would cover it and take its touches.
    BuildBackButton(canvas);
    // Over the screens, below the popups.
    UpperBarDecoration* upperBar = WidgetTemplates::BuildUpperBar(manager, canvas);

    auto* scene = GameObject::Create("MainMenuSceneManager")->AddComponent<MainMenuSceneManager>();
    // The bar's icon buttons: the settings popup (saved when accepted) and the shop.
    upperBar->OnSettingsButtonPressed.Add(scene, &MainMenuSceneManager::OnSettingsButtonPressed);
    // The shop is named by type and not by index, so this keeps working if the order of the
    // screens changes.
    upperBar->OnShopButtonPressed.Add(manager, &ScreenManager::SwitchToScreen<ShopScreen>);
    // The clips are assigned after the component is added, so they are not yet there while it is
    // being created.
    scene->uiBeep = Engine::AudioClip::Create("ui_beep", 0.2f);
    scene->uiContinue = Engine::AudioClip::Create("ui_continue", 0.6f);
    scene->uiBack = Engine::AudioClip::Create("ui_back", 0.3f);
    scene->menuMusic = Engine::AudioClip::Create("menu_music", 95.0f);
}

// The scenes have to be registered before either is loaded by name.
void RegisterMenuScenes() {
    Engine::SceneManager::RegisterScene("Logo", &BuildLogoScene, 1);
    Engine::SceneManager::RegisterScene("MainMenu", &BuildMainMenuScene, 2);
}
