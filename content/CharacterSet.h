/*
 * Holds the fighter catalogue as shared pointers: one default animation set, one default regular
 * move set and the list of fighters. The accessors return references to these fields, so nothing
 * is copied.
 */
#pragma once

#include <memory>
#include <vector>

#include "content/GameCharacter.h"
#include "content/GameCharacterMoveSets.h"

// The fighter catalogue asset: the default basic moves and regular moves, and every fighter.
class CharacterSet {
public:
    std::shared_ptr<GameCharacterAnimations> defaultAnimations;
    std::shared_ptr<GameCharacterRegularMoveSet> defaultRegularMoveSet;
    std::vector<std::shared_ptr<GameCharacter>> gameCharacters;

    const std::shared_ptr<GameCharacterAnimations>& DefaultAnimations() const {
        return defaultAnimations;
    }
    const std::shared_ptr<GameCharacterRegularMoveSet>& DefaultRegularMoveSet() const {
        return defaultRegularMoveSet;
    }
    // Hands out the list itself: adding or removing entries here changes what Count reports.
    std::vector<std::shared_ptr<GameCharacter>>& Characters() { return gameCharacters; }
    const std::vector<std::shared_ptr<GameCharacter>>& Characters() const { return gameCharacters; }
    int Count() const { return static_cast<int>(gameCharacters.size()); }
};
