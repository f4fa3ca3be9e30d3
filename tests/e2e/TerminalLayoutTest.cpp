/*
 * Builds small GameView values by hand and checks the screen that TerminalLayout makes of them.
 * LayOut turns a view into rows of styled spans and Text flattens the rows to lines, so most tests
 * search the text and turn to the spans only for the highlight. The layout's fields (width,
 * height, chosen, status, help) are inputs that must be set before LayOut; places is an output it
 * leaves behind, which Neighbour then uses to move the highlight. The arena, the tab stops and the
 * minimum size are also tested directly through static functions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/TerminalLayout.h"

namespace {

// A popup of -1 puts the item on the screen itself; 0 or more is the index of its popup in
// view.popups. The item gets no number, which is what keeps it a label.
GameView::Item Label(std::string text, int popup = -1, bool behind = false) {
    GameView::Item item;
    item.text = std::move(text);
    item.popup = popup;
    item.behind = behind;
    return item;
}

GameView::Item Control(std::string text, int number, int popup = -1) {
    GameView::Item item = Label(std::move(text), popup);
    item.number = number;
    return item;
}

// Splits at newlines and keeps blank lines as empty strings. Text after the last newline is left
// out, so back() is the last finished line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The search goes on one character after each match, so overlapping matches count too. A part that
// begins longer words counts there as well: "Card 4" is also found in "Card 40".
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class TerminalLayoutTest : public ::testing::Test {
protected:
    // Lays the view out afresh on each call, so a change to the layout's fields shows in the next
    // call.
    std::string Screen(const GameView& view) { return TerminalLayout::Text(layout.LayOut(view)); }

    TerminalLayout layout;
};

TEST_F(TerminalLayoutTest, LabelsTakeARowAndControlsFlowInColumnsWithTheHighlight) {
    GameView view;
    view.scene = "MainMenu";
    view.screen = "MainScreen";
    view.items = {Label("Choose a mode"), Control("Versus", 1), Control("Story", 2),
                  Control("Local network", 3), Control("Collection", 4)};
    // The highlight is named by the control's number, not by its index in items: 2 is Story, which
    // stands at index 2 only because a label comes first.
    layout.chosen = 2;
    // The rows are kept beside the text because the highlight is a span's style, which the plain
    // text does not show.
    const auto rows = layout.LayOut(view);
    const std::string text = TerminalLayout::Text(rows);
    ASSERT_EQ(static_cast<int>(rows.size()), layout.height);
    // The title names the game, not the scene's or the screen's class.
    EXPECT_EQ(Lines(text).front().find(" fightgame"), 0u) << text;
    EXPECT_EQ(text.find("MainScreen"), std::string::npos) << text;
    EXPECT_NE(text.find("  Choose a mode\n"), std::string::npos) << text;
    // All four side by side on one row of 80 columns, numbered left to right.
    const auto lines = Lines(text);
    const auto row = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.find("[1] Versus") != std::string::npos;
    });
    // Stops the test here when the row is missing, since the lines below dereference it.
    ASSERT_NE(row, lines.end());
    EXPECT_LT(row->find("[1] Versus"), row->find("[2] Story"));
    EXPECT_LT(row->find("[3] Local network"), row->find("[4] Collection"));
    // Exactly one span may carry the highlight, and it must cover the number and the label
    // together.
    int chosen = 0;
    for (const auto& r : rows)
        for (const auto& span : r)
            if (span.style == TerminalLayout::Style::Chosen) {
                ++chosen;
                EXPECT_EQ(span.text, "[2] Story");
            }
    EXPECT_EQ(chosen, 1);
    EXPECT_NE(text.find("Number or arrows and Enter: press"), std::string::npos);
}

TEST_F(TerminalLayoutTest, APopupIsFramedOverOneRowThatSumsUpWhatLiesBehind) {
    GameView view;
    view.scene = "MainMenu";
    view.popups = {"CollectionCharacterPopUp"};
    // Fifty cards are far more than one row holds, so the summary has to cut them short: Card 4
    // still appears and Card 49 does not.
    for (int i = 0; i < 50; ++i)
        view.items.push_back(Label("Card " + std::to_string(i), -1, true));
    view.items.push_back(Label("Shivra Ulleth", 0));
    view.items.push_back(Control("Close", 1, 0));
    view.items.push_back(Control("Upgrade", 2, 0));
    // Labels owned by control 2 are folded into its cell in the order they come: 50 and gems
    // become "[2] Upgrade (50 gems)".
    GameView::Item price = Label("50", 0);
    price.owner = 2;
    GameView::Item unit = Label("gems", 0);
    unit.owner = 2;
    view.items.push_back(price);
    view.items.push_back(unit);
    const std::string text = Screen(view);
    EXPECT_EQ(CountOf(text, "Behind:"), 1) << text;
    EXPECT_EQ(CountOf(text, "Card 4"), 1) << text;  // once, in the summary, not a list
    EXPECT_EQ(text.find("Card 49"), std::string::npos) << text;
    EXPECT_NE(text.find("| Shivra Ulleth"), std::string::npos) << text;
    EXPECT_NE(text.find("[2] Upgrade (50 gems)"), std::string::npos) << text;
    EXPECT_NE(text.find("  +---"), std::string::npos) << text;
}

TEST_F(TerminalLayoutTest, TheFightPanelShowsBothSidesTheArenaAndTheAlertsWithTheirSides) {
    GameView view;
    view.scene = "FenraTrainingRoom";
    GameView::Item name = Label("Valdrin");
    // Marked as part of the fight's own interface, the label is not listed again. Valdrin then
    // appears three times: the two names in the panel and player 2's alert.
    name.fight = true;
    view.items = {Control("Pause", 1), name};
    view.items[0].fight = true;
    FightView fight;
    // These values are set by position, so a field added to the struct in between would shift the
    // ones after it. Here 0.5 is the life shown as 50%, 1 is the round won, drawn as *- with two
    // to win, and -10 is the place in an arena from -38 to 38.
    fight.player1 = {"Valdrin", 0.5f, 0.25f, 1, -10, false, 1, "", "Jab"};
    fight.player2 = {"Valdrin", 1.0f, 0.0f, 0, 10, true, -1, "Valdrin Wins!", "blocks"};
    fight.events = {"Player 2: Kick hits", "Player 1: Jab blocked"};
    fight.stage = "Harbor Nine Docks";
    fight.left = -38;
    fight.right = 38;
    fight.timer = "42";
    fight.round = 2;
    fight.roundsToWin = 2;
    view.fight = fight;
    const std::string text = Screen(view);
    EXPECT_NE(text.find("Player 1  Valdrin"), std::string::npos) << text;
    EXPECT_NE(text.find("Valdrin  Player 2"), std::string::npos) << text;
    EXPECT_NE(text.find(" 50%"), std::string::npos) << text;
    EXPECT_NE(text.find("100% [####"), std::string::npos) << text;
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    EXPECT_NE(text.find("Round 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Rounds *-"), std::string::npos) << text;
    EXPECT_NE(text.find("1>"), std::string::npos) << text;
    EXPECT_NE(text.find("<2"), std::string::npos) << text;
    EXPECT_NE(text.find("Player 2: Valdrin Wins!"), std::string::npos) << text;
    // Pause is marked as part of the fight too, yet as a control it must stay listed with its
    // number.
    EXPECT_NE(text.find("[1] Pause"), std::string::npos) << text;
    // The interface's own labels are drawn by the panel, not listed again.
    EXPECT_EQ(CountOf(text, "Valdrin"), 3) << text;
    // The foot says what the buttons do.
    for (const char* key : {"Z or J: jab", "X or K: kick", "C or L: special (half gauge)",
                            "V or I: ultimate (full gauge)", "hold back: block", "?: help"})
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    EXPECT_EQ(text.find("Esc: back"), std::string::npos) << text;
    EXPECT_NE(Lines(text).front().find("Harbor Nine Docks"), std::string::npos) << text;
    // Player 2 is in the air, player 1 on the ground; what each does is below the arena, under
    // its mark, and the latest events after it.
    const auto lines = Lines(text);
    // The ground row is the anchor for the checks below: the row above it holds marks in the air,
    // the next one down the states, and the one after that the events.
    const auto ground = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.find("|___") != std::string::npos;
    });
    ASSERT_NE(ground, lines.end());
    EXPECT_NE(ground->find("1>"), std::string::npos);
    EXPECT_NE((ground - 1)->find("<2"), std::string::npos);
    const std::string& states = *(ground + 1);
    ASSERT_NE(states.find("Jab"), std::string::npos) << text;
    ASSERT_NE(states.find("blocks"), std::string::npos) << text;
    // The positions are unsigned, so they are cast before the subtraction; a state that begins
    // left of its mark would otherwise give a huge difference instead of a small negative one.
    EXPECT_LT(std::abs(static_cast<int>(states.find("Jab")) - static_cast<int>(ground->find("1>"))),
              4);
    EXPECT_LT(std::abs(static_cast<int>(states.find("blocks")) -
                       static_cast<int>((ground - 1)->find("<2"))),
              6);
    EXPECT_NE((ground + 2)->find("Player 2: Kick hits   Player 1: Jab blocked"), std::string::npos)
        << text;
}

// In close combat the marks would share cells: both stay whole, in the order the fighters stand.
TEST_F(TerminalLayoutTest, FightersInCloseCombatKeepBothMarks) {
    struct Case {
        float x1, x2;
        int facing1, facing2;
        const char* ground;  // the marks as they must read, left to right
    };
    // A fighter facing right is drawn with > after the number, one facing left with < before it.
    // The arena is 76 units wide, so at 118 columns a unit is about 1.5 columns and marks of two
    // cells collide in each of these cases. At equal places player 1 stands on the left, and at
    // -38 and 38 the marks must be moved apart without leaving the arena.
    for (const Case& c : {Case{0.0f, 0.5f, 1, -1, "1><2"}, Case{0.0f, 0.0f, 1, -1, "1><2"},
                          Case{0.5f, 0.0f, -1, 1, "2><1"}, Case{-1.0f, 0.0f, 1, -1, "1><2"},
                          Case{-38.0f, -38.0f, 1, -1, "1><2"}, Case{38.0f, 38.0f, 1, -1, "1><2"},
                          Case{0.0f, 0.5f, 1, 1, "1>2>"}}) {
        FightView fight;
        fight.left = -38;
        fight.right = 38;
        fight.player1.x = c.x1;
        fight.player1.facing = c.facing1;
        fight.player1.state = "down";
        fight.player2.x = c.x2;
        fight.player2.facing = c.facing2;
        fight.player2.state = "Shield Shove";
        // The narrower the arena, the more places fall on the same cell, so each case is tried at
        // three widths.
        for (const int width : {118, 78, 58}) {
            const auto rows = TerminalLayout::ArenaRows(fight, width);
            ASSERT_EQ(rows.size(), 3u);
            // Text takes a list of rows, so the single ground row is wrapped in one; the row
            // before it is the air and the one after it the states.
            const std::string ground = TerminalLayout::Text({rows[1]});
            EXPECT_NE(ground.find(c.ground), std::string::npos)
                << c.x1 << " " << c.x2 << " at " << width << "\n"
                << ground;
            // The states stand under the marks and would overlap as they do, so both must still be
            // readable in full.
            const std::string states = TerminalLayout::Text({rows[2]});
            EXPECT_NE(states.find("down"), std::string::npos) << states;
            EXPECT_NE(states.find("Shield Shove"), std::string::npos) << states;
        }
    }
}

TEST_F(TerminalLayoutTest, ALongListScrollsToTheHighlightAndTheStatusIsAtTheBottom) {
    GameView view;
    for (int i = 1; i <= 60; ++i)
        view.items.push_back(Control("A rather long card name " + std::to_string(i), i));
    // Control 58 of 60 lies beyond the first screenful, so the list has to scroll until it shows;
    // the first card then drops out at the top.
    layout.chosen = 58;
    layout.status = "Warning: the shop is missing";
    const auto rows = layout.LayOut(view);
    const std::string text = TerminalLayout::Text(rows);
    EXPECT_EQ(static_cast<int>(rows.size()), layout.height);
    EXPECT_NE(text.find("[58] A rather long card name 58"), std::string::npos) << text;
    EXPECT_EQ(text.find("[1] A rather"), std::string::npos) << text;
    EXPECT_NE(text.find("(more)"), std::string::npos);
    // The status takes the very last row even while the list above it is cut, with one blank
    // before its text.
    EXPECT_EQ(Lines(text).back(), " Warning: the shop is missing");
}

// A screen taller than the terminal keeps its heading while the highlight fits below it.
TEST_F(TerminalLayoutTest, TheHeadingStaysWhileTheHighlightFits) {
    GameView view;
    view.whosePick = "Now pick the computer's fighter (player 2).";
    view.items = {Label("Versus"), Control("Back", 1), Label("Rook Halloran"),
                  Control("Aleatorio", 2), Control("Rook Halloran", 3)};
    // These six labels stand between controls 3 and 4 and push the last two controls out of a
    // screen 12 rows high.
    for (const char* bar : {"Energy", "10/10", "Gems", "50", "Heals", "x0"})
        view.items.push_back(Label(bar));
    view.items.push_back(Control("Open settings", 4));
    view.items.push_back(Control("Open the shop", 5));
    layout.width = 40;
    layout.height = 12;
    // The first three controls fit below the heading, so moving among them must not scroll it
    // away.
    for (const int chosen : {1, 2, 3}) {
        layout.chosen = chosen;
        const std::string text = Screen(view);
        EXPECT_NE(text.find("Now pick the computer's fighter"), std::string::npos) << text;
        EXPECT_NE(text.find("[" + std::to_string(chosen) + "]"), std::string::npos) << text;
    }
    // The last control does not fit together with all that stands above it. Here the highlight
    // comes first: it must show, and (more) must say that something is hidden.
    layout.chosen = 5;
    const std::string text = Screen(view);
    EXPECT_NE(text.find("[5] Open the shop"), std::string::npos) << text;
    EXPECT_NE(text.find("(more)"), std::string::npos) << text;
}

// Statistics written with tab stops, in a popup, at every size: the terminal would draw each
// tab to its next stop, so the frame's right border must still be where the frame says.
TEST_F(TerminalLayoutTest, TabStopsInAPopupKeepInsideItsFrame) {
    GameView view;
    view.popups = {"VersusModeEndPopup"};
    view.items = {Label("Hits landed \tYou: 3 \tRival: 12", 0),
                  Label("Accuracy \tYou: 40% \tRival: 75%", 0), Control("Retry", 1, 0)};
    // The widths run from roomy down to 40, where the statistics no longer fit on one line and
    // have to wrap inside the frame.
    for (const int width : {120, 80, 64, 41, 40}) {
        layout.width = width;
        layout.height = 24;
        const auto lines = Lines(Screen(view));
        // The column of the frame's right edge, counted from 0 and taken from the lines that begin
        // with its corner. It stays at -1 when no frame is drawn, which the assertion after the
        // loop catches.
        int border = -1;
        for (const std::string& line : lines) {
            ASSERT_EQ(line.find('\t'), std::string::npos) << line;
            ASSERT_LE(TerminalLayout::Columns(line), width) << line;
            if (line.rfind("  +", 0) == 0)
                border = TerminalLayout::Columns(line) - 1;
        }
        ASSERT_GT(border, 0) << width;
        for (const std::string& line : lines) {
            // Each line of content must end in the same column as the frame's corner. A tab
            // measured wrongly would push the border to the right or pull it in.
            if (line.find("You:") != std::string::npos || line.find("Retry") != std::string::npos) {
                EXPECT_EQ(TerminalLayout::Columns(line) - 1, border) << width << ": " << line;
            }
        }
    }
    // The second argument is the column the text starts in, with stops every 8 columns. From
    // column 0, the tab after a runs from 1 to 8 and becomes 7 spaces; from column 4 it runs from
    // 5 to 8 and becomes 3. An accented letter is two bytes but one column, so from 6 a single
    // space is left.
    EXPECT_EQ(TerminalLayout::ExpandTabs("a\tb", 0), "a       b");
    EXPECT_EQ(TerminalLayout::ExpandTabs("a\tb", 4), "a   b");
    EXPECT_EQ(TerminalLayout::ExpandTabs("\xC3\xA1\tb", 6), "\xC3\xA1 b");
}

// Below the minimum a screen asks for room instead of drawing over itself.
TEST_F(TerminalLayoutTest, ATerminalTooSmallAsksForTheSizeItNeeds) {
    GameView fightView;
    FightView fight;
    fight.player1.name = "Imara Solde";
    fight.player2.name = "Knox Brannigan";
    fight.timer = "99";
    fightView.fight = fight;
    GameView menu;
    menu.items = {Label("Choose a mode"), Control("Versus", 1), Control("Story", 2)};
    struct Case {
        const GameView* view;
        int width, height;
        bool asks;
    };
    // The minimum depends on the view: at 40 x 12 the menu is drawn, while the fight asks for more
    // room. The cases below therefore take the fight's limit from here and try it exactly, one
    // column short and one row short.
    const TerminalLayout::Size least = TerminalLayout::Minimum(fightView);
    EXPECT_GE(least.width, 40);
    for (const Case& c :
         {Case{&fightView, 40, 12, true}, Case{&fightView, 80, 24, false},
          Case{&fightView, 120, 40, false}, Case{&fightView, least.width, least.height, false},
          Case{&fightView, least.width - 1, least.height, true},
          Case{&fightView, least.width, least.height - 1, true}, Case{&menu, 40, 12, false},
          Case{&menu, 30, 12, true}, Case{&menu, 80, 8, true}}) {
        layout.width = c.width;
        layout.height = c.height;
        const auto rows = layout.LayOut(*c.view);
        const std::string text = TerminalLayout::Text(rows);
        std::string words;  // the screen's words, however they are wrapped
        // The request may itself be wrapped on a narrow screen, so the lines are stripped of their
        // indent and joined with single spaces before the search. A blank line has no first
        // character to find; its size is used instead, because substr would throw on npos.
        for (const std::string& line : Lines(text))
            words += (line.empty() ? "" : " ") +
                     line.substr(line.find_first_not_of(' ') == std::string::npos
                                     ? line.size()
                                     : line.find_first_not_of(' '));
        // Even a screen that only asks for room fills the exact height of the terminal.
        EXPECT_EQ(static_cast<int>(rows.size()), c.height);
        const TerminalLayout::Size need = TerminalLayout::Minimum(*c.view);
        const std::string ask = "Make the terminal at least " + std::to_string(need.width) + " x " +
                                std::to_string(need.height);
        // Comparing the two truth values checks both directions: the request must appear where it
        // is due and stay away elsewhere.
        EXPECT_EQ(words.find(ask) != std::string::npos, c.asks)
            << c.width << "x" << c.height << "\n"
            << text;
        // The request replaces the fight, so a fighter's name may not show along with it.
        if (c.asks) {
            EXPECT_EQ(text.find("Knox Brannigan"), std::string::npos) << text;
        }
        for (const std::string& line : Lines(text))
            EXPECT_LE(TerminalLayout::Columns(line), c.width) << line;
    }
}

// Esc is offered only where the popup on display acts on the back key.
TEST_F(TerminalLayoutTest, TheFootOffersEscOnlyWhereTheBackKeyActs) {
    GameView view;
    view.items = {Control("Versus", 1)};
    EXPECT_EQ(Screen(view).find("Esc"), std::string::npos);
    EXPECT_NE(Screen(view).find("q: quit"), std::string::npos);
    view.popups = {"DifficultyLevelPopup"};
    // The foot goes by this flag, which is set together with the popup; without it the first check
    // above found no Esc.
    view.backKey = true;
    EXPECT_NE(Screen(view).find("Esc: back"), std::string::npos);
    // The help lists every key.
    layout.help = true;
    const std::string help = Screen(view);
    for (const char* key : {"Z or J", "X or K", "C or L", "V or I", "Hold back", "? or F1",
                            "Any key closes this help."})
        EXPECT_NE(help.find(key), std::string::npos) << key << "\n" << help;
}

// The arrows follow the controls as they are laid out in rows and columns.
TEST_F(TerminalLayoutTest, ArrowsMoveThroughTheControlsByRowsAndColumns) {
    GameView view;
    view.items = {Control("Versus", 1), Control("Story", 2),
                  Control("Local", 3),  Control("Collection", 4),
                  Control("Shop", 5),   Control("More games", 6),
                  Label("Gems"),        Control("Settings", 7)};
    layout.width = 60;
    // Called for its effect on layout.places; the rows it returns are not needed here.
    layout.LayOut(view);
    const auto places = layout.places;
    // Seven places for eight items: the label Gems takes part in the layout but cannot be reached
    // with the arrows.
    ASSERT_EQ(places.size(), 7u);
    // Rows of 60 columns hold three cells of this width: 1 2 3 / 4 5 6 / 7.
    struct Case {
        int from, across, down, to;
    };
    // Left and right run on through the numbers and wrap: 3 goes on to 4, and 1 goes back to 7. Up
    // and down stop at the edges, so 1 and 7 stay where they are. The last row has no third
    // column, so 6 goes down to 7, the only control there.
    for (const Case& c : {Case{1, 1, 0, 2}, Case{2, 0, 1, 5}, Case{5, 0, -1, 2}, Case{4, 0, 1, 7},
                          Case{7, 0, -1, 4}, Case{6, 0, 1, 7}, Case{3, 1, 0, 4}, Case{1, -1, 0, 7},
                          Case{7, 0, 1, 7}, Case{1, 0, -1, 1}, Case{6, -1, 0, 5}})
        EXPECT_EQ(TerminalLayout::Neighbour(places, c.from, c.across, c.down), c.to)
            << c.from << " " << c.across << "," << c.down;
}

}  // namespace
