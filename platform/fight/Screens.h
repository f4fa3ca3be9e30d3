#pragma once

#include <array>
#include <string>

#include "platform/fight/Types.h"

namespace Fight {

enum class ScreenKind {
    MainMenu,
    CharacterSelection,
    BattleGUI,
    Pause,
    AfterBattle,
    ConnectionLost
};

// A screen of the package. The package shows and hides it and calls its fixed-step hook while
// it is shown; the game specialises the hooks.
class Screen {
public:
    virtual ~Screen() = default;

    virtual void OnShow() {}
    virtual void OnHide() {}
    // At every fixed step while shown.
    virtual void DoFixedUpdate() {}

    bool IsVisible() const { return visible_; }

    int optionCount = 0;  // selectable options, for the default navigation
    void SelectOption(int index);
    void SelectFirstOption() { SelectOption(0); }
    int SelectedOption() const { return selected_; }

    // Menu navigation on player 1's pad: vertical moves the highlight, button 1 selects and
    // button 2 cancels, each with its sound.
    void DefaultNavigationSystem(const AssetRef& moveCursorSound = {},
                                 const AssetRef& selectSound = {},
                                 const AssetRef& cancelSound = {});

protected:
    virtual void OnOptionSelected(int /*index*/) {}
    virtual void OnCancel() {}

private:
    friend class Package;
    bool visible_ = false;
    int selected_ = -1;
    float lastVertical_ = 0;
    bool lastSelect_ = false;
    bool lastCancel_ = false;
};

class MainMenuScreen : public Screen {};

class CharacterSelectionScreen : public Screen {};

// The in-fight interface: called at every event of the fight.
class BattleGUI : public Screen {
public:
    struct PlayerGUI {
        CharacterPtr character;
        float targetLife = 0;
        float totalLife = 0;
        int wonRounds = 0;
    };
    PlayerGUI player1;
    PlayerGUI player2;
    float timer = 0;
    std::string lastAlert;

    virtual void OnGameBegin(CharacterPtr player1, CharacterPtr player2, StagePtr stage);
    virtual void OnGameEnd(CharacterPtr winner, CharacterPtr loser);
    virtual void OnRoundBegin(int roundNumber);
    virtual void OnRoundEnd(CharacterPtr winner, CharacterPtr loser);
    virtual void OnLifePointsChange(float newValue, CharacterPtr character);
    virtual void OnTimer(float time);
    virtual void OnTimeOver();
    virtual void OnNewAlert(const std::string& msg, CharacterPtr character);

protected:
    PlayerGUI* Of(const CharacterPtr& character);
};

// Its own showing pauses the game; a game's screen may show something else instead.
class PauseScreen : public Screen {
public:
    void OnShow() override;
};

class AfterBattleScreen : public Screen {};

class VersusModeAfterBattleScreen : public AfterBattleScreen {};

class ConnectionLostScreen : public Screen {};

}  // namespace Fight
