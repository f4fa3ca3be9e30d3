/*
 * Fills the package's character records from the game's fighters. SetCharacter copies the looks of
 * one fighter into one record. SetNetworkFighters prepares a whole linked fight: it makes sure two
 * records exist, fills them through CustomMainMenuScreen's routine rather than the function above
 * it, and sets life and picks to match.
 */
#include "game/devtools/SetCharacter.h"

#include "game/content/CharacterDefinition.h"
#include "game/content/GameCharacter.h"
#include "game/core/FightHandOver.h"
#include "game/fight/CustomMainMenuScreen.h"
#include "platform/fight/Package.h"

void SetCharacter(Fight::CharacterInfo& record, const GameCharacter& fighter) {
    const auto& definition = fighter.CharacterDefinition();
    // Without a definition the record keeps its former template and avatar, whereas a missing
    // portrait clears both pictures.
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

void SetNetworkFighters(const GameCharacter& hostFighter, const GameCharacter& clientFighter) {
    auto config = Fight::Package::Config();
    // A list with one record gains one; records past the second are left alone.
    while (config->characters.size() < 2)
        config->characters.push_back(std::make_shared<Fight::CharacterInfo>());
    // The position decides the player: index 0 is the host's fighter on both devices.
    const GameCharacter* fighters[] = {&hostFighter, &clientFighter};
    for (std::size_t i = 0; i < 2; ++i) {
        // A slot can exist and still hold null, so it is filled before being dereferenced.
        if (!config->characters[i])
            config->characters[i] = std::make_shared<Fight::CharacterInfo>();
        Fight::CharacterInfo& record = *config->characters[i];
        CustomMainMenuScreen::SetCharacter(record, *fighters[i]);
        // Written after the copy, so this value stands whatever the copy put there.
        record.lifePoints = CustomMainMenuScreen::kOnlineLifePoints;
    }
    // A network fight starts whole on both devices.
    config->startingLifeFraction = {1.0f, 1.0f};
    FighterPicks::player1CharacterID = hostFighter.Identifier();
    FighterPicks::player2CharacterID = clientFighter.Identifier();
}
