#include "app/TerminalKeys.h"

#include <charconv>

#include "foundation/system/Unicode.h"

namespace {

using Key = TerminalKeys::Key;
using Name = TerminalKeys::Name;
using Kind = TerminalKeys::Kind;

// A sequence left unfinished this long is dropped (a lost byte must not hold the keys back).
constexpr double kGiveUpSeconds = 0.5;

int Number(std::string_view text, int otherwise) {
    int value = otherwise;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? value : otherwise;
}

// The fields of a parameter string: "a:b;c:d" is {{a, b}, {c, d}}; missing numbers are empty.
std::vector<std::vector<std::string_view>> Fields(std::string_view parameters) {
    std::vector<std::vector<std::string_view>> fields(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= parameters.size(); ++i) {
        if (i < parameters.size() && parameters[i] != ';' && parameters[i] != ':')
            continue;
        fields.back().push_back(parameters.substr(start, i - start));
        if (i < parameters.size() && parameters[i] == ';')
            fields.emplace_back();
        start = i + 1;
    }
    return fields;
}

// Modifiers and event type from the second field ("modifiers:event"); 1 means none.
void Modifiers(const std::vector<std::vector<std::string_view>>& fields, Key& key) {
    if (fields.size() < 2 || fields[1].empty())
        return;
    const int modifiers = Number(fields[1][0], 1) - 1;
    key.alt = (modifiers & 2) != 0;
    key.ctrl = (modifiers & 4) != 0;
    const int event = fields[1].size() > 1 ? Number(fields[1][1], 1) : 1;
    key.kind = event == 2 ? Kind::Repeat : event == 3 ? Kind::Release : Kind::Press;
}

Key Named(Name name) {
    Key key;
    key.name = name;
    return key;
}

Key Character(char32_t c) {
    Key key;
    key.character = c;
    return key;
}

// A control byte or a character as a key.
Key FromCode(char32_t code) {
    switch (code) {
        case '\r':
        case '\n':
            return Named(Name::Enter);
        case '\t':
            return Named(Name::Tab);
        case 0x7F:
        case 0x08:
            return Named(Name::Backspace);
        case 0x1B:
            return Named(Name::Escape);
        default:
            break;
    }
    if (code < 0x20) {
        // Ctrl and a letter.
        Key key = Character(code + 'a' - 1);
        key.ctrl = true;
        return key;
    }
    return Character(code);
}

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::string TerminalKeys::Utf8(char32_t c) {
    std::string out;
    Extensions::System::Unicode::Append(out, c);
    return out;
}

void TerminalKeys::Feed(std::string_view bytes, double now) {
    if (pending_.empty())
        pendingSince_ = now;
    pending_.append(bytes);
    const std::size_t before = pending_.size();
    Parse(false);
    if (pending_.empty())
        return;
    if (pending_.size() < before)
        pendingSince_ = now;  // what is left began in these bytes
    // What is left waits for the rest of its sequence, from the time its first byte came.
    if (now - pendingSince_ >= kGiveUpSeconds)
        Parse(true);
}

void TerminalKeys::Flush(double now) {
    if (pending_.empty())
        return;
    const bool loneEscape = pending_ == "\x1b";
    if ((loneEscape && now - pendingSince_ >= kEscapeWait) || now - pendingSince_ >= kGiveUpSeconds)
        Parse(true);
}

std::vector<TerminalKeys::Key> TerminalKeys::Take() {
    std::vector<Key> out;
    out.swap(keys_);
    return out;
}

void TerminalKeys::Parse(bool final) {
    std::size_t at = 0;
    const std::string_view in = pending_;
    while (at < in.size()) {
        const auto byte = static_cast<unsigned char>(in[at]);
        if (byte != 0x1B) {
            const std::size_t length = SequenceLength(byte);
            if (at + length > in.size()) {
                if (!final)
                    break;
                at = in.size();  // a character cut short
                continue;
            }
            char32_t code = length == 1 ? byte : byte & (0xFF >> (length + 1));
            for (std::size_t i = 1; i < length; ++i)
                code = (code << 6) | (static_cast<unsigned char>(in[at + i]) & 0x3F);
            Push(FromCode(code));
            at += length;
            continue;
        }
        // An escape: alone, or the start of a sequence.
        if (at + 1 >= in.size()) {
            if (!final)
                break;
            Push(Named(Name::Escape));
            ++at;
            continue;
        }
        const char next = in[at + 1];
        if (next == '[') {
            std::size_t end = at + 2;
            while (end < in.size() && (static_cast<unsigned char>(in[end]) < 0x40 ||
                                       static_cast<unsigned char>(in[end]) > 0x7E))
                ++end;
            if (end >= in.size()) {
                if (!final)
                    break;
                at = in.size();  // an unfinished sequence: dropped
                continue;
            }
            Csi(in.substr(at + 2, end - at - 2), in[end]);
            at = end + 1;
        } else if (next == 'O') {
            if (at + 2 >= in.size()) {
                if (!final)
                    break;
                at = in.size();
                continue;
            }
            switch (in[at + 2]) {
                case 'A':
                    Push(Named(Name::Up));
                    break;
                case 'B':
                    Push(Named(Name::Down));
                    break;
                case 'C':
                    Push(Named(Name::Right));
                    break;
                case 'D':
                    Push(Named(Name::Left));
                    break;
                case 'P':
                    Push(Named(Name::F1));
                    break;
                case 'M':
                    Push(Named(Name::Enter));
                    break;
                default:
                    break;
            }
            at += 3;
        } else if (next == 0x1B) {
            Push(Named(Name::Escape));  // Escape twice: the first stands alone
            ++at;
        } else {
            // Alt and a key.
            const std::size_t length = SequenceLength(static_cast<unsigned char>(next));
            if (at + 1 + length > in.size() && !final)
                break;
            Key key = FromCode(static_cast<unsigned char>(next));
            key.alt = true;
            Push(key);
            at += 1 + length;
        }
    }
    pending_.erase(0, std::min(at, pending_.size()));
}

void TerminalKeys::Csi(std::string_view parameters, char final) {
    if (!parameters.empty() && parameters.front() == '?') {
        // Answers: to the enhancement query ("? flags u"), then the device attributes ("? ... c").
        if (final == 'u')
            enhanced_ = true;
        if (final == 'u' || final == 'c')
            answered_ = true;
        return;
    }
    if (!parameters.empty() &&
        (parameters.front() == '>' || parameters.front() == '<' || parameters.front() == '='))
        return;
    const auto fields = Fields(parameters);
    Key key;
    switch (final) {
        case 'A':
            key.name = Name::Up;
            break;
        case 'B':
            key.name = Name::Down;
            break;
        case 'C':
            key.name = Name::Right;
            break;
        case 'D':
            key.name = Name::Left;
            break;
        case 'P':
            key.name = Name::F1;
            break;
        case 'Z':
            key.name = Name::BackTab;
            break;
        case '~':
            if (Number(fields[0][0], 0) != 11)
                return;  // of the keys with numbers, only F1 acts
            key.name = Name::F1;
            break;
        case 'u': {
            const int code = Number(fields[0][0], -1);
            if (code < 0 || code > 0x10FFFF || (code >= 57344 && code <= 63743))
                return;  // keys of the private area (keypad, media, modifiers alone)
            key = FromCode(static_cast<char32_t>(code));
            if (code == 9 || code == 13 || code == 27 || code == 127 || code == 8)
                key.ctrl = false;
            break;
        }
        default:
            return;
    }
    Modifiers(fields, key);
    const bool shift =
        fields.size() > 1 && !fields[1].empty() && ((Number(fields[1][0], 1) - 1) & 1) != 0;
    if (final == 'u' && shift && key.character == '/')
        key.character = '?';  // the help key, as most keyboards make it
    if (key.name == Name::Tab && final == 'u' && shift)
        key.name = Name::BackTab;  // Shift-Tab
    Push(key);
}
