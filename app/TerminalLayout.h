#pragma once

#include <string>
#include <vector>

#include "app/GameView.h"

// The full-screen form of a view, as rows of styled text; the terminal only draws them.
// Labels take a row each, controls flow in columns, a label inside a control is shown with it
// ("[1] Select (Valdrin)"), what lies behind a full-screen backdrop is summed up in one dimmed
// row, each open popup is framed over it with only its own controls listed, and a running
// fight gets its panel: names, life and gauge bars, won rounds, the timer, the arena with each
// fighter's state, the latest events and the alerts the interface shows now. The foot names the
// keys that act on what is shown. Below the view's minimum size it asks for a larger terminal
// instead of drawing over itself.
struct TerminalLayout {
    enum class Style { Plain, Title, Dim, Chosen, Frame, Alert, Status };
    struct Span {
        std::string text;
        Style style = Style::Plain;
        friend bool operator==(const Span&, const Span&) = default;
    };
    using Row = std::vector<Span>;
    // Where a control was laid out: the row of the body (before it scrolls) and its first column.
    struct Place {
        int number = 0;
        int row = 0;
        int column = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    int width = 80;
    int height = 24;
    int chosen = 0;      // the highlighted control's number (0: none)
    std::string status;  // the bottom row: the latest problem, or what just happened
    bool help = false;   // the keys' help over everything else
    // Filled by LayOut: where each control of the view went.
    mutable std::vector<Place> places;

    std::vector<Row> LayOut(const GameView& view) const;

    // The smallest terminal the view can be drawn on without its parts running into each other.
    static Size Minimum(const GameView& view);
    // The arena: the fighters on the ground or in the air, each with its number and facing
    // ("1>", "<2"), and what each does now below it. Something else flying in the arena goes
    // here too.
    static std::vector<Row> ArenaRows(const FightView& fight, int width);
    // The keys and what they do, one a line.
    static std::vector<std::string> HelpLines();
    // The control an arrow leads to from `from`: left and right along its row, up and down to
    // the nearest control of the nearest row that has one. `from` itself when there is none.
    static int Neighbour(const std::vector<Place>& places, int from, int across, int down);
    // The text with its tabs turned into the spaces a terminal would draw for them, when the text
    // starts at `column`.
    static std::string ExpandTabs(const std::string& text, int column);

    // The rows as plain text, one line each (what a reader of the screen sees).
    static std::string Text(const std::vector<Row>& rows);
    // Columns a text takes (its code points).
    static int Columns(const std::string& text);
};
