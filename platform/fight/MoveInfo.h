#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fight/Types.h"

namespace Fight {

// Units per second of game time of a projectile whose move sets no speed of its own.
inline constexpr float kDefaultProjectileSpeed = 18;

// Moves refer to each other without owning: a combo chain links both ways, and the owners are
// the move lists of the records.
using MoveLink = std::weak_ptr<MoveInfo>;

// A window of a move's frames in which the fighter may cancel into one of the linkable moves.
struct FrameLink {
    int activeFramesBegins = 0;
    int activeFramesEnds = 0;
    std::vector<MoveLink> linkableMoves;

    bool Contains(const MoveInfo* move) const;
};

// A move record. Frames are counted at the configuration's frame rate from the move's start:
// start-up, then active frames (when it can hit), then recovery.
struct MoveInfo {
    std::string objectName;  // the record's own name (also the clip a fighter plays for it)
    std::string moveName;
    std::string description;
    std::vector<MoveLink> previousMoves;  // empty: performed from neutral
    std::vector<FrameLink> frameLinks;

    AssetRef animation;
    AssetRef sound;
    Button button = Button::Button1;
    float damage = 40;
    float reach = 1.8f;
    int startUpFrames = 5;
    int activeFrames = 3;
    int recoveryFrames = 10;
    int hitStunFrames = 18;
    int blockStunFrames = 10;
    float pushForce = 2;  // units per second given to the one hit or blocking
    bool blockable = true;
    float gaugeCost = 0;
    BodyPart hitTarget = BodyPart::Body;
    // The object template of what the move fires or throws at its first active frame; none:
    // the move strikes at arm's length.
    AssetRef projectile;
    float projectileSpeed = kDefaultProjectileSpeed;

    int TotalFrames() const { return startUpFrames + activeFrames + recoveryFrames; }
    // Whether the counter's run over [from, to) plays one of the active frames.
    bool ActiveBetween(float from, float to) const;
    bool HasPreviousMove(const MoveInfo* move) const;

    // An independent copy: its lists and links can change without touching this record; the
    // moves it links to stay the same moves.
    MovePtr Copy() const { return std::make_shared<MoveInfo>(*this); }
};

// Whether the frame counter's run over [from, to) plays a frame of [begin, end].
bool FramesTouch(float from, float to, int begin, int end);

}  // namespace Fight
