#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/editor/InspectorList.h"
#include "platform/engine/AssetTypes.h"
#include "platform/fight/MoveInfo.h"

// The description written into every move the catalogue hands out, by which the fight launch
// tells its own copies from the package's moves.
inline constexpr const char* kCatalogueMoveTag = "Signature";

// An editor-visible list of the fighting-engine package's move records.
class MoveInfoReorderableList
    : public Extensions::Engine::EditorUtilities::InspectorList<Fight::MovePtr> {
public:
    using InspectorList::InspectorList;
};

// The six basic-move clips of a fighter.
class GameCharacterAnimations {
public:
    using Clip = std::shared_ptr<Engine::AnimationClip>;
    Clip mainIdle;
    Clip secondaryIdle;
    Clip moveForward;
    Clip moveBackward;
    Clip crouching;
    Clip jumping;

    const Clip& MainIdle() const { return mainIdle; }
    const Clip& SecondaryIdle() const { return secondaryIdle; }
    const Clip& MoveForward() const { return moveForward; }
    const Clip& MoveBackward() const { return moveBackward; }
    const Clip& Crouching() const { return crouching; }
    const Clip& Jumping() const { return jumping; }
};

// Moves performed on their own, from neutral.
class GameCharacterRegularMoveSet {
public:
    MoveInfoReorderableList moveSequence;  // may hold empty entries
    // Owns the moves that frame links lead to (links do not own).
    std::vector<Fight::MovePtr> followUpMoves;

    // New tagged copies with no previous moves and no follow-ups in their first frame link.
    std::vector<Fight::MovePtr> Moves() const;
};

// One combo chain, in order.
class GameCharacterComboSet {
public:
    MoveInfoReorderableList moveSequence;  // may hold empty entries
    std::vector<Fight::MovePtr> followUpMoves;

    // New tagged copies chained in order: each follows only the one before it and leads, through
    // its first frame link, only to the one after it.
    std::vector<Fight::MovePtr> ComboMoves() const;
};

// The cinematic intro and the two gauge moves. The accessors tag the stored move itself.
class GameCharacterSignatureMoves {
public:
    Fight::MovePtr intro;
    Fight::MovePtr special;
    Fight::MovePtr ultimate;
    // Owns the follow-up moves that the signature moves' frame links lead to.
    std::vector<Fight::MovePtr> followUpMoves;

    Fight::MovePtr Intro() const { return Tagged(intro); }
    Fight::MovePtr Special() const { return Tagged(special); }
    Fight::MovePtr Ultimate() const { return Tagged(ultimate); }

private:
    static Fight::MovePtr Tagged(const Fight::MovePtr& move);
};

// A move with the move before it and those after it. Kept for the catalogue's shape; unused.
struct CombinableMoveInfo {
    Fight::MovePtr move;
    Fight::MovePtr previousMove;
    std::vector<Fight::MovePtr> nextMoves;
};
