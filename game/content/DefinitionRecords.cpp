/*
 * Turns a fighter's or a stage's XML element into a flat list of asset records that refer to each
 * other by name. Character and Stage put the definition record first, then append the templates,
 * with nodes and components as nested children, and the media the definition names. pugixml
 * answers an absent attribute or element with an empty value, so missing input raises no error
 * here: an avatar, picture, screenshot, music clip or skybox without a name gets no record.
 */
#include "game/content/DefinitionRecords.h"

#include <set>
#include <string_view>

namespace DefinitionRecords {
namespace {

using Engine::AssetData;

AssetData NodeRecord(const std::string& name) {
    return AssetData("GameObject", name);
}

// A picture and the small texture it is drawn from.
void AddPicture(std::vector<AssetData>& out, const std::string& name, int width, int height) {
    // Without this return, a picture with no name would add a nameless sprite and a texture called
    // "_texture".
    if (name.empty())
        return;
    AssetData texture("Texture2D", TextureOf(name));
    texture.Set("width", std::to_string(width)).Set("height", std::to_string(height));
    out.push_back(texture);
    AssetData sprite("Sprite", name);
    // The link is by name only: sprite "ann" points at texture "ann_texture", so both sides must
    // go through TextureOf.
    sprite.Set("texture", TextureOf(name));
    out.push_back(sprite);
}

void CopyAttributes(const pugi::xml_node& from, AssetData& to) {
    for (const auto& a : from.attributes())
        to.Set(a.name(), a.value());
}

// Every `projectile` named by the fighter's moves, anywhere below `node`.
void CollectProjectiles(const pugi::xml_node& node, std::set<std::string>& out) {
    // The XPath reaches descendants at any depth but not `node` itself. The set merges repeated
    // names and sorts them, so the order of the projectile records does not depend on the order of
    // the moves.
    for (const auto& move : node.select_nodes(".//move")) {
        const std::string projectile = move.node().attribute("projectile").value();
        if (!projectile.empty())
            out.insert(projectile);
    }
}

// An <object> of a stage's scene: a node of its template. Its attributes other than the name
// are the node's fields; an <object> inside is a child node, any other element a component of
// that type, its attributes the component's fields.
AssetData SceneNode(const pugi::xml_node& object) {
    AssetData node = NodeRecord(object.attribute("name").value());
    for (const auto& a : object.attributes())
        if (std::string_view(a.name()) != "name")
            node.Set(a.name(), a.value());
    // Children keep document order and nested objects recurse, so the record tree mirrors the XML
    // tree.
    for (const auto& child : object.children()) {
        // Text and comments have no element name and would otherwise become components without a
        // type.
        if (child.type() != pugi::node_element)
            continue;
        if (std::string_view(child.name()) == "object") {
            node.children.push_back(SceneNode(child));
        } else {
            AssetData component(child.name(), "");
            CopyAttributes(child, component);
            node.children.push_back(std::move(component));
        }
    }
    return node;
}

// A <texture> or <material> of a stage's scene: an asset of the stage, named by its `name`.
AssetData SceneAsset(const char* type, const pugi::xml_node& element) {
    AssetData asset(type, element.attribute("name").value());
    for (const auto& a : element.attributes())
        if (std::string_view(a.name()) != "name")
            asset.Set(a.name(), a.value());
    return asset;
}

}  // namespace

std::string TextureOf(const std::string& pictureName) {
    return pictureName + "_texture";
}

std::vector<AssetData> Character(const pugi::xml_node& character, const std::string& assetName) {
    std::vector<AssetData> out;
    const pugi::xml_node def = character.child("definition");
    AssetData definition("CharacterDefinition", assetName);
    // All seven fields are set even when the attribute is absent, which gives an empty value.
    // Other attributes of the element are not carried over, unlike in Stage.
    for (const char* field : {"characterTemplate", "avatar", "fightImage", "selectionImage",
                              "startFightPhrase", "winFightPhrase", "loseFightPhrase"})
        definition.Set(field, def.attribute(field).value());
    out.push_back(definition);

    // The model: its scripts as components, and the nodes they hold on to as child objects.
    const std::string templateName = def.attribute("characterTemplate").value();
    AssetData model("ObjectTemplate", templateName);
    model.Set("tag", "Player");
    std::set<std::string> nodes;
    std::vector<std::string> nodeOrder;
    // The set filters repeats while the vector keeps first-mention order. With weapon="Sword",
    // rightHand="Hand" and leftHand="Hand", the second insert of "Hand" fails and the model gets
    // Sword, then Hand.
    auto addNode = [&](const char* name) {
        if (name != nullptr && *name != '\0' && nodes.insert(name).second)
            nodeOrder.push_back(name);
    };
    // Filled from the moves first and from the scripts below afterwards; a projectile named by
    // both still yields one template.
    std::set<std::string> projectiles;
    CollectProjectiles(character, projectiles);
    std::string shieldProjectile;
    std::string skinnedProjectile;
    for (const auto& script : character.child("modelScripts").children()) {
        const std::string_view kind = script.name();
        if (kind == "selectionParameters") {
            AssetData c("SelectionParameters", "");
            CopyAttributes(script, c);
            model.children.push_back(c);
        } else if (kind == "fixWeapons") {
            AssetData c("FixWeapons", "");
            CopyAttributes(script, c);
            model.children.push_back(c);
            for (const char* key : {"weapon", "rightHand", "leftHand", "restNode", "endNode"})
                addNode(script.attribute(key).value());
        } else if (kind == "thrownShield") {
            // This script adds no component to the model: it contributes a node and remembers
            // which projectile gets the extra component later.
            addNode(script.attribute("node").value());
            shieldProjectile = script.attribute("projectile").value();
            if (!shieldProjectile.empty())
                projectiles.insert(shieldProjectile);
        } else if (kind == "projectileSkin") {
            skinnedProjectile = script.attribute("projectile").value();
            if (!skinnedProjectile.empty())
                projectiles.insert(skinnedProjectile);
        }
    }
    for (const auto& name : nodeOrder)
        model.children.push_back(NodeRecord(name));
    out.push_back(model);

    // Empty names never enter the set, so an unset shieldProjectile or skinnedProjectile matches
    // nothing. A name equal to both gets both components.
    for (const auto& name : projectiles) {
        AssetData projectile("ObjectTemplate", name);
        if (name == shieldProjectile)
            projectile.children.push_back(AssetData("ValdrinShield", ""));
        if (name == skinnedProjectile)
            projectile.children.push_back(AssetData("QuillonProjectile", ""));
        // Its effect lies in the fight's plane and turns round with a mirrored flight.
        projectile.children.push_back(AssetData("OrientedParticle", ""));
        out.push_back(projectile);
    }

    const std::string avatarName = def.attribute("avatar").value();
    if (!avatarName.empty()) {
        AssetData avatar("Avatar", avatarName);
        avatar.Set("isHuman", "true");
        out.push_back(avatar);
    }
    AddPicture(out, def.attribute("fightImage").value(), 16, 16);
    AddPicture(out, def.attribute("selectionImage").value(), 16, 16);
    return out;
}

std::vector<AssetData> Stage(const pugi::xml_node& stage, const std::string& assetName) {
    std::vector<AssetData> out;
    const pugi::xml_node def = stage.child("definition");
    AssetData definition("StageDefinition", assetName);
    CopyAttributes(def, definition);
    out.push_back(definition);

    const std::string templateName = def.attribute("stageTemplate").value();
    // The scene element is read only inside this branch: with no template name, its textures and
    // materials yield no records either.
    if (!templateName.empty()) {
        AssetData scene("ObjectTemplate", templateName);
        // Added before the XML is read, so Floor is the first child even of an empty scene.
        scene.children.push_back(NodeRecord("Floor"));
        // Objects nest inside the scene record, while textures and materials become separate
        // records that land in the list ahead of it. Other element names are skipped.
        for (const auto& element : stage.child("scene").children()) {
            const std::string_view kind = element.name();
            if (kind == "object")
                scene.children.push_back(SceneNode(element));
            else if (kind == "texture")
                out.push_back(SceneAsset("Texture2D", element));
            else if (kind == "material")
                out.push_back(SceneAsset("Material", element));
        }
        out.push_back(scene);
    }
    const std::string screenshot = def.attribute("screenshot").value();
    if (!screenshot.empty()) {
        AssetData texture("Texture2D", screenshot);
        texture.Set("width", "32").Set("height", "18");
        out.push_back(texture);
    }
    const std::string music = def.attribute("music").value();
    if (!music.empty()) {
        AssetData clip("AudioClip", music);
        clip.Set("length", "120");
        out.push_back(clip);
    }
    const std::string skybox = def.attribute("skybox").value();
    if (!skybox.empty()) {
        AssetData material("Material", skybox);
        material.Set("shader", "Skybox/Procedural");
        out.push_back(material);
    }
    return out;
}

}  // namespace DefinitionRecords
