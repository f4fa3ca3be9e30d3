#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

// What a player sees at one moment: the scene, the shown screen, the open popups (in draw
// order) and the visible labels and pressable controls, in drawing order, markup removed.
struct GameView {
    struct Item {
        std::string text;  // a label's text, or a control's label (its object name without one)
        std::string objectName;
        Engine::Ref<Engine::Selectable> control;  // empty for a plain label
        int number = 0;                           // controls count from 1
    };

    std::string scene;
    std::string screen;
    std::vector<std::string> popups;
    std::vector<Item> items;
    // The last address the game opened (a store page), as the phone would show it.
    std::string openedUrl;
    // Objects drawn with a material the build cannot draw (no shader of that name).
    std::vector<std::string> invalidMaterials;

    // The view of the running game.
    static GameView Capture();

    std::vector<const Item*> Controls() const;
    // Whether a label or control shows `text` (a substring).
    bool Shows(std::string_view text) const;
    // The text block printed for the player; two views print alike exactly when they match.
    std::string Render() const;
};
