// The checked card pieces: right-aligned values, whole numbers without a point, and a value too wide
// for its field refused with the element named.
#include "writer_fixture.h"

#include "modeller/engine_input/card_fields.h"
#include "modeller/engine_input/zone_card_text.h"

#include "common/fixed_width.h"

#include <cmath>

#include <limits>

namespace writer_test {
namespace {

using namespace pelmora;

TEST(CardFields, WritesRightAlignedPieces) {
    EXPECT_EQ(CardText("e", " 1 14     ").real(0.57, 4, 2).str(), " 1 14     0.57");
    EXPECT_EQ(RealField(-34.9, 6, 1, "e"), " -34.9");
    EXPECT_EQ(RealField(59.5, 6, 0, "e"), "    60"); // no decimals: a whole number, halves to even
    EXPECT_EQ(RealField(60.5, 6, 0, "e"), "    60");
    EXPECT_EQ(RealField(0.125, 6, 2, "e"), "  0.12"); // halves to even
    EXPECT_EQ(RealField(-0.001, 6, 2, "e"), "  0.00");
    EXPECT_EQ(IntegerField(21, 3, "e"), " 21");
    EXPECT_EQ(CardText("e").field("GGG", 5).text("|").str(), "GGG  |");
}

// A value too wide for its decimals is written with fewer, down to a whole number without its point,
// and the engine's field reader (no implied decimals) gets it back within half a unit of the last place
// written; a value that fits keeps its decimals.
TEST(CardFields, WritesAValueTooWideForItsDecimalsWithFewer) {
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {999.994, 6, 2, "999.99"},  {1008.8, 6, 2, "1008.8"},     {5000.0, 6, 2, "5000.0"},
        {22118.4, 6, 2, "22118."},  {-100.0, 6, 2, "-100.0"},     {127700.3, 6, 1, "127700"},
        {-10000.4, 6, 2, "-10000"}, {12345.678, 7, 2, "12345.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = RealField(c.value, c.width, c.decimals, "e");
        EXPECT_EQ(text, c.text);
        double read = 0.0;
        ASSERT_TRUE(fw::readReal(text, 0, read));
        const auto point = text.find('.');
        const int written = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
        EXPECT_LE(std::abs(read - c.value), 0.5 * std::pow(10.0, -written));
    }
}

// A value too wide for its field even as a whole number is refused, naming its element and what the
// field holds.
TEST(CardFields, RefusesAValueTooWideAndNamesItsElement) {
    EXPECT_EQ(
        ScratchErrorOf([] { IntegerField(1000, 3, "curtain 1000"); }),
        "curtain 1000: the value 1000 does not fit in its field of 3 characters of the engine input file, "
        "which holds no more than 999");
    EXPECT_EQ(
        ScratchErrorOf([] { RealField(-100000.0, 6, 2, "the slab"); }),
        "the slab: the value -100000 does not fit in its field of 6 characters of the engine input file, "
        "which holds no less than -99999");
    EXPECT_EQ(
        ScratchErrorOf([] { RealField(1e7, 6, 0, "the slab"); }),
        "the slab: the value 10000000 does not fit in its field of 6 characters of the engine input file, "
        "which holds no more than 999999");
    EXPECT_EQ(
        ScratchErrorOf([] { CardText("zone 1 (Hall)").real(1.2e6, 6, 2, kVolume); }),
        "zone 1 (Hall): its volume (m3) 1200000 does not fit in its field of 6 characters of the engine "
        "input file, which holds no more than 999999");
    EXPECT_EQ(ScratchErrorOf([] { RealField(std::numeric_limits<double>::quiet_NaN(), 6, 2, "a wall"); }),
              "a wall: a value that is not a finite number cannot be written to the engine input file");
    EXPECT_EQ(
        ScratchErrorOf([] { CardText("a window").field("GGG-05-001ab", 11); }),
        "a window: the value \"GGG-05-001ab\" does not fit in its field of 11 characters of the engine input "
        "file");
}

TEST(CardFields, ShortestDecimalForm) {
    EXPECT_EQ(ShortestDecimal(0.9), "0.9");
    EXPECT_EQ(ShortestDecimal(0.05), "0.05");
    EXPECT_EQ(ShortestDecimal(2.0), "2");
    EXPECT_EQ(ShortestDecimal(2.5), "2.5");
}

} // namespace
} // namespace writer_test
