/*
 * Turns floats, integers, booleans and strings into XML text and back. The value parsers trim the
 * ends, check the whole text and give nothing for a value that does not fit. Strings take their
 * own path: XmlTextProblem decides whether they can be written, AppendEscapedXmlText replaces the
 * special characters after that check, and DecodeXmlText resolves references on the way back. The
 * functions share no state, so they can be called in any order.
 */
#include "services/storage/XmlText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>
#include <type_traits>

namespace TesmaroSystem {
namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Optional sign, then at least one digit and nothing else, within the type's range; leading
// zeros are fine.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && IsXmlSpace(*p))
        ++p;
    while (end != p && IsXmlSpace(end[-1]))
        --end;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end)
        return std::nullopt;
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further than the positive: for 32 bits the limit is
    // 2147483647, or 2147483648 after a minus. The unsigned type has room for both.
    const U limit = static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    const U tenth = limit / 10;
    const unsigned last = static_cast<unsigned>(limit % 10);
    U value = 0;
    for (; p != end; ++p) {
        // A character below '0' wraps to a huge unsigned number, so the one test against 9 refuses
        // it too.
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        // Checked before multiplying, so value never passes the limit. For a positive 32-bit
        // number tenth is 214748364 and last is 7: once value is 214748364, a next digit of 7 is
        // taken and 8 is refused.
        if (digit > 9 || value > tenth || (value == tenth && digit > last))
            return std::nullopt;
        value = static_cast<U>(value * 10 + digit);
    }
    // Negating in the unsigned type avoids signed overflow for the lowest value, whose positive
    // counterpart does not fit T.
    return static_cast<T>(negative ? static_cast<U>(U{0} - value) : value);
}

// Decimal number: sign, digits with an optional point (at least one digit), optional exponent.
bool IsDecimalNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    // Digits on either side of the point are counted together, so "5." and ".5" pass and "." alone
    // does not.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

// Expects a code point that CharacterReference has already checked; surrogates and values above
// U+10FFFF are not tested here. Each byte after the first carries six bits: U+20AC gives 0xE2,
// 0x82, 0xAC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<char32_t> CharacterReference(std::string_view ref) {
    // ref is what stands between "&#" and ";".
    int base = 10;
    // Only a small x marks hexadecimal; with a capital X the text is read as decimal and refused
    // at that letter.
    if (!ref.empty() && ref.front() == 'x') {
        base = 16;
        ref.remove_prefix(1);
    }
    if (ref.empty())
        return std::nullopt;
    // Zeros are dropped before the length test, so padding does not count against it; one digit is
    // kept so that "0" still reaches the value test. Eight digits fit 32 bits in either base.
    while (ref.size() > 1 && ref.front() == '0')
        ref.remove_prefix(1);
    if (ref.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(ref.data(), ref.data() + ref.size(), value, base);
    if (ec != std::errc{} || end != ref.data() + ref.size())
        return std::nullopt;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(value);
}

}  // namespace

std::string FormatXmlFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";

    // Shortest round-trip digits, then the general layout: positional while the decimal
    // exponent lies within [-3, max(digits, 9)], else scientific with at least two exponent digits.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    size_t e = sci.find('e');
    // For 2.3 the scientific text is "2.3e+00": digits become "23" and the exponent 0.
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    // from_chars takes a minus sign but no plus.
    if (expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // value = 0.digits * 10^scale
    std::string out = negative ? "-" : "";
    // 1e9 has scale 10, above 9, and becomes "1E+09"; 1e8 has scale 9 and is written out. On the
    // small side 0.0001 has scale -3 and stays positional, while 0.00001 has scale -4 and becomes
    // "1E-05".
    if (scale > std::max(count, 9) || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (scale > 0) {
        // The value is whole, so zeros fill the places up to the point: 1500 has digits "15" and
        // scale 4 and gets two.
        if (count <= scale) {
            out += digits;
            out.append(static_cast<size_t>(scale - count), '0');
        } else {
            out.append(digits, 0, static_cast<size_t>(scale));
            out += '.';
            out.append(digits, static_cast<size_t>(scale));
        }
    } else {
        // 0.05 has digits "5" and scale -1, so one zero goes between the point and the digits.
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    }
    return out;
}

std::string FormatXmlInt32(std::int32_t value) {
    return fmt::format("{}", value);
}
std::string FormatXmlInt64(std::int64_t value) {
    return fmt::format("{}", value);
}
void AppendXmlInt64(std::string& out, std::int64_t value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}
std::string FormatXmlBool(bool value) {
    return value ? "true" : "false";
}

std::optional<float> ParseXmlFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (s == "INF" || s == "Infinity")
        return HUGE_VALF;
    if (s == "-INF" || s == "-Infinity")
        return -HUGE_VALF;
    if (s == "NaN")
        return std::nanf("");
    // Shuts out the other spellings of infinity and NaN that from_chars would take, so only the
    // forms above count. It also makes sure that s is not empty when its front is read.
    if (!IsDecimalNumber(s))
        return std::nullopt;
    // from_chars refuses a leading plus, which IsDecimalNumber allows.
    if (s.front() == '+')
        s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Out of range (overflow or a non-zero value below the smallest float) is refused too.
    if (ec != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseXmlInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseXmlInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<bool> ParseXmlBool(std::string_view text) {
    std::string_view s = Trim(text);
    if (s == "true" || s == "1")
        return true;
    if (s == "false" || s == "0")
        return false;
    return std::nullopt;
}

std::string XmlTextProblem(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Printable ASCII, tab and line ends need no decoding: the common case.
    size_t start = 0;
    while (start < text.size() &&
           ((byte(start) >= 0x20 && byte(start) < 0x80) || byte(start) == '\t' ||
            byte(start) == '\n' || byte(start) == '\r'))
        ++start;
    if (start == text.size())
        return {};
    // Decoding can start here because each byte skipped so far was a whole character.
    for (size_t i = start; i < text.size();) {
        const unsigned char lead = byte(i);
        char32_t cp = 0;
        size_t length = 0;
        // 0xC0 and 0xC1 could only start overlong forms, and bytes from 0xF5 up lie past U+10FFFF;
        // like a stray continuation byte they leave length at 0, which makes the text invalid.
        if (lead < 0x80) {
            cp = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07;
            length = 4;
        }
        // The length is tested first, so a sequence cut off by the end of the text is not read
        // past it. For 0xE2 0x82 0xAC, cp goes from 0x2 to 0x82 to 0x20AC.
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
        if (valid && ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
                      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            valid = false;
        if (!valid)
            return fmt::format("is not valid UTF-8 (at byte {})", i);
        if (cp == 0)
            return "holds a NUL character (U+0000), which XML 1.0 cannot carry";
        if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF)
            return fmt::format("holds the character U+{:04X}, which XML 1.0 cannot carry",
                               static_cast<std::uint32_t>(cp));
        i += length;
    }
    return {};
}

std::optional<std::string> EscapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    if (!AppendEscapedXmlText(out, text))
        return std::nullopt;
    return out;
}

bool AppendEscapedXmlText(std::string& out, std::string_view text) {
    if (!XmlTextProblem(text).empty())
        return false;
    // Works on runs: for "a<b" it appends "a", then the reference, and "b" after the loop. Bytes
    // of longer UTF-8 characters are all above 0x7F and match no case.
    size_t plain = 0;  // start of the run not yet appended
    for (size_t i = 0; i < text.size(); ++i) {
        const char* ref = nullptr;
        switch (text[i]) {
            case '&':
                ref = "&amp;";
                break;
            case '<':
                ref = "&lt;";
                break;
            // Escaped so that "]]>", which XML forbids in element content, cannot come about.
            case '>':
                ref = "&gt;";
                break;
            case '\r':
                ref = "&#xD;";
                break;
            default:
                continue;
        }
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        out += ref;
    }
    out.append(text.data() + plain, text.size() - plain);
    return true;
}

// Appends to out as it goes, so a failure leaves the text before the bad reference there; the
// result has to be looked at before out is used. Resolved characters are not scanned again:
// "&amp;lt;" gives "&lt;" and not "<".
bool DecodeXmlText(std::string_view raw, std::string& out, std::string& error) {
    size_t amp = raw.find('&');
    if (amp == std::string_view::npos) {
        out.append(raw);
        return true;
    }
    while (amp != std::string_view::npos) {
        out.append(raw.substr(0, amp));
        raw.remove_prefix(amp + 1);
        size_t semi = raw.find(';');
        // Names are short; a far-away semicolon means a bare ampersand.
        if (semi == std::string_view::npos || semi > 32) {
            error = "holds an ampersand that starts no reference";
            return false;
        }
        std::string_view name = raw.substr(0, semi);
        raw.remove_prefix(semi + 1);
        if (name == "amp") {
            out += '&';
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (!name.empty() && name.front() == '#') {
            auto cp = CharacterReference(name.substr(1));
            if (!cp) {
                error = fmt::format("holds an invalid character reference &{};", name);
                return false;
            }
            AppendUtf8(out, *cp);
        } else {
            error = fmt::format("holds the undeclared entity reference &{};", name);
            return false;
        }
        amp = raw.find('&');
    }
    out.append(raw);
    return true;
}

}  // namespace TesmaroSystem
