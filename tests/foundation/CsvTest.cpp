/*
 * Pins down how text becomes rows and fields. CsvData yields the rows, and each CsvRow cuts its
 * line at the separators that stand outside double quotes. The helpers copy both into plain
 * vectors, so a case can compare a whole table at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/csv/CsvData.h"
#include "foundation/csv/CsvRow.h"

namespace {

std::vector<std::string> Fields(const CsvRow& row) {
    return {row.begin(), row.end()};
}

std::vector<std::vector<std::string>> Rows(const CsvData& data) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : data)
        rows.push_back(Fields(row));
    return rows;
}

using Strings = std::vector<std::string>;

TEST(CsvRowTest, SplitsFieldsWithQuotedFieldRules) {
    struct Case {
        std::string line;
        Strings fields;
    };
    // Only the pair of quotes around a field is removed. Quotes inside stay as written, so a
    // doubled quote is not reduced to one, and spaces are kept.
    const Case cases[] = {
        {R"(a,"b,c",d)", {"a", "b,c", "d"}},
        {"a,,b", {"a", "", "b"}},
        {R"("x")", {"x"}},
        {R"("")", {""}},
        {R"("a""b")", {R"(a""b)"}},
        {R"(ab")", {R"(ab")"}},
        {R"(x,"a,b)", {"x"}},  // the open field is dropped
        {R"(",b")", {",b"}},   // a lone quote opens the field
        {R"(" a , b ",c)", {" a , b ", "c"}},
        {" a , b ", {" a ", " b "}},
        {"", {""}},
        {R"(a,b"c,d)", {"a", R"(b"c)", "d"}},
        {R"(",,")", {",,"}},
        {R"(")", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fields(CsvRow(c.line)), c.fields) << c.line;
}

TEST(CsvRowTest, OtherSeparatorAndIndexChecks) {
    // The separator is chosen per row; quotes protect it just as they protect a comma. With three
    // fields, 2 is the last valid index.
    const CsvRow row("a;\"b;c\";d", ';');
    ASSERT_EQ(row.Count(), 3);
    EXPECT_EQ(row[1], "b;c");
    EXPECT_THROW(row[3], Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(row[-1], Extensions::ArgumentOutOfRangeException);
}

TEST(CsvDataTest, LinesEndAtAnyTerminatorAndAFinalOneAddsNoRow) {
    const auto expected = std::vector<Strings>{{"key", "en", "es"}, {"UI.OK", "OK", "Vale"}};
    // A carriage return followed by a newline counts as one terminator; otherwise a blank row
    // would appear between the two.
    for (const char* text : {"key,en,es\nUI.OK,OK,Vale", "key,en,es\nUI.OK,OK,Vale\n",
                             "key,en,es\r\nUI.OK,OK,Vale\r\n", "key,en,es\rUI.OK,OK,Vale"})
        EXPECT_EQ(Rows(CsvData(text)), expected) << text;
}

TEST(CsvDataTest, EmptyLinesAndShortRows) {
    struct Case {
        std::string text;
        std::vector<Strings> rows;
    };
    // A terminator ends a row, so two of them after a make one blank row, not two. Short rows are
    // not padded, so reading a missing column throws.
    const Case cases[] = {
        {"", {}},
        {"\n", {{""}}},
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        {"a\r\n\r\nb", {{"a"}, {""}, {"b"}}},
        {"k,en,es\nshort\nk2,\"x,y\"", {{"k", "en", "es"}, {"short"}, {"k2", "x,y"}}},
        {"a\n\n", {{"a"}, {""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(CsvData(c.text)), c.rows) << c.text;
}

TEST(CsvDataTest, IndexOutsideTheRowsThrows) {
    const CsvData data("a\nb");
    EXPECT_EQ(data.Count(), 2);
    EXPECT_EQ(data[1][0], "b");
    EXPECT_THROW(data[2], Extensions::ArgumentOutOfRangeException);
}

}  // namespace
