#pragma once

#include <string>
#include <string_view>
#include <vector>

// Keys from the bytes a terminal sends: characters (UTF-8), control characters, the escape
// sequences of arrows, F1, Tab and Shift-Tab, and, where the terminal speaks the progressive
// keyboard enhancement, its key events ("CSI code ; modifiers : event u", and arrows as
// "CSI 1 ; modifiers : event A") with their press, repeat and release. The terminal's answer to
// the enhancement query ("CSI ? flags u") tells that it reports releases. Times are seconds of
// the caller's clock.
class TerminalKeys {
public:
    // Asks whether the terminal speaks the enhancement; the device attributes' answer that
    // follows every terminal's answer ends the wait for it.
    static constexpr std::string_view kQuery = "\x1b[?u\x1b[c";
    // Turns it on (disambiguated keys, event types, every key as an escape code), and back to
    // what it was.
    static constexpr std::string_view kEnable = "\x1b[>11u";
    static constexpr std::string_view kRestore = "\x1b[<u";
    // A lone Escape byte is the Escape key once this long has passed with nothing after it.
    static constexpr double kEscapeWait = 0.03;

    enum class Name {
        Character,
        Up,
        Down,
        Left,
        Right,
        Enter,
        Tab,
        BackTab,
        Backspace,
        Escape,
        F1
    };
    enum class Kind { Press, Repeat, Release };
    struct Key {
        Name name = Name::Character;
        char32_t character = 0;  // of a character key (the unshifted one in a key event)
        Kind kind = Kind::Press;
        bool ctrl = false;
        bool alt = false;

        friend bool operator==(const Key&, const Key&) = default;
    };

    void Feed(std::string_view bytes, double now);
    // Tells a lone Escape whose wait is over.
    void Flush(double now);
    // The keys parsed since the last call, in order.
    std::vector<Key> Take();

    // Whether the terminal answered that it speaks the enhancement.
    bool Enhanced() const { return enhanced_; }
    // Whether the query has been answered either way.
    bool Answered() const { return answered_; }

    // The key's character as UTF-8 ("" for a named key).
    static std::string Utf8(char32_t character);

private:
    // Parses what is pending; stops at an unfinished sequence.
    void Parse(bool final);
    // A CSI sequence: its parameter bytes and final byte.
    void Csi(std::string_view parameters, char final);
    void Push(Key key) { keys_.push_back(key); }

    std::string pending_;
    double pendingSince_ = 0;
    std::vector<Key> keys_;
    bool enhanced_ = false;
    bool answered_ = false;
};
