#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/navigation/BaseScreen.h"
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
class CharacterPickScreen : public BaseScreen {
public:
    std::shared_ptr<Engine::AudioClip> uiSelection;
    std::shared_ptr<Engine::AudioClip> uiSelection2;
    std::shared_ptr<Engine::AudioClip> uiWhoose;
    std::shared_ptr<Engine::AudioClip> uiContinue;
    // The two picks, handed over to the fight.
    static inline int player1CharacterID = 0;
    static inline int player2CharacterID = 0;
    // The story's opponents, chapter by chapter.
    std::vector<int> storyChaptersCharacterIdentifiers;
    std::string characterSelectionButtonTemplate;
    std::string randomCharacterSelectionButtonTemplate;
    Engine::Ref<Engine::Transform> charactersContainer;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<StagePanel> stagePanel;
    Engine::Ref<Engine::Text> p1SelectedCharacterNameText;
    Engine::Ref<Engine::Text> p2SelectedCharacterNameText;
    Engine::Ref<Engine::Image> p1SelectedCharacterDisplay;
    Engine::Ref<Engine::Image> p2SelectedCharacterDisplay;
    Engine::Event<> OnBackButtonPress;
    Engine::Event<int> OnContinueButtonPress;
    Engine::Ref<Engine::GameObject> characterScrollView;
    Engine::Ref<Engine::Button> backButton;

    void DestroyCharacterButtons();
    // Makes every grid button pressable, placeholders and the random button included, unless
    // the picks are complete.
    void MakeButtonsInteractable();
    void FadeInTransition();
    // Back from the stage panel: a fresh grid with player 1 to pick.
    void FadeOutTransition();
    void BackButtonAction();
    void GoStartFightPanel();

    // The fighter buttons of the grid, placeholders included.
    std::vector<CharacterButton*> CharacterButtons() const;
    // Whether the last pick of this grid is made: its buttons stay unpressable until the grid
    // is built again.
    bool PicksComplete() const { return picksComplete; }
    void MarkPicksComplete();

    // The side's large picture is to show that fighter (-1: none): at once when its definition
    // is loaded, else when it arrives, unless the side has moved on to another fighter.
    void SetPictureFighter(bool player2, int characterId);
    // A fighter's definition is there: the sides waiting for it show its selection image.
    void ShowSelectionImage(int characterId);

    // The pick screen of the scene that holds `component`, else the active one.
    static CharacterPickScreen* Of(const Engine::Component& component);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CharacterButton;
    void CreateCharacterButtons();
    Engine::Routine FadeIn();
    Engine::Routine FadeOffAnim();
    void SetGridInteractable(bool value);

    bool picksComplete = false;
    std::array<int, 2> pictureFighters_{-1, -1};
};
