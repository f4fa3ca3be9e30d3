/*
 * Checks the command-line options, picks a way to play and runs the game in it. RunGame settles
 * the script, the speed, the time server and the data folder, then either goes to PlayTour or
 * calls Boot with a function that does the playing. Boot owns the engine and the log for as long
 * as that function runs, and its result becomes the exit code. PlayTour uses the same Boot on a
 * temporary folder with fixed seeds. Settings that the game reads from shared objects are written
 * before the first scene is loaded.
 */
#include "app/Game.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/FightControl.h"
#include "app/LogFile.h"
#include "app/ScriptRunner.h"
#include "app/StoredGame.h"
#include "app/Terminal.h"
#include "game/online/LanSettings.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Package.h"
#include "platform/net/TimeServerSettings.h"
#include "scenes/Scenes.h"

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the folder would land at the
    // root of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/fightgame";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/fightgame";
    // With neither variable the folder is relative to the working directory.
    return "fightgame-data";
}

namespace {

// Boots the engine on the data folder, loads the scene at build index 0 and hands the running
// game to `play`, its screens printed to `out`.
int Boot(const GameOptions& options, const std::string& dataDir, std::ostream& out,
         const std::function<int(ScriptRunner&, const LogFile&)>& play,
         std::optional<std::uint32_t> randomSeed = std::nullopt) {
    // The log goes to its file in the data folder; standard error gets it too only when asked.
    Engine::Log::SetConsoleEnabled(options.verbose);
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = dataDir;
    // A seed from the options wins over the caller's, so a tour started with its own seed draws
    // differently from the engine.
    runtimeOptions.randomSeed = options.seed ? options.seed : randomSeed;
    runtimeOptions.assetsDir = options.assetsDir;
    // The log outlives the engine, so what the engine writes as it ends (the counts of the
    // last repeats among it) reaches the file.
    std::optional<LogFile> log;
    Engine::Runtime runtime(runtimeOptions);
    // Checked before the log is opened, because the log file lives in the same folder.
    if (const auto& error = Engine::Application::persistentDataPathError()) {
        std::cerr << "fightgame: the data folder " << dataDir << " cannot be used: " << *error
                  << "\n";
        return 1;
    }
    log.emplace(dataDir);
    LanSettings& lan = LanSettings::Current();
    // One address serves all four settings; when it is empty they keep the values they had.
    if (!options.lanAddress.empty()) {
        lan.broadcastAddress = options.lanAddress;
        lan.discoveryListenAddress = options.lanAddress;
        lan.serverListenAddress = options.lanAddress;
        lan.fightListenAddress = options.lanAddress;
    }
    if (options.lanDiscoveryPort)
        lan.discoveryPort = *options.lanDiscoveryPort;
    if (options.lanPort)
        lan.serverPort = *options.lanPort;
    if (options.fightPort)
        lan.fightPort = *options.fightPort;
    try {
        RegisterGameScenes();
        if (!options.autopilot.empty()) {
            // Runs once the engine exists, because SetAutopilot draws its seed from the engine's
            // random source. A bad level is therefore reported only here, after the data folder
            // has been opened, with the code of a usage error.
            if (auto error = SetAutopilot(options.autopilot)) {
                std::cerr << "fightgame: " << *error << "\n";
                return 2;
            }
        }
        Engine::SceneManager::LoadScene(0);
        runtime.Tick();  // the first scene is built at the end of this frame
        ScriptRunner runner(out);
        runner.SetPace(options.speed);
        // The runner and the log are passed by reference and end with this call, so `play` must
        // not keep them.
        return play(runner, *log);
    } catch (const std::exception& e) {
        std::cerr << "fightgame: the game stopped on an error: " << e.what() << "\n";
        return 1;
    }
}

// The tour plays the same fights on every run: one fighter, and the package's and the engine's
// draws seeded.
constexpr int kTourStarter = 10;
// The package takes all 64 bits but the engine only 32, so a value above 4294967295 would reach
// the two differently.
constexpr std::uint64_t kTourSeed = 2026;

}  // namespace

int PlayTour(const GameOptions& options, std::ostream& out, ScriptRunner::Costs* costs) {
    // Opened before the folder is made, so an unreadable script leaves nothing behind.
    std::ifstream script(TourScriptPath());
    if (!script) {
        std::cerr << "fightgame: cannot read the tour " << TourScriptPath() << "\n";
        return 2;
    }
    std::string folder =
        (std::filesystem::temp_directory_path() / "fightgame-tour-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so `folder` holds the real name from here
    // on. The stored game is written only if that worked.
    if (mkdtemp(folder.data()) == nullptr || !WriteGuestGame(folder, StarterGame(kTourStarter))) {
        std::cerr << "fightgame: cannot make a data folder for the tour\n";
        return 1;
    }
    out << "No terminal and no script: playing the tour on a temporary data folder (a stored "
           "game with one fighter); the player's own saved game is not touched.\n";
    // Set before Boot, so that the package's draws are already fixed when the first scene loads.
    Fight::Package::SetSeed(kTourSeed);
    // Boot calls the function before it returns, which is why it may hold references to the local
    // script and to `costs`.
    const int code = Boot(
        options, folder, out,
        [&](ScriptRunner& runner, const LogFile&) {
            runner.MeasureCosts(costs != nullptr);
            const int played = runner.RunScript(script, std::cerr);
            if (costs != nullptr)
                *costs = runner.MeasuredCosts();
            return played;
        },
        static_cast<std::uint32_t>(kTourSeed));
    std::error_code ec;
    // Boot has returned, so the engine and the log are closed by now. The error code form does not
    // throw, and a failed removal does not change the exit code.
    std::filesystem::remove_all(folder, ec);
    return code;
}

std::string TourScriptPath() {
    // The path is fixed at build time, so the source folder must still be there when the tour is
    // played.
    return std::string(FIGHTGAME_SOURCE_DIR) + "/app/tour.script";
}

int RunGame(const GameOptions& options) {
    if (options.seconds && !options.scriptPath.empty()) {
        std::cerr << "fightgame: give either --script or --seconds\n";
        return 2;
    }
    std::ifstream scriptFile;
    if (!options.scriptPath.empty() && options.scriptPath != "-") {
        // A folder opens as a stream and reads as empty: it is no script.
        std::error_code ec;
        // For a path that does not exist this gives false and sets `ec`; the open below then fails
        // and supplies the reason through errno.
        const bool folder = std::filesystem::is_directory(options.scriptPath, ec);
        if (!folder)
            scriptFile.open(options.scriptPath);
        // The folder is tested on its own because a stream that was never opened is not in a
        // failed state, so `!scriptFile` would not catch it.
        if (folder || !scriptFile) {
            std::cerr << "fightgame: cannot read the script " << options.scriptPath << ": "
                      << (folder ? "it is a folder" : std::strerror(errno)) << "\n";
            return 2;
        }
    }
    // Written as a negated comparison so that a NaN is refused too: NaN >= 0 is false, but so is
    // NaN < 0.
    if (!(options.speed >= 0) || options.speed > 1000) {
        std::cerr << "fightgame: --speed must be between 0 and 1000\n";
        return 2;
    }
    if (!options.timeServer.empty()) {
        auto server = Engine::Net::TimeServerSettings::Parse(options.timeServer);
        if (!server) {
            std::cerr << "fightgame: --time-server takes HOST[:PORT], the port from 1 to 65535\n";
            return 2;
        }
        Engine::Net::TimeServerSettings::Current() = *server;
    }
    // The same negation refuses a NaN here, and the upper limit refuses infinity.
    if (options.seconds && (!(*options.seconds >= 0) || *options.seconds > 1e7)) {
        std::cerr << "fightgame: --seconds must be between 0 and 10000000\n";
        return 2;
    }
    const bool terminal = isatty(STDIN_FILENO) != 0;
    // Returns before the data folder is looked at, so a folder given in the options has no effect
    // on the tour.
    if (options.scriptPath.empty() && !options.seconds && !terminal)
        return PlayTour(options, std::cout);
    // Output sent to a file or a pipe rules out the full screen; the typed commands further down
    // still work then.
    const bool fullScreen =
        terminal && isatty(STDOUT_FILENO) != 0 && options.scriptPath.empty() && !options.seconds;

    // An empty name is refused rather than replaced by the default, so that a blank argument
    // cannot open the player's usual saved game.
    if (options.dataDir && options.dataDir->empty()) {
        std::cerr << "fightgame: the data folder  cannot be used: no folder was named\n";
        return 1;
    }
    const std::string dataDir = options.dataDir ? *options.dataDir : DefaultDataDir();
    return Boot(options, dataDir, std::cout, [&](ScriptRunner& runner, const LogFile& log) {
        if (fullScreen) {
            Terminal::Options screen;
            // A speed of 0 means running free of the clock, which does not suit live play, so the
            // full screen takes it as normal speed.
            screen.speed = options.speed > 0 ? options.speed : 1.0;
            screen.log = &log;
            // No value means that the full screen was not played. Neither a script nor a number of
            // seconds is set in that case, so control reaches the typed commands at the end.
            if (auto code = Terminal::Play(screen))
                return *code;
        }
        // The stream is open only if a script file was named and passed the checks above; "-"
        // leaves it closed.
        if (scriptFile.is_open())
            return runner.RunScript(scriptFile, std::cerr);
        if (options.scriptPath == "-")
            return runner.RunScript(std::cin, std::cerr);
        if (options.seconds) {
            // Shows the first screen before the clock moves, so even 0 seconds prints something.
            runner.PrintIfChanged();
            runner.Advance(*options.seconds);
            return 0;
        }
        return runner.RunInteractive(std::cin);
    });
}
