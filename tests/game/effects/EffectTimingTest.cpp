/*
 * Checks effects that wait for a moment: a delay, a countdown, a passed second, a fixed step or
 * the arrival of a ProjectileMover. Each test ticks the runtime by chosen amounts and looks just
 * before and just after the change is due. AnimationDelay and DestroyScript count from their first
 * frame and not from the time they were added, so that frame's length is not part of the wait.
 * OutlineGrow moves on fixed steps, so its tests count steps instead of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/effects/CameraFadeInGame.h"
#include "game/effects/Delays.h"
#include "game/effects/OrientedParticle.h"
#include "game/effects/OutlineGrow.h"
#include "platform/fight/ProjectileMover.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class EffectTimingTest : public EngineFixture {
protected:
    void Frame(float seconds = 0.1f) { runtime->Tick(seconds); }
};

TEST_F(EffectTimingTest, AnimationDelayHoldsTheAnimatorForHalfASecond) {
    auto* o = GameObject::Create("Banner");
    auto* animator = o->AddComponent<Animator>();
    o->AddComponent<AnimationDelay>();
    EXPECT_TRUE(animator->enabled());  // held from its first frame on
    // The first frame switches the animator off and starts the wait at 0.25 seconds, so it ends at
    // 0.75.
    Frame(0.25f);
    EXPECT_FALSE(animator->enabled());
    // Half a second has passed since the component was added but just 0.25 since its first frame,
    // so the animator must still be off.
    Frame(0.25f);
    EXPECT_FALSE(animator->enabled());
    Frame(0.25f);  // half a second after the first frame
    EXPECT_TRUE(animator->enabled());

    // Without an animator nothing happens.
    GameObject::Create("Bare")->AddComponent<AnimationDelay>();
    Frame(1.0f);
}

TEST_F(EffectTimingTest, DestroyScriptRemovesItsObjectAfterItsTime) {
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const Ref<GameObject> spark = GameObject::Create("Spark");
    spark->AddComponent<DestroyScript>();
    Frame(0.25f);  // the first frame: the countdown starts
    EXPECT_TRUE(spark);
    Frame(0.25f);
    EXPECT_TRUE(spark);
    // The countdown began at 0.25 seconds. It had run 0.25 on the second frame and reaches 0.5 on
    // this one, so the default time lies above 0.25 and is at most 0.5.
    Frame(0.25f);
    EXPECT_FALSE(spark);

    const Ref<GameObject> slow = GameObject::Create("Smoke");
    slow->AddComponent<DestroyScript>()->destroyTime = 2;
    // The countdown of 2 starts at the end of this frame. After the next it has run 1.5, so the
    // object survives 3 seconds in all and goes on the half second after that.
    Frame(1.5f);
    Frame(1.5f);
    EXPECT_TRUE(slow);
    Frame(0.5f);
    EXPECT_FALSE(slow);
}

TEST_F(EffectTimingTest, CameraShowsTheSkyAndEveryLayerOnceASecondHasPassed) {
    auto* o = GameObject::Create("Main Camera");
    auto* camera = o->AddComponent<Camera>();
    // A single layer, so the change to every layer can be seen.
    camera->cullingMask = 1 << 5;
    o->AddComponent<CameraFadeInGame>();
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::SolidColor);
    // Four frames of a quarter second reach the second; the next one shows everything.
    for (int i = 0; i < 4; ++i) {
        Frame(0.25f);
        EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::SolidColor) << i;
        EXPECT_EQ(camera->cullingMask, 1 << 5);
    }
    // Reaching one second exactly is not enough. Quarter seconds add up without rounding, so the
    // fourth frame stands at 1.0 and the fifth, at 1.25, is the first beyond it.
    Frame(0.25f);
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Skybox);
    EXPECT_EQ(camera->cullingMask, -1);
}

TEST_F(EffectTimingTest, OutlineClimbsToItsTargetThenSwingsAboutItForever) {
    auto* label = GameObject::Create("Title")->AddComponent<RichText>();
    label->outlineWidth = 0;
    // Fields set before creation, as scene data does.
    runtime->BeginBuild();
    // Inside the build bracket the component does not start until EndBuild, so its first step
    // already uses the target and speed set here.
    auto* grow = label->gameObject().AddComponent<OutlineGrow>();
    grow->toThickness = 0.2f;
    grow->growSpeed = 0.05f;
    runtime->EndBuild();
    EXPECT_EQ(grow->myText.Get(), label);
    // Every fixed step changes the width: short frames show each value once.
    std::vector<float> widths{label->outlineWidth};
    // Counts changes of width, which stand for fixed steps.
    int steps = 0;
    for (int i = 0; i < 400; ++i) {
        // A fixed step is 0.02 seconds, so four of these ticks make one step and no value is
        // skipped. The 400 ticks cover 2 seconds, or about 100 steps.
        runtime->Tick(0.005f);
        if (label->outlineWidth != widths.back()) {
            widths.push_back(label->outlineWidth);
            ++steps;
        }
    }
    EXPECT_NEAR(steps, 100, 1);
    // The first value is already 0.05 and not 0, because one step is taken as soon as the build
    // ends.
    EXPECT_NEAR(widths[0], 0.05f, 1e-6f);
    EXPECT_NEAR(widths[1], 0.10f, 1e-6f);
    EXPECT_NEAR(widths[2], 0.15f, 1e-6f);
    // From reaching the target on, two values one step apart beside 0.2, taking turns.
    std::size_t reached = 0;
    // The repeated sum of 0.05 may land a hair under 0.2, so the target counts as reached within
    // 1e-4. That is expected at index 3, after 0.05, 0.10 and 0.15.
    while (widths[reached] < 0.2f - 1e-4f)
        ++reached;
    EXPECT_LE(reached, 4u);
    // Two values taking turns means each equals the one two places before it. Starting at reached
    // + 2 keeps the climb out of the comparison.
    for (std::size_t i = reached + 2; i < widths.size(); ++i)
        EXPECT_FLOAT_EQ(widths[i], widths[i - 2]) << i;
    EXPECT_NEAR(std::fabs(widths.back() - widths[widths.size() - 2]), 0.05f, 1e-5f);
    // Both the lower and the upper of the last two widths must lie within one step of the target.
    EXPECT_NEAR(std::min(widths.back(), widths[widths.size() - 2]), 0.2f, 0.05f + 1e-5f);
    EXPECT_NEAR(std::max(widths.back(), widths[widths.size() - 2]), 0.2f, 0.05f + 1e-5f);

    // Without a label nothing starts.
    auto* bare = GameObject::Create("Bare")->AddComponent<OutlineGrow>();
    EXPECT_FALSE(bare->myText);
    // One whole fixed step, so the component gets its chance to run without a label.
    runtime->Tick(0.02f);
}

TEST_F(EffectTimingTest, OutlineShrinksWhenItStartsAboveItsTarget) {
    auto* label = GameObject::Create("Title")->AddComponent<RichText>();
    label->outlineWidth = 1.0f;
    runtime->BeginBuild();
    auto* grow = label->gameObject().AddComponent<OutlineGrow>();
    grow->toThickness = 0.5f;
    grow->growSpeed = 0.1f;
    runtime->EndBuild();
    // The first step comes with EndBuild, taking 1.0 to 0.9; the next tick of one fixed step gives
    // 0.8.
    EXPECT_NEAR(label->outlineWidth, 0.9f, 1e-6f);
    runtime->Tick(0.02f);
    EXPECT_NEAR(label->outlineWidth, 0.8f, 1e-6f);
    // Three more steps reach 0.5 and this tick holds far more, so the width is swinging by then
    // and may be one step to either side.
    runtime->Tick(0.5f);
    EXPECT_NEAR(label->outlineWidth, 0.5f, 0.1f + 1e-5f);
}

// A mirror value and whether it should turn the particle round.
struct ParticleCase {
    const char* what;
    int mirror;
    bool mirrored;
};

TEST_F(EffectTimingTest, OrientedParticleLiesFlatAndTurnsRoundOnlyWhenMirrored) {
    const ParticleCase cases[] = {{"mirrored", 1, true}, {"as made", -1, false}};
    for (const ParticleCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* o = GameObject::Create("Quill");
        o->transform().localPosition = {1, 2, 3};
        // An x scale of 2 shows that turning round negates the scale (to -2) and does not simply
        // set it to -1.
        o->transform().localScale = {2, 1, 1};
        auto* trail = GameObject::Create("Trail", &o->transform());
        auto* glow = GameObject::Create("Glow", &trail->transform());
        auto* particle = o->AddComponent<OrientedParticle>();
        Frame();
        // Nothing until it flies.
        EXPECT_FALSE(particle->done);
        EXPECT_EQ(o->transform().localPosition.z, 3.0f);

        // The mover's presence is what the particle waits for, so the next frame does its work.
        auto* mover = o->AddComponent<Fight::ProjectileMover>();
        mover->mirror = c.mirror;
        Frame();
        EXPECT_TRUE(particle->done);
        EXPECT_EQ(o->transform().localPosition, Vector3(1, 2, 0));
        const float sign = c.mirrored ? -1.0f : 1.0f;
        EXPECT_EQ(o->transform().localScale.x, 2 * sign);
        // The direct child is negated as well as its parent, so along x the two signs cancel for
        // it.
        EXPECT_EQ(trail->transform().localScale.x, sign);
        EXPECT_EQ(glow->transform().localScale.x, 1.0f);  // direct children only

        // Once: a later change of the mirror value, or of its place, is left alone.
        mover->mirror = -c.mirror;
        o->transform().localPosition.z = 4;
        Frame();
        EXPECT_EQ(o->transform().localScale.x, 2 * sign);
        EXPECT_EQ(o->transform().localPosition.z, 4.0f);
        DestroyImmediate(o);
    }
}

}  // namespace
