#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fight/FighterControl.h"
#include "platform/fight/Types.h"
#include "platform/ui/Animator.h"

// Keeps a held weapon in the fighter's hand, on the side the fighter faces, and lets it go
// while one of the listed special moves plays. The end of a special, or a hit taken during it,
// puts the weapon at its end place until the next special.
class FixWeapons : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> targetRight;
    Engine::Ref<Engine::Transform> targetLeft;
    Engine::Ref<Engine::GameObject> obj;
    Engine::Ref<Engine::Transform> initialPos;
    Engine::Ref<Engine::Transform> endPosTrans;
    bool mirror = false;
    bool leftHanded = false;
    bool vanishIt = false;
    Engine::Ref<Engine::Animator> anim;
    std::vector<Fight::MovePtr> moveList;
    Engine::Vector3 finishPos;
    Engine::Quaternion finishRot;
    // A held weapon follows the hands until a release move ends.
    bool trigger = true;
    bool specialMoveActivated = false;
    bool animationTriggered = false;
    Fight::CharacterPtr myCharacter;
    Fight::MovePtr currentMove;
    Engine::Ref<Fight::FighterControl> mecControl;

    // Nodes of the model named by template data, found below the model when it is created.
    struct NodeNames {
        std::string weapon, rightHand, leftHand, restNode, endNode;
    };
    NodeNames nodeNames;

    // Takes the weapon up again: a fresh one from the template when one is named.
    void Init(const std::string& weaponTemplate = {});
    void Finished();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Fight_OnMove(Fight::MovePtr move, Fight::CharacterPtr character);
    void Fight_OnHit(Fight::HitBox hitBox, Fight::MovePtr move, Fight::CharacterPtr hitter);
    void SnapTo(const Engine::Ref<Engine::Transform>& target);
    void CheckSpecialMove();
    Engine::Routine VanishDuringTimer(float seconds);
};
