// Fixed notation as the modeller shows and prints its numbers.
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FixedText, WritesFixedNotationRoundedHalvesToEvenWithoutANegativeZero) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {10.0, 6, 2, " 10.00"},
        {2400.0, 0, 0, "2400"},
        {2.5, 0, 0, "2"},         // a half goes to even
        {0.125, 0, 2, "0.12"},    // exactly half in binary
        {1.05, 0, 1, "1.1"},      // stored a little above 1.05
        {-0.001, 6, 2, "  0.00"}, // shown as zero, no minus sign
        {-1.5, 0, 1, "-1.5"},
        {123456.789, 4, 1, "123456.8"}, // wider than its field: whole
        {std::numeric_limits<double>::quiet_NaN(), 5, 2, "  NAN"},
        {-kInf, 0, 2, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::fixedText(c.value, c.width, c.decimals), c.text) << c.value;
}

// An angle keeps the decimals it is held with, to a thousandth of a degree, and no trailing zeros.
TEST(AngleText, KeepsTheFractionHeldToAThousandth) {
    const struct {
        double degrees;
        int decimals;
        const char* text;
    } cases[] = {
        {30.0, 0, "30"},       {22.5, 1, "22.5"}, {27.5, 1, "27.5"},       {22.25, 2, "22.25"},
        {27.125, 3, "27.125"}, {0.0001, 0, "0"},  {22.4999999, 1, "22.5"}, {89.9996, 0, "90"},
        {-2.5, 1, "-2.5"},     {-0.0001, 0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::angleDecimals(c.degrees), c.decimals) << c.degrees;
        EXPECT_EQ(common::angleText(c.degrees), c.text) << c.degrees;
    }
}

} // namespace
