// The one rule every typed number of the modeller is judged by, without widgets.
#include "modeller/platform/typed_numbers.h"

#include "modeller/platform/box_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::judgeNumber;
using platform::NumberLimits;

TEST(TypedNumbers, ATextIsTakenOnlyAsAWholeNumberWithinItsLimits) {
    const NumberLimits size{0.0, 2100.0, true, false, " mm"};      // a size that must be positive
    const NumberLimits offset{-99.99, 999.99, false, false, " m"}; // may be negative
    const NumberLimits bearing{0.0, 360.0, false, true, "°"};      // whole degrees
    struct Case {
        const char* text;
        const NumberLimits& limits;
        std::optional<double> taken; // none: refused
        const char* refusal;         // the message, where the case is about it
    };
    const Case cases[] = {
        {"1200", size, 1200.0, ""},
        {" 2100 ", size, 2100.0, ""},
        {"2100.5", size, std::nullopt, "'2100.5' is too large. Type a number above 0 mm and up to 2100 mm."},
        {"0", size, std::nullopt, "'0' is too small. Type a number above 0 mm and up to 2100 mm."},
        {"-600", size, std::nullopt, nullptr},
        {"1,8", size, std::nullopt,
         "'1,8' is not a number. Type a number above 0 mm and up to 2100 mm, with a point for the decimal "
         "mark."},
        {"", size, std::nullopt, "'' is not a number. Type a number above 0 mm and up to 2100 mm."},
        {"-", offset, std::nullopt, "'-' is not a number. Type a number from -99.99 to 999.99 m."},
        {"12a", size, std::nullopt, "'12a' is not a number. Type a number above 0 mm and up to 2100 mm."},
        {"1e3", size, 1000.0, ""},
        {"-.25", offset, -0.25, ""},
        {"-99.99", offset, -99.99, ""},
        {"-100", offset, std::nullopt, "'-100' is too small. Type a number from -99.99 to 999.99 m."},
        {"22.5", bearing, std::nullopt, "'22.5' is not a whole number. Type a whole number from 0 to 360°."},
        {"360", bearing, 360.0, ""},
        // A comma in a box of whole numbers is not a decimal mark to be typed as a point.
        {"22,5", bearing, std::nullopt, "'22,5' is not a number. Type a whole number from 0 to 360°."},
        {"0", bearing, 0.0, ""},
        {"inf", offset, std::nullopt, nullptr},
        {"abc", bearing, std::nullopt, "'abc' is not a number. Type a whole number from 0 to 360°."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        const platform::JudgedNumber judged = judgeNumber(c.text, c.limits);
        EXPECT_EQ(judged.value, c.taken);
        EXPECT_EQ(judged.refusal.empty(), c.taken.has_value());
        if (c.refusal) {
            EXPECT_EQ(judged.refusal, c.refusal);
        }
    }
}

// Every box says what it takes whatever the fault of the text: a text that is not a number is refused
// with the very range that the box's refusal of a number too large gives.
TEST(TypedNumbers, EveryRefusalOfABoxNamesTheSameRange) {
    const auto tail = [](const std::string& refusal, const std::string& after) {
        const std::size_t at = refusal.find(after);
        return at == std::string::npos ? "(no \"" + after + "\" in: " + refusal + ")"
                                       : refusal.substr(at + after.size());
    };
    for (const platform::BoxLimit& row : platform::kBoxLimits) {
        SCOPED_TRACE(std::string(row.name));
        const std::string tooLarge = judgeNumber("1e9", row.limits).refusal;
        const std::string range = tail(tooLarge, "is too large. ");
        EXPECT_EQ(range.rfind("Type a", 0), 0u) << range;
        EXPECT_EQ(tail(judgeNumber("abc", row.limits).refusal, "is not a number. "), range);
        EXPECT_EQ(tail(judgeNumber("", row.limits).refusal, "is not a number. "), range);
        EXPECT_EQ(tail(judgeNumber("-1e9", row.limits).refusal, "is too small. "), range);
        if (row.limits.whole) {
            EXPECT_EQ(tail(judgeNumber("2,5", row.limits).refusal, "is not a number. "), range);
        }
    }
}

} // namespace

// The table of box limits keeps every size box from taking a figure typed in the other unit: metres
// in a millimetre box (a window 1.8 wide meant as 1800 mm) and millimetres in a metre box (a fin 600
// deep meant as 0.6 m).
TEST(BoxLimits, EverySizeBoxRefusesAFigureInTheOtherUnit) {
    using platform::kBoxLimits;
    // Sizes of a house in metres, as a user types them by mistake into a millimetre box: with a
    // fraction, and whole ones where a box's element cannot be that small.
    const char* metresWithFraction[] = {"0.6", "0.82", "1.5", "2.04", "2.4", "12.5"};
    const char* wholeMetres[] = {"1", "2", "3", "12"};
    // Sizes in millimetres typed into a metre box: a fin 0.6 m deep, a fence 1.2 m or 2.4 m high, a
    // house 5 m away.  (An obstruction may stand hundreds of metres off, so 150 could be either.)
    const char* millimetres[] = {"600", "1200", "2400", "5000"};
    int sizeBoxes = 0;
    for (const platform::BoxLimit& row : kBoxLimits) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_LT(row.limits.min, row.limits.max);
        EXPECT_FALSE(row.why.empty());
        if (row.limits.unit == platform::kMillimetres) {
            ++sizeBoxes;
            // A layer of the R calculator may be a fraction of a millimetre thick: any number is one.
            if (!row.limits.whole && row.limits.min < 1.0) continue;
            for (const char* text : metresWithFraction) {
                EXPECT_FALSE(judgeNumber(text, row.limits).value) << text;
            }
            if (row.limits.min < 100.0) continue; // a box whose element may be a few millimetres
            for (const char* text : wholeMetres) {
                EXPECT_FALSE(judgeNumber(text, row.limits).value) << text;
            }
        } else if (row.limits.unit == platform::kMetres) {
            ++sizeBoxes;
            for (const char* text : millimetres) {
                EXPECT_FALSE(judgeNumber(text, row.limits).value) << text;
            }
        }
    }
    EXPECT_GT(sizeBoxes, 0);
}
