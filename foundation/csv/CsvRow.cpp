/*
 * Splits a line at each separator first, then joins the pieces of a quoted field back together
 * with the separator between them. A quote counts only as the first or last character of a piece,
 * so doubled quotes inside a field stay doubled.
 */
#include "foundation/csv/CsvRow.h"

#include "foundation/Exceptions.h"

namespace {

bool StartsWithQuote(std::string_view s) {
    return !s.empty() && s.front() == '"';
}
bool EndsWithQuote(std::string_view s) {
    return !s.empty() && s.back() == '"';
}

}  // namespace

CsvRow::CsvRow(std::string_view line, char separator) {
    std::string open;
    bool quoted = false;
    auto close = [&] {
        open.pop_back();  // the closing quote
        itemList.push_back(std::move(open));
        open.clear();
        quoted = false;
    };

    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        const std::string_view part = line.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!quoted) {
            if (!StartsWithQuote(part)) {
                itemList.emplace_back(part);
            } else {
                open.assign(part.substr(1));
                quoted = true;
                // The size test keeps a lone quote from closing the field it opens: the line ",a"
                // gives the pieces " and a", joined to the one field ,a without its quotes.
                if (part.size() > 1 && EndsWithQuote(part))
                    close();
            }
        } else {
            open += separator;
            open += part;
            if (EndsWithQuote(part))
                close();
        }
        // Tested after the piece is stored, so an empty line gives one empty field.
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // A quoted field still open at the end of the line is dropped.
}

const std::string& CsvRow::operator[](std::int32_t index) const {
    if (index < 0 || index >= Count())
        throw Extensions::ArgumentOutOfRangeException("index", "The index lies outside the list.");
    return itemList[static_cast<std::size_t>(index)];
}
