/*
 * Registers builders that turn the text fields of template data into configured effect components.
 * Each builder adds its component to the object and fills the fields through the small parsers at
 * the top, which replace missing or malformed text with defaults instead of failing. Components
 * that refer to textures or materials use a loader, which works in two steps: the references are
 * resolved while the asset source is at hand, and the returned adder later applies them to an
 * object. RegisterEffectComponents runs the three groups, whose order does not matter as they
 * share no state.
 */
#include "game/effects/EffectComponents.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/effects/CameraFadeInGame.h"
#include "game/effects/Delays.h"
#include "game/effects/LightSpark.h"
#include "game/effects/NoisePosition.h"
#include "game/effects/OrientedParticle.h"
#include "game/effects/OutlineGrow.h"
#include "game/effects/ShaderSwaps.h"
#include "game/effects/Spinners.h"
#include "game/effects/TextureExporterImporter.h"
#include "game/effects/TextureScrolls.h"
#include "game/effects/Wobbles.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/AssetCodecs.h"

namespace {

using Engine::AssetData;
using Engine::AssetSource;
using Engine::ComponentFactory;
using Engine::GameObject;
using Engine::Texture2D;
using Engine::Vector2;
using Engine::Vector3;

// The fallback applies to a missing field as a whole, not to single components. A field that is
// present is read as three numbers with 0 as the default, whatever the fallback holds.
Vector3 Vec3(const AssetData& data, std::string_view key, Vector3 fallback = {0, 0, 0}) {
    if (data.Field(key) == nullptr)
        return fallback;
    const auto v = data.FloatsOr(key, 3, 0.0f);
    return {v[0], v[1], v[2]};
}

// Follows the same rule as Vec3, with two numbers.
Vector2 Vec2(const AssetData& data, std::string_view key, Vector2 fallback = {0, 0}) {
    if (data.Field(key) == nullptr)
        return fallback;
    const auto v = data.FloatsOr(key, 2, 0.0f);
    return {v[0], v[1]};
}

// The match is exact, so "True" and "1" both read as false. A present value other than "true"
// gives false even when the fallback is true; the fallback covers a missing field alone.
bool Flag(const AssetData& data, std::string_view key, bool fallback = false) {
    const std::string* value = data.Field(key);
    return value == nullptr ? fallback : *value == "true";
}

// A word that is not wholly a number becomes 0 instead of being dropped, so later values keep
// their place in the per-material list: "1 x 2" gives 1, 0, 2, and "1.5f" gives 0 because the
// trailing letter is left unread. An empty or missing field gives an empty list.
std::vector<float> Floats(const AssetData& data, std::string_view key) {
    std::vector<float> out;
    std::istringstream in(data.FieldOr(key));
    for (std::string word; in >> word;) {
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        out.push_back(ec == std::errc() && end == word.data() + word.size() ? value : 0.0f);
    }
    return out;
}

// Keeps one entry per position, so that a texture's index still matches its material's. A gap
// between two separators is looked up as an empty name and holds its place: "a;;b" gives three
// entries. A missing or empty field gives no entries at all.
std::vector<std::shared_ptr<Texture2D>> Textures(const AssetData& data, std::string_view key,
                                                 const AssetSource& source) {
    std::vector<std::shared_ptr<Texture2D>> out;
    const std::string list = data.FieldOr(key);
    if (list.empty())
        return out;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ';');)
        out.push_back(source.Reference<Texture2D>(name));
    // getline yields nothing after a final separator, so the last empty position is added by hand:
    // "a;" gives a and null, two entries instead of one.
    if (list.back() == ';')
        out.push_back(nullptr);
    return out;
}

// A component with no fields from the data.
template <typename C>
void RegisterPlain(const char* type) {
    // The lambda captures nothing and ignores the data, so the component keeps the defaults of its
    // own class.
    ComponentFactory::Register(
        type, [](GameObject& object, const AssetData&) { object.AddComponent<C>(); });
}

void RegisterMovers() {
    ComponentFactory::Register("AutoRotation", [](GameObject& o, const AssetData& d) {
        o.AddComponent<AutoRotation>()->revolutionsPerSecond = Vec3(d, "revolutionsPerSecond");
    });
    ComponentFactory::Register("Ring1", [](GameObject& o, const AssetData& d) {
        // This fallback is what the component gets when the data has no speed, as the assignment
        // replaces whatever default the class declares.
        o.AddComponent<Ring1>()->speed = d.FloatOr("speed", 60.0f);
    });
    ComponentFactory::Register("Rotate", [](GameObject& o, const AssetData& d) {
        o.AddComponent<Rotate>()->angle = Vec3(d, "angle");
    });
    ComponentFactory::Register("RotateLoading", [](GameObject& o, const AssetData& d) {
        o.AddComponent<RotateLoading>()->speed = d.FloatOr("speed", 0.0f);
    });
    ComponentFactory::Register("Rotor", [](GameObject& o, const AssetData& d) {
        o.AddComponent<Rotor>()->rotate = d.FloatOr("rotate", 2000.0f);
    });
    ComponentFactory::Register("Rotor1", [](GameObject& o, const AssetData& d) {
        o.AddComponent<Rotor1>()->speed = d.FloatOr("speed", 2000.0f);
    });
    // The creation hooks draw the offsets and take the centre; the data's amplitudes and
    // frequencies are in place before them, as the builders run inside the template's build.
    ComponentFactory::Register("AutoPerlinPosition_Rect", [](GameObject& o, const AssetData& d) {
        auto* c = o.AddComponent<AutoPerlinPosition_Rect>();
        c->amplitude = Vec3(d, "amplitude");
        c->frequency = Vec3(d, "frequency");
        c->deltaMode = Flag(d, "deltaMode");
    });
    ComponentFactory::Register("AutoPerlinRotation", [](GameObject& o, const AssetData& d) {
        auto* c = o.AddComponent<AutoPerlinRotation>();
        c->amplitude = Vec3(d, "amplitude");
        c->frequency = Vec3(d, "frequency");
        c->deltaMode = Flag(d, "deltaMode");
    });
    ComponentFactory::Register("AutoSinePosition_Rect", [](GameObject& o, const AssetData& d) {
        auto* c = o.AddComponent<AutoSinePosition_Rect>();
        c->amplitude = Vec3(d, "amplitude");
        c->frequency = Vec3(d, "frequency");
        c->offset = Vec3(d, "offset");
    });
    ComponentFactory::Register("NoisePosition", [](GameObject& o, const AssetData& d) {
        auto* c = o.AddComponent<NoisePosition>();
        // Passing the component's current value as the fallback keeps the class defaults of 0.5,
        // 1.0 and 0.2 for absent fields, so they are not repeated here.
        c->submovementAmplitude = d.FloatOr("submovementAmplitude", c->submovementAmplitude);
        c->submovementPeriod = d.FloatOr("submovementPeriod", c->submovementPeriod);
        c->subMovementPeriodVariation =
            d.FloatOr("subMovementPeriodVariation", c->subMovementPeriodVariation);
        // This is also where the first drift move starts from, so a non-zero value begins the
        // object away from its initial position.
        c->offsetPosition = Vec3(d, "offsetPosition");
    });
}

void RegisterShading() {
    ComponentFactory::Register("scroll", [](GameObject& o, const AssetData& d) {
        auto* c = o.AddComponent<scroll>();
        c->velocity = Vec2(d, "velocity");
        // An absent name keeps the class's own texture name, while an absent velocity or offset
        // becomes zero.
        c->textureName = d.FieldOr("textureName", c->textureName);
        c->offset = Vec2(d, "offset");
    });
    ComponentFactory::RegisterLoader(
        "AutoMaterialUV",
        [](const AssetData& d, const AssetSource& source) -> ComponentFactory::Adder {
            // The material is looked up once, while the source is available. The adder captures
            // the shared pointer, which keeps the material alive and gives the same one to each
            // object it is applied to.
            auto material = source.Reference<Engine::Material>(d.FieldOr("material"));
            return [material](GameObject& o) {
                o.AddComponent<AutoMaterialUV>()->material = material;
            };
        });
    ComponentFactory::Register("LightSpark", [](GameObject& o, const AssetData& d) {
        o.AddComponent<LightSpark>()->emissionAmount = d.FloatOr("emissionAmount", 1.0f);
    });
    RegisterPlain<AssignShader>("AssignShader");
    RegisterPlain<AssignShader2>("AssignShader2");
    RegisterPlain<ReassignShader>("ReassignShader");
    ComponentFactory::RegisterLoader(
        "TextureExporterImporter",
        [](const AssetData& d, const AssetSource& source) -> ComponentFactory::Adder {
            // This instance is never attached to an object; it only holds the parsed values, and
            // the shared pointer keeps them alive for as long as the adder exists. The adder
            // copies them field by field onto a real component, so a new field has to be added in
            // both lists or it stays at its class default.
            auto data = std::make_shared<TextureExporterImporter>();
            data->myLightMap = source.Reference<Texture2D>(d.FieldOr("myLightMap"));
            data->shadowIntensity = d.FloatOr("shadowIntensity", 0.0f);
            data->myNormalMap = Textures(d, "myNormalMap", source);
            data->bumpIntensity = d.FloatOr("bumpIntensity", 0.0f);
            data->myEmisionMap = Textures(d, "myEmisionMap", source);
            data->emissionIntensity = d.FloatOr("emissionIntensity", 0.0f);
            data->mainTexture = Textures(d, "mainTexture", source);
            data->myLightMapID = d.IntOr("myLightMapID", 0);
            data->shadowTilingX = d.FloatOr("shadowTilingX", 0.0f);
            data->shadowTilingY = d.FloatOr("shadowTilingY", 0.0f);
            data->shadowOffsetX = d.FloatOr("shadowOffsetX", 0.0f);
            data->shadowOffsetY = d.FloatOr("shadowOffsetY", 0.0f);
            // These lists are read independently and may differ in length, since nothing here pads
            // them to the number of textures.
            data->mainTilingX = Floats(d, "mainTilingX");
            data->mainTilingY = Floats(d, "mainTilingY");
            data->mainOffsetX = Floats(d, "mainOffsetX");
            data->mainOffsetY = Floats(d, "mainOffsetY");
            data->path = d.FieldOr("path");
            data->renderQueue = Flag(d, "renderQueue");
            return [data](GameObject& o) {
                auto* c = o.AddComponent<TextureExporterImporter>();
                // Texture pointers are shared between the holder and the component, while the
                // number lists are copied, so changing one component's tiling leaves the holder's
                // values as they were.
                c->myLightMap = data->myLightMap;
                c->shadowIntensity = data->shadowIntensity;
                c->myNormalMap = data->myNormalMap;
                c->bumpIntensity = data->bumpIntensity;
                c->myEmisionMap = data->myEmisionMap;
                c->emissionIntensity = data->emissionIntensity;
                c->mainTexture = data->mainTexture;
                c->myLightMapID = data->myLightMapID;
                c->shadowTilingX = data->shadowTilingX;
                c->shadowTilingY = data->shadowTilingY;
                c->shadowOffsetX = data->shadowOffsetX;
                c->shadowOffsetY = data->shadowOffsetY;
                c->mainTilingX = data->mainTilingX;
                c->mainTilingY = data->mainTilingY;
                c->mainOffsetX = data->mainOffsetX;
                c->mainOffsetY = data->mainOffsetY;
                c->path = data->path;
                c->renderQueue = data->renderQueue;
            };
        });
}

void RegisterTimed() {
    RegisterPlain<AnimationDelay>("AnimationDelay");
    RegisterPlain<CameraFadeInGame>("CameraFadeInGame");
    ComponentFactory::Register("DestroyScript", [](GameObject& o, const AssetData& d) {
        o.AddComponent<DestroyScript>()->destroyTime = d.FloatOr("destroyTime", 0.5f);
    });
    ComponentFactory::Register("OutlineGrow", [](GameObject& o, const AssetData& d) {
        auto* c = o.AddComponent<OutlineGrow>();
        c->fromThickness = d.FloatOr("fromThickness", 0.0f);
        c->toThickness = d.FloatOr("toThickness", 0.0f);
        // With the fallback of 0 the outline keeps its width, because each step then adds or
        // subtracts nothing.
        c->growSpeed = d.FloatOr("growSpeed", 0.0f);
    });
    RegisterPlain<OrientedParticle>("OrientedParticle");
}

}  // namespace

void RegisterEffectComponents() {
    RegisterMovers();
    RegisterShading();
    RegisterTimed();
}
