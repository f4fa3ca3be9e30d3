#pragma once

#include <optional>
#include <string>

class LogFile;

// The running game full-screen in a terminal (ncurses), in real time: frames follow the wall
// clock, the screen is redrawn when it changes (at most thirty times a second), keys act
// without Enter. A control is pressed by its number (numbers that could go on wait for the
// next digit, Enter or a second) or by moving the highlight with the arrows and pressing Enter;
// a number is the one on the screen drawn, held while its screen is shown, and a press that
// comes after the screen changed is refused and the screen redrawn. In a fight the arrows and
// letters are player 1's keys; P or Escape pause and resume; Escape is the back key elsewhere;
// ? or F1 shows the keys; q asks before quitting; Ctrl-C leaves. Keys are read from the
// terminal's bytes, with true releases where the terminal speaks the progressive keyboard
// enhancement (turned on at start, the terminal's own mode restored on the way out). While the
// screen is drawn, standard output goes to the log file, so nothing printed breaks it.
class Terminal {
public:
    struct Options {
        double speed = 1;              // game seconds per second of the wall clock
        const LogFile* log = nullptr;  // its latest problem is the status line
    };

    // Plays until the game quits or the player leaves; the exit code. None when the terminal
    // cannot be drawn on (its type is unknown): nothing has been done then.
    static std::optional<int> Play(const Options& options);
};
