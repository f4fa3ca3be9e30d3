/*
 * Follows the lighting settings through two scene loads: one scene sets the ambient colour while
 * it is built, the next sets nothing and must get the defaults back.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphics.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class RenderSettingsTest : public EngineFixture {};

TEST_F(RenderSettingsTest, LightingBelongsToTheActiveSceneAndStartsOverWithTheNext) {
    SceneManager::RegisterScene("Lit", [] {
        // A scene's own objects may set its lighting while it is built.
        RenderSettings::SetAmbientSkyColor(Color(0.1f, 0.2f, 0.3f, 1));
    });
    SceneManager::RegisterScene("Plain", [] {});
    // Read before any scene is loaded, to compare with after the second load.
    const Color defaults = RenderSettings::ambientSkyColor();

    SceneManager::LoadScene("Lit");
    // LoadScene only asks for the scene; the frame carries out the load.
    Frames(1);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f, 1));
    DynamicGI::UpdateEnvironment();
    EXPECT_EQ(DynamicGI::EnvironmentUpdates(), 1);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    auto sky = std::make_shared<Material>();
    RenderSettings::SetSkybox(sky);
    EXPECT_EQ(RenderSettings::skybox(), sky);

    SceneManager::LoadScene("Plain");
    Frames(1);
    EXPECT_EQ(RenderSettings::ambientSkyColor(), defaults);
    // The count of environment updates and the skybox start over with the scene as well.
    EXPECT_EQ(DynamicGI::EnvironmentUpdates(), 0);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

}  // namespace
