/*
 * Routes named keys two ways: pause keys go to Pause, which presses a button on screen or the
 * engine's back key, and other keys go to the keyboard object. Callers pass names in the form
 * KeyName returns, since later comparisons are case-sensitive. BeforeFrame and AfterFrame go
 * around each frame, and an Escape pressed by Pause stays down until AfterFrame.
 */
#include "app/PlayerKeys.h"

#include <array>
#include <cctype>
#include <utility>

#include "app/GameView.h"
#include "game/fight/PauseGamePopup.h"
#include "platform/engine/Input.h"
#include "platform/fight/InputState.h"

namespace {

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The control of that object name on the view, when it can be pressed.
Engine::Selectable* Pressable(const GameView& view, std::string_view objectName) {
    for (const GameView::Item* item : view.Controls())
        if (item->objectName == objectName)
            return item->control.Get();
    return nullptr;
}

}  // namespace

PlayerKeys::PlayerKeys() : keyboard_(Fight::InputState::Player1()) {}

std::optional<std::string> PlayerKeys::KeyName(std::string_view name) {
    const std::string key = Lower(name);
    static constexpr std::array<std::pair<const char*, const char*>, 4> kArrows{
        {{"left", "LeftArrow"}, {"right", "RightArrow"}, {"up", "UpArrow"}, {"down", "DownArrow"}}};
    // Both forms are compared in lower case: "RIGHT" matches "right" and "RightArrow" matches
    // "rightarrow", and either returns "RightArrow".
    for (const auto& [shortName, own] : kArrows)
        if (key == shortName || key == Lower(own))
            return std::string(own);
    if (key == "escape" || key == "esc")
        return std::string("Escape");
    // The size check comes first, so an empty name never reaches key[0] and "zx" is not taken for
    // a key.
    if (key.size() == 1 && std::string_view("wasdzxcvjklip").find(key[0]) != std::string::npos)
        return key;
    return std::nullopt;
}

bool PlayerKeys::Pause(const std::string& key) {
    const GameView view = GameView::Capture();
    // The pause menu's way back into the fight, else the fight's own pause button: the same
    // buttons a touch would press, so the game decides when a fight may pause (never online).
    Engine::Selectable* control = nullptr;
    // The popup test comes before the index is used, as -1 marks a control outside popups. With
    // several matches the last one drawn wins.
    for (const GameView::Item* item : view.Controls())
        if (item->objectName == "ResumeButton" && item->popup >= 0 &&
            view.popups[static_cast<std::size_t>(item->popup)] == PauseGamePopup::Template.Name)
            control = item->control.Get();
    if (control == nullptr && view.fight)
        control = Pressable(view, "PauseButton");
    if (control != nullptr)
        return PressControl(*control);
    // P has no further meaning without a button to press, while Escape falls through to the back
    // key.
    if (key != "Escape")
        return false;
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    backKeyDown_ = true;
    return true;
}

bool PlayerKeys::Stroke(const std::string& key, double now) {
    if (IsPauseKey(key))
        return Pause(key);
    return keyboard_.Keystroke(key, now);
}

bool PlayerKeys::Press(const std::string& key) {
    if (IsPauseKey(key))
        return Pause(key);
    return keyboard_.Press(key);
}

void PlayerKeys::Release(const std::string& key) {
    // Pause keys never reach the keyboard object on press, so there is nothing to release there.
    if (!IsPauseKey(key))
        keyboard_.Release(key);
}

bool PlayerKeys::Hold(const std::string& key, double now, double seconds) {
    if (IsPauseKey(key))
        return Pause(key);
    return keyboard_.Hold(key, now, seconds);
}

void PlayerKeys::BeforeFrame(double now) {
    keyboard_.Update(now);
}

void PlayerKeys::AfterFrame() {
    if (!backKeyDown_)
        return;
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    backKeyDown_ = false;
}

void PlayerKeys::ReleaseAll() {
    keyboard_.ReleaseAll();
    // Also lets go of an Escape still down from Pause, without waiting for the frame to end.
    AfterFrame();
}
