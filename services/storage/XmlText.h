#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TesmaroSystem {

// Text forms of single values in a record document. Everything is culture-invariant.

// Shortest text that reads back to the same float: "2.3", "1E-05", "-0", "INF", "NaN".
std::string FormatXmlFloat(float value);
std::string FormatXmlInt32(std::int32_t value);
std::string FormatXmlInt64(std::int64_t value);
std::string FormatXmlBool(bool value);
// Appends the integer's text, as FormatXmlInt64 gives it, without a temporary.
void AppendXmlInt64(std::string& out, std::int64_t value);

// Each parser trims XML white space around the value and gives nothing when the text is not
// a value of its kind (or does not fit it).
std::optional<float> ParseXmlFloat(std::string_view text);
std::optional<std::int32_t> ParseXmlInt32(std::string_view text);
std::optional<std::int64_t> ParseXmlInt64(std::string_view text);
std::optional<bool> ParseXmlBool(std::string_view text);

// Where text holds a character that an XML 1.0 document cannot carry, raw or as a reference
// (NUL and the other control characters but tab, line feed and carriage return, U+FFFE and
// U+FFFF), or bytes that are not UTF-8: the problem, worded to follow "text " in a message.
// Empty when every character can be written. Records holding such text are refused, on writing
// as on reading, so every document the game writes is one any XML 1.0 reader reads.
std::string XmlTextProblem(std::string_view text);

// Escapes text for element content. A carriage return is written as a character reference so
// it survives line-end normalisation on reading. Gives nothing for text that XmlTextProblem
// refuses.
std::optional<std::string> EscapeXmlText(std::string_view text);
// The same, appended to out; false (nothing appended) for text that XmlTextProblem refuses.
bool AppendEscapedXmlText(std::string& out, std::string_view text);

// Resolves the predefined entities and character references of raw element content. Any other
// entity is refused (the reader never expands declared or external entities).
bool DecodeXmlText(std::string_view raw, std::string& out, std::string& error);

}  // namespace TesmaroSystem
