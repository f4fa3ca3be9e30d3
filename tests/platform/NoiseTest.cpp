/*
 * Checks the engine's Perlin noise, its random points in a disc and its per-scene clock. The noise
 * is sampled over a grid for range, repeatability and smoothness; the random points are judged by
 * their spread after a fixed seed; the clock is driven by explicit ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class NoiseTest : public EngineFixture {};

TEST(PerlinNoise, SmoothValuesInZeroToOne) {
    float lowest = 1, highest = 0;
    // 801 by 81 samples, x within 54.8 and y within 11.64 of zero, so negative coordinates are
    // covered too.
    for (int i = -400; i <= 400; ++i) {
        for (int j = -40; j <= 40; ++j) {
            const float x = i * 0.137f, y = j * 0.291f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
            // A small step gives a small change.
            EXPECT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
        }
    }
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    // At whole coordinates gradient noise is zero, which lands on 0.5 once mapped to 0..1.
    // Infinite and NaN input gives the same middle value.
    for (float whole : {-3.0f, 0.0f, 7.0f, 300.0f})
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(whole, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(INFINITY, 1.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(NAN, 1.5f), 0.5f);
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

TEST_F(NoiseTest, PointsInsideTheUnitCircleCoverTheDisc) {
    Random::InitState(3);
    std::set<int> quadrants;
    int outer = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        // Two sign bits make a number from 0 to 3, one per quadrant.
        quadrants.insert((p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0));
        if (p.Magnitude() > 0.7071f)
            ++outer;
    }
    EXPECT_EQ(quadrants.size(), 4u);
    // Uniform over the area: half the points lie beyond radius 1/sqrt(2).
    EXPECT_NEAR(outer, 1000, 120);

    // The same seed must give the same point again.
    Random::InitState(9);
    const Vector2 a = Random::insideUnitCircle();
    Random::InitState(9);
    EXPECT_EQ(Random::insideUnitCircle(), a);
}

TEST_F(NoiseTest, TimeSinceLevelLoadStartsAgainWithEachScene) {
    SceneManager::RegisterScene("Stage", [] {});
    runtime->Tick(0.5f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.5f);
    SceneManager::LoadScene("Stage");
    runtime->Tick(0.25f);  // the scene loads at this frame's end
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    runtime->Tick(0.25f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.25f);
    // The total time runs on through the scene change: 0.5 + 0.25 + 0.25.
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
}

}  // namespace
