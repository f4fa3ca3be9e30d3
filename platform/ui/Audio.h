#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

class AudioClip {
public:
    std::string name;
    float length = 1.0f;  // seconds
    int frequency = 44100;
    int channels = 2;

    static std::shared_ptr<AudioClip> Create(std::string name, float length = 1.0f);
};

// Plays clips. Headless, playback is a position that advances with game time; every start of
// a clip is written to the run's play log.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    int priority = 128;
    float spatialBlend = 0.0f;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // The clip plays (started, not paused, not ended). One-shots do not count.
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }
    // Plays a clip once over whatever plays, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Fire and forget: a positional source of its own at `position`, gone once the clip ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position,
                                float volume = 1.0f);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
};

// The listener's master settings.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float value);
    static bool pause();
    static void SetPause(bool value);
};

struct AudioPlay {
    std::string source;  // name of the playing object
    std::string clip;
    float volume = 1;  // as set on the source (times the one-shot scale)
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
    double time = 0;  // game time of the start
};

// What the run has played, in order.
class AudioPlayLog {
public:
    static const std::vector<AudioPlay>& Entries();
    static void Clear();
    static int Count(std::string_view clip);
    static const AudioPlay* Last();
};

}  // namespace Engine
