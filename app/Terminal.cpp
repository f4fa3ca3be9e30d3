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
#include <string_view>

#include <fmt/format.h>

#include "app/FightEvents.h"
#include "app/GameView.h"
#include "app/LogFile.h"
#include "app/PlayerKeys.h"
#include "app/TerminalKeys.h"
#include "app/TerminalLayout.h"
#include "platform/engine/Engine.h"
#include "platform/fight/Package.h"
#include "platform/services/GameServices.h"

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
// What just happened stays on the status line this long, and until the next key after it.
constexpr double kMessageSeconds = 4.0;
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
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
            std::setlocale(LC_CTYPE, "C.UTF-8");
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
        // Keys come as the terminal's bytes: TerminalKeys reads them, key events included.
        keypad(stdscr, FALSE);
        nodelay(stdscr, TRUE);
        set_escdelay(25);
        curs_set(0);
        if (has_colors()) {
            start_color();
            use_default_colors();
            init_pair(kTitleColours, COLOR_BLACK, COLOR_CYAN);
            init_pair(kFrameColours, COLOR_CYAN, -1);
            init_pair(kStatusColours, COLOR_YELLOW, -1);
            init_pair(kAlertColours, COLOR_RED, -1);
        }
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

    // Bytes for the terminal itself (a query, a mode).
    void Send(std::string_view bytes) {
        if (tty_ == nullptr)
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), tty_);
        std::fflush(tty_);
    }
    // The progressive keyboard enhancement on; Close restores the terminal's own mode.
    void Enhance() {
        if (enhanced_)
            return;
        Send(TerminalKeys::kEnable);
        enhanced_ = true;
    }

    void Close() {
        if (screen_ == nullptr)
            return;
        if (enhanced_)
            Send(TerminalKeys::kRestore);
        enhanced_ = false;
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
                // A tab would move the cursor on by more than the layout measured.
                std::string text = span.text;
                std::replace(text.begin(), text.end(), '\t', ' ');
                const int columns = TerminalLayout::Columns(text);
                if (x >= width)
                    break;
                attrset(Attribute(span.style));
                // The last cell of the last row is left alone: writing it would scroll.
                const int room = width - x - (y == height - 1 ? 1 : 0);
                if (columns <= room) {
                    addstr(text.c_str());
                } else {
                    std::string cut;
                    int taken = 0;
                    for (char c : text) {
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
    bool enhanced_ = false;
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
        screen.Send(TerminalKeys::kQuery);
        while (stopRequested == 0 && !Engine::Application::QuitRequested() && !leave_) {
            double wall = wallNow();
            std::string bytes;
            for (int c = getch(); c != ERR; c = getch()) {
                if (c == KEY_RESIZE)
                    dirty_ = true;
                else if (c >= 0 && c < 256)
                    bytes += static_cast<char>(c);
            }
            if (!bytes.empty())
                parser_.Feed(bytes, wall);
            parser_.Flush(wall);
            if (parser_.Enhanced() && !enhanced_) {
                // The terminal reports releases: holds are true holds from now on.
                enhanced_ = true;
                keys_.ReleaseAll();
                screen.Enhance();
            }
            for (const TerminalKeys::Key& key : parser_.Take())
                Key(key, wall);
            if (!entry_.empty() && wall - entryAt_ >= kNumberWait)
                CommitNumber(wall);

            int frames = 0;
            while (gameRun + frame <= wall * speed && frames < kMostFramesAtOnce &&
                   !Engine::Application::QuitRequested()) {
                FightEvents::Listen();
                keys_.BeforeFrame(wall);
                runtime.Tick();
                keys_.AfterFrame();
                FightEvents::Update();
                gameRun += frame;
                ++frames;
            }
            // Too far behind (a slow machine): the game runs slower rather than in bursts.
            if (gameRun + frame <= wall * speed)
                gameRun = wall * speed;
            Opened(wall);

            wall = wallNow();
            if (dirty_ || (frames > 0 && wall - lastDraw >= kDrawInterval)) {
                Redraw(screen, wall);
                lastDraw = wall;
                dirty_ = false;
            }
            const double next = (gameRun + frame) / speed;
            const int waitMs = static_cast<int>(std::clamp((next - wallNow()) * 1000, 0.0, 50.0));
            pollfd in{STDIN_FILENO, POLLIN, 0};
            poll(&in, 1, waitMs);
        }
        keys_.ReleaseAll();
        return 0;
    }

private:
    using Name = TerminalKeys::Name;
    using Kind = TerminalKeys::Kind;

    // Decides whether keys go to the fighter or to the highlight. The popups are those of the last
    // captured view, so an open popup gives the arrows back to the menus.
    bool Fighting() const {
        return Fight::Package::IsGameRunning() && !Fight::Package::IsPaused() &&
               shown_.popups.empty();
    }

    void Say(std::string message, double wall) {
        message_ = std::move(message);
        messageUntil_ = wall + kMessageSeconds;
        messageSeen_ = false;
        dirty_ = true;
    }

    // What the platform only records (a page opened, the achievements asked for) is said, as
    // the phone would have shown it.
    void Opened(double wall) {
        const auto& urls = Engine::Application::OpenedUrls();
        if (urls.size() > urlsSeen_) {
            urlsSeen_ = urls.size();
            Say("Opened " + urls.back() + " (a phone would show this page).", wall);
        }
        const int achievements = PlatformServices::GameServices::Asked().achievementsClients;
        if (achievements > achievementsSeen_) {
            achievementsSeen_ = achievements;
            Say("Opened the game services' achievements (a phone would show them).", wall);
        }
    }

    // The pad's name of a key in a fight; none for a key the pad does not play.
    std::optional<std::string> PadKey(const TerminalKeys::Key& key) const {
        switch (key.name) {
            case Name::Left:
                return std::string("LeftArrow");
            case Name::Right:
                return std::string("RightArrow");
            case Name::Up:
                return std::string("UpArrow");
            case Name::Down:
                return std::string("DownArrow");
            case Name::Character:
                if (key.character < 128 && !key.ctrl && !key.alt) {
                    const char lower =
                        static_cast<char>(std::tolower(static_cast<int>(key.character)));
                    if (lower == 'p')
                        return std::nullopt;
                    return PlayerKeys::KeyName(std::string(1, lower));
                }
                return std::nullopt;
            default:
                return std::nullopt;
        }
    }

    void Key(const TerminalKeys::Key& key, double wall) {
        dirty_ = true;
        if (key.kind != Kind::Release)
            messageSeen_ = true;
        if (key.name == Name::Character && key.ctrl && key.character == 'c') {
            leave_ = true;  // Ctrl-C, when the terminal sends it as a key event
            return;
        }
        // In a fight the pad's keys are held from their press to their release where the
        // terminal reports releases; else each keystroke holds for a while.
        if (Fighting() && !help_ && !quitAsked_)
            if (const auto pad = PadKey(key)) {
                if (!enhanced_) {
                    keys_.Stroke(*pad, wall);
                } else if (key.kind == Kind::Release) {
                    keys_.Release(*pad);
                } else if (key.kind == Kind::Press || !pad->ends_with("Arrow")) {
                    keys_.Press(*pad);  // a repeated button strikes again, as it does elsewhere
                }
                return;
            }
        if (key.kind == Kind::Release) {
            if (const auto pad = PadKey(key))
                keys_.Release(*pad);  // let go after the fight stopped taking keys
            return;
        }
        if (help_) {
            help_ = false;  // any key closes the help
            return;
        }
        if (quitAsked_) {
            quitAsked_ = false;
            if (key.name == Name::Character && (key.character == 'y' || key.character == 'Y'))
                leave_ = true;
            else
                Say("Not quitting.", wall);
            return;
        }
        switch (key.name) {
            case Name::Left:
                Choose(-1, 0);
                return;
            case Name::Right:
                Choose(1, 0);
                return;
            case Name::Up:
                Choose(0, -1);
                return;
            case Name::Down:
                Choose(0, 1);
                return;
            case Name::Tab:
                Step(1);
                return;
            case Name::BackTab:
                Step(-1);
                return;
            case Name::Enter:
                if (!entry_.empty())
                    CommitNumber(wall);
                else
                    PressChosen(wall);
                return;
            case Name::Backspace:
                if (!entry_.empty())
                    entry_.pop_back();
                return;
            case Name::Escape:
                keys_.Stroke("Escape", wall);
                return;
            case Name::F1:
                OpenHelp(wall);
                return;
            case Name::Character:
                break;
        }
        if (key.ctrl || key.alt)
            return;
        const char32_t c = key.character;
        if (c >= '0' && c <= '9') {
            entry_ += static_cast<char>(c);
            entryAt_ = wall;
            // Press at once unless another digit could make a number on screen.
            const int typed = std::stoi(entry_);
            if (typed * 10 > numbers_.Highest())
                CommitNumber(wall);
            return;
        }
        if (c == '?') {
            OpenHelp(wall);
            return;
        }
        if (c == 'q' || c == 'Q') {
            pauseWanted_ = Fighting();  // the foe does not fight on while the player answers
            quitAsked_ = true;
            return;
        }
        if (c == 'p' || c == 'P')
            keys_.Stroke("p", wall);
    }

    // The help of the keys; a fight that may pause is paused under it.
    void OpenHelp(double wall) {
        if (Fighting())
            keys_.Stroke("p", wall);
        help_ = true;
    }

    // Moves the highlight through the controls as they are laid out.
    void Choose(int across, int down) {
        if (places_.empty())
            return;
        const int from = chosen_ > 0 ? chosen_ : places_.front().number;
        Select(chosen_ > 0 ? TerminalLayout::Neighbour(places_, from, across, down) : from);
    }

    // Moves the highlight to the next or previous control, in reading order.
    void Step(int step) {
        if (places_.empty())
            return;
        const int count = static_cast<int>(places_.size());
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (places_[static_cast<std::size_t>(i)].number == chosen_)
                at = i;
        at = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
        Select(places_[static_cast<std::size_t>(at)].number);
    }

    void Select(int number) {
        if (const GameView::Item* item = shown_.Control(number)) {
            chosen_ = number;
            chosenControl_ = item->control;
            chosenByPlayer_ = true;
        }
    }

    // Presses the control shown with that number, if the running game still has it there.
    void Press(int number, double wall) {
        const GameView::Item* shown = shown_.Control(number);
        if (shown == nullptr) {
            Say(fmt::format("No control has the number {}.", number), wall);
            return;
        }
        GameView now = GameView::Capture();
        numbers_.Apply(now);
        Engine::Selectable* control = SameControl(shown_, now, number);
        if (control == nullptr) {
            Say("The screen changed before the press, so nothing was pressed.", wall);
            return;
        }
        chosen_ = number;
        chosenControl_ = shown->control;
        chosenByPlayer_ = true;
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
        numbers_.Apply(shown_);
        // The highlight stays on the control the player chose; else it is on the first control,
        // also when a screen's own controls become pressable after the upper bar's.
        const auto controls = shown_.Controls();
        chosen_ = 0;
        for (const GameView::Item* item : controls)
            if (chosenControl_ && item->control.Get() == chosenControl_.Get())
                chosen_ = item->number;
        if ((chosen_ == 0 || !chosenByPlayer_) && !controls.empty()) {
            chosen_ = controls.front()->number;
            chosenControl_ = controls.front()->control;
            chosenByPlayer_ = false;
        }
        if (Fighting())
            chosen_ = 0;  // in a fight the arrows are the player's

        TerminalLayout layout;
        layout.height = getmaxy(stdscr);
        layout.width = getmaxx(stdscr);
        // A fight the terminal is too small to show is paused, once, until there is room.
        const TerminalLayout::Size least = TerminalLayout::Minimum(shown_);
        const bool cramped = layout.width < least.width || layout.height < least.height;
        if (cramped && shown_.fight && !pausedForRoom_)
            pauseWanted_ = pausedForRoom_ = true;
        pausedForRoom_ = pausedForRoom_ && cramped;
        // Just after it resumed a fight ignores a pause: asked again until it is paused.
        if (pauseWanted_ && !Fighting())
            pauseWanted_ = false;
        if (pauseWanted_ && wall - pauseAskedAt_ >= kPauseRetrySeconds) {
            keys_.Stroke("p", wall);
            pauseAskedAt_ = wall;
        }
        layout.chosen = chosen_;
        layout.help = help_;
        if (quitAsked_)
            layout.status = "Quit the game? y: yes, any other key: no";
        else if (!entry_.empty())
            layout.status = "Number: " + entry_ + "_";
        else if (wall < messageUntil_ || !messageSeen_)
            layout.status = message_;
        else if (options_.log != nullptr)
            if (const auto problem = options_.log->LatestProblem())
                layout.status = fmt::format(
                    "{}: {}", problem->level == Engine::LogLevel::Error ? "Error" : "Warning",
                    problem->text);
        auto rows = layout.LayOut(shown_);
        places_ = layout.places;
        if (rows == drawn_)
            return;
        screen.Draw(rows);
        drawn_ = std::move(rows);
    }

    Terminal::Options options_;
    PlayerKeys keys_;
    TerminalKeys parser_;
    bool enhanced_ = false;  // the terminal reports key releases
    GameView shown_;         // the view on screen: numbers refer to it
    ControlNumbers numbers_;
    std::vector<TerminalLayout::Place> places_;
    std::vector<TerminalLayout::Row> drawn_;
    int chosen_ = 0;
    Engine::Ref<Engine::Selectable> chosenControl_;
    // The player moved the highlight; else it is on the first control by default.
    bool chosenByPlayer_ = false;
    bool pausedForRoom_ = false;  // the fight was paused for a terminal too small to show it
    bool pauseWanted_ = false;    // the fight is to be paused as soon as it takes the pause
    double pauseAskedAt_ = -1e9;
    static constexpr double kPauseRetrySeconds = 0.3;
    std::string entry_;
    double entryAt_ = 0;
    std::string message_;
    double messageUntil_ = 0;
    bool messageSeen_ = true;  // a key came after the message
    bool dirty_ = true;
    bool help_ = false;
    bool quitAsked_ = false;
    bool leave_ = false;
    std::size_t urlsSeen_ = Engine::Application::OpenedUrls().size();
    int achievementsSeen_ = PlatformServices::GameServices::Asked().achievementsClients;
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
