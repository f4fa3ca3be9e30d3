/*
 * Gives the Game Center login an initialisation that just waits one frame and a sign-out that just
 * logs a warning.
 */
#include "services/identity/NativeGameCenterLogin.h"

namespace TesmaroSystem {

void NativeGameCenterLogin::Initialize() {
    StartRoutine(StartInitializing());
}

Engine::Routine NativeGameCenterLogin::StartInitializing() {
    co_await Engine::NextFrame();
}

void NativeGameCenterLogin::LogOut() {
    Engine::Log::Warning("LogOut called. Game Center has no connect/disconnect functionality");
}

}  // namespace TesmaroSystem
