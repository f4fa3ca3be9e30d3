/*
 * Builds a small world for tests that prepare and launch fights: helpers for moves, animations and
 * combos, and a fixture that uses them. SetUp clears the fight package's static state, fills a
 * catalogue, then creates the game manager with child managers that point at it. The fighter and
 * stage definitions are both registered as resources and kept in maps, so a test can let them be
 * loaded or put them in memory at once with the Preload methods. Generated names and kept pointers
 * let a test recognise what ended up in a fight.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "platform/ui/UI.h"
#include "support/GameFixture.h"

namespace FightFlow {

inline Fight::MovePtr Move(const std::string& name, Fight::Button button = Fight::Button::Button1,
                           float damage = 60) {
    auto m = std::make_shared<Fight::MoveInfo>();
    // Both names are the same text, so a test can recognise the move in a move list by its
    // moveName.
    m->objectName = name;
    m->moveName = name;
    m->description = "authored " + name;
    m->button = button;
    m->damage = damage;
    // The link starts with no linkable moves. BuildCatalogue fills it for the special through
    // frameLinks.front(), which needs this entry to exist.
    m->frameLinks.push_back({3, 12, {}});
    return m;
}

inline std::shared_ptr<GameCharacterAnimations> Animations(const std::string& prefix) {
    auto a = std::make_shared<GameCharacterAnimations>();
    // The prefix tells whose clip it is: "ayla_idle" is Ayla's own, "base_idle" the catalogue's
    // default.
    a->mainIdle = Engine::AnimationClip::Create(prefix + "_idle");
    a->secondaryIdle = Engine::AnimationClip::Create(prefix + "_idle_guard");
    a->moveForward = Engine::AnimationClip::Create(prefix + "_walk_forward");
    a->moveBackward = Engine::AnimationClip::Create(prefix + "_walk_backward");
    a->crouching = Engine::AnimationClip::Create(prefix + "_crouch");
    a->jumping = Engine::AnimationClip::Create(prefix + "_jump");
    return a;
}

inline std::shared_ptr<GameCharacterRegularMoveSet> Regular(const std::string& prefix) {
    auto set = std::make_shared<GameCharacterRegularMoveSet>();
    // The set has three entries but only two moves; the launch tests expect exactly two moves from
    // it.
    set->moveSequence.Add(Move(prefix + " Jab", Fight::Button::Button1, 40));
    set->moveSequence.Add(nullptr);  // an empty slot of the editor list
    set->moveSequence.Add(Move(prefix + " Kick", Fight::Button::Button2, 60));
    return set;
}

inline std::shared_ptr<GameCharacterComboSet> Combo(const std::string& prefix, int length) {
    auto set = std::make_shared<GameCharacterComboSet>();
    // The numbers in the names start at 1: "Ayla Kick" with length 2 gives "Ayla Kick 1" and "Ayla
    // Kick 2".
    for (int i = 0; i < length; ++i)
        set->moveSequence.Add(Move(prefix + " " + std::to_string(i + 1)));
    return set;
}

}  // namespace FightFlow

// The game manager with its catalogues and fight manager, over a small catalogue of four
// fighters and two stages whose definitions lie in the built-in resources.
//   0 Ayla  level 2: own animations and moves, both combos, intro, special (two follow-ups),
//                    ultimate
//   1 Borr  level 0: nothing of its own (the catalogue's defaults)
//   2 Cade  level 5: own regular moves only
//   3 Dax   level 1: the third fighter a menu may load
class FightFlowFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The package and its events are static and outlive a test, so anything left by an earlier
        // one is cleared before the managers are built.
        Fight::Package::Reset();
        Fight::Events::ClearAll();
        // The catalogue comes first, because BuildManagers hands the finished sets to the
        // managers.
        BuildCatalogue();
        BuildManagers();
    }
    void TearDown() override {
        // The package is cleared after the base teardown, so that anything this step still changes
        // in it is cleared too.
        GameFixture::TearDown();
        Fight::Package::Reset();
        Fight::Events::ClearAll();
    }

    void BuildCatalogue() {
        using namespace FightFlow;
        characterSet = std::make_shared<CharacterSet>();
        characterSet->defaultAnimations = Animations("base");
        characterSet->defaultRegularMoveSet = Regular("Base");
        const struct {
            int id;
            const char* name;
            int level;
        } fighters[] = {{0, "Ayla", 2}, {1, "Borr", 0}, {2, "Cade", 5}, {3, "Dax", 1}};
        for (const auto& f : fighters) {
            auto c = std::make_shared<GameCharacter>(f.id, f.name);
            c->SetLevel(f.level);
            GameCharacter::Authoring a;
            // Kept so that a test can compare a fight record's pictures with this very texture.
            portraits[f.id] = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(8, 8),
                                                     Engine::Rect(0, 0, 8, 8));
            a.portrait = portraits[f.id];
            const std::string path = std::string("Fighters/") + f.name;
            // The path must be the same as the key given to Register below, or the definition
            // would not be found when loaded.
            a.definitionPath.androidResourcePath = ResourcePath(ResourceLocation::Resources, path);
            if (f.id == 0) {
                a.animations = Animations("ayla");
                a.regularMoveSet = Regular("Ayla");
                a.punchingComboSet = Combo("Ayla Punch", 3);
                a.kickingComboSet = Combo("Ayla Kick", 2);
                auto signature = std::make_shared<GameCharacterSignatureMoves>();
                signature->intro = Move("Ayla Intro");
                signature->special = Move("Ayla Special", Fight::Button::Button3, 120);
                auto first = Move("Ayla Follow A");
                auto second = Move("Ayla Follow B");
                signature->followUpMoves = {first, second};
                // The special links to the same two move objects that followUpMoves holds, not to
                // copies of them.
                signature->special->frameLinks.front().linkableMoves = {first, second};
                signature->ultimate = Move("Ayla Ultimate", Fight::Button::Button4, 200);
                a.signatureMoves = signature;
            }
            if (f.id == 2)
                a.regularMoveSet = Regular("Cade");
            c->Author(std::move(a));
            characterSet->gameCharacters.Add(c);

            auto d = std::make_shared<CharacterDefinition>();
            d->name = path;
            // The factory holds its own copy of the name, since it may run long after the loop
            // variable is gone.
            d->characterTemplate = Engine::TemplateAsset::FromCode(
                std::string("Fighter") + f.name,
                [n = std::string(f.name)] { return Engine::GameObject::Create(n); });
            d->avatar = std::make_shared<Engine::Avatar>();
            d->avatar->name = std::string(f.name) + "Avatar";
            d->fightImage = Engine::Sprite::Named(std::string("fight_") + f.name);
            // The map and the resource share one object, so pointer comparisons hold whichever way
            // the definition is reached.
            definitions[f.id] = d;
            Engine::Resources::Register<CharacterDefinition>(path, d);
        }

        stageSet = std::make_shared<StageSet>();
        const char* stageNames[] = {"Dock", "Roof"};
        for (int id = 0; id < 2; ++id) {
            const std::string path = std::string("Stages/") + stageNames[id];
            stageSet->gameStages.Add(std::make_shared<GameStage>(
                id, stageNames[id], nullptr,
                StageResourcePath{ResourcePath(ResourceLocation::Resources, path), {}}));
            auto d = std::make_shared<StageDefinition>();
            d->name = path;
            // The numbers shift with the id so that the stages cannot be confused: Dock has -30,
            // 30 and friction 90, Roof has -31, 31 and 91.
            d->leftBoundary = -30.0f - static_cast<float>(id);
            d->rightBoundary = 30.0f + static_cast<float>(id);
            d->groundFriction = 90.0f + static_cast<float>(id);
            d->music = Engine::AudioClip::Create(std::string("music_") + stageNames[id], 90);
            d->screenshot = std::make_shared<Engine::Texture2D>(4, 4);
            d->stageTemplate =
                Engine::TemplateAsset::FromCode(std::string("Stage") + stageNames[id],
                                                [] { return Engine::GameObject::Create("Stage"); });
            d->ambientLightColor =
                Engine::Color(0.2f + 0.1f * static_cast<float>(id), 0.3f, 0.4f, 1);
            stageDefinitions[id] = d;
            Engine::Resources::Register<StageDefinition>(path, d);
        }
    }

    // As the game manager's template holds them, kept across scenes.
    void BuildManagers() {
        // The sets are assigned inside the build, so they are in place when EndBuild lets the
        // creation steps run.
        runtime->BeginBuild();
        auto* root = Engine::GameObject::Create("GameManager");
        game = root->AddComponent<GameManager>();
        root->AddComponent<DynamicAssetManager>();
        characters = Engine::GameObject::Create("CharacterManager", &root->transform())
                         ->AddComponent<CharacterManager>();
        characters->characterSet = characterSet;
        stages = Engine::GameObject::Create("StageManager", &root->transform())
                     ->AddComponent<StageManager>();
        stages->stageSet = stageSet;
        fights = Engine::GameObject::Create("FightManager", &root->transform())
                     ->AddComponent<FightManager>();
        runtime->EndBuild();
        // Launching a fight changes the scene; without this the managers would be destroyed with
        // the old one.
        Engine::DontDestroyOnLoad(root);
        ASSERT_EQ(GameManager::Instance(), game);
    }

    // Puts the definition straight on the character, so it need not be loaded. The id must be one
    // from the catalogue: the map would add an empty entry for an unknown one.
    void Preload(int id) { characters->GetCharacter(id).SetCharacterDefinition(definitions[id]); }
    void PreloadStage(int id) {
        stages->GetGameStage(id)->SetStageDefinition(stageDefinitions[id]);
    }
    // Every fighter and stage in memory, as after an earlier fight.
    void PreloadAll() {
        for (int id = 0; id < 4; ++id)
            Preload(id);
        PreloadStage(0);
        PreloadStage(1);
    }

    std::shared_ptr<CharacterSet> characterSet;
    std::shared_ptr<StageSet> stageSet;
    std::map<int, std::shared_ptr<Engine::Sprite>> portraits;
    std::map<int, std::shared_ptr<CharacterDefinition>> definitions;
    std::map<int, std::shared_ptr<StageDefinition>> stageDefinitions;
    // The managers belong to their game objects; these pointers only give the tests quick access.
    GameManager* game = nullptr;
    CharacterManager* characters = nullptr;
    StageManager* stages = nullptr;
    FightManager* fights = nullptr;
};
