#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/fight/Fighter.h"
#include "platform/fight/GlobalInfo.h"
#include "platform/fight/Types.h"

namespace Fight {

class InputState;

enum class BattlePhase { NotStarted, RoundIntro, Fighting, RoundOver, GameOver };

// A move by its place in its fighter's move set (the records are the same on both devices of a
// network game, their pointers are not).
inline constexpr int kNoMove = -1;
inline constexpr int kIntroMove = -2;

// What changes on one side while a battle runs.
struct FighterSnapshot {
    float currentLifePoints = 0;
    float currentGaugePoints = 0;
    int comboHits = 0;
    float comboDamage = 0;
    int roundsWon = 0;
    FighterState state = FighterState::Intro;
    float x = 0, y = 0;
    float verticalSpeed = 0, jumpSpeed = 0, pushSpeed = 0;
    int facing = 1;
    bool holdingBack = false;
    bool walkingForward = false;
    float stunFrames = 0;
    int currentMove = kNoMove;
    float moveFrame = 0, previousFrame = 0;
    int moveSerial = 0;
    bool moveConnected = false;
    int lastMove = kNoMove;
    float framesSinceMove = 0;
    int movesPerformed = 0, hitsLanded = 0, hitsBlocked = 0;

    friend bool operator==(const FighterSnapshot&, const FighterSnapshot&) = default;
};

// What a move fired, while it flies: it goes along its direction at its move's speed and strikes
// the first time it reaches the foe of the one who fired it.
struct Projectile {
    int id = 0;      // one a shot, counted from 1 in each battle
    int player = 0;  // who fired it
    MovePtr move;
    float x = 0;
    float y = 0;        // height above the ground
    int direction = 1;  // +1 right, -1 left
};

struct ProjectileSnapshot {
    int id = 0;
    int player = 0;
    int move = kNoMove;  // the place of the firing move in its fighter's move set
    float x = 0, y = 0;
    int direction = 1;

    friend bool operator==(const ProjectileSnapshot&, const ProjectileSnapshot&) = default;
};

// What changes while a battle runs: enough to show the same battle on another device.
struct BattleSnapshot {
    BattlePhase phase = BattlePhase::NotStarted;
    int round = 0;
    float timeLeft = 0;
    float phaseTimer = 0;
    bool firstHit = false;
    int winner = 0;  // player number; 0 while there is none
    std::int64_t steps = 0;
    double elapsed = 0;
    std::array<FighterSnapshot, 2> fighters{};
    std::vector<ProjectileSnapshot> projectiles{};
    int nextProjectileId = 1;

    friend bool operator==(const BattleSnapshot&, const BattleSnapshot&) = default;
};

// What a battle reports, as it happens. The package forwards these to the battle interface and
// to its static events.
class BattleListener {
public:
    virtual ~BattleListener() = default;
    virtual void OnGameBegin(const CharacterPtr&, const CharacterPtr&, const StagePtr&) {}
    virtual void OnGameEnd(const CharacterPtr& /*winner*/, const CharacterPtr& /*loser*/) {}
    virtual void OnRoundBegin(int /*roundNumber*/) {}
    virtual void OnRoundEnd(const CharacterPtr& /*winner*/, const CharacterPtr& /*loser*/) {}
    virtual void OnLifePointsChange(float /*newValue*/, const CharacterPtr&) {}
    virtual void OnTimer(float /*time*/) {}
    virtual void OnTimeOver() {}
    virtual void OnNewAlert(const std::string& /*msg*/, const CharacterPtr&) {}
    virtual void OnHit(const HitBox&, const MovePtr&, const CharacterPtr& /*hitter*/) {}
    virtual void OnBlock(const HitBox&, const MovePtr&, const CharacterPtr& /*blocker*/) {}
    virtual void OnMove(const MovePtr&, const CharacterPtr&) {}
};

struct BattleSetup {
    std::shared_ptr<const GlobalInfo> config;  // options are read once, at construction
    CharacterPtr player1;
    CharacterPtr player2;
    StagePtr stage;
    GameMode mode = GameMode::VersusMode;
    bool p1CPU = false;
    bool p2CPU = true;
    AIDifficultyLevel p1Difficulty = AIDifficultyLevel::Normal;  // of a computer-controlled side
    AIDifficultyLevel p2Difficulty = AIDifficultyLevel::Normal;
    // Of each side's life points, for the first round; outside (0, 1] (or not a number) it is 1.
    std::array<float, 2> startingLifeFraction{1.0f, 1.0f};
    std::uint64_t seed = 0;
    InputState* p1Input = nullptr;  // pads of human sides; none: the side stands still
    InputState* p2Input = nullptr;
    BattleListener* listener = nullptr;

    // Players, stage, mode, computer control and difficulty as the configuration holds them.
    static BattleSetup FromConfig(std::shared_ptr<const GlobalInfo> config);
};

// A whole game of rounds between two fighters, advanced by fixed steps. Deterministic: the same
// setup, seed, steps and inputs give the same fight.
class Battle {
public:
    // Throws std::invalid_argument when a player, the stage or a player's move set is missing.
    explicit Battle(BattleSetup setup);
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // Raises the game's begin and starts round 1.
    void Begin();
    void FixedStep(float dt);
    // No more steps or reports (the fight is abandoned).
    void Stop() { stopped_ = true; }

    BattlePhase Phase() const { return phase_; }
    bool IsOver() const { return phase_ == BattlePhase::GameOver; }
    bool IsStopped() const { return stopped_; }
    int CurrentRound() const { return round_; }
    int RoundsToWin() const;
    float TimeLeft() const { return timeLeft_; }
    std::int64_t StepCount() const { return steps_; }
    double ElapsedTime() const { return elapsed_; }
    GameMode Mode() const { return mode_; }
    const StagePtr& Stage() const { return stage_; }
    const RoundOptions& Rounds() const { return rounds_; }
    const GameplayOptions& Gameplay() const { return gameplay_; }

    Fighter& GetFighter(int player);
    const Fighter& GetFighter(int player) const;
    Fighter& Player1() { return fighters_[0]; }
    Fighter& Player2() { return fighters_[1]; }
    const Fighter* Winner() const { return winner_; }
    const Fighter* Loser() const;
    // What is flying now, in the order it was fired.
    const std::vector<Projectile>& Projectiles() const { return projectiles_; }

    // The move a button would start for the fighter now: a follow-up of its current move while
    // a frame link is open, otherwise a move it may perform from where it stands (the last one
    // listed, when several would do).
    MovePtr ResolveMove(const Fighter& fighter, Button button) const;
    // A digest of the whole state, to compare runs.
    std::uint64_t Checksum() const;

    BattleSnapshot TakeSnapshot() const;
    // Takes on the state of a battle between the same records, reporting nothing: this battle
    // then shows that one (moves that this side's records lack read as none).
    void Restore(const BattleSnapshot& snapshot);
    // A move's place in the fighter's move set (kIntroMove, an index of its attack moves, or
    // kNoMove), and back.
    static int MoveIndex(const Fighter& fighter, const MoveInfo* move);
    static MovePtr MoveAt(const Fighter& fighter, int index);

private:
    template <typename F>
    void Report(F&& call);
    void Alert(const std::string& text, const CharacterPtr& character);

    void BeginRound();
    float StartingLife(const Fighter& f) const;
    void StepFight(float dt);
    void StepQuiet(float dt);
    Command CommandFor(Fighter& fighter, bool fighting);
    void UpdateFighter(Fighter& f, const Command& command, float dt);
    void MoveBody(Fighter& f, float dt);
    void StartMove(Fighter& f, const MovePtr& move);
    void ResolveAttack(Fighter& attacker, Fighter& defender);
    // Whether the move flies a projectile; one whose template cannot be made strikes as a
    // melee move, with an error logged once.
    bool Fires(const MoveInfo& move);
    void Fire(Fighter& f, const MovePtr& move);
    void StepProjectiles(float dt);
    // The move lands on the defender or is blocked; `away` is the way the defender is pushed.
    void Strike(Fighter& attacker, Fighter& defender, const MovePtr& move, float away);
    void KeepApart();
    void CheckKnockOut();
    void TimeOver();
    void EndRound(Fighter& winner, Fighter& loser, bool knockOut);
    void EndGame();
    bool Affordable(const Fighter& f, const MoveInfo& move) const;

    std::shared_ptr<const GlobalInfo> config_;
    RoundOptions rounds_;
    GameplayOptions gameplay_;
    LanguageOptions texts_;
    StagePtr stage_;
    GameMode mode_;
    BattleListener* listener_;
    std::array<Fighter, 2> fighters_;
    std::array<float, 2> startingLifeFraction_{1.0f, 1.0f};

    BattlePhase phase_ = BattlePhase::NotStarted;
    bool stopped_ = false;
    int round_ = 0;
    float timeLeft_ = 0;
    float phaseTimer_ = 0;
    bool firstHit_ = false;
    Fighter* winner_ = nullptr;
    std::int64_t steps_ = 0;
    double elapsed_ = 0;
    std::vector<Projectile> projectiles_;
    int nextProjectileId_ = 1;
    std::set<const MoveInfo*> missingProjectiles_;  // already reported
};

}  // namespace Fight
