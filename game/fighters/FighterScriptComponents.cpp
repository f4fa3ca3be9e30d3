/*
 * Registers a factory for each of four fighter scripts under its component name; a factory adds
 * the component to the object and copies template fields into it where the script has settings.
 * Template fields arrive as text, so small helpers turn them into flags, vectors and move lists.
 * The two projectile scripts read no data and look for their fighter later, in Update.
 */
#include "game/fighters/FighterScriptComponents.h"

#include <sstream>

#include "game/fighters/FixWeapons.h"
#include "game/fighters/QuillonProjectile.h"
#include "game/fighters/SelectionParameters.h"
#include "game/fighters/ValdrinShield.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/fight/MoveInfo.h"

namespace {

using Engine::AssetData;

// The match is exact: "True", "1" and an absent key give false.
bool Flag(const AssetData& data, std::string_view key) {
    return data.FieldOr(key, "false") == "true";
}

Engine::Vector3 Vector(const AssetData& data, std::string_view key) {
    const auto v = data.FloatsOr(key, 3, 0.0f);
    return {v[0], v[1], v[2]};
}

// The release moves are compared by name only.
std::vector<Fight::MovePtr> MovesNamed(const std::string& list) {
    std::vector<Fight::MovePtr> moves;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ';');) {
        // Skips the gaps left by doubled semicolons: "a;;b" gives two moves, a and b, and an empty
        // text gives none. Spaces are kept as part of a name.
        if (name.empty())
            continue;
        auto move = std::make_shared<Fight::MoveInfo>();
        move->moveName = name;
        move->objectName = name;
        moves.push_back(std::move(move));
    }
    return moves;
}

}  // namespace

void RegisterFighterScriptComponents() {
    Engine::ComponentFactory::Register(
        "SelectionParameters", [](Engine::GameObject& object, const AssetData& data) {
            auto* parameters = object.AddComponent<SelectionParameters>();
            parameters->position = Vector(data, "position");
            parameters->rotation = Vector(data, "rotation");
        });
    Engine::ComponentFactory::Register(
        "FixWeapons", [](Engine::GameObject& object, const AssetData& data) {
            auto* weapons = object.AddComponent<FixWeapons>();
            // The braces fill NodeNames by position, so this order must match its declaration. A
            // swap would still compile, since the five members are strings.
            weapons->nodeNames = {data.FieldOr("weapon"), data.FieldOr("rightHand"),
                                  data.FieldOr("leftHand"), data.FieldOr("restNode"),
                                  data.FieldOr("endNode")};
            weapons->mirror = Flag(data, "mirror");
            weapons->leftHanded = Flag(data, "leftHanded");
            weapons->vanishIt = Flag(data, "vanish");
            weapons->moveList = MovesNamed(data.FieldOr("releaseMoves"));
        });
    Engine::ComponentFactory::Register(
        "ValdrinShield",
        [](Engine::GameObject& object, const AssetData&) { object.AddComponent<ValdrinShield>(); });
    Engine::ComponentFactory::Register("QuillonProjectile",
                                       [](Engine::GameObject& object, const AssetData&) {
                                           object.AddComponent<QuillonProjectile>();
                                       });
}
