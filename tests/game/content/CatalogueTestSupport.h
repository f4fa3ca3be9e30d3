/*
 * Builds in-memory moves, fighters, definitions and stages for the catalogue tests. A fighter
 * carries only the path of its definition, so a test that expects a load to succeed must also
 * register a definition under that same name; leaving it out is how a failed load is staged.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/content/CharacterDefinition.h"
#include "game/content/CharacterSet.h"
#include "game/content/StageSet.h"
#include "platform/engine/Engine.h"

namespace CatalogueTest {

inline Fight::MovePtr Move(const std::string& name, int frameLinks = 1) {
    auto m = std::make_shared<Fight::MoveInfo>();
    m->moveName = name;
    m->description = "authored " + name;
    // Three links get the pairs 0 and 5, 10 and 15, 20 and 25, so no number repeats within a move.
    for (int i = 0; i < frameLinks; ++i)
        m->frameLinks.push_back({i * 10, i * 10 + 5, {}});
    return m;
}

// A fighter whose definition lies at `path`.
inline std::shared_ptr<GameCharacter> Fighter(int id, const std::string& name, ResourcePath path,
                                              const std::string& storedKey = "") {
    auto c = std::make_shared<GameCharacter>(id, name);
    c->SetStoredSettingKey(storedKey.empty() ? name + "_LEVEL" : storedKey);
    GameCharacter::Authoring a;
    a.definitionPath.androidResourcePath = std::move(path);
    // The iOS path is the same for every fighter made here; the Android one follows `path`.
    a.definitionPath.iosResourcePath = ResourcePath(ResourceLocation::Resources, "ios/none");
    c->Author(std::move(a));
    return c;
}

inline ResourcePath BuiltIn(const std::string& name) {
    return ResourcePath(ResourceLocation::Resources, name);
}

// A definition registered in the built-in resources under `name`.
inline std::shared_ptr<CharacterDefinition> RegisterDefinition(const std::string& name) {
    auto d = std::make_shared<CharacterDefinition>();
    d->name = name;
    d->winFightPhrase = "FightPhrase." + name + ".Win";
    // The registered object is also the one returned, so a test can compare a loaded definition by
    // pointer.
    Engine::Resources::Register<CharacterDefinition>(name, d);
    return d;
}

inline std::shared_ptr<StageDefinition> RegisterStage(const std::string& name, float left) {
    auto d = std::make_shared<StageDefinition>();
    d->name = name;
    d->leftBoundary = left;
    Engine::Resources::Register<StageDefinition>(name, d);
    return d;
}

// Drives frames until the condition holds; bundle loads wait on the real-time poll.
inline bool Until(Engine::Runtime& runtime, const std::function<bool()>& condition,
                  double seconds = 5.0) {
    return runtime.RunUntil(condition, seconds);
}

}  // namespace CatalogueTest
