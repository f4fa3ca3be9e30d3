/*
 * Builds a StageDefinition from the fields of a stored asset, resolving the objects it refers to
 * through the asset source.
 */
#include "game/content/StageDefinition.h"

#include "platform/ui/AssetCodecs.h"

std::shared_ptr<StageDefinition> StageDefinition::FromAssetData(const Engine::AssetData& data,
                                                                const Engine::AssetSource& source) {
    auto d = std::make_shared<StageDefinition>();
    d->name = data.name;
    d->stageTemplate = source.Reference<Engine::TemplateAsset>(data.FieldOr("stageTemplate"));
    d->screenshot = source.Reference<Engine::Texture2D>(data.FieldOr("screenshot"));
    d->music = source.Reference<Engine::AudioClip>(data.FieldOr("music"));
    // The member's own value is the fallback, so an asset without leftBoundary keeps the header's
    // -38.
    d->leftBoundary = data.FloatOr("leftBoundary", d->leftBoundary);
    d->rightBoundary = data.FloatOr("rightBoundary", d->rightBoundary);
    d->groundFriction = data.FloatOr("groundFriction", d->groundFriction);
    d->skybox = source.Reference<Engine::Material>(data.FieldOr("skybox"));
    // Checked first so that an asset without the field keeps the member's initial colour.
    if (data.Field("ambientLightColor") != nullptr) {
        auto c = data.FloatsOr("ambientLightColor", 4, 0.0f);
        d->ambientLightColor = {c[0], c[1], c[2], c[3]};
    }
    return d;
}
