#include "modeller/model/model_error.h"
#include "modeller/model/product_codes.h"
#include "modeller/model/product_libraries.h"

#include "model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace {

using ::testing::HasSubstr;

using pelmora::ModelError;

// Puts `text` at 1-based column `column` of `line`, padding with blanks.
void place(std::string& line, int column, const std::string& text) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

struct WindowProduct {
    std::string code;
    int panes;
    std::string glassU = "  5.900 ";
};

// One window record in the library's layout.
std::string windowRecord(const WindowProduct& p) {
    std::string line6;
    place(line6, 1, std::to_string(p.panes));
    place(line6, 10, "ignored text");
    place(line6, 25, "  0.810 "); // SC
    place(line6, 49, "  0.880 "); // VT
    place(line6, 57, "  0.590 "); // UVT
    place(line6, 81, p.glassU);   // GlassU
    place(line6, 89, "  0.700 "); // GlassSHGC
    std::string text = p.code + " trailing remark\r\n";
    text += "comment line\r\n";
    text += "Vitrea Glass Co   \r\n";
    text += "Clearline\r\n";
    text += "Single clear 4 mm      \r\n";
    text += line6 + "\r\n";
    text += "  6.2  0.75  anything after the values\r\n";
    text += "comment line\r\n";
    text += "0.80 0.79 0.78 0.77 0.74 0.69 0.60 0.45 0.24 0.00\r\n";
    for (int pane = 1; pane <= p.panes; ++pane) {
        for (int a = 0; a < 10; ++a) text += " 0.0" + std::to_string(pane) + std::to_string(a);
        text += "\r\n";
    }
    return text;
}

std::string cutBefore(const std::string& text, const std::string& mark) {
    return text.substr(0, text.find(mark));
}

// `text` with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The error reading `text` as the window library (`windows`) or the skylight library gives, as the
// program reports it, or "" when it is read.
std::string libraryErrorOf(bool windows, const std::string& text) {
    return model_test::modelErrorOf([&] {
        if (windows)
            pelmora::parseWindowLibrary(linesOf(text), "VORTwindows.txt");
        else
            pelmora::parseSkylightLibrary(linesOf(text), "VORTskylights.txt");
    });
}

std::string skylightRecord(const std::string& code, const std::string& name,
                           const std::string& glassU = "   2.900") {
    return code + "  3  2" + name + "\r\n" + glassU + "   4.100   0.850\r\nnot used\r\n   0.123\r\n";
}

TEST(TrimTrailingBlanks, RemovesOnlyTrailingBlanks) {
    EXPECT_EQ(pelmora::TrimTrailingBlanks("  Maker  "), "  Maker");
    EXPECT_EQ(pelmora::TrimTrailingBlanks("Maker"), "Maker");
    EXPECT_EQ(pelmora::TrimTrailingBlanks("   "), "   "); // blanks only come back unchanged
    EXPECT_EQ(pelmora::TrimTrailingBlanks(""), "");
}

TEST(WindowLibrary, ReadsRecordsOfEachPaneCount) {
    const std::string text = windowRecord({"AAA-01-001a", 2}) + windowRecord({"AAA-01-002b", 3}) +
                             windowRecord({"AAA-01-003c", 1});
    EXPECT_EQ(linesOf(windowRecord({"X", 2})).size(), 11u);
    EXPECT_EQ(linesOf(windowRecord({"X", 3})).size(), 12u);
    const auto products = pelmora::parseWindowLibrary(linesOf(text), "VORTwindows.txt");
    ASSERT_EQ(products.size(), 3u);
    const auto& p = products[1];
    EXPECT_EQ(p.ProductCode, "AAA-01-002b");
    EXPECT_EQ(p.Manufacturer, "Vitrea Glass Co");
    EXPECT_EQ(p.Brand, "Clearline");
    EXPECT_EQ(p.ProductName, "Single clear 4 mm");
    EXPECT_EQ(p.PaneCount, 3);
    EXPECT_DOUBLE_EQ(p.SC, 0.81);
    EXPECT_DOUBLE_EQ(p.VT, 0.88);
    EXPECT_DOUBLE_EQ(p.UVT, 0.59);
    EXPECT_DOUBLE_EQ(p.GlassU, 5.9);
    EXPECT_DOUBLE_EQ(p.GlassSHGC, 0.70);
    EXPECT_DOUBLE_EQ(p.FrameU, 6.2);
    EXPECT_DOUBLE_EQ(p.GlassFraction, 0.75);
    EXPECT_DOUBLE_EQ(p.AngleTransmittance(1), 0.80);
    EXPECT_DOUBLE_EQ(p.AngleTransmittance(10), 0.0);
    EXPECT_DOUBLE_EQ(p.PaneAbsorptance(1, 1), 0.010);
    EXPECT_DOUBLE_EQ(p.PaneAbsorptance(3, 10), 0.039);
    EXPECT_EQ(products[2].PaneCount, 1);
    EXPECT_EQ(products[2].PaneAbsorptance(2, 1), 0.0);
}

TEST(WindowLibrary, ReportsABadLineWithItsFileAndLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    const std::string good = windowRecord({"AAA-01-001a", 2});
    const Case cases[] = {
        {"a letter in the glass U-value", good + windowRecord({"AAA-01-002a", 1, "  5.9x0 "}),
         "VORTwindows.txt, line 17: columns 81-88"},
        {"a pane count of 4", good + windowRecord({"AAA-01-002a", 4}), "line 17: the pane count"},
        {"a record cut short", good + cutBefore(windowRecord({"AAA-01-002a", 2}), "0.80 0.79"),
         "VORTwindows.txt, line 20: the file ends inside a product record"},
        {"too few transmittances",
         good + replaced(windowRecord({"AAA-01-002a", 2}), " 0.78 0.77 0.74 0.69 0.60 0.45 0.24 0.00", ""),
         "line 20: 10 numbers expected, 2 found"},
        // A value more than the line holds was dropped unread; a remark after the values is taken.
        {"an eleventh transmittance",
         good + replaced(windowRecord({"AAA-01-002a", 2}), " 0.24 0.00\r\n", " 0.24 0.00 0.00\r\n"),
         "line 20: \"0.00\" follows the 10 numbers of the line"},
        {"a third frame value",
         good + replaced(windowRecord({"AAA-01-002a", 1}), "0.75  anything", "0.75 0.5"),
         "line 18: \"0.5\" follows the 2 numbers of the line"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(libraryErrorOf(true, c.text), HasSubstr(c.expected)) << c.what;
    }
}

// The fixed-column lines of both libraries take words after their last field as a remark, but a number
// there is a value the line states and the library would drop unread: it is refused naming the file and
// the line.  A product code given twice is refused too: the second product would be shown and chosen,
// and then simulated as the first.
TEST(ProductLibraries, AValueAfterTheLastFixedFieldOrACodeGivenTwiceIsRefused) {
    const std::string window1 = windowRecord({"AAA-01-001a", 2}), window2 = windowRecord({"AAA-01-002a", 1});
    const std::string sky1 = skylightRecord("GEN-04-001a", " Dome"),
                      sky2 = skylightRecord("GEN-04-002a", " Flat");
    const struct {
        const char* what;
        bool windows;
        std::string text;
        const char* expected; // "" when the library is taken
    } cases[] = {
        {"a number after the glass SHGC", true,
         window1 + replaced(window2, "  0.700 \r\n", "  0.700  0.650\r\n"),
         "VORTwindows.txt, line 17: \"0.650\" follows the last field of the line, which ends at column 96"},
        {"a number right after the glass SHGC", true,
         window1 + replaced(window2, "  0.700 \r\n", "  0.700 5\r\n"),
         "VORTwindows.txt, line 17: \"5\" follows the last field of the line, which ends at column 96"},
        {"a remark after the glass SHGC", true,
         window1 + replaced(window2, "  0.700 \r\n", "  0.700  tinted 2\r\n"), ""},
        {"a number after the glass fraction", false,
         sky1 + replaced(sky2, "   0.850\r\n", "   0.850   0.900\r\n"),
         "VORTskylights.txt, line 6: \"0.900\" follows the last field of the line, which ends at column 24"},
        {"a number after the fourth value", false, sky1 + replaced(sky2, "   0.123\r\n", "   0.123 0.2\r\n"),
         "VORTskylights.txt, line 8: \"0.2\" follows the last field of the line, which ends at column 8"},
        {"a remark after the fourth value", false, sky1 + replaced(sky2, "   0.123\r\n", "   0.123 SHGC\r\n"),
         ""},
        {"a window code given twice", true, window1 + window2 + windowRecord({"AAA-01-001a", 1}),
         "VORTwindows.txt, line 22: the product code \"AAA-01-001a\" is given twice: the record on line 22 "
         "repeats the one on line 1"},
        {"a skylight code given twice", false, sky1 + sky2 + skylightRecord("GEN-04-002a", " Twin skin"),
         "VORTskylights.txt, line 9: the product code \"GEN-04-002a\" is given twice: the record on line 9 "
         "repeats the one on line 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = libraryErrorOf(c.windows, c.text);
        EXPECT_EQ(error, *c.expected ? c.expected : "no error");
    }
}

// A fixed-column line that ends before its last field's last column has been cut: what the field
// holds may be part of a number ("0" of "0.800"), so the library is refused, naming the file, the
// line and the field, in both libraries alike.
TEST(ProductLibraries, ALineCutInsideAFixedFieldIsRefused) {
    const std::string window1 = windowRecord({"AAA-01-001a", 2}), window2 = windowRecord({"AAA-01-002a", 1});
    const std::string sky1 = skylightRecord("GEN-04-001a", " Dome"),
                      sky2 = skylightRecord("GEN-04-002a", " Flat");
    const struct {
        const char* what;
        bool windows;
        std::string text;
        const char* expected;
    } cases[] = {
        {"the glass fraction cut to its first digit", false,
         sky1 + replaced(sky2, "   0.850\r\n", "   0\r\n"),
         "VORTskylights.txt, line 6: the line ends at column 20, inside columns 17-24 (the glass fraction)"},
        {"the glass fraction cut off", false, sky1 + replaced(sky2, "   4.100   0.850\r\n", "   4.100\r\n"),
         "VORTskylights.txt, line 6: the line ends at column 16, before columns 17-24 (the glass fraction)"},
        {"the fourth value cut", false, sky1 + replaced(sky2, "   0.123\r\n", "   0.1\r\n"),
         "VORTskylights.txt, line 8: the line ends at column 6, inside columns 1-8 (the solar heat gain "
         "coefficient)"},
        {"the glass SHGC cut", true, window1 + replaced(window2, "  0.700 \r\n", "  0\r\n"),
         "VORTwindows.txt, line 17: the line ends at column 91, inside columns 89-96 (the solar heat gain "
         "coefficient)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = libraryErrorOf(c.windows, c.text);
        EXPECT_EQ(error, c.expected);
    }
}

// A value no window can have refuses the library, naming the file, the line and the value.
TEST(WindowLibrary, RefusesValuesNoWindowCanHave) {
    struct Case {
        const char* what;
        std::string from, to; // in the second record
        const char* expected;
    };
    const Case cases[] = {
        {"a glass fraction of 1.5", "  6.2  0.75", "  6.2  1.5",
         "line 18: the glass fraction 1.5 is outside 0 to 1"},
        {"a glass fraction of -0.2", "  6.2  0.75", "  6.2  -0.2",
         "line 18: the glass fraction -0.2 is outside 0 to 1"},
        {"a negative frame U", "  6.2  0.75", "  -6.2  0.75",
         "line 18: the frame U-value -6.2 is outside 0.01 to 20"},
        {"no frame U", "  6.2  0.75", "  0  0.75", "line 18: the frame U-value 0 is outside 0.01 to 20"},
        // The card file carries a frame U-value with two decimals: this one would reach the engine as 0.
        {"a frame U below the card's decimals", "  6.2  0.75", "  0.004  0.75",
         "line 18: the frame U-value 0.004 is outside 0.01 to 20"},
        {"a glass U of 0", "  5.900 ", "  0.000 ", "line 17: the glass U-value 0 must be above 0"},
        {"a glass U of 25", "  5.900 ", " 25.000 ",
         "line 17: the glass U-value 25 must be above 0 and at most 20"},
        {"a solar heat gain coefficient of 1.2", "  0.700 ", "  1.200 ",
         "line 17: the solar heat gain coefficient 1.2 is outside 0 to 1"},
        {"a negative shading coefficient", "  0.810 ", " -0.100 ", "line 17: the shading coefficient -0.1"},
        {"a visible transmittance of 1.5", "  0.880 ", "  1.500 ", "line 17: the visible transmittance 1.5"},
        {"a negative ultraviolet transmittance", "  0.590 ", " -0.200 ",
         "line 17: the ultraviolet transmittance -0.2"},
        {"a solar transmittance of 1.3", "0.80 0.79", "1.30 0.79", "line 20: a solar transmittance 1.3"},
        {"an absorptance of 1.01", " 0.010 0.011", " 1.010 0.011", "line 21: a solar absorptance 1.01"},
        // The glass passes 0.80 of the sun at normal incidence: its panes cannot absorb 0.25 of it.
        {"a transmittance and absorptances above 1", " 0.010 0.011", " 0.230 0.011",
         "line 22: solar transmittance 0.8 and absorptances 0.25 at 0 degrees add up to 1.05, more than 1"},
        {"a pane count of 0", "\r\n2", "\r\n0", "line 17: the pane count"},
        {"a pane count of 7", "\r\n2", "\r\n7", "line 17: the pane count"},
        {"an escape in the manufacturer", "Vitrea Glass", "Vitrea\x1b[2J Glass",
         "line 14: the manufacturer holds the control character 27"},
        {"a tab in the product code", "AAA-01-002a", "AAA\t01-002a",
         "line 12: the product code holds the control character 9"},
        {"a NUL in the product name", "Single clear", std::string("Single\0clear", 12),
         "line 16: the product name holds the control character 0"},
    };
    const std::string good = windowRecord({"AAA-01-001a", 2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = good + replaced(windowRecord({"AAA-01-002a", 2}), c.from, c.to);
        EXPECT_THAT(libraryErrorOf(true, text), HasSubstr(std::string("VORTwindows.txt, ") + c.expected));
    }
    // The limits themselves are products a window can be: all glass, a pane passing all the sun at
    // normal incidence and absorbing none, and a transmittance that rises from 0 to 10 degrees, as a
    // coated glazing's does.
    const std::string edges = replaced(
        replaced(replaced(windowRecord({"AAA-01-002a", 1}), "  6.2  0.75", "  20  1"), "0.80 0.79", "1 0.79"),
        " 0.010", " 0.000");
    const auto edge = pelmora::parseWindowLibrary(linesOf(edges), "VORTwindows.txt").at(0);
    EXPECT_EQ(edge.GlassFraction, 1.0);
    EXPECT_EQ(edge.AngleTransmittance(1), 1.0);
    const std::string rising = replaced(windowRecord({"AAA-01-002a", 2}), "0.80 0.79", "0.394 0.397");
    EXPECT_EQ(pelmora::parseWindowLibrary(linesOf(rising), "VORTwindows.txt").at(0).AngleTransmittance(2),
              0.397);
}

TEST(SkylightLibrary, RefusesValuesNoSkylightCanHave) {
    struct Case {
        const char* what;
        std::string from, to; // in the second record
        const char* expected;
    };
    const Case cases[] = {
        {"no panes", "  3  2", "  0  2", "line 5: the pane count 0 is outside 1 to 3"},
        {"seven panes", "  3  2", "  7  2", "line 5: the pane count 7 is outside 1 to 3"},
        {"glazing system 0", "  3  2", "  3  0", "line 5: the glazing system number 0 is outside 1 to 2"},
        {"a roof-window system", "  3  2", "  3  3", "line 5: the glazing system number 3 is outside 1 to 2"},
        {"glazing system 17", "  3  2", "  3  17", "line 5: the glazing system number 17 is outside 1 to 2"},
        {"a system number past any integer", "  3  2", "  3  2147483648",
         "line 5: the glazing system number 2147483648 is outside 1 to 2"},
        {"no glass U", "   2.900", "   0.000", "line 6: the glass U-value 0 must be above 0"},
        {"a negative frame U", "   4.100", "  -4.100",
         "line 6: the frame U-value -4.1 is outside 0.01 to 20"},
        {"no frame U", "   4.100", "   0.000", "line 6: the frame U-value 0 is outside 0.01 to 20"},
        {"a glass fraction of 1.5", "   0.850", "   1.500",
         "line 6: the glass fraction 1.5 is outside 0 to 1"},
        {"a solar heat gain coefficient of 1.2", "   0.123", "   1.200",
         "line 8: the solar heat gain coefficient 1.2 is outside 0 to 1"},
        {"an escape in the name", " Flat",
         " Fl\x1b"
         "at",
         "line 5: the product name holds the control character 27"},
    };
    const std::string good = skylightRecord("GEN-04-001a", " Dome");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = good + replaced(skylightRecord("GEN-04-002a", " Flat"), c.from, c.to);
        EXPECT_THAT(libraryErrorOf(false, text), HasSubstr(std::string("VORTskylights.txt, ") + c.expected));
    }
}

// A pane without a frame (glass fraction 1) may give its frame no U-value, as the engine takes it; a
// frame that is there is still held to the frame range (the refusals above).
TEST(ProductLibraries, APaneWithoutAFrameMayGiveItsFrameNoUValue) {
    const auto windows = pelmora::parseWindowLibrary(
        linesOf(replaced(windowRecord({"AAA-01-001a", 1}), "  6.2  0.75", "  0  1")), "VORTwindows.txt");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].FrameU, 0.0);
    EXPECT_EQ(windows[0].GlassFraction, 1.0);
    const auto skylights = pelmora::parseSkylightLibrary(
        linesOf(replaced(skylightRecord("GEN-04-001a", " Dome"), "   4.100   0.850", "   0.000   1.000")),
        "VORTskylights.txt");
    ASSERT_EQ(skylights.size(), 1u);
    EXPECT_EQ(skylights[0].FrameU, 0.0);
    EXPECT_EQ(skylights[0].GlassFraction, 1.0);
}

TEST(SkylightLibrary, KeepsTheBlankBeforeTheName) {
    const auto products = pelmora::parseSkylightLibrary(
        linesOf(skylightRecord("GEN-04-001a", " Generic dome") + skylightRecord("GEN-04-002a", " Twin skin")),
        "VORTskylights.txt");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].ProductCode, "GEN-04-001a");
    EXPECT_EQ(products[0].PaneCount, 3);
    EXPECT_EQ(products[0].SystemNumber, 2);
    EXPECT_EQ(products[0].ProductName, " Generic dome");
    EXPECT_DOUBLE_EQ(products[1].GlassU, 2.9);
    EXPECT_DOUBLE_EQ(products[1].FrameU, 4.1);
    EXPECT_DOUBLE_EQ(products[1].GlassFraction, 0.85);
    EXPECT_DOUBLE_EQ(products[1].FourthValue, 0.123);
}

struct LibraryFiles : ::testing::Test {
    model_test::TempFolder root;
    std::unique_ptr<pelmora::HouseModel> model = model_test::modelIn(root.path());
    void writeSkylights(const std::string& text) { root.write("Data/WindowData/VORTskylights.txt", text); }
    // Loads a library of two skylights, "GEN-04-001a" and "GEN-04-002a".
    void loadTwoSkylights() {
        writeSkylights(skylightRecord("GEN-04-001a", " Dome") + skylightRecord("GEN-04-002a", " Flat"));
        pelmora::ReadSkylightLibrary(*model);
    }
};

TEST_F(LibraryFiles, LoadsBothLibrariesFromTheProgramFolder) {
    root.write("Data/WindowData/VORTwindows.txt",
               windowRecord({"AAA-01-001a", 1}) + windowRecord({"AAA-01-002a", 2}));
    root.write("Data/WindowData/vortskylights.TXT", skylightRecord("GEN-04-001a", " Dome") + "\r\n\r\n");
    pelmora::ReadWindowLibrary(*model);
    pelmora::ReadSkylightLibrary(*model);
    EXPECT_EQ(model->WindowProducts(2).ProductCode, "AAA-01-002a");
    EXPECT_EQ(model->WindowProducts(3).ProductCode, "");
    EXPECT_EQ(model->SkylightProducts(1).ProductName, " Dome");
}

TEST_F(LibraryFiles, ABadFileLeavesTheLoadedLibraryAsItWas) {
    loadTwoSkylights();
    writeSkylights(skylightRecord("GEN-04-009a", " New") + skylightRecord("GEN-04-010a", " Bad", "   2,900"));
    EXPECT_THROW(pelmora::ReadSkylightLibrary(*model), ModelError);
    EXPECT_EQ(model->SkylightProducts(1).ProductCode, "GEN-04-001a");
    EXPECT_EQ(model->SkylightProducts(2).ProductCode, "GEN-04-002a");
}

TEST_F(LibraryFiles, AShorterLibraryLeavesNoStaleProductsBehind) {
    loadTwoSkylights();
    writeSkylights(skylightRecord("GEN-04-003a", " Other"));
    pelmora::ReadSkylightLibrary(*model);
    EXPECT_EQ(model->SkylightProducts(1).ProductCode, "GEN-04-003a");
    EXPECT_EQ(model->SkylightProducts(2), pelmora::CustSkyType{});
}

TEST_F(LibraryFiles, RefusesAMissingFileOrMoreProductsThanTheLibraryHolds) {
    EXPECT_THAT(model_test::modelErrorOf([&] { pelmora::ReadWindowLibrary(*model); }),
                HasSubstr("VORTwindows.txt does not exist"));
    std::string text;
    for (int i = 1; i <= pelmora::kMaxSkylightProducts + 1; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "GEN-04-%03da", i);
        text += skylightRecord(code, " Dome");
    }
    root.write("Data/WindowData/VORTskylights.txt", text);
    EXPECT_THAT(model_test::modelErrorOf([&] { pelmora::ReadSkylightLibrary(*model); }),
                HasSubstr("line 401: the library holds more than 100 products"));
    EXPECT_EQ(model->SkylightProducts(1).ProductCode, "");
}

// Every product of the shipped libraries lies within the ranges the readers hold to.
TEST(ShippedLibraries, EveryProductIsRead) {
    const auto model = model_test::modelIn(PROGRAM_FOLDER);
    ASSERT_NO_THROW(pelmora::ReadWindowLibrary(*model));
    ASSERT_NO_THROW(pelmora::ReadSkylightLibrary(*model));
    EXPECT_EQ(model->WindowProducts(60).ProductCode, "GGG-05-060a");
    EXPECT_EQ(model->SkylightProducts(10).ProductCode, "GEN-04-010a");
}

// The shipped window library gives every product, of a maker as well as generic, its glass and its
// frame in the two lines the dialogs and reports show as "Glass" and "Frame": the glass line of a
// product is the one of the generic window with the same glazing (the same panes, glass U, SHGC and
// visible transmittance), and its frame line describes a frame, naming no glass.  Each code is found
// by the lookup the card writer uses at the product's own place.
TEST(ShippedLibraries, EveryWindowProductShowsItsGlassAndItsFrame) {
    const auto model = model_test::modelIn(PROGRAM_FOLDER);
    ASSERT_NO_THROW(pelmora::ReadWindowLibrary(*model));
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const auto sameGlazing = [](const pelmora::CustWinType& a, const pelmora::CustWinType& b) {
        return a.PaneCount == b.PaneCount && a.GlassU == b.GlassU && a.GlassSHGC == b.GlassSHGC &&
               a.VT == b.VT;
    };
    int makers = 0;
    for (int i = 1; i <= pelmora::kMaxWindowProducts; ++i) {
        const pelmora::CustWinType& p = model->WindowProducts(i);
        if (p.ProductCode.empty()) break;
        SCOPED_TRACE(p.ProductCode);
        EXPECT_EQ(pelmora::WindowProductIndexOf(*model, p.ProductCode), i);
        const std::string glass = pelmora::GlassDescription(p);
        const std::string frame = pelmora::FrameDescription(p);
        EXPECT_FALSE(glass.empty());
        EXPECT_NE(lower(frame).find("frame"), std::string::npos) << frame;
        EXPECT_EQ(lower(frame).find(lower(glass)), std::string::npos)
            << frame << " names the glass " << glass;
        if (pelmora::IsGenericWindowCode(p.ProductCode)) continue;
        ++makers;
        int generic = 0;
        for (int g = 1; g < i && generic == 0; ++g)
            if (pelmora::IsGenericWindowCode(model->WindowProducts(g).ProductCode) &&
                sameGlazing(model->WindowProducts(g), p))
                generic = g;
        ASSERT_NE(generic, 0) << "no generic window has the glazing of " << p.ProductCode;
        EXPECT_EQ(glass, pelmora::GlassDescription(model->WindowProducts(generic)));
    }
    EXPECT_GT(makers, 0) << "the library holds products of makers";
}

} // namespace
