#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameView.h"

// Plays the running game from commands, one a line, and prints the player's view to `out`
// whenever it changes:
//   wait S          run S seconds of the simulated clock
//   press TEXT      press the one pressable control whose label or object name is TEXT
//   expect TEXT     a visible label or control shows TEXT (a substring)
//   until TEXT [S]  run frames until something shows TEXT, at most S seconds (default 30)
//   scene NAME      NAME is the active scene
//   clock +S        move the device's calendar clock S seconds forward (game time stands)
//   autopilot L     player 1 fights on its own at level L (0-5 or a name), "off" gives it back
//   quit            stop
// TEXT may be put in double quotes (needed when it ends with a number, for `until`). Blank
// lines and lines starting with # are skipped. A press is followed by one frame, so that what
// it started (a popup, a scene load) has happened before the next line.
class ScriptRunner {
public:
    enum class Outcome { Ok, Failed, UsageError, Quit };
    struct Result {
        Outcome outcome = Outcome::Ok;
        std::string message;  // names the line and what was on screen when it did not hold
    };

    // Drives the current engine runtime.
    explicit ScriptRunner(std::ostream& out);

    // Runs one line; `lineNumber` names it in messages.
    Result RunLine(std::string_view line, int lineNumber);
    // Runs every line until one fails or quits; exit code 0 (done or quit), 1 (a line failed)
    // or 2 (a line is malformed). The failure message is written to `errors`.
    int RunScript(std::istream& script, std::ostream& errors);
    // Plays from a terminal: a control's number presses it, an empty line waits one second,
    // anything else is a command; failures are reported and play goes on.
    int RunInteractive(std::istream& input);

    // Runs frames for `seconds` of the clock, printing the view when it changes; false when
    // the game asked to quit.
    bool Advance(double seconds);
    // Prints the view if it changed since it was last printed.
    void PrintIfChanged();
    // Frames follow the wall clock, the simulated clock running `speed` times as fast (two
    // games playing each other over the network must share one pace); 0: as fast as possible.
    void SetPace(double speed) { pace_ = speed; }
    const GameView& View() const { return view_; }

private:
    Result Dispatch(std::string_view line, int lineNumber);
    // One line typed in a terminal; false when play ends.
    bool Respond(std::string_view line, int lineNumber);
    Result Press(const std::string& text, int lineNumber, std::string_view line);
    Result Until(const std::string& text, double seconds, int lineNumber, std::string_view line);
    Result Fail(int lineNumber, std::string_view line, const std::string& why);
    void Frame();

    std::ostream& out_;
    GameView view_;
    std::string printed_;
    bool anyPrinted_ = false;
    double pace_ = 0;
    std::chrono::steady_clock::time_point paceStart_;
    std::int64_t pacedFrames_ = 0;
};
