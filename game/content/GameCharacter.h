/*
 * Holds one fighter as three groups of data: identity and progress with plain setters, authored
 * assets that arrive together through Author, and a definition attached separately at run time.
 * The getters hand out references to the shared pointers, so a copy of one shares the asset
 * instead of duplicating it.
 */
#pragma once

#include <memory>
#include <string>

#include "game/content/CharacterDefinition.h"
#include "game/content/GameCharacterMoveSets.h"
#include "game/content/ResourcePath.h"
#include "platform/ui/Graphics.h"

// A fighter of the catalogue: what every screen needs at once, where its definition lies and,
// once loaded in this run, the definition itself.
class GameCharacter {
public:
    static constexpr int kMaxNameLength = 24;

    // Gives identifier 0, level 0, an empty name and null pointers.
    GameCharacter() = default;
    GameCharacter(int identifier, std::string name);

    // The same constant the move sets write into a move's description, so a comparison against
    // this finds them.
    static const char* MoveTag() { return kCatalogueMoveTag; }

    int Identifier() const { return identifier_; }
    void SetIdentifier(int value) { identifier_ = value; }
    const std::string& Name() const { return name_; }
    // Keeps at most the first 24 characters.
    void SetName(const std::string& value);
    const std::shared_ptr<Engine::Sprite>& Portrait() const { return portrait_; }
    int Level() const { return level_; }
    // Stored as given, without a range check.
    void SetLevel(int value) { level_ = value; }
    // SavedData reads the fighter's old level under this key when it migrates a save.
    const std::string& StoredSettingKey() const { return storedSettingKey_; }
    void SetStoredSettingKey(std::string value) { storedSettingKey_ = std::move(value); }
    // Empty sets mean the catalogue's defaults.
    const std::shared_ptr<GameCharacterAnimations>& Animations() const { return animations_; }
    const std::shared_ptr<GameCharacterRegularMoveSet>& RegularMoveSet() const {
        return regularMoveSet_;
    }
    const std::shared_ptr<GameCharacterComboSet>& PunchingComboSet() const {
        return punchingComboSet_;
    }
    const std::shared_ptr<GameCharacterComboSet>& KickingComboSet() const {
        return kickingComboSet_;
    }
    const std::shared_ptr<GameCharacterSignatureMoves>& SignatureMoves() const {
        return signatureMoves_;
    }
    const CharacterResourcePath& DefinitionPath() const { return definitionPath_; }
    // Null until a definition is set. The leading colons are needed because this method's name
    // hides the type of the same name inside the class.
    const std::shared_ptr<::CharacterDefinition>& CharacterDefinition() const {
        return definition_;
    }
    // Passing null gives up this fighter's share; the definition itself lives on while others hold
    // it.
    void SetCharacterDefinition(std::shared_ptr<::CharacterDefinition> value) {
        definition_ = std::move(value);
    }

    // What the catalogue author sets (the editor's side).
    struct Authoring {
        std::shared_ptr<Engine::Sprite> portrait;
        std::shared_ptr<GameCharacterAnimations> animations;
        std::shared_ptr<GameCharacterRegularMoveSet> regularMoveSet;
        std::shared_ptr<GameCharacterComboSet> punchingComboSet;
        std::shared_ptr<GameCharacterComboSet> kickingComboSet;
        std::shared_ptr<GameCharacterSignatureMoves> signatureMoves;
        CharacterResourcePath definitionPath;
    };
    // Leaves the identifier, name, level, setting key and attached definition as they were. Taken
    // by value so that a caller can move a bundle in.
    void Author(Authoring authoring);

private:
    int identifier_ = 0;
    std::string name_;
    std::shared_ptr<Engine::Sprite> portrait_;
    int level_ = 0;
    std::string storedSettingKey_;
    std::shared_ptr<GameCharacterAnimations> animations_;
    std::shared_ptr<GameCharacterRegularMoveSet> regularMoveSet_;
    std::shared_ptr<GameCharacterComboSet> punchingComboSet_;
    std::shared_ptr<GameCharacterComboSet> kickingComboSet_;
    std::shared_ptr<GameCharacterSignatureMoves> signatureMoves_;
    CharacterResourcePath definitionPath_;
    std::shared_ptr<::CharacterDefinition> definition_;  // never saved with the catalogue
};
