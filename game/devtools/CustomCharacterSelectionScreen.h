#pragma once

#include <memory>

#include "platform/fight/EngineScreens.h"
#include "platform/ui/Audio.h"

// The package's character selection screen of the older pairing: it launches the fight with
// the package's first two records and its first stage, both sides human.
class CustomCharacterSelectionScreen : public Fight::CharacterSelectionScreenComponent {
public:
    std::shared_ptr<Engine::AudioClip> moveCursorSound;
    std::shared_ptr<Engine::AudioClip> selectSound;
    std::shared_ptr<Engine::AudioClip> cancelSound;

    void DoFixedUpdate() override;
    void OnShow() override;

private:
    Engine::Routine StartLaunchingMultiplayerFight();
};
