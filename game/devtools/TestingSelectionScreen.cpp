/*
 * Leads a tester from mode to fighters to stage and then into the match scene. Awake builds one
 * button per catalogue fighter and subscribes to the download and stage events, which OnDestroy
 * undoes. The mode buttons set the game manager's gameMode, and OnPointerUp and StartMatch read it
 * back to decide whether one or two fighters are needed. StartMatch starts a routine that requests
 * the picks and waits on loadedCharacters, which the download handler raises, before loading the
 * scene.
 */
#include "game/devtools/TestingSelectionScreen.h"

#include <algorithm>

#include "foundation/engine/ui/FadeGroupExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/fight/CharacterPortrait.h"
#include "game/fight/FightManager.h"
#include "game/pick/CharacterButton.h"

namespace {

CharacterManager* Characters() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Get<CharacterManager>() : nullptr;
}

StageManager* Stages() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Get<StageManager>() : nullptr;
}

}  // namespace

// Scene references may be unset or already destroyed; such a group is skipped.
void TestingSelectionScreen::Show(const Engine::Ref<Engine::CanvasGroup>& group, bool shown) {
    if (Engine::CanvasGroup* g = group.Get()) {
        if (shown)
            Extensions::Engine::UI::ShowAndActivate(*g);
        else
            Extensions::Engine::UI::HideAndDeactivate(*g);
    }
}

void TestingSelectionScreen::Awake() {
    for (CharacterPortrait* portrait : {playerOne.Get(), playerTwo.Get()}) {
        if (portrait != nullptr) {
            portrait->SetCrossedOut(false);
            portrait->SetHealthBarActive(false);
        }
    }
    CharacterManager* characters = Characters();
    // The buttons need a catalogue, a holder and a template name. The event subscriptions further
    // down do not depend on the last two.
    if (characters != nullptr && selectionButtonHolder && !selectionButtonTemplate.empty()) {
        for (int id : characters->GetAllIdentifiers()) {
            Engine::GameObject* button = Engine::Resources::Instantiate(selectionButtonTemplate);
            // A template that cannot be created costs only this one button; the loop goes on to
            // the next fighter.
            if (button == nullptr)
                continue;
            button->transform().SetParent(selectionButtonHolder.Get(), false);
            if (auto* character = button->GetComponent<CharacterButton>())
                character->SetCharacterIdentifier(id);
            // The button's release is this screen's pick (its own has no pick screen here).
            if (auto* control = button->GetComponent<Engine::Button>()) {
                // The click handler holds a reference that can be tested instead of a bare `this`,
                // so a click after the screen is gone finds nothing and is ignored. `id` is
                // captured by value, giving each button its own fighter.
                Engine::Ref<TestingSelectionScreen> self = this;
                control->onClick.Add(
                    [self, id] {
                        if (TestingSelectionScreen* screen = self.Get())
                            screen->OnPointerUp(id);
                    },
                    this);
            }
        }
    }
    if (characters != nullptr) {
        characters->OnCharacterDefinitionDownloadSuccess.Add(
            this, &TestingSelectionScreen::CharacterManager_OnCharacterDefinitionDownloadSuccess);
        characters->OnCharacterDefinitionDownloadFail.Add(
            this, &TestingSelectionScreen::CharacterManager_OnCharacterDefinitionDownloadFail);
    }
    if (StageManager* stages = Stages()) {
        stages->OnStageLoadSuccess.Add(this,
                                       &TestingSelectionScreen::StageManager_OnStageLoadSuccess);
        stages->OnStageLoadFail.Add(this, &TestingSelectionScreen::StageManager_OnStageLoadFail);
    }
}

void TestingSelectionScreen::OnDestroy() {
    // With the game manager gone there is no catalogue or stage manager left to unsubscribe from.
    if (GameManager::Instance() == nullptr)
        return;
    if (CharacterManager* characters = Characters()) {
        characters->OnCharacterDefinitionDownloadSuccess.Remove(
            this, &TestingSelectionScreen::CharacterManager_OnCharacterDefinitionDownloadSuccess);
        characters->OnCharacterDefinitionDownloadFail.Remove(
            this, &TestingSelectionScreen::CharacterManager_OnCharacterDefinitionDownloadFail);
    }
    if (StageManager* stages = Stages()) {
        stages->OnStageLoadSuccess.Remove(this,
                                          &TestingSelectionScreen::StageManager_OnStageLoadSuccess);
        stages->OnStageLoadFail.Remove(this, &TestingSelectionScreen::StageManager_OnStageLoadFail);
    }
}

void TestingSelectionScreen::NormalButton() {
    if (GameManager* manager = GameManager::Instance())
        manager->gameMode = PlayMode::Versus;
    Show(onlineScreen, false);
    Show(characterSelectionScreen, true);
}

// Hosting and joining differ only in the isNetworkHost flag. Only one fighter is picked on this
// device, so the second player's label and portrait are hidden.
void TestingSelectionScreen::StartOnline(bool host) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->gameMode = PlayMode::Online;
        manager->isNetworkHost = host;
    }
    Show(onlineScreen, false);
    Show(characterSelectionScreen, true);
    if (Engine::Toggle* toggle = onlineActive.Get())
        toggle->SetIsOn(true);
    if (Engine::GameObject* label = playerTwoLabel.Get())
        label->SetActive(false);
    if (CharacterPortrait* portrait = playerTwo.Get())
        portrait->gameObject().SetActive(false);
}

void TestingSelectionScreen::HostOnlineButton() {
    StartOnline(true);
}

void TestingSelectionScreen::JoinOnlineButton() {
    StartOnline(false);
}

void TestingSelectionScreen::OnPointerUp(int characterId) {
    CharacterManager* characters = Characters();
    // An unavailable fighter changes nothing, so the same player can simply pick again.
    if (characters == nullptr || !characters->IsCharacterAvailable(characterId))
        return;
    GameCharacter& fighter = characters->GetCharacter(characterId);
    const GameManager* manager = GameManager::Instance();
    const bool online = manager != nullptr && manager->gameMode == PlayMode::Online;
    // Online, each pick belongs to player one, whatever selectingPlayerTwo says.
    const bool second = !online && selectingPlayerTwo;
    Engine::Ref<CharacterPortrait>& portrait = second ? playerTwo : playerOne;
    if (CharacterPortrait* p = portrait.Get())
        p->SetCharacterSprite(fighter.Portrait());
    (second ? playerTwoCharacter_ : playerOneCharacter_) = characterId;
    // In a local match the first pick only passes the turn. Picking 3 and then 5 stores 3 for
    // player one and stays here, then stores 5 for player two and moves on to the stages; online,
    // picking 3 moves on at once.
    if (!online && !second) {
        selectingPlayerTwo = true;
        return;
    }
    Show(characterSelectionScreen, false);
    Show(stageSelectionScreen, true);
}

void TestingSelectionScreen::StageButtonPressed(int /*index*/) {
    // Disabled before the match starts, because a second press would start another download
    // routine, and both would share loadedCharacters and awaited_.
    for (const auto& button : stageButtons)
        if (Engine::Button* b = button.Get())
            b->interactable = false;
    StartMatch();
}

void TestingSelectionScreen::StartMatch() {
    const GameManager* manager = GameManager::Instance();
    const bool online = manager != nullptr && manager->gameMode == PlayMode::Online;
    // One entry for an online match, two for a local one; the routine takes the number of
    // downloads to wait for from this list.
    std::vector<int> characters{playerOneCharacter_};
    if (!online)
        characters.push_back(playerTwoCharacter_);
    // The list is moved into a by-value parameter, so the routine owns it across its waits. A
    // reference would outlive this function's local vector.
    StartRoutine(StartDownloading(std::move(characters)));
}

Engine::Routine TestingSelectionScreen::StartDownloading(std::vector<int> characters) {
    // Each match counts its own downloads from 0.
    loadedCharacters = 0;
    // Forgets requests of an earlier match, so a late success for one of them is not counted
    // unless this match asks for the same fighter.
    awaited_.clear();
    const int count = static_cast<int>(characters.size());
    if (CharacterManager* catalogue = Characters()) {
        for (int id : characters) {
            if (!catalogue->IsCharacterAvailable(id))
                continue;
            // Noted before the request, so that a success raised during the call finds its
            // identifier in the list.
            awaited_.push_back(id);
            catalogue->RetrieveFullCharacter(id);
        }
    }
    // Checks once per frame and leaves the game running in between. For picks 3 and 5 the count is
    // 2, so the scene loads after the second success, in whichever order they come.
    while (loadedCharacters < count)
        co_await Engine::NextFrame();
    Engine::SceneManager::LoadScene(kMatchSceneIndex);
}

void TestingSelectionScreen::CharacterManager_OnCharacterDefinitionDownloadSuccess(
    int characterId) {
    // Only the downloads this match asked for count.
    auto it = std::find(awaited_.begin(), awaited_.end(), characterId);
    // The catalogue's event also reports downloads requested by others; counting those could load
    // the match before its own fighters are there.
    if (it == awaited_.end())
        return;
    // Removes one entry, not every equal one. If both players pick 3, the list holds 3 twice and
    // each success accounts for one of them, in step with a count of 2.
    awaited_.erase(it);
    ++loadedCharacters;
}

void TestingSelectionScreen::CharacterManager_OnCharacterDefinitionDownloadFail(
    const std::string& message) {
    Engine::Log::ErrorFormat("[TestingSelectionScreen] Full character was not loaded. {0}",
                             message);
}

void TestingSelectionScreen::StageManager_OnStageLoadSuccess(
    const std::shared_ptr<StageDefinition>& definition) {
    GameManager* manager = GameManager::Instance();
    // The loaded stage goes to the fight manager instead of being kept on this screen; without a
    // fight manager it is dropped.
    if (FightManager* fight = manager != nullptr ? manager->Get<FightManager>() : nullptr)
        fight->stageDefinition = definition;
}

void TestingSelectionScreen::StageManager_OnStageLoadFail(const std::string& message) {
    Engine::Log::ErrorFormat("[TestingSelectionScreen] Stage character was not loaded. {0}",
                             message);
}
