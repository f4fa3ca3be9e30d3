/*
 * Turns a game view into rows of styled spans for a terminal of a given size: a title on top, the
 * body in the middle, key hints and status at the bottom. LayOut drives it. Flow gathers the items
 * of the screen and of each popup into a Block, FightRows and ArenaRows build the fight panel, and
 * the results are joined into one body that scrolls to the chosen control. On the way LayOut
 * records where the controls landed in places, which it clears on every call and which has the
 * form Neighbour takes. Widths are counted in UTF-8 characters, not bytes.
 */
#include "app/TerminalLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using Style = TerminalLayout::Style;
using Span = TerminalLayout::Span;
using Row = TerminalLayout::Row;

// UTF-8 marks the bytes after a character's first one as 10xxxxxx. Each character has one byte
// that is not of this form, so counting those gives the columns, and cutting in front of one never
// splits a character.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text cut to `columns`, an ellipsis marking the cut.
std::string Fit(const std::string& text, int columns) {
    // Even the ellipsis needs a column, so without any the result is empty.
    if (columns <= 0)
        return {};
    if (TerminalLayout::Columns(text) <= columns)
        return text;
    std::string out;
    int taken = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The ellipsis takes the last column, so columns - 1 characters are kept: "abcdef" in 4
        // columns gives "abc" and the ellipsis. Only first bytes are counted, which lets the
        // remaining bytes of the last kept character in before the break.
        if (!Continuation(text[i]) && ++taken > columns - 1)
            break;
        out += text[i];
    }
    return out + "\xE2\x80\xA6";
}

// Fills up with spaces but never cuts: a text that is already too long comes back unchanged, so
// LayOut runs Fit first.
std::string Pad(const std::string& text, int columns) {
    const int used = TerminalLayout::Columns(text);
    return used >= columns ? text
                           : text + std::string(static_cast<std::size_t>(columns - used), ' ');
}

// Words spread over rows of at most `columns`.
std::vector<std::string> Wrap(const std::string& text, int columns) {
    std::vector<std::string> rows;
    std::string row;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        at = end;
        // The 1 is the space that would join the word to the row. An empty row takes a word of
        // whatever length, so the loop moves on even when the word is wider than the row.
        if (!row.empty() &&
            TerminalLayout::Columns(row) + 1 + TerminalLayout::Columns(word) > columns) {
            rows.push_back(row);
            row.clear();
        }
        row += (row.empty() ? "" : " ") + word;
    }
    // An empty text still yields one empty row, so an item without words keeps its line.
    if (!row.empty() || rows.empty())
        rows.push_back(row);
    // Only a word wider than the row can be too long here; it is cut with an ellipsis, not split
    // over two rows.
    for (std::string& r : rows)
        r = Fit(r, columns);
    return rows;
}

// Rows of a section (the screen, or one popup), the row of its chosen control and where its
// controls are (rows of the block, columns from the block's left).
struct Block {
    std::vector<Row> rows;
    int chosenRow = -1;
    std::vector<TerminalLayout::Place> places;
};

// Numbered items wait in cells_ until an unnumbered item, a note or Take ends the run, because the
// column width depends on the widest control of the run. The map of owned labels is held by
// reference: it must outlive the Flow and be filled before Add is called. Take moves the block
// out, so it is meant as the last call.
class Flow {
public:
    // `indent`: the terminal's column where the section's text starts (tabs are measured so).
    Flow(int columns, int indent, int chosen, const std::map<int, std::string>& owned)
        : columns_(std::max(columns, 8)), indent_(indent), chosen_(chosen), owned_(owned) {}

    void Add(const GameView::Item& item) {
        // Control 3 with the text "Buy" and the owned label "500" becomes "[3] Buy (500)". The
        // number goes with the cell so that EndRun can tell the chosen control and record its
        // place.
        if (item.number > 0) {
            std::string cell = fmt::format("[{}] {}", item.number, item.text);
            if (auto it = owned_.find(item.number); it != owned_.end())
                cell += " (" + it->second + ")";
            cells_.push_back({TerminalLayout::ExpandTabs(cell, indent_), item.number});
            return;
        }
        EndRun();
        for (std::string& row : Wrap(TerminalLayout::ExpandTabs(item.text, indent_), columns_))
            block_.rows.push_back({{std::move(row), Style::Plain}});
    }
    // A line of its own, as it is (the front end's own words).
    void Note(const std::string& text, Style style) {
        EndRun();
        for (std::string& row : Wrap(text, columns_))
            block_.rows.push_back({{std::move(row), style}});
    }

    Block Take() {
        EndRun();
        return std::move(block_);
    }

private:
    struct Cell {
        std::string text;
        int number;
    };

    // Controls side by side, in columns of one width, numbers running left to right.
    void EndRun() {
        if (cells_.empty())
            return;
        int widest = 0;
        for (const Cell& c : cells_)
            widest = std::max(widest, TerminalLayout::Columns(c.text));
        // With 36 columns and a widest text of 9, cells are 12 wide and three stand in a row. With
        // a widest text of 40 the cell is held to 36, one stands in a row, and its text is cut to
        // 35.
        const int cellWidth = std::min(columns_, widest + 3);
        const int perRow = std::max(1, columns_ / cellWidth);
        for (std::size_t i = 0; i < cells_.size(); i += static_cast<std::size_t>(perRow)) {
            Row row;
            for (std::size_t j = i; j < std::min(cells_.size(), i + perRow); ++j) {
                const Cell& c = cells_[j];
                const bool chosen = c.number == chosen_;
                // The row is pushed only after its cells are done, so the present number of rows
                // is the index this row will get. The recorded place relies on the same.
                if (chosen)
                    block_.chosenRow = static_cast<int>(block_.rows.size());
                block_.places.push_back({c.number, static_cast<int>(block_.rows.size()),
                                         static_cast<int>(j - i) * cellWidth});
                const std::string text = Fit(c.text, cellWidth - 1);
                row.push_back({text, chosen ? Style::Chosen : Style::Plain});
                // The gap is a plain span of its own, so the highlight covers the chosen control's
                // text and not the space behind it. The last cell of a row gets no gap.
                const int gap = cellWidth - TerminalLayout::Columns(text);
                if (j + 1 < std::min(cells_.size(), i + perRow) && gap > 0)
                    row.push_back({std::string(static_cast<std::size_t>(gap), ' '), Style::Plain});
            }
            block_.rows.push_back(std::move(row));
        }
        cells_.clear();
    }

    int columns_;
    int indent_;
    int chosen_;
    const std::map<int, std::string>& owned_;
    std::vector<Cell> cells_;
    Block block_;
};

// A fill of 0.5 at width 10 gives five '#' and five '-' between the brackets. NaN is turned into 0
// first, since clamp would let it through and its rounding has no defined result. With fromRight
// the filled part lies against the right end, which mirrors player 2's bar.
std::string Bar(float fill, int width, bool fromRight) {
    const float clamped = std::clamp(std::isnan(fill) ? 0.0f : fill, 0.0f, 1.0f);
    const int full = static_cast<int>(std::lround(clamped * static_cast<float>(width)));
    const std::string filled(static_cast<std::size_t>(full), '#');
    const std::string empty(static_cast<std::size_t>(width - full), '-');
    return "[" + (fromRight ? empty + filled : filled + empty) + "]";
}

// Rounds to the nearest whole number, so 0.996 shows as 100. It treats NaN and out-of-range values
// as Bar does, so the number and the bar beside it agree.
int Percent(float fill) {
    return static_cast<int>(
        std::lround(std::clamp(std::isnan(fill) ? 0.0f : fill, 0.0f, 1.0f) * 100));
}

// Puts a text into a row of single-column cells from `at` on, as far as the row goes.
void PutAt(std::vector<std::string>& cells, const std::string& text, int at) {
    // The start may be negative: characters left of the row are then counted but not stored, and
    // the rest keep their columns.
    int column = at;
    for (std::size_t i = 0; i < text.size() && column < static_cast<int>(cells.size());) {
        std::size_t n = 1;
        // Takes a character with all its bytes, so one cell holds one whole character and later
        // writes can replace it cleanly.
        while (i + n < text.size() && Continuation(text[i + n]))
            ++n;
        if (column >= 0)
            cells[static_cast<std::size_t>(column)] = text.substr(i, n);
        i += n;
        ++column;
    }
}

// A row with a left part, a centred part and a right part.
Row Spread(const std::string& left, const std::string& middle, const std::string& right, int width,
           Style style = Style::Plain) {
    width = std::max(width, 1);
    // Built by columns so the parts keep their places whatever their lengths.
    std::vector<std::string> cells(static_cast<std::size_t>(width), " ");
    auto put = [&](const std::string& text, int at) { PutAt(cells, text, at); };
    // The order decides who wins when the parts are too long for the row: the middle overwrites
    // the left part, and the right part overwrites both.
    put(left, 0);
    put(middle, (width - TerminalLayout::Columns(middle)) / 2);
    put(right, width - TerminalLayout::Columns(right));
    std::string joined;
    for (const std::string& c : cells)
        joined += c;
    return {{joined, style}};
}

std::string Wins(int won, int toWin, bool fromRight) {
    std::string marks;
    // One win of two needed gives "*-", or "-*" from the right. Taking the larger of the two
    // counts keeps wins beyond the needed number visible.
    for (int i = 0; i < std::max(toWin, won); ++i)
        marks += i < won ? '*' : '-';
    if (fromRight)
        std::reverse(marks.begin(), marks.end());
    return marks;
}

std::vector<Row> FightRows(const FightView& fight, int width) {
    std::vector<Row> rows;
    const FightView::Side& p1 = fight.player1;
    const FightView::Side& p2 = fight.player2;
    // The 14 leaves room for what stands around the bar: six columns of label, two brackets, a
    // space and four for the percentage make 13. At the minimum terminal width of 60 this gets 58,
    // so a side has 23 columns, the bar 9 and the whole text 22.
    const int side = std::max(20, (width - 12) / 2);
    const int bar = std::max(4, side - 14);
    rows.push_back(Spread("Player 1  " + p1.name, fight.timer, p2.name + "  Player 2", width));
    rows.push_back(Spread(fmt::format("Life  {} {:3}%", Bar(p1.life, bar, false), Percent(p1.life)),
                          fight.round > 0 ? fmt::format("Round {}", fight.round) : "",
                          fmt::format("{:3}% {}  Life", Percent(p2.life), Bar(p2.life, bar, true)),
                          width));
    rows.push_back(
        Spread(fmt::format("Gauge {} {:3}%", Bar(p1.gauge, bar, false), Percent(p1.gauge)), "",
               fmt::format("{:3}% {} Gauge", Percent(p2.gauge), Bar(p2.gauge, bar, true)), width));
    rows.push_back(Spread("Rounds " + Wins(p1.roundsWon, fight.roundsToWin, false), "",
                          Wins(p2.roundsWon, fight.roundsToWin, true) + " Rounds", width));

    for (Row& row : TerminalLayout::ArenaRows(fight, width))
        rows.push_back(std::move(row));
    // The latest events, the newest last; the oldest give way when they do not fit.
    std::vector<std::string> events = fight.events;
    std::string told;
    // Drops one event from the front per round until the joined text fits. The last one left is
    // never dropped: it goes through Fit and may be cut. Without events the row is still drawn,
    // which keeps the panel's height constant.
    while (!events.empty()) {
        told.clear();
        for (const std::string& e : events)
            told += (told.empty() ? "" : "   ") + e;
        if (TerminalLayout::Columns(told) <= width - 2 || events.size() == 1)
            break;
        events.erase(events.begin());
    }
    rows.push_back({{" " + Fit(told, width - 2), Style::Plain}});

    // An alert of the fight itself goes before "Paused", which appears only when there is none.
    const std::string alert = fight.paused && fight.alert.empty() ? "Paused" : fight.alert;
    rows.push_back(Spread("", alert, "", width, Style::Alert));
    rows.push_back(Spread(p1.alert.empty() ? "" : "Player 1: " + p1.alert, "",
                          p2.alert.empty() ? "" : "Player 2: " + p2.alert, width, Style::Alert));
    return rows;
}

// Words of a foot item: what to press, then what it does.
struct Key {
    const char* keys;
    const char* does;
};

// The foot: the keys that act on what is shown, packed into rows of `width`.
std::vector<std::string> FootRows(const GameView& view, bool fighting, int width) {
    std::vector<std::string> items;
    if (fighting) {
        static constexpr Key kFight[] = {{"Arrows or W A S D", "move"},
                                         {"hold back", "block"},
                                         {"Z or J", "jab"},
                                         {"X or K", "kick"},
                                         {"C or L", "special (half gauge)"},
                                         {"V or I", "ultimate (full gauge)"},
                                         {"P or Esc", "pause"}};
        for (const Key& k : kFight)
            items.push_back(std::string(k.keys) + ": " + k.does);
    } else {
        items.push_back("Number or arrows and Enter: press");
        if (view.backKey)
            items.push_back(view.fight ? "Esc: back to the fight" : "Esc: back");
    }
    items.push_back("?: help");
    items.push_back("q: quit");
    std::vector<std::string> rows;
    std::string row;
    for (const std::string& item : items) {
        // The 3 is the gap between items, and the width is one less because LayOut puts a space
        // before each foot row. An item never breaks over two rows.
        if (!row.empty() &&
            TerminalLayout::Columns(row) + 3 + TerminalLayout::Columns(item) > width - 1) {
            rows.push_back(row);
            row.clear();
        }
        row += (row.empty() ? "" : "   ") + item;
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

constexpr TerminalLayout::Size kScreenMinimum{40, 12};
constexpr int kFightMinimumWidth = 60;
// Must equal the number of rows FightRows returns: four for names, life, gauge and rounds, three
// for the arena, and one each for the events, the fight's alert and the players' alerts. Minimum
// counts on it.
constexpr int kFightRows = 10;

// Whether the player 1's keys play the fight now.
bool Fighting(const GameView& view) {
    return view.fight && !view.fight->paused && view.popups.empty();
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string out;
    for (const std::string& c : cells)
        out += c;
    return out;
}

}  // namespace

std::string TerminalLayout::ExpandTabs(const std::string& text, int column) {
    if (text.find('\t') == std::string::npos)
        return text;
    std::string out;
    int at = column;
    for (char c : text) {
        if (c == '\t') {
            // Tab stops lie at multiples of 8, counted from the terminal's left edge. For "a", a
            // tab and "b" starting at column 2, the tab stands at 3, five spaces are added and "b"
            // lands on 8. A tab already on a stop moves on a full 8.
            const int next = (at / 8 + 1) * 8;
            out.append(static_cast<std::size_t>(next - at), ' ');
            at = next;
            continue;
        }
        out += c;
        if (!Continuation(c))
            ++at;
    }
    return out;
}

std::vector<TerminalLayout::Row> TerminalLayout::ArenaRows(const FightView& fight, int width) {
    const int inside = std::max(10, width - 2);
    std::string air(static_cast<std::size_t>(inside), ' ');
    std::string ground(static_cast<std::size_t>(inside), '_');
    // An arena without extent would mean dividing by zero; a span of 1 stands in for it.
    const float span = fight.right > fight.left ? fight.right - fight.left : 1.0f;
    // Each fighter's number with an arrow the way it faces; where its mark starts.
    auto startOfMark = [&](const FightView::Side& s) {
        const float share = std::clamp((s.x - fight.left) / span, 0.0f, 1.0f);
        const int at = static_cast<int>(std::lround(share * static_cast<float>(inside - 1)));
        // The digit marks the position whichever way the fighter faces: "1>" starts on it, "<1"
        // one cell before it. Halfway across 56 cells the position is 28, so the marks start at 28
        // and 27. The upper limit leaves room for both cells of the mark.
        return std::clamp(s.facing >= 0 ? at : at - 1, 0, inside - 2);
    };
    int one = startOfMark(fight.player1);
    int two = startOfMark(fight.player2);
    // Fighters at different heights are drawn on different rows and cannot hide each other, so
    // only those on the same row are moved apart.
    if (fight.player1.airborne == fight.player2.airborne && std::abs(one - two) < 2) {
        // Fighters in close combat share cells: side by side, in the order they stand (at one
        // spot, the one facing right on the left), so neither mark hides the other.
        const bool firstOnLeft = fight.player1.x != fight.player2.x
                                     ? fight.player1.x < fight.player2.x
                                     : fight.player1.facing >= fight.player2.facing;
        // The two marks need four cells together, hence the limit of inside - 4. Starts of 27 and
        // 28 become 27 and 29.
        const int leftAt = std::clamp(std::min(one, two), 0, inside - 4);
        one = firstOnLeft ? leftAt : leftAt + 2;
        two = firstOnLeft ? leftAt + 2 : leftAt;
    }
    auto place = [&](const FightView::Side& s, char digit, int start) {
        // The start is used as a byte offset, which matches the column because both rows hold only
        // ASCII here. The marks go in before DrawShots is handed the rows.
        const std::string mark = s.facing >= 0 ? std::string{digit, '>'} : std::string{'<', digit};
        (s.airborne ? air : ground).replace(static_cast<std::size_t>(start), 2, mark);
    };
    place(fight.player1, '1', one);
    place(fight.player2, '2', two);
    fight.DrawShots(air, ground);

    // What each does, below its mark; the one on the left gives way to the one on the right.
    std::vector<std::string> states(static_cast<std::size_t>(inside), " ");
    struct Told {
        std::string text;
        int mark;
    };
    // Each text gets less than half the row, so both and a space between them fit however close
    // the fighters are. The shifting below depends on that.
    Told a{Fit(fight.player1.state, inside / 2 - 1), one};
    Told b{Fit(fight.player2.state, inside / 2 - 1), two};
    Told& left = a.mark <= b.mark ? a : b;
    Told& right = a.mark <= b.mark ? b : a;
    auto startOf = [&](const Told& t) {
        return std::clamp(t.mark + 1 - Columns(t.text) / 2, 0, inside - Columns(t.text));
    };
    // Each text is centred under its own mark as far as the row's ends allow. The positions are
    // changed only if both texts are there and would touch.
    int leftAt = startOf(left);
    int rightAt = startOf(right);
    if (!left.text.empty() && !right.text.empty() && leftAt + Columns(left.text) + 1 > rightAt) {
        // Too close: side by side about the middle of the two.
        const int middle = (left.mark + right.mark) / 2 + 1;
        leftAt = std::clamp(middle - Columns(left.text), 0, inside - Columns(left.text));
        rightAt = std::clamp(leftAt + Columns(left.text) + 1, 0, inside - Columns(right.text));
        // At the right end the clamp may have pushed the right text back over the left one. Moving
        // the left text back again restores the space; it cannot fall below 0, because the two
        // lengths add up to at most inside - 2.
        leftAt = std::min(leftAt, rightAt - 1 - Columns(left.text));
    }
    PutAt(states, left.text, leftAt);
    PutAt(states, right.text, rightAt);

    // The blank before the air and state rows keeps their columns in line with the ground, which
    // has its wall there.
    return {{{" " + air, Style::Plain}},
            {{"|" + ground + "|", Style::Plain}},
            {{" " + Joined(states), Style::Plain}}};
}

// LayOut puts these below the title and stops at the terminal's height, so showing them whole
// takes 21 rows. The fight keys are also listed in FootRows; a change to them belongs in both.
std::vector<std::string> TerminalLayout::HelpLines() {
    return {"Keys",
            "",
            "In menus",
            "  1 2 3 ...         press the button of that number",
            "  Arrows, Tab       move the highlight; Enter presses it",
            "  Esc               back, where the screen shows \"Esc: back\"",
            "",
            "In a fight (player 1)",
            "  Arrows, W A S D   move; Up jumps, Down crouches",
            "  Hold back         block (away from the foe)",
            "  Z or J            jab",
            "  X or K            kick",
            "  C or L            special, when the gauge is half full",
            "  V or I            ultimate, when the gauge is full",
            "  P or Esc          pause and resume",
            "",
            "  ? or F1           this help",
            "  q                 quit the game (asks first); Ctrl-C quits at once",
            "",
            "Any key closes this help."};
}

int TerminalLayout::Neighbour(const std::vector<Place>& places, int from, int across, int down) {
    const auto at = std::find_if(places.begin(), places.end(),
                                 [&](const Place& p) { return p.number == from; });
    // The highlight may be on a control that is gone, or on none yet: the first one is then taken.
    // With no controls at all the number comes back unchanged.
    if (at == places.end())
        return places.empty() ? from : places.front().number;
    const Place here = *at;
    const Place* best = nullptr;
    // The nearer row wins, and the nearer column decides within a row. Going down from column 12
    // to a row with controls at 0 and 12 picks the one at 12. On a full tie the earlier place
    // stays.
    auto better = [&](const Place& p, const Place& than) {
        const int dRow = std::abs(p.row - here.row), bRow = std::abs(than.row - here.row);
        if (dRow != bRow)
            return dRow < bRow;
        return std::abs(p.column - here.column) < std::abs(than.column - here.column);
    };
    for (const Place& p : places) {
        if (p.number == from)
            continue;
        const bool fits = across != 0 ? p.row == here.row && (across > 0 ? p.column > here.column
                                                                         : p.column < here.column)
                                      : (down > 0 ? p.row > here.row : p.row < here.row);
        if (fits && (best == nullptr || better(p, *best)))
            best = &p;
    }
    if (best == nullptr && across != 0) {
        // Off the end of a row: on to the next control in reading order.
        const std::ptrdiff_t i = at - places.begin() + across;
        // The double remainder handles a step before the first control: with five places, i = -1
        // gives 4, the last one. A step past the last gives 0. Up and down do not wrap; they stay
        // on the same control.
        const auto n = static_cast<std::ptrdiff_t>(places.size());
        return places[static_cast<std::size_t>((i % n + n) % n)].number;
    }
    return best != nullptr ? best->number : from;
}

TerminalLayout::Size TerminalLayout::Minimum(const GameView& view) {
    if (!view.fight)
        return kScreenMinimum;
    const FightView& f = *view.fight;
    // The names' row must hold both names and the timer apart.
    const int names = Columns("Player 1  " + f.player1.name) + Columns(f.timer) +
                      Columns(f.player2.name + "  Player 2") + 6;
    // The 2 makes up for LayOut giving the panel two columns less than the terminal has.
    const int width = std::max(kFightMinimumWidth, names + 2);
    // The foot is measured at the least width; a wider terminal can only need as many rows or
    // fewer, so the height holds there too. During a running fight 60 columns take four foot rows,
    // which makes the least height 18.
    const int foot = static_cast<int>(FootRows(view, Fighting(view), width).size());
    // Title, the panel, a blank row, the fight's pause button, the foot and the status.
    return {width, 1 + kFightRows + 1 + 1 + foot + 1};
}

// Each UTF-8 character counts as one column, whatever it is. Fit, Pad and PutAt measure the same
// way, so their results agree with each other.
int TerminalLayout::Columns(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (!Continuation(c))
            ++n;
    return n;
}

// Styles are dropped and spaces at the end of a row are cut, so padding does not show in the text;
// a blank row becomes an empty line.
std::string TerminalLayout::Text(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) {
        std::string line;
        for (const Span& span : row)
            line += span.text;
        const auto last = line.find_last_not_of(' ');
        out += (last == std::string::npos ? std::string{} : line.substr(0, last + 1)) + "\n";
    }
    return out;
}

std::vector<TerminalLayout::Row> TerminalLayout::LayOut(const GameView& view) const {
    // Cleared before the early returns below, so while the help or the size notice is shown there
    // are no places left from an earlier screen.
    places.clear();
    const int w = std::max(width, 1);
    std::vector<Row> rows;
    std::string title = " fightgame";
    if (view.fight && !view.fight->stage.empty())
        title += "  \xC2\xB7  " + view.fight->stage;
    if (!view.advert.empty())
        title += "  \xC2\xB7  " + view.advert;
    rows.push_back({{Pad(Fit(title, w), w), Style::Title}});

    // Comes before the size check, so the help is shown even in a terminal too small for the
    // screen itself.
    if (help) {
        for (const std::string& line : HelpLines())
            if (static_cast<int>(rows.size()) < height)
                rows.push_back({{Fit("  " + line, w), Style::Plain}});
        while (static_cast<int>(rows.size()) < height)
            rows.push_back({});
        return rows;
    }

    const Size least = Minimum(view);
    if (w < least.width || height < least.height) {
        // Drawn over itself it could not be read: say what it needs instead.
        const std::string ask =
            fmt::format("Make the terminal at least {} x {}", least.width, least.height);
        for (const std::string& line : Wrap(ask, std::max(1, w - 1)))
            if (static_cast<int>(rows.size()) < height)
                rows.push_back({{" " + line, Style::Status}});
        while (static_cast<int>(rows.size()) < height)
            rows.push_back({});
        // The loops above already stop at the height; this matters for a height of zero or less,
        // where one row, the title, remains.
        rows.resize(static_cast<std::size_t>(std::max(height, 1)));
        return rows;
    }

    const int inner = w - 4;

    // Labels inside a control go with it; the rest by where they lie.
    std::map<int, std::string> owned;
    // Labels are collected in a pass of their own because Flow::Add looks them up at once, and a
    // label may come after its control in the list. Several labels of one control are joined with
    // spaces.
    for (const GameView::Item& item : view.items)
        if (item.number == 0 && item.owner > 0) {
            std::string& texts = owned[item.owner];
            texts += (texts.empty() ? "" : " ") + item.text;
        }
    std::vector<std::string> behind;
    Flow screen(inner, 2, chosen, owned);
    if (!view.whosePick.empty())
        screen.Note(view.whosePick, Style::Status);
    std::vector<Flow> popups;
    // A popup's text is four columns narrower than the screen's for its frame, "| " and " |". It
    // starts at column 4: the margin of 2 and the frame's left 2.
    for (std::size_t p = 0; p < view.popups.size(); ++p)
        popups.emplace_back(inner - 4, 4, chosen, owned);
    for (const GameView::Item& item : view.items) {
        if (item.number == 0 && item.owner > 0)
            continue;
        // Items behind a popup keep only their text, in one summary line. Their controls get no
        // number and no place, so the highlight cannot reach them.
        if (item.behind) {
            behind.push_back(ExpandTabs(item.text, 0));
            continue;
        }
        // Only unnumbered items are left to the panel; a control belonging to the fight still goes
        // on to be listed.
        if (item.fight && item.number == 0 && view.fight)
            continue;  // the fight's panel shows it
        if (item.popup >= 0 && static_cast<std::size_t>(item.popup) < popups.size())
            popups[static_cast<std::size_t>(item.popup)].Add(item);
        else
            screen.Add(item);
    }

    std::vector<Row> body;
    int chosenRow = -1;
    auto append = [&](Block block, int indent, bool framed, int frameWidth) {
        if (block.rows.empty())
            return;
        const std::string margin(static_cast<std::size_t>(indent), ' ');
        if (framed)
            body.push_back(
                {{margin + "+" + std::string(static_cast<std::size_t>(frameWidth), '-') + "+",
                  Style::Frame}});
        // Taken after the frame's top line, so it is the body row of the block's first row. Places
        // are stored as rows of the whole body, without the title and before scrolling, which lets
        // Neighbour compare controls of the screen and of popups.
        const int first = static_cast<int>(body.size());
        for (const Place& p : block.places)
            places.push_back({p.number, first + p.row, indent + (framed ? 2 : 0) + p.column});
        for (std::size_t i = 0; i < block.rows.size(); ++i) {
            if (static_cast<int>(i) == block.chosenRow)
                chosenRow = static_cast<int>(body.size());
            Row row;
            row.push_back({margin + (framed ? "| " : ""), framed ? Style::Frame : Style::Plain});
            int used = 0;
            for (Span& span : block.rows[i]) {
                used += Columns(span.text);
                row.push_back(std::move(span));
            }
            if (framed) {
                // Fills the row so the right edge lines up. At 40 columns the frame width is 34,
                // so text and filling take 32, and with the two edges the row is 36 wide, as wide
                // as the top line with its corners.
                row.push_back(
                    {std::string(static_cast<std::size_t>(std::max(0, frameWidth - 2 - used)), ' '),
                     Style::Plain});
                row.push_back({" |", Style::Frame});
            }
            body.push_back(std::move(row));
        }
        if (framed)
            body.push_back(
                {{margin + "+" + std::string(static_cast<std::size_t>(frameWidth), '-') + "+",
                  Style::Frame}});
    };

    if (view.fight) {
        for (Row& row : FightRows(*view.fight, w - 2)) {
            row.insert(row.begin(), Span{" ", Style::Plain});
            body.push_back(std::move(row));
        }
        body.push_back({});
    }
    if (!behind.empty()) {
        std::string summary;
        for (const std::string& text : behind)
            summary += (summary.empty() ? "" : " \xC2\xB7 ") + text;
        body.push_back({{Fit("  Behind: " + summary, w), Style::Dim}});
    }
    append(screen.Take(), 2, false, 0);
    for (Flow& popup : popups) {
        Block block = popup.Take();
        // A popup with nothing to show gets neither a frame nor the blank row before it.
        if (block.rows.empty())
            continue;
        body.push_back({});
        append(std::move(block), 2, true, inner - 2);
    }

    const std::vector<std::string> foot = FootRows(view, Fighting(view), w);

    // The body scrolls only as far as it must to keep the chosen control in sight (above the
    // "(more)" of the last row), so the screen's heading stays while it can.
    const int room = std::max(1, height - 2 - static_cast<int>(foot.size()));
    int first = 0;
    // The chosen row is put second to last because "(more)" may take the last. With room for 21 of
    // 30 rows and row 22 chosen, the first row shown is 3, row 23 becomes "(more)" and row 22
    // stands just above it. The upper limit keeps the body's end from scrolling past the bottom.
    if (static_cast<int>(body.size()) > room && chosenRow > room - 2)
        first =
            std::clamp(chosenRow - std::max(room - 2, 0), 0, static_cast<int>(body.size()) - room);
    for (int i = first; i < std::min(static_cast<int>(body.size()), first + room); ++i) {
        // The marks replace body rows and do not add any, so the body never takes more than its
        // room.
        if ((i == first && first > 0) ||
            (i == first + room - 1 && first + room < static_cast<int>(body.size())))
            rows.push_back({{"  (more)", Style::Dim}});
        else
            rows.push_back(body[static_cast<std::size_t>(i)]);
    }
    // Blank rows push the foot and the status down to the terminal's last rows when the body is
    // short.
    while (static_cast<int>(rows.size()) < height - 1 - static_cast<int>(foot.size()))
        rows.push_back({});

    for (const std::string& line : foot)
        rows.push_back({{Fit(" " + line, w), Style::Dim}});
    // Added even when there is no status, so the number of rows stays equal to the height.
    rows.push_back({{Fit(status.empty() ? "" : " " + status, w), Style::Status}});
    return rows;
}
