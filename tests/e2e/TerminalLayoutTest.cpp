/*
 * Lays out hand-made views without running the game and checks the resulting rows, mostly as plain
 * text. Label and Control build the items of a view, while Lines and CountOf take the text apart
 * again. The highlight and the status belong to the layout and not to the view, so a test sets
 * them before it calls LayOut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TerminalLayout.h"

namespace {

// With popup at -1 the item belongs to the screen itself; otherwise it is the index of its popup
// in view.popups. The behind flag marks an item that an open popup covers.
GameView::Item Label(std::string text, int popup = -1, bool behind = false) {
    GameView::Item item;
    item.text = std::move(text);
    item.popup = popup;
    item.behind = behind;
    return item;
}

// A control is a label with a number, the one shown in brackets and typed to press it.
GameView::Item Control(std::string text, int number, int popup = -1) {
    GameView::Item item = Label(std::move(text), popup);
    item.number = number;
    return item;
}

// Keeps only lines that end in a line break: "a\nb" gives just "a". The last entry is thus the
// last finished row.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class TerminalLayoutTest : public ::testing::Test {
protected:
    std::string Screen(const GameView& view) { return TerminalLayout::Text(layout.LayOut(view)); }

    TerminalLayout layout;
};

TEST_F(TerminalLayoutTest, LabelsTakeARowAndControlsFlowInColumnsWithTheHighlight) {
    GameView view;
    view.scene = "MainMenu";
    view.screen = "MainScreen";
    view.items = {Label("Choose a mode"), Control("Versus", 1), Control("Story", 2),
                  Control("Local network", 3), Control("Collection", 4)};
    // This is the number of a control, not its index in the items: 2 is Story, which stands third
    // in the list.
    layout.chosen = 2;
    const auto rows = layout.LayOut(view);
    const std::string text = TerminalLayout::Text(rows);
    // The rows fill the screen exactly, however few items there are.
    ASSERT_EQ(static_cast<int>(rows.size()), layout.height);
    EXPECT_NE(text.find("fightgame  MainMenu / MainScreen"), std::string::npos) << text;
    EXPECT_NE(text.find("  Choose a mode\n"), std::string::npos) << text;
    // All four side by side on one row of 80 columns, numbered left to right.
    const auto lines = Lines(text);
    const auto row = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.find("[1] Versus") != std::string::npos;
    });
    ASSERT_NE(row, lines.end());
    EXPECT_LT(row->find("[1] Versus"), row->find("[2] Story"));
    EXPECT_LT(row->find("[3] Local network"), row->find("[4] Collection"));
    // The highlight is a style and does not show in the plain text, so the spans themselves are
    // searched. Exactly one may carry it.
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
    for (int i = 0; i < 50; ++i)
        view.items.push_back(Label("Card " + std::to_string(i), -1, true));
    view.items.push_back(Label("Shivra Ulleth", 0));
    view.items.push_back(Control("Close", 1, 0));
    view.items.push_back(Control("Upgrade", 2, 0));
    GameView::Item price = Label("50", 0);
    // The owner is the number of the control a label belongs to. Both labels name control 2, so
    // they are joined in its brackets in the order they were added: "50" and "gems" become "(50
    // gems)".
    price.owner = 2;
    GameView::Item unit = Label("gems", 0);
    unit.owner = 2;
    view.items.push_back(price);
    view.items.push_back(unit);
    const std::string text = Screen(view);
    EXPECT_EQ(CountOf(text, "Behind:"), 1) << text;
    // The search text also fits Card 40 to Card 49, so a full list would give 11 hits. One hit
    // means the summary stops before them.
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
    name.fight = true;
    view.items = {Control("Pause", 1), name};
    // Marks Pause as part of the fight interface too. Unlike the name label, a control has to stay
    // listed, since the player needs its number.
    view.items[0].fight = true;
    FightView fight;
    // Life is a fraction, so 0.5 shows as " 50%". One round won out of the two needed gives "*-".
    // Facing is 1 for right and -1 for left, drawn as "1>" and "<2", and the flag before it tells
    // whether the fighter is in the air.
    fight.player1 = {"Valdrin", 0.5f, 0.25f, 1, -10, false, 1, ""};
    fight.player2 = {"Valdrin", 1.0f, 0.0f, 0, 10, true, -1, "Valdrin Wins!"};
    // The arena's edges, in the same units as the fighters' positions, so -10 and 10 stand on
    // either side of the middle.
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
    // Player 2's side is mirrored: the percentage comes before the bar, as the name comes before
    // "Player 2".
    EXPECT_NE(text.find("100% [####"), std::string::npos) << text;
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    EXPECT_NE(text.find("Round 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Rounds *-"), std::string::npos) << text;
    EXPECT_NE(text.find("1>"), std::string::npos) << text;
    EXPECT_NE(text.find("<2"), std::string::npos) << text;
    EXPECT_NE(text.find("Player 2: Valdrin Wins!"), std::string::npos) << text;
    EXPECT_NE(text.find("[1] Pause"), std::string::npos) << text;
    // The interface's own labels are drawn by the panel, not listed again.
    EXPECT_EQ(CountOf(text, "Valdrin"), 3) << text;
    EXPECT_NE(text.find("Buttons 1-4: Z X C V or J K L I"), std::string::npos) << text;
    // Player 2 is in the air, player 1 on the ground.
    const auto lines = Lines(text);
    const auto ground = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.find("|___") != std::string::npos;
    });
    ASSERT_NE(ground, lines.end());
    EXPECT_NE(ground->find("1>"), std::string::npos);
    // The air is the row directly above the ground, so the ground must not be the first row.
    EXPECT_NE((ground - 1)->find("<2"), std::string::npos);
}

TEST_F(TerminalLayoutTest, ALongListScrollsToTheHighlightAndTheStatusIsAtTheBottom) {
    GameView view;
    // Sixty long names need more rows than the screen has, which forces the list to scroll.
    for (int i = 1; i <= 60; ++i)
        view.items.push_back(Control("A rather long card name " + std::to_string(i), i));
    layout.chosen = 58;
    layout.status = "Warning: the shop is missing";
    const auto rows = layout.LayOut(view);
    const std::string text = TerminalLayout::Text(rows);
    EXPECT_EQ(static_cast<int>(rows.size()), layout.height);
    EXPECT_NE(text.find("[58] A rather long card name 58"), std::string::npos) << text;
    // The opening bracket matters: without it, "1] A rather" would also match numbers such as 51.
    EXPECT_EQ(text.find("[1] A rather"), std::string::npos) << text;
    EXPECT_NE(text.find("(more)"), std::string::npos);
    // The status keeps the bottom row even when the list is too long for the screen.
    EXPECT_EQ(Lines(text).back(), " Warning: the shop is missing");
}

}  // namespace
