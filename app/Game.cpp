#include "app/Game.h"

#include <cstdlib>
#include <iostream>

#include "app/FightControl.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/fightgame";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/fightgame";
    return "fightgame-data";
}

int RunGame(const GameOptions& options) {
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    runtimeOptions.assetsDir = options.assetsDir;
    Engine::Runtime runtime(runtimeOptions);
    RegisterGameScenes();
    if (!options.autopilot.empty()) {
        if (auto error = SetAutopilot(options.autopilot)) {
            std::cerr << "fightgame: " << *error << "\n";
            return 2;
        }
    }
    Engine::SceneManager::LoadScene(0);
    const double limit = options.seconds.value_or(0);
    double elapsed = 0;
    while (!Engine::Application::QuitRequested()) {
        if (options.seconds && elapsed + runtime.FrameSeconds() * 0.5 >= limit)
            break;
        runtime.Tick();
        elapsed += runtime.FrameSeconds();
    }
    return 0;
}
