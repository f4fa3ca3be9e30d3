/*
 * Checks the audio manager by reading its music, ambient and effect sources and the play log,
 * which lists the clips that were started. The manager stores a volume of its own for each kind of
 * sound, and unmuting and fades have to come back to that stored value whatever the source holds
 * meanwhile. Fade tests run the game for chosen stretches of time and look at clip and volume in
 * between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/content/AudioManager.h"
#include "support/GameFixture.h"

namespace {

using Engine::AudioClip;
using Engine::AudioPlayLog;

class AudioManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Fetched once the base fixture is up. A failed ASSERT in SetUp keeps the test body from
        // running, so the tests use the pointer without checking it.
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
    }
    Engine::AudioSource& Effect(int i) {
        return *audio->effectSoundAudioSourceList[static_cast<std::size_t>(i)];
    }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, MadeFromItsTemplateWithSixSourcesAndKeptAcrossScenes) {
    EXPECT_EQ(audio->gameObject().name(), "AudioManager");
    EXPECT_EQ(audio->GetComponent<Engine::AudioSource>(), audio->musicAudioSource.Get());
    // One source for music, one for ambient sound and four for effects make six.
    EXPECT_EQ(audio->gameObject().GetComponents<Engine::AudioSource>().size(), 6u);
    struct Expect {
        Engine::AudioSource* source;
        bool loop;
        int priority;
    };
    for (const Expect& e : {Expect{audio->musicAudioSource.Get(), true, 0},
                            Expect{audio->ambientSoundAudioSource.Get(), true, 8},
                            Expect{&Effect(0), false, 16}, Expect{&Effect(3), false, 16}}) {
        EXPECT_EQ(e.source->loop, e.loop);
        EXPECT_EQ(e.source->priority, e.priority);
        EXPECT_EQ(e.source->spatialBlend, 0.0f);
        EXPECT_FALSE(e.source->mute);
        EXPECT_EQ(e.source->volume, 1.0f);
    }
    // The scene is empty; two frames let the switch happen, and the same pointer afterwards means
    // the manager was kept and not made anew.
    Engine::SceneManager::RegisterScene("Other", [] {});
    Engine::SceneManager::LoadScene("Other");
    Frames(2);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, VolumesAreKeptWithinZeroAndOne) {
    struct Case {
        float set, expected;
    };
    // 1.5 is cut to 1, -0.2 is raised to 0 and 0.4 passes unchanged. The limited value has to
    // reach all four effect sources, not just the one next in turn.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
        audio->SetMusicVolume(c.set);
        audio->SetAmbientSoundVolume(c.set);
        audio->SetEffectSoundVolume(c.set);
        EXPECT_EQ(audio->MusicVolume(), c.expected) << c.set;
        EXPECT_EQ(audio->musicAudioSource->volume, c.expected);
        EXPECT_EQ(audio->AmbientSoundVolume(), c.expected);
        EXPECT_EQ(audio->EffectSoundVolume(), c.expected);
        for (int i = 0; i < AudioManager::kEffectSources; ++i)
            EXPECT_EQ(Effect(i).volume, c.expected);
    }
}

TEST_F(AudioManagerTest, UnmutingRestoresTheStoredVolume) {
    audio->SetMusicMuted(true);
    // Set while muted, so the value has to be stored all the same. The source is then pushed to
    // 0.1, and unmuting must bring back the stored 0.4.
    audio->SetMusicVolume(0.4f);
    EXPECT_TRUE(audio->MusicMuted());
    audio->musicAudioSource->volume = 0.1f;  // as a fade might leave it
    audio->SetMusicMuted(false);
    EXPECT_FALSE(audio->MusicMuted());
    EXPECT_EQ(audio->MusicVolume(), 0.4f);

    // The same rule with the steps turned round: volume first, then mute.
    audio->SetAmbientSoundVolume(0.7f);
    audio->SetAmbientSoundMuted(true);
    audio->ambientSoundAudioSource->volume = 0.0f;
    audio->SetAmbientSoundMuted(false);
    EXPECT_EQ(audio->AmbientSoundVolume(), 0.7f);
}

TEST_F(AudioManagerTest, EffectsRotateOverTheFourSources) {
    // Five effects on four sources: 5 mod 4 = 1, so source 0 is used twice and the pointer ends at
    // 1, the source next in turn.
    const char* names[] = {"e0", "e1", "e2", "e3", "e4"};
    for (const char* name : names)
        audio->PlaySoundEffect(AudioClip::Create(name));
    EXPECT_EQ(Effect(0).clip->name, "e4");  // the fifth replaces the oldest
    EXPECT_EQ(Effect(1).clip->name, "e1");
    EXPECT_EQ(Effect(3).clip->name, "e3");
    EXPECT_EQ(audio->EffectSoundAudioSourcePointer(), 1);
    EXPECT_EQ(AudioPlayLog::Entries().size(), 5u);

    // Goes to source 1. The effect after it gives no pitch, and source 2 has to play it at 1.0.
    audio->PlaySoundEffect(AudioClip::Create("high"), 1.5f);
    EXPECT_EQ(Effect(1).pitch, 1.5f);
    audio->PlaySoundEffect(AudioClip::Create("plain"));
    EXPECT_EQ(Effect(2).pitch, 1.0f);
}

TEST_F(AudioManagerTest, MutedOrMissingEffectsNeitherPlayNorAdvance) {
    audio->PlaySoundEffect(nullptr);
    audio->SetEffectSoundMuted(true);
    audio->PlaySoundEffect(AudioClip::Create("hit"));
    audio->PlaySoundEffect(AudioClip::Create("hit"), Engine::Vector3(1, 0, 0));
    // A null clip and two muted calls came before; had one of them taken a source, the pointer
    // would have moved.
    EXPECT_EQ(audio->EffectSoundAudioSourcePointer(), 0);
    EXPECT_TRUE(AudioPlayLog::Entries().empty());
}

TEST_F(AudioManagerTest, PositionalEffectsPlayOnceAtTheEffectVolume) {
    audio->SetEffectSoundVolume(0.5f);
    auto* target = Engine::GameObject::Create("Target");
    target->transform().SetPosition(Engine::Vector3(2, 0, 0));
    // Positional effects play on a one-shot source of their own, so the four rotating sources and
    // their pointer stay untouched. The volume still follows the effect setting, 0.5.
    audio->PlaySoundEffect(AudioClip::Create("clang", 0.2f), target);
    audio->PlaySoundEffect(AudioClip::Create("boom", 0.2f), Engine::Vector3(0, 1, 0));
    ASSERT_EQ(AudioPlayLog::Entries().size(), 2u);
    EXPECT_EQ(AudioPlayLog::Entries()[0].volume, 0.5f);
    EXPECT_EQ(AudioPlayLog::Entries()[0].source, "One shot audio");
    EXPECT_EQ(audio->EffectSoundAudioSourcePointer(), 0);
}

TEST_F(AudioManagerTest, AmbientPlaysOnlyWithAClip) {
    // No clip has been set yet, so the call without arguments has nothing to play either.
    audio->PlayAmbientSound();
    audio->PlayAmbientSound(nullptr);
    audio->PlayAmbientSound(nullptr, 1.0f);
    EXPECT_TRUE(AudioPlayLog::Entries().empty());
    audio->PlayAmbientSound(AudioClip::Create("wind"));
    EXPECT_TRUE(audio->ambientSoundAudioSource->isPlaying());
    EXPECT_EQ(audio->CurrentAmbientSound()->name, "wind");
    audio->PauseAmbientSound();
    EXPECT_FALSE(audio->ambientSoundAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, CrossFadeTakesHalfTheTimeEachWayOnRealTime) {
    audio->SetMusicVolume(0.8f);
    audio->PlayMusic(AudioClip::Create("menu", 100.0f));
    Engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the fade
    // Two seconds split into one down and one up. Half a second in, the volume is 0.8 * 0.5 = 0.4;
    // at 0.95 the old clip still plays, and at 1.05 the new one has just started near 0.
    audio->PlayMusic(AudioClip::Create("fight", 100.0f), 2.0f);

    runtime->RunFor(0.5);
    EXPECT_EQ(audio->CurrentMusic()->name, "menu");
    EXPECT_NEAR(audio->MusicVolume(), 0.4f, 0.03f);
    runtime->RunFor(0.45);
    EXPECT_EQ(audio->CurrentMusic()->name, "menu");
    runtime->RunFor(0.1);
    EXPECT_EQ(audio->CurrentMusic()->name, "fight");
    EXPECT_LT(audio->MusicVolume(), 0.1f);
    EXPECT_EQ(AudioPlayLog::Last()->clip, "fight");
    runtime->RunFor(0.5);
    EXPECT_NEAR(audio->MusicVolume(), 0.4f, 0.03f);
    runtime->RunFor(0.6);
    EXPECT_EQ(audio->MusicVolume(), 0.8f);  // ends on the stored volume
}

TEST_F(AudioManagerTest, ANewCrossFadeReplacesTheRunningOne) {
    audio->PlayMusic(AudioClip::Create("a", 100.0f));
    // The switch to b would come after 2 seconds, but c takes over at 0.5. The 5 seconds after
    // that outlast the rest of the first fade, so if it were still running, b would show up in the
    // play log. The volume ends at the stored 1.0, not at the lowered level where the second fade
    // began.
    audio->PlayMusic(AudioClip::Create("b", 100.0f), 4.0f);
    runtime->RunFor(0.5);
    audio->PlayMusic(AudioClip::Create("c", 100.0f), 1.0f);
    runtime->RunFor(5.0);
    EXPECT_EQ(audio->CurrentMusic()->name, "c");
    EXPECT_EQ(AudioPlayLog::Count("b"), 0);
    EXPECT_EQ(audio->MusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, ACrossFadeOfNoTimeSwitchesAtOnce) {
    audio->SetMusicVolume(0.6f);
    // No frame runs before the checks, so the switch has to be complete on return, at the stored
    // volume. A length of 0 must not end up as a divisor.
    audio->PlayMusic(AudioClip::Create("b", 100.0f), 0.0f);
    EXPECT_EQ(audio->CurrentMusic()->name, "b");
    EXPECT_EQ(audio->MusicVolume(), 0.6f);
    EXPECT_TRUE(audio->musicAudioSource->isPlaying());
}

}  // namespace
