/*
 * Shows the saved gem total and animates changes to it: enabling jumps straight to the saved
 * value, and FixedUpdate then closes any later gap.
 */
#include "game/shop/ShowDragonSouls.h"

#include <string>

#include "game/core/GameManager.h"

void ShowDragonSouls::OnEnable() {
    if (GameManager* game = GameManager::Instance())
        currentSouls = game->savedData().dragonSouls;
    ShowValue();
}

void ShowDragonSouls::FixedUpdate() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    const std::int32_t saved = game->savedData().dragonSouls;
    if (saved == currentSouls)
        return;
    // From 100 to 350 takes 250 fixed steps; spending counts down the same way.
    currentSouls += saved > currentSouls ? 1 : -1;
    ShowValue();
}

void ShowDragonSouls::ShowValue() {
    if (Engine::Text* text = soulsText.Get())
        text->text = std::to_string(currentSouls);
}
