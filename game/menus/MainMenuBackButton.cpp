/*
 * Shows or hides the button by the index of the screen switched to, setting the animator's flag
 * and the canvas group's input together. Awake takes the input state from the animator's flag, so
 * the two agree before the first switch.
 */
#include "game/menus/MainMenuBackButton.h"

#include <array>

#include "foundation/system/IntegerExtensions.h"
#include "game/navigation/ScreenManager.h"

void MainMenuBackButton::Awake() {
    // A reference assigned beforehand is kept; an empty one is looked up on this object.
    if (!animator)
        animator = GetComponent<Engine::Animator>();
    if (!canvasGroup)
        canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (canvasGroup) {
        const bool shown = Shown();
        canvasGroup->interactable = shown;
        canvasGroup->blocksRaycasts = shown;
    }
    // Lives and dies with its scene, as the screen manager does.
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->OnScreenSwitch.Add(this, &MainMenuBackButton::ScreenManager_OnScreenSwitch);
}

bool MainMenuBackButton::Shown() const {
    // Without an animator this reports hidden, even after SetShown(true).
    return animator && animator->GetBool("Shown");
}

void MainMenuBackButton::SetShown(bool value) {
    if (animator)
        animator->SetBool("Shown", value);
    if (canvasGroup) {
        canvasGroup->interactable = value;
        canvasGroup->blocksRaycasts = value;
    }
}

void MainMenuBackButton::ScreenManager_OnScreenSwitch(int screenIndex) {
    static constexpr std::array<std::int32_t, 2> kBackScreens{3, 4};
    // Index 3 shows the button, while index 5 hides it.
    SetShown(Extensions::System::EqualsRange(screenIndex, kBackScreens));
}
