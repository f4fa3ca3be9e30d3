#include <CLI/CLI.hpp>

#include "app/Game.h"

int main(int argc, char** argv) {
    CLI::App cli{"fightgame: the fighting game, played headlessly in a terminal"};
    GameOptions options;
    cli.add_option("--data-dir", options.dataDir,
                   "Persistent data folder (default: under the user's data home)");
    cli.add_option("--seconds", options.seconds, "Run this many game seconds, then exit");
    cli.add_option("--assets-dir", options.assetsDir, "Folder of the shipped content");
    cli.add_option("--script", options.scriptPath,
                   "Play the commands of this file ('-': standard input): wait S, press TEXT, "
                   "expect TEXT, until TEXT [S], scene NAME, autopilot LEVEL|off, quit");
    cli.add_option("--autopilot", options.autopilot,
                   "Player 1 fights on its own at this level: 0-5 or veryeasy, easy, normal, "
                   "hard, veryhard, impossible");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    return RunGame(options);
}
