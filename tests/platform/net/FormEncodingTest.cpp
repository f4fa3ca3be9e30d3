/*
 * Checks form encoding byte by byte: a space becomes a plus, and bytes outside the allowed set
 * become a percent sign and two upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "platform/net/FormEncoding.h"

namespace {

using namespace Engine::Net;

TEST(FormEncodingTest, EncodesEveryReservedByte) {
    struct Case {
        // The zero byte case needs std::string with a length, as a plain literal would end there.
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Abc-09._*", "Abc-09._*"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"k=v&x", "k%3Dv%26x"},
        {"%", "%25"},
        {"<a/>\n", "%3Ca%2F%3E%0A"},
        {"ñ", "%C3%B1"},
        {std::string("\0\xff", 2), "%00%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(FormEncodingTest, JoinsFieldsInOrderWithNamesEncoded) {
    EXPECT_EQ(EncodeForm({}), "");
    EXPECT_EQ(EncodeForm({{"UserId", "a b"}, {"Game Bundle", "x&y"}, {"Data", ""}}),
              "UserId=a+b&Game+Bundle=x%26y&Data=");
}

}  // namespace
