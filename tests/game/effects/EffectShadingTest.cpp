/*
 * Checks components that change how a renderer draws, by moving texture offsets, blinking an
 * emission value or replacing shaders. Much depends on which material is touched: scroll and
 * ReassignShader's work on its own object give the renderer a copy, while LightSpark and the
 * AssignShader pair write to the shared material. The tests therefore keep a pointer to the
 * original and compare identities as well as values. Timing differs too: LightSpark acts as soon
 * as it is added, AssignShader waits for the first frame, and ReassignShader visits its named
 * parts every frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/effects/LightSpark.h"
#include "game/effects/ShaderSwaps.h"
#include "game/effects/TextureScrolls.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

constexpr float kFrame = 0.1f;

class EffectShadingTest : public EngineFixture {
protected:
    void Frame(float seconds = kFrame) { runtime->Tick(seconds); }

    // An object with a mesh renderer drawing one material of the shader.
    MeshRenderer* Mesh(const std::string& name, const std::string& shader) {
        auto* renderer = GameObject::Create(name)->AddComponent<MeshRenderer>();
        // Each call makes a new material, so two meshes never share one and a change to the first
        // cannot show up on the second.
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->name = name + "_mat";
        renderer->sharedMaterials = {material};
        return renderer;
    }
};

TEST_F(EffectShadingTest, ScrollAtRestNeverTouchesTheMaterial) {
    MeshRenderer* renderer = Mesh("Water", "Mobile/Diffuse");
    const auto asset = renderer->sharedMaterial();
    auto* s = renderer->gameObject().AddComponent<scroll>();
    EXPECT_EQ(s->cachedRenderer.Get(), renderer);
    // The velocity is left at its default of zero, so ten frames have nothing to add.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(renderer->sharedMaterial(), asset);  // no copy was made
    EXPECT_EQ(asset->GetTextureOffset("_MainTex"), Vector2(0, 0));
    EXPECT_EQ(s->offset, Vector2(0, 0));
}

TEST_F(EffectShadingTest, ScrollSlidesItsOwnCopyByVelocityPerSecond) {
    MeshRenderer* renderer = Mesh("Road", "Mobile/Diffuse");
    const auto asset = renderer->sharedMaterial();
    auto* s = renderer->gameObject().AddComponent<scroll>();
    // Half a unit a second over ten frames of 0.1 seconds gives an offset of 0.5.
    s->velocity = {0.5f, 0};
    // The offset goes to the texture property named here, which need not be the main texture.
    s->textureName = "_DetailTex";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NEAR(s->offset.x, 0.5f, 1e-5f);
    EXPECT_EQ(s->offset.y, 0.0f);
    const auto copy = renderer->sharedMaterial();
    // The first slide gives the renderer its own material, so other objects drawing with the asset
    // do not slide along.
    ASSERT_NE(copy, asset);
    EXPECT_EQ(copy->GetTextureOffset("_DetailTex"), s->offset);
    EXPECT_EQ(asset->GetTextureOffset("_DetailTex"), Vector2(0, 0));
    // One more second takes the offset from 0.5 to 1.0, where wrapping would show 0. Reading it
    // through the earlier copy also shows that later frames go on using that copy instead of
    // making another.
    Frame(1.0f);
    EXPECT_NEAR(copy->GetTextureOffset("_DetailTex").x, 1.0f, 1e-5f);  // no wrapping
}

TEST_F(EffectShadingTest, MaterialUvWrapsSidewaysAndHoldsVertically) {
    auto material = std::make_shared<Material>(Shader::Find("Mobile/Diffuse"));
    // Starts just short of 1 so that the second frame crosses it. The y of 0.4 is there to be
    // overwritten: the component writes 0 for y and does not keep what it finds.
    material->SetMainTextureOffset({0.995f, 0.4f});
    auto* uv = GameObject::Create("Sky")->AddComponent<AutoMaterialUV>();
    uv->material = material;
    Frame(0.2f);  // +0.002
    EXPECT_NEAR(material->mainTextureOffset().x, 0.997f, 1e-5f);
    EXPECT_EQ(material->mainTextureOffset().y, 0.0f);
    Frame(1.0f);  // +0.01: past 1, back to just above 0
    // The speed is 0.01 a second, so x goes 0.995, 0.997, 1.007, and the whole part is dropped to
    // leave 0.007.
    EXPECT_NEAR(material->mainTextureOffset().x, 0.007f, 1e-5f);
    EXPECT_EQ(material->mainTextureOffset().y, 0.0f);

    // Without a material it does nothing.
    GameObject::Create("Bare")->AddComponent<AutoMaterialUV>();
    Frame();
}

TEST_F(EffectShadingTest, LightSparkBlinksItsSharedMaterialEveryThreeTenths) {
    MeshRenderer* renderer = Mesh("Beacon", "Mobile/Diffuse");
    const auto shared = renderer->sharedMaterial();
    // Adding the component is enough to swap the shader and write the starting amount of -1; no
    // frame has run when these are checked.
    auto* spark = renderer->gameObject().AddComponent<LightSpark>();
    EXPECT_EQ(spark->meshRenderer.Get(), renderer);
    EXPECT_EQ(shared->shader, Shader::Find("Mobile/DiffuseEmissive"));
    EXPECT_EQ(shared->GetFloat("_EmissionAmount"), -1.0f);
    EXPECT_EQ(spark->emissionAmount, -1.0f);
    // Two tenths is short of the 0.3 interval, so nothing may change yet.
    Frame(0.2f);
    EXPECT_EQ(shared->GetFloat("_EmissionAmount"), -1.0f);
    Frame(0.1f);  // 0.3 seconds
    EXPECT_EQ(shared->GetFloat("_EmissionAmount"), 1.0f);
    // A single frame that covers the whole interval still gives exactly one flip, from 1 back to
    // -1.
    Frame(0.3f);  // 0.6 seconds
    EXPECT_EQ(shared->GetFloat("_EmissionAmount"), -1.0f);
    EXPECT_EQ(renderer->sharedMaterial(), shared);  // the shared one, not a copy

    // Without a mesh renderer nothing blinks.
    auto* bare = GameObject::Create("Bare")->AddComponent<LightSpark>();
    Frame(0.3f);
    // The timer runs without a renderer: after 0.3 seconds the component's own amount has flipped
    // to 1, although there is no material to write it to.
    EXPECT_EQ(bare->emissionAmount, 1.0f);
}

TEST_F(EffectShadingTest, AssignShadersGiveSharedMaterialsTheirShadersAtTheFirstFrame) {
    auto* sprite = GameObject::Create("Sign")->AddComponent<SpriteRenderer>();
    // This material is made without a shader, so the null check below shows that adding the
    // component has not assigned one yet.
    sprite->sharedMaterials = {std::make_shared<Material>()};
    sprite->gameObject().AddComponent<AssignShader>();
    MeshRenderer* mesh = Mesh("Tower", "Mobile/Diffuse");
    mesh->gameObject().AddComponent<AssignShader2>();
    EXPECT_EQ(sprite->sharedMaterial()->shader, nullptr);
    Frame();
    EXPECT_EQ(sprite->sharedMaterial()->shader, Shader::Find("Sprites/Default"));
    EXPECT_EQ(mesh->sharedMaterial()->shader, Shader::Find("Mobile/Specular emissive"));

    // A sprite shader on a mesh (or the reverse) touches nothing.
    MeshRenderer* other = Mesh("Other", "Mobile/Diffuse");
    // AssignShader works on a sprite renderer and finds none here, so the mesh must still have its
    // shader after the frame.
    other->gameObject().AddComponent<AssignShader>();
    Frame();
    EXPECT_EQ(other->sharedMaterial()->shader, Shader::Find("Mobile/Diffuse"));
}

TEST_F(EffectShadingTest, ReassignShaderBindsItsOwnCopiesByNameAndLogsThem) {
    // A material that came with a shader object of its own takes the build's of that name.
    auto* mesh = GameObject::Create("suelo")->AddComponent<MeshRenderer>();
    // A separate shader object with a known name: it equals the build's shader by name but not by
    // pointer, so the pointer checks below can tell whether it was replaced.
    const auto asset = std::make_shared<Material>(std::make_shared<Shader>("Mobile/Diffuse"));
    mesh->sharedMaterials = {asset};
    auto* skin = mesh->gameObject().AddComponent<SkinnedMeshRenderer>();
    skin->sharedMaterials = {
        std::make_shared<Material>(std::make_shared<Shader>("Mobile/Particles/Alpha Blended"))};
    // Opened before the component is added, because the lines are logged at that point without a
    // frame.
    LogCapture log;
    mesh->gameObject().AddComponent<ReassignShader>();
    EXPECT_EQ(mesh->sharedMaterial()->shader, Shader::Find("Mobile/Diffuse"));
    // The renderer now holds a copy with the build's shader, while the asset keeps the shader
    // object it came with.
    EXPECT_NE(mesh->sharedMaterial(), asset);
    EXPECT_NE(asset->shader, Shader::Find("Mobile/Diffuse"));
    EXPECT_EQ(skin->sharedMaterial()->shader, Shader::Find("Mobile/Particles/Alpha Blended"));
    // Each renderer logs two lines, one with the object's name and one with the shader's. The
    // prefixes tell the mesh renderer's lines from the skinned one's.
    EXPECT_TRUE(log.Contains("MRO suelo"));
    EXPECT_TRUE(log.Contains("MRSO Mobile/Diffuse"));
    EXPECT_TRUE(log.Contains("SMRO suelo"));
    EXPECT_TRUE(log.Contains("SMRSO Mobile/Particles/Alpha Blended"));
}

TEST_F(EffectShadingTest, ReassignShaderRebindsTheStagesNamedPartsEveryFrame) {
    // Gives a renderer a material whose shader is its own object and not the build's, so that a
    // later match with Shader::Find proves a rebind.
    auto own = [](MeshRenderer* r, const std::string& shader) {
        r->sharedMaterials = {std::make_shared<Material>(std::make_shared<Shader>(shader))};
    };
    MeshRenderer* containers = Mesh("cotenedores", "Mobile/Diffuse");
    own(containers, "Mobile/Diffuse");
    MeshRenderer* robots = Mesh("robots", "Mobile/Diffuse");
    own(robots, "Mobile/DiffuseEmissive");
    MeshRenderer* walls = Mesh("paredes", "Mobile/Diffuse");
    // Had this one been taken, its Standard shader would have been exchanged for the outline, so
    // finding Standard unchanged below shows it was passed over.
    MeshRenderer* outlined = Mesh("paredes", "Standard");  // the first found is the one taken
    MeshRenderer* stray = Mesh("crates", "Mobile/Diffuse");
    own(stray, "Mobile/Diffuse");
    MeshRenderer* lost = Mesh("background", "Mobile/Diffuse");
    own(lost, "Mobile/Retired");  // not in this build

    // The stage object has no renderer of its own, which leaves just the lookup of named parts to
    // test.
    GameObject::Create("Stage")->AddComponent<ReassignShader>();
    Frame();
    EXPECT_EQ(containers->sharedMaterial()->shader, Shader::Find("Mobile/Diffuse"));
    EXPECT_EQ(robots->sharedMaterial()->shader, Shader::Find("Mobile/DiffuseEmissive"));
    // Walls that already draw with the plain diffuse shader keep it; the outline replaces other
    // shaders.
    EXPECT_EQ(walls->sharedMaterial()->shader, Shader::Find("Mobile/Diffuse"));
    EXPECT_EQ(outlined->sharedMaterial()->shader, Shader::Find("Standard"));
    EXPECT_NE(stray->sharedMaterial()->shader, Shader::Find("Mobile/Diffuse"));  // not named
    // The build holds no shader of that name: the material is left without one.
    EXPECT_EQ(lost->sharedMaterial()->shader, nullptr);
    // A material without a shader makes its renderer invalid, so a shader name the build lacks can
    // be detected.
    EXPECT_FALSE(lost->HasValidMaterials());

    // The walls take the outline whenever their shader is anything but the plain diffuse.
    walls->sharedMaterial()->shader = Shader::Find("Standard");
    Frame();
    EXPECT_EQ(walls->sharedMaterial()->shader,
              Shader::Find("Hidden/Velka Shade 2/Variants/Mobile Outline"));
    // The outline is not the plain diffuse either, so the rule applies to it again and must give
    // the same result.
    Frame();
    EXPECT_EQ(walls->sharedMaterial()->shader,
              Shader::Find("Hidden/Velka Shade 2/Variants/Mobile Outline"));
    // Every frame again: a shader swapped in is bound anew.
    containers->sharedMaterial()->shader = std::make_shared<Shader>("Standard");
    Frame();
    EXPECT_EQ(containers->sharedMaterial()->shader, Shader::Find("Standard"));
}

}  // namespace
