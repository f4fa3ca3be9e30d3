/*
 * A plain data holder: the fields are public, and the accessors read them back without copying or
 * checking. Both default pointers start null, so a reader tests them before use.
 */
#pragma once

#include <memory>
#include <vector>

#include "foundation/engine/editor/InspectorList.h"
#include "game/content/GameCharacter.h"
#include "game/content/GameCharacterMoveSets.h"

// Adds only a distinct type name; construction goes through the inherited constructors.
class GameCharacterInspectorList
    : public Extensions::Engine::EditorUtilities::InspectorList<std::shared_ptr<GameCharacter>> {
public:
    using InspectorList::InspectorList;
};

// The fighter catalogue asset: the default basic moves and regular moves, and every fighter.
class CharacterSet {
public:
    std::shared_ptr<GameCharacterAnimations> defaultAnimations;
    std::shared_ptr<GameCharacterRegularMoveSet> defaultRegularMoveSet;
    GameCharacterInspectorList gameCharacters;

    const std::shared_ptr<GameCharacterAnimations>& DefaultAnimations() const {
        return defaultAnimations;
    }
    const std::shared_ptr<GameCharacterRegularMoveSet>& DefaultRegularMoveSet() const {
        return defaultRegularMoveSet;
    }
    // Hands out the list itself, so a fighter added through it shows in Count().
    GameCharacterInspectorList& Characters() { return gameCharacters; }
    const GameCharacterInspectorList& Characters() const { return gameCharacters; }
    int Count() const { return gameCharacters.Count(); }
};
