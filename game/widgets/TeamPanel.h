#pragma once

#include <string>
#include <vector>

#include "game/widgets/TeamCharacterDisplay.h"
#include "game/widgets/TeamCharacterHealthBar.h"
#include "platform/engine/Engine.h"

// A panel of three team members, each a display and, when asked, a health bar below it.
class TeamPanel : public Engine::Component {
public:
    static constexpr int kMemberCount = 3;

    std::string teamCharacterDisplayTemplate;
    std::string teamCharacterHealthBarTemplate;
    std::vector<Engine::Ref<TeamCharacterDisplay>> teamCharacterDisplays;
    std::vector<Engine::Ref<TeamCharacterHealthBar>> teamCharacterHealthBars;

    // Replaces the panel's children by three members: display, bar, display, bar, ... with
    // health bars, three displays without.
    void CreateControls(bool withEnergyBars);
    int TeamCharacterDisplayCount() const { return static_cast<int>(teamCharacterDisplays.size()); }
    int TeamCharacterHealthBarCount() const {
        return static_cast<int>(teamCharacterHealthBars.size());
    }
    // ArgumentOutOfRangeException for an index outside the members.
    TeamCharacterDisplay* GetCharacterDisplay(int index) const;
    TeamCharacterHealthBar* GetCharacterHealthBar(int index) const;
    void SetControlsResponsive(bool responsiveValue);
    // Toggles exactly the displays linked to that fighter.
    void ToggleCharacterDisplay(int characterIdentifier);
};
