/*
 * Bridges the static package and the running engine. Ensure puts one driver on a persistent
 * object, and its Awake creates the two audio sources and registers handlers with Package. From
 * then on control runs both ways: FixedUpdate feeds engine time into the package, while the
 * package calls back through the handlers for time scale, screens, sounds and stage objects.
 * OnDestroy takes this link apart in a fixed order.
 */
#include "platform/fight/PackageDriver.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Time.h"
#include "platform/fight/EngineScreens.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"
#include "platform/ui/Audio.h"

namespace Fight {

namespace {

// The engine clip of a package clip; one known only by name plays as a clip of that name.
std::shared_ptr<Engine::AudioClip> ClipOf(const AssetRef& ref) {
    // The cast only drops const: the result shares ownership of the same clip object, so PlayMusic
    // can recognise a clip that is already set by comparing pointers.
    if (auto clip = ref.As<Engine::AudioClip>())
        return std::const_pointer_cast<Engine::AudioClip>(clip);
    if (ref.name.empty())
        return nullptr;
    return Engine::AudioClip::Create(ref.name);
}

}  // namespace

PackageDriver& PackageDriver::Ensure() {
    // The lookup goes through the engine's live objects, with no cached pointer, so a driver that
    // is gone is not returned.
    if (PackageDriver* driver = Find())
        return *driver;
    Engine::GameObject* object = Engine::GameObject::Create("FightPackage");
    Engine::DontDestroyOnLoad(object);
    return *object->AddComponent<PackageDriver>();
}

PackageDriver* PackageDriver::Find() {
    return Engine::FindObjectOfType<PackageDriver>();
}

void PackageDriver::Awake() {
    music_ =
        Engine::GameObject::Create("FightMusic", &transform())->AddComponent<Engine::AudioSource>();
    music_->loop = true;
    soundFX_ = Engine::GameObject::Create("FightSoundFX", &transform())
                   ->AddComponent<Engine::AudioSource>();
    ApplyVolumes();

    // This handler captures no driver, so it checks for a runtime itself before touching the
    // engine's clock.
    Package::SetTimeScaleHandler([](float scale) {
        if (Engine::Runtime::Exists())
            Engine::Time::SetTimeScale(scale);
    });
    Package::SetScreenFactory(&MakeEngineScreen);
    // Package keeps its handlers in static state that can outlast this component. They capture a
    // Ref instead of this and do nothing once Get returns null.
    const Engine::Ref<PackageDriver> self(this);
    Package::SetMusicHandler([self](const AssetRef& clip) {
        if (PackageDriver* driver = self.Get())
            driver->PlayMusic(clip);
    });
    Package::SetSoundFXHandler([self](const AssetRef& clip) {
        if (PackageDriver* driver = self.Get())
            driver->PlaySoundFX(clip);
    });
    Package::SetStageHandler([self](const StagePtr& stage) {
        if (PackageDriver* driver = self.Get())
            driver->ShowStage(stage);
    });
}

void PackageDriver::Update() {
    // Volumes may change at any time (the pause popup's switches); the music follows at once.
    ApplyVolumes();
}

void PackageDriver::FixedUpdate() {
    Package::FixedStep(Engine::Time::fixedDeltaTime());
}

void PackageDriver::OnDestroy() {
    // Removed before Reset, so that abandoning a fight there cannot call ShowStage on a driver
    // that is being destroyed.
    Package::SetStageHandler(nullptr);
    // Screens are scene objects of this run; the package must not touch them again.
    Package::ForgetScreen(Package::CurrentScreen());
    Package::ForgetScreen(Package::CurrentPauseScreen());
    Package::Reset();
    // Reset leaves event handlers in place, so they are cleared separately.
    Events::ClearAll();
}

void PackageDriver::ShowStage(const StagePtr& stage) {
    // Get is null when the old stage has already gone with its scene; then there is nothing to
    // destroy.
    if (Engine::GameObject* shown = stage_.Get())
        Engine::Destroy(shown);
    // Cleared before the new stage is looked up, so a null stage or an unknown template leaves
    // StageObject null.
    stage_.Reset();
    if (stage == nullptr)
        return;
    // The stage's objects belong to the scene the fight is shown in, not to the driver's.
    if (auto asset = stage->stageTemplate.As<Engine::TemplateAsset>())
        stage_ = asset->Instantiate();
    else if (Engine::Resources::HasTemplate(stage->stageTemplate.name))
        stage_ = Engine::Resources::Instantiate(stage->stageTemplate.name);
}

void PackageDriver::ApplyVolumes() {
    const auto config = Package::Config();
    if (Engine::AudioSource* m = music_.Get()) {
        // Volume and mute are set separately, so switching music off and on again keeps the chosen
        // level.
        m->volume = config->musicVolume;
        m->mute = !config->music;
    }
    if (Engine::AudioSource* s = soundFX_.Get()) {
        s->volume = config->soundFXVolume;
        s->mute = !config->soundfx;
    }
}

void PackageDriver::PlayMusic(const AssetRef& clip) {
    Engine::AudioSource* m = music_.Get();
    if (m == nullptr)
        return;
    ApplyVolumes();
    auto engineClip = ClipOf(clip);
    if (!engineClip) {
        m->Stop();
        m->clip = nullptr;
        return;
    }
    // Asking for the music already playing lets it run on without a restart; the same clip, once
    // stopped, is played again.
    if (m->clip == engineClip && m->isPlaying())
        return;
    m->clip = std::move(engineClip);
    m->Play();
}

void PackageDriver::PlaySoundFX(const AssetRef& clip) {
    Engine::AudioSource* s = soundFX_.Get();
    if (s == nullptr)
        return;
    ApplyVolumes();
    s->PlayOneShot(ClipOf(clip));
}

}  // namespace Fight
