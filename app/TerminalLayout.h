#pragma once

#include <string>
#include <vector>

#include "app/GameView.h"

// The full-screen form of a view, as rows of styled text; the terminal only draws them.
// Labels take a row each, controls flow in columns, a label inside a control is shown with it
// ("[1] Select (Valdrin)"), what lies behind a full-screen backdrop is summed up in one dimmed
// row, each open popup is framed over it with only its own controls listed, and a running
// fight gets its panel: names, life and gauge bars, won rounds, the timer, the arena and the
// alerts the interface shows now.
struct TerminalLayout {
    enum class Style { Plain, Title, Dim, Chosen, Frame, Alert, Status };
    struct Span {
        std::string text;
        Style style = Style::Plain;
        friend bool operator==(const Span&, const Span&) = default;
    };
    using Row = std::vector<Span>;

    int width = 80;
    int height = 24;
    int chosen = 0;      // the highlighted control's number (0: none)
    std::string status;  // the bottom row: the latest problem, or what just happened

    std::vector<Row> LayOut(const GameView& view) const;

    // The rows as plain text, one line each (what a reader of the screen sees).
    static std::string Text(const std::vector<Row>& rows);
    // Columns a text takes (its code points).
    static int Columns(const std::string& text);
};
