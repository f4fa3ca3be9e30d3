#include "app/TerminalLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/PlayerKeys.h"

namespace {

using Style = TerminalLayout::Style;
using Span = TerminalLayout::Span;
using Row = TerminalLayout::Row;

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text cut to `columns`, an ellipsis marking the cut.
std::string Fit(const std::string& text, int columns) {
    if (columns <= 0)
        return {};
    if (TerminalLayout::Columns(text) <= columns)
        return text;
    std::string out;
    int taken = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!Continuation(text[i]) && ++taken > columns - 1)
            break;
        out += text[i];
    }
    return out + "\xE2\x80\xA6";
}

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
        if (!row.empty() &&
            TerminalLayout::Columns(row) + 1 + TerminalLayout::Columns(word) > columns) {
            rows.push_back(row);
            row.clear();
        }
        row += (row.empty() ? "" : " ") + word;
    }
    if (!row.empty() || rows.empty())
        rows.push_back(row);
    for (std::string& r : rows)
        r = Fit(r, columns);
    return rows;
}

// Rows of a section (the screen, or one popup) and the row of its chosen control.
struct Block {
    std::vector<Row> rows;
    int chosenRow = -1;
};

class Flow {
public:
    Flow(int columns, int chosen, const std::map<int, std::string>& owned)
        : columns_(std::max(columns, 8)), chosen_(chosen), owned_(owned) {}

    void Add(const GameView::Item& item) {
        if (item.number > 0) {
            std::string cell = fmt::format("[{}] {}", item.number, item.text);
            if (auto it = owned_.find(item.number); it != owned_.end())
                cell += " (" + it->second + ")";
            cells_.push_back({std::move(cell), item.number});
            return;
        }
        EndRun();
        for (std::string& row : Wrap(item.text, columns_))
            block_.rows.push_back({{std::move(row), Style::Plain}});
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
        const int cellWidth = std::min(columns_, widest + 3);
        const int perRow = std::max(1, columns_ / cellWidth);
        for (std::size_t i = 0; i < cells_.size(); i += static_cast<std::size_t>(perRow)) {
            Row row;
            for (std::size_t j = i; j < std::min(cells_.size(), i + perRow); ++j) {
                const Cell& c = cells_[j];
                const bool chosen = c.number == chosen_;
                if (chosen)
                    block_.chosenRow = static_cast<int>(block_.rows.size());
                const std::string text = Fit(c.text, cellWidth - 1);
                row.push_back({text, chosen ? Style::Chosen : Style::Plain});
                const int gap = cellWidth - TerminalLayout::Columns(text);
                if (j + 1 < std::min(cells_.size(), i + perRow) && gap > 0)
                    row.push_back({std::string(static_cast<std::size_t>(gap), ' '), Style::Plain});
            }
            block_.rows.push_back(std::move(row));
        }
        cells_.clear();
    }

    int columns_;
    int chosen_;
    const std::map<int, std::string>& owned_;
    std::vector<Cell> cells_;
    Block block_;
};

std::string Bar(float fill, int width, bool fromRight) {
    const float clamped = std::clamp(std::isnan(fill) ? 0.0f : fill, 0.0f, 1.0f);
    const int full = static_cast<int>(std::lround(clamped * static_cast<float>(width)));
    const std::string filled(static_cast<std::size_t>(full), '#');
    const std::string empty(static_cast<std::size_t>(width - full), '-');
    return "[" + (fromRight ? empty + filled : filled + empty) + "]";
}

int Percent(float fill) {
    return static_cast<int>(
        std::lround(std::clamp(std::isnan(fill) ? 0.0f : fill, 0.0f, 1.0f) * 100));
}

// A row with a left part, a centred part and a right part.
Row Spread(const std::string& left, const std::string& middle, const std::string& right, int width,
           Style style = Style::Plain) {
    width = std::max(width, 1);
    // Built by columns so the parts keep their places whatever their lengths.
    std::vector<std::string> cells(static_cast<std::size_t>(width), " ");
    auto put = [&](const std::string& text, int at) {
        int column = at;
        for (std::size_t i = 0; i < text.size() && column < width;) {
            std::size_t n = 1;
            while (i + n < text.size() && Continuation(text[i + n]))
                ++n;
            if (column >= 0)
                cells[static_cast<std::size_t>(column)] = text.substr(i, n);
            i += n;
            ++column;
        }
    };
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

    // The arena: each fighter's number with an arrow the way it faces, on the ground or above.
    const int inside = std::max(10, width - 2);
    std::string air(static_cast<std::size_t>(inside), ' ');
    std::string ground(static_cast<std::size_t>(inside), '_');
    const float span = fight.right > fight.left ? fight.right - fight.left : 1.0f;
    auto place = [&](const FightView::Side& s, char digit) {
        const float share = std::clamp((s.x - fight.left) / span, 0.0f, 1.0f);
        const int at = static_cast<int>(std::lround(share * static_cast<float>(inside - 1)));
        const std::string mark = s.facing >= 0 ? std::string{digit, '>'} : std::string{'<', digit};
        const int start = std::clamp(s.facing >= 0 ? at : at - 1, 0, inside - 2);
        (s.airborne ? air : ground).replace(static_cast<std::size_t>(start), 2, mark);
    };
    place(p1, '1');
    place(p2, '2');
    fight.DrawShots(air, ground);
    rows.push_back({{" " + air, Style::Plain}});
    rows.push_back({{"|" + ground + "|", Style::Plain}});

    const std::string alert = fight.paused && fight.alert.empty() ? "Paused" : fight.alert;
    rows.push_back(Spread("", alert, "", width, Style::Alert));
    rows.push_back(Spread(p1.alert.empty() ? "" : "Player 1: " + p1.alert, "",
                          p2.alert.empty() ? "" : "Player 2: " + p2.alert, width, Style::Alert));
    return rows;
}

}  // namespace

int TerminalLayout::Columns(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (!Continuation(c))
            ++n;
    return n;
}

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
    const int w = std::max(width, 20);
    const int inner = w - 4;

    // Labels inside a control go with it; the rest by where they lie.
    std::map<int, std::string> owned;
    for (const GameView::Item& item : view.items)
        if (item.number == 0 && item.owner > 0) {
            std::string& texts = owned[item.owner];
            texts += (texts.empty() ? "" : " ") + item.text;
        }
    std::vector<std::string> behind;
    Flow screen(inner, chosen, owned);
    std::vector<Flow> popups;
    for (std::size_t p = 0; p < view.popups.size(); ++p)
        popups.emplace_back(inner - 4, chosen, owned);
    for (const GameView::Item& item : view.items) {
        if (item.number == 0 && item.owner > 0)
            continue;
        if (item.behind) {
            behind.push_back(item.text);
            continue;
        }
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
        if (block.rows.empty())
            continue;
        body.push_back({});
        append(std::move(block), 2, true, inner - 2);
    }

    std::vector<Row> rows;
    std::string title =
        " fightgame  " + (view.scene.empty() ? std::string("(no scene)") : view.scene);
    if (!view.screen.empty())
        title += " / " + view.screen;
    if (!view.popups.empty())
        title += " / " + view.popups.back();
    if (!view.advert.empty())
        title += " / " + view.advert;
    rows.push_back({{Pad(Fit(title, w), w), Style::Title}});

    // The body scrolls to keep the chosen control in sight.
    const int room = std::max(1, height - 3);
    int first = 0;
    if (static_cast<int>(body.size()) > room && chosenRow >= 0)
        first = std::clamp(chosenRow - room / 2, 0, static_cast<int>(body.size()) - room);
    for (int i = first; i < std::min(static_cast<int>(body.size()), first + room); ++i) {
        if ((i == first && first > 0) ||
            (i == first + room - 1 && first + room < static_cast<int>(body.size())))
            rows.push_back({{"  (more)", Style::Dim}});
        else
            rows.push_back(body[static_cast<std::size_t>(i)]);
    }
    while (static_cast<int>(rows.size()) < height - 2)
        rows.push_back({});

    const bool fighting = view.fight && !view.fight->paused && view.popups.empty();
    const std::string keys = fighting
                                 ? std::string(PlayerKeys::kBindings) + "   Ctrl-C: quit"
                                 : "Number or arrows and Enter: press   Esc: back   Ctrl-C: quit";
    rows.push_back({{Fit(" " + keys, w), Style::Dim}});
    rows.push_back({{Fit(status.empty() ? "" : " " + status, w), Style::Status}});
    return rows;
}
