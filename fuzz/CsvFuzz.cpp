// Reads arbitrary text as a table and checks what every row must satisfy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/csv/CsvData.h"
#include "foundation/csv/CsvRow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CsvData table(text);

    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++lines;
    if (static_cast<std::size_t>(table.Count()) > lines + 1)
        std::abort();

    std::size_t fieldBytes = 0;
    for (const CsvRow& row : table) {
        for (const auto& field : row) {
            // A field never holds a line break and never outgrows the text.
            if (field.find_first_of("\r\n") != std::string_view::npos)
                std::abort();
            fieldBytes += field.size();
        }
    }
    if (fieldBytes > text.size())
        std::abort();
    if (table.Count() > 0) {
        const CsvRow& last = table[table.Count() - 1];
        if (last.Count() > 0)
            (void)last[last.Count() - 1];
    }
    return 0;
}
