/*
 * Reads the command line into a GameOptions and hands it to RunGame, whose result is the exit
 * code. Each option is bound to one field, which the parser fills during parse, so the options
 * must all be declared before that call and the fields read only after it.
 */
#include <CLI/CLI.hpp>

#include "app/Game.h"

int main(int argc, char** argv) {
    CLI::App cli{"fightgame: the fighting game, played headlessly in a terminal"};
    GameOptions options;
    // An option that is not given leaves its field as GameOptions set it. The defaults named in
    // these help texts are plain words that set nothing, so they must be kept in step with the
    // code by hand.
    cli.add_option("--data-dir", options.dataDir,
                   "Persistent data folder (default: under the user's data home)");
    cli.add_option("--seconds", options.seconds, "Run this many game seconds, then exit");
    cli.add_option("--assets-dir", options.assetsDir, "Folder of the shipped content");
    cli.add_option("--script", options.scriptPath,
                   "Play the commands of this file ('-': standard input): wait S, press TEXT, "
                   "expect TEXT, until TEXT [S], scene NAME, load NAME, clock +SECONDS (moves the "
                   "calendar clock forward), autopilot LEVEL|off, tap KEY, hold KEY S, quit");
    cli.add_option("--autopilot", options.autopilot,
                   "Player 1 fights on its own at this level: 0-5 or veryeasy, easy, normal, "
                   "hard, veryhard, impossible");
    cli.add_option("--speed", options.speed,
                   "Frames follow the wall clock, game time running this many times as fast "
                   "(for two games playing each other); 0 or absent: as fast as possible for a "
                   "script, real time full-screen");
    cli.add_option("--lan-address", options.lanAddress,
                   "Local-network play on this address only: the host's broadcast and every "
                   "listening socket (127.0.0.1: two games on this machine)");
    cli.add_option("--lan-discovery-port", options.lanDiscoveryPort,
                   "Port of the host's broadcast (default 47810)");
    cli.add_option("--lan-port", options.lanPort, "Port of the pairing (default 4567)");
    cli.add_option("--fight-port", options.fightPort,
                   "Port of the network fight itself (default 4568)");
    cli.add_option("--time-server", options.timeServer,
                   "Network time server as HOST[:PORT] (default pool.ntp.org:123)");
    cli.add_flag("--verbose", options.verbose,
                 "Also print every log line to standard error (the log is always kept in "
                 "fightgame.log in the data folder)");
    cli.add_option("--seed", options.seed,
                   "Seed of the game's random draws, for runs that must repeat (default: the "
                   "system's entropy)");
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise asking for help
    // would end with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help and gives 0, since help is not a failure.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; the library's own code is dropped, so every bad
        // command line exits with 2.
        cli.exit(e);
        return 2;
    }
    return RunGame(options);
}
