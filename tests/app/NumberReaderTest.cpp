/*
 * Tables of text, bounds and expected outcome pin down which spellings the three number readers
 * accept and which reason each refusal carries. A row makes one call: the returned NumberProblem
 * is compared first, and the parsed value only where the row expects None. Bounds travel with the
 * call and are inclusive, so 86400 passes against a maximum of 86400. The form of the text is
 * judged apart from its size, which is why the refusals have several reasons and not just one.
 */
#include "app/NumberReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace trelm {
namespace {

constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();

TEST(NumberReader, WholeNumbersAsPeopleWriteThemAndNothingElse) {
    struct Case {
        const char* text;
        std::int64_t min, max;
        NumberProblem problem;
        std::int64_t value;
    };
    // The range must be checked on the full value, before any narrowing: 4294967297 is 2^32 + 1,
    // so cut to 32 bits it would become 1 and fit 0 to 5. Form counts as well as value: "2.0" is
    // NotWhole although it equals 2, and "1e" is NotANumber because no digits follow the e.
    const Case cases[] = {
        {"250", 0, 1000, NumberProblem::None, 250},
        {"-3", -10, 10, NumberProblem::None, -3},
        {"+7", 0, 10, NumberProblem::None, 7},
        {"007", 0, 10, NumberProblem::None, 7},
        {"-0", 0, 10, NumberProblem::None, 0},
        {"-9223372036854775808", kI64Min, kI64Max, NumberProblem::None, kI64Min},
        {"9223372036854775807", kI64Min, kI64Max, NumberProblem::None, kI64Max},
        // Each of these once read as a different number where it was used than where it was checked.
        {"1e3", 0, 100000, NumberProblem::Exponent, 0},
        {"0x10", 0, 100, NumberProblem::Hex, 0},
        {"99999999999", -2147483648LL, 2147483647LL, NumberProblem::OutOfRange, 0},
        {"4294967297", 0, 5, NumberProblem::OutOfRange, 0},
        {"9223372036854775808", kI64Min, kI64Max, NumberProblem::OutOfRange, 0},
        {"-9223372036854775809", kI64Min, kI64Max, NumberProblem::OutOfRange, 0},
        {"99999999999999999999999", kI64Min, kI64Max, NumberProblem::OutOfRange, 0},
        {"6", 0, 5, NumberProblem::OutOfRange, 0},
        {"-1", 0, 5, NumberProblem::OutOfRange, 0},
        {"1.5", 0, 5, NumberProblem::NotWhole, 0},
        {"2.0", 0, 5, NumberProblem::NotWhole, 0},
        {"", 0, 5, NumberProblem::Empty, 0},
        {" 5", 0, 5, NumberProblem::NotANumber, 0},
        {"5 ", 0, 5, NumberProblem::NotANumber, 0},
        {"12abc", 0, 100, NumberProblem::NotANumber, 0},
        {"--3", -5, 5, NumberProblem::NotANumber, 0},
        {"-", -5, 5, NumberProblem::NotANumber, 0},
        {"1e", 0, 5, NumberProblem::NotANumber, 0},
        {"inf", 0, 5, NumberProblem::NotANumber, 0},
    };
    for (const Case& c : cases) {
        // No row expects -12345, so a reader that stored 0 or a clamped bound before refusing is
        // caught in the else branch.
        std::int64_t v = -12345;
        EXPECT_EQ(readWhole(c.text, c.min, c.max, v), c.problem) << "'" << c.text << "'";
        if (c.problem == NumberProblem::None) {
            EXPECT_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -12345) << "a refused number leaves the output alone: " << c.text;
        }
    }
}

TEST(NumberReader, DecimalsAndTheirRange) {
    struct Case {
        // Owned text, because one row builds its 400 digits on the spot; a pointer into that
        // temporary would dangle before the loop reads it.
        std::string text;
        double min, max;
        NumberProblem problem;
        double value;
    };
    // Exponent wins over range: 1e17 is also above 86400 yet is reported as Exponent. The 400
    // nines exceed the largest double, about 1.8e308, and must still come back as OutOfRange.
    const Case cases[] = {
        {"0.25", 0, 1, NumberProblem::None, 0.25},
        {".5", 0, 1, NumberProblem::None, 0.5},
        {"5.", 0, 10, NumberProblem::None, 5.0},
        {"+2", 0, 10, NumberProblem::None, 2.0},
        {"-0.0001", -1, 1, NumberProblem::None, -0.0001},
        {"86400", 0, 86400, NumberProblem::None, 86400},
        {"86400.001", 0, 86400, NumberProblem::OutOfRange, 0},
        {"1e17", 0, 86400, NumberProblem::Exponent, 0},
        {"1e-400", 0, 1, NumberProblem::Exponent, 0},
        {"100000000000000000", 0, 86400, NumberProblem::OutOfRange, 0},
        {std::string(400, '9'), -1.7e308, 1.7e308, NumberProblem::OutOfRange, 0},
        {"nan", -1, 1, NumberProblem::NotANumber, 0},
        {"-inf", -1, 1, NumberProblem::NotANumber, 0},
        {"0x1p3", 0, 100, NumberProblem::Hex, 0},
        {"1,5", 0, 5, NumberProblem::NotANumber, 0},
        {"1.2.3", 0, 5, NumberProblem::NotANumber, 0},
        {".", 0, 5, NumberProblem::NotANumber, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(readDecimal(c.text, c.min, c.max, v), c.problem) << "'" << c.text << "'";
        if (c.problem == NumberProblem::None) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(NumberReader, UnsignedReachesTheTopOf64Bits) {
    std::uint64_t v = 0;
    EXPECT_EQ(readUnsigned("18446744073709551615", UINT64_MAX, v), NumberProblem::None);
    EXPECT_EQ(v, UINT64_MAX);
    // 2^64 is one past the top and would wrap to 0. Likewise -1 turned into unsigned would be
    // UINT64_MAX and pass the bound, so the sign has to be seen first; "-0" is accepted because
    // its value is 0.
    EXPECT_EQ(readUnsigned("18446744073709551616", UINT64_MAX, v), NumberProblem::OutOfRange);
    EXPECT_EQ(readUnsigned("-1", UINT64_MAX, v), NumberProblem::OutOfRange);
    EXPECT_EQ(readUnsigned("-0", UINT64_MAX, v), NumberProblem::None);
    EXPECT_EQ(v, 0u);
}

}
}
