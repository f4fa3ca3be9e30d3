/*
 * Builds the shipped stages and two projectiles from their real data and checks that their effect
 * components found the renderers, materials and named parts they work on. SetUp registers the
 * component types and gives a StageManager the loaded catalogue; BuildStage then waits for a stage
 * definition to load and instantiates its template. The tests look at the built objects first and
 * let time run afterwards, since the camera, the rebound shaders and the beacon change over the
 * following frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/CatalogueLoader.h"
#include "game/content/DynamicAssetManager.h"
#include "game/content/StageManager.h"
#include "game/effects/CameraFadeInGame.h"
#include "game/effects/EffectComponents.h"
#include "game/effects/LightSpark.h"
#include "game/effects/OrientedParticle.h"
#include "game/effects/ShaderSwaps.h"
#include "game/effects/TextureExporterImporter.h"
#include "platform/fight/ProjectileMover.h"
#include "platform/ui/RendererComponents.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// The shipped stages and projectiles, loaded as the game loads them.
class EffectSceneDataTest : public EngineFixture {
protected:
    // The base SetUp comes first because the runtime is used below. Component types are registered
    // before the catalogue is loaded, so their names are known when a stage is built. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRendererComponents();
        RegisterEffectComponents();
        auto loaded = CatalogueLoader::LoadShipped();
        ASSERT_TRUE(loaded.has_value());
        // Between BeginBuild and EndBuild the new components are held back, so the stage set is in
        // place before the manager starts.
        runtime->BeginBuild();
        auto* object = GameObject::Create("GameManager");
        object->AddComponent<DynamicAssetManager>();
        stages = object->AddComponent<StageManager>();
        stages->stageSet = loaded->stages;
        runtime->EndBuild();
    }

    // The stage's scene objects, built from its loaded definition.
    GameObject* BuildStage(int id) {
        bool done = false;
        stages->OnStageLoadSuccess.Add(
            [&](const std::shared_ptr<StageDefinition>&) { done = true; });
        stages->OnStageLoadFail.Add([&](const std::string&) { done = true; });
        stages->LoadStageDefinition(id);
        // Gives up with null after 10 seconds of waiting; callers assert on the result before they
        // use it.
        if (!runtime->RunUntil([&] { return done; }, 10))
            return nullptr;
        const auto& definition = stages->GetGameStage(id)->StageDefinition();
        // The wait ends on failure as well as on success, so the definition and its template
        // decide whether there is anything to build.
        if (definition == nullptr || definition->stageTemplate == nullptr)
            return nullptr;
        return definition->stageTemplate->Instantiate();
    }

    // Set in SetUp and owned by the GameManager object, not by the fixture.
    StageManager* stages = nullptr;
};

TEST_F(EffectSceneDataTest, EveryStageBuildsItsEffectsAndDrawsEveryMaterial) {
    for (int id : stages->StageIdentifiers()) {
        SCOPED_TRACE(id);
        // Opened before the build, because that is when an unknown component would be reported,
        // and opened anew for each stage.
        LogCapture log;
        GameObject* stage = BuildStage(id);
        ASSERT_NE(stage, nullptr);
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "unknown component"));

        // The baked meshes draw with the shadow-mask shader over their lightmap.
        const auto baked = stage->GetComponentsInChildren<TextureExporterImporter>();
        // With an empty list the loop below would pass without checking anything.
        ASSERT_FALSE(baked.empty());
        for (const TextureExporterImporter* b : baked) {
            const auto* mesh = b->myMeshRenderer.Get();
            ASSERT_NE(mesh, nullptr);
            // Each material slot has its own main texture, so the two lists must be equally long.
            ASSERT_EQ(mesh->sharedMaterials.size(), b->mainTexture.size());
            for (const auto& m : mesh->sharedMaterials) {
                ASSERT_NE(m, nullptr);
                EXPECT_EQ(m->shader->name(), TextureExporterImporter::kShader);
                // Checked for null first, since a missing texture would compare equal to a missing
                // light map.
                ASSERT_NE(m->GetTexture("_ShadowTex"), nullptr);
                EXPECT_EQ(m->GetTexture("_ShadowTex"), b->myLightMap);
                EXPECT_NE(m->mainTexture, nullptr);
            }
        }

        // The camera opens on its background colour and shows everything a second on.
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NE(camera->GetComponent<CameraFadeInGame>(), nullptr);
        EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::SolidColor);
        // Long enough to pass the one second after which CameraFadeInGame switches the camera
        // over.
        runtime->RunFor(1.5);
        EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Skybox);
        // A mask of -1 has every bit set, so every layer is drawn.
        EXPECT_EQ(camera->cullingMask, -1);
        // Asked after frames have run, so it also covers shaders that were rebound while the stage
        // was running.
        EXPECT_EQ(Renderer::ObjectsWithInvalidMaterials(), std::vector<std::string>{});
        // Removed so that the next stage's camera and materials are checked without this one's.
        DestroyImmediate(stage);
    }
}

TEST_F(EffectSceneDataTest, TheDocksRebindTheirNamedPartsAndBlinkTheirBeacon) {
    LogCapture log;
    GameObject* stage = BuildStage(0);
    ASSERT_NE(stage, nullptr);
    // ReassignShader logs the object and the shader as it is added, which happens during the
    // build, so the capture has to be open before BuildStage.
    EXPECT_TRUE(log.Contains("MRO background"));
    EXPECT_TRUE(log.Contains("MRSO Mobile/Diffuse"));
    Transform& t = stage->transform();
    // The parts are looked up by name, so a renamed scene object would silently lose its shader;
    // here it fails with the name shown.
    for (const char* name : ReassignShader::kRebound)
        EXPECT_NE(t.Find(name), nullptr) << name;
    ASSERT_NE(t.Find(ReassignShader::kWalls), nullptr);
    ASSERT_NE(t.Find(ReassignShader::kRobots), nullptr);

    runtime->RunFor(0.5);
    const auto* walls = t.Find(ReassignShader::kWalls)->gameObject().GetComponent<MeshRenderer>();
    // Compares shader objects and not names: a material that still held its own shader of the same
    // name would fail.
    EXPECT_EQ(walls->sharedMaterial()->shader, Shader::Find(ReassignShader::kWallShader));
    const auto* robots = t.Find(ReassignShader::kRobots)->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(robots->sharedMaterial()->shader, Shader::Find("Mobile/DiffuseEmissive"));

    auto* beacon = t.Find("Beacon")->gameObject().GetComponent<LightSpark>();
    ASSERT_NE(beacon, nullptr);
    const auto shared = beacon->meshRenderer->sharedMaterial();
    EXPECT_EQ(shared->shader, Shader::Find(LightSpark::kShader));
    const float now = shared->GetFloat(LightSpark::kEmission);
    // Only the size is checked, because the sign depends on how many blinks have passed.
    EXPECT_EQ(std::abs(now), 1.0f);
    // The beacon flips at 0.3 and 0.6 seconds after its start. One flip has happened by 0.5
    // seconds and two by 0.8, so the sign must have changed.
    runtime->RunFor(0.3);
    EXPECT_EQ(shared->GetFloat(LightSpark::kEmission), -now);
}

TEST_F(EffectSceneDataTest, ProjectilesLieFlatOnceTheyFly) {
    for (const char* name : {"QuillonQuill", "ValdrinThrownShield"}) {
        SCOPED_TRACE(name);
        GameObject* projectile = Resources::Instantiate(name);
        ASSERT_NE(projectile, nullptr);
        auto* particle = projectile->GetComponent<OrientedParticle>();
        ASSERT_NE(particle, nullptr);
        projectile->transform().localPosition = {2, 1, 5};
        // OrientedParticle waits for a mover before it acts, so adding one stands for the launch.
        // The mirror value 1 asks for the turned-round form.
        projectile->AddComponent<Fight::ProjectileMover>()->mirror = 1;
        runtime->Tick(0.1f);
        EXPECT_TRUE(particle->done);
        EXPECT_EQ(projectile->transform().localPosition, Vector3(2, 1, 0));
        // Turning round negates the x scale, so an exact -1 also requires the projectile's own x
        // scale to be 1.
        EXPECT_EQ(projectile->transform().localScale.x, -1.0f);
    }
}

}  // namespace
