#include "platform/fight/PackageDriver.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/fight/EngineScreens.h"
#include "platform/fight/Events.h"
#include "platform/fight/Package.h"

namespace Fight {

PackageDriver& PackageDriver::Ensure() {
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
    Package::SetTimeScaleHandler([](float scale) {
        if (Engine::Runtime::Exists())
            Engine::Time::SetTimeScale(scale);
    });
    Package::SetScreenFactory(&MakeEngineScreen);
}

void PackageDriver::FixedUpdate() {
    Package::FixedStep(Engine::Time::fixedDeltaTime());
}

void PackageDriver::OnDestroy() {
    // Screens are scene objects of this run; the package must not touch them again.
    Package::ForgetScreen(Package::CurrentScreen());
    Package::ForgetScreen(Package::CurrentPauseScreen());
    Package::Reset();
    Events::ClearAll();
}

}  // namespace Fight
