#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/fight/Types.h"

namespace Engine {
class AudioSource;
}

namespace Fight {

// Runs the package inside the engine for the whole run: its fixed step at every engine fixed
// step, its time scale (pause) on the engine's clock, its screens as scene objects, its music
// and sound effects through audio sources at the package's volumes. When the run ends the
// package goes back to a fresh state, so the next run (or test) starts clean.
class PackageDriver : public Engine::Component {
public:
    // The run's driver, made on a persistent object at first use.
    static PackageDriver& Ensure();
    static PackageDriver* Find();

    Engine::AudioSource* MusicSource() const { return music_.Get(); }
    Engine::AudioSource* SoundFXSource() const { return soundFX_.Get(); }
    // The scene objects of the running fight's stage, built from its template.
    Engine::GameObject* StageObject() const { return stage_.Get(); }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ApplyVolumes();
    void PlayMusic(const AssetRef& clip);
    void PlaySoundFX(const AssetRef& clip);
    void ShowStage(const StagePtr& stage);

    Engine::Ref<Engine::AudioSource> music_;
    Engine::Ref<Engine::AudioSource> soundFX_;
    Engine::Ref<Engine::GameObject> stage_;
};

}  // namespace Fight
