/*
 * Moves a weapon object to one of two hand nodes in each update, choosing the hand by the model's
 * yaw. Awake finds the nodes by name, and Start subscribes to the fight's move and hit events and
 * finds the character this model belongs to. A listed move of that character sets currentMove and
 * trigger; from then on Update watches the playing clip, and Finished runs when the clip is over
 * or a hit lands. The trigger flag links it all: set, the weapon follows the hands; cleared, it
 * stays put or goes to its rest node.
 */
#include "game/fighters/FixWeapons.h"

#include "platform/fight/Events.h"
#include "platform/fight/MoveInfo.h"

using Engine::Log;

namespace {

// The search starts with the given transform itself, so the nearest control wins.
Fight::FighterControl* ControlAmongParents(Engine::Transform* from) {
    for (Engine::Transform* t = from; t != nullptr; t = t->parent())
        if (auto* control = t->gameObject().GetComponent<Fight::FighterControl>())
            return control;
    return nullptr;
}

// The first match in the returned order wins. An empty name matches nothing, so a node the
// template does not name stays unset.
Engine::Transform* FindBelow(Engine::Transform& from, const std::string& name) {
    if (name.empty())
        return nullptr;
    for (Engine::Transform* t : from.gameObject().GetComponentsInChildren<Engine::Transform>(true))
        if (t->gameObject().name() == name)
            return t;
    return nullptr;
}

}  // namespace

// A node that is not found leaves its reference as it was, so one assigned beforehand survives.
void FixWeapons::Awake() {
    Engine::Transform& model = transform();
    if (Engine::Transform* t = FindBelow(model, nodeNames.weapon))
        obj = &t->gameObject();
    if (Engine::Transform* t = FindBelow(model, nodeNames.rightHand))
        targetRight = t;
    if (Engine::Transform* t = FindBelow(model, nodeNames.leftHand))
        targetLeft = t;
    if (Engine::Transform* t = FindBelow(model, nodeNames.restNode))
        initialPos = t;
    if (Engine::Transform* t = FindBelow(model, nodeNames.endNode))
        endPosTrans = t;
}

void FixWeapons::Start() {
    if (anim && obj)
        anim = obj->GetComponent<Engine::Animator>();
    // Finished falls back on this starting local pose when there is no end node.
    if (obj) {
        finishPos = obj->transform().localPosition;
        finishRot = obj->transform().localRotation;
    }
    Fight::Events::OnMove.Add(this, &FixWeapons::Fight_OnMove);
    Fight::Events::OnHit.Add(this, &FixWeapons::Fight_OnHit);
    // Without a control above, myCharacter stays null and Fight_OnMove ignores every move.
    if (Fight::FighterControl* control = ControlAmongParents(&transform())) {
        myCharacter = control->character;
        mecControl = control;
    }
}

void FixWeapons::OnDestroy() {
    Fight::Events::OnMove.Remove(this, &FixWeapons::Fight_OnMove);
    Fight::Events::OnHit.Remove(this, &FixWeapons::Fight_OnHit);
}

void FixWeapons::Init(const std::string& weaponTemplate) {
    Log::Info("Init");
    if (anim)
        anim->Play("silly_dancing", -1, 0.0f);
    if (!weaponTemplate.empty())
        obj = Engine::Resources::Instantiate(weaponTemplate);
    trigger = true;
}

void FixWeapons::SnapTo(const Engine::Ref<Engine::Transform>& target) {
    if (!obj || !target)
        return;
    // Copies the pose without reparenting, so it has to be repeated each frame to follow a moving
    // hand.
    obj->transform().SetPosition(target->position());
    obj->transform().SetRotation(target->rotation());
}

void FixWeapons::Update() {
    // Yaw selects the hand: with leftHanded false, 90 degrees gives targetRight and 270 gives
    // targetLeft. Between 91 and 270 a held weapon is not moved.
    const float y = transform().rotation().eulerAngles().y;
    if (trigger && y <= 91.0f)
        SnapTo(leftHanded ? targetLeft : targetRight);
    if (!trigger && y > 91.0f && y < 270.0f && initialPos)
        SnapTo(initialPos);
    if (trigger && y >= 270.0f)
        SnapTo(leftHanded ? targetRight : targetLeft);
    // Runs after the snaps above and so overrides them by yaw alone, whatever leftHanded says: at
    // 90 degrees the weapon ends at targetLeft, at 270 at targetRight.
    if (mirror && trigger) {
        if (y <= 91.0f) {
            transform().localScale = Engine::Vector3(3.5f, 3.5f, 3.5f);
            SnapTo(targetLeft);
        }
        if (y >= 270.0f) {
            transform().localScale = Engine::Vector3(3.5f, 3.5f, 3.5f);
            SnapTo(targetRight);
        }
    }
    // Comes after the snaps, so a special that ends in this frame leaves the weapon at its end
    // pose and not in the hand.
    CheckSpecialMove();
}

void FixWeapons::CheckSpecialMove() {
    if (!specialMoveActivated || !currentMove || !mecControl)
        return;
    const std::string clip = mecControl->CurrentClipName();
    // The move event may come before its clip plays, so the end is looked for only once the clip
    // has been seen. For objectName "slash", the clips idle, slash, slash, idle set
    // animationTriggered at the second and call Finished at the fourth.
    if (!animationTriggered) {
        if (clip == currentMove->objectName) {
            animationTriggered = true;
            // Ends a vanish routine left from the previous special, which would go on switching
            // the weapon off.
            StopAllRoutines();
        }
    } else if (clip != currentMove->objectName) {
        Finished();
    }
}

void FixWeapons::Fight_OnMove(Fight::MovePtr move, Fight::CharacterPtr character) {
    if (!move || !myCharacter || character != myCharacter)
        return;
    for (const auto& listed : moveList) {
        if (listed && listed->moveName == move->moveName) {
            // Keeps the event's move and not the listed one, since CheckSpecialMove needs its
            // objectName to compare with the clip.
            currentMove = move;
            specialMoveActivated = true;
            // Each special takes the weapon up again, whatever ended the one before.
            trigger = true;
        }
    }
}

void FixWeapons::Fight_OnHit(Fight::HitBox, Fight::MovePtr, Fight::CharacterPtr hitter) {
    // A hit cuts a special short; outside one the weapon stays where it is.
    if (hitter != myCharacter && specialMoveActivated)
        Finished();
}

void FixWeapons::Finished() {
    // Has to come before StartRoutine below, or it would stop the new vanish routine at once.
    StopAllRoutines();
    specialMoveActivated = false;
    animationTriggered = false;
    if (obj) {
        if (endPosTrans) {
            obj->transform().SetPosition(endPosTrans->position());
            obj->transform().SetRotation(endPosTrans->rotation());
        } else {
            obj->transform().localPosition = finishPos;
            obj->transform().localRotation = finishRot;
        }
    }
    trigger = false;
    if (vanishIt)
        StartRoutine(VanishDuringTimer(1.0f));
}

Engine::Routine FixWeapons::VanishDuringTimer(float seconds) {
    float counter = seconds;
    // Switches the weapon off anew in each pass: with 0.25 seconds a frame, one second takes four
    // passes.
    while (counter > 0) {
        counter -= Engine::Time::deltaTime();
        if (obj)
            obj->SetActive(false);
        co_await Engine::NextFrame();
    }
}
