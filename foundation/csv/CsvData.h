#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/csv/CsvRow.h"

// A whole comma-separated text: one row per line. Lines end at CR, LF or CR LF; a terminator
// at the very end adds no empty row.
class CsvData {
public:
    explicit CsvData(std::string_view text);

    std::int32_t Count() const { return static_cast<std::int32_t>(csvRowList.size()); }
    // Outside [0, Count) throws Extensions::ArgumentOutOfRangeException.
    const CsvRow& operator[](std::int32_t index) const;

    auto begin() const { return csvRowList.begin(); }
    auto end() const { return csvRowList.end(); }

private:
    std::vector<CsvRow> csvRowList;
};
