/*
 * Builds the screens on the way into and out of a fight: character pick, stage pick, the view
 * before the fight and the win view, along with the templates for character buttons and the
 * after-battle screen. Each screen builder takes a canvas, creates the screen's component, fills
 * its fields with newly made children and binds the buttons to its actions. Parts needed
 * repeatedly are registered as templates, and a screen holds only their names, so
 * RegisterTemplates has to run before those names are looked up.
 */
#include "scenes/FightRoadScreens.h"

#include <string>

#include "game/fight/CustomAfterBattleScreen.h"
#include "game/fight/FightScreen.h"
#include "game/fight/WinScreen.h"
#include "game/navigation/AnimatedPanel.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/PlayerSelectorMark.h"
#include "game/pick/SelectRandomCharacter.h"
#include "game/pick/StagePanel.h"
#include "game/pick/StagePickScreen.h"
#include "scenes/UiBuild.h"

namespace FightRoadScreens {

namespace {

using Engine::Ref;

// A character button has two such rows, which gives it room for 2 * 5 = 10 stars.
constexpr int kStarsPerRow = 5;

using UiBuild::Bind;

// Switches off the component's whole object, children included, and returns that object so the
// call can sit inside an assignment. The component must not be null.
Engine::GameObject* Hidden(Engine::Component* component) {
    component->gameObject().SetActive(false);
    return &component->gameObject();
}

// A branch that an animator's bool brings in and out.
Engine::GameObject* AnimatedBranch(const std::string& name, Engine::Transform* parent,
                                   Engine::Animator* animator, const char* parameter,
                                   bool shownWhen) {
    Engine::GameObject* branch = UiBuild::Panel(name, parent);
    branch->AddComponent<Engine::CanvasGroup>();
    auto* panel = branch->AddComponent<AnimatedPanel>();
    panel->animator = animator;
    panel->parameter = parameter;
    // Two branches can share one parameter with opposite values here. The character list uses
    // "Next" with false and the stage panel uses it with true, so a single bool swaps one for the
    // other.
    panel->shownWhen = shownWhen;
    return branch;
}

Engine::Transform* StarRow(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* row = UiBuild::Panel(name, parent);
    row->AddComponent<Engine::HorizontalLayoutGroup>();
    // All five stars are created up front and hidden, named Star1 to Star5. Showing a number of
    // them is then a matter of activating children, with nothing created later.
    for (int i = 0; i < kStarsPerRow; ++i)
        Hidden(UiBuild::Image("Star" + std::to_string(i + 1), &row->transform(), "star"));
    return &row->transform();
}

Engine::GameObject* BuildCharacterButton() {
    Engine::Button* control = UiBuild::Button("CharacterButton", "", nullptr);
    Engine::Transform* root = &control->transform();
    auto* button = root->gameObject().AddComponent<CharacterButton>();
    button->characterImage = UiBuild::Image("CharacterImage", root);
    button->starHolder1 = StarRow("StarHolder1", root);
    button->starHolder2 = StarRow("StarHolder2", root);
    // The second row is off as a whole and its stars are off one by one, so a star in it shows
    // only after both the row and the star are activated.
    button->starHolder2->gameObject().SetActive(false);
    button->innerSelector = Hidden(UiBuild::Image("InnerSelector", root, "frame_p1"));
    button->outerSelector = Hidden(UiBuild::Image("OuterSelector", root, "frame_p1"));
    // Both selector frames start with the player one sprite. The button is handed all three
    // sprites so that it can exchange them later.
    button->p1Image = Engine::Sprite::Named("frame_p1");
    button->p2Image = Engine::Sprite::Named("frame_p2");
    button->comImage = Engine::Sprite::Named("frame_com");
    Ref<CharacterButton> target = button;
    // Each call builds a separate tree, and this handler points at the button of its own tree. The
    // reference is resolved at the press, so a button that no longer exists is skipped.
    control->onClick.Add(
        [target] {
            if (CharacterButton* b = target.Get())
                b->SelectPlayer(true);
        },
        button);
    return &root->gameObject();
}

Engine::GameObject* BuildRandomCharacterButton() {
    Engine::Button* control =
        UiBuild::LocalizedButton("RandomCharacterButton", "CharacterPick.Random", nullptr);
    // The roulette sits on the same object as the control, so returning the control's object
    // carries both.
    auto* roulette = control->gameObject().AddComponent<SelectRandomCharacter>();
    Bind(control, roulette, &SelectRandomCharacter::SelectRandom);
    return &control->gameObject();
}

Engine::GameObject* BuildAfterBattleScreen() {
    Engine::GameObject* root = Engine::GameObject::Create(kAfterBattleScreenTemplate);
    root->AddComponent<CustomAfterBattleScreen>();
    return root;
}

Engine::Image* PlayerMarker(const std::string& name, bool player1, Engine::Transform* parent) {
    Engine::Image* marker = UiBuild::Image(name, parent, player1 ? "marker_p1" : "marker_p2");
    // The marker is only a sign. It must not catch presses meant for whatever lies beneath it.
    marker->raycastTarget = false;
    // Sprite and flag both come from the one argument, so a marker cannot show one player's
    // picture while standing for the other.
    marker->gameObject().AddComponent<PlayerSelectorMark>()->player = player1;
    return marker;
}

StagePanel* BuildStagePanel(Engine::Transform* parent, Engine::Animator* screenAnimator) {
    Engine::GameObject* root = AnimatedBranch("StagePanel", parent, screenAnimator, "Next", true);
    Engine::Transform* t = &root->transform();
    Engine::RichText* name = UiBuild::Label("StageName", "", t);
    Engine::GameObject* holder = UiBuild::Panel("ImageHolder", t);
    Engine::Image* preview = UiBuild::Image("StagePreview", &holder->transform());
    Engine::Button* prev = UiBuild::Button("PreviousStage", "<", t);
    Engine::Button* next = UiBuild::Button("NextStage", ">", t);
    Engine::Button* ready = UiBuild::LocalizedButton("ReadyButton", "UI.Button.Ready", t);
    // The component is added once its children exist, and its fields are filled straight after. It
    // shares the object with the AnimatedPanel that shows and hides the branch.
    auto* panel = root->AddComponent<StagePanel>();
    panel->stageNameText = name;
    panel->stagePreview = preview;
    panel->prev = prev;
    panel->next = next;
    panel->imageHolder = holder;
    Ref<StagePanel> target = panel;
    // A lambda is used here because ClickNextStage takes a step, which a plain bound action cannot
    // supply: -1 goes back and 1 goes forward.
    prev->onClick.Add(
        [target] {
            if (StagePanel* p = target.Get())
                p->ClickNextStage(-1);
        },
        panel);
    next->onClick.Add(
        [target] {
            if (StagePanel* p = target.Get())
                p->ClickNextStage(1);
        },
        panel);
    Bind(ready, panel, &StagePanel::ReadyButtonAction);
    return panel;
}

}  // namespace

// The identifiers stand in the same order as the names listed below: 48 belongs to the first name
// and 49 to the twelfth. They are not positions in the list, so names and numbers have to be moved
// together.
std::vector<int> StoryOpponents() {
    // Sevrin Mallow, Knox Brannigan, Shivra Ulleth, Morgax, Rasko Dagg, Vesna Krol, Vael Orsk,
    // Karrag Vul, Marek Stahl, Krovax, Hector Blackwood, Xeltrath.
    return {48, 30, 1, 27, 5, 25, 16, 15, 21, 38, 45, 49};
}

CharacterPickScreen* BuildCharacterPickScreen(Engine::Transform* canvas) {
    auto* screen = UiBuild::Screen<CharacterPickScreen>("CharacterPickScreen", canvas);
    Engine::Transform* t = &screen->transform();
    // The animator is taken from the screen's own object, where UiBuild::Screen is expected to
    // have put it. The character list and the stage panel both get this one, which keeps them in
    // step.
    Engine::Animator* animator = screen->GetComponent<Engine::Animator>();
    screen->uiSelection = Engine::AudioClip::Create("ui_selection", 0.3f);
    screen->uiSelection2 = Engine::AudioClip::Create("ui_selection_blink", 0.2f);
    screen->uiWhoose = Engine::AudioClip::Create("ui_whoose", 0.6f);
    screen->uiContinue = Engine::AudioClip::Create("ui_continue", 0.5f);
    screen->storyChaptersCharacterIdentifiers = StoryOpponents();
    screen->characterSelectionButtonTemplate = kCharacterButtonTemplate;
    screen->randomCharacterSelectionButtonTemplate = kRandomCharacterButtonTemplate;

    screen->title = UiBuild::Label("Title", "", t);
    screen->backButton = UiBuild::LocalizedButton("BackButton", "UI.Button.Back", t);
    Bind(screen->backButton.Get(), screen, &CharacterPickScreen::BackButtonAction);

    Engine::GameObject* player1 = UiBuild::Panel("Player1", t);
    PlayerMarker("Player1Marker", true, &player1->transform());
    Engine::Image* p1Display = UiBuild::Image("Player1Display", &player1->transform());
    Engine::RichText* p1Name = UiBuild::Label("Player1Name", "", &player1->transform());
    Engine::GameObject* player2 = UiBuild::Panel("Player2", t);
    PlayerMarker("Player2Marker", false, &player2->transform());
    Engine::Image* p2Display = UiBuild::Image("Player2Display", &player2->transform());
    Engine::RichText* p2Name = UiBuild::Label("Player2Name", "", &player2->transform());
    // The casts give the braced list a single element type, without which the loop would not
    // compile, as images and labels are different classes. Pictures and names start hidden while
    // the player panels and their markers stay visible.
    for (Engine::Component* c :
         {static_cast<Engine::Component*>(p1Display), static_cast<Engine::Component*>(p1Name),
          static_cast<Engine::Component*>(p2Display), static_cast<Engine::Component*>(p2Name)})
        Hidden(c);
    screen->p1SelectedCharacterDisplay = p1Display;
    screen->p1SelectedCharacterNameText = p1Name;
    screen->p2SelectedCharacterDisplay = p2Display;
    screen->p2SelectedCharacterNameText = p2Name;

    Engine::GameObject* scroll = AnimatedBranch("CharacterScrollView", t, animator, "Next", false);
    Engine::GameObject* container = UiBuild::Panel("Characters", &scroll->transform());
    auto* grid = container->AddComponent<Engine::GridLayoutGroup>();
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // The column count is fixed and the rows grow with the number of characters: 25 buttons would
    // fill two rows of ten and a third of five.
    grid->constraintCount = 10;
    screen->characterScrollView = scroll;
    screen->charactersContainer = &container->transform();

    screen->stagePanel = BuildStagePanel(t, animator);
    return screen;
}

FightScreen* BuildFightScreen(Engine::Transform* canvas) {
    auto* screen = UiBuild::Screen<FightScreen>("FightScreen", canvas);
    Engine::Transform* t = &screen->transform();
    screen->title = UiBuild::Label("Title", "", t);
    Engine::GameObject* player1 = UiBuild::Panel("Player1", t);
    screen->player1Image = UiBuild::Image("Player1Image", &player1->transform());
    screen->player1Text = UiBuild::Label("Player1Text", "", &player1->transform());
    Engine::GameObject* player2 = UiBuild::Panel("Player2", t);
    screen->player2Image = UiBuild::Image("Player2Image", &player2->transform());
    screen->player2Text = UiBuild::Label("Player2Text", "", &player2->transform());
    Engine::Button* caption = UiBuild::Button("CaptionButton", "", t);
    screen->captionText = UiBuild::Label("CaptionText", "", &caption->transform());
    // The caption label is a child of the button, so hiding the button's object through this field
    // hides the text too.
    screen->captionButton = &caption->gameObject();
    Bind(caption, screen, &FightScreen::OnPressCaption);
    return screen;
}

WinScreen* BuildWinScreen(Engine::Transform* canvas) {
    auto* screen = UiBuild::Screen<WinScreen>("WinScreen", canvas);
    Engine::Transform* t = &screen->transform();
    screen->title = UiBuild::Label("Title", "", t);
    // Just one player is shown here, so the image and the text hang directly on the screen without
    // a panel for each side.
    screen->player1Image = UiBuild::Image("Player1Image", t);
    screen->player1Text = UiBuild::Label("Player1Text", "", t);
    Engine::Button* caption = UiBuild::Button("CaptionButton", "", t);
    screen->captionText = UiBuild::Label("CaptionText", "", &caption->transform());
    screen->captionButton = &caption->gameObject();
    Bind(caption, screen, &WinScreen::OnPressCaption);
    return screen;
}

StagePickScreen* BuildStagePickScreen(Engine::Transform* canvas) {
    auto* screen = UiBuild::Screen<StagePickScreen>("StagePickScreen", canvas);
    Engine::Transform* t = &screen->transform();
    screen->stagePreviewImage = UiBuild::Image("StagePreview", t);
    screen->playerPortraitImage = UiBuild::Image("PlayerPortrait", t);
    screen->foePortraitImage = UiBuild::Image("FoePortrait", t);
    // The foe begins as an opaque black picture with a "?" plate, the same starting state as in
    // the stage selection popup.
    screen->foePortraitImage->color = Engine::Color(0, 0, 0, 1);
    screen->foeUnknownPlate = &UiBuild::Label("FoeUnknown", "?", t)->gameObject();
    Bind(UiBuild::Button("PreviousStage", "<", t), screen, &StagePickScreen::PreviousButtonAction);
    Bind(UiBuild::Button("NextStage", ">", t), screen, &StagePickScreen::NextButtonAction);
    Bind(UiBuild::LocalizedButton("BackButton", "UI.Button.Back", t), screen,
         &StagePickScreen::BackButtonAction);
    Bind(UiBuild::LocalizedButton("ContinueButton", "UI.Button.Continue", t), screen,
         &StagePickScreen::ContinueButtonAction);
    return screen;
}

// The registered names are the constants the screens store in their template fields, so a renamed
// constant stays consistent on both sides.
void RegisterTemplates() {
    Engine::Resources::RegisterTemplate(kCharacterButtonTemplate, &BuildCharacterButton);
    Engine::Resources::RegisterTemplate(kRandomCharacterButtonTemplate,
                                        &BuildRandomCharacterButton);
    Engine::Resources::RegisterTemplate(kAfterBattleScreenTemplate, &BuildAfterBattleScreen);
}

}  // namespace FightRoadScreens
