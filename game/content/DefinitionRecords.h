#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/engine/AssetData.h"

// The asset records of a definition as the catalogue describes it: the definition itself and
// every asset it names (model and projectile templates, avatar, pictures, music, skybox). The
// bundles are built from these, and the built-in definitions are registered from them, so both
// hold the same assets. Needs nothing of the game beyond the catalogue's XML.
namespace DefinitionRecords {

// `character` is a <character> element; the definition record is named `assetName`.
std::vector<Engine::AssetData> Character(const pugi::xml_node& character,
                                         const std::string& assetName);
// `stage` is a <stage> element.
std::vector<Engine::AssetData> Stage(const pugi::xml_node& stage, const std::string& assetName);

// The name of the texture a picture of that name is drawn from.
std::string TextureOf(const std::string& pictureName);

}  // namespace DefinitionRecords
