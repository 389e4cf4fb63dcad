#include "platform/codec/Decimal.h"

#include <gtest/gtest.h>

namespace {

TEST(Decimal, ReadsPointDecimalsOnly) {
    const struct {
        const char* text;
        double value;
    } good[] = {{"1.5", 1.5}, {"0", 0.0},  {"-2.25", -2.25}, {" 3.5\n", 3.5},
                {"+4", 4.0},  {".5", 0.5}, {"7.", 7.0},      {"1e2", 100.0}};
    for (const auto& c : good) {
        ASSERT_TRUE(codec::parse_decimal(c.text).has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*codec::parse_decimal(c.text), c.value) << c.text;
    }
    for (const char* bad : {"", " ", "1,5", "1.5s", "nan", "inf", "-inf", "0x10", "1e999", "+-1",
                            "1 000", "--1", "."}) {
        EXPECT_FALSE(codec::parse_decimal(bad).has_value()) << bad;
    }
    EXPECT_FLOAT_EQ(*codec::parse_decimal_float("12.125"), 12.125f);
    EXPECT_FALSE(codec::parse_decimal_float("1e39").has_value());
}

}  // namespace
