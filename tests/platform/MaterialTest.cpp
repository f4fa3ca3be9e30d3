/*
 * Checks how shaders, materials and renderers fit together. Shaders are found by name, from the
 * build's list or by registration; a material asks its shader which properties exist and keeps the
 * values set on it. Renderers hold materials in slots and can report the objects whose slots lack
 * a valid one. The last test drives the whole path: asset data goes into a bundle, a template is
 * loaded from it, and the instantiated objects carry the decoded materials and camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/ui/AssetCodecs.h"
#include "platform/ui/RendererComponents.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class MaterialTest : public EngineFixture {};

TEST_F(MaterialTest, ShadersOfTheBuildAreFoundByNameWithTheirProperties) {
    auto mask = Shader::Find("Mobile/DiffuseShadowMask");
    ASSERT_NE(mask, nullptr);
    // Repeated lookups return the same object, so shaders can be compared by pointer, as the
    // template test does.
    EXPECT_EQ(Shader::Find("Mobile/DiffuseShadowMask"), mask);
    EXPECT_EQ(mask->name(), "Mobile/DiffuseShadowMask");
    ASSERT_NE(Shader::Find("Hidden/Velka Shade 2/Variants/Mobile Outline"), nullptr);
    EXPECT_NE(Shader::Find("Mobile/Specular emissive"), nullptr);  // a name with a space

    Material material(mask);
    for (const char* p : {"_MainTex", "_ShadowTex", "_EmissionTex", "_BumpMap", "_ShadowIntensity",
                          "_EmissionAmount", "_BumpAmount"})
        EXPECT_TRUE(material.HasProperty(p)) << p;
    // Setting a value the shader does not declare does not give the material the property.
    material.SetFloat("_Glow", 2);
    EXPECT_FALSE(material.HasProperty("_Glow"));
    EXPECT_FALSE(Material(Shader::Find("Mobile/Diffuse")).HasProperty("_ShadowTex"));
}

TEST_F(MaterialTest, AnUnknownShaderLeavesTheMaterialInvalid) {
    EXPECT_EQ(Shader::Find("Mobile/NoSuchShader"), nullptr);
    EXPECT_EQ(Shader::Find(""), nullptr);
    // A material can be built on a null shader; it then has no valid shader and lacks even
    // _MainTex.
    Material material(Shader::Find("Mobile/NoSuchShader"));
    EXPECT_FALSE(material.HasValidShader());
    EXPECT_FALSE(material.HasProperty("_MainTex"));

    // A shader registered by content counts as one of the build's.
    Resources::Register<Shader>("Custom/Glow", std::make_shared<Shader>("Custom/Glow"));
    EXPECT_NE(Shader::Find("Custom/Glow"), nullptr);
}

TEST_F(MaterialTest, WithoutTheBuildListOnlyRegisteredShadersExist) {
    // Must come before the lookup: which names Find accepts depends on the assets folder.
    Resources::SetAssetsFolder(dataDir);  // holds no list
    EXPECT_EQ(Shader::Find("Mobile/Diffuse"), nullptr);
}

TEST_F(MaterialTest, TexturesScalesOffsetsFloatsAndQueueByProperty) {
    Material material(Shader::Find("Mobile/DiffuseShadowMask"));
    EXPECT_EQ(material.renderQueue, 2000);
    auto main = std::make_shared<Texture2D>(2, 2);
    auto shadow = std::make_shared<Texture2D>(2, 2);
    material.SetTexture("_MainTex", main);
    material.SetTexture("_ShadowTex", shadow);
    EXPECT_EQ(material.mainTexture, main);  // the main texture is one slot under both names
    EXPECT_EQ(material.GetTexture("_MainTex"), main);
    EXPECT_EQ(material.GetTexture("_ShadowTex"), shadow);
    // The shader declares this property, but no texture was set for it, so it reads as null.
    EXPECT_EQ(material.GetTexture("_BumpMap"), nullptr);

    EXPECT_EQ(material.GetTextureScale("_ShadowTex"), Vector2(1, 1));
    EXPECT_EQ(material.GetTextureOffset("_ShadowTex"), Vector2(0, 0));
    material.SetTextureScale("_ShadowTex", {0.5f, 0.25f});
    // Writes the offset of the main texture, which is read back below under its property name.
    material.SetMainTextureOffset({0.3f, 0.7f});
    EXPECT_EQ(material.GetTextureScale("_ShadowTex"), Vector2(0.5f, 0.25f));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.3f, 0.7f));
    // Only the offset of the main texture was changed, so its scale is still the default.
    EXPECT_EQ(material.mainTextureScale(), Vector2(1, 1));
    material.SetFloat("_ShadowIntensity", 0.8f);
    EXPECT_FLOAT_EQ(material.GetFloat("_ShadowIntensity"), 0.8f);
    // A declared float that was not set reads as 0.
    EXPECT_EQ(material.GetFloat("_BumpAmount"), 0.0f);
}

TEST_F(MaterialTest, RenderersKeepLightmapsAndTellInvalidMaterials) {
    auto* renderer = GameObject::Create("Wall")->AddComponent<MeshRenderer>();
    // A new renderer has lightmap index -1 and a neutral transform: scale 1, 1 and offset 0, 0.
    EXPECT_EQ(renderer->lightmapIndex, -1);
    EXPECT_EQ(renderer->lightmapScaleOffset, Vector4(1, 1, 0, 0));
    auto good = std::make_shared<Material>(Shader::Find("Mobile/Diffuse"));
    renderer->sharedMaterials = {good};
    EXPECT_TRUE(renderer->HasValidMaterials());
    EXPECT_TRUE(Renderer::ObjectsWithInvalidMaterials().empty());

    auto* sprite = GameObject::Create("Sign")->AddComponent<SpriteRenderer>();
    // The slot is filled here, but the material's shader is null, which is enough to make it
    // invalid.
    sprite->sharedMaterials = {std::make_shared<Material>(Shader::Find("Mobile/Missing"))};
    auto* empty = GameObject::Create("Crate")->AddComponent<MeshRenderer>();
    // One valid slot does not save the object: the null in the second slot makes it count.
    empty->sharedMaterials = {good, nullptr};
    // Names come in the order the objects were created. Wall, whose one material is valid, is
    // absent.
    EXPECT_EQ(Renderer::ObjectsWithInvalidMaterials(), (std::vector<std::string>{"Sign", "Crate"}));

    // Only what is drawn counts.
    empty->gameObject().SetActive(false);
    sprite->SetEnabled(false);
    EXPECT_TRUE(Renderer::ObjectsWithInvalidMaterials().empty());
}

// A template in a bundle whose renderer names materials and textures of the same bundle: they
// are taken when the template loads, so objects built after the bundle is gone still have them.
TEST_F(MaterialTest, TemplateRenderersTakeTheirBundleMaterialsWhenLoaded) {
    // Comes before any loading, since the template below names renderer components by type.
    RegisterRendererComponents();
    AssetData texture("Texture2D", "crate_tex");
    texture.Set("width", "8").Set("height", "8");
    AssetData bump("Texture2D", "crate_bump");
    AssetData material("Material", "crate_mat");
    // Values are text. Textures are given by asset name, and a key with a dot names the shader
    // property after it: "scale._MainTex" with "2 3" comes back as the scale (2, 3) of the main
    // texture.
    material.Set("shader", "Mobile/DiffuseShadowMask")
        .Set("mainTexture", "crate_tex")
        .Set("texture._BumpMap", "crate_bump")
        .Set("scale._MainTex", "2 3")
        .Set("offset._MainTex", "0.25 0.5")
        .Set("float._BumpAmount", "0.7")
        .Set("renderQueue", "3000");
    AssetData stage("ObjectTemplate", "Dock");
    AssetData crate("GameObject", "Crate");
    AssetData mesh("MeshRenderer", "");
    // Semicolons separate the slots. The second name matches no asset in the bundle, on purpose.
    mesh.Set("materials", "crate_mat;missing_mat")
        .Set("lightmapIndex", "3")
        .Set("lightmapScaleOffset", "0.5 0.25 0.1 0.2");
    crate.children.push_back(mesh);
    AssetData camera("GameObject", "Main Camera");
    camera.Set("tag", "MainCamera");
    AssetData cam("Camera", "");
    // Also text: clearFlags 2 comes back as SolidColor, and the four numbers of the colour are
    // red, green, blue and alpha, here opaque black.
    cam.Set("clearFlags", "2").Set("cullingMask", "0").Set("backgroundColor", "0 0 0 1");
    camera.children.push_back(cam);
    // Children are stored as copies, so each node has to be complete before it is added to its
    // parent.
    stage.children = {crate, camera};

    auto bundle = std::make_shared<AssetBundle>(
        "stage", std::vector<AssetData>{texture, bump, material, stage});
    auto dock = bundle->LoadAsset<TemplateAsset>("Dock");
    ASSERT_NE(dock, nullptr);
    // Unloading before the first Instantiate shows that the materials do not come from a late
    // lookup in the bundle.
    bundle->Unload();

    GameObject* root = dock->Instantiate();
    GameObject* second = dock->Instantiate();
    auto* renderer = root->transform().Find("Crate")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Two names give two slots. The unknown name leaves a null in its slot instead of shortening
    // the list, so the other slots keep their index.
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    const auto& m = renderer->sharedMaterials[0];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(renderer->sharedMaterials[1], nullptr);
    EXPECT_EQ(m->shader, Shader::Find("Mobile/DiffuseShadowMask"));
    ASSERT_NE(m->mainTexture, nullptr);
    EXPECT_EQ(m->mainTexture->width(), 8);
    EXPECT_EQ(m->GetTexture("_BumpMap")->name, "crate_bump");
    EXPECT_EQ(m->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0.5f));
    EXPECT_FLOAT_EQ(m->GetFloat("_BumpAmount"), 0.7f);
    EXPECT_EQ(m->renderQueue, 3000);
    EXPECT_EQ(renderer->lightmapIndex, 3);
    EXPECT_EQ(renderer->lightmapScaleOffset, Vector4(0.5f, 0.25f, 0.1f, 0.2f));
    // Both objects draw with the one shared material asset.
    EXPECT_EQ(second->transform()
                  .Find("Crate")
                  ->gameObject()
                  .GetComponent<MeshRenderer>()
                  ->sharedMaterials[0],
              m);

    auto* c = root->transform().Find("Main Camera")->gameObject().GetComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clearFlags, Camera::ClearFlags::SolidColor);
    EXPECT_EQ(c->cullingMask, 0);
    EXPECT_EQ(c->backgroundColor, Color::Black());
    // The tag from the data reached the object. Two instances now hold a tagged camera, and main()
    // gives the one of the first.
    EXPECT_EQ(Camera::main(), c);
}

}  // namespace
