#pragma once

#include <memory>
#include <vector>

#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A stage list with a foe roulette in a popup; it closes and raises its result.
class StageSelectionPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"StageSelectionPopup"};
    Engine::Ref<Engine::Image> stageImage;
    Engine::Ref<Engine::Text> stageText;
    std::shared_ptr<Engine::AudioClip> buttonSound;
    Engine::Ref<Engine::Image> playerPortraitImage;
    Engine::Ref<Engine::Text> playerNameText;
    Engine::Ref<Engine::Image> foePortraitImage;
    Engine::Ref<Engine::Text> foeNameText;
    Engine::Ref<Engine::GameObject> foeUnknownPlate;
    // Unbounded: the stage shown is the list item at it taken cyclically.
    int stageIndex = 0;
    std::vector<int> stageIdentifierList;
    // (foe fighter, stage)
    Engine::Event<int, int> OnStageSelected;

    // An identifier the catalogue lacks leaves the player's portrait and name as they were.
    void SetPlayerCharacter(int characterIdentifier);
    void UpButtonAction();
    void DownButtonAction();
    // Starts the foe roulette.
    void PlayButtonAction();

    void Update() override;

protected:
    void Awake() override;

private:
    void ShowSelectedStage();
    int SelectedStage() const;
    Engine::Routine StartRoulette();
};
