#pragma once

#include <array>
#include <map>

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
// package goes back to a fresh state, so the next run (or test) starts clean. While a fight
// runs, each fighter is a scene object with its model, placed where the fight has it, and each
// projectile in flight is an object made from its template and flown by its mover.
class PackageDriver : public Engine::Component {
public:
    // The run's driver, made on a persistent object at first use.
    static PackageDriver& Ensure();
    static PackageDriver* Find();

    Engine::AudioSource* MusicSource() const { return music_.Get(); }
    Engine::AudioSource* SoundFXSource() const { return soundFX_.Get(); }
    // The scene objects of the running fight's stage, built from its template.
    Engine::GameObject* StageObject() const { return stage_.Get(); }
    // The running fight's fighter of a player (1 or 2), null when none is shown.
    Engine::GameObject* FighterObject(int player) const;
    // The object flying the running fight's shot of that id, null when there is none.
    Engine::GameObject* ProjectileObject(int id) const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ApplyVolumes();
    void PlayMusic(const AssetRef& clip);
    void PlaySoundFX(const AssetRef& clip);
    void ShowStage(const StagePtr& stage);
    void ShowFighters(bool shown);
    void PlaceFighters();
    // Makes the objects of shots fired since the last call.
    void ShowProjectiles();

    Engine::Ref<Engine::AudioSource> music_;
    Engine::Ref<Engine::AudioSource> soundFX_;
    Engine::Ref<Engine::GameObject> stage_;
    std::array<Engine::Ref<Engine::GameObject>, 2> fighters_;
    std::map<int, Engine::Ref<Engine::GameObject>> projectiles_;  // by shot id, of this fight
};

}  // namespace Fight
