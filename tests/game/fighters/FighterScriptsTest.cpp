/*
 * Builds fighters, weapons, projectiles and selection models as small object trees, runs a few
 * frames or raises a move or hit event, then reads back positions, flags and materials. The weapon
 * tests share one fixture whose fighter root carries the controller and whose child model carries
 * the script, so facing, clip name and character all reach the script from its parent. The skin
 * tests link a projectile to its thrower through the mover's owner instead of through the
 * hierarchy. The last fixture takes the other direction: it instantiates templates from the
 * catalogue data and checks that the scripts arrive with their references filled in.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>

#include "game/content/DefinitionRecords.h"
#include "game/effects/EffectComponents.h"
#include "game/fighters/FighterScriptComponents.h"
#include "game/fighters/FixWeapons.h"
#include "game/fighters/QuillonProjectile.h"
#include "game/fighters/SelectionParameters.h"
#include "game/fighters/ValdrinShield.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/fight/CharacterInfo.h"
#include "platform/fight/Events.h"
#include "platform/fight/FighterControl.h"
#include "platform/fight/ProjectileMover.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Projector.h"
#include "platform/ui/RendererComponents.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Material;
using Engine::Quaternion;
using Engine::Shader;
using Engine::Vector3;

namespace {

// The two names play different parts in these tests: moveName is what a played move has in common
// with an entry of the script's moveList, while objectName is the clip name that the controller
// reports while the move plays.
Fight::MovePtr Move(std::string moveName, std::string objectName) {
    auto move = std::make_shared<Fight::MoveInfo>();
    move->moveName = std::move(moveName);
    move->objectName = std::move(objectName);
    return move;
}

// Compares with a tolerance, because the weapon hangs below a rotated fighter: a world position
// set on it passes through the parent's rotation and back, which leaves small float errors.
void ExpectAt(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Gives a new material on each call, so swapping the shader or skin of one renderer cannot show up
// on another. Tests recognise a material afterwards by the name given here.
std::shared_ptr<Material> MaterialOf(const std::string& shader, const std::string& name) {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->name = name;
    return m;
}

// A fighter holding a weapon: root with the controller, the model with the script, two hand
// targets, a rest place and an end place.
class FixWeaponsTest : public EngineFixture {
protected:
    // The component is added before its fields are set, which works because the script takes its
    // start pose and subscribes to the events on its first frame, not when it is added. A test can
    // therefore still change fields before its first Frames call.
    void SetUp() override {
        EngineFixture::SetUp();
        own = std::make_shared<Fight::CharacterInfo>();
        other = std::make_shared<Fight::CharacterInfo>();
        fighter = GameObject::Create("Fighter");
        control = fighter->AddComponent<Fight::FighterControl>();
        control->character = own;
        control->playingClip = "idle";
        model = GameObject::Create("Model", &fighter->transform());
        right = Target("hand_R_target", {1, 0, 0});
        left = Target("hand_L_target", {-1, 0, 0});
        end = Target("staff_return_point", {0, 5, 0});
        weapon = GameObject::Create("bo_staff", &model->transform());
        // This local position is the start pose that the weapon returns to when a special ends
        // without an end place.
        weapon->transform().localPosition = {0, 2, 0};
        script = model->AddComponent<FixWeapons>();
        script->targetRight = &right->transform();
        script->targetLeft = &left->transform();
        script->obj = weapon;
        // The entry's objectName differs from that of the moves played later, so a match shows
        // that the list is compared by moveName.
        script->moveList = {Move("Staff Cyclone", "unused")};
    }
    // Targets have no parent, so their local position is also their world position and they stay
    // put when the fighter turns.
    GameObject* Target(const char* name, Vector3 at) {
        auto* g = GameObject::Create(name);
        g->transform().localPosition = at;
        return g;
    }
    // Turns the fighter root, not the model, as the script judges the facing from above itself.
    // The angle is in degrees about the vertical axis.
    void Face(float yaw) { fighter->transform().localRotation = Quaternion::Euler(0, yaw, 0); }
    Vector3 WeaponAt() const { return weapon->transform().position(); }

    // The controller holds own; other stands for the opponent and is passed to events without
    // belonging to an object in the scene.
    Fight::CharacterPtr own, other;
    GameObject *fighter = nullptr, *model = nullptr, *weapon = nullptr;
    GameObject *right = nullptr, *left = nullptr, *end = nullptr;
    Fight::FighterControl* control = nullptr;
    FixWeapons* script = nullptr;
};

// One row of the facing table: the input angle and handedness, and the hand the weapon must end up
// in.
struct Facing {
    float yaw;
    bool leftHanded;
    const char* hand;  // "R", "L", or "" for no snap
};

// Yaw 90 puts the weapon in the right hand and 270 in the left, and leftHanded swaps the two. The
// rows for 91 and 0 show that the right hand is not tied to exactly 90 degrees, while 180 moves
// the weapon to neither hand.
TEST_F(FixWeaponsTest, TheWeaponFollowsTheHandOfTheFacing) {
    const Facing cases[] = {{90, false, "R"}, {270, false, "L"}, {90, true, "L"}, {270, true, "R"},
                            {91, false, "R"}, {0, false, "R"},   {180, false, ""}};
    for (const Facing& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " left-handed " << c.leftHanded);
        script->leftHanded = c.leftHanded;
        Face(c.yaw);
        // Puts the weapon away from both hands before each row, so a position left by the previous
        // row cannot pass. For yaw 180 it must still be here after the frame.
        weapon->transform().SetPosition({7, 7, 7});
        Frames(1);
        const std::string hand = c.hand;
        if (hand == "R")
            ExpectAt(WeaponAt(), right->transform().position());
        else if (hand == "L")
            ExpectAt(WeaponAt(), left->transform().position());
        else
            ExpectAt(WeaponAt(), Vector3(7, 7, 7));
    }
}

// With trigger cleared the weapon is no longer held, but the facing still decides: at yaw 90 it
// must not be at the rest place yet, and at 180 it goes there. With no initialPos, as in the
// facing table, yaw 180 leaves it where it was.
TEST_F(FixWeaponsTest, ALoosenedWeaponGoesToItsRestPlaceWhenFacingAway) {
    auto* rest = Target("scythe_back_mount", {0, 0, -3});
    script->initialPos = &rest->transform();
    script->trigger = false;
    Face(90);
    Frames(1);
    EXPECT_NE(WeaponAt(), rest->transform().position());
    Face(180);
    Frames(1);
    ExpectAt(WeaponAt(), rest->transform().position());
}

// Yaw 90 gives the right hand in the facing table, so ending in the left hand here comes from
// mirror alone. The scale is written to the model that carries the script, not to the fighter
// root.
TEST_F(FixWeaponsTest, AMirroredFighterTakesTheOtherHandAndItsScale) {
    script->mirror = true;
    Face(90);
    Frames(1);
    ExpectAt(WeaponAt(), left->transform().position());
    EXPECT_EQ(model->transform().localScale, Vector3(3.5f, 3.5f, 3.5f));
}

// Follows one special through its stages: the event sets specialMoveActivated, the start of the
// clip sets animationTriggered, and the change to another clip ends the move and lets go of the
// weapon.
TEST_F(FixWeaponsTest, ReleaseMovesOfTheOwnFighterOnlyAndTheirClipEnds) {
    Frames(1);  // takes the start pose and subscribes
    // The model has no character of its own, so this must have been taken from the controller on
    // its parent.
    ASSERT_EQ(script->myCharacter, own);
    auto played = Move("Staff Cyclone", "staff_cyclone");
    // The events are shared by all fighters, so the script has to compare the character in the
    // event with its own. The same listed move played by the opponent must do nothing.
    Fight::Events::OnMove.Invoke(played, other);
    EXPECT_FALSE(script->specialMoveActivated);
    // The right fighter but a move that is not in moveList, which must be ignored as well.
    Fight::Events::OnMove.Invoke(Move("Jab", "jab"), own);
    EXPECT_FALSE(script->specialMoveActivated);

    Fight::Events::OnMove.Invoke(played, own);
    EXPECT_TRUE(script->specialMoveActivated);
    Frames(1);
    EXPECT_FALSE(script->animationTriggered);  // its clip has not started yet
    // The clip name equals the objectName of the played move, and that is how the script learns
    // that the animation is running.
    control->playingClip = "staff_cyclone";
    Frames(1);
    EXPECT_TRUE(script->animationTriggered);
    EXPECT_TRUE(script->trigger);
    // Set just before the clip ends, so the weapon goes to this place. The next test leaves it
    // unset and gets the start pose instead.
    script->endPosTrans = &end->transform();
    control->playingClip = "idle";
    Frames(1);
    EXPECT_FALSE(script->specialMoveActivated);
    EXPECT_FALSE(script->trigger);
    ExpectAt(WeaponAt(), end->transform().position());
}

// The third argument of OnHit is the fighter who landed the hit: a hit by own leaves the special
// running, one by other ends it.
TEST_F(FixWeaponsTest, TheOpponentsHitEndsTheMoveAtTheStartPose) {
    Frames(1);
    Fight::Events::OnMove.Invoke(Move("Staff Cyclone", "staff_cyclone"), own);
    Fight::Events::OnHit.Invoke(Fight::HitBox{}, Move("Jab", "jab"), own);
    EXPECT_TRUE(script->specialMoveActivated);  // its own hit does not end it
    // Moves the weapon off its start pose first, otherwise the position check at the end would
    // hold even if nothing put it back.
    weapon->transform().SetPosition({9, 9, 9});
    Fight::Events::OnHit.Invoke(Fight::HitBox{}, Move("Jab", "jab"), other);
    EXPECT_FALSE(script->specialMoveActivated);
    // Checked in local space, since the start pose was given relative to the model in SetUp.
    EXPECT_EQ(weapon->transform().localPosition, Vector3(0, 2, 0));
}

// A hit outside a special move leaves the weapon in hand; one during a special ends it, and the
// next special takes the weapon up again.
TEST_F(FixWeaponsTest, OnlyAHitDuringASpecialEndsTheHoldAndTheNextSpecialStartsItAgain) {
    Face(90);
    Frames(1);
    Fight::Events::OnHit.Invoke(Fight::HitBox{}, Move("Jab", "jab"), other);
    EXPECT_TRUE(script->trigger);
    weapon->transform().SetPosition({7, 7, 7});
    Frames(1);
    ExpectAt(WeaponAt(), right->transform().position());

    auto special = Move("Staff Cyclone", "staff_cyclone");
    Fight::Events::OnMove.Invoke(special, own);
    Fight::Events::OnHit.Invoke(Fight::HitBox{}, Move("Jab", "jab"), other);
    EXPECT_FALSE(script->trigger);
    EXPECT_FALSE(script->specialMoveActivated);

    Fight::Events::OnMove.Invoke(special, own);
    // The event handler itself takes hold again, before another frame has run; the frame below
    // then brings the weapon to the hand.
    EXPECT_TRUE(script->trigger);
    weapon->transform().SetPosition({7, 7, 7});
    Frames(1);
    ExpectAt(WeaponAt(), right->transform().position());
}

// Finished() hides the weapon at once when vanishIt is set. The second check, 1.5 seconds later,
// makes sure that nothing shows it again afterwards.
TEST_F(FixWeaponsTest, AVanishingWeaponStaysHiddenAfterItsTimer) {
    script->vanishIt = true;
    Frames(1);
    script->Finished();
    EXPECT_FALSE(weapon->activeSelf());
    runtime->RunFor(1.5);
    EXPECT_FALSE(weapon->activeSelf());
}

// Finished() lets go of the weapon and Init() sets trigger again. The log capture has to exist
// before the call, or the line that Init() writes would be missed.
TEST_F(FixWeaponsTest, InitTakesTheWeaponUpAgain) {
    Engine::LogCapture log;
    Frames(1);
    script->Finished();
    script->Init();
    EXPECT_TRUE(script->trigger);
    EXPECT_TRUE(log.Contains("Init"));
}

// A thrower with a controller and one skin material. The projectile scripts are placed below
// Mover() to act as thrown, or below the thrower itself to act as still held.
class ProjectileSkinTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        thrower = GameObject::Create("Valdrin");
        control = thrower->AddComponent<Fight::FighterControl>();
        skinMaterial = MaterialOf("Standard", "ValdrinSkin");
    }
    // A node below the thrower that wears a skinned mesh.
    GameObject* SkinnedNode(const char* name) {
        auto* g = GameObject::Create(name, &thrower->transform());
        g->AddComponent<Engine::SkinnedMeshRenderer>()->sharedMaterials = {skinMaterial};
        return g;
    }
    // The owner is the projectile's one link to the thrower, so it is set before a script is added
    // below it and long before the first frame looks for it.
    GameObject* Mover() {
        auto* g = GameObject::Create("Projectile");
        g->AddComponent<Fight::ProjectileMover>()->owner = control;
        return g;
    }
    GameObject* thrower = nullptr;
    Fight::FighterControl* control = nullptr;
    std::shared_ptr<Material> skinMaterial;
};

TEST_F(ProjectileSkinTest, TheThrownShieldWearsTheThrowersShield) {
    // The node is inactive, so the search for the thrower's shield must include inactive children.
    SkinnedNode(ValdrinShield::kShieldNode)->SetActive(false);
    auto* flying = GameObject::Create("ThrownShield", &Mover()->transform());
    auto* mesh = flying->AddComponent<Engine::MeshRenderer>();
    mesh->sharedMaterials = {MaterialOf("Standard", "Plain")};
    auto* shield = flying->AddComponent<ValdrinShield>();
    Frames(1);
    EXPECT_TRUE(shield->done);
    EXPECT_EQ(shield->parent.Get(), thrower);
    ASSERT_TRUE(shield->shield);
    // The mesh began with "Plain", so this name can have come from the thrower's node alone.
    EXPECT_EQ(mesh->sharedMaterial()->name, "ValdrinSkin (Instance)");
}

// The thrower does have a skinned mesh, but on a node with another name. The script must look for
// kShieldNode and not settle for whatever skin it finds first.
TEST_F(ProjectileSkinTest, AShieldWhoseThrowerHasNoShieldNodeKeepsItsMaterial) {
    SkinnedNode("cape");
    auto* flying = GameObject::Create("ThrownShield", &Mover()->transform());
    auto* mesh = flying->AddComponent<Engine::MeshRenderer>();
    mesh->sharedMaterials = {MaterialOf("Standard", "Plain")};
    flying->AddComponent<ValdrinShield>();
    Frames(1);
    EXPECT_EQ(mesh->sharedMaterial()->name, "Plain");
}

// There is no mover above this shield, so it never counts as done, yet it still takes the skin
// from the fighter it hangs on. The mesh starts without a material, hence the null check before
// its name is read.
TEST_F(ProjectileSkinTest, AShieldStillInHandKeepsLookingEveryFrame) {
    SkinnedNode(ValdrinShield::kShieldNode);
    auto* held = GameObject::Create("HeldShield", &thrower->transform());
    auto* mesh = held->AddComponent<Engine::MeshRenderer>();
    auto* shield = held->AddComponent<ValdrinShield>();
    Frames(2);
    EXPECT_FALSE(shield->done);
    ASSERT_NE(mesh->sharedMaterial(), nullptr);
    EXPECT_EQ(mesh->sharedMaterial()->name, "ValdrinSkin (Instance)");
}

// The quill sits two nodes below the mover, with "Spin" between them, where the thrown shield sits
// directly below it. Its search depends on this depth.
TEST_F(ProjectileSkinTest, AQuillWearsTheFirersSkinOnItsFirstFrameOnly) {
    SkinnedNode("body");
    auto* middle = GameObject::Create("Spin", &Mover()->transform());
    auto* quill = GameObject::Create("Quill", &middle->transform());
    auto* skin = quill->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->sharedMaterials = {MaterialOf("Standard", "Plain")};
    auto* script = quill->AddComponent<QuillonProjectile>();
    Frames(1);
    EXPECT_TRUE(script->done);
    EXPECT_EQ(script->parent.Get(), thrower);
    EXPECT_EQ(skin->sharedMaterial()->name, "ValdrinSkin (Instance)");

    // Without a mover above it the script still finishes on its first frame, with no parent found,
    // and does not go on searching as the held shield does.
    auto* stray = GameObject::Create("Stray")->AddComponent<QuillonProjectile>();
    Frames(1);
    EXPECT_TRUE(stray->done);
    EXPECT_FALSE(stray->parent);
}

// Each test builds the model's children before adding the component where the component has to
// find them.
class SelectionParametersTest : public EngineFixture {};

TEST_F(SelectionParametersTest, OutlinesEveryMaterialButTheParticlesOnes) {
    auto* model = GameObject::Create("FighterModel");
    auto* body = GameObject::Create("body", &model->transform());
    // An inactive part must be outlined too, so the search cannot be limited to active children.
    body->SetActive(false);
    auto* skin = body->AddComponent<Engine::SkinnedMeshRenderer>();
    // Two materials on one renderer: the choice is made per material, so the first changes its
    // shader while the second keeps its own.
    skin->sharedMaterials = {MaterialOf("Standard", "Skin"),
                             MaterialOf(SelectionParameters::kKeptShader, "Sparks")};
    auto* mesh =
        GameObject::Create("sword", &model->transform())->AddComponent<Engine::MeshRenderer>();
    mesh->sharedMaterials = {MaterialOf("Standard", "Steel")};
    auto* shadow =
        GameObject::Create("shadow", &model->transform())->AddComponent<Engine::Projector>();
    shadow->material = MaterialOf("Standard", "Blob");

    // No frame runs between this line and the checks, so the shaders are swapped while the
    // component is being added. Renderers added to the model later would not have been seen by
    // then.
    model->AddComponent<SelectionParameters>();
    EXPECT_EQ(skin->sharedMaterials[0]->shader->name(), SelectionParameters::kOutlineShader);
    EXPECT_EQ(skin->sharedMaterials[1]->shader->name(), SelectionParameters::kKeptShader);
    EXPECT_EQ(mesh->sharedMaterials[0]->shader->name(), SelectionParameters::kOutlineShader);
    EXPECT_EQ(shadow->material->shader->name(), "Standard");  // only in the fight scene
}

TEST_F(SelectionParametersTest, InTheFightSceneTheShadowMultiplies) {
    Engine::Projector* shadow = nullptr;
    // The model is built by the scene's own builder, so the fight scene is the active one when the
    // component is added; that is what decides over the projector's shader. The builder hands the
    // projector out through the captured pointer.
    Engine::SceneManager::RegisterScene(SelectionParameters::kFightScene, [&] {
        auto* model = GameObject::Create("FighterModel");
        shadow =
            GameObject::Create("shadow", &model->transform())->AddComponent<Engine::Projector>();
        shadow->material = MaterialOf("Standard", "Blob");
        model->AddComponent<SelectionParameters>();
    });
    Engine::SceneManager::LoadScene(SelectionParameters::kFightScene);
    Frames(1);
    // Still null if the scene's builder did not run, and the next line reads through it.
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->material->shader->name(), SelectionParameters::kProjectorShader);
}

// The two fields are set after the component was added, and ApplyTo() then copies them to the
// model's local transform. The angle is read back from a quaternion, so it is compared with a
// tolerance.
TEST_F(SelectionParametersTest, PlacesAModelInAMenuView) {
    auto* model = GameObject::Create("FighterModel");
    auto* parameters = model->AddComponent<SelectionParameters>();
    parameters->position = {0, -1, 2};
    parameters->rotation = {0, 180, 0};
    SelectionParameters::ApplyTo(*model);
    EXPECT_EQ(model->transform().localPosition, Vector3(0, -1, 2));
    EXPECT_NEAR(model->transform().localRotation.eulerAngles().y, 180.0f, 1e-3f);
}

}  // namespace

namespace {

// The shipped catalogue's model and projectile templates, made from their data as the bundles
// and the built-in resources hold them.
class FighterTemplatesTest : public EngineFixture {
protected:
    // The component types must be registered before a template is instantiated, because a type the
    // registry does not know is left as an "unknown component" warning, which the tests below
    // check for.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFighterScriptComponents();
        RegisterEffectComponents();
        Engine::RegisterRendererComponents();
        auto text = Engine::Resources::LoadText("catalogue/characters");
        ASSERT_TRUE(text);
        ASSERT_TRUE(doc.load_string(text->text.c_str()));
    }
    // Builds the records anew from the XML on each call. An id that is not in the catalogue gives
    // an empty list, not an error.
    std::vector<Engine::AssetData> RecordsOf(int id) {
        for (const auto& node : doc.select_nodes("//character")) {
            if (node.node().attribute("id").as_int() == id)
                return DefinitionRecords::Character(node.node(), "Definition");
        }
        return {};
    }
    // Both type and name must match, since a character's records can hold other kinds of asset.
    // Gives null when no record fits, which the tests assert against before using the object.
    GameObject* Make(int id, const std::string& templateName) {
        for (const auto& record : RecordsOf(id))
            if (record.type == Engine::TemplateAsset::kAssetType && record.name == templateName)
                return Engine::TemplateAsset::FromAssetData(record, Engine::AssetSource())
                    ->Instantiate();
        return nullptr;
    }
    // For id 22 the query is //character[@id='22']/definition. pugixml answers a missing node or
    // attribute with an empty string, so a wrong id does not fail here.
    std::string ModelOf(int id) {
        const std::string path = "//character[@id='" + std::to_string(id) + "']/definition";
        return doc.select_node(path.c_str()).node().attribute("characterTemplate").value();
    }
    // The nodes handed out by the queries are handles into this document, so it has to live as
    // long as the test uses them.
    pugi::xml_document doc;
};

TEST_F(FighterTemplatesTest, HeldWeaponsComeWithTheirNodesAndReleaseMoves) {
    Engine::LogCapture log;
    GameObject* model = Make(22, ModelOf(22));
    ASSERT_NE(model, nullptr);
    auto* weapons = model->GetComponent<FixWeapons>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_TRUE(weapons->obj);
    EXPECT_EQ(weapons->obj->name(), "bo_staff");
    ASSERT_TRUE(weapons->targetRight && weapons->targetLeft && weapons->endPosTrans);
    EXPECT_EQ(weapons->endPosTrans->gameObject().name(), "staff_return_point");
    // This weapon has an end place but no rest place, so facing away must not pull it anywhere.
    EXPECT_FALSE(weapons->initialPos);
    ASSERT_EQ(weapons->moveList.size(), 1u);
    EXPECT_EQ(weapons->moveList[0]->moveName, "Staff Cyclone");
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "unknown component"));
}

TEST_F(FighterTemplatesTest, ThrownShieldAndQuillsCarryTheirScripts) {
    Engine::LogCapture log;
    // Each where it looks for the mover that the fight puts on the template's root: the shield
    // right below it, the quill one node further down.
    GameObject* shield = Make(10, "ValdrinThrownShield");
    ASSERT_NE(shield, nullptr);
    auto* shieldScript = shield->GetComponentInChildren<ValdrinShield>();
    ASSERT_NE(shieldScript, nullptr);
    EXPECT_EQ(shieldScript->transform().parent(), &shield->transform());
    // The script dresses the renderer on its own object, so the two must sit together: a plain
    // mesh here, a skinned one for the quill below.
    EXPECT_NE(shieldScript->GetComponent<Engine::MeshRenderer>(), nullptr);
    GameObject* quill = Make(14, "QuillonQuill");
    ASSERT_NE(quill, nullptr);
    auto* quillScript = quill->GetComponentInChildren<QuillonProjectile>();
    ASSERT_NE(quillScript, nullptr);
    ASSERT_NE(quillScript->transform().parent(), nullptr);
    EXPECT_EQ(quillScript->transform().parent()->parent(), &quill->transform());
    EXPECT_NE(quillScript->GetComponent<Engine::SkinnedMeshRenderer>(), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "unknown component"));
}

TEST_F(FighterTemplatesTest, LeftHandedWeaponsAndSelectionParametersFollowTheirData) {
    GameObject* model = Make(40, ModelOf(40));
    ASSERT_NE(model, nullptr);
    auto* weapons = model->GetComponent<FixWeapons>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_TRUE(weapons->leftHanded);
    EXPECT_EQ(weapons->obj->name(), "sun_spear");
    // The position is compared only when the catalogue has this element for the character; without
    // it the test ends after the weapon checks.
    const auto node = doc.select_node("//character[@id='40']/modelScripts/selectionParameters");
    if (node) {
        auto* parameters = model->GetComponent<SelectionParameters>();
        ASSERT_NE(parameters, nullptr);
        // Reads the three numbers straight from the XML text, so "0 -1 2" gives (0, -1, 2), and
        // compares them with what went through the records and the template.
        std::istringstream in(node.node().attribute("position").value());
        Vector3 expected;
        in >> expected.x >> expected.y >> expected.z;
        EXPECT_EQ(parameters->position, expected);
    }
}

}  // namespace
