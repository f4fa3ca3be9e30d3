#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of comma-separated text split into fields. A field may be quoted to hold the
// separator; nothing is trimmed or converted.
class CsvRow {
public:
    static constexpr char defaultSeparator = ',';

    explicit CsvRow(std::string_view line, char separator = defaultSeparator);

    std::int32_t Count() const { return static_cast<std::int32_t>(itemList.size()); }
    // Outside [0, Count) throws Extensions::ArgumentOutOfRangeException.
    const std::string& operator[](std::int32_t index) const;

    auto begin() const { return itemList.begin(); }
    auto end() const { return itemList.end(); }

private:
    std::vector<std::string> itemList;
};
