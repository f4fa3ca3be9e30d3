#pragma once

#include <array>
#include <memory>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Audio.h"

// The game's own sound outside the fights: one music track, one ambient sound and up to four
// effects at once, each with its volume and mute switch. Lives for the whole run.
class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* TypeName = "AudioManager";
    static constexpr TemplateAttribute Template{"AudioManager", true};
    static constexpr int kEffectSources = 4;

    // Editor data; the game does not read it.
    std::vector<std::shared_ptr<Engine::AudioClip>> alwaysIncludedSounds;

    Engine::Ref<Engine::AudioSource> ambientSoundAudioSource;
    std::array<Engine::Ref<Engine::AudioSource>, kEffectSources> effectSoundAudioSourceList;
    Engine::Ref<Engine::AudioSource> musicAudioSource;

    std::shared_ptr<Engine::AudioClip> CurrentMusic() const;
    std::shared_ptr<Engine::AudioClip> CurrentAmbientSound() const;

    // Volumes are kept within 0..1.
    float MusicVolume() const;
    void SetMusicVolume(float value);
    float AmbientSoundVolume() const;
    void SetAmbientSoundVolume(float value);
    float EffectSoundVolume() const { return effectSoundVolume; }
    void SetEffectSoundVolume(float value);

    // Unmuting also puts the stored volume back on the source.
    bool MusicMuted() const;
    void SetMusicMuted(bool value);
    bool AmbientSoundMuted() const;
    void SetAmbientSoundMuted(bool value);
    bool EffectSoundMuted() const { return effectSoundMuted; }
    void SetEffectSoundMuted(bool value) { effectSoundMuted = value; }

    bool MusicLoop() const;
    void SetMusicLoop(bool value);
    bool AmbientSoundLoop() const;
    void SetAmbientSoundLoop(bool value);

    void PlayMusic();
    void PlayMusic(std::shared_ptr<Engine::AudioClip> clip);
    // Fades the playing track out over half the time and the new one in over the other half.
    void PlayMusic(std::shared_ptr<Engine::AudioClip> clip, float crossFadeTime);
    void PauseMusic();
    void StopMusic();

    void PlayAmbientSound();
    void PlayAmbientSound(std::shared_ptr<Engine::AudioClip> clip);
    void PlayAmbientSound(std::shared_ptr<Engine::AudioClip> clip, float crossFadeTime);
    void PauseAmbientSound();
    void StopAmbientSound();

    // On the next of the four effect sources in turn; the fifth effect cuts off the oldest.
    void PlaySoundEffect(std::shared_ptr<Engine::AudioClip> clip);
    void PlaySoundEffect(std::shared_ptr<Engine::AudioClip> clip, float pitch);
    // Once, at the object's position or at a point, outside the four effect sources.
    void PlaySoundEffect(std::shared_ptr<Engine::AudioClip> clip, Engine::GameObject* at);
    void PlaySoundEffect(std::shared_ptr<Engine::AudioClip> clip, Engine::Vector3 at);

    int EffectSoundAudioSourcePointer() const { return effectSoundAudioSourcePointer; }

    void Awake() override;

private:
    enum class Channel { Music, Ambient };
    Engine::Ref<Engine::AudioSource>& SourceOf(Channel channel);
    float StoredVolume(Channel channel) const;
    void CrossFade(Channel channel, std::shared_ptr<Engine::AudioClip> clip, float crossFadeTime);
    Engine::Routine StartCrossFading(Channel channel, std::shared_ptr<Engine::AudioClip> clip,
                                     float crossFadeTime);

    int effectSoundAudioSourcePointer = 0;
    float ambientSoundVolume = 1.0f;
    float effectSoundVolume = 1.0f;
    float musicVolume = 1.0f;
    bool effectSoundMuted = false;
    Engine::RoutineHandle musicFade;
    Engine::RoutineHandle ambientFade;
};
