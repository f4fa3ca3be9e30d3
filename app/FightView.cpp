/*
 * Takes a snapshot of the running fight as plain values and marks its projectiles on two text
 * rows. Capture reads what the interface shows first and falls back on the fighter's own numbers
 * where a bar, a label or the round markers are missing. It also runs FightEvents::Update, so
 * taking a snapshot can add a miss to the shared list of events. DrawShots works on the snapshot
 * alone and needs rows that already carry the fighters' marks.
 */
#include "app/FightView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/FightEvents.h"
#include "game/content/StageManager.h"
#include "game/content/StageSet.h"
#include "game/fight/CustomBattleGUI.h"
#include "game/fight/FightManager.h"
#include "game/fight/GameplayAlert.h"
#include "game/fight/GameplayBar.h"
#include "platform/fight/MoveInfo.h"
#include "platform/fight/Package.h"

namespace {

// What an alert box shows now: its message while the interface gives it time, else nothing
// (its label keeps the last text after the message is over).
std::string Shown(const Engine::Ref<GameplayAlert>& ref) {
    const GameplayAlert* alert = ref.Get();
    // The message must be running and its object visible, parents included, for the text to count.
    if (alert == nullptr || !alert->messageActive || !alert->gameObject().activeInHierarchy())
        return {};
    const Engine::Text* label = alert->text.Get();
    return label != nullptr ? label->DisplayText() : std::string{};
}

float Fill(const Engine::Ref<GameplayBar>& ref, float otherwise) {
    const GameplayBar* bar = ref.Get();
    return bar != nullptr ? bar->currentfillRatio : otherwise;
}

int Shown(const std::vector<Engine::Ref<Engine::GameObject>>& markers, int otherwise) {
    // An interface without markers says nothing about the score, so the fighter's own count is
    // used; markers that are all off do mean 0.
    if (markers.empty())
        return otherwise;
    int shown = 0;
    for (const auto& marker : markers)
        if (const Engine::GameObject* m = marker.Get(); m != nullptr && m->activeSelf())
            ++shown;
    return shown;
}

std::string StateOf(const Fight::Fighter& fighter) {
    using Fight::FighterState;
    switch (fighter.State()) {
        case FighterState::Intro:
        case FighterState::Idle:
        case FighterState::Walking:
            return fighter.IsBlocking() ? "guard" : "";
        case FighterState::Crouching:
            return fighter.IsBlocking() ? "low guard" : "crouch";
        case FighterState::Jumping:
            return "jump";
        case FighterState::Attacking: {
            const Fight::MovePtr& move = fighter.CurrentMove();
            // A fighter can be in the attacking state with no move set; reading its name would
            // then go through a null pointer.
            if (move == nullptr)
                return "attack";
            return move->moveName.empty() ? move->objectName : move->moveName;
        }
        case FighterState::BlockStun:
            return "blocks";
        case FighterState::HitStun:
            return "hit";
        case FighterState::KnockedOut:
            return "down";
        case FighterState::Victory:
            return "wins";
    }
    // Reached only by a state value that the cases above do not list.
    return {};
}

FightView::Side SideOf(const Fight::Fighter& fighter, const Engine::Ref<Engine::RichText>& name,
                       const Engine::Ref<GameplayBar>& life, const Engine::Ref<GameplayBar>& gauge,
                       const std::vector<Engine::Ref<Engine::GameObject>>& rounds,
                       const Engine::Ref<GameplayAlert>& alert) {
    FightView::Side side;
    const Engine::RichText* label = name.Get();
    side.name = label != nullptr && !label->text.empty() ? label->DisplayText()
                                                         : fighter.Character()->characterName;
    side.life = Fill(life, fighter.LifeRatio());
    const float maxGauge = fighter.MaxGaugePoints();
    // A fighter without a gauge has a maximum of 0, which must not be divided by; with 50 of 200
    // points the fallback is 0.25.
    side.gauge = Fill(gauge, maxGauge > 0 ? fighter.currentGaugePoints / maxGauge : 0.0f);
    side.roundsWon = Shown(rounds, fighter.RoundsWon());
    side.x = fighter.X();
    // The small margin keeps a fighter at a height of 0.05 or less on the ground.
    side.airborne = fighter.Y() > 0.05f;
    side.facing = fighter.Facing();
    side.alert = Shown(alert);
    side.state = StateOf(fighter);
    return side;
}

// The name of the stage the fight was prepared on (the package's stage record has none), looked
// up once a fight and never made: the view must not change the game.
const std::string& StageName(const Fight::Battle& battle) {
    static const Fight::Battle* namedFor = nullptr;
    static std::int64_t steps = 0;  // a battle's steps only grow: fewer is another battle
    static std::string name;
    // The address alone does not identify a battle, since a new one may be placed where the old
    // one was. If the last call saw step 900 and this one sees step 12, the name is looked up
    // again.
    const bool same = namedFor == &battle && battle.StepCount() >= steps;
    // Updated on cached calls too, so that the next call compares with the latest step.
    steps = battle.StepCount();
    if (same)
        return name;
    // Set before the look-up can give up, so an empty name is kept as well and the objects are not
    // searched again on each capture of this battle.
    namedFor = &battle;
    name.clear();
    const FightManager* fights = Engine::FindObjectOfType<FightManager>();
    const StageManager* stages = Engine::FindObjectOfType<StageManager>();
    if (fights == nullptr || fights->stageDefinition == nullptr || stages == nullptr ||
        !stages->stageSet)
        return name;
    // There is no early exit: if two stages share the definition, the last one gives the name.
    for (const auto& stage : stages->stageSet->Stages())
        if (stage != nullptr && stage->StageDefinition() == fights->stageDefinition)
            name = stage->Name();
    return name;
}

}  // namespace

std::optional<FightView> FightView::Capture(const CustomBattleGUI& gui) {
    const Fight::Battle* battle = Fight::Package::CurrentBattle();
    if (battle == nullptr || !gui.gameObject().activeInHierarchy())
        return std::nullopt;
    FightView view;
    view.player1 = SideOf(battle->GetFighter(1), gui.characterName1, gui.player1LifeBar,
                          gui.player1SpecialBar, gui.player1Rounds, gui.player1Alert);
    view.player2 = SideOf(battle->GetFighter(2), gui.characterName2, gui.player2LifeBar,
                          gui.player2SpecialBar, gui.player2Rounds, gui.player2Alert);
    // Without a stage the bounds keep their defaults, -1 and 1.
    if (const Fight::StagePtr& stage = battle->Stage()) {
        view.left = stage->leftBoundary;
        view.right = stage->rightBoundary;
    }
    if (const Engine::RichText* timer = gui.timerText.Get())
        view.timer = timer->DisplayText();
    view.alert = Shown(gui.mainAlert);
    view.stage = StageName(*battle);
    view.round = battle->CurrentRound();
    view.roundsToWin = battle->RoundsToWin();
    view.paused = Fight::Package::IsPaused();
    for (const Fight::Projectile& p : battle->Projectiles()) {
        const Fight::CharacterPtr& firer = battle->GetFighter(p.player).Character();
        // Height is judged against the body hit box of the fighter who fired. With that box at
        // 1.0, a shot at 1.2 is above 1.05 and counts as airborne, while one at 1.03 goes on the
        // ground row.
        const float hand = firer->FindHitBox(Fight::BodyPart::Body).y;
        view.shots.push_back({p.x, p.y > hand + 0.05f, p.direction});
    }
    // Must come before Latest is read, or a move that has just ended without striking would be
    // missing from this snapshot.
    FightEvents::Update();
    view.events = FightEvents::Latest();
    return view;
}

void FightView::DrawShots(std::string& air, std::string& ground) const {
    // Bounds that are equal or reversed would divide by zero or flip the arena, so a width of 1
    // stands in.
    const float span = right > left ? right - left : 1.0f;
    for (const Shot& shot : shots) {
        std::string& row = shot.airborne ? air : ground;
        // An empty row has no last index: size() - 1 would wrap around to a huge number.
        if (row.empty())
            continue;
        // Shots beyond the bounds are drawn at the edge. With bounds -10 and 10, a row of 21
        // characters and x = 5, the share is 0.75 and the index 0.75 * 20 = 15.
        const float share = std::clamp((shot.x - left) / span, 0.0f, 1.0f);
        const auto at =
            static_cast<std::size_t>(std::lround(share * static_cast<float>(row.size() - 1)));
        // Only blank sky or floor is overwritten, so of two shots at one place the first in the
        // list is the one drawn.
        if (row[at] == ' ' || row[at] == '_')
            row[at] = shot.direction >= 0 ? ')' : '(';
    }
}
