/*
 * Describes the annotated fields of four content records and checks an XML node against such a
 * description. Warnings walks a record's fields in order, asks every field for a null warning and
 * for limits, and collects the messages, so an empty result means nothing was flagged. A null
 * check accepts a child element or an attribute, while a limited number is read from the attribute
 * alone.
 */
#include "game/content/FieldDescriptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "foundation/attributes/LimitedAttribute.h"
#include "foundation/attributes/WarningIfNullAttribute.h"

namespace FieldDescriptions {

namespace {

using Extensions::Attributes::LimitedAttribute;
using Extensions::Attributes::WarningIfNullAttribute;

Field WarnIfNull(std::string name, std::string message) {
    return {std::move(name), {std::make_shared<WarningIfNullAttribute>(std::move(message))}};
}

// Both bounds are allowed values, because Warnings reports a number only when it is strictly below
// min or strictly above max.
Field Limited(std::string name, float min, float max) {
    return {std::move(name), {std::make_shared<LimitedAttribute>(min, max)}};
}

// Neither an element nor a non-empty attribute of that name: the loader leaves the field null.
bool IsNull(const pugi::xml_node& node, const std::string& field) {
    return !node.child(field.c_str()) &&
           std::string_view(node.attribute(field.c_str()).value()).empty();
}

// Strips spaces and tabs only; a line break stays and makes the number unreadable. The result
// points into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

const Record& GameCharacter() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const Record record{"GameCharacter",
                               {WarnIfNull("animations", "Animation is not assigned."),
                                WarnIfNull("regularMoveSet", "Regular move set is not assigned."),
                                WarnIfNull("punchingComboSet", "Punching combo is not assigned."),
                                WarnIfNull("kickingComboSet", "Kicking combo is not assigned."),
                                WarnIfNull("signatureMoves", "Signature moves are not assigned.")}};
    return record;
}

const Record& CharacterSet() {
    static const Record record{
        "CharacterSet",
        {WarnIfNull("defaultAnimations", "Default animation set is not assigned."),
         WarnIfNull("defaultRegularMoveSet", "Default regular move set is not assigned.")}};
    return record;
}

const Record& StoryChapter() {
    // With these limits 0 and 999 pass, while -1 and 1000 are reported.
    static const Record record{"StoryChapter", {Limited("identifier", 0, 999)}};
    return record;
}

const Record& StoryNode() {
    static const Record record{"StoryNode", {Limited("identifier", 0, 9999)}};
    return record;
}

std::vector<std::string> Warnings(const Record& record, const pugi::xml_node& node) {
    std::vector<std::string> out;
    for (const Field& field : record.fields) {
        if (const auto* warning = field.Attribute<WarningIfNullAttribute>()) {
            if (IsNull(node, field.name))
                out.push_back(warning->WarningMessage());
        }
        if (const auto* limits = field.Attribute<LimitedAttribute>()) {
            const std::string_view text = Trimmed(node.attribute(field.name.c_str()).value());
            // An absent or blank attribute is no number error. The jump goes straight to the next
            // field, so a check added below this block would be skipped for such fields.
            if (text.empty())
                continue;
            double value = 0;
            // The parse stops at the first character that does not fit: "12abc" yields 12 with end
            // at the "a", hence the test that the whole text was used. NaN needs its own test
            // because both range comparisons are false for it.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc{} || end != text.data() + text.size() || std::isnan(value)) {
                out.push_back(fmt::format("{} \"{}\" is not a number.", field.name, text));
            } else if (value < limits->Min() || value > limits->Max()) {
                out.push_back(fmt::format("{} {} is outside {} to {}.", field.name, text,
                                          limits->Min(), limits->Max()));
            }
        }
    }
    return out;
}

}  // namespace FieldDescriptions
