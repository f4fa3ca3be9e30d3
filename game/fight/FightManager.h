#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

class CharacterManager;
class GameCharacter;
class StageDefinition;
class StageManager;

// Prepares every fight: waits until both fighters' definitions and the stage definition are in
// memory, keeps them with the level overrides, then leaves for the scene "FenraPreloader".
// Lives below the game manager's object for the whole run.
class FightManager : public Engine::Component {
public:
    static constexpr int kMaxLevel = 5;

    std::shared_ptr<StageDefinition> stageDefinition;

    Engine::Event<> OnFightPreparationReady;
    Engine::Event<const std::string&> OnFightPreparationFail;

    // Player fighter, foe fighter, stage; an earlier preparation ends here. Returns at once.
    // The player's fighter starts with that share of its life (a fight that goes on from an
    // earlier one); every other request starts it whole.
    void RequestFight(int characterId0, int characterId1, int stageId,
                      float playerStartingLife = 1.0f);
    // The share of its life the player's fighter starts the prepared fight with.
    float PlayerStartingLife() const { return playerStartingLife_; }

    // Overrides stay in force across requests until cleared; values are clamped to 0..5.
    void SetFoeCustomLevel(int level);
    void SetFoeRegularLevel();
    void SetPlayerCustomLevel(int level);
    void SetPlayerRegularLevel();
    // The override when in force, else the fighter's catalogue level (0 with no fighter yet).
    int PlayerEffectiveLevel() const;
    int FoeEffectiveLevel() const;

    // The fighters of the last preparation that reached its end.
    GameCharacter* PlayerGameCharacter() const { return playerGameCharacter.get(); }
    GameCharacter* FoeGameCharacter() const { return foeGameCharacter.get(); }

    // How far the running preparation is.
    int LoadedCharacters() const { return loadedCharacters; }
    bool LoadedStage() const { return loadedStage; }
    bool IsPreparing() const { return phase_ != Phase::Idle; }

    void Awake() override;
    void OnDestroy() override;

    void CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId);
    void CharacterManager_OnCharacterDefinitionDownloadFail(const std::string& message);
    void StageManager_OnStageLoadSuccess(const std::shared_ptr<StageDefinition>& definition);
    void StageManager_OnStageLoadFail(const std::string& message);

private:
    enum class Phase { Idle, WaitingForCharacters, WaitingForStage };

    Engine::Routine StartPreparingFight(int characterId0, int characterId1, int stageId);
    void MarkReady(int characterId);
    // Whether a failure just reported answers a load this preparation asked for.
    bool OwnCharacterLoadFailed() const;
    bool OwnStageLoadFailed() const;
    void Fail(const std::string& message);
    CharacterManager* Characters();
    StageManager* Stages();

    std::shared_ptr<GameCharacter> playerGameCharacter;
    bool isPlayerLevelOverriden = false;
    int playerLevelOverrideValue = 0;
    std::shared_ptr<GameCharacter> foeGameCharacter;
    bool isFoeLevelOverriden = false;
    int foeLevelOverrideValue = 0;
    int loadedCharacters = 0;
    bool loadedStage = false;

    Phase phase_ = Phase::Idle;
    std::array<int, 2> requestedCharacters_{};
    std::array<bool, 2> readyCharacters_{};
    // The loads this preparation asked for (-1: none); a failure inside its own call is its own.
    std::array<int, 2> characterRequests_{-1, -1};
    int stageRequest_ = -1;
    bool requesting_ = false;
    int preparations_ = 0;
    int requestedStage_ = 0;
    float playerStartingLife_ = 1.0f;
    Engine::Ref<CharacterManager> characters_;
    Engine::Ref<StageManager> stages_;
};
