/*
 * Puts one motion component at a time on a fresh object, advances the runtime by hand with Frame,
 * and compares the resulting transform with a value worked out in the test. The swaying and
 * drifting components take their centre or starting pose when they are added, so a test places the
 * object first, adds the component next and sets its fields before the first frame. The Perlin
 * tests read the component's own random offsets back and pass them to PerlinDisplacement with the
 * same time, which makes a random sway exactly predictable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/effects/NoisePosition.h"
#include "game/effects/Spinners.h"
#include "game/effects/Wobbles.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// The angles expected in the spinner table are worked out for this length, so changing it means
// recalculating those that depend on time.
constexpr float kFrame = 0.1f;

// For unit quaternions the size of the dot product is the cosine of half the angle between them. A
// tolerance of 1e-5 therefore accepts rotations up to about half a degree apart.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // q and -q are the same rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

class EffectMotionTest : public EngineFixture {
protected:
    void Frame(float seconds = kFrame) { runtime->Tick(seconds); }
};

// One row of the spinner table: add attaches the component and sets its fields, and what serves
// both as the object's name and as the trace shown on failure.
struct SpinCase {
    const char* what;
    std::function<void(GameObject&)> add;
    Quaternion afterOneFrame;  // of 0.1 seconds, from no rotation
};

TEST_F(EffectMotionTest, SpinnersTurnByTheirRules) {
    // The angles are per-second rates times 0.1 except where a row says per frame. Ring1 at 6
    // degrees means 60 a second, and RotateLoading at speed 0.5 turns 25, so a speed of 1 means
    // 500 a second. Rotor1 turns its full 2000 in a single frame, which is five whole turns and
    // 200 degrees.
    const SpinCase cases[] = {
        {"AutoRotation",
         [](GameObject& o) {
             // Revolutions become degrees: 0.25 * 360 * 0.1 is 9 about x, and 0.5 * 360 * 0.1 is
             // 18 about y.
             o.AddComponent<AutoRotation>()->revolutionsPerSecond = {0.25f, 0.5f, 0};
         },
         Quaternion::Euler(9, 18, 0)},
        {"AutoRotation at rest", [](GameObject& o) { o.AddComponent<AutoRotation>(); },
         Quaternion::Identity()},
        {"Ring1 default", [](GameObject& o) { o.AddComponent<Ring1>(); },
         Quaternion::AngleAxis(6, Vector3::Up())},
        {"RotateLoading", [](GameObject& o) { o.AddComponent<RotateLoading>()->speed = 0.5f; },
         Quaternion::AngleAxis(25, Vector3::Forward())},
        {"RotateLoading default stands", [](GameObject& o) { o.AddComponent<RotateLoading>(); },
         Quaternion::Identity()},
        {"Rotor default", [](GameObject& o) { o.AddComponent<Rotor>(); },
         Quaternion::AngleAxis(200, Vector3::Right())},
        {"Rotor1 default, per frame", [](GameObject& o) { o.AddComponent<Rotor1>(); },
         Quaternion::AngleAxis(2000, Vector3::Up())},
        {"Rotate", [](GameObject& o) { o.AddComponent<Rotate>(); }, Quaternion::Euler(0, 10, 0)},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create(c.what);
        c.add(*o);
        Frame();
        ExpectSameRotation(o->transform().localRotation, c.afterOneFrame);
        // Destroyed before the next row, so that each tick runs just the spinner under test.
        DestroyImmediate(o);
    }
}

TEST_F(EffectMotionTest, Rotor1TurnsTheSameHoweverLongTheFrame) {
    auto* rotor = GameObject::Create("Rotor")->AddComponent<Rotor1>();
    rotor->speed = 30;
    // One frame is fifty times as long as the other, yet each adds the same 30 degrees, giving 60.
    // Scaling by time would give 30 * 0.51, about 15.
    Frame(0.5f);
    Frame(0.01f);
    ExpectSameRotation(rotor->transform().localRotation, Quaternion::AngleAxis(60, Vector3::Up()));
}

TEST_F(EffectMotionTest, RotateKeepsItsWorldAnglesAndTurnsTheirY) {
    auto* parent = GameObject::Create("Parent");
    // With the parent turned 30 about y and the child 20 about x, the child's world angles start
    // at (20, 30, 0). Each frame adds 10 to y, giving 40 and then 50. Starting from the child's
    // local angles would give 10 and 20 instead.
    parent->transform().localRotation = Quaternion::Euler(0, 30, 0);
    auto* child = GameObject::Create("Child", &parent->transform());
    child->transform().localRotation = Quaternion::Euler(20, 0, 0);
    auto* rotate = child->AddComponent<Rotate>();
    Frame();
    EXPECT_NEAR(rotate->angle.x, 20, 1e-3f);
    EXPECT_NEAR(rotate->angle.y, 40, 1e-3f);
    Frame();
    EXPECT_NEAR(rotate->angle.y, 50, 1e-3f);
    ExpectSameRotation(child->transform().rotation(), Quaternion::Euler(20, 50, 0));
}

TEST_F(EffectMotionTest, SineSwayFollowsTheFormulaAboutTheCentre) {
    auto* o = GameObject::Create("Badge");
    auto* rect = o->AddComponent<RectTransform>();
    // Placed before the sway is added, because the component takes this position as its centre at
    // that moment.
    rect->SetAnchoredPosition3D({10, 20, 5});
    auto* sway = o->AddComponent<AutoSinePosition_Rect>();
    EXPECT_EQ(sway->rect.Get(), rect);
    EXPECT_EQ(sway->centerPosition, Vector3(10, 20, 5));
    sway->amplitude = {3, 4, 1};
    sway->frequency = {2, 1, 0};
    sway->offset = {0, 1.5f, 0.5f};
    for (int i = 0; i < 7; ++i)
        Frame();
    // Read after the last frame, so it is the same time that frame's update used. Each axis is
    // centre + amplitude * sin(offset + time * frequency); z has frequency 0 and so stands still
    // at 5 + sin 0.5, about 5.479.
    const float s = Time::timeSinceLevelLoad();
    const Vector3 p = rect->anchoredPosition3D();
    EXPECT_NEAR(p.x, 10 + 3 * std::sin(s * 2), 1e-4f);
    EXPECT_NEAR(p.y, 20 + 4 * std::sin(1.5f + s), 1e-4f);
    EXPECT_NEAR(p.z, 5 + std::sin(0.5f), 1e-4f);
}

TEST_F(EffectMotionTest, PerlinSwayStaysWithinItsAmplitudeOfTheCentre) {
    // A fixed seed makes the offsets drawn by the component the same on each run, so a failure can
    // be repeated.
    Random::InitState(11);
    auto* o = GameObject::Create("Logo");
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchoredPosition = {100, -50};
    auto* sway = o->AddComponent<AutoPerlinPosition_Rect>();
    EXPECT_GE(sway->timeOffset, -100.0f);
    EXPECT_LE(sway->timeOffset, 100.0f);
    EXPECT_GE(sway->perlinOffset, -100.0f);
    EXPECT_LE(sway->perlinOffset, 100.0f);
    sway->amplitude = {8, 6, 2};
    sway->frequency = {1.5f, 2, 1};
    // The bounds below would also hold for a sway that never ran, so the test records separately
    // that x left its centre.
    bool moved = false;
    for (int i = 0; i < 300; ++i) {
        Frame();
        const Vector3 p = rect->anchoredPosition3D();
        ASSERT_LE(std::fabs(p.x - 100), 8.0f);
        ASSERT_LE(std::fabs(p.y + 50), 6.0f);
        ASSERT_LE(std::fabs(p.z), 2.0f);
        moved = moved || p.x != 100;
        // Rebuilds the displacement from the component's own offsets, which ties the position to
        // the formula and not merely to its bounds.
        const Vector3 d = PerlinDisplacement(Time::timeSinceLevelLoad() + sway->timeOffset,
                                             sway->amplitude, sway->frequency, sway->perlinOffset);
        ASSERT_NEAR(p.x, 100 + d.x, 1e-3f);
    }
    EXPECT_TRUE(moved);
}

TEST_F(EffectMotionTest, PerlinSwayInDeltaModeAddsEachFramesSway) {
    auto* o = GameObject::Create("Cloud");
    auto* rect = o->AddComponent<RectTransform>();
    auto* sway = o->AddComponent<AutoPerlinPosition_Rect>();
    sway->amplitude = {5, 0, 0};
    sway->frequency = {1, 0, 0};
    sway->deltaMode = true;
    // The rect starts at 0 and delta mode adds to the current position instead of placing it about
    // a centre, so the result is the sum of the 20 displacements. Each must be calculated right
    // after its frame, while the time still matches.
    float expected = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        expected += PerlinDisplacement(Time::timeSinceLevelLoad() + sway->timeOffset,
                                       sway->amplitude, sway->frequency, sway->perlinOffset)
                        .x;
    }
    EXPECT_NEAR(rect->anchoredPosition.x, expected, 1e-3f);
}

TEST_F(EffectMotionTest, PerlinRotationSwaysAboutItsStartingRotation) {
    auto* o = GameObject::Create("Sign");
    o->transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto* sway = o->AddComponent<AutoPerlinRotation>();
    EXPECT_NEAR(sway->startingRotation.y, 90, 1e-3f);
    sway->amplitude = {0, 0, 10};
    sway->frequency = {0, 0, 1};
    Frame();
    const Vector3 d = PerlinDisplacement(Time::timeSinceLevelLoad() + sway->timeOffset,
                                         sway->amplitude, sway->frequency, sway->perlinOffset);
    // The x and y amplitudes are 0, so the sway adds just d.z to the starting angles.
    ExpectSameRotation(o->transform().localRotation, Quaternion::Euler(0, 90, d.z));

    // In delta mode the sway turns it further each frame.
    sway->deltaMode = true;
    // Taken before the frame because delta mode builds on the current rotation. The new turn is
    // multiplied on the right, so it acts about the object's own axes.
    const Quaternion before = o->transform().localRotation;
    Frame();
    const Vector3 d2 = PerlinDisplacement(Time::timeSinceLevelLoad() + sway->timeOffset,
                                          sway->amplitude, sway->frequency, sway->perlinOffset);
    ExpectSameRotation(o->transform().localRotation, before * Quaternion::Euler(d2));
}

TEST_F(EffectMotionTest, NoiseDriftStaysInItsFlatDiscAboutTheStart) {
    Random::InitState(5);
    auto* o = GameObject::Create("Lamp");
    o->transform().localPosition = {1, 2, 3};
    auto* drift = o->AddComponent<NoisePosition>();
    EXPECT_EQ(drift->initialLocalPosition, Vector3(1, 2, 3));
    int changes = 0;
    Vector3 last = o->transform().localPosition;
    for (int i = 0; i < 200; ++i) {
        Frame(1.0f / 30);
        const Vector3 p = o->transform().localPosition;
        const Vector3 offset = p - Vector3(1, 2, 3);
        ASSERT_FLOAT_EQ(p.z, 3.0f);
        // The two axes are limited together, to a circle of radius 0.5 and not a square; the small
        // extra allows for rounding.
        ASSERT_LE(std::hypot(offset.x, offset.y), 0.5f + 1e-5f);
        ASSERT_NEAR(drift->offsetPosition.x, offset.x, 1e-5f);
        ASSERT_NEAR(drift->offsetPosition.y, offset.y, 1e-5f);
        if (p != last)
            ++changes;
        last = p;
    }
    // Some frames may leave the object where it was, but more than three quarters of the 200 must
    // move it.
    EXPECT_GT(changes, 150);
}

}  // namespace
