#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameView.h"
#include "app/PlayerKeys.h"

// Plays the running game from commands, one a line, and prints the player's view to `out`
// whenever it changes:
//   wait S          run S seconds of the simulated clock
//   press TEXT      press the one pressable control whose label or object name is TEXT
//   expect TEXT     a visible label or control shows TEXT (a substring), or a control is the
//                   object named TEXT
//   until TEXT [S]  run frames until something shows TEXT, at most S seconds (default 30)
//   scene NAME      NAME is the active scene
//   clock +S        move the device's calendar clock S seconds forward (game time stands)
//   autopilot L     player 1 fights on its own at level L (0-5 or a name), "off" gives it back
//   tap KEY         one keystroke of player 1's KEY, as from a terminal (see PlayerKeys)
//   hold KEY S      KEY held for the next S seconds while the script goes on
//   quit            stop
// TEXT may be put in double quotes (needed when it ends with a number, for `until`). Blank
// lines and lines starting with # are skipped. A press, and a tap of P or Escape, is followed
// by one frame, so that what it started (a popup, a scene load) has happened before the next
// line; the fight's keys take effect over the frames that follow (`wait`, `until`).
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

    // Processor time of the frames themselves and of the view (capturing, comparing, printing),
    // counted while `MeasureCosts(true)` holds.
    struct Costs {
        double frameSeconds = 0;
        double viewSeconds = 0;
        std::int64_t frames = 0;
    };
    void MeasureCosts(bool on);
    const Costs& MeasuredCosts() const { return costs_; }
    // Frames follow the wall clock, the simulated clock running `speed` times as fast (two
    // games playing each other over the network must share one pace); 0: as fast as possible.
    // While the runner waits for the next line of input the wall clock goes on without frames;
    // they resume at the pace from the moment the line arrives, without catching up.
    void SetPace(double speed) { pace_ = speed; }
    // The wall clock the pace follows (seconds) and its wait until a moment of it: the steady
    // clock and a sleep, unless a test gives its own.
    struct WallClock {
        std::function<double()> now;
        std::function<void(double)> sleepUntil;
    };
    void SetWallClock(WallClock clock) { wall_ = std::move(clock); }
    const GameView& View() const { return view_; }

private:
    Result Dispatch(std::string_view line, int lineNumber);
    // One line typed in a terminal; false when play ends.
    bool Respond(std::string_view line, int lineNumber);
    Result Press(const std::string& text, int lineNumber, std::string_view line);
    Result Until(const std::string& text, double seconds, int lineNumber, std::string_view line);
    Result Key(std::string_view command, std::string_view args, int lineNumber,
               std::string_view line);
    // Prints the running game's view (`force`: even when it prints as the last one did).
    void Print(bool force);
    Result Fail(int lineNumber, std::string_view line, const std::string& why);
    void Frame();

    std::ostream& out_;
    GameView view_;
    GameView printed_;  // what the player has on screen: numbers refer to it
    bool anyPrinted_ = false;
    PlayerKeys keys_;
    bool measuring_ = false;
    double clockCost_ = 0;  // what reading the processor clock itself costs, taken off each span
    Costs costs_;
    // Around a wait for the next line of input: the frames that fell due while it lasted are
    // not owed, the pace goes on from the moment the line arrived.
    void AwaitInput();
    void InputArrived();

    double pace_ = 0;
    WallClock wall_;
    double paceStart_ = 0;  // on the wall clock
    std::int64_t pacedFrames_ = 0;
    double inputSince_ = 0;
};
