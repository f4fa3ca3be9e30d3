#pragma once

#include <vector>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

// A stage list with a foe roulette (online menu scene data). Its result is raised as an event.
class StagePickScreen : public BaseScreen {
public:
    Engine::Ref<Engine::Image> stagePreviewImage;
    Engine::Ref<Engine::Image> playerPortraitImage;
    Engine::Ref<Engine::Image> foePortraitImage;
    Engine::Ref<Engine::GameObject> foeUnknownPlate;
    std::vector<int> stageIdentifierList;
    int selectedIndex = 0;
    Engine::Event<> OnBackButtonPress;
    // (foe fighter, stage)
    Engine::Event<int, int> OnStageWasSelected;

    void PreviousButtonAction();
    void NextButtonAction();
    void BackButtonAction();
    // Starts the foe roulette.
    void ContinueButtonAction();

protected:
    void Awake() override;

private:
    void ShowStage();
    Engine::Routine StartRoulette();
};
