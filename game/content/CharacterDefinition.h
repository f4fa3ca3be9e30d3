#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/Graphics.h"

// The downloadable part of a fighter: its model, the model's avatar, the large pictures, the
// localization keys of its fight phrases and the templates of what its moves fire.
class CharacterDefinition {
public:
    static constexpr std::string_view kAssetType = "CharacterDefinition";

    std::string name;
    std::shared_ptr<Engine::TemplateAsset> characterTemplate;
    std::shared_ptr<Engine::Avatar> avatar;
    std::shared_ptr<Engine::Sprite> fightImage;
    std::shared_ptr<Engine::Sprite> selectionImage;
    std::string startFightPhrase;
    std::string winFightPhrase;
    std::string loseFightPhrase;
    std::vector<std::shared_ptr<Engine::TemplateAsset>> projectileTemplates;

    // The template of the projectile of that name, or null.
    std::shared_ptr<Engine::TemplateAsset> ProjectileTemplate(std::string_view projectile) const;

    // Fields name the template, avatar and pictures, found in the same bundle or the resources.
    static std::shared_ptr<CharacterDefinition> FromAssetData(const Engine::AssetData& data,
                                                              const Engine::AssetSource& source);
};
