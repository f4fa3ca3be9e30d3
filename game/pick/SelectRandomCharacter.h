#pragma once

#include <vector>

#include "platform/engine/Engine.h"

class CharacterButton;
class CharacterPickScreenBase;

// The random button of the pick grid: a roulette over the pressable fighter buttons.
class SelectRandomCharacter : public Engine::Component {
public:
    // The random button of the current grid.
    static inline Engine::Ref<SelectRandomCharacter> me;
    std::vector<Engine::Ref<CharacterButton>> characterButtons;
    int totalButtons = 0;
    Engine::Ref<CharacterPickScreenBase> pickScreen;

    void SelectRandom();
    // The pick screen's back button, the random button and the pressable fighter buttons.
    static void ShowButtons();
    static void HideButtons();

    void Start() override;

private:
    Engine::Routine StartRoulette();
    static void SetButtonsInteractable(bool value);
};
