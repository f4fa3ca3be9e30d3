/*
 * Plays the game in a text terminal through ncurses, at wall-clock speed times a chosen factor.
 * Play opens a Screen, installs the stop-signal handlers and hands over to Player::Run, whose loop
 * reads the waiting keys, runs the frames that are due, redraws and sleeps until the next frame or
 * key. Player keeps the last captured view in shown_; typed numbers and the highlight refer to it,
 * and a press is checked against a fresh capture first. Screen must be open while Player runs,
 * since Player reads keys and sizes from ncurses. It is closed before the previous signal handlers
 * are put back.
 */
#include "app/Terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "app/GameView.h"
#include "app/LogFile.h"
#include "app/PlayerKeys.h"
#include "app/TerminalLayout.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Package.h"

namespace {

// A signal handler may portably write only this kind of variable, so OnStopSignal just sets the
// flag and Run looks at it once per pass.
volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) {
    stopRequested = 1;
}

constexpr double kDrawInterval = 1.0 / 30;  // the screen is drawn at most this often
constexpr int kMostFramesAtOnce = 8;        // beyond this the game falls behind the clock
constexpr double kNumberWait = 1.0;         // a number that could go on waits this long
constexpr double kMessageSeconds = 4.0;     // what just happened stays on the status line
// Numbering starts at 1 because ncurses reserves pair 0 for the default colours.
constexpr short kTitleColours = 1, kFrameColours = 2, kStatusColours = 3, kAlertColours = 4;

// ncurses on the terminal, with standard output sent to the log while it is there; undone on
// every way out.
class Screen {
public:
    ~Screen() { Close(); }

    bool Open(const std::string& logPath) {
        // Wide characters (names, the infinity sign) need a UTF-8 character set.
        std::setlocale(LC_ALL, "");
        // This has to be settled before newterm, as ncurses relies on the locale's character set
        // for input and output.
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
            std::setlocale(LC_CTYPE, "C.UTF-8");
        // ncurses gets its own copy of the terminal's descriptor, so standard output can be
        // redirected below without moving the screen. Once fdopen succeeds the stream owns the
        // copy, and fclose closes both.
        const int ttyFd = dup(STDOUT_FILENO);
        if (ttyFd < 0)
            return false;
        tty_ = fdopen(ttyFd, "w");
        if (tty_ == nullptr) {
            close(ttyFd);
            return false;
        }
        screen_ = newterm(nullptr, tty_, stdin);
        if (screen_ == nullptr) {
            std::fclose(tty_);
            tty_ = nullptr;
            return false;
        }
        set_term(screen_);
        cbreak();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        // getch now returns ERR at once when no key is waiting, which ends the reading loop in Run
        // instead of blocking the game.
        nodelay(stdscr, TRUE);
        // Milliseconds ncurses waits after an Escape byte to tell the Escape key from the start of
        // an arrow key's sequence. A long wait would delay Escape.
        set_escdelay(25);
        curs_set(0);
        if (has_colors()) {
            start_color();
            // Allows -1 in the pairs below, which keeps the terminal's own background.
            use_default_colors();
            init_pair(kTitleColours, COLOR_BLACK, COLOR_CYAN);
            init_pair(kFrameColours, COLOR_CYAN, -1);
            init_pair(kStatusColours, COLOR_YELLOW, -1);
            init_pair(kAlertColours, COLOR_RED, -1);
        }
        // Text still buffered belongs on the terminal, so it is flushed before the descriptor
        // changes. Close flushes again before switching back, which sends the text buffered during
        // play to the log.
        std::fflush(stdout);
        savedOut_ = dup(STDOUT_FILENO);
        const int sink = open(logPath.empty() ? "/dev/null" : logPath.c_str(),
                              O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (sink >= 0) {
            dup2(sink, STDOUT_FILENO);
            close(sink);
        }
        return true;
    }

    void Close() {
        // Makes a second call do nothing: Play closes the screen itself and the destructor calls
        // Close again.
        if (screen_ == nullptr)
            return;
        // endwin still writes to the terminal, so it has to run before the stream under it is
        // closed.
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
        std::fclose(tty_);
        tty_ = nullptr;
        std::fflush(stdout);
        if (savedOut_ >= 0) {
            dup2(savedOut_, STDOUT_FILENO);
            close(savedOut_);
            savedOut_ = -1;
        }
    }

    // Without colours the styles fall back on bold and reverse video, so titles and the chosen
    // control still stand out. has_colors needs an initialised screen, so call this only after
    // Open.
    static attr_t Attribute(TerminalLayout::Style style) {
        const bool colours = has_colors();
        switch (style) {
            case TerminalLayout::Style::Plain:
                return A_NORMAL;
            case TerminalLayout::Style::Title:
                return colours ? COLOR_PAIR(kTitleColours) | A_BOLD : A_REVERSE | A_BOLD;
            case TerminalLayout::Style::Dim:
                return A_DIM;
            case TerminalLayout::Style::Chosen:
                return A_REVERSE | A_BOLD;
            case TerminalLayout::Style::Frame:
                return colours ? COLOR_PAIR(kFrameColours) : A_NORMAL;
            case TerminalLayout::Style::Alert:
                return colours ? COLOR_PAIR(kAlertColours) | A_BOLD : A_BOLD;
            case TerminalLayout::Style::Status:
                return colours ? COLOR_PAIR(kStatusColours) | A_BOLD : A_BOLD;
        }
        return A_NORMAL;
    }

    void Draw(const std::vector<TerminalLayout::Row>& rows) {
        erase();
        const int height = getmaxy(stdscr);
        const int width = getmaxx(stdscr);
        for (int y = 0; y < std::min(height, static_cast<int>(rows.size())); ++y) {
            move(y, 0);
            int x = 0;
            for (const auto& span : rows[static_cast<std::size_t>(y)]) {
                const int columns = TerminalLayout::Columns(span.text);
                if (x >= width)
                    break;
                attrset(Attribute(span.style));
                // The last cell of the last row is left alone: writing it would scroll.
                const int room = width - x - (y == height - 1 ? 1 : 0);
                // A span that does not fit is cut at a character boundary. UTF-8 continuation
                // bytes have the form 10xxxxxx and do not count as a start, so with room for 3
                // "café" stops before the first byte of é and leaves "caf". A cut span also pushes
                // x to the width or beyond, which ends the row.
                if (columns <= room) {
                    addstr(span.text.c_str());
                } else {
                    std::string cut;
                    int taken = 0;
                    for (char c : span.text) {
                        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                        if (starts && ++taken > room)
                            break;
                        cut += c;
                    }
                    addstr(cut.c_str());
                }
                x += columns;
            }
        }
        attrset(A_NORMAL);
        refresh();
    }

private:
    SCREEN* screen_ = nullptr;
    std::FILE* tty_ = nullptr;
    int savedOut_ = -1;
};

// The player at the keyboard: routes keys to the highlight, the numbers, player 1's pad and
// the pause, and keeps what the screen shows.
class Player {
public:
    explicit Player(const Terminal::Options& options) : options_(options) {}

    int Run(Screen& screen) {
        auto& runtime = Engine::Runtime::Current();
        const double frame = runtime.FrameSeconds();
        const double speed = options_.speed > 0 ? options_.speed : 1.0;
        const auto start = std::chrono::steady_clock::now();
        auto wallNow = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        double gameRun = 0;  // game seconds run so far
        double lastDraw = -1;
        while (stopRequested == 0 && !Engine::Application::QuitRequested()) {
            double wall = wallNow();
            // Every waiting key is handled before the frames, so the next tick sees all of them.
            for (int key = getch(); key != ERR; key = getch())
                Key(key, wall);
            if (!entry_.empty() && wall - entryAt_ >= kNumberWait)
                CommitNumber(wall);

            int frames = 0;
            // gameRun chases wall * speed in whole frames. After a stall of 1 s at speed 1 with
            // frames of 0.02 s, about 50 are due; 8 run now and the check after the loop drops the
            // rest.
            while (gameRun + frame <= wall * speed && frames < kMostFramesAtOnce &&
                   !Engine::Application::QuitRequested()) {
                keys_.BeforeFrame(wall);
                runtime.Tick();
                keys_.AfterFrame();
                gameRun += frame;
                ++frames;
            }
            // Too far behind (a slow machine): the game runs slower rather than in bursts.
            if (gameRun + frame <= wall * speed)
                gameRun = wall * speed;

            wall = wallNow();
            // A key or message is drawn at once; otherwise a redraw needs both a new frame and the
            // draw interval. lastDraw starts below zero so that the interval does not hold back
            // the first one.
            if (dirty_ || (frames > 0 && wall - lastDraw >= kDrawInterval)) {
                Redraw(screen, wall);
                lastDraw = wall;
                dirty_ = false;
            }
            const double next = (gameRun + frame) / speed;
            // Dividing by speed turns game time back into wall time. With gameRun 1.00, frames of
            // 0.02 s, speed 1 and a clock at 1.0045, the wait is 15.5 ms, cut to 15. The ceiling
            // of 50 ms keeps the loop checking the stop flag and a pending number; being late
            // gives 0, and a key ends the wait early.
            const int waitMs = static_cast<int>(std::clamp((next - wallNow()) * 1000, 0.0, 50.0));
            pollfd in{STDIN_FILENO, POLLIN, 0};
            poll(&in, 1, waitMs);
        }
        keys_.ReleaseAll();
        return 0;
    }

private:
    // Decides whether keys go to the fighter or to the highlight. The popups are those of the last
    // captured view, so an open popup gives the arrows back to the menus.
    bool Fighting() const {
        return Fight::Package::IsGameRunning() && !Fight::Package::IsPaused() &&
               shown_.popups.empty();
    }

    // Marks the screen dirty so the message appears in this pass instead of at the next timed
    // draw.
    void Say(std::string message, double wall) {
        message_ = std::move(message);
        messageUntil_ = wall + kMessageSeconds;
        dirty_ = true;
    }

    void Key(int key, double wall) {
        dirty_ = true;
        switch (key) {
            case KEY_LEFT:
            case KEY_RIGHT:
            case KEY_UP:
            case KEY_DOWN: {
                if (Fighting()) {
                    const char* name = key == KEY_LEFT    ? "LeftArrow"
                                       : key == KEY_RIGHT ? "RightArrow"
                                       : key == KEY_UP    ? "UpArrow"
                                                          : "DownArrow";
                    keys_.Stroke(name, wall);
                } else {
                    Choose(key == KEY_LEFT || key == KEY_UP ? -1 : 1);
                }
                return;
            }
            case '\t':
                Choose(1);
                return;
            case KEY_BTAB:
                Choose(-1);
                return;
            case '\r':
            case '\n':
            case KEY_ENTER:
                if (!entry_.empty())
                    CommitNumber(wall);
                else
                    PressChosen(wall);
                return;
            case KEY_BACKSPACE:
            case 127:
            case 8:
                // The time of the last digit is kept, so deleting does not extend the wait before
                // the rest is committed.
                if (!entry_.empty())
                    entry_.pop_back();
                return;
            case 27:
                keys_.Stroke("Escape", wall);
                return;
            case KEY_RESIZE:
                return;
            default:
                break;
        }
        if (key >= '0' && key <= '9') {
            entry_ += static_cast<char>(key);
            entryAt_ = wall;
            // Press at once unless another digit could make a number on screen.
            const int typed = std::stoi(entry_);
            // With 25 controls, 3 is pressed at once because 30 is past the end, while 1 waits
            // since 10 to 19 exist. This also keeps entry_ small enough for stoi, as any number
            // that could not grow into a valid one is committed immediately.
            if (typed * 10 > static_cast<int>(shown_.Controls().size()))
                CommitNumber(wall);
            return;
        }
        // ncurses codes for special keys lie above this range and are not characters. Letters are
        // folded to lower case, so Shift and Caps Lock make no difference; p is passed on even
        // outside a fight, the others only during one.
        if (key > 0 && key < 128) {
            const char lower = static_cast<char>(std::tolower(key));
            if (lower == 'p') {
                keys_.Stroke("p", wall);
                return;
            }
            const auto name = PlayerKeys::KeyName(std::string(1, lower));
            if (name && Fighting())
                keys_.Stroke(*name, wall);
        }
    }

    // Moves the highlight through the controls on screen.
    void Choose(int step) {
        const auto controls = shown_.Controls();
        if (controls.empty())
            return;
        const int count = static_cast<int>(controls.size());
        // Without a highlight, a step forward lands on the first control and a step back on the
        // last.
        int at = chosen_ > 0 && chosen_ <= count ? chosen_ - 1 : (step > 0 ? -1 : 0);
        // The remainder of a negative number is negative in C++, so count is added before taking
        // it again. With 5 controls, stepping back from the first gives -1, then 4, which is
        // number 5; stepping on from the last gives 0, number 1.
        at = ((at + step) % count + count) % count;
        chosen_ = at + 1;
        chosenControl_ = controls[static_cast<std::size_t>(at)]->control;
    }

    // Presses the control shown with that number, if the running game still has it there.
    void Press(int number, double wall) {
        const GameView::Item* shown = shown_.Control(number);
        if (shown == nullptr) {
            Say(fmt::format("No control has the number {}.", number), wall);
            return;
        }
        // Frames may have run since the view was captured, so the number could now mean another
        // control. The fresh capture is compared with the shown view, and a null result cancels
        // the press.
        Engine::Selectable* control = SameControl(shown_, GameView::Capture(), number);
        if (control == nullptr) {
            Say("The screen changed before the press, so nothing was pressed.", wall);
            return;
        }
        chosen_ = number;
        chosenControl_ = shown->control;
        if (!PressControl(*control))
            Say(fmt::format("\"{}\" did not take the press.", shown->text), wall);
    }

    void CommitNumber(double wall) {
        // stoi throws on an empty string, so callers make sure that entry_ holds a digit. It is
        // cleared before the press because Redraw shows a pending number in preference to a
        // message.
        const int number = std::stoi(entry_);
        entry_.clear();
        Press(number, wall);
    }

    void PressChosen(double wall) {
        // chosen_ is 0 during a fight and when there are no controls, so Enter then does nothing.
        if (chosen_ > 0)
            Press(chosen_, wall);
    }

    void Redraw(Screen& screen, double wall) {
        GameView::CaptureInto(shown_);
        // The highlight stays on its control while the numbers move; else the first control.
        const auto controls = shown_.Controls();
        chosen_ = 0;
        // The highlight follows the control itself, not its number: if two new controls push
        // number 3 down to 5, chosen_ becomes 5.
        for (const GameView::Item* item : controls)
            if (chosenControl_ && item->control.Get() == chosenControl_.Get())
                chosen_ = item->number;
        if (chosen_ == 0 && !controls.empty()) {
            chosen_ = controls.front()->number;
            chosenControl_ = controls.front()->control;
        }
        // Only the number is cleared; chosenControl_ stays, so the highlight can return to the
        // same control after the fight.
        if (Fighting())
            chosen_ = 0;  // in a fight the arrows are the player's

        TerminalLayout layout;
        layout.height = getmaxy(stdscr);
        layout.width = getmaxx(stdscr);
        layout.chosen = chosen_;
        // A number being typed comes first, then a recent message, and the log's latest problem
        // only when neither is there.
        if (!entry_.empty())
            layout.status = "Number: " + entry_ + "_";
        else if (wall < messageUntil_)
            layout.status = message_;
        else if (options_.log != nullptr)
            if (const auto problem = options_.log->LatestProblem())
                layout.status = fmt::format(
                    "{}: {}", problem->level == Engine::LogLevel::Error ? "Error" : "Warning",
                    problem->text);
        auto rows = layout.LayOut(shown_);
        // An unchanged layout is not drawn again, but shown_ has been refreshed by then, so
        // numbers refer to the newest capture.
        if (rows == drawn_)
            return;
        screen.Draw(rows);
        drawn_ = std::move(rows);
    }

    Terminal::Options options_;
    PlayerKeys keys_;
    GameView shown_;  // the view on screen: numbers refer to it
    std::vector<TerminalLayout::Row> drawn_;
    int chosen_ = 0;
    Engine::Ref<Engine::Selectable> chosenControl_;
    std::string entry_;
    double entryAt_ = 0;
    std::string message_;
    double messageUntil_ = 0;
    bool dirty_ = true;
};

}  // namespace

std::optional<int> Terminal::Play(const Options& options) {
    Screen screen;
    // An empty result tells the caller that the terminal could not be set up and no frame was run.
    // The signal handlers are still untouched at this point.
    if (!screen.Open(options.log != nullptr ? options.log->Path() : std::string{}))
        return std::nullopt;
    // The flag outlives a call, so a stop from an earlier session would otherwise end this one at
    // once.
    stopRequested = 0;
    struct sigaction action {};
    // No flags are set, so a signal also interrupts the poll in Run and the loop notices the stop
    // without waiting it out.
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction oldInt {
    }, oldTerm{}, oldHup{};
    sigaction(SIGINT, &action, &oldInt);
    sigaction(SIGTERM, &action, &oldTerm);
    sigaction(SIGHUP, &action, &oldHup);
    Player player(options);
    int code = 0;
    try {
        code = player.Run(screen);
    } catch (...) {
        // The terminal is restored before the exception travels on, so whatever reports it writes
        // to a normal screen.
        screen.Close();
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
        sigaction(SIGHUP, &oldHup, nullptr);
        throw;
    }
    // Closing comes first: with the default handlers back, a signal in the middle of it could end
    // the process and leave the terminal in ncurses mode.
    screen.Close();
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
    return code;
}
