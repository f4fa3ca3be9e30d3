/*
 * Feeds terminal byte sequences to TerminalKeys and compares the keys it hands back. Feed takes
 * bytes with the time they came in, Flush settles what is still unfinished at a given time, and
 * Take hands over the keys read so far. Parse runs the three in one go for the table of complete
 * sequences; the other tests call them one by one to see the state in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TerminalKeys.h"

namespace {

using Key = TerminalKeys::Key;
using Name = TerminalKeys::Name;
using Kind = TerminalKeys::Kind;

Key Named(Name name, Kind kind = Kind::Press) {
    Key key;
    key.name = name;
    key.kind = kind;
    return key;
}

Key Char(char32_t c, Kind kind = Kind::Press, bool ctrl = false, bool alt = false) {
    Key key;
    key.character = c;
    key.kind = kind;
    key.ctrl = ctrl;
    key.alt = alt;
    return key;
}

// The flush comes a second after the bytes, so an escape still waiting for more is settled before
// Take.
std::vector<Key> Parse(const std::string& bytes) {
    TerminalKeys keys;
    keys.Feed(bytes, 0.0);
    keys.Flush(1.0);
    return keys.Take();
}

// Byte sequences as terminals send them: without the keyboard enhancement (xterm, the Linux
// console, rxvt, tmux), and with it (key events with their press, repeat and release).
TEST(TerminalKeysTest, RecordedSequencesReadAsTheirKeys) {
    struct Case {
        const char* what;
        // A hex escape takes in every hex digit after it, so a sequence where a digit or a letter
        // from a to f directly follows \x1b must be split into two literals.
        std::string bytes;
        std::vector<Key> keys;
    };
    // In a key event the first number is the character, the one after the semicolon is 1 plus the
    // modifiers and the one after the colon is the kind: 97;1:3 is a without modifiers, released,
    // and 99;5 is c with Ctrl (1 + 4).
    const std::vector<Case> cases = {
        {"arrows",
         "\x1b[A\x1b[B\x1b[C\x1b[D",
         {Named(Name::Up), Named(Name::Down), Named(Name::Right), Named(Name::Left)}},
        {"application-mode arrows", "\x1bOA\x1bOD", {Named(Name::Up), Named(Name::Left)}},
        {"a modified arrow", "\x1b[1;5C", {[] {
             Key k = Named(Name::Right);
             k.ctrl = true;
             return k;
         }()}},
        {"F1 three ways",
         "\x1bOP\x1b[11~\x1b[P",
         {Named(Name::F1), Named(Name::F1), Named(Name::F1)}},
        {"Tab, Shift-Tab, Enter, Backspace",
         "\t\x1b[Z\r\x7f",
         {Named(Name::Tab), Named(Name::BackTab), Named(Name::Enter), Named(Name::Backspace)}},
        {"letters, digits and the help key", "zq7?", {Char('z'), Char('q'), Char('7'), Char('?')}},
        {"UTF-8", "\xc3\xb1\xe2\x82\xac", {Char(0xF1), Char(0x20AC)}},
        {"Alt and a letter", "\x1bx", {Char('x', Kind::Press, false, true)}},
        {"other numbered keys are left out", "\x1b[3~\x1b[5~a", {Char('a')}},
        {"a key event's press, repeat and release",
         "\x1b[97u\x1b[97;1:2u\x1b[97;1:3u",
         {Char('a'), Char('a', Kind::Repeat), Char('a', Kind::Release)}},
        {"an arrow's press and release as key events",
         "\x1b[1;1:1D\x1b[1;1:3D",
         {Named(Name::Left), Named(Name::Left, Kind::Release)}},
        {"Enter, Escape, Tab and Backspace as key events",
         "\x1b[13u\x1b[27u\x1b[9u\x1b[127u",
         {Named(Name::Enter), Named(Name::Escape), Named(Name::Tab), Named(Name::Backspace)}},
        {"Shift-Tab and Shift-/ as key events",
         "\x1b[9;2u\x1b[47;2u",
         {Named(Name::BackTab), Char('?')}},
        {"Ctrl-C as a key event", "\x1b[99;5u", {Char('c', Kind::Press, true)}},
        {"a modifier alone is no key", "\x1b[57441u\x1b[57441;2:3u", {}},
        {"the terminal's answers are no keys", "\x1b[?1u\x1b[?62;22c", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.bytes), c.keys) << c.what;
}

TEST(TerminalKeysTest, TheAnswerToTheQueryTellsWhetherReleasesComeAtAll) {
    TerminalKeys plain;
    plain.Feed("\x1b[?62;22c", 0.0);
    EXPECT_TRUE(plain.Answered());
    EXPECT_FALSE(plain.Enhanced());

    TerminalKeys enhanced;
    // A report of 0 is enough: what counts is that the terminal answers this query at all, not the
    // value it gives.
    enhanced.Feed("\x1b[?0u", 0.0);
    enhanced.Feed("\x1b[?62;22c", 0.0);
    EXPECT_TRUE(enhanced.Enhanced());
}

TEST(TerminalKeysTest, ASequenceSplitAcrossReadsWaitsForItsRest) {
    TerminalKeys keys;
    keys.Feed("\x1b[", 0.0);
    keys.Feed("1;1:3", 0.001);
    EXPECT_TRUE(keys.Take().empty());
    // This read ends the arrow and begins a two-byte character: the arrow is handed over at once,
    // while 0xC3 waits for 0xB1.
    keys.Feed("A\xc3", 0.002);
    EXPECT_EQ(keys.Take(), std::vector<Key>{Named(Name::Up, Kind::Release)});
    keys.Feed("\xb1", 0.003);
    EXPECT_EQ(keys.Take(), std::vector<Key>{Char(0xF1)});
}

TEST(TerminalKeysTest, ALoneEscapeIsTheEscapeKeyOnceNothingFollows) {
    TerminalKeys keys;
    keys.Feed("\x1b", 0.0);
    keys.Flush(TerminalKeys::kEscapeWait / 2);
    EXPECT_TRUE(keys.Take().empty());
    // The wait is over at exactly kEscapeWait, not only after it.
    keys.Flush(TerminalKeys::kEscapeWait);
    EXPECT_EQ(keys.Take(), std::vector<Key>{Named(Name::Escape)});
    // An unfinished sequence does not hold the keys after it back for ever.
    keys.Feed("\x1b[12", 1.0);
    // If the unfinished bytes were kept past this flush, z would be read as the final letter of
    // their sequence.
    keys.Flush(2.0);
    keys.Feed("z", 2.0);
    EXPECT_EQ(keys.Take(), std::vector<Key>{Char('z')});
}

}  // namespace
