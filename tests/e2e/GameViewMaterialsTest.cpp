/*
 * Draws one mesh object and captures the view before and after its material is given a shader that
 * cannot be drawn, to show that the view names such an object instead of failing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameView.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class GameViewMaterialsTest : public EngineFixture {};

TEST_F(GameViewMaterialsTest, ObjectsDrawnWithoutAShaderAreReportedAsInvalid) {
    auto* wall = GameObject::Create("paredes")->AddComponent<MeshRenderer>();
    wall->sharedMaterials = {std::make_shared<Material>(Shader::Find("Mobile/Diffuse"))};
    Frames(1);
    GameView view = GameView::Capture();
    EXPECT_TRUE(view.invalidMaterials.empty());
    // With no invalid material the rendered text leaves the line out altogether, rather than
    // printing it empty.
    EXPECT_EQ(view.Render().find("invalid"), std::string::npos);

    // A shader this build does not hold: no crash, the view names what cannot be drawn.
    wall->sharedMaterial()->shader = Shader::Find("Mobile/Retired");
    Frames(1);
    view = GameView::Capture();
    EXPECT_EQ(view.invalidMaterials, std::vector<std::string>{"paredes"});
    EXPECT_NE(view.Render().find("invalid materials: paredes\n"), std::string::npos);
}

}  // namespace
