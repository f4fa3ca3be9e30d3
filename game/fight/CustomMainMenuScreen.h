#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/fight/EngineScreens.h"
#include "platform/fight/GlobalInfo.h"
#include "platform/ui/Audio.h"

class GameCharacter;
class StageDefinition;

// The game's main menu of the fighting package, in the fight scene: instead of a menu it launches
// the prepared fight at once. It writes both fighters and the stage into the package's first two
// character records and first stage record, picks the package's mode, the life points, the
// rounds and the computer side, then starts, hosts or joins the fight.
class CustomMainMenuScreen : public Fight::MainMenuScreenComponent {
public:
    std::shared_ptr<Engine::AudioClip> selectSound;
    std::shared_ptr<Engine::AudioClip> cancelSound;
    std::shared_ptr<Engine::AudioClip> moveCursorSound;
    std::shared_ptr<Fight::GlobalInfo> globalInfo;

    static constexpr int kOnlineLifePoints = 1000;
    static constexpr const char* kNothingPreparedCaption = "The fight could not be prepared.";

    // Where the client of a local-network fight joins; the local-network client sets it.
    static inline std::function<std::string()> networkHostAddress;

    void OnShow() override;
    void DoFixedUpdate() override;

    // Life points of a fighter of the first level against one of the second.
    static int GetHealth(int levelOfCharacterToSet, int opponentLevel);

    // Writers of the package records (the launch's own steps).
    static void SetCharacter(Fight::CharacterInfo& record, const GameCharacter& fighter);
    static void SetStage(Fight::StageOptions& record, const StageDefinition& definition);

private:
    Engine::Routine StartLaunchingFight();
    // Nothing to launch: back to the menus, with a word to the player.
    void ReturnToMainMenu();
};
