/*
 * Tests the helpers for text files that hold one value per line. Reals are written in a fixed
 * 23-character layout and read back, and reals, integers and the word TRUE are parsed strictly.
 * Lines are split over CR, LF and CR CR LF ends, and the text after a line's last value is checked
 * for a further number. A writer collects lines and saves them with CRLF ends; its file is read
 * back through readTextLines, so writing and reading are tested against each other.
 */
#include "common/text_values.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Each expected text is 23 characters: a sign position (blank when not negative), one digit, a
// point, fourteen decimals, E, the exponent's sign and four exponent digits; 2400 is
// 2.40000000000000 times 10^3, so it is written E+0003.
TEST(Real23, HasTheStoredLayout) {
    const std::pair<double, const char*> cases[] = {
        {2400.0, " 2.40000000000000E+0003"},   {20.0, " 2.00000000000000E+0001"},
        {-0.00125, "-1.25000000000000E-0003"}, {0.0, " 0.00000000000000E+0000"},
        {1e-300, " 1.00000000000000E-0300"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(common::formatReal23(value), text);
        EXPECT_EQ(common::formatReal23(value).size(), 23u);
    }
    // A NaN has no place in this layout, so formatting it throws rather than returning text.
    EXPECT_THROW(common::formatReal23(std::nan("")), std::invalid_argument);
}

// Fifteen significant digits are written, so a value read back lies within a relative 1e-14 of the
// original; the tolerance is scaled by the value's magnitude so it holds for 6.02e23 and 2.5e-7
// alike.
TEST(Real23, RoundTripsTo15SignificantDigits) {
    for (double v : {3.14159265358979, -123456.789012345, 1.0 / 3.0, 6.02214076e23, -2.5e-7}) {
        auto back = common::parseReal(common::formatReal23(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
}

TEST(OneValueLines, ParseRealsIntegersAndBooleans) {
    EXPECT_EQ(common::parseReal(" 1.5 "), 1.5);
    EXPECT_EQ(common::parseReal("-2E3"), -2000.0);
    EXPECT_EQ(common::parseReal("12"), 12.0);
    // Blanks around the number are allowed, as " 1.5 " shows, but the rest must be the whole
    // number: "nan", "inf" and hex form, which strtod would take, are refused, as is a comma used
    // as the decimal mark.
    for (const char* bad : {"", "abc", "1.5x", "nan", "inf", "0x10", "1,5"})
        EXPECT_FALSE(common::parseReal(bad).has_value()) << bad;
    EXPECT_EQ(common::parseInteger(" 42"), 42);
    EXPECT_EQ(common::parseInteger("-7"), -7);
    // A lone sign, a decimal and a value past the integer range all fail instead of being cut
    // short.
    for (const char* bad : {"", "4.2", "x1", "-", "99999999999999999999"})
        EXPECT_FALSE(common::parseInteger(bad).has_value()) << bad;
    EXPECT_TRUE(common::parseBoolean("TRUE"));
    // Only the exact upper-case word is true; every other text, a trailing blank included, reads
    // as false, not as an error.
    for (const char* notTrue : {"true", "TRUE ", "FALSE", "", "1"})
        EXPECT_FALSE(common::parseBoolean(notTrue));
}

TEST(OneValueLines, SplitTakesLineEndsOfAnyKind) {
    using V = std::vector<std::string>;
    EXPECT_EQ(common::splitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(common::splitLines("a\nb"), (V{"a", "b"}));
    EXPECT_EQ(common::splitLines("a\r\n\r\nc\n"), (V{"a", "", "c"}));
    // The doubled CR before LF belongs to the line end, so it adds no empty lines, while a real
    // empty line between two ends is kept.
    EXPECT_EQ(common::splitLines("a\r\r\n\r\r\nc\r\r\n"), (V{"a", "", "c"})) << "CR CR LF is one line end";
    // In a text without any LF, each CR ends a line; a final line end adds no empty last line.
    EXPECT_EQ(common::splitLines("a\r\rc\r"), (V{"a", "", "c"}))
        << "CR alone ends lines of a text without LF";
    // Bytes above 127 pass unchanged, whatever encoding the file uses.
    EXPECT_EQ(common::splitLines("caf\xe9\n"), (V{"caf\xe9"})) << "8-bit text passes through";
}

// What a line holds after the values it is read for: a remark, unless it goes on with a number.
TEST(WhatFollowsTheLastValue, AFurtherNumberIsAValueAndAWordIsARemark) {
    const struct {
        const char* rest;
        // The number expected to be found in rest.
        const char* further; // nullptr: none
    } cases[] = {
        {"", nullptr},
        {" \t\r", nullptr},
        {" remarks 99", nullptr},
        {" 5", "5"},
        {"\t-2.5E3 here", "-2.5E3"},
        {" .5", ".5"},
        {" 5x", nullptr},
        {" E", nullptr},
        {" -", nullptr},
        {" 12,5", nullptr},
        {"7", "7"},
        {"\r", nullptr},
    };
    // A further value is found only where the first word after the blanks is a whole number: "5x",
    // "12,5", a lone "E" or a lone "-" make the rest a remark, and so does a leading word even if
    // a number follows it.
    for (const auto& c : cases) {
        const auto further = common::furtherValue(c.rest);
        if (!c.further) {
            EXPECT_FALSE(further.has_value()) << '"' << c.rest << '"';
            continue;
        }
        ASSERT_TRUE(further.has_value()) << '"' << c.rest << '"';
        EXPECT_EQ(*further, c.further);
    }
}

TEST(WhatFollowsTheLastValue, OnlyBlankLinesMayFollowTheLast) {
    const std::vector<std::string> lines = {"1", "2", "", " \t", "\r", "x", ""};
    EXPECT_EQ(common::lineAfterLast(lines, 2), std::optional<std::size_t>(5));
    EXPECT_EQ(common::lineAfterLast(lines, 1), std::optional<std::size_t>(1));
    // From index 6 only an empty line remains, so nothing follows; index 7 is the end and 70 lies
    // past it, and both give nothing as well.
    EXPECT_EQ(common::lineAfterLast(lines, 6), std::nullopt);
    EXPECT_EQ(common::lineAfterLast(lines, 7), std::nullopt);
    EXPECT_EQ(common::lineAfterLast(lines, 70), std::nullopt);
    EXPECT_TRUE(common::isBlankText(" \t\r"));
    EXPECT_FALSE(common::isBlankText(" .")) << "a point is no blank";

    std::string line = "climat62.TXT\r\r";
    // Every CR at the end is removed, not just one, matching the CR CR LF rule of splitLines.
    common::dropLineEnd(line);
    EXPECT_EQ(line, "climat62.TXT") << "every CR before the LF is the line end";
}

TEST(OneValueLines, WriterUsesCrLfAndReplacesTheFileWhole) {
    const test_support::TemporaryFolder work("common_text_values_test");
    const std::filesystem::path& dir = work.path();
    const auto file = dir / "house.VOR";
    common::TextFileWriter w;
    // Each call adds one line: an integer as plain digits, a real in the 23-character layout, a
    // boolean as TRUE and text as given.
    w.integer(3);
    w.real(2400.0);
    w.boolean(true);
    w.line("Zone 1");
    w.save(file);
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "3\r\n 2.40000000000000E+0003\r\nTRUE\r\nZone 1\r\n");
    EXPECT_EQ(common::readTextLines(file).size(), 4u);
    // No file of that name is left beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(dir / "house.VOR.tmp~"));
    // Failure to save and failure to read are both reported as runtime_error.
    EXPECT_THROW(w.save(dir / "no such folder" / "x.VOR"), std::runtime_error);
    EXPECT_THROW(common::readTextLines(dir / "missing.VOR"), std::runtime_error);
}

} // namespace
