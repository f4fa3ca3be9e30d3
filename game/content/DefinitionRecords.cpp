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

AssetData MaterialRecord(const std::string& name) {
    AssetData material("Material", name);
    material.Set("shader", "Standard");
    return material;
}

// A node that wears a skinned mesh of the material.
AssetData SkinnedNode(const std::string& name, const std::string& material) {
    AssetData node = NodeRecord(name);
    AssetData skin("SkinnedMeshRenderer", "");
    skin.Set("materials", material);
    node.children.push_back(std::move(skin));
    return node;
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
    auto addNode = [&](const char* name) {
        if (name != nullptr && *name != '\0' && nodes.insert(name).second)
            nodeOrder.push_back(name);
    };
    std::set<std::string> projectiles;
    CollectProjectiles(character, projectiles);
    std::string shieldProjectile;
    std::string skinnedProjectile;
    std::string shieldNode;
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
            shieldNode = script.attribute("node").value();
            addNode(shieldNode.c_str());
            shieldProjectile = script.attribute("projectile").value();
            if (!shieldProjectile.empty())
                projectiles.insert(shieldProjectile);
        } else if (kind == "projectileSkin") {
            skinnedProjectile = script.attribute("projectile").value();
            if (!skinnedProjectile.empty())
                projectiles.insert(skinnedProjectile);
        }
    }
    // A fighter whose projectile wears its skin has one, found first below it.
    if (!skinnedProjectile.empty()) {
        const std::string skin = templateName + "_skin";
        model.children.push_back(SkinnedNode("body", skin));
        out.push_back(MaterialRecord(skin));
    }
    for (const auto& name : nodeOrder) {
        if (name != shieldNode) {
            model.children.push_back(NodeRecord(name));
            continue;
        }
        // The shield in hand, whose look the thrown one takes.
        const std::string look = templateName + "_shield";
        model.children.push_back(SkinnedNode(name, look));
        out.push_back(MaterialRecord(look));
    }
    out.push_back(model);

    // A projectile flies under the mover the fight puts on its root, which also carries its
    // effect (lying in the fight's plane, turned round with a mirrored flight); the thrown
    // shield is the mesh right below the root, the quill a skinned mesh one node further down.
    std::string names;
    for (const auto& name : projectiles) {
        names += (names.empty() ? "" : ";") + name;
        AssetData projectile("ObjectTemplate", name);
        projectile.children.push_back(AssetData("OrientedParticle", ""));
        const std::string look = name + "_material";
        AssetData body = NodeRecord("Body");
        if (name == skinnedProjectile) {
            AssetData quill = SkinnedNode("Quill", look);
            quill.children.push_back(AssetData("QuillonProjectile", ""));
            body.children.push_back(std::move(quill));
        } else {
            AssetData mesh("MeshRenderer", "");
            mesh.Set("materials", look);
            body.children.push_back(std::move(mesh));
            if (name == shieldProjectile)
                body.children.push_back(AssetData("ValdrinShield", ""));
        }
        projectile.children.push_back(std::move(body));
        out.push_back(projectile);
        out.push_back(MaterialRecord(look));
    }
    // The fight launch hands the fighter's moves their templates from the definition.
    out.front().Set("projectiles", names);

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
