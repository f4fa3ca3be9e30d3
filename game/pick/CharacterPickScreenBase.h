#pragma once

#include <memory>
#include <vector>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

// The fighter pick as its widgets (the grid's buttons, the random button, the stage panel, the
// selection marks) and the fight screen after it see it: the fields they read and the calls
// they make. The pick screen implements it; they include this, not the screen.
class CharacterPickScreenBase : public BaseScreen {
public:
    std::shared_ptr<Engine::AudioClip> uiSelection;
    std::shared_ptr<Engine::AudioClip> uiSelection2;
    std::shared_ptr<Engine::AudioClip> uiContinue;
    // The story's opponents, chapter by chapter.
    std::vector<int> storyChaptersCharacterIdentifiers;
    Engine::Ref<Engine::Text> p1SelectedCharacterNameText;
    Engine::Ref<Engine::Text> p2SelectedCharacterNameText;
    Engine::Ref<Engine::Image> p1SelectedCharacterDisplay;
    Engine::Ref<Engine::Image> p2SelectedCharacterDisplay;
    Engine::Ref<Engine::GameObject> characterScrollView;
    Engine::Ref<Engine::Button> backButton;

    // Makes every grid button pressable, placeholders and the random button included, unless
    // the picks are complete.
    virtual void MakeButtonsInteractable() = 0;
    virtual void FadeInTransition() = 0;
    virtual void GoStartFightPanel() = 0;
    // The random button's back, random and fighter buttons stop taking presses.
    virtual void HideButtons() = 0;

    // Whether the last pick of this grid is made: its buttons stay unpressable until the grid
    // is built again.
    virtual bool PicksComplete() const = 0;
    virtual void MarkPicksComplete() = 0;

    // The side's large picture is to show that fighter (-1: none): at once when its definition
    // is loaded, else when it arrives, unless the side has moved on to another fighter.
    virtual void SetPictureFighter(bool player2, int characterId) = 0;
    // A fighter's definition is there: the sides waiting for it show its selection image.
    virtual void ShowSelectionImage(int characterId) = 0;

    // The pick screen of the scene that holds `component`, else the active one.
    static CharacterPickScreenBase* Of(const Engine::Component& component);
};
