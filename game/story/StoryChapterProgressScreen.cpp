/*
 * Draws the running chapter from the story manager's state and turns presses into changes of that
 * state. UpdateFromStoryModeManager rebuilds the map and its buttons, settles a lost fight and
 * then shows health and lives; accepting a heal or a revive runs it again. A press on a combat
 * button arrives through a static event and picks the node to fight. The battle button only locks
 * the screen and raises an event, and a preparation failure from the fight manager unlocks it
 * again.
 */
#include "game/story/StoryChapterProgressScreen.h"

#include "foundation/engine/TransformExtensions.h"
#include "foundation/system/IntegerExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/story/HealPopup.h"
#include "game/story/RevivePopup.h"
#include "game/story/StoryChapter.h"
#include "game/story/StoryCombatButton.h"
#include "game/story/StoryModeManager.h"
#include "game/widgets/ChildEnabler.h"
#include "game/widgets/TeamCharacterHealthBar.h"
#include "services/identity/IdentityManager.h"

// Looked up on every call and null without a game manager, so callers test the result before use.
StoryModeManager* StoryChapterProgressScreen::Story() const {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<StoryModeManager>() : nullptr;
}

void StoryChapterProgressScreen::Awake() {
    BaseScreen::Awake();
    StoryCombatButton::OnPress.Add(this, &StoryChapterProgressScreen::StoryCombatButton_OnPress);
    // The fight manager is kept in a reference so that OnDestroy unsubscribes from the same object
    // that was subscribed to here.
    if (GameManager* game = GameManager::Instance())
        fights_ = game->Get<FightManager>();
    if (FightManager* fights = fights_.Get()) {
        fights->OnFightPreparationFail.Add(
            this, &StoryChapterProgressScreen::FightManager_OnFightPreparationFail);
        fights->OnFightPreparationReady.Add(
            this, &StoryChapterProgressScreen::FightManager_OnFightPreparationReady);
    }
}

void StoryChapterProgressScreen::OnDestroy() {
    // This event is static and outlives the screen, so the handler is removed before the early
    // return below; otherwise a later press would call into a destroyed screen.
    StoryCombatButton::OnPress.Remove(this, &StoryChapterProgressScreen::StoryCombatButton_OnPress);
    // Without a game manager in the scene the fight manager is left alone, as it is reached
    // through the game manager and may be going down with it.
    if (Engine::FindObjectOfType<GameManager>() == nullptr)
        return;
    if (FightManager* fights = fights_.Get()) {
        fights->OnFightPreparationFail.Remove(
            this, &StoryChapterProgressScreen::FightManager_OnFightPreparationFail);
        fights->OnFightPreparationReady.Remove(
            this, &StoryChapterProgressScreen::FightManager_OnFightPreparationReady);
    }
}

void StoryChapterProgressScreen::OnShow() {
    RefreshItemButtons();
}

// Heal is open only below full health and revive only below the maximum of lives: health 1.0 with
// 2 lives closes both, health 0.8 with 1 life opens both. UpdateFromStoryModeManager does not call
// this, so a change of health or lives needs it as well.
void StoryChapterProgressScreen::RefreshItemButtons() {
    StoryModeManager* story = Story();
    if (story == nullptr)
        return;
    if (Engine::Button* heal = healButton.Get())
        heal->interactable = story->playerCharacterHealth < kFullAbove;
    if (Engine::Button* revive = reviveButton.Get())
        revive->interactable = story->playerCharacterLifes < StoryModeManager::kMaxLifes;
}

// Does more than redraw: when the fighter's health is spent it also takes a life or ends the
// chapter, so calling it can change the run.
void StoryChapterProgressScreen::UpdateFromStoryModeManager() {
    StoryModeManager* story = Story();
    if (story == nullptr)
        return;
    Engine::Transform* area = mapArea.Get();
    // The combat buttons are children of the map's nodes, so destroying the map takes them along.
    // The references to both are dropped before anything new is made.
    if (area != nullptr)
        Extensions::Engine::DestroyChildren(*area);
    chapterMapInstance = nullptr;
    chapterStoryCombatButtons.clear();
    if (StoryChapter* chapter = story->CurrentStoryChapterTemplate(); chapter != nullptr) {
        // The chapter held by the story manager is a prototype; its object's name is the resource
        // name from which a fresh map is made.
        Engine::GameObject* map = Engine::Resources::Instantiate(chapter->gameObject().name());
        if (map != nullptr) {
            if (area != nullptr)
                map->transform().SetParent(area, false);
            chapterMapInstance = map->GetComponent<StoryChapter>();
        }
    }
    if (StoryChapter* instance = chapterMapInstance.Get()) {
        // Story() returned a manager above, which it does only when the game manager exists, so
        // the instance is used here without a test.
        CharacterManager* characters = GameManager::Instance()->Get<CharacterManager>();
        for (const auto& each : instance->storyNodes) {
            StoryNode* node = each.Get();
            auto* combat =
                node != nullptr ? node->gameObject().GetComponent<StoryCombatNode>() : nullptr;
            // Nodes without a combat component, such as reward nodes, get no button.
            if (combat == nullptr)
                continue;
            Engine::GameObject* made = Engine::Resources::Instantiate(storyCombatButtonTemplate);
            auto* button = made != nullptr ? made->GetComponent<StoryCombatButton>() : nullptr;
            if (button == nullptr)
                continue;
            // The identifier is what a press sends back, and it is the only tie between this
            // button and the prototype's node.
            button->identifier = combat->Identifier();
            if (characters != nullptr &&
                characters->IsCharacterAvailable(combat->EnemyIdentifier()))
                button->SetPortrait(characters->GetCharacter(combat->EnemyIdentifier()).Portrait());
            // Selection comes before placing because SetSelected writes the background colour and
            // would wipe the green that PlaceOn gives the final node.
            button->SetSelected(false);
            button->PlaceOn(combat->transform());
            chapterStoryCombatButtons.emplace_back(button);
        }
    }

    // Lives count the spare tries. Starting from 2 with no revive, the first defeat leaves 1 and
    // the second leaves 0, each with health back at full; the third finds 0 - 1 below zero and
    // loses the chapter.
    if (story->playerCharacterHealth < kSpentBelow) {
        if (story->playerCharacterLifes - 1 < 0) {
            story->playerCharacterLifes = 0;
            if (PopupManager* popups = PopupManager::Instance())
                if (auto* box = popups->ShowPopup<MessageBoxPopup>()) {
                    box->SetTitleText(Localization::GetString("Popup.ChapterLose.Title"));
                    box->SetCaptionText(Localization::GetString("Popup.ChapterLose.Caption"));
                    box->SetButtonText(Localization::GetString("UI.Button.Continue"));
                    // The chapter's end is announced only once the player closes the box.
                    box->OnPopupClose.Add(this,
                                          &StoryChapterProgressScreen::ChapterLostBox_OnPopupClose);
                }
        } else {
            story->SetCurrentLifes(story->playerCharacterLifes - 1);
            story->SetCurrentHealth(1.0f);
        }
    }
    // Read after the life has been settled, so the bar and the life count show the restored values
    // and not the spent health.
    if (TeamCharacterHealthBar* bar = characterHealth.Get())
        bar->SetFillRatio(story->playerCharacterHealth);
    if (ChildEnabler* lifes = characterLifes.Get())
        lifes->SetEnabledChildCount(story->playerCharacterLifes);
}

void StoryChapterProgressScreen::ChapterLostBox_OnPopupClose() {
    OnCurrentStoryChapterEnd();
}

// The node is looked up by identifier in the chapter's prototype, not in the map instance on
// screen. The story manager therefore holds a node that survives the next rebuild of the map.
void StoryChapterProgressScreen::StoryCombatButton_OnPress(int nodeIdentifier) {
    StoryModeManager* story = Story();
    StoryChapter* chapter = story != nullptr ? story->CurrentStoryChapterTemplate() : nullptr;
    StoryNode* node = chapter != nullptr ? chapter->GetNode(nodeIdentifier) : nullptr;
    auto* combat = node != nullptr ? node->gameObject().GetComponent<StoryCombatNode>() : nullptr;
    if (combat == nullptr)
        return;
    story->InitializeStoryCombat(combat);
    // Passing over all buttons clears the former choice and sets the new one in the same loop.
    for (const auto& each : chapterStoryCombatButtons)
        if (StoryCombatButton* button = each.Get())
            button->SetSelected(button->Identifier() == nodeIdentifier);
}

// Locks the screen and changes the label before raising the event, so if a listener's request
// fails at once, the failure handler's unlocking and label come last and stay.
void StoryChapterProgressScreen::BattleButtonAction() {
    SetInteractable(false);
    if (Engine::Text* label = battleButtonText.Get())
        label->text = Localization::GetString("UI.Button.Loading");
    OnBattleButtonPress();
}

void StoryChapterProgressScreen::FightManager_OnFightPreparationFail(const std::string& message) {
    // Failures of fights asked for elsewhere in the scene are not this screen's to show.
    if (!Shown())
        return;
    SetInteractable(true);
    if (Engine::Text* label = battleButtonText.Get())
        label->text = Localization::GetString("UI.Button.Battle");
    if (PopupManager* popups = PopupManager::Instance())
        if (auto* box = popups->ShowPopup<MessageBoxPopup>()) {
            box->SetTitleText("Error");
            box->SetCaptionText(message);
            box->SetButtonText(Localization::GetString("UI.Button.OK"));
        }
}

void StoryChapterProgressScreen::ReturnButtonAction() {
    OnReturnButtonPress();
}

// Shared end of both accepts: saves, then redraws the whole screen, which also makes the combat
// buttons anew and unselected.
void StoryChapterProgressScreen::AfterItemUsed() {
    GameManager* game = GameManager::Instance();
    // Healing costs nothing here, so the gems the upper bar shows stay as they are.
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
    UpdateFromStoryModeManager();
    RefreshItemButtons();
}

void StoryChapterProgressScreen::HealPopup_OnPopupAccept() {
    // The setter clamps the sum: 0.3 becomes 0.8, while 0.7 would give 1.2 and stops at 1.0.
    if (StoryModeManager* story = Story())
        story->SetCurrentHealth(story->CurrentHealth() + kHealAmount);
    AfterItemUsed();
}

void StoryChapterProgressScreen::RevivePopup_OnPopupAccept() {
    if (StoryModeManager* story = Story())
        story->SetCurrentLifes(story->CurrentLifes() + 1);
    AfterItemUsed();
}

// Opening the dialog changes nothing in the run; health moves only when the popup's accept event
// reaches the handler added here.
void StoryChapterProgressScreen::ShowHealDialog(int characterIdentifier) {
    PopupManager* popups = PopupManager::Instance();
    CharacterManager* characters = GameManager::Instance()->Get<CharacterManager>();
    if (popups == nullptr || characters == nullptr)
        return;
    if (auto* popup = popups->ShowPopup<HealPopup>()) {
        popup->SetCharacterData(characters->GetCharacter(characterIdentifier));
        popup->OnPopupAccept.Add(this, &StoryChapterProgressScreen::HealPopup_OnPopupAccept);
    }
}

// Works as the heal dialog does, with the life added on accept.
void StoryChapterProgressScreen::ShowReviveDialog(int characterIdentifier) {
    PopupManager* popups = PopupManager::Instance();
    CharacterManager* characters = GameManager::Instance()->Get<CharacterManager>();
    if (popups == nullptr || characters == nullptr)
        return;
    if (auto* popup = popups->ShowPopup<RevivePopup>()) {
        popup->SetCharacterData(characters->GetCharacter(characterIdentifier));
        popup->OnPopupAccept.Add(this, &StoryChapterProgressScreen::RevivePopup_OnPopupAccept);
    }
}
