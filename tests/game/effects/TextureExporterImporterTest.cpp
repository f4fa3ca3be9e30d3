/*
 * Checks a component that captures a mesh's baked lightmap and material settings into plain fields
 * and later rebuilds materials from those fields. Capture is called by hand on the mesh from
 * BakedMesh, before the component's creation step has run. The rebuild happens by itself when
 * Carry ends the build of a component whose fields are already filled. The tests then compare the
 * materials, the component's mat and its render queue with what the fields hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/effects/TextureExporterImporter.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Two by two pixels are enough, since the tests tell textures apart by name or pointer and do not
// look at the pixels.
std::shared_ptr<Texture2D> Named(const std::string& name) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->name = name;
    return texture;
}

class TextureExporterImporterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The 2 in the name is the lightmap index that BakedMesh gives its mesh. The resource key
        // is the folder with its slash, then this name, with no extension.
        lightmap = Named("Lightmap-2_comp_light");
        Resources::Register<Texture2D>("Stages/Dock/Lightmap-2_comp_light", lightmap);
    }

    // A baked mesh of three materials, each with its own texture, tiling and offset.
    MeshRenderer* BakedMesh() {
        auto* mesh = GameObject::Create("cotenedores")->AddComponent<MeshRenderer>();
        mesh->lightmapIndex = 2;
        // The first two numbers come back from the capture as tiling, the last two as offset.
        mesh->lightmapScaleOffset = {0.5f, 0.25f, 0.1f, 0.2f};
        for (int i = 0; i < 3; ++i) {
            // Only the middle material has the shader with a normal map, so the capture meets
            // materials with and without one on the same mesh.
            auto m =
                std::make_shared<Material>(Shader::Find(i == 1 ? "Standard" : "Mobile/Diffuse"));
            m->mainTexture = Named("crate_" + std::to_string(i));
            // The values differ by material and by axis, so a mixed-up index or axis shows:
            // material 1 has tiling (2, 3) and offset (0.1, 0.2), material 2 has (3, 4) and (0.2,
            // 0.4).
            m->SetMainTextureScale({1.0f + i, 2.0f + i});
            m->SetMainTextureOffset({0.1f * i, 0.2f * i});
            if (i == 1)
                m->SetTexture("_BumpMap", Named("crate_bump"));
            mesh->sharedMaterials.push_back(m);
        }
        return mesh;
    }

    // The component as a stage carries it: its fields set before its creation.
    TextureExporterImporter* Carry(GameObject& object, const TextureExporterImporter& from) {
        // The creation step waits for EndBuild, so the fields set below are in place when the
        // materials are built. Set after EndBuild, they would come too late: an empty mainTexture
        // list builds no material.
        runtime->BeginBuild();
        auto* c = object.AddComponent<TextureExporterImporter>();
        c->myLightMap = from.myLightMap;
        c->shadowIntensity = from.shadowIntensity;
        c->myNormalMap = from.myNormalMap;
        c->bumpIntensity = from.bumpIntensity;
        c->myEmisionMap = from.myEmisionMap;
        c->emissionIntensity = from.emissionIntensity;
        // The length of this list decides how many materials are built. The tiling and offset
        // lists are read by the same index and may be shorter.
        c->mainTexture = from.mainTexture;
        c->myLightMapID = from.myLightMapID;
        c->shadowTilingX = from.shadowTilingX;
        c->shadowTilingY = from.shadowTilingY;
        c->shadowOffsetX = from.shadowOffsetX;
        c->shadowOffsetY = from.shadowOffsetY;
        c->mainTilingX = from.mainTilingX;
        c->mainTilingY = from.mainTilingY;
        c->mainOffsetX = from.mainOffsetX;
        c->mainOffsetY = from.mainOffsetY;
        // When myLightMap is empty, the folder and myLightMapID are used at creation to look the
        // lightmap up by name.
        c->path = from.path;
        c->renderQueue = from.renderQueue;
        runtime->EndBuild();
        return c;
    }

    std::shared_ptr<Texture2D> lightmap;
};

TEST_F(TextureExporterImporterTest, CaptureReadsTheLightmapAndEveryMaterial) {
    MeshRenderer* mesh = BakedMesh();
    runtime->BeginBuild();  // captured before its creation hook runs
    auto* c = mesh->gameObject().AddComponent<TextureExporterImporter>();
    c->path = "Stages/Dock/";
    c->GetMyLightMapData();
    // The test did not set the renderer: the capture finds it on the component's own game object.
    EXPECT_EQ(c->myMeshRenderer.Get(), mesh);
    EXPECT_EQ(c->myLightMapID, 2);
    EXPECT_EQ(c->shadowTilingX, 0.5f);
    EXPECT_EQ(c->shadowTilingY, 0.25f);
    EXPECT_EQ(c->shadowOffsetX, 0.1f);
    EXPECT_EQ(c->shadowOffsetY, 0.2f);
    EXPECT_EQ(c->myLightMap, lightmap);
    ASSERT_EQ(c->mainTexture.size(), 3u);
    // The optional maps keep one entry per material, null where a material has none, so one index
    // fits all the lists.
    ASSERT_EQ(c->myNormalMap.size(), 3u);
    ASSERT_EQ(c->myEmisionMap.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->mainTexture[i]->name, "crate_" + std::to_string(i));
        EXPECT_FLOAT_EQ(c->mainTilingX[i], 1.0f + i);
        EXPECT_FLOAT_EQ(c->mainTilingY[i], 2.0f + i);
        EXPECT_FLOAT_EQ(c->mainOffsetX[i], 0.1f * i);
        EXPECT_FLOAT_EQ(c->mainOffsetY[i], 0.2f * i);
        EXPECT_EQ(c->myEmisionMap[i], nullptr);
    }
    // Only the material whose shader has a normal map gives one.
    EXPECT_EQ(c->myNormalMap[0], nullptr);
    EXPECT_EQ(c->myNormalMap[1]->name, "crate_bump");
    runtime->EndBuild();
}

TEST_F(TextureExporterImporterTest, CaptureKeepsTheStoredIdWithoutALightmapIndex) {
    MeshRenderer* mesh = BakedMesh();
    // A negative index means the renderer has no lightmap to report, so it must not overwrite the
    // stored id.
    mesh->lightmapIndex = -1;
    runtime->BeginBuild();
    auto* c = mesh->gameObject().AddComponent<TextureExporterImporter>();
    c->myLightMapID = 7;
    c->GetMyLightMapData();
    EXPECT_EQ(c->myLightMapID, 7);
    // The capture names its lightmap "Lightmap-7_comp_light"; none is there.
    EXPECT_EQ(c->myLightMap, nullptr);
    // The renderer still reports -1, so the lightmap is reached through this stored id and the
    // folder alone.
    c->myLightMapID = 2;
    c->path = "Stages/Dock/";
    c->GetMyLightMapData();
    EXPECT_EQ(c->myLightMap, lightmap);
    runtime->EndBuild();
}

TEST_F(TextureExporterImporterTest, ThreeMaterialsAreRebuiltInOrderSharingTheLightmap) {
    MeshRenderer* baked = BakedMesh();
    runtime->BeginBuild();
    auto* captured = baked->gameObject().AddComponent<TextureExporterImporter>();
    captured->path = "Stages/Dock/";
    captured->GetMyLightMapData();
    // Three different values, so that an intensity written to the wrong shader property shows
    // below.
    captured->shadowIntensity = 0.6f;
    captured->emissionIntensity = 1.5f;
    captured->bumpIntensity = 0.3f;
    runtime->EndBuild();

    auto* device = GameObject::Create("cotenedores (device)");
    // This mesh is given no materials, so the three found on it below are the ones the component
    // made.
    auto* mesh = device->AddComponent<MeshRenderer>();
    TextureExporterImporter* c = Carry(*device, *captured);
    const auto shader = Shader::Find("Mobile/DiffuseShadowMask");
    ASSERT_EQ(mesh->sharedMaterials.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& m = mesh->sharedMaterials[i];
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->shader, shader);
        EXPECT_EQ(m->mainTexture->name, "crate_" + std::to_string(i));
        EXPECT_EQ(m->mainTextureScale(), Vector2(1.0f + i, 2.0f + i));
        EXPECT_EQ(m->mainTextureOffset(), Vector2(0.1f * i, 0.2f * i));
        // One lightmap with one tiling and offset serves all three materials, while the main
        // texture's settings change with the index.
        EXPECT_EQ(m->GetTexture("_ShadowTex"), lightmap);
        EXPECT_EQ(m->GetTextureScale("_ShadowTex"), Vector2(0.5f, 0.25f));
        EXPECT_EQ(m->GetTextureOffset("_ShadowTex"), Vector2(0.1f, 0.2f));
        // The normal and emission maps take the main texture's tiling and offset.
        EXPECT_EQ(m->GetTextureScale("_BumpMap"), Vector2(1.0f + i, 2.0f + i));
        EXPECT_EQ(m->GetTextureOffset("_EmissionTex"), Vector2(0.1f * i, 0.2f * i));
    }
    EXPECT_EQ(mesh->sharedMaterials[1]->GetTexture("_BumpMap")->name, "crate_bump");
    // Each slot needs a material object of its own; a shared one would show the last texture in
    // all of them.
    EXPECT_NE(mesh->sharedMaterials[0], mesh->sharedMaterials[1]);
    // After the build mat stays on the material made last, and that is the one the parameter steps
    // work on.
    EXPECT_EQ(c->mat, mesh->sharedMaterials[2]);
    EXPECT_TRUE(mesh->HasValidMaterials());

    // Only the last material takes the intensities and the render queue.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(mesh->sharedMaterials[i]->GetFloat("_ShadowIntensity"), 0.0f);
        EXPECT_EQ(mesh->sharedMaterials[i]->renderQueue, 2000);
    }
    EXPECT_FLOAT_EQ(c->mat->GetFloat("_ShadowIntensity"), 0.6f);
    EXPECT_FLOAT_EQ(c->mat->GetFloat("_EmissionAmount"), 1.5f);
    EXPECT_FLOAT_EQ(c->mat->GetFloat("_BumpAmount"), 0.3f);
    EXPECT_EQ(c->mat->renderQueue, 2000);

    // Tuned on the material and read back into the fields.
    c->mat->SetFloat("_ShadowIntensity", 0.9f);
    // The copy goes from the material to the fields: 0.9 replaces the captured 0.6, and the
    // emission comes back as 1.5 because the material still holds it.
    c->SaveParameters();
    EXPECT_FLOAT_EQ(c->shadowIntensity, 0.9f);
    EXPECT_FLOAT_EQ(c->emissionIntensity, 1.5f);
}

TEST_F(TextureExporterImporterTest, TheRenderQueueFlipsBetweenOpaqueAndTransparent) {
    // This component belongs to no game object and serves only as a set of field values for Carry.
    TextureExporterImporter from;
    from.mainTexture = {Named("a"), Named("b")};
    from.myLightMap = lightmap;
    auto* object = GameObject::Create("floor");
    object->AddComponent<MeshRenderer>();
    TextureExporterImporter* c = Carry(*object, from);
    ASSERT_NE(c->mat, nullptr);
    EXPECT_FALSE(c->renderQueue);
    EXPECT_EQ(c->mat->renderQueue, 2000);
    // One call changes the flag and the material together: false with 2000 becomes true with 3000,
    // and the second call takes both back.
    c->ChangeRenderQueue();
    EXPECT_TRUE(c->renderQueue);
    EXPECT_EQ(c->mat->renderQueue, 3000);
    c->ChangeRenderQueue();
    EXPECT_FALSE(c->renderQueue);
    EXPECT_EQ(c->mat->renderQueue, 2000);

    // The stored flag is applied as it stands, not flipped, so creation alone puts this material
    // at 3000.
    from.renderQueue = true;
    TextureExporterImporter* glass = Carry(*GameObject::Create("glass"), from);
    EXPECT_EQ(glass->mat->renderQueue, 3000);
}

TEST_F(TextureExporterImporterTest, ShortListsAndAMissingRendererAreTakenCalmly) {
    TextureExporterImporter from;
    from.mainTexture = {Named("a"), Named("b")};
    from.mainTilingX = {2};  // one entry for two materials
    from.myLightMap = lightmap;
    auto* object = GameObject::Create("floor");
    auto* mesh = object->AddComponent<MeshRenderer>();
    Carry(*object, from);
    ASSERT_EQ(mesh->sharedMaterials.size(), 2u);
    // A missing entry counts as a tiling of 1. The first material takes X = 2 from the list and Y
    // = 1 by default; the second has no entry at all and gets 1 for both.
    EXPECT_EQ(mesh->sharedMaterials[0]->mainTextureScale(), Vector2(2, 1));
    EXPECT_EQ(mesh->sharedMaterials[1]->mainTextureScale(), Vector2(1, 1));

    // No mesh renderer: the materials are made, nothing is drawn with them.
    TextureExporterImporter* bare = Carry(*GameObject::Create("bare"), from);
    EXPECT_NE(bare->mat, nullptr);
    EXPECT_FALSE(bare->myMeshRenderer);
    // Nothing made: the parameter steps do nothing.
    TextureExporterImporter* none = Carry(*GameObject::Create("none"), TextureExporterImporter{});
    EXPECT_EQ(none->mat, nullptr);
    none->LoadParameters();
    none->SaveParameters();
    none->ChangeRenderQueue();
    // The flag flips even though there is no material whose queue could change.
    EXPECT_TRUE(none->renderQueue);
}

TEST_F(TextureExporterImporterTest, AMissingShaderLeavesEverySlotEmpty) {
    // This has to come before Carry, because the shader is looked up while the materials are
    // built.
    Resources::SetAssetsFolder(dataDir);  // a build without the shadow-mask shader
    TextureExporterImporter from;
    from.mainTexture = {Named("a"), Named("b")};
    from.myLightMap = lightmap;
    auto* object = GameObject::Create("floor");
    auto* mesh = object->AddComponent<MeshRenderer>();
    TextureExporterImporter* c = Carry(*object, from);
    // The list still gets one slot per texture, but the slots are null. The material made last is
    // reachable only through mat, and it has no valid shader.
    ASSERT_EQ(mesh->sharedMaterials.size(), 2u);
    EXPECT_EQ(mesh->sharedMaterials[0], nullptr);
    EXPECT_EQ(mesh->sharedMaterials[1], nullptr);
    ASSERT_NE(c->mat, nullptr);
    EXPECT_FALSE(c->mat->HasValidShader());
    EXPECT_EQ(c->mat->GetFloat("_ShadowIntensity"), 0.0f);
    // The object is listed once although two of its slots are empty.
    EXPECT_EQ(Renderer::ObjectsWithInvalidMaterials(), std::vector<std::string>{"floor"});
}

TEST_F(TextureExporterImporterTest, WithoutAKeptLightmapTheApplyLooksForTheNameWithItsExtension) {
    TextureExporterImporter from;
    from.mainTexture = {Named("a")};
    // The lookup at creation joins the folder, "Lightmap-2_comp_light" and ".exr", while the
    // capture leaves the extension out. That is why the lightmap registered in SetUp is not found
    // here.
    from.myLightMapID = 2;
    from.path = "Stages/Dock/";
    auto* object = GameObject::Create("floor");
    object->AddComponent<MeshRenderer>();
    // Resources are named without extensions: the lightmap is not found under this name.
    EXPECT_EQ(Carry(*object, from)->myLightMap, nullptr);
    auto exr = Named("exr");
    Resources::Register<Texture2D>("Stages/Dock/Lightmap-2_comp_light.exr", exr);
    // Carry only reads from its source, whose lightmap is still empty, so this creation repeats
    // the lookup and now finds the key with the extension.
    TextureExporterImporter* c = Carry(*GameObject::Create("floor2"), from);
    EXPECT_EQ(c->myLightMap, exr);
    EXPECT_EQ(c->mat->GetTexture("_ShadowTex"), exr);
}

}  // namespace
