/*
 * Declares the screen that shows a chapter in progress. Its public references are the widgets it
 * fills, each tested before use, and its three events hand the decisions to start a fight, leave
 * or finish the chapter to whoever listens. The run itself is kept in the story manager.
 */
#pragma once

#include <string>
#include <vector>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class CharacterButton;
class ChildEnabler;
class FightManager;
class StoryChapter;
class StoryCombatButton;
class StoryModeManager;
class TeamCharacterHealthBar;

// The current chapter's map with a button on each combat node, the story fighter's health and
// lives, heal and revive, and the battle button.
class StoryChapterProgressScreen : public BaseScreen {
public:
    // Health under this counts as spent; the margin spares the code an exact comparison of a float
    // with zero.
    static constexpr float kSpentBelow = 0.0001f;
    // Health from here up counts as full and closes the heal button.
    static constexpr float kFullAbove = 0.9999f;
    static constexpr float kHealAmount = 0.5f;

    Engine::Ref<CharacterButton> characterButton;
    Engine::Ref<TeamCharacterHealthBar> characterHealth;
    Engine::Ref<ChildEnabler> characterLifes;
    Engine::Ref<Engine::Transform> mapArea;
    // Resource name from which one button per combat node is made.
    std::string storyCombatButtonTemplate;
    Engine::Ref<Engine::Button> healButton;
    Engine::Ref<Engine::Button> reviveButton;
    Engine::Ref<Engine::Button> battleButton;
    Engine::Ref<Engine::Text> battleButtonText;
    // The map now under mapArea; null when the chapter has none or it could not be made.
    Engine::Ref<StoryChapter> chapterMapInstance;
    // In the order of the map's nodes, with nodes that got no button left out, so positions here
    // do not match positions in storyNodes.
    std::vector<Engine::Ref<StoryCombatButton>> chapterStoryCombatButtons;

    Engine::Event<> OnBattleButtonPress;
    Engine::Event<> OnReturnButtonPress;
    // Raised when the box telling of the lost chapter closes.
    Engine::Event<> OnCurrentStoryChapterEnd;

    void UpdateFromStoryModeManager();
    void ResetSelectionStatus() {}
    void UpdateBattleButton() {}
    void BattleButtonAction();
    void ReturnButtonAction();
    void HealButtonAction() {}
    void ReviveButtonAction() {}

    void StoryCombatButton_OnPress(int nodeIdentifier);
    void FightManager_OnFightPreparationFail(const std::string& message);
    void FightManager_OnFightPreparationReady() {}
    // The heal and revive dialogs' accepts: half the health back, or one life, within the
    // clamps.
    void HealPopup_OnPopupAccept();
    void RevivePopup_OnPopupAccept();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;

private:
    void RefreshItemButtons();
    void ShowHealDialog(int characterIdentifier);
    void ShowReviveDialog(int characterIdentifier);
    void AfterItemUsed();
    void ChapterLostBox_OnPopupClose();
    StoryModeManager* Story() const;

    Engine::Ref<FightManager> fights_;
};
