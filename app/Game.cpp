#include "app/Game.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/FightControl.h"
#include "app/ScriptRunner.h"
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
    if (options.seconds && !options.scriptPath.empty()) {
        std::cerr << "fightgame: give either --script or --seconds\n";
        return 2;
    }
    std::ifstream scriptFile;
    if (!options.scriptPath.empty() && options.scriptPath != "-") {
        scriptFile.open(options.scriptPath);
        if (!scriptFile) {
            std::cerr << "fightgame: cannot read the script " << options.scriptPath << "\n";
            return 2;
        }
    }
    if (options.seconds && (!(*options.seconds >= 0) || *options.seconds > 1e7)) {
        std::cerr << "fightgame: --seconds must be between 0 and 10000000\n";
        return 2;
    }

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    runtimeOptions.assetsDir = options.assetsDir;
    Engine::Runtime runtime(runtimeOptions);
    try {
        RegisterGameScenes();
        if (!options.autopilot.empty()) {
            if (auto error = SetAutopilot(options.autopilot)) {
                std::cerr << "fightgame: " << *error << "\n";
                return 2;
            }
        }
        Engine::SceneManager::LoadScene(0);
        runtime.Tick();  // the first scene is built at the end of this frame

        ScriptRunner runner(std::cout);
        if (scriptFile.is_open())
            return runner.RunScript(scriptFile, std::cerr);
        if (options.scriptPath == "-")
            return runner.RunScript(std::cin, std::cerr);
        if (options.seconds) {
            runner.PrintIfChanged();
            runner.Advance(*options.seconds);
            return 0;
        }
        if (isatty(STDIN_FILENO) != 0)
            return runner.RunInteractive(std::cin);
        return runner.RunScript(std::cin, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "fightgame: the game stopped on an error: " << e.what() << "\n";
        return 1;
    }
}
