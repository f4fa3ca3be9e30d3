/*
 * Declares a screen whose model display depends on the character manager: its download event calls
 * back into the screen, so the subscription made in Awake must be undone in OnDestroy. The holder
 * and model references are set when a model is shown.
 */
#pragma once

#include <string>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

class CharacterButton;
class CharacterManager;
class GameCharacter;

// The player's unlocked fighters and a model of one of them in the scene, under the object
// tagged "Respawn".
class CharacterTrainScreen : public BaseScreen {
public:
    static constexpr const char* kModelHolderTag = "Respawn";
    static constexpr const char* kModelShader = "Mobile/Bumped Diffuse";
    static constexpr float kModelScale = 5.1f;

    // Resource name handed to Resources::Instantiate, once per unlocked fighter.
    std::string characterSelectionButtonTemplate;
    Engine::Ref<Engine::Transform> characterSelectionButtonHolder;
    Engine::Ref<Engine::Text> selectedCharacterNameText;
    Engine::Ref<CharacterButton> selectedCharacterDisplay;
    // Reassigned by ShowModel from the tag, and null when no object carries it.
    Engine::Ref<Engine::Transform> characterHolder;
    Engine::Ref<Engine::GameObject> characterModel;

    Engine::Event<> OnBackButtonPress;
    Engine::Event<int> OnTrainButtonPress;

    void BackButtonAction();
    void TrainButtonAction();

    void CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    friend class CharacterTrainScreenTest;
    void ShowSelectedCharacterInfo(const GameCharacter& character);
    void ShowModel(int characterId);
    void ClearModelHolder();
    CharacterManager* Characters() const;

    // The manager subscribed to in Awake, null if there was none.
    Engine::Ref<CharacterManager> catalogue_;
};
