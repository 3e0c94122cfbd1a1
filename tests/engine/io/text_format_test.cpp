/*
 * Checks text formatting with numbered placeholders, the rounding behind it and the parsing of
 * numbers. Most expectations sit in tables of input and wanted text that a loop compares.
 * Formatting has no failure result: a placeholder it cannot use stays in the text as written, and
 * a format it cannot apply falls back to the plain value. Parsing is strict by contrast and
 * returns an empty optional for input it does not accept in full.
 */
#include "engine/io/text_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Format;

TEST(TextFormat, FillsPlaceholdersByFormat) {
    struct Case {
        std::string got, want;
    };
    // D and a row of zeros set a minimum number of digits: 1234 stays whole under D3, and the sign
    // of -7 is not counted. A number after a comma is a field width, right-aligned when positive
    // and left-aligned when negative. Floats print their short form, so 9.99f gives 9.99.
    const Case cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{1} then {0}, {1}", "a", "b"), "b then a, b"},
        {Format("{0:D2}:{1:D2}", 5, 7), "05:07"},
        {Format("{0:D3}", 1234), "1234"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:00}:{1:00}:{2:00}", 1, 2, 30), "01:02:30"},
        {Format("{0:n0}", 1234567), "1,234,567"},
        {Format("{0:N0}", -1000), "-1,000"},
        {Format("{0:#,0}", 0), "0"},
        {Format("{0:#,0}", 25000), "25,000"},
        {Format("{0:##,##0}", 999), "999"},
        {Format("{0:##,##0}", -1234567), "-1,234,567"},
        {Format("{0}", true), "True"},
        {Format("{0}", false), "False"},
        {Format("{0}%", 12.5f), "12.5%"},
        {Format("{0}%", 30.0f), "30%"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 9.99f), "9.99"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0:F2}", 1.5f), "1.50"},
        {Format("{0,5}|{0,-5}|", 42), "   42|42   |"},
        {Format("{0:0.0}", 2.25), "2.2"},
        {Format("{0:00}", 7u), "07"},
        {Format("{0}", std::int64_t{1} << 40), "1099511627776"},
        {Format("{0:X4}", 255), "00FF"},
        {Format("{0}", 'x'), "x"},
        {Format("{{0}} is {0}", 3), "{0} is 3"},
        {Format("{0:D2}", "text"), "text"}, // a number format on text: the text
        {Format("{0:D2}", 2.5), "2.5"},     // D is for whole numbers only
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(TextFormat, RoundsHalfToEvenWhereAFormatRounds) {
    // Exact ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Format("{0:F0}", 2.5), "2");
    EXPECT_EQ(Format("{0:F0}", 3.5), "4");
    EXPECT_EQ(Format("{0:F0}", -2.5), "-2");
    // 0.125 and 0.375 are exact in binary and therefore real ties at two places: 0.12 is even and
    // stays, while 0.37 is odd and moves up to 0.38.
    EXPECT_EQ(Format("{0:F2}", 0.125), "0.12");
    EXPECT_EQ(Format("{0:F2}", 0.375), "0.38");
    EXPECT_EQ(Format("{0:n0}", 1234.5), "1,234");
    EXPECT_EQ(Format("{0:n0}", 1235.5), "1,236");
    EXPECT_EQ(Format("{0:#,0}", 2.5f), "2");
    // Rounding -0.4 yields negative zero, whose sign must not reach the text.
    EXPECT_EQ(Format("{0:F0}", -0.4), "0"); // no "-0"
}

TEST(TextFormat, BadBracesNeverFailAndKeepTheirText) {
    struct Case {
        std::string format, want;
    };
    // An index with no matching argument, such as 5, leaves its placeholder in place, and so does
    // one too large for an integer. A lone brace is copied, and scanning goes on behind it, so "{
    // {0}" still fills the second placeholder. A valid index with an unusable format gives the
    // plain value 7.
    const Case cases[] = {
        {"{", "{"},
        {"}", "}"},
        {"a { b", "a { b"},
        {"a } b {0}", "a } b 7"},
        {"{0", "{0"},
        {"{x}", "{x}"},
        {"{5} and {0}", "{5} and 7"},
        {"{-1}", "{-1}"},
        {"{ {0}", "{ 7"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{0,abc}", "{0,abc}"},
        {"{0:}", "7"},
        {"{}", "{}"},
        {"{0:D99999}", "7"},
        {"{0:yyyy}", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, 7), c.want) << "format: " << c.format;
}

TEST(TextFormat, RoundHalfEven) {
    EXPECT_EQ(eng::RoundHalfEven(0.5), 0.0);
    EXPECT_EQ(eng::RoundHalfEven(1.5), 2.0);
    EXPECT_EQ(eng::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(eng::RoundHalfEven(-1.5), -2.0);
    // Slightly above the tie, so ordinary rounding applies and the even rule does not.
    EXPECT_EQ(eng::RoundHalfEven(2.5000001), 3.0);
    EXPECT_EQ(eng::RoundHalfEven(2.5f), 2.0f);
    // A value beyond the 64-bit range is clamped to its limit and NaN becomes 0; a plain cast
    // would be undefined behaviour for both.
    EXPECT_EQ(eng::RoundHalfEvenToInt(1e300), INT64_MAX);
    EXPECT_EQ(eng::RoundHalfEvenToInt(std::nan("")), 0);
    EXPECT_EQ(eng::RoundHalfEvenToInt(-3.5), -4);
}

TEST(TextFormat, ParsesNumbersWithoutTheLocale) {
    EXPECT_EQ(eng::ParseFloat("9.99"), 9.99f);
    EXPECT_EQ(eng::ParseFloat(" +0.5 "), 0.5f);
    EXPECT_EQ(eng::ParseDouble("1e3"), 1000.0);
    EXPECT_EQ(eng::ParseInt("-42"), -42);
    // This is 2^53 + 1, which a double cannot hold, so integers must not be parsed by way of a
    // double.
    EXPECT_EQ(eng::ParseInt64("9007199254740993"), 9007199254740993LL);
    // Spaces around a number are accepted, but the rest must be one decimal number: a decimal
    // comma, trailing letters, hexadecimal, a double sign and the words for infinity and NaN are
    // refused.
    for (const char* bad : {"", " ", "9,99", "1.5x", "inf", "nan", "0x10", "+-1", "--1"}) {
        EXPECT_FALSE(eng::ParseFloat(bad).has_value()) << bad;
    }
    // One more than the largest 32-bit int: overflow gives no value instead of wrapping.
    EXPECT_FALSE(eng::ParseInt("2147483648").has_value());
    EXPECT_FALSE(eng::ParseInt("1.0").has_value());
}

} // namespace
