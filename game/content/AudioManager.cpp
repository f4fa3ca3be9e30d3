/*
 * Plays music, ambient sound and effects through audio sources that Awake adds to its own object.
 * Music and ambient sound have one looping source each and can cross-fade; effects take turns on a
 * fixed set of sources, or play at a point in the world. The wanted volumes are stored apart from
 * the sources, so they can be set before Awake and a fade can scale them without losing them. Each
 * of the two channels keeps a handle to its running fade, and a new fade on that channel stops the
 * old one.
 */
#include "game/content/AudioManager.h"

#include <cmath>

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

float ClampVolume(float value) {
    // NaN is caught first, since it fails every comparison and could slip through a clamp. So 1.4
    // becomes 1, -0.2 becomes 0 and NaN becomes 0.
    return std::isnan(value) ? 0.0f : Engine::Mathf::Clamp01(value);
}

AudioSource* AddSource(Engine::GameObject& owner, bool loop, int priority, float volume) {
    auto* source = owner.AddComponent<AudioSource>();
    // Nothing may sound before a Play method is called.
    source->playOnAwake = false;
    source->loop = loop;
    source->priority = priority;
    source->volume = volume;
    // A blend of 0 makes the sound flat, with the same loudness wherever the object stands.
    source->spatialBlend = 0.0f;
    source->mute = false;
    return source;
}

}  // namespace

void AudioManager::Awake() {
    // Priorities rank the voices when the platform limits them: music, ambient, effects.
    musicAudioSource = AddSource(gameObject(), true, 0, musicVolume);
    ambientSoundAudioSource = AddSource(gameObject(), true, 8, ambientSoundVolume);
    // Effects do not loop, so a source falls silent by itself when its clip ends.
    for (auto& effect : effectSoundAudioSourceList)
        effect = AddSource(gameObject(), false, 16, effectSoundVolume);
}

std::shared_ptr<AudioClip> AudioManager::CurrentMusic() const {
    // In the first half of a cross-fade this is still the old clip; the new one is set at the
    // midpoint.
    return musicAudioSource ? musicAudioSource->clip : nullptr;
}

std::shared_ptr<AudioClip> AudioManager::CurrentAmbientSound() const {
    return ambientSoundAudioSource ? ambientSoundAudioSource->clip : nullptr;
}

float AudioManager::MusicVolume() const {
    // Gives the live volume, which during a cross-fade lies below the stored one: with 0.8 stored
    // and a quarter of the fade-out done, it returns 0.6. Without a source it gives the stored
    // value.
    return musicAudioSource ? musicAudioSource->volume : musicVolume;
}

void AudioManager::SetMusicVolume(float value) {
    // Stored even without a source, as Awake starts the source with this value. During a fade the
    // next step scales the new value, so the change carries through to the end.
    musicVolume = ClampVolume(value);
    if (musicAudioSource)
        musicAudioSource->volume = musicVolume;
}

float AudioManager::AmbientSoundVolume() const {
    return ambientSoundAudioSource ? ambientSoundAudioSource->volume : ambientSoundVolume;
}

void AudioManager::SetAmbientSoundVolume(float value) {
    ambientSoundVolume = ClampVolume(value);
    if (ambientSoundAudioSource)
        ambientSoundAudioSource->volume = ambientSoundVolume;
}

void AudioManager::SetEffectSoundVolume(float value) {
    effectSoundVolume = ClampVolume(value);
    for (auto& effect : effectSoundAudioSourceList)
        if (effect)
            effect->volume = effectSoundVolume;
}

bool AudioManager::MusicMuted() const {
    return musicAudioSource && musicAudioSource->mute;
}

void AudioManager::SetMusicMuted(bool value) {
    if (!musicAudioSource)
        return;
    musicAudioSource->mute = value;
    // Unmuting also puts the stored volume back on the source.
    if (!value)
        musicAudioSource->volume = musicVolume;
}

bool AudioManager::AmbientSoundMuted() const {
    return ambientSoundAudioSource && ambientSoundAudioSource->mute;
}

void AudioManager::SetAmbientSoundMuted(bool value) {
    if (!ambientSoundAudioSource)
        return;
    ambientSoundAudioSource->mute = value;
    if (!value)
        ambientSoundAudioSource->volume = ambientSoundVolume;
}

bool AudioManager::MusicLoop() const {
    return musicAudioSource && musicAudioSource->loop;
}

void AudioManager::SetMusicLoop(bool value) {
    if (musicAudioSource)
        musicAudioSource->loop = value;
}

bool AudioManager::AmbientSoundLoop() const {
    return ambientSoundAudioSource && ambientSoundAudioSource->loop;
}

void AudioManager::SetAmbientSoundLoop(bool value) {
    if (ambientSoundAudioSource)
        ambientSoundAudioSource->loop = value;
}

void AudioManager::PlayMusic() {
    if (musicAudioSource)
        musicAudioSource->Play();
}

void AudioManager::PlayMusic(std::shared_ptr<AudioClip> clip) {
    if (!musicAudioSource)
        return;
    musicAudioSource->clip = std::move(clip);
    musicAudioSource->Play();
}

void AudioManager::PlayMusic(std::shared_ptr<AudioClip> clip, float crossFadeTime) {
    CrossFade(Channel::Music, std::move(clip), crossFadeTime);
}

void AudioManager::PauseMusic() {
    if (musicAudioSource)
        musicAudioSource->Pause();
}

void AudioManager::StopMusic() {
    if (musicAudioSource)
        musicAudioSource->Stop();
}

void AudioManager::PlayAmbientSound() {
    // Without a clip there is nothing to resume or start, so the call does nothing.
    if (ambientSoundAudioSource && ambientSoundAudioSource->clip)
        ambientSoundAudioSource->Play();
}

void AudioManager::PlayAmbientSound(std::shared_ptr<AudioClip> clip) {
    // A null clip leaves the current ambient sound playing, whereas PlayMusic hands even a null
    // clip to its source.
    if (!clip || !ambientSoundAudioSource)
        return;
    ambientSoundAudioSource->clip = std::move(clip);
    ambientSoundAudioSource->Play();
}

void AudioManager::PlayAmbientSound(std::shared_ptr<AudioClip> clip, float crossFadeTime) {
    if (!clip)
        return;
    CrossFade(Channel::Ambient, std::move(clip), crossFadeTime);
}

void AudioManager::PauseAmbientSound() {
    if (ambientSoundAudioSource)
        ambientSoundAudioSource->Pause();
}

void AudioManager::StopAmbientSound() {
    if (ambientSoundAudioSource)
        ambientSoundAudioSource->Stop();
}

void AudioManager::PlaySoundEffect(std::shared_ptr<AudioClip> clip) {
    PlaySoundEffect(std::move(clip), 1.0f);
}

void AudioManager::PlaySoundEffect(std::shared_ptr<AudioClip> clip, float pitch) {
    if (effectSoundMuted || !clip)
        return;
    // The sources are used in rotation. When all have been used, the next effect takes the one
    // used longest ago and replaces its clip, even if it is still sounding.
    auto& source =
        effectSoundAudioSourceList[static_cast<std::size_t>(effectSoundAudioSourcePointer)];
    if (source) {
        source->clip = std::move(clip);
        // Set for each effect, because the source may still carry the pitch of an earlier one.
        source->pitch = pitch;
        source->Play();
    }
    // Moves on even if this source was missing, so the next effect tries another. The remainder
    // keeps the index within the list: after the last source comes 0.
    effectSoundAudioSourcePointer = (effectSoundAudioSourcePointer + 1) % kEffectSources;
}

void AudioManager::PlaySoundEffect(std::shared_ptr<AudioClip> clip, Engine::GameObject* at) {
    if (effectSoundMuted || !clip || at == nullptr)
        return;
    // Does not use the rotating sources. The volume is handed over at the start, and
    // SetEffectSoundVolume later changes only the listed sources.
    AudioSource::PlayClipAtPoint(std::move(clip), at->transform().position(), effectSoundVolume);
}

void AudioManager::PlaySoundEffect(std::shared_ptr<AudioClip> clip, Engine::Vector3 at) {
    if (effectSoundMuted || !clip)
        return;
    AudioSource::PlayClipAtPoint(std::move(clip), at, effectSoundVolume);
}

Engine::Ref<AudioSource>& AudioManager::SourceOf(Channel channel) {
    return channel == Channel::Music ? musicAudioSource : ambientSoundAudioSource;
}

float AudioManager::StoredVolume(Channel channel) const {
    // The volume a fade aims for, not the live one, which the fade itself keeps changing.
    return channel == Channel::Music ? musicVolume : ambientSoundVolume;
}

void AudioManager::CrossFade(Channel channel, std::shared_ptr<AudioClip> clip,
                             float crossFadeTime) {
    // The newest request wins: two fades on one source would fight over its volume and the
    // older one could switch to its clip last.
    Engine::RoutineHandle& running = channel == Channel::Music ? musicFade : ambientFade;
    if (running.Running())
        StopRoutine(running);
    running = {};
    // Written as a negated comparison so that NaN takes this path along with zero and negative
    // times; the fade would otherwise divide by zero or never progress properly.
    if (!(crossFadeTime > 0.0f)) {
        if (auto& source = SourceOf(channel)) {
            // A fade stopped above may have left the source quiet, so the full volume is restored
            // before the new clip plays.
            source->volume = StoredVolume(channel);
            source->clip = std::move(clip);
            source->Play();
        }
        return;
    }
    running = StartRoutine(StartCrossFading(channel, std::move(clip), crossFadeTime));
}

// Fades the old clip out, switches clips at silence and fades the new one in. The source is
// fetched and tested at each step because it may vanish between frames. The clip is a by-value
// parameter, so the routine keeps it alive until the switch.
Engine::Routine AudioManager::StartCrossFading(Channel channel, std::shared_ptr<AudioClip> clip,
                                               float crossFadeTime) {
    // Real frame time, so the fade keeps its pace while the game is paused or slowed.
    const float rate = 1.0f / (crossFadeTime * 0.5f);
    float counter = 0.0f;
    while (counter < 1.0f) {
        if (auto& source = SourceOf(channel))
            source->volume = (1.0f - counter) * StoredVolume(channel);
        counter += Engine::Time::unscaledDeltaTime() * rate;
        co_await Engine::NextFrame();
    }
    if (auto& source = SourceOf(channel)) {
        source->clip = clip;
        source->Play();
    }
    // Starts the second half from silence, where the first half ended.
    counter = 0.0f;
    while (counter < 1.0f) {
        if (auto& source = SourceOf(channel))
            source->volume = counter * StoredVolume(channel);
        counter += Engine::Time::unscaledDeltaTime() * rate;
        co_await Engine::NextFrame();
    }
    // End exactly on the stored volume rather than a step below it.
    if (auto& source = SourceOf(channel))
        source->volume = StoredVolume(channel);
}
