#pragma once

#include "game/navigation/Popup.h"
#include "platform/ui/Selectable.h"

// The pause menu of an offline fight: the fight stands still while it is open; it offers the
// music and sound switches, going on, and leaving for the main menu.
class PauseGamePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"PauseGamePopup"};
    Engine::Ref<Engine::Toggle> musicToggle;
    Engine::Ref<Engine::Toggle> soundToggle;

    void ClosePanel();
    // In story mode it asks first; otherwise the fight is abandoned, nothing recorded for it.
    void ReturnToMainMenu();
    void MusicSwitch(bool active);
    void SoundSwitch(bool active);

    void OnEnable() override;
    void Start() override;
};
