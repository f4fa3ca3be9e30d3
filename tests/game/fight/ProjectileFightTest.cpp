/*
 * Fires projectile moves of the shipped fighters in a running practice fight and follows each shot
 * from the button press through its flight to the hit or block. A table of shots feeds the
 * parameterized test; two more tests check what a thrown shield and a quill take over from the
 * fighter who fired them. StartFight() comes first in each, as it waits until both sides can act
 * and fills the gauge. Then presses go in through InputState, the state is read from the Battle,
 * and PackageDriver turns a projectile's id into its engine object.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/effects/OrientedParticle.h"
#include "game/fight/FightManager.h"
#include "game/fighters/QuillonProjectile.h"
#include "game/fighters/ValdrinShield.h"
#include "platform/fight/Battle.h"
#include "platform/fight/Events.h"
#include "platform/fight/FighterControl.h"
#include "platform/fight/InputState.h"
#include "platform/fight/Package.h"
#include "platform/fight/PackageDriver.h"
#include "platform/fight/ProjectileMover.h"
#include "platform/ui/Camera.h"
#include "scenes/FightScenes.h"
#include "support/GameFixture.h"

namespace {

using Fight::Button;
using Fight::Package;

// A move of the shipped catalogue that fires a projectile, and what meets it.
struct Shot {
    const char* move;
    int fighter;
    const char* projectile;
    // The button that fires the shot. For a follow-up it is the second press, after Button3 has
    // started the opening move.
    Button button;
    // A follow-up: the move it cancels, entered at that frame of it.
    const char* after = nullptr;
    // Read only when after is set; it counts frames of that opening move.
    int atFrame = 0;
    bool guard = false;    // the foe holds back
    bool blocked = false;  // and blocks it
};

// GoogleTest finds this overload by the argument's type and shows the move's name for a parameter
// instead of its raw bytes.
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.move;
}

// Holding back does not always block: Thornstorm has guard set and blocked unset, so the foe
// guards and is hit all the same.
const Shot kShots[] = {
    {"Shield Rebound", 10, "ValdrinThrownShield", Button::Button3, nullptr, 0, false, false},
    {"Quill Volley", 14, "QuillonQuill", Button::Button3, nullptr, 0, true, true},
    {"Second Volley", 14, "QuillonQuill", Button::Button1, "Quill Volley", 20, false, false},
    {"Thornstorm", 14, "QuillonQuill", Button::Button4, nullptr, 0, true, false},
    {"Ember Palm", 23, "PellEmberBall", Button::Button3, nullptr, 0, true, true},
    {"Rocket Fist", 47, "ThimbleRocketFist", Button::Button3, nullptr, 0, false, false},
};

// The game as it runs, in practice mode so the test plays both pads: the firer is player 1, a
// plain fighter of the built-in resources player 2.
class ProjectileFightTest : public GameFixture, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Package::Reset();
        Fight::Events::ClearAll();
        RegisterFightScenes();
        // A fixed seed lets the package's random choices come out the same on each run.
        Package::SetSeed(3);
    }
    void TearDown() override {
        GameFixture::TearDown();
        Package::Reset();
    }

    // Starts the fight and runs it to where both sides can act.
    void StartFight(int fighter) {
        GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        game->gameMode = PlayMode::Practice;
        game->Get<FightManager>()->RequestFight(fighter, kFoe, 0);
        ASSERT_TRUE(runtime->RunUntil([] { return Package::IsGameRunning(); }, 30));
        // The fighting phase does not by itself say that a fighter can act, so both are asked as
        // well; a button pressed too early might go unanswered.
        ASSERT_TRUE(runtime->RunUntil(
            [] {
                const Fight::Battle* b = Package::CurrentBattle();
                return b->Phase() == Fight::BattlePhase::Fighting && b->GetFighter(1).CanAct() &&
                       b->GetFighter(2).CanAct();
            },
            10));
        // Set once the fight runs, because the controls belong to it. A move that costs gauge then
        // cannot fail for want of it.
        Package::Player1Controls()->currentGaugePoints = 100;
    }
    // Gives the object of the last projectile in the battle's list, or null when no battle runs or
    // nothing flies, so the tests can poll it inside RunUntil().
    static Engine::GameObject* Flying() {
        const Fight::Battle* battle = Package::CurrentBattle();
        if (battle == nullptr || battle->Projectiles().empty())
            return nullptr;
        return Fight::PackageDriver::Find()->ProjectileObject(battle->Projectiles().back().id);
    }

    static constexpr int kFoe = 22;
};

TEST_P(ProjectileFightTest, TheMoveFiresItsProjectileWhichFliesAndHitsOrIsBlocked) {
    const Shot& shot = GetParam();
    StartFight(shot.fighter);
    std::vector<std::string> strikes;
    // Both handlers are added before the first press, so the strikes of an opening move are
    // recorded too. The move's name in each entry tells them from those of the shot under test.
    Fight::Events::OnHit.Add([&](Fight::HitBox, Fight::MovePtr move, Fight::CharacterPtr) {
        strikes.push_back("hit " + move->moveName);
    });
    Fight::Events::OnBlock.Add([&](Fight::HitBox, Fight::MovePtr move, Fight::CharacterPtr) {
        strikes.push_back("block " + move->moveName);
    });
    Fight::InputState& firer = Fight::InputState::Player(1);
    // Player 2 stands on the right, so +1 on the horizontal axis points away from the firer, which
    // is holding back.
    if (shot.guard)
        Fight::InputState::Player(2).SetAxis(Fight::Axis::Horizontal, 1);
    // Taken before any press, as the opening move of a follow-up may already cost the foe life.
    const float life = Package::Player2Controls()->currentLifePoints;

    // For Second Volley, Button3 starts Quill Volley, and the second press waits until that move
    // has reached frame 20. Pressed without this wait, the button would not be entered as a
    // follow-up at that frame.
    if (shot.after != nullptr) {
        firer.Press(Button::Button3);
        ASSERT_TRUE(runtime->RunUntil(
            [&] {
                const Fight::Fighter* f = Package::Player1Controls();
                return f->CurrentMove() && f->CurrentMove()->moveName == shot.after &&
                       f->CurrentMoveFrame() >= static_cast<float>(shot.atFrame);
            },
            2));
    }
    firer.Press(shot.button);
    const Fight::Battle* battle = Package::CurrentBattle();
    // Shots of an opening move may be in the air too, so the search goes by move name. It returns
    // a pointer into the battle's own list and is called anew after each step, since stepping can
    // change that list.
    auto ownShot = [&]() -> const Fight::Projectile* {
        for (const auto& p : battle->Projectiles())
            if (p.move->moveName == shot.move)
                return &p;
        return nullptr;
    };
    ASSERT_TRUE(runtime->RunUntil([&] { return ownShot() != nullptr; }, 2));

    // In flight: the projectile's template under its mover, from the firer's hand toward the
    // foe, nothing struck yet for this move.
    const Fight::Projectile flight = *ownShot();
    // flight is a copy, so its id and position can still be used after the projectile has left the
    // list.
    const float firedAt = flight.x;
    EXPECT_EQ(flight.direction, 1);
    EXPECT_LT(firedAt, battle->GetFighter(2).X() - 1.0f);
    Engine::GameObject* object = Fight::PackageDriver::Find()->ProjectileObject(flight.id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), shot.projectile);
    auto* mover = object->GetComponent<Fight::ProjectileMover>();
    ASSERT_NE(mover, nullptr);
    ASSERT_TRUE(mover->owner);
    EXPECT_EQ(mover->owner->playerNumber, 1);
    // mirror has the opposite sign of the flight direction: -1 for this shot to the right, 1 for
    // one to the left.
    EXPECT_EQ(mover->mirror, -1);
    // An opening move may have struck by now; an entry with this move's name would mean that the
    // shot hit before it was seen flying.
    for (const auto& s : strikes)
        EXPECT_EQ(s.find(shot.move), std::string::npos) << s;
    runtime->Tick(0.02f);
    // The shot may be over after this one step, so its movement is compared only while it is still
    // in the list.
    if (const Fight::Projectile* still = ownShot()) {
        EXPECT_GT(still->x, firedAt);
        EXPECT_FLOAT_EQ(object->transform().localPosition.x, still->x);
    }

    // Gives, for example, "block Ember Palm" or "hit Rocket Fist", in the form the handlers
    // record.
    const std::string expected = std::string(shot.blocked ? "block " : "hit ") + shot.move;
    ASSERT_TRUE(runtime->RunUntil(
        [&] { return std::find(strikes.begin(), strikes.end(), expected) != strikes.end(); }, 3))
        << "strikes: " << strikes.size();
    // The strike ends the shot. It is gone from the battle at once, while its engine object is
    // looked for after one more tick.
    EXPECT_EQ(ownShot(), nullptr);
    // This holds for blocked shots as well: a block still costs the foe some life.
    EXPECT_LT(Package::Player2Controls()->currentLifePoints, life);
    runtime->Tick(0.02f);
    EXPECT_EQ(Fight::PackageDriver::Find()->ProjectileObject(flight.id), nullptr);
    // Lets go of the direction held above, so that it does not stay pressed after the test.
    Fight::InputState::Player(2).SetAxis(Fight::Axis::Horizontal, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProjectileFightTest, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name;
                             // GoogleTest does not accept spaces in test names, so "Shield
                             // Rebound" becomes ShieldRebound.
                             for (const char* c = info.param.move; *c != '\0'; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

// What the fighter scripts and the particle component make of a projectile once it flies.
class FiredProjectileLookTest : public ProjectileFightTest {};

TEST_F(FiredProjectileLookTest, TheThrownShieldWearsTheThrowersShieldAndLiesFlat) {
    // The fixture derives from a parameterized one but is used with TEST_F, which works as long as
    // GetParam() is not called; StartFight() takes the fighter as an argument instead.
    StartFight(10);
    Fight::InputState::Player(1).Press(Button::Button3);
    ASSERT_TRUE(runtime->RunUntil([] { return Flying() != nullptr; }, 2));
    Engine::GameObject* shield = Flying();
    runtime->Tick(0.02f);
    // The extra tick lets the scripts on the shot run. It must still be the same object, or the
    // pointer would no longer stand for the shot in flight.
    ASSERT_EQ(Flying(), shield);

    auto* script = shield->GetComponentInChildren<ValdrinShield>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->done);
    Engine::GameObject* thrower = Fight::PackageDriver::Find()->FighterObject(1);
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(script->parent.Get(), thrower);
    ASSERT_TRUE(script->shield);
    EXPECT_EQ(script->shield->name(), ValdrinShield::kShieldNode);
    const auto* mesh = script->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->sharedMaterial(), nullptr);
    const auto* held = script->shield->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(held, nullptr);
    // Compared by name and shader rather than by address, so an equal copy of the held shield's
    // material passes too.
    EXPECT_EQ(mesh->sharedMaterial()->name, held->sharedMaterial()->name);
    EXPECT_EQ(mesh->sharedMaterial()->shader, held->sharedMaterial()->shader);

    auto* particle = shield->GetComponent<OrientedParticle>();
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(particle->done);
    EXPECT_EQ(shield->transform().localPosition.z, 0.0f);
    // Flown the way it was made to face: not turned round.
    EXPECT_EQ(shield->transform().localScale.x, 1.0f);
}

TEST_F(FiredProjectileLookTest, TheQuillWearsTheFirersSkinAndAShotFlownLeftTurnsRound) {
    StartFight(14);
    Fight::InputState::Player(1).Press(Button::Button3);
    ASSERT_TRUE(runtime->RunUntil([] { return Flying() != nullptr; }, 2));
    Engine::GameObject* quill = Flying();
    runtime->Tick(0.02f);
    auto* script = quill->GetComponentInChildren<QuillonProjectile>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->done);
    Engine::GameObject* firer = Fight::PackageDriver::Find()->FighterObject(1);
    EXPECT_EQ(script->parent.Get(), firer);
    const auto* own = script->GetComponent<Engine::SkinnedMeshRenderer>();
    const auto* skin = firer->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(own->sharedMaterial()->name, skin->sharedMaterial()->name);
    // Equal names would also result if both wore the same wrong material, so the skin's own name
    // is looked for as well.
    EXPECT_NE(own->sharedMaterial()->name.find("FighterQuillon_skin"), std::string::npos);
    EXPECT_EQ(quill->transform().localScale.x, 1.0f);

    // Once that shot is over, the firer stands on the right and fires leftwards: the shot flies
    // mirrored, and its effect turns round with its direct children.
    ASSERT_TRUE(
        runtime->RunUntil([] { return Package::CurrentBattle()->Projectiles().empty(); }, 3));
    // The first shot has left the list, so the next object Flying() finds belongs to the new one.
    // The firer must also have finished the first move before the button is pressed again.
    ASSERT_TRUE(runtime->RunUntil([] { return Package::Player1Controls()->CanAct(); }, 3));
    Fight::Battle* battle = Package::CurrentBattle();
    // The sides are swapped in a snapshot that is then restored. Both facings are turned along
    // with the positions, so that the fighters still face each other.
    Fight::BattleSnapshot swapped = battle->TakeSnapshot();
    std::swap(swapped.fighters[0].x, swapped.fighters[1].x);
    swapped.fighters[0].facing = -1;
    swapped.fighters[1].facing = 1;
    battle->Restore(swapped);
    // Filled again after Restore(), because the first shot may have used gauge and the snapshot
    // was taken after it.
    Package::Player1Controls()->currentGaugePoints = 100;
    Fight::InputState::Player(1).Press(Button::Button3);
    ASSERT_TRUE(runtime->RunUntil([] { return Flying() != nullptr; }, 2));
    Engine::GameObject* left = Flying();
    runtime->Tick(0.02f);
    auto* mover = left->GetComponent<Fight::ProjectileMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->mirror, 1);
    EXPECT_EQ(left->transform().localScale.x, -1.0f);
    // GetChild(0) needs at least one child. The child is checked along with its parent because
    // both get the scale of -1.
    ASSERT_GT(left->transform().childCount(), 0);
    EXPECT_EQ(left->transform().GetChild(0)->localScale.x, -1.0f);
}

}  // namespace
