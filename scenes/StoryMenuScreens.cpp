/*
 * Builds the story chapter screens and the gym, versus and training menus under one canvas, and
 * registers the template of the combat buttons on the chapter map. Each builder has
 * UiBuild::Screen make the screen component and add it to the manager's list, then creates the
 * widgets and stores in the component's fields those it works with. Presses reach the screens in
 * two ways: a button bound to one method, or a row of buttons that passes its index to a shared
 * menu method. Objects that are made later are handed over as template names, not as objects.
 */
#include "scenes/StoryMenuScreens.h"

#include <string>

#include "game/core/GameManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/story/ChapterButton.h"
#include "game/story/StoryChapterProgressScreen.h"
#include "game/story/StoryChapterSelectionScreen.h"
#include "game/story/StoryCombatButton.h"
#include "game/story/StoryModeManager.h"
#include "game/training/CharacterTrainScreen.h"
#include "game/training/GymScreen.h"
#include "game/training/VersusMenuScreen.h"
#include "game/widgets/ChildEnabler.h"
#include "game/widgets/TeamCharacterHealthBar.h"
#include "platform/ui/UI.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/UiBuild.h"

namespace StoryMenuScreens {

namespace {

using Engine::GameObject;
using Engine::Transform;

// Makes a labelled button and binds it in one step, returning it so that the caller may keep it.
// The component and the action must name the same class C: a method inherited from a base has the
// base's type and would not compile here, whereas UiBuild::Bind accepts it.
template <typename C>
Engine::Button* Bound(const std::string& name, const std::string& label, Transform* parent,
                      C* component, void (C::*action)()) {
    return UiBuild::Bind(UiBuild::Button(name, label, parent), component, action);
}

// The chapter buttons are made once, from the templates the StoryModeManager holds at this moment.
// If the GameManager or the story manager does not exist yet, the screen is still built with its
// title, Continue and Back, but its chapter row stays empty.
void BuildSelection(ScreenManager* manager, Transform* canvas) {
    auto* screen = UiBuild::Screen<StoryChapterSelectionScreen>(
        manager, "StoryChapterSelectionScreen", canvas);
    Transform* t = &screen->transform();
    UiBuild::Label("Title", "Story", t);
    screen->mapPreviewHolder = &UiBuild::Panel("MapPreview", t)->transform();
    screen->uiBeep = Engine::AudioClip::Create("ui_beep", 0.2f);
    GameObject* row = UiBuild::Panel("Chapters", t);
    if (GameManager* game = GameManager::Instance())
        if (StoryModeManager* story = game->Get<StoryModeManager>())
            for (const auto& chapter : story->storyChapterTemplates) {
                if (!chapter)
                    continue;
                // The object name keeps the raw identifier and the caption counts from one:
                // identifier 0 gives the object "Chapter0" with the caption "Chapter 1".
                Engine::Button* b = UiBuild::Button(
                    "Chapter" + std::to_string(chapter->Identifier()),
                    "Chapter " + std::to_string(chapter->Identifier() + 1), &row->transform());
                Engine::Image* glow = UiBuild::Image("Glow", &b->transform());
                // The glow lies over the button as its child, so it is taken out of pointer hits
                // and leaves them to the button's own image.
                glow->raycastTarget = false;
                auto* button = b->gameObject().AddComponent<ChapterButton>();
                button->glowImage = glow;
                button->storyChapter = chapter;
                button->villainFoesPreviewMap = chapter->gameObject().name();
                // Empty templates were skipped above, so a place in this list can differ from the
                // place in storyChapterTemplates. With templates A, empty, C, the button of C has
                // index 1 here, not 2. Go by the button's storyChapter rather than by index.
                screen->chapterButtons.emplace_back(button);
            }
    Bound("ContinueButton", "Continue", t, screen,
          &StoryChapterSelectionScreen::ContinueButtonAction);
    Bound("BackButton", "Back", t, screen, &StoryChapterSelectionScreen::BackButtonAction);
}

// Sets only the three widget references. The colour ranges and text keys stay at the component's
// defaults, and the bar gets no button, so it does not react to presses.
TeamCharacterHealthBar* HealthBar(Transform* parent) {
    GameObject* root = UiBuild::Panel("HealthBar", parent);
    Engine::Image* fill = UiBuild::Image("Fill", &root->transform());
    Engine::Image* overlay = UiBuild::Image("Overlay", &root->transform());
    Engine::RichText* text = UiBuild::Label("Text", "", &root->transform());
    auto* bar = root->AddComponent<TeamCharacterHealthBar>();
    bar->fill = fill;
    bar->overlay = overlay;
    bar->text = text;
    return bar;
}

void BuildProgress(ScreenManager* manager, Transform* canvas) {
    auto* screen =
        UiBuild::Screen<StoryChapterProgressScreen>(manager, "StoryChapterProgressScreen", canvas);
    Transform* t = &screen->transform();
    screen->mapArea = &UiBuild::Panel("MapArea", t)->transform();
    // The screen receives the template's name, and RegisterTemplates ties that name to
    // BuildStoryCombatButton. The registration has to be done before a combat button is made by
    // name.
    screen->storyCombatButtonTemplate = kStoryCombatButtonTemplate;
    screen->characterHealth = HealthBar(t);
    GameObject* lifes = UiBuild::Panel("Lifes", t);
    // One heart for each possible life, counted from 1 to kMaxLifes inclusive. They are the
    // holder's only children, and the ChildEnabler sits on the holder itself, so other widgets
    // should not be put under it.
    for (int i = 1; i <= StoryModeManager::kMaxLifes; ++i)
        UiBuild::Image("Life" + std::to_string(i), &lifes->transform(), "life_heart");
    screen->characterLifes = lifes->AddComponent<ChildEnabler>();
    screen->healButton =
        Bound("HealButton", "Heal", t, screen, &StoryChapterProgressScreen::HealButtonAction);
    screen->reviveButton =
        Bound("ReviveButton", "Revive", t, screen, &StoryChapterProgressScreen::ReviveButtonAction);
    screen->battleButton =
        Bound("BattleButton", "Battle", t, screen, &StoryChapterProgressScreen::BattleButtonAction);
    // The text is the label child that UiBuild::Button made for "Battle". Had the caption been
    // empty, there would be no such child to find.
    screen->battleButtonText = screen->battleButton->GetComponentInChildren<Engine::Text>();
    Bound("ReturnButton", "Back", t, screen, &StoryChapterProgressScreen::ReturnButtonAction);
}

void BuildGym(ScreenManager* manager, Transform* canvas) {
    auto* screen = UiBuild::Screen<GymScreen>(manager, "GymScreen", canvas);
    Transform* t = &screen->transform();
    // The order is a contract with GymMenuItemClick, which gets the place in this array: 0
    // Practice, 1 Train, 2 TrainSkip, 3 Back. Moving an entry changes what its button does.
    const char* items[] = {"Practice", "Train", "TrainSkip", "Back"};
    for (int i = 0; i < 4; ++i) {
        Engine::Ref<GymScreen> ref = screen;
        // The index is captured by value, so each button keeps its own number after the loop ends.
        // For i = 2 the object is "TrainSkipButton", its caption is "TrainSkip" and a press passes
        // 2.
        UiBuild::Button(std::string(items[i]) + "Button", items[i], t)->onClick.Add([ref, i] {
            if (ref)
                ref->GymMenuItemClick(i);
        });
    }
    screen->trainingCharacterTime = UiBuild::Label("TrainingTime", "", t);
    // Fast-forwarding the training is its train-skip choice.
    Engine::Button* fastForward = UiBuild::Button("FastForwardButton", ">>", t);
    screen->fastForwardButton = &fastForward->gameObject();
    Engine::Ref<GymScreen> ref = screen;
    fastForward->onClick.Add([ref] {
        // The 2 is the place of "TrainSkip" in the items array above and must follow it if that
        // array changes.
        if (ref)
            ref->GymMenuItemClick(2);
    });
}

void BuildVersusMenu(ScreenManager* manager, Transform* canvas) {
    auto* screen = UiBuild::Screen<VersusMenuScreen>(manager, "VersusMenuScreen", canvas);
    Transform* t = &screen->transform();
    // As in the gym, the place in the array is what VersusMenuItemClick receives: 0 Survival, 1
    // Arcade, 2 Back.
    const char* items[] = {"Survival", "Arcade", "Back"};
    for (int i = 0; i < 3; ++i) {
        Engine::Ref<VersusMenuScreen> ref = screen;
        UiBuild::Button(std::string(items[i]) + "Button", items[i], t)->onClick.Add([ref, i] {
            if (ref)
                ref->VersusMenuItemClick(i);
        });
    }
}

void BuildTraining(ScreenManager* manager, Transform* canvas) {
    auto* screen = UiBuild::Screen<CharacterTrainScreen>(manager, "CharacterTrainScreen", canvas);
    Transform* t = &screen->transform();
    screen->selectedCharacterNameText = UiBuild::Label("SelectedName", "", t);
    screen->characterSelectionButtonHolder = &UiBuild::Panel("CharacterButtons", t)->transform();
    // The holder is left empty here; the screen is told by name which template its character
    // buttons come from.
    screen->characterSelectionButtonTemplate = FightRoadScreens::kCharacterButtonTemplate;
    Bound("BackButton", "Back", t, screen, &CharacterTrainScreen::BackButtonAction);
    Bound("TrainButton", "Train", t, screen, &CharacterTrainScreen::TrainButtonAction);
}

// The root is a bare panel without a picture of its own; all its graphics are children. It has no
// parent, so whoever creates a button from the template must place it.
GameObject* BuildStoryCombatButton() {
    GameObject* root = UiBuild::Panel(kStoryCombatButtonTemplate, nullptr);
    Engine::Image* background = UiBuild::Image("Background", &root->transform());
    Engine::Image* border = UiBuild::Image("Border", &root->transform());
    Engine::Image* portrait = UiBuild::Image("Portrait", &root->transform());
    Engine::Image* cross = UiBuild::Image("CrossOut", &root->transform(), "CrossOut");
    Engine::Image* arrow = UiBuild::Image("Arrow", &root->transform(), "SelectionArrow");
    auto* button = root->AddComponent<Engine::Button>();
    auto* combat = root->AddComponent<StoryCombatButton>();
    combat->portraitImage = portrait;
    combat->backgroundImage = background;
    combat->borderImage = border;
    combat->crossOutImage = &cross->gameObject();
    combat->arrowImage = &arrow->gameObject();
    combat->backgroundColors = {Engine::Color(0.3f, 0.3f, 0.35f, 1),
                                Engine::Color(1, 0.8f, 0.2f, 1)};
    combat->borderColors = {Engine::Color(0.1f, 0.1f, 0.1f, 1), Engine::Color(1, 1, 1, 1)};
    combat->buttonReference = button;
    // A fresh button shows neither the cross nor the arrow. The component keeps both objects, so
    // it can switch them on later.
    cross->gameObject().SetActive(false);
    arrow->gameObject().SetActive(false);
    UiBuild::Bind(button, combat, &StoryCombatButton::StoryCombatButtonAction);
    return root;
}

}  // namespace

// Each builder appends its screen to manager->screens, so swapping two of these calls swaps the
// screens' places in that list.
void BuildScreens(ScreenManager* manager, Transform* canvas) {
    BuildSelection(manager, canvas);
    BuildProgress(manager, canvas);
    BuildGym(manager, canvas);
    BuildVersusMenu(manager, canvas);
    BuildTraining(manager, canvas);
    // The training screen's model stands under the object tagged "Respawn".
    GameObject* holder = GameObject::Create(kModelHolderName);
    // The tag comes from the screen class's own constant, so both sides agree on it. The holder is
    // created without a parent and thus stands outside the canvas.
    holder->SetTag(CharacterTrainScreen::kModelHolderTag);
}

void RegisterTemplates() {
    Engine::Resources::RegisterTemplate(kStoryCombatButtonTemplate, &BuildStoryCombatButton);
}

}  // namespace StoryMenuScreens
