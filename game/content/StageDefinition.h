/*
 * Holds the stage data that arrives with a loaded asset, as opposed to the catalogue entry that
 * points to it. FromAssetData creates and fills it, and StageManager shares it with the GameStage
 * and the load listeners.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/Math.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Graphics.h"

// The downloadable part of a stage: its scene object, picture, music, fight area and lighting.
class StageDefinition {
public:
    static constexpr std::string_view kAssetType = "StageDefinition";

    std::string name;
    std::shared_ptr<Engine::TemplateAsset> stageTemplate;
    std::shared_ptr<Engine::Texture2D> screenshot;
    std::shared_ptr<Engine::AudioClip> music;
    // Values for assets that give none: a fight area 76 units wide, centred on 0.
    float leftBoundary = -38;
    float rightBoundary = 38;
    float groundFriction = 100;
    std::shared_ptr<Engine::Material> skybox;
    Engine::Color ambientLightColor{0, 0, 0, 0};

    static std::shared_ptr<StageDefinition> FromAssetData(const Engine::AssetData& data,
                                                          const Engine::AssetSource& source);
};
