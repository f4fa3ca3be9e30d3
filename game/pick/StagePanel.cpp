/*
 * Steps through the stages and confirms one for the fight. The choice lives in currentStage, which
 * story mode also writes directly before calling ReadyButtonAction. The pick screen is looked up
 * anew for each use and supplies the sounds, the back button and the switch to the fight.
 */
#include "game/pick/StagePanel.h"

#include "game/content/AudioManager.h"
#include "game/content/StageManager.h"
#include "game/core/FightHandOver.h"
#include "game/core/GameManager.h"
#include "game/pick/CharacterPickScreenBase.h"

void StagePanel::Awake() {
    me = this;
    // A move by 0 shows the current stage without changing it or playing a sound.
    ClickNextStage(0);
}

CharacterPickScreenBase* StagePanel::PickScreen() const {
    return CharacterPickScreenBase::Of(*this);
}

void StagePanel::ClickNextStage(int side) {
    StageManager* stages =
        GameManager::Instance() ? GameManager::Instance()->Get<StageManager>() : nullptr;
    const int count = stages != nullptr && stages->stageSet ? stages->stageSet->Count() : 0;
    // Passing an end lands on the opposite end, whatever the size of the step: with 5 stages, 4 +
    // 1 gives 0 and 0 - 1 gives 4.
    currentStage += side;
    if (currentStage < 0)
        currentStage = count - 1;
    if (currentStage > count - 1)
        currentStage = 0;
    // When the stage isn't found, the name and preview keep what they showed before.
    if (stages != nullptr)
        if (const GameStage* stage = stages->GetGameStage(currentStage)) {
            if (Engine::Text* label = stageNameText.Get())
                label->text = stage->Name();
            if (Engine::Image* preview = stagePreview.Get())
                preview->sprite = stage->Preview();
        }
    if (side == 0)
        return;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetAmbientSoundLoop(false);
        if (CharacterPickScreenBase* screen = PickScreen())
            audio->PlayAmbientSound(screen->uiSelection);
    }
}

void StagePanel::ReadyButtonAction() {
    CharacterPickScreenBase* screen = PickScreen();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetAmbientSoundLoop(false);
        if (screen != nullptr)
            audio->PlayAmbientSound(screen->uiContinue);
    }
    // The arrows are locked so that the stage can't change while the pick screen waits to switch
    // to the fight.
    if (Engine::Button* button = prev.Get())
        button->interactable = false;
    if (Engine::Button* button = next.Get())
        button->interactable = false;
    if (screen == nullptr) {
        FightScreenState::isStart = true;
        FightScreenState::playerWon = false;
        Engine::Log::Error("StagePanel: there is no character pick screen to hand the fight over");
        return;
    }
    // Locked before the hand-over starts, so back can't leave the screen during its wait.
    if (Engine::Button* back = screen->backButton.Get())
        back->interactable = false;
    screen->GoStartFightPanel();
}
