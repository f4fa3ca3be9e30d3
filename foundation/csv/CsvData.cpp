/*
 * Cuts a text into lines and makes a CsvRow of each one. Lines are cut before quotes are looked
 * at, so a quoted field ends with its line at the latest.
 */
#include "foundation/csv/CsvData.h"

#include "foundation/Exceptions.h"

CsvData::CsvData(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            csvRowList.emplace_back(text.substr(start));
            break;
        }
        csvRowList.emplace_back(text.substr(start, end - start));
        // Two terminators in a row leave an empty line between them, which still becomes a row;
        // only the LF right after a CR is skipped.
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

const CsvRow& CsvData::operator[](std::int32_t index) const {
    if (index < 0 || index >= Count())
        throw Extensions::ArgumentOutOfRangeException("index", "The index lies outside the list.");
    return csvRowList[static_cast<std::size_t>(index)];
}
