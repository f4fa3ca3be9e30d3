/*
 * Builds the pick grid when the screen is enabled, clears it when the screen is disabled, and runs
 * the timed steps from the last pick to the stage panel and the fight. FadeInTransition starts the
 * way forward: the buttons fade, the animator's "Next" brings in the stage panel, and
 * GoStartFightPanel later switches to the fight screen. In story mode the stage is drawn at random
 * and the panel confirmed from code. The grid, picksComplete and the static
 * CharacterButton::player2turn belong together, so a fresh round needs DestroyCharacterButtons
 * first and CreateCharacterButtons second.
 */
#include "game/pick/CharacterPickScreen.h"

#include "foundation/system/StringExtensions.h"
#include "game/content/AudioManager.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/core/LeaveForMainMenu.h"
#include "game/fight/FightScreen.h"
#include "game/menus/HomeScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/online/OnlinePairing.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/SelectRandomCharacter.h"
#include "game/pick/StagePanel.h"

namespace {

// These waits stand in for completion signals: nothing reports that the buttons' fade or the
// animator's move has ended, so a longer animation needs a longer wait here.
constexpr double kMoveOnSeconds = 2.0;
constexpr double kStagePanelArrivalSeconds = 0.5;
constexpr double kFightHandOverSeconds = 1.0;

void SetActive(Engine::Component* component, bool value) {
    if (component != nullptr)
        component->gameObject().SetActive(value);
}

}  // namespace

void CharacterPickScreen::Awake() {
    BaseScreen::Awake();
}

void CharacterPickScreen::OnEnable() {
    if (Engine::Button* back = backButton.Get())
        back->interactable = true;
    // Without a game manager the title falls back to the versus text.
    GameManager* game = GameManager::Instance();
    const PlayMode mode = game != nullptr ? game->gameMode : PlayMode::Versus;
    const char* key = mode == PlayMode::Story    ? "GameMode.Story"
                      : mode == PlayMode::Online ? "GameMode.Online"
                                                 : "GameMode.Versus";
    if (Engine::Text* label = title.Get())
        label->text = Extensions::System::UnescapeBasic(Localization::GetString(key));
    CreateCharacterButtons();
}

// Clearing here is what lets OnEnable build straight away: CreateCharacterButtons adds to the
// container and doesn't remove what is already in it.
void CharacterPickScreen::OnDisable() {
    DestroyCharacterButtons();
}

std::vector<CharacterButton*> CharacterPickScreen::CharacterButtons() const {
    const Engine::Transform* container = charactersContainer.Get();
    if (container == nullptr)
        return {};
    return container->gameObject().GetComponentsInChildren<CharacterButton>();
}

// Slot 0 is player 1 and slot 1 is player 2. This just records the wish; the picture itself
// changes in ShowSelectionImage.
void CharacterPickScreen::SetPictureFighter(bool player2, int characterId) {
    pictureFighters_[player2 ? 1 : 0] = characterId;
}

// Both sides are compared, since both may want the same fighter: with {4, 4} a call for 4 fills
// both displays, with {4, 7} just player 1's. A fighter that a side has since left matches no
// slot, so its late definition can't overwrite the newer picture.
void CharacterPickScreen::ShowSelectionImage(int characterId) {
    GameManager* game = GameManager::Instance();
    CharacterManager* catalogue = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    if (catalogue == nullptr || !catalogue->IsCharacterDownloaded(characterId))
        return;
    const auto& definition = catalogue->GetCharacter(characterId).CharacterDefinition();
    for (const bool player2 : {false, true})
        if (pictureFighters_[player2 ? 1 : 0] == characterId)
            if (Engine::Image* display =
                    player2 ? p2SelectedCharacterDisplay.Get() : p1SelectedCharacterDisplay.Get())
                display->sprite = definition->selectionImage;
}

// The pick state is reset before the early return, so it is fresh even when no grid can be built.
void CharacterPickScreen::CreateCharacterButtons() {
    picksComplete = false;
    pictureFighters_ = {-1, -1};
    Engine::Transform* container = charactersContainer.Get();
    GameManager* game = GameManager::Instance();
    if (container == nullptr || game == nullptr)
        return;
    CharacterManager* catalogue = game->Get<CharacterManager>();

    // The roulette button is made first and so comes ahead of the fighters in the container. It
    // gathers the fighter buttons itself, in its Start.
    if (Engine::GameObject* random =
            Engine::Resources::Instantiate(randomCharacterSelectionButtonTemplate, container))
        if (auto* roulette = random->GetComponentInChildren<SelectRandomCharacter>(true))
            roulette->pickScreen = this;

    // Gives null when the template yields no object or holds no CharacterButton; the callers then
    // skip that cell. The screen is set here, before a caller sets the fighter's identifier.
    auto makeButton = [&]() -> CharacterButton* {
        Engine::GameObject* object =
            Engine::Resources::Instantiate(characterSelectionButtonTemplate, container);
        if (object == nullptr)
            return nullptr;
        auto* button = object->GetComponentInChildren<CharacterButton>(true);
        if (button != nullptr)
            button->pickScreen = this;
        return button;
    };

    // Counts the fighter buttons really made, not the saved entries, because the number of
    // placeholders is derived from it.
    int made = 0;
    if (const auto& owned = game->savedData().unlockedCharacters)
        for (const UnlockedCharacter& fighter : *owned) {
            // A fighter below level 3 gets no button of its own; not being counted in `made`, it
            // turns into a placeholder.
            if (fighter.level < 3)
                continue;
            // A saved game from another catalogue must not take the whole menu down.
            if (catalogue == nullptr || !catalogue->IsCharacterAvailable(fighter.id)) {
                Engine::Log::ErrorFormat(
                    "CharacterPickScreen: the saved fighter {0} is not in the catalogue",
                    fighter.id);
                continue;
            }
            if (CharacterButton* button = makeButton()) {
                button->SetCharacterIdentifier(fighter.id);
                ++made;
            }
        }

    // Fills the grid up to the size of the catalogue: 12 fighters with 5 buttons made give 7
    // placeholders. A zero or negative result adds none.
    const int placeholders = (catalogue != nullptr ? catalogue->CharacterCount() : 0) - made;
    // Placeholders must start unpressable: the roulette's Start tells them from real fighters by
    // this flag.
    for (int i = 0; i < placeholders; ++i)
        if (CharacterButton* button = makeButton())
            if (auto* control = button->GetComponent<Engine::Button>())
                control->interactable = false;
}

void CharacterPickScreen::DestroyCharacterButtons() {
    // The turn is static and outlives the grid, so it is reset ahead of the early return;
    // otherwise the next grid could open on player 2's turn.
    CharacterButton::player2turn = false;
    Engine::Transform* container = charactersContainer.Get();
    // Going with the whole scene: the children go too.
    if (container == nullptr || container->gameObject().IsDestroyed())
        return;
    // The children are gathered first, so the walk by index is over before any of them is touched.
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < container->childCount(); ++i)
        children.push_back(&container->GetChild(i)->gameObject());
    for (Engine::GameObject* child : children) {
        // Out of every search at once; the object itself goes at the end of the frame.
        child->SetActive(false);
        Engine::Destroy(child);
    }
}

// Reaches the container's direct children that carry a Button on their own object, which takes in
// more than the roulette's list of fighters.
void CharacterPickScreen::SetGridInteractable(bool value) {
    Engine::Transform* container = charactersContainer.Get();
    if (container == nullptr)
        return;
    for (int i = 0; i < container->childCount(); ++i)
        if (auto* button = container->GetChild(i)->gameObject().GetComponent<Engine::Button>())
            button->interactable = value;
}

// Once the picks are complete this locks the grid instead of opening it, so a late call can't
// allow another pick.
void CharacterPickScreen::MakeButtonsInteractable() {
    SetGridInteractable(!picksComplete);
}

// The flag outlasts the lock: SelectRandom and ShowButtons check it too, and it stays set until
// CreateCharacterButtons runs again.
void CharacterPickScreen::MarkPicksComplete() {
    picksComplete = true;
    SetGridInteractable(false);
}

// Works through the static SelectRandomCharacter::me, so it has no effect until a roulette button
// has run its Start.
void CharacterPickScreen::HideButtons() {
    SelectRandomCharacter::HideButtons();
}

void CharacterPickScreen::FadeInTransition() {
    StartRoutine(FadeIn());
}

// The order matters: destroying takes every child of the container, so doing it second would
// remove the new grid as well.
void CharacterPickScreen::FadeOutTransition() {
    DestroyCharacterButtons();
    CreateCharacterButtons();
    SetActive(p1SelectedCharacterNameText.Get(), false);
    SetActive(p2SelectedCharacterNameText.Get(), false);
    SetActive(p1SelectedCharacterDisplay.Get(), false);
    SetActive(p2SelectedCharacterDisplay.Get(), false);
    if (Engine::Animator* a = animator.Get())
        a->SetBool("Next", false);
}

void CharacterPickScreen::BackButtonAction() {
    OnBackButtonPress.Invoke();
    GameManager* game = GameManager::Instance();
    // Checked before the animator, so in online mode back ends the pairing even when the stage
    // panel is already showing.
    if (game != nullptr && game->gameMode == PlayMode::Online) {
        OnlinePairing::ShutDown(*game);
        LoadMainMenuOn(GameScreen::Main);
        return;
    }
    // FadeIn sets "Next" when it moves on to the stage panel, so the animator doubles as the
    // record of which step is showing: true goes back to the picks, false leaves for the home
    // screen.
    if (animator && animator->GetBool("Next")) {
        FadeOutTransition();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreenThatIs<HomeScreen>();
}

void CharacterPickScreen::GoStartFightPanel() {
    FightScreen::isStart = true;
    FightScreen::playerWon = false;
    StartRoutine(FadeOffAnim());
}

Engine::Routine CharacterPickScreen::FadeOffAnim() {
    if (Engine::Animator* a = animator.Get())
        a->SetBool("Fight", true);
    co_await Engine::WaitForSeconds(kFightHandOverSeconds);
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<FightScreen>();
}

// Timeline: the buttons fade from 0 s, the stage step begins at 2.0 s and the grid goes at 2.5 s.
// Back is locked throughout, so the player can't rebuild the grid or leave halfway.
Engine::Routine CharacterPickScreen::FadeIn() {
    if (Engine::Button* back = backButton.Get())
        back->interactable = false;
    // Each fade runs as a routine of its own button, side by side and not awaited; the wait below
    // gives them their time.
    for (CharacterButton* button : CharacterButtons())
        button->StartRoutine(button->FadeOff());
    co_await Engine::WaitForSeconds(kMoveOnSeconds);

    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetAmbientSoundLoop(false);
        audio->PlaySoundEffect(uiWhoose);
    }
    if (Engine::Animator* a = animator.Get())
        a->SetBool("Next", true);
    GameManager* game = GameManager::Instance();
    const bool story = game != nullptr && game->gameMode == PlayMode::Story;
    // Story mode shows no stage choice. ReadyButtonAction does what a press would do and calls
    // GoStartFightPanel, whose routine runs on the pick screen and not on the panel that is then
    // hidden.
    if (story) {
        StageManager* stages = game->Get<StageManager>();
        const int count = stages != nullptr && stages->stageSet ? stages->stageSet->Count() : 0;
        if (StagePanel* panel = stagePanel.Get()) {
            panel->currentStage = Engine::Random::Range(0, count);
            panel->ReadyButtonAction();
            panel->gameObject().SetActive(false);
        } else {
            // Without a panel there is no stage to set, but the fight still starts.
            GoStartFightPanel();
        }
    }
    co_await Engine::WaitForSeconds(kStagePanelArrivalSeconds);

    // In story mode the fight hand-over began 0.5 s ago and takes 1.0 s, so the grid goes before
    // the switch. Back stays locked there, while the other modes need it to return from the stage
    // panel.
    DestroyCharacterButtons();
    if (!story)
        if (Engine::Button* back = backButton.Get())
            back->interactable = true;
}
