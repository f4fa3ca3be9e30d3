#pragma once

#include <typeinfo>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/TemplateAttribute.h"
#include "game/navigation/BaseDecoration.h"
#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"

class FightScreen;

// The menu scene's screens, one shown at a time, and its decorations. Each menu scene has its
// own manager, gone with the scene.
class ScreenManager : public Singleton<ScreenManager> {
public:
    static constexpr TemplateAttribute Template{"ScreenManager", false};
    static constexpr const char* TypeName = "ScreenManager";

    std::vector<Engine::Ref<BaseScreen>> screens;
    std::vector<Engine::Ref<BaseDecoration>> decorations;
    int initialScreenIndex = 0;
    float transitionTime = 0.5f;
    int currentScreenIndex = -1;
    int previousScreenIndex = -1;
    Engine::Ref<BaseScreen> currentScreen;
    bool transitioning = false;
    bool interactable = true;
    // Raised with the new index after each switch.
    Engine::Event<int> OnScreenSwitch;

    // Throws ArgumentOutOfRangeException ("screenIndex") for an index outside the list;
    // ignored while a switch is under way.
    void SwitchToScreen(int screenIndex);
    // The first screen whose type is exactly T; nothing happens without one.
    template <typename T>
    void SwitchToScreen() {
        if (const int index = IndexOfScreen(typeid(T)); index >= 0)
            SwitchToScreen(index);
    }
    void SwitchToPreviousScreen();
    void SetInitialScreen(int screenIndex);
    template <typename T>
    void SetInitialScreen() {
        if (const int index = IndexOfScreen(typeid(T)); index >= 0)
            SetInitialScreen(index);
    }
    // The first screen (decoration) whose type is exactly T, else nullptr.
    template <typename T>
    T* GetScreenOfType() const {
        const int index = IndexOfScreen(typeid(T));
        return index < 0 ? nullptr
                         : static_cast<T*>(screens[static_cast<std::size_t>(index)].Get());
    }
    // The first screen that is a T: of that class, or of one derived from it. A screen reaches
    // one above it this way, through a base it can include without including that screen.
    template <typename T>
    T* FindScreen() const {
        for (const auto& s : screens)
            if (auto* screen = dynamic_cast<T*>(s.Get()))
                return screen;
        return nullptr;
    }
    // Switches to the screen FindScreen<T> finds; nothing happens without one.
    template <typename T>
    void SwitchToScreenThatIs() {
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (dynamic_cast<T*>(screens[i].Get()) != nullptr) {
                SwitchToScreen(static_cast<int>(i));
                return;
            }
    }
    template <typename T>
    T* GetDecorationOfType() const {
        for (const auto& d : decorations)
            if (BaseDecoration* decoration = d.Get();
                decoration && typeid(*decoration) == typeid(T))
                return static_cast<T*>(decoration);
        return nullptr;
    }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    // Waits 0.9 s of game time, then sets the fight screen up again; the fight screen starts
    // it on the screen manager whenever it is hidden.
    template <typename Screen = FightScreen>
    Engine::Routine FightScreenReSetUp() {
        co_await Engine::WaitForSeconds(kFightScreenReSetUpSeconds);
        if (Screen* screen = GetScreenOfType<Screen>())
            screen->SetUp();
    }

    void Start() override;

    static constexpr double kFightScreenReSetUpSeconds = 0.9;

private:
    int IndexOfScreen(const std::type_info& type) const;
    void CheckIndex(int screenIndex) const;
    Engine::Routine StartSwitching(int target, float time);
};
