/*
 * Copies a configuration and builds the default one. Selected characters and stage can be entries
 * of the configuration's own lists, and both jobs keep that link: Copy maps such a selection to
 * the copied entry at the same place, and MakeDefaultConfig selects from the lists it has just
 * filled. The default parts build on each other, from single moves to a move set, a character and
 * the whole configuration.
 */
#include "platform/fight/GlobalInfo.h"

#include <algorithm>

namespace Fight {

namespace {

// `to` holds the copies of `from` in the same order, so an item found at place 1 gives to[1]. An
// item outside the list gets a copy of its own, and null stays null.
template <typename T>
std::shared_ptr<T> CopyInto(const std::vector<std::shared_ptr<T>>& from,
                            std::vector<std::shared_ptr<T>>& to, const std::shared_ptr<T>& item) {
    if (!item)
        return nullptr;
    auto it = std::find(from.begin(), from.end(), item);
    if (it != from.end())
        return to[static_cast<std::size_t>(it - from.begin())];
    return std::make_shared<T>(*item);
}

MovePtr MakeMove(const std::string& name, Button button, float damage, float reach, int startUp,
                 int active, int recovery) {
    auto move = std::make_shared<MoveInfo>();
    move->objectName = name;
    move->moveName = name;
    move->animation.name = name;
    move->button = button;
    move->damage = damage;
    move->reach = reach;
    move->startUpFrames = startUp;
    move->activeFrames = active;
    move->recoveryFrames = recovery;
    return move;
}

}  // namespace

std::shared_ptr<GlobalInfo> GlobalInfo::Copy() const {
    auto copy = std::make_shared<GlobalInfo>(*this);
    // The lists still point at the original records here, so they are emptied and filled with new
    // ones. A null entry stays null to keep the places equal, and the selections come last because
    // CopyInto looks them up in the finished lists.
    copy->characters.clear();
    copy->stages.clear();
    for (const auto& c : characters)
        copy->characters.push_back(c ? std::make_shared<CharacterInfo>(*c) : nullptr);
    for (const auto& s : stages)
        copy->stages.push_back(s ? std::make_shared<StageOptions>(*s) : nullptr);
    copy->player1Character = CopyInto(characters, copy->characters, player1Character);
    copy->player2Character = CopyInto(characters, copy->characters, player2Character);
    copy->selectedStage = CopyInto(stages, copy->stages, selectedStage);
    return copy;
}

MoveSetData MakeDefaultMoveSet() {
    MoveSetData set;
    auto& basic = set.basicMoves;
    basic.idle.clip1.name = "Idle";
    basic.idle.clip2.name = "Idle2";
    basic.moveForward.clip1.name = "WalkForward";
    basic.moveBack.clip1.name = "WalkBack";
    basic.jumpStraight.clip1.name = "Jump";
    basic.crouching.clip1.name = "Crouch";
    basic.blockingHighPose.clip1.name = "Block";
    basic.getHitHigh.clip1.name = "HitHigh";
    basic.fallDown.clip1.name = "FallDown";
    basic.victory.clip1.name = "Victory";

    auto jab = MakeMove("Jab", Button::Button1, 30, 1.7f, 4, 3, 9);
    auto jab2 = MakeMove("Jab 2", Button::Button1, 35, 1.7f, 4, 3, 11);
    auto uppercut = MakeMove("Uppercut", Button::Button1, 60, 1.8f, 6, 3, 18);
    uppercut->pushForce = 4;
    uppercut->hitTarget = BodyPart::Head;
    // A chain is written at both ends: the earlier move links to the later one, and the later one
    // names the earlier as its previous move.
    jab->frameLinks.push_back({5, 14, {jab2}});
    jab2->previousMoves = {jab};
    jab2->frameLinks.push_back({5, 15, {uppercut}});
    uppercut->previousMoves = {jab2};

    auto kick = MakeMove("Kick", Button::Button2, 50, 2.3f, 8, 4, 14);
    kick->hitTarget = BodyPart::Legs;
    kick->hitStunFrames = 20;

    auto special = MakeMove("Special", Button::Button3, 120, 3.0f, 10, 6, 20);
    special->gaugeCost = 50;
    special->pushForce = 6;
    special->hitStunFrames = 26;

    auto ultimate = MakeMove("Ultimate", Button::Button4, 250, 3.5f, 12, 8, 30);
    ultimate->gaugeCost = 100;
    ultimate->blockable = false;
    ultimate->pushForce = 8;
    ultimate->hitStunFrames = 34;

    // Network messages name a move by its place in the set, so the order has to be the same on
    // both sides.
    set.attackMoves = {jab, jab2, uppercut, kick, special, ultimate};
    return set;
}

CharacterPtr MakeDefaultCharacter(const std::string& name) {
    auto character = std::make_shared<CharacterInfo>();
    character->characterName = name;
    character->characterTemplate.name = name;
    // Fighter::MoveSet takes the first entry, so a character needs at least one set before it
    // fights.
    character->moves.push_back(MakeDefaultMoveSet());
    return character;
}

std::shared_ptr<GlobalInfo> MakeDefaultConfig() {
    auto config = std::make_shared<GlobalInfo>();
    config->characters = {MakeDefaultCharacter("Fighter 1"), MakeDefaultCharacter("Fighter 2")};
    auto stage = std::make_shared<StageOptions>();
    stage->stageName = "Training Stage";
    stage->leftBoundary = -12;
    stage->rightBoundary = 12;
    config->stages = {stage};
    config->player1Character = config->characters[0];
    config->player2Character = config->characters[1];
    config->selectedStage = stage;
    return config;
}

}  // namespace Fight
