#include "platform/fight/PackageDriver.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Time.h"
#include "platform/fight/Battle.h"
#include "platform/fight/EngineScreens.h"
#include "platform/fight/Events.h"
#include "platform/fight/FighterControl.h"
#include "platform/fight/Package.h"
#include "platform/fight/ProjectileMover.h"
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
    PlaceFighters();
}

void PackageDriver::FixedUpdate() {
    Package::FixedStep(Engine::Time::fixedDeltaTime());
    // A client's shots come with the host's state, taken on within the step.
    ShowProjectiles();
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
    if (Engine::GameObject* shown = stage_.Get())
        Engine::Destroy(shown);
    stage_.Reset();
    ShowFighters(stage != nullptr);
    if (stage == nullptr)
        return;
    // The stage's objects belong to the scene the fight is shown in, not to the driver's.
    stage_ = InstantiateTemplate(stage->stageTemplate);
}

Engine::GameObject* PackageDriver::FighterObject(int player) const {
    if (player != 1 && player != 2)
        return nullptr;
    return fighters_[static_cast<std::size_t>(player - 1)].Get();
}

Engine::GameObject* PackageDriver::ProjectileObject(int id) const {
    auto it = projectiles_.find(id);
    return it != projectiles_.end() ? it->second.Get() : nullptr;
}

// A fight's start or end: the previous fight's fighters and shots go.
void PackageDriver::ShowFighters(bool shown) {
    for (auto& fighter : fighters_) {
        if (Engine::GameObject* object = fighter.Get())
            Engine::Destroy(object);
        fighter.Reset();
    }
    for (auto& [id, projectile] : projectiles_)
        if (Engine::GameObject* object = projectile.Get())
            Engine::Destroy(object);
    projectiles_.clear();
    const Battle* battle = Package::CurrentBattle();
    if (!shown || battle == nullptr)
        return;
    for (int player : {1, 2}) {
        const Fighter& fighter = battle->GetFighter(player);
        Engine::GameObject* object = Engine::GameObject::Create("Fighter" + std::to_string(player));
        auto* control = object->AddComponent<FighterControl>();
        control->playerNumber = player;
        control->character = fighter.Character();
        InstantiateTemplate(fighter.Character()->characterTemplate, &object->transform());
        fighters_[static_cast<std::size_t>(player - 1)] = object;
    }
    PlaceFighters();
}

void PackageDriver::PlaceFighters() {
    const Battle* battle = Package::CurrentBattle();
    if (battle == nullptr)
        return;
    for (int player : {1, 2}) {
        Engine::GameObject* object = FighterObject(player);
        if (object == nullptr)
            continue;
        const Fighter& fighter = battle->GetFighter(player);
        Engine::Transform& t = object->transform();
        t.localPosition = {fighter.X(), fighter.Y(), 0};
        // Turned about the vertical axis to the side it faces: 90 degrees is to the right.
        t.localRotation = Engine::Quaternion::Euler(0, fighter.Facing() >= 0 ? 90.0f : 270.0f, 0);
    }
}

void PackageDriver::ShowProjectiles() {
    const Battle* battle = Package::CurrentBattle();
    if (battle == nullptr)
        return;
    for (const Projectile& shot : battle->Projectiles()) {
        if (projectiles_.contains(shot.id))
            continue;
        Engine::GameObject* object = InstantiateTemplate(shot.move->projectile);
        // Whatever happens to the object, the shot is not made twice.
        projectiles_[shot.id] = object;
        if (object == nullptr)
            continue;
        auto* mover = object->AddComponent<ProjectileMover>();
        mover->projectileId = shot.id;
        mover->mirror = shot.direction < 0 ? 1 : -1;
        if (Engine::GameObject* firing = FighterObject(shot.player))
            mover->owner = firing->GetComponent<FighterControl>();
        mover->Follow(shot);
    }
    // The objects of shots that are over go by themselves; their entries go with the fight.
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
