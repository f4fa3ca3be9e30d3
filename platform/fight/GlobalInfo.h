#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/fight/CharacterInfo.h"
#include "platform/fight/StageOptions.h"
#include "platform/fight/Types.h"

namespace Fight {

struct RoundOptions {
    int totalRounds = 3;
    float roundTime = 99;           // in-fight seconds; infinity: no time limit
    float timerSpeed = 1;           // in-fight seconds per second of game time
    float introDelay = 1.5f;        // seconds from a round's begin to the fight
    float endRoundDelay = 2.0f;     // seconds from a knock-out or time over to what follows
    float afterBattleDelay = 1.0f;  // seconds from the game's end to the after-battle screen
    float p1XPosition = -4;
    float p2XPosition = 4;
    bool resetLifePoints = true;
};

struct AIOptions {
    AIDifficultyLevel difficulty = AIDifficultyLevel::Normal;
};

// Texts of the package's alerts. "%round%", "%combo%" and "%character%" are filled in by the
// battle interface; an empty text raises no alert.
struct LanguageOptions {
    std::string languageName = "English";
    std::string round = "Round %round%";
    std::string finalRound = "Final Round";
    std::string fight = "Fight!";
    std::string firstHit = "First Hit!";
    std::string combo = "%combo% Hit Combo!";
    std::string ko = "K.O.";
    std::string perfect = "Perfect!";
    std::string timeOver = "";
    std::string victory = "%character% Wins!";
};

struct GUIOptions {
    bool hasGauge = true;
    // Templates of the six screens, handed to the screen factory.
    std::string mainMenuScreen = "MainMenuScreen";
    std::string characterSelectionScreen = "CharacterSelectionScreen";
    std::string battleGUI = "BattleGUI";
    std::string pauseScreen = "PauseScreen";
    std::string afterBattleScreen = "VersusModeAfterBattleScreen";
    std::string connectionLostScreen = "ConnectionLostScreen";
};

struct GameplayOptions {
    float frameRate = 60;  // move frames per second of game time
    float gravity = 30;
    float chipDamageRatio = 0.1f;  // share of a blocked move's damage still taken
    float gaugeGainOnHit = 8;
    float gaugeGainOnBlock = 3;   // for the attacker
    float gaugeGainOnDamage = 4;  // for the one hit
    float gaugeGainOnBlocking = 2;
    float frictionScale = 0.2f;  // ground friction to deceleration of a push
    int chainGraceFrames = 12;   // after a move ends, how long a follow-up may still come
    float hitHeight = 2.0f;      // the largest height difference at which a move connects
};

// The link of a network game: the host listens on its own port, the client joins it there.
struct NetworkOptions {
    std::uint16_t port = 4568;
    std::string listenAddress{};  // of the host; empty: every interface
    // Seconds of game time the host waits for its client, and the client for the host to
    // answer, before the connection counts as lost.
    float connectTimeout = 15;
    float retryInterval = 0.5f;  // between the client's connection attempts
    // Linked devices first show the character selection screen, whose start begins their fight;
    // otherwise the host's fight starts as soon as the client comes.
    bool characterSelection = false;
};

// The package's configuration, one for the whole run.
struct GlobalInfo {
    std::vector<CharacterPtr> characters;
    std::vector<StagePtr> stages;

    RoundOptions roundOptions;
    AIOptions aiOptions;
    LanguageOptions selectedLanguage;
    GUIOptions guiOptions;
    GameplayOptions gameplay;
    NetworkOptions networkOptions;

    GameMode currentGameMode = GameMode::VersusMode;
    CharacterPtr player1Character;
    CharacterPtr player2Character;
    StagePtr selectedStage;
    bool p1CPUControl = false;
    bool p2CPUControl = true;
    // Each side's life at the start of the first round, as a fraction of its life points (a
    // fight that goes on from an earlier one); later rounds start whole when life resets.
    std::array<float, 2> startingLifeFraction{1.0f, 1.0f};

    bool music = true;
    float musicVolume = 1;
    bool soundfx = true;
    float soundFXVolume = 1;

    // An independent copy: the records are copied too, and the selection follows the copies.
    std::shared_ptr<GlobalInfo> Copy() const;
};

// The configuration the package ships with: two fighters with a move set each and one stage.
std::shared_ptr<GlobalInfo> MakeDefaultConfig();
// The default fighter's move set (jab chain, kick, special, ultimate).
MoveSetData MakeDefaultMoveSet();
CharacterPtr MakeDefaultCharacter(const std::string& name);

inline constexpr float kInfiniteTime = std::numeric_limits<float>::infinity();

}  // namespace Fight
