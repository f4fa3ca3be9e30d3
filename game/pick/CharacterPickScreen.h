#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/FightHandOver.h"
#include "game/pick/CharacterPickScreenBase.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class CharacterButton;
class StagePanel;

// The fighter pick: a grid of the owned fighters, player 1's pick and then player 2's (the
// computer foe in versus), a random roulette, and the hand-over to the stage panel and the
// fight screen. In story mode the foe is the first story opponent; in online mode each device
// picks only its own fighter and reports it to the other one.
class CharacterPickScreen : public CharacterPickScreenBase, public FighterPicks {
public:
    std::shared_ptr<Engine::AudioClip> uiWhoose;
    std::string characterSelectionButtonTemplate;
    std::string randomCharacterSelectionButtonTemplate;
    Engine::Ref<Engine::Transform> charactersContainer;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<StagePanel> stagePanel;
    Engine::Event<> OnBackButtonPress;
    Engine::Event<int> OnContinueButtonPress;

    void DestroyCharacterButtons();
    void MakeButtonsInteractable() override;
    void FadeInTransition() override;
    // Back from the stage panel: a fresh grid with player 1 to pick.
    void FadeOutTransition();
    void BackButtonAction();
    void GoStartFightPanel() override;
    void HideButtons() override;

    // The fighter buttons of the grid, placeholders included.
    std::vector<CharacterButton*> CharacterButtons() const;
    bool PicksComplete() const override { return picksComplete; }
    void MarkPicksComplete() override;

    void SetPictureFighter(bool player2, int characterId) override;
    void ShowSelectionImage(int characterId) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateCharacterButtons();
    Engine::Routine FadeIn();
    Engine::Routine FadeOffAnim();
    void SetGridInteractable(bool value);

    bool picksComplete = false;
    std::array<int, 2> pictureFighters_{-1, -1};
};
