/*
 * Carries the gym menu's clicks to whoever listens to its four button events, and keeps the time
 * of the current showing beside a flag that tells whether that time counts.
 */
#pragma once

#include "foundation/DateTime.h"
#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

class CharacterButton;

// The gym menu: practice, train, train skip and back.
class GymScreen : public BaseScreen {
public:
    Engine::Ref<CharacterButton> trainingCharacterDisplay;
    Engine::Ref<Engine::Text> trainingCharacterTime;
    Engine::Ref<Engine::GameObject> fastForwardButton;
    bool screenShowTimestampValid = false;
    // Starts as the construction time, so it proves nothing until screenShowTimestampValid is
    // true.
    Extensions::DateTime screenShowTimestamp = Extensions::DateTime::Now();
    float screenShowSeconds = 0;

    Engine::Event<> OnPracticeButtonPressed;
    Engine::Event<> OnTrainButtonPressed;
    Engine::Event<> OnTrainSkipButtonPressed;
    Engine::Event<> OnBackButtonPressed;

    static constexpr int kBackItem = 3;

    // 0 practice, 1 train, 2 train skip, anything else back.
    void GymMenuItemClick(int itemIndex);

    void Update() override;

protected:
    void OnShow() override { BaseScreen::OnShow(); }
    // The old timestamp stays in place; clearing the flag is what marks it as stale.
    void OnHide() override { screenShowTimestampValid = false; }
};
