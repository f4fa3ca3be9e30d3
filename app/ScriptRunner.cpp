/*
 * Turns lines of text into actions on the running game and prints the player's view after the
 * frames in which it changed. A script and a terminal session share one path: a line goes through
 * RunLine to Dispatch, which handles it or hands it to a helper, and a Result comes back. Game
 * frames run through Frame, which applies the pace, feeds the held keys, ticks the engine and
 * prints. Two views are shared state: view_ is the latest capture, printed_ the one last written
 * out. AwaitInput and InputArrived must surround each blocking read so that the pace doesn't count
 * the wait.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <thread>

#include "app/FightControl.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kDefaultUntilSeconds = 30;
// In seconds: 86400, the figure the usage messages quote, so the two change together.
constexpr double kLongestWait = 24 * 3600;
constexpr double kLongestClockMove = 3650.0 * 24 * 3600;

// The result points into the caller's text and lives no longer than it does.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // For all-blank text substr would be given npos as its start and throw.
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The number must fill the whole text: "2.5" passes, while "5s", "+5" and an empty text give
// nothing.
std::optional<double> ParseSeconds(std::string_view s) {
    double value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // from_chars also reads "nan", which passes both range comparisons because they are false for
    // it; isfinite turns it away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
        value > kLongestWait)
        return std::nullopt;
    return value;
}

// Seconds to move the calendar clock by: up to ten years.
std::optional<double> ParseClockSeconds(std::string_view s) {
    // The caller has already taken off the leading plus sign, which from_chars would not accept.
    double value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
        value > kLongestClockMove)
        return std::nullopt;
    return value;
}

// A text argument, with surrounding double quotes removed.
std::string Unquote(std::string_view s) {
    s = Trim(s);
    // The size check leaves a lone quote as it stands. One pair is removed and blanks inside it
    // are kept, so quoted text can begin or end with a space.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Puts four spaces before each line and ends each with a newline, also a last one that had none:
// "a\nb" becomes "    a\n    b\n". An empty block stays empty.
std::string Indent(const std::string& block) {
    std::string out;
    std::size_t start = 0;
    while (start < block.size()) {
        auto end = block.find('\n', start);
        if (end == std::string::npos)
            end = block.size();
        out += "    " + block.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return out;
}

bool QuitRequested() {
    return Engine::Application::QuitRequested();
}

// Processor time of this thread, in seconds.
double ThreadSeconds() {
    // Time spent asleep or in other threads is not counted.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Only for messages: a new command also needs its branch in Dispatch and its entry in Respond's
// list.
constexpr const char* kCommands =
    "wait, press, expect, until, scene, load, clock, autopilot, tap, hold, quit";

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out) : out_(out) {
    GameView::CaptureInto(view_);
    const auto start = std::chrono::steady_clock::now();
    // Both functions copy the same start, so they outlive the constructor and agree on a scale
    // that begins at zero here. A replacement clock must likewise use one scale for the two.
    wall_.now = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    wall_.sleepUntil = [start](double at) {
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(at)));
    };
}

void ScriptRunner::Frame() {
    auto& runtime = Engine::Runtime::Current();
    if (pace_ > 0) {
        const double now = wall_.now();
        // The first paced frame sets the origin and so runs without a wait.
        if (pacedFrames_ == 0)
            paceStart_ = now;
        // Due times are counted from the origin and not from the last frame, so small delays don't
        // add up. With frames of 0.02 s at pace 2, the frame after ten others is due 10 * 0.02 / 2
        // = 0.1 s after paceStart_. A frame that is already late runs at once, which is how slow
        // ones are made up for.
        const double due =
            paceStart_ + static_cast<double>(pacedFrames_) * runtime.FrameSeconds() / pace_;
        if (due > now)
            wall_.sleepUntil(due);
        ++pacedFrames_;
    }
    // Read after the pace's wait, so the span begins with the frame's own work.
    const double start = measuring_ ? ThreadSeconds() : 0;
    keys_.BeforeFrame(Engine::Time::realtimeAsDouble());
    runtime.Tick();
    keys_.AfterFrame();
    if (!measuring_) {
        PrintIfChanged();
        return;
    }
    const double ticked = ThreadSeconds();
    PrintIfChanged();
    // The clock's own cost is an average, so taking it from a very short span could go below zero;
    // the floor at 0 keeps the totals from shrinking.
    costs_.frameSeconds += std::max(0.0, ticked - start - clockCost_);
    costs_.viewSeconds += std::max(0.0, ThreadSeconds() - ticked - clockCost_);
    ++costs_.frames;
}

void ScriptRunner::AwaitInput() {
    if (pace_ > 0)
        inputSince_ = wall_.now();
}

void ScriptRunner::InputArrived() {
    // Before the first paced frame there is no origin to move; Frame will set it.
    if (pace_ <= 0 || pacedFrames_ == 0)
        return;
    // Slow frames are still made up for; the wait is not.
    const double now = wall_.now();
    const double due = paceStart_ + static_cast<double>(pacedFrames_) *
                                        Engine::Runtime::Current().FrameSeconds() / pace_;
    // Only the part of the wait after the next frame fell due is forgiven. If that frame was due
    // at 10 and the wait ran from 9.5 to 12, owed is 2 and the frame is due now. Had it been due
    // at 9, owed would be 2.5 and the frame due at 11.5: the half second of lag from before the
    // wait remains.
    const double owed = now - std::max(inputSince_, due);
    if (owed > 0)
        paceStart_ += owed;
}

// Totals are not reset here, so switching on again adds to the earlier ones.
void ScriptRunner::MeasureCosts(bool on) {
    measuring_ = on;
    if (!on)
        return;
    // Each span is read with two clock readings: what two readings cost with nothing between.
    constexpr int kReadings = 2000;
    const double first = ThreadSeconds();
    double last = first;
    for (int i = 0; i < kReadings; ++i)
        last = ThreadSeconds();
    // The loop makes kReadings steps from first to last, so this is the cost of one step.
    clockCost_ = (last - first) / kReadings;
}

void ScriptRunner::PrintIfChanged() {
    Print(false);
}

void ScriptRunner::Print(bool force) {
    GameView::CaptureInto(view_);
    // Compared with what was last printed, not last captured: other methods refresh view_ without
    // printing, and those changes must still come out.
    if (anyPrinted_ && !force && view_.PrintsAs(printed_))
        return;
    out_ << fmt::format("--- {:.2f} s ---\n", Engine::Time::realtimeAsDouble()) << view_.Render();
    out_.flush();
    // Respond looks typed numbers up in this copy, so it must change only when something is
    // written out.
    printed_ = view_;
    anyPrinted_ = true;
}

bool ScriptRunner::Advance(double seconds) {
    auto& rt = Engine::Runtime::Current();
    const double frame = rt.FrameSeconds();
    // The half frame rounds to the nearest count and absorbs error in the running sum. With frames
    // of 0.02 s, 0.1 s runs five: 0.08 + 0.01 is below 0.1, 0.10 + 0.01 is not. A wait shorter
    // than half a frame runs none.
    for (double elapsed = 0; elapsed + frame * 0.5 < seconds; elapsed += frame) {
        if (QuitRequested())
            return false;
        Frame();
    }
    // Catches a quit asked for during the last frame.
    return !QuitRequested();
}

ScriptRunner::Result ScriptRunner::Fail(int lineNumber, std::string_view line,
                                        const std::string& why) {
    // Captured afresh so that the message shows the screen at the moment of failure. This
    // overwrites view_, so callers must be done with pointers into it.
    GameView::CaptureInto(view_);
    return {Outcome::Failed, fmt::format("line {}: {}: {}\non screen:\n{}", lineNumber, Trim(line),
                                         why, Indent(view_.Render()))};
}

// An exception from the game becomes a Failed result: a script ends with code 1, while a terminal
// session reports it and goes on.
ScriptRunner::Result ScriptRunner::RunLine(std::string_view raw, int lineNumber) {
    try {
        return Dispatch(raw, lineNumber);
    } catch (const std::exception& e) {
        return Fail(lineNumber, raw, fmt::format("the game stopped on an error: {}", e.what()));
    }
}

ScriptRunner::Result ScriptRunner::Dispatch(std::string_view raw, int lineNumber) {
    const std::string_view line = Trim(raw);
    // Tested before the quit check, so blank lines and remarks give Ok even when the game has
    // asked to quit.
    if (line.empty() || line.front() == '#')
        return {};
    const auto space = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, space);
    const std::string_view args =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    auto usage = [&](const std::string& why) {
        return Result{Outcome::UsageError, fmt::format("line {}: {}: {}", lineNumber, line, why)};
    };

    // Once a quit is pending no command runs, and a malformed one is not reported either.
    if (QuitRequested())
        return {Outcome::Quit, {}};
    if (command == "quit") {
        if (!args.empty())
            return usage("quit takes no argument");
        return {Outcome::Quit, {}};
    }
    if (command == "wait") {
        auto seconds = ParseSeconds(args);
        if (!seconds)
            return usage("wait needs a number of seconds (0 to 86400)");
        if (!Advance(*seconds))
            return {Outcome::Quit, {}};
        return {};
    }
    if (command == "press" || command == "expect" || command == "scene") {
        const std::string text = Unquote(args);
        if (text.empty())
            return usage(std::string(command) + " needs a text");
        if (command == "press")
            return Press(text, lineNumber, line);
        // Frames may not have run since the last capture, so both checks look at the game as it is
        // now.
        GameView::CaptureInto(view_);
        if (command == "expect") {
            if (view_.Shows(text))
                return {};
            return Fail(lineNumber, line, fmt::format("nothing shows \"{}\"", text));
        }
        // The scene must match in full, unlike the text of expect.
        if (view_.scene == text)
            return {};
        return Fail(lineNumber, line, fmt::format("the active scene is \"{}\"", view_.scene));
    }
    // Unquoted, "until Level 3 10" waits 10 s for "Level 3", but "until Level 3" waits 3 s for
    // "Level". With a single word, as in "until 5", there is no blank to cut at and the word is
    // the text.
    if (command == "until") {
        std::string text;
        double seconds = kDefaultUntilSeconds;
        std::string_view limit;
        if (!args.empty() && args.front() == '"') {
            const auto close = args.find('"', 1);
            if (close == std::string_view::npos)
                return usage("the text's closing quote is missing");
            text = std::string(args.substr(1, close - 1));
            limit = Trim(args.substr(close + 1));
        } else if (const auto cut = args.find_last_of(" \t");
                   cut != std::string_view::npos && ParseSeconds(args.substr(cut + 1))) {
            // A last word that is a number is the time limit.
            text = std::string(Trim(args.substr(0, cut)));
            limit = args.substr(cut + 1);
        } else {
            text = std::string(args);
        }
        if (!limit.empty()) {
            // Can fail only for the quoted form; the unquoted one took the last word as a limit
            // because it parsed.
            auto parsed = ParseSeconds(limit);
            if (!parsed)
                return usage("the time limit must be a number of seconds (0 to 86400)");
            seconds = *parsed;
        }
        if (text.empty())
            return usage("until needs a text");
        return Until(text, seconds, lineNumber, line);
    }
    if (command == "load") {
        const std::string name = Unquote(args);
        if (name.empty())
            return usage("load needs a scene name");
        // Checked first so that a mistyped name is a usage error and nothing is loaded.
        if (!Engine::SceneManager::HasScene(name))
            return usage(fmt::format("no scene is named \"{}\"", name));
        Engine::SceneManager::LoadScene(name);
        // The load happens at the end of the frame.
        if (!QuitRequested())
            Frame();
        return {};
    }
    if (command == "clock") {
        // Only the device's calendar moves: no frame runs and game time stands.
        auto seconds = args.starts_with('+') ? ParseClockSeconds(args.substr(1)) : std::nullopt;
        // A number without the plus sign ends here too, as "clock 60" does.
        if (!seconds)
            return usage("clock needs +SECONDS (forward only, up to 3650 days)");
        Engine::Calendar::Advance(*seconds);
        return {};
    }
    if (command == "autopilot") {
        if (auto error = SetAutopilot(Unquote(args)))
            return usage(*error);
        return {};
    }
    if (command == "tap" || command == "hold")
        return Key(command, args, lineNumber, line);
    return usage(fmt::format("unknown command \"{}\" ({})", command, kCommands));
}

ScriptRunner::Result ScriptRunner::Key(std::string_view command, std::string_view args,
                                       int lineNumber, std::string_view line) {
    const bool hold = command == "hold";
    std::string_view name = args;
    double seconds = 0;
    if (hold) {
        // The last word is the duration and what precedes it the key: "hold a 2.5" gives "a" and
        // 2.5.
        const auto cut = args.find_last_of(" \t");
        const auto parsed =
            cut == std::string_view::npos ? std::nullopt : ParseSeconds(args.substr(cut + 1));
        if (!parsed)
            return {Outcome::UsageError,
                    fmt::format("line {}: {}: hold needs a key and a number of seconds (0 to "
                                "86400)",
                                lineNumber, line)};
        seconds = *parsed;
        name = Trim(args.substr(0, cut));
    }
    const auto key = PlayerKeys::KeyName(Unquote(name));
    if (!key)
        return {Outcome::UsageError, fmt::format("line {}: {}: {} needs one of player 1's keys: {}",
                                                 lineNumber, line, command, PlayerKeys::kKeyNames)};
    // The same clock that Frame passes to BeforeFrame; keys timed on another would be let go at
    // the wrong moment.
    const double now = Engine::Time::realtimeAsDouble();
    const bool done = hold ? keys_.Hold(*key, now, seconds) : keys_.Stroke(*key, now);
    if (!done)
        return Fail(lineNumber, line, "there is no fight to pause or resume");
    if (PlayerKeys::IsPauseKey(*key) && !QuitRequested())
        Frame();
    return {};
}

ScriptRunner::Result ScriptRunner::Press(const std::string& text, int lineNumber,
                                         std::string_view line) {
    GameView::CaptureInto(view_);
    // These point into view_, so it must not be captured again, by Frame or Fail, while they are
    // in use.
    std::vector<const GameView::Item*> matches;
    for (const GameView::Item* item : view_.Controls()) {
        std::string label = item->text;
        // A toggle's mark is not part of its label.
        if (label.rfind("[x] ", 0) == 0 || label.rfind("[ ] ", 0) == 0)
            label = label.substr(4);
        // The whole label must match, and without its mark: a toggle shown as "[x] Sound" is found
        // as "Sound". An item whose label and object name both match counts once.
        if (label == text || item->objectName == text)
            matches.push_back(item);
    }
    if (matches.empty())
        return Fail(lineNumber, line, fmt::format("no pressable control \"{}\"", text));
    // An ambiguous text presses nothing, since picking the first match would depend on the order
    // of the controls.
    if (matches.size() > 1)
        return Fail(lineNumber, line,
                    fmt::format("{} pressable controls match \"{}\"", matches.size(), text));
    Engine::Selectable* control = matches.front()->control.Get();
    const bool pressed = control != nullptr && PressControl(*control);
    if (!pressed)
        return Fail(lineNumber, line, fmt::format("\"{}\" did not take the press", text));
    if (!QuitRequested())
        Frame();
    return {};
}

ScriptRunner::Result ScriptRunner::Until(const std::string& text, double seconds, int lineNumber,
                                         std::string_view line) {
    auto& rt = Engine::Runtime::Current();
    const double frame = rt.FrameSeconds();
    GameView::CaptureInto(view_);
    // Text already on screen succeeds with no frame run, even with a limit of 0. After that, Frame
    // refreshes view_ through PrintIfChanged, which is what lets this condition see new text. It
    // is tested before the quit, so text that appears in the quitting frame still counts.
    for (double elapsed = 0; !view_.Shows(text); elapsed += frame) {
        if (QuitRequested())
            return {Outcome::Quit, {}};
        // Rounds as Advance does: a limit of 0.1 s with frames of 0.02 s allows five frames, and
        // the view after the fifth is still looked at.
        if (elapsed + frame * 0.5 > seconds)
            return Fail(lineNumber, line,
                        fmt::format("\"{}\" did not show within {} s", text, seconds));
        Frame();
    }
    return {};
}

int ScriptRunner::RunScript(std::istream& script, std::ostream& errors) {
    PrintIfChanged();
    std::string line;
    for (int number = 1;; ++number) {
        // Must come before the read, which may block for as long as the sender likes.
        AwaitInput();
        if (!std::getline(script, line))
            break;
        InputArrived();
        Result r = RunLine(line, number);
        switch (r.outcome) {
            case Outcome::Ok:
                break;
            case Outcome::Quit:
                return 0;
            case Outcome::Failed:
                // Fail's text already ends with a newline; usage messages don't, hence the one
                // added for them.
                errors << r.message;
                return 1;
            case Outcome::UsageError:
                errors << r.message << "\n";
                return 2;
        }
    }
    return 0;
}

int ScriptRunner::RunInteractive(std::istream& input) {
    out_ << "Type a control's number to press it, an empty line to wait a second, or a command:\n"
            "wait S, press TEXT, expect TEXT, until TEXT [S], scene NAME, load NAME, clock +S, "
            "autopilot LEVEL|off, tap KEY, hold KEY S, quit.\n";
    PrintIfChanged();
    std::string line;
    for (int number = 1;; ++number) {
        out_ << "> " << std::flush;
        AwaitInput();
        if (!std::getline(input, line))
            return 0;
        InputArrived();
        // RunLine handles errors in commands; this catches those from an empty line's wait or a
        // numbered press, which don't go through it.
        try {
            if (!Respond(Trim(line), number))
                return 0;
        } catch (const std::exception& e) {
            out_ << "The game stopped on an error: " << e.what() << "\n";
        }
    }
}

bool ScriptRunner::Respond(std::string_view line, int lineNumber) {
    if (line.empty())
        return Advance(1.0);
    int index = 0;
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), index);
    // Only a whole line that fits an int is a control's number. "3 x" leaves text over and
    // "99999999999" overflows, so both are taken as commands and reported as unknown.
    if (ec != std::errc() || ptr != line.data() + line.size()) {
        const std::string_view command = line.substr(0, line.find_first_of(" \t"));
        // Must list what Dispatch handles: a command left out is refused here before it gets
        // there.
        static constexpr std::array<std::string_view, 11> kKnown{
            "wait",  "press",     "expect", "until", "scene", "load",
            "clock", "autopilot", "tap",    "hold",  "quit"};
        if (std::find(kKnown.begin(), kKnown.end(), command) == kKnown.end() &&
            command.front() != '#') {
            out_ << fmt::format(
                "Unknown input \"{}\": type the number of a control on screen, an empty line to "
                "wait a second, or a command ({}).\n",
                line, kCommands);
            return true;
        }
        const Result r = RunLine(line, lineNumber);
        if (r.outcome == Outcome::Quit)
            return false;
        // Failures end with a newline and usage errors don't, so one is added only where needed.
        if (r.outcome != Outcome::Ok)
            out_ << r.message << (r.message.ends_with('\n') ? "" : "\n");
        return true;
    }
    // The number is the one the player read: the view printed last.
    const GameView::Item* shown = printed_.Control(index);
    if (shown == nullptr) {
        out_ << "No control has the number " << index << ".\n";
        return true;
    }
    GameView::CaptureInto(view_);
    // The number was read off printed_, but the game may have moved on, so the control is pressed
    // only if both views agree on it.
    Engine::Selectable* control = SameControl(printed_, view_, index);
    if (control == nullptr) {
        out_ << "The screen changed before the press, so nothing was pressed.\n";
        // Forced, so the player gets a current list of numbers even if it prints the same as
        // before.
        Print(true);
        return true;
    }
    PressControl(*control);
    // Give the press a moment to play out (a screen switch takes half a second).
    return Advance(1.0);
}
