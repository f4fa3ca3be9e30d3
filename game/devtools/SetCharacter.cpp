/*
 * Fills a package character record from a downloaded fighter; a missing definition leaves the
 * template and avatar untouched, while a missing portrait overwrites both profile pictures with an
 * empty reference.
 */
#include "game/devtools/SetCharacter.h"

#include "game/content/CharacterDefinition.h"
#include "game/content/GameCharacter.h"

void SetCharacter(Fight::CharacterInfo& record, const GameCharacter& fighter) {
    const auto& definition = fighter.CharacterDefinition();
    if (definition) {
        record.characterTemplate = Fight::AssetRef::Of(definition->characterTemplate);
        record.avatar = Fight::AssetRef::Of(definition->avatar);
    }
    const auto& portrait = fighter.Portrait();
    const Fight::AssetRef picture =
        portrait ? Fight::AssetRef::Of(portrait->texture) : Fight::AssetRef{};
    record.profilePictureSmall = picture;
    record.profilePictureBig = picture;
}
