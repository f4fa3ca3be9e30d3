#pragma once

#include <string>
#include <vector>

#include "platform/fight/MoveInfo.h"
#include "platform/fight/Types.h"

namespace Fight {

// A basic move is played by the fighter's state (standing, walking, jumping...), not by a button.
struct BasicMoveInfo {
    AssetRef clip1;
    AssetRef clip2;
    float animationSpeed = 1;
    AssetRef sound;
};

struct BasicMoves {
    BasicMoveInfo idle;
    BasicMoveInfo moveForward;
    BasicMoveInfo moveBack;
    BasicMoveInfo jumpStraight;
    BasicMoveInfo jumpForward;
    BasicMoveInfo jumpBack;
    BasicMoveInfo crouching;
    BasicMoveInfo blockingHighPose;
    BasicMoveInfo blockingLowPose;
    BasicMoveInfo getHitHigh;
    BasicMoveInfo getHitLow;
    BasicMoveInfo fallDown;
    BasicMoveInfo standUp;
    BasicMoveInfo victory;
};

struct MoveSetData {
    int combatStance = 1;
    BasicMoves basicMoves;
    MovePtr cinematicIntro;
    std::vector<MovePtr> attackMoves;  // may hold empty entries; they are skipped

    MoveSetData() = default;
    // Copies own their moves: links between moves of the list lead to the copied moves.
    MoveSetData(const MoveSetData& other);
    MoveSetData& operator=(const MoveSetData& other);
    MoveSetData(MoveSetData&&) = default;
    MoveSetData& operator=(MoveSetData&&) = default;
};

struct PhysicsData {
    float moveForwardSpeed = 4;
    float moveBackSpeed = 3.5f;
    float jumpForce = 10;
    float jumpDistance = 4;  // horizontal speed of a forward or backward jump
    float weight = 1;        // scales gravity
    float bodyRadius = 0.5f;
};

// How a computer-controlled fighter of this record leans, on top of the difficulty.
struct AIInstructions {
    float aggressiveness = 1;  // scales the will to attack
    float defensiveness = 1;   // scales the will to block
};

struct CharacterInfo {
    std::string characterName;
    AssetRef characterTemplate;  // the model
    AssetRef avatar;
    AssetRef profilePictureSmall;
    AssetRef profilePictureBig;
    int lifePoints = 1000;  // maximum
    float maxGaugePoints = 100;
    PhysicsData physics;
    std::vector<HitBox> hitBoxes{{BodyPart::Head, 0, 1.6f, 0.3f},
                                 {BodyPart::Body, 0, 1.0f, 0.5f},
                                 {BodyPart::Legs, 0, 0.4f, 0.5f}};
    std::vector<MoveSetData> moves;
    AIInstructions aiInstructions;

    // The hit box for a part, or the first one when the record has none of that part.
    HitBox FindHitBox(BodyPart part) const;
};

}  // namespace Fight
