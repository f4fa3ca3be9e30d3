#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/Graphics.h"

// The downloadable part of a fighter: its model, the model's avatar, the large pictures and the
// localization keys of its fight phrases.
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

    // Fields name the template, avatar and pictures, found in the same bundle or the resources.
    static std::shared_ptr<CharacterDefinition> FromAssetData(const Engine::AssetData& data,
                                                              const Engine::AssetSource& source);
};
