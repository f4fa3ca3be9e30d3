#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FightView.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

// What a player sees at one moment: the scene, the shown screen, the open popups (in draw
// order) and the visible labels and pressable controls, in drawing order, markup removed.
struct GameView {
    struct Item {
        // A label's text, or a control's label (its object name without one, up to a first
        // '.': "Card.Morgax" shows as "Card", so a card keeps its fighter to itself).
        std::string text;
        std::string objectName;
        Engine::Ref<Engine::Selectable> control;  // empty for a plain label
        int number = 0;                           // controls count from 1
        int popup = -1;       // the index in `popups` of the popup it is part of; -1: none
        int owner = 0;        // a label inside a control: that control's number, else 0
        bool behind = false;  // drawn before a backdrop that covers the whole screen
        bool fight = false;   // part of the in-fight interface (drawn from `fight`)
    };

    std::string scene;
    std::string screen;
    std::vector<std::string> popups;
    std::vector<Item> items;
    std::optional<FightView> fight;
    // The last address the game opened (a store page), as the phone would show it.
    std::string openedUrl;
    // What covers the game while an advertisement plays, in the player's language; else empty.
    std::string advert;
    // Objects drawn with a material the build cannot draw (no shader of that name).
    std::vector<std::string> invalidMaterials;
    // Whether the popup on top acts on the device's back key (Escape).
    bool backKey = false;
    // Whose pick the fighter grid takes now, where the screen itself does not say it.
    std::string whosePick;

    // The view of the running game.
    static GameView Capture();
    // The same into `view`, reusing the room its lists and texts already have.
    static void CaptureInto(GameView& view);

    std::vector<const Item*> Controls() const;
    // The control with that number; null when there is none.
    const Item* Control(int number) const;
    // Whether a label or control shows `text` (a substring), or a control is the object of that
    // name (as `press` finds it).
    bool Shows(std::string_view text) const;
    // The text block printed for the player; two views print alike exactly when they match.
    std::string Render() const;
    // Whether the two would print alike (without printing them).
    bool PrintsAs(const GameView& other) const;
};

// Keeps the controls' numbers for as long as the same screen is shown (the same scene, screen
// and popups, and no more controls new to it than kept from it): a control keeps the number it was
// first shown with, and one that becomes pressable later takes a number no control has had on this
// screen, so a number read is the number to type for as long as the control is there.
class ControlNumbers {
public:
    // Renumbers the view's controls (and the labels they own).
    void Apply(GameView& view);
    // The highest number given on the screen shown.
    int Highest() const { return highest_; }

private:
    std::string shown_;  // the screen the numbers are of
    std::vector<std::pair<Engine::Ref<Engine::Selectable>, int>> given_;
    int highest_ = 0;
};

// The control numbered `number` on the view on screen (`shown`) when the game's view now still
// has that same control, with that number and label; else null, and the press is refused.
Engine::Selectable* SameControl(const GameView& shown, const GameView& now, int number);

// Presses a control as a touch would (a button's click, a toggle's flip); false when it did not
// take the press.
bool PressControl(Engine::Selectable& control);
