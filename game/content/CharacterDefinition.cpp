/*
 * Builds a definition from a bundle record: fields for the template, avatar and pictures hold
 * names that the source resolves to shared objects, while the three phrase fields are copied as
 * text and are not looked up here.
 */
#include "game/content/CharacterDefinition.h"

#include "platform/ui/AssetCodecs.h"

std::shared_ptr<CharacterDefinition> CharacterDefinition::FromAssetData(
    const Engine::AssetData& data, const Engine::AssetSource& source) {
    auto d = std::make_shared<CharacterDefinition>();
    d->name = data.name;
    d->characterTemplate =
        source.Reference<Engine::TemplateAsset>(data.FieldOr("characterTemplate"));
    d->avatar = source.Reference<Engine::Avatar>(data.FieldOr("avatar"));
    d->fightImage = source.Reference<Engine::Sprite>(data.FieldOr("fightImage"));
    d->selectionImage = source.Reference<Engine::Sprite>(data.FieldOr("selectionImage"));
    d->startFightPhrase = data.FieldOr("startFightPhrase");
    d->winFightPhrase = data.FieldOr("winFightPhrase");
    d->loseFightPhrase = data.FieldOr("loseFightPhrase");
    return d;
}
