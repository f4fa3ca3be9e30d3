#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(RotationTest, EulerAnglesReadBackWhatEulerTook) {
    const std::vector<Vector3> angles{
        {0, 0, 0}, {10, 20, 30}, {300, 45, 170}, {89, 10, 0}, {0, 359, 1}};
    for (Vector3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e);
    }
    // Negative and over-full turns come back in [0, 360).
    ExpectNear(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0});
    // Straight up: the z turn folds into y, and the rotation is the same.
    Quaternion up = Quaternion::Euler(90, 30, 20);
    Vector3 v{1, 2, 3};
    ExpectNear(Quaternion::Euler(up.eulerAngles()) * v, up * v);
}

TEST(RotationTest, AngleAxisTurnsAboutTheAxis) {
    ExpectNear(Quaternion::AngleAxis(90, {0, 0, 2}) * Vector3{1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(Quaternion::AngleAxis(90, {0, 0, 0}), Quaternion::Identity());
}

class TransformRotateTest : public EngineFixture {};

TEST_F(TransformRotateTest, RotateInOwnOrWorldSpace) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.localRotation = Quaternion::Euler(0, 90, 0);
    Transform& child = GameObject::Create("child", &parent)->transform();

    // Own space: about the node's own x axis.
    child.Rotate({1, 0, 0}, 90, Space::Self);
    ExpectNear(child.localRotation.eulerAngles(), {90, 0, 0});

    // World space: about the world's z axis, whatever the parent's turn.
    child.localRotation = Quaternion::Identity();
    child.Rotate({0, 0, 1}, 90, Space::World);
    ExpectNear(child.rotation() * Vector3{0, 0, 1},
               Quaternion::AngleAxis(90, {0, 0, 1}) * (parent.rotation() * Vector3{0, 0, 1}));
}

}  // namespace
