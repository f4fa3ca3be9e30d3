/*
 * Simulates playback as a position that moves with game time and logs each start of a clip. Play
 * and PlayOneShot write to the log, while Update advances the position and loops or stops at the
 * clip's end. The log and the listener's volume and pause are shared by all sources through the
 * runtime's run state.
 */
#include "platform/ui/Audio.h"

#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {
struct AudioState {
    std::vector<AudioPlay> log;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
};
AudioState& State() {
    return Runtime::Current().RunState<AudioState>();
}

void Record(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
    // A one-shot is logged as not looping even when its source loops. Mute is noted separately and
    // leaves the volume as it is.
    State().log.push_back({source.name(), clip.name, volume, source.mute, source.loop && !oneShot,
                           oneShot, Time::timeAsDouble()});
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

// Playing again restarts from 0 and adds a second log entry. Without a clip, or on an inactive
// source, nothing changes and nothing is logged.
void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled())
        return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    Record(*this, *clip, volume, false);
}

void AudioSource::Pause() {
    if (playing_)
        paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled())
        return;
    // The playback fields stay untouched, so a clip already playing goes on. A volume of 0.5 with
    // a scale of 0.5 is logged as 0.25.
    Record(*this, *oneShot, volume * volumeScale, true);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip)
        return;
    auto* holder = GameObject::Create("One shot audio");
    holder->transform().SetPosition(position);
    auto* source = holder->AddComponent<AudioSource>();
    // The clip must be set before Play, which does nothing without one.
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    source->Play();
    Destroy(holder, clip->length);
}

void AudioSource::Start() {
    // A source already started by a call to Play is left alone; otherwise it would restart and be
    // logged twice.
    if (playOnAwake && !playing_)
        Play();
}

void AudioSource::Update() {
    // A paused listener freezes the position, but isPlaying stays true.
    if (!isPlaying() || !clip || AudioListener::pause())
        return;
    // The absolute value makes a negative pitch advance too; at pitch 2 or -2 a 10 second clip
    // ends after 5 seconds.
    time_ += Time::deltaTime() * std::fabs(pitch);
    if (time_ < clip->length)
        return;
    // The remainder keeps the overshoot: 2.3 in a clip of 2 seconds continues at 0.3. A length of
    // 0 has no valid remainder, so such a clip stops even when looping. A new round is not logged.
    if (loop && clip->length > 0)
        time_ = std::fmod(time_, clip->length);
    else
        Stop();
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioListener::volume() {
    return State().listenerVolume;
}
void AudioListener::SetVolume(float value) {
    State().listenerVolume = Mathf::Clamp01(value);
}
bool AudioListener::pause() {
    return State().listenerPaused;
}
void AudioListener::SetPause(bool value) {
    State().listenerPaused = value;
}

const std::vector<AudioPlay>& AudioPlayLog::Entries() {
    return State().log;
}
void AudioPlayLog::Clear() {
    State().log.clear();
}
int AudioPlayLog::Count(std::string_view clip) {
    int n = 0;
    for (const auto& e : State().log)
        if (e.clip == clip)
            ++n;
    return n;
}
// The pointer leads into the log itself, so it must not be kept past the next logged play or a
// Clear.
const AudioPlay* AudioPlayLog::Last() {
    const auto& log = State().log;
    return log.empty() ? nullptr : &log.back();
}

}  // namespace Engine
