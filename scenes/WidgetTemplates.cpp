/*
 * Builds the upper bar and the team panel, and registers the two templates, character display and
 * health bar, that the panel refers to by name. Each builder creates the widgets first, then adds
 * the main component and fills in its fields, and only afterwards calls its setters or connects
 * the presses. The upper bar is also wrapped in a runtime build, so its creation step waits until
 * the fields are set.
 */
#include "scenes/WidgetTemplates.h"

#include "platform/ui/UI.h"
#include "scenes/UiBuild.h"

namespace WidgetTemplates {
namespace {

using UiBuild::LocalizedLabel;

using Engine::GameObject;
using Engine::Transform;

// The button is added to the root by hand because UiBuild::Button would put a picture on the root
// too. Here the "Background" child serves as the target graphic instead.
GameObject* BuildTeamCharacterDisplay() {
    GameObject* root = UiBuild::Panel(kTeamCharacterDisplay, nullptr);
    root->GetComponent<Engine::RectTransform>()->sizeDelta = {220, 260};
    Engine::Image* background = UiBuild::Image("Background", &root->transform(), "team_background");
    Engine::Image* lines = UiBuild::Image("Lines", &root->transform(), "team_lines");
    Engine::Image* portrait = UiBuild::Image("Portrait", &root->transform());
    Engine::Image* border = UiBuild::Image("Border", &root->transform(), "team_border");
    GameObject* stars = UiBuild::Panel("Stars", &root->transform());
    stars->AddComponent<Engine::HorizontalLayoutGroup>();
    // All five stars start with the unobtained picture. The display gets their holder and both
    // sprites, which is what it needs to exchange pictures on these same children.
    for (int i = 0; i < 5; ++i)
        UiBuild::Image("Star", &stars->transform(), "team_star_empty");
    Engine::Image* arrow = UiBuild::Image("Arrow", &root->transform(), "team_arrow");
    auto* button = root->AddComponent<Engine::Button>();
    button->targetGraphic = background;

    auto* display = root->AddComponent<TeamCharacterDisplay>();
    display->characterImage = portrait;
    display->obtainedStar = Engine::Sprite::Named("team_star");
    display->unobtainedStar = Engine::Sprite::Named("team_star_empty");
    display->starHolder = &stars->transform();
    display->backgroundImage = background;
    display->linesImage = lines;
    display->borderImage = border;
    display->backgroundColors = {Engine::Color(0.16f, 0.18f, 0.24f, 1),
                                 Engine::Color(0.95f, 0.7f, 0.2f, 1)};
    display->borderColors = {Engine::Color::White(), Engine::Color(1, 0.85f, 0.3f, 1)};
    display->arrowRect = arrow->GetComponent<Engine::RectTransform>();
    // The starting state, not toggled and with no character, goes through the component's own
    // setters. Keep these calls below the assignments, so that the images, colours and arrow are
    // already in place when they run.
    display->SetIsToggled(false);
    display->SetCharacterSprite(nullptr);
    button->onClick.Add(display, &TeamCharacterDisplay::CallEvent);
    return root;
}

GameObject* BuildTeamCharacterHealthBar() {
    GameObject* root = UiBuild::Panel(kTeamCharacterHealthBar, nullptr);
    root->GetComponent<Engine::RectTransform>()->sizeDelta = {220, 40};
    Engine::Image* overlay = UiBuild::Image("Overlay", &root->transform(), "health_overlay");
    // The overlay and the fill are both stretched over the root, so they cover the same 220 by 40
    // area.
    overlay->GetComponent<Engine::RectTransform>()->Stretch();
    Engine::Image* fill = UiBuild::Image("Fill", &root->transform(), "health_fill");
    fill->GetComponent<Engine::RectTransform>()->Stretch();
    Engine::RichText* text = UiBuild::Label("HealthText", "", &root->transform());
    auto* button = root->AddComponent<Engine::Button>();
    button->targetGraphic = overlay;

    auto* bar = root->AddComponent<TeamCharacterHealthBar>();
    // Red when knocked out, through yellow, to green at full health.
    bar->fillColorOverRange.SetKeys({{Engine::Color(0.85f, 0.15f, 0.1f, 1), 0.0f},
                                     {Engine::Color(0.95f, 0.8f, 0.15f, 1), 0.5f},
                                     {Engine::Color(0.2f, 0.8f, 0.25f, 1), 1.0f}},
                                    {{1.0f, 0.0f}, {1.0f, 1.0f}});
    // The overlay needs only two colours: dark red at ratio 0 and almost black at 1. The second
    // list keeps the opacity at 1 from end to end, so only the colour changes along the range.
    bar->overlayColorOverRange.SetKeys(
        {{Engine::Color(0.4f, 0.05f, 0.05f, 1), 0.0f}, {Engine::Color(0.1f, 0.1f, 0.1f, 1), 1.0f}},
        {{1.0f, 0.0f}, {1.0f, 1.0f}});
    // These are keys in the same dotted form as those of the localized labels, not finished words
    // to show.
    bar->fullText = "TeamPanel.Health.Full";
    bar->curableText = "TeamPanel.Health.Curable";
    bar->emptyText = "TeamPanel.Health.Empty";
    bar->overlay = overlay;
    bar->fill = fill;
    bar->text = text;
    // The bar starts full. This comes after the references and colour ranges are set, since the
    // ratio is what they are applied to; 1.0 lands on the last key, green.
    bar->SetFillRatio(1.0f);
    button->onClick.Add(bar, &TeamCharacterHealthBar::PressAction);
    return root;
}

}  // namespace

// The manager may be null: the bar is then built and returned as usual but joins no list of
// decorations.
UpperBarDecoration* BuildUpperBar(ScreenManager* manager, Transform* canvas) {
    // Built as scene data is: the creation step runs once the fields are set.
    Engine::Runtime::Current().BeginBuild();
    GameObject* root = UiBuild::Panel("UpperBar", canvas);
    auto* rect = root->GetComponent<Engine::RectTransform>();
    // Both anchors lie on the parent's top edge, from its left end to its right, and the pivot is
    // the bar's own top centre. The size is relative to the anchors, so {0, 120} means the
    // parent's full width and 120 units hanging down from the top: under a parent 1000 wide the
    // bar is 1000 by 120.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 120};
    root->AddComponent<Engine::Animator>()->SetBool("Shown", true);
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::HorizontalLayoutGroup>();
    Transform* t = &root->transform();

    GameObject* energy = UiBuild::Panel("Energy", t);
    LocalizedLabel("EnergyCaption", "UpperBar.Energy", &energy->transform());
    GameObject* bar = UiBuild::Panel("EnergyBar", &energy->transform());
    // The bar's pictures are decoration, so they are kept out of pointer hits; the same is done
    // for the fill, the clock and the gem icon.
    UiBuild::Image("EnergyBarBack", &bar->transform(), "energy_bar_back")->raycastTarget = false;
    Engine::Image* fill = UiBuild::Image("EnergyBarFill", &bar->transform(), "energy_bar_fill");
    fill->raycastTarget = false;
    Engine::RichText* energyText = UiBuild::Label("EnergyBarText", "", &bar->transform());
    Engine::Image* clock = UiBuild::Image("EnergyBarClock", &energy->transform(), "energy_clock");
    // A radially filled image can be drawn as a part of a circle, which lets the clock show a
    // fraction. The fraction itself is not set here.
    clock->type = Engine::Image::Type::Filled;
    clock->fillMethod = Engine::Image::FillMethod::Radial360;
    clock->raycastTarget = false;

    GameObject* gems = UiBuild::Panel("Gems", t);
    UiBuild::Image("GemIcon", &gems->transform(), "gem_icon")->raycastTarget = false;
    LocalizedLabel("GemCaption", "UpperBar.Gems", &gems->transform());
    Engine::RichText* gemText = UiBuild::Label("GemDisplayText", "", &gems->transform());

    GameObject* heals = UiBuild::Panel("Heals", t);
    LocalizedLabel("HealCaption", "UpperBar.Heals", &heals->transform());
    Engine::RichText* healText = UiBuild::Label("HealAmountText", "", &heals->transform());
    GameObject* revives = UiBuild::Panel("Revives", t);
    LocalizedLabel("ReviveCaption", "UpperBar.Revives", &revives->transform());
    Engine::RichText* reviveText = UiBuild::Label("ReviveAmountText", "", &revives->transform());

    // Icon buttons; their captions are what a reader of the screen is told.
    Engine::Button* settings =
        UiBuild::LocalizedButton("UpperBarSettingsButton", "UpperBar.Settings", t);
    Engine::Button* shop = UiBuild::LocalizedButton("UpperBarShopButton", "UpperBar.Shop", t);

    auto* upper = root->AddComponent<UpperBarDecoration>();
    // The energy fill is handed over as its rectangle, while the clock is handed over as its
    // image.
    upper->energyBarFill = fill->GetComponent<Engine::RectTransform>();
    upper->energyBarText = energyText;
    upper->energyBarClock = clock;
    upper->gemDisplayText = gemText;
    upper->healAmountText = healText;
    upper->reviveAmountText = reviveText;
    settings->onClick.Add(upper, &UpperBarDecoration::SettingsButtonAction);
    shop->onClick.Add(upper, &UpperBarDecoration::ShopButtonAction);
    if (manager != nullptr)
        manager->decorations.emplace_back(upper);
    // Ends the build begun at the top, when all the fields and press handlers are in place. The
    // two calls must stay paired, so an early return added between them would have to end the
    // build as well.
    Engine::Runtime::Current().EndBuild();
    return upper;
}

// Makes just the container with its vertical layout. The displays and health bars are given as
// template names, so the panel starts without children.
TeamPanel* BuildTeamPanel(Transform* parent) {
    GameObject* root = UiBuild::Panel("TeamPanel", parent);
    root->AddComponent<Engine::VerticalLayoutGroup>();
    auto* panel = root->AddComponent<TeamPanel>();
    panel->teamCharacterDisplayTemplate = kTeamCharacterDisplay;
    panel->teamCharacterHealthBarTemplate = kTeamCharacterHealthBar;
    return panel;
}

// The names are the same constants that BuildTeamPanel stores in the panel. Run this before
// anything is created from them.
void RegisterTemplates() {
    Engine::Resources::RegisterTemplate(kTeamCharacterDisplay, &BuildTeamCharacterDisplay);
    Engine::Resources::RegisterTemplate(kTeamCharacterHealthBar, &BuildTeamCharacterHealthBar);
}

}  // namespace WidgetTemplates
