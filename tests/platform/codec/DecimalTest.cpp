/*
 * Checks reading decimal text into an optional number and writing floats as short text. Bad or
 * out-of-range text gives an empty optional and no exception, and the float tests join both
 * directions.
 */
#include "platform/codec/Decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Decimal, ReadsPointDecimalsOnly) {
    const struct {
        const char* text;
        double value;
    } good[] = {{"1.5", 1.5}, {"0", 0.0},  {"-2.25", -2.25}, {" 3.5\n", 3.5},
                {"+4", 4.0},  {".5", 0.5}, {"7.", 7.0},      {"1e2", 100.0}};
    for (const auto& c : good) {
        // ASSERT leaves the test on an empty result, so the dereference below is never reached
        // without a value.
        ASSERT_TRUE(codec::parse_decimal(c.text).has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*codec::parse_decimal(c.text), c.value) << c.text;
    }
    for (const char* bad : {"", " ", "1,5", "1.5s", "nan", "inf", "-inf", "0x10", "1e999", "+-1",
                            "1 000", "--1", "."}) {
        EXPECT_FALSE(codec::parse_decimal(bad).has_value()) << bad;
    }
    EXPECT_FLOAT_EQ(*codec::parse_decimal_float("12.125"), 12.125f);
    // 1e39 fits a double but lies above the largest float, about 3.4e38, so only the float reader
    // has to refuse it.
    EXPECT_FALSE(codec::parse_decimal_float("1e39").has_value());
}

// Seven significant digits in the general form: no trailing zeros, the exponent only for the
// very small and the very large; a value of few digits reads back as the same float.
TEST(Decimal, WritesFloatsInTheGeneralFormThatReadsBack) {
    // The exponent starts where seven digits end: 1234567 is written plainly, 1.5e7 is not. On the
    // small side 0.0001 is plain and 1e-5 is not.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0"},
                 {-0.0f, "0"},
                 {1.0f, "1"},
                 {-2.5f, "-2.5"},
                 {0.1f, "0.1"},
                 {123.456f, "123.456"},
                 {1234567.0f, "1234567"},
                 {1.5e7f, "1.5E+07"},
                 {1e-5f, "1E-05"},
                 {0.0001f, "0.0001"},
                 {3.4028235e38f, "3.402823E+38"}};
    for (const auto& c : cases) {
        EXPECT_EQ(codec::format_general_float(c.value), c.text) << c.text;
        // Exponent forms are left out because rounding may change them: the largest float is
        // written as 3.402823E+38, which reads back as a smaller one.
        if (c.value != 0.0f && std::string(c.text).find('E') == std::string::npos) {
            EXPECT_EQ(*codec::parse_decimal_float(c.text), c.value) << c.text;
        }
    }
}

}  // namespace
