/*
 * Builds a fighter's definition from a bundle record, resolving the asset names in its fields
 * through the given source, and finds projectile templates by name.
 */
#include "game/content/CharacterDefinition.h"

#include <algorithm>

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
    // `projectiles`: their names, `;`-separated; one the source lacks is left out.
    const std::string projectiles = data.FieldOr("projectiles");
    // For "a;b" the first pass takes "a" and moves on to 2; the second finds no separator and
    // takes "b" up to the end. The cap on `end` is needed: npos + 1 would wrap to 0 and the loop
    // would start over.
    for (std::size_t start = 0; start < projectiles.size();) {
        const std::size_t end = std::min(projectiles.find(';', start), projectiles.size());
        if (auto t =
                source.Reference<Engine::TemplateAsset>(projectiles.substr(start, end - start)))
            d->projectileTemplates.push_back(std::move(t));
        start = end + 1;
    }
    return d;
}

std::shared_ptr<Engine::TemplateAsset> CharacterDefinition::ProjectileTemplate(
    std::string_view projectile) const {
    // Names are compared exactly, and the first match in list order wins.
    for (const auto& t : projectileTemplates)
        if (t && t->name == projectile)
            return t;
    return nullptr;
}
