/*
 * Keeps one menu screen current and moves between screens with a routine. Start turns the screens
 * off and the decorations on, then runs the first switch; later requests pass an index check and
 * the transitioning flag before StartSwitching hides the old screen, waits, and shows the new one.
 */
#include "game/navigation/ScreenManager.h"

#include "foundation/Exceptions.h"

void ScreenManager::Start() {
    for (const auto& s : screens)
        if (BaseScreen* screen = s.Get())
            screen->gameObject().SetActive(false);
    for (const auto& d : decorations)
        if (BaseDecoration* decoration = d.Get())
            decoration->gameObject().SetActive(true);
    // A scene without that screen shows none rather than failing its first frame.
    if (initialScreenIndex < 0 || initialScreenIndex >= static_cast<int>(screens.size())) {
        Engine::Log::ErrorFormat("ScreenManager: there is no initial screen {0} among {1} screens",
                                 initialScreenIndex, screens.size());
        return;
    }
    StartRoutine(StartSwitching(initialScreenIndex, 0.0f));
}

void ScreenManager::CheckIndex(int screenIndex) const {
    if (screenIndex < 0 || screenIndex >= static_cast<int>(screens.size()))
        throw Extensions::ArgumentOutOfRangeException("screenIndex");
}

// Compares the dynamic type, so a screen derived from the requested class does not match.
int ScreenManager::IndexOfScreen(const std::type_info& type) const {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (BaseScreen* screen = screens[i].Get(); screen && typeid(*screen) == type)
            return static_cast<int>(i);
    return -1;
}

void ScreenManager::SwitchToScreen(int screenIndex) {
    // Checked ahead of the transition guard: a bad index throws even during a switch, when a good
    // one would be ignored.
    CheckIndex(screenIndex);
    if (transitioning)
        return;
    StartRoutine(StartSwitching(screenIndex, transitionTime));
}

// Remembers one step, not a history: after going from 0 to 2 it returns to 0, and the next call
// goes to 2 again.
void ScreenManager::SwitchToPreviousScreen() {
    if (transitioning)
        return;
    SwitchToScreen(previousScreenIndex);
}

// Has an effect only before Start, which reads the index once.
void ScreenManager::SetInitialScreen(int screenIndex) {
    CheckIndex(screenIndex);
    initialScreenIndex = screenIndex;
}

void ScreenManager::SetInteractable(bool value) {
    interactable = value;
    for (const auto& s : screens)
        if (BaseScreen* screen = s.Get())
            screen->SetInteractable(value);
}

Engine::Routine ScreenManager::StartSwitching(int target, float time) {
    previousScreenIndex = currentScreenIndex;
    if (previousScreenIndex >= 0 && previousScreenIndex < static_cast<int>(screens.size()))
        currentScreen = screens[static_cast<std::size_t>(previousScreenIndex)];
    currentScreenIndex = target;
    // Raised before Hide and lowered after the event, so a switch requested from OnHide, OnShow or
    // an OnScreenSwitch listener is dropped.
    transitioning = true;
    if (BaseScreen* old = currentScreen.Get())
        old->Hide();
    // Even without a transition time the new screen comes a frame later.
    if (time > 0)
        co_await Engine::WaitForSeconds(time);
    else
        co_await Engine::NextFrame();
    BaseScreen* next = screens[static_cast<std::size_t>(target)].Get();
    // An empty slot shows nothing, yet the index has moved on and the event is still raised.
    if (next != nullptr)
        next->Show();
    currentScreen = next;
    OnScreenSwitch.Invoke(target);
    transitioning = false;
}
