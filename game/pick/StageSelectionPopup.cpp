/*
 * Fills a popup with the list of stages and draws one foe before the match. The stage identifiers
 * are loaded once in Awake; the up and down buttons then move a plain counter, which is turned
 * into a list item each time a stage is needed. Play hands three callbacks to the shared roulette:
 * one names the foe being shown, one reports the chosen stage, and the last closes the popup and
 * raises the result.
 */
#include "game/pick/StageSelectionPopup.h"

#include "foundation/system/collections/IListExtensions.h"
#include "game/content/AudioManager.h"
#include "game/content/CharacterManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/pick/FoeRoulette.h"
#include "platform/engine/Input.h"

namespace {

GameManager* Game() {
    return GameManager::Instance();
}

}  // namespace

void StageSelectionPopup::Awake() {
    Popup::Awake();
    if (GameManager* game = Game())
        if (StageManager* stages = game->Get<StageManager>())
            stageIdentifierList = stages->StageIdentifiers();
    ShowSelectedStage();
}

// The index may be negative or past the end, so it is wrapped here and not in the button handlers.
// Both callers check for an empty list first.
int StageSelectionPopup::SelectedStage() const {
    return Extensions::System::Colections::GetItemCyclic(stageIdentifierList, stageIndex);
}

void StageSelectionPopup::ShowSelectedStage() {
    GameManager* game = Game();
    StageManager* stages = game != nullptr ? game->Get<StageManager>() : nullptr;
    if (stages == nullptr || stageIdentifierList.empty())
        return;
    if (const GameStage* stage = stages->GetGameStage(SelectedStage())) {
        if (Engine::Image* image = stageImage.Get())
            image->sprite = stage->Preview();
        if (Engine::Text* label = stageText.Get())
            label->text = stage->Name();
    }
}

void StageSelectionPopup::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape))
        Close();
}

void StageSelectionPopup::SetPlayerCharacter(int characterIdentifier) {
    GameManager* game = Game();
    CharacterManager* catalogue = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    if (catalogue == nullptr || !catalogue->IsCharacterAvailable(characterIdentifier))
        return;
    // The lookup returns a reference, not a pointer, so availability has to be settled before this
    // call.
    const GameCharacter& fighter = catalogue->GetCharacter(characterIdentifier);
    if (Engine::Image* portrait = playerPortraitImage.Get())
        portrait->sprite = fighter.Portrait();
    if (Engine::Text* label = playerNameText.Get())
        label->text = fighter.Name();
}

void StageSelectionPopup::UpButtonAction() {
    ++stageIndex;
    ShowSelectedStage();
}

void StageSelectionPopup::DownButtonAction() {
    --stageIndex;
    ShowSelectedStage();
}

void StageSelectionPopup::PlayButtonAction() {
    StartRoutine(StartRoulette());
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect(buttonSound);
}

Engine::Routine StageSelectionPopup::StartRoulette() {
    // The stage is passed as a callback, not a value, so the roulette can read the index when it
    // needs it; an empty list yields stage 0.
    return FoeRoulette::Run(
        foePortraitImage, foeUnknownPlate,
        [this](int foe) {
            GameManager* game = Game();
            if (Engine::Text* label = foeNameText.Get())
                if (CharacterManager* catalogue =
                        game != nullptr ? game->Get<CharacterManager>() : nullptr)
                    label->text = catalogue->GetCharacter(foe).Name();
        },
        [this] { return stageIdentifierList.empty() ? 0 : SelectedStage(); },
        [this](int foe, int stage) {
            Close();
            OnStageSelected.Invoke(foe, stage);
        });
}
