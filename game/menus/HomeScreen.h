#pragma once

#include <memory>

#include "game/navigation/BaseScreen.h"
#include "platform/fight/GlobalInfo.h"

// The menu's home, the screen the other menu screens go back to; the main screen is the one.
// They switch to it by this type (ScreenManager::SwitchToScreenThatIs), which sits below all of
// them, so that none of them includes the main screen, which leads to each of them.
class HomeScreen : public BaseScreen {
public:
    // Says that a button's destination is not in this build of the menus.
    static void ReportMissingTarget(const char* button, const char* target);

    // What the story-start popup needs of the main screen: the package configuration the
    // difficulty goes to, and the difficulty panel of a new story.
    virtual std::shared_ptr<Fight::GlobalInfo> FightConfiguration() const { return nullptr; }
    virtual void ShowDifficultyPanel() {}
};
