/*
 * Fetches the shared settings from the current runtime's run state.
 */
#include "game/online/LanSettings.h"

#include "platform/engine/Runtime.h"

LanSettings& LanSettings::Current() {
    return Engine::Runtime::Current().RunState<LanSettings>();
}
