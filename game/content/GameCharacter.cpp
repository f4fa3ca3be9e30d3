/*
 * Sets a fighter's name under one length limit, from the constructor as well as later, and takes
 * over its authored assets in one step.
 */
#include "game/content/GameCharacter.h"

#include "foundation/system/StringExtensions.h"

GameCharacter::GameCharacter(int identifier, std::string name) : identifier_(identifier) {
    SetName(name);
}

void GameCharacter::SetName(const std::string& value) {
    name_ = Extensions::System::Truncate(value, kMaxNameLength);
}

// Replaces all seven values, so a pointer left empty in the bundle clears the one held before.
void GameCharacter::Author(Authoring a) {
    portrait_ = std::move(a.portrait);
    animations_ = std::move(a.animations);
    regularMoveSet_ = std::move(a.regularMoveSet);
    punchingComboSet_ = std::move(a.punchingComboSet);
    kickingComboSet_ = std::move(a.kickingComboSet);
    signatureMoves_ = std::move(a.signatureMoves);
    definitionPath_ = std::move(a.definitionPath);
}
