/*
 * Turns marked-up text into what a reader sees. The stripper copies characters one at a time and
 * asks the matcher at each '<' whether a known tag starts there; a tag is skipped by its length
 * and anything else is copied. A line-break tag becomes a newline, and a noparse region keeps its
 * text until the closing tag. Labels with rich text turned off return their text unchanged.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {
namespace {

// Entries must be lower case, since they are compared with a lowered name. The array size must
// equal the number of entries: a spare slot would be an empty name and make "< b>" count as a tag.
constexpr std::array<std::string_view, 40> kTags = {"align",
                                                    "allcaps",
                                                    "alpha",
                                                    "b",
                                                    "br",
                                                    "color",
                                                    "cspace",
                                                    "font",
                                                    "font-weight",
                                                    "gradient",
                                                    "i",
                                                    "indent",
                                                    "line-height",
                                                    "line-indent",
                                                    "link",
                                                    "lowercase",
                                                    "margin",
                                                    "margin-left",
                                                    "margin-right",
                                                    "mark",
                                                    "material",
                                                    "mspace",
                                                    "nobr",
                                                    "noparse",
                                                    "page",
                                                    "pos",
                                                    "rotate",
                                                    "s",
                                                    "size",
                                                    "smallcaps",
                                                    "space",
                                                    "sprite",
                                                    "strikethrough",
                                                    "style",
                                                    "sub",
                                                    "sup",
                                                    "u",
                                                    "underline",
                                                    "uppercase",
                                                    "voffset"};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values other than EOF, which
    // bytes of non-ASCII text can be where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// If a tag starts at `at`, returns its length and its lower-case name (with a leading '/' for
// a closing tag); otherwise 0.
std::size_t TagAt(std::string_view text, std::size_t at, std::string* name) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos)
        return 0;
    std::string_view body = text.substr(at + 1, close - at - 1);
    // A second '<' or a newline before the '>' makes this one plain text. In "a < b <i>" the first
    // '<' is refused, and the scan goes on to find <i>.
    if (body.empty() || body.find('<') != std::string_view::npos ||
        body.find('\n') != std::string_view::npos)
        return 0;
    bool closing = false;
    if (body.front() == '/') {
        closing = true;
        body.remove_prefix(1);
    }
    // For "</>" the body is empty by now, so testing closing first keeps front() from being called
    // on an empty view.
    if (!closing && body.front() == '#') {  // colour shorthand <#rrggbb>
        const std::string_view hex = body.substr(1);
        const bool ok =
            (hex.size() == 3 || hex.size() == 4 || hex.size() == 6 || hex.size() == 8) &&
            std::all_of(hex.begin(), hex.end(),
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if (!ok)
            return 0;
        *name = "#";
        return close - at + 1;
    }
    // The name is the leading run of letters and hyphens: "size=140%" splits into "size" and
    // "=140%", while "3" gives an empty name that the table does not hold.
    std::size_t end = 0;
    while (end < body.size() &&
           (std::isalpha(static_cast<unsigned char>(body[end])) || body[end] == '-'))
        ++end;
    const std::string tag = Lower(body.substr(0, end));
    if (std::find(kTags.begin(), kTags.end(), tag) == kTags.end())
        return 0;
    const std::string_view rest = body.substr(end);
    // The name must end at '=', a space or the end of the tag, so <b2> stays as text.
    if (!rest.empty() && rest.front() != '=' && rest.front() != ' ')
        return 0;
    // A closing tag takes nothing after its name, so "</b >" stays too.
    if (closing && !rest.empty())
        return 0;
    *name = closing ? "/" + tag : tag;
    return close - at + 1;
}

}  // namespace

std::string StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool noparse = false;
    // The loop has no step of its own: each path moves i on, by a whole tag or by one character.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            std::string name;
            if (const std::size_t len = TagAt(text, i, &name); len > 0) {
                // Inside noparse, any other tag falls through to the copy below, which takes its
                // '<' and then the rest character by character.
                if (noparse) {
                    if (name == "/noparse") {
                        noparse = false;
                        i += len;
                        continue;
                    }
                } else {
                    if (name == "noparse")
                        noparse = true;
                    // Only the opening form adds a break; "</br>" arrives as "/br" and is dropped,
                    // as are closing tags that match no opening one.
                    if (name == "br")
                        out += '\n';
                    i += len;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string Text::DisplayText() const {
    return supportRichText ? StripRichTextTags(text) : text;
}

}  // namespace Engine
