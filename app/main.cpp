#include <CLI/CLI.hpp>

#include "app/Game.h"

int main(int argc, char** argv) {
    CLI::App cli{"fightgame: the fighting game, played headlessly in a terminal"};
    GameOptions options;
    cli.add_option("--data-dir", options.dataDir, "Persistent data folder (default: under the user's data home)");
    cli.add_option("--seconds", options.seconds, "Run this many game seconds, then exit");
    cli.add_option("--assets-dir", options.assetsDir, "Folder of the shipped content");
    CLI11_PARSE(cli, argc, argv);
    return RunGame(options);
}
