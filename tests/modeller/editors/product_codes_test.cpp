// Generic window and skylight codes, library lookup and the whole-window figures, worked by hand.
#include "modeller/model/product_codes.h"

#include "modeller/model/model_error.h"
#include "window_library_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace pelmora;

// Each code's three digits are (glass row - 1) x 4 + frame row, so glass rows 1 to 15 and frame
// rows 1 to 4 give codes 001 to 060; glass 2 with frame 1 gives 005.
TEST(ProductCodesTest, GenericWindowCodesRoundTripWithTheirRows) {
    struct Case {
        const char* code;
        int glass, frame;
    };
    for (const Case& c : {Case{"GGG-05-001a", 1, 1}, Case{"GGG-05-004a", 1, 4}, Case{"GGG-05-005a", 2, 1},
                          Case{"GGG-05-013a", 4, 1}, Case{"GGG-05-060a", 15, 4}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GenericWindowCode(c.glass, c.frame), c.code);
        EXPECT_EQ(RowsOfGenericWindowCode(c.code), (GenericWindowRows{c.glass, c.frame}));
    }
    // Only the prefix and the two digits count.
    EXPECT_EQ(RowsOfGenericWindowCode("GGGxxxxx07z"), (GenericWindowRows{2, 3}));
    // A lower-case prefix, a number outside 1 to 60, a non-digit, a short string and another
    // prefix each give no rows.
    for (const char* code :
         {"ggg-05-001a", "GGG-05-000a", "GGG-05-061a", "GGG-05-0x1a", "GGG", "KLW-06-101a"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(RowsOfGenericWindowCode(code));
    }
    EXPECT_FALSE(IsGenericWindowCode("ggg-05-001a"));
    // A glass row past 15, a frame row past 4, or a zero in either has no code.
    for (auto [g, r] : {std::pair{16, 1}, std::pair{1, 5}, std::pair{0, 1}, std::pair{1, 0}})
        EXPECT_FALSE(GenericWindowCode(g, r));
}

// Frame row 2 numbers types 1 to 5 as codes 001 to 005, and frame row 1 follows them with type t
// at 5 + t, so type 3 is 008.
TEST(ProductCodesTest, GenericSkylightCodesPairTypeAndFrameRows) {
    EXPECT_EQ(GenericSkylightCode(1, 2), "GEN-04-001a");
    EXPECT_EQ(GenericSkylightCode(5, 2), "GEN-04-005a");
    EXPECT_EQ(GenericSkylightCode(3, 1), "GEN-04-008a");
    EXPECT_EQ(GenericSkylightCode(5, 1), "GEN-04-010a");
    // Only frame rows 1 and 2 and types 1 to 5 have codes.
    EXPECT_FALSE(GenericSkylightCode(3, 3));
    EXPECT_FALSE(GenericSkylightCode(6, 1));
}

TEST(ProductCodesTest, LookupFindsTheFirstEqualCodeOnly) {
    auto model = std::make_unique<HouseModel>();
    const int n = editor_test::FillWindowLibrary(*model);
    // Row 61's code now stands at both row 61 and the row after the last filled one, so the search
    // must stop at the first match.
    model->WindowProducts(n + 1) = model->WindowProducts(61); // the same code twice
    EXPECT_EQ(WindowProductIndexOf(*model, "ZED-02-002a"), 61);
    EXPECT_EQ(WindowProductIndexOf(*model, "GGG-05-013a"), 13);
    // Matching is case-sensitive, and 0 means no row holds the code.
    EXPECT_EQ(WindowProductIndexOf(*model, "ggg-05-013a"), 0);
    EXPECT_EQ(WindowProductIndexOf(*model, ""), 0);
    model->SkylightProducts(3).ProductCode = "GEN-04-003a";
    EXPECT_EQ(SkylightProductIndexOf(*model, "GEN-04-003a"), 3);
    EXPECT_EQ(SkylightProductIndexOf(*model, "GEN-04-004a"), 0);
}

// A frame U up to 5 takes the factor 1.22 and anything above it takes 1.5, as the first two cases
// show with 5.0 and 5.01.
TEST(ProductCodesTest, WholeWindowFiguresWeightGlassAndRaisedFrame) {
    struct Case {
        double glassU, frameU, shgc, fraction;
        double factor, u, windowShgc;
    };
    // U = Ug f + (1 - f) k Uf; SHGC = SHGCg f + k Uf 0.3 (1 - f) / 21.8.
    for (const Case& c : {
             // frame U exactly 5: k 1.22, Fu 6.1; U 4.06 + 1.83; SHGC 0.525 + 0.549 / 21.8
             Case{5.8, 5.0, 0.75, 0.7, 1.22, 5.89, 0.525 + 0.549 / 21.8},
             // frame U 5.01: k 1.5, Fu 7.515; U 2.4 + 1.503; SHGC 0.4 + 0.4509 / 21.8
             Case{3.0, 5.01, 0.5, 0.8, 1.5, 3.903, 0.4 + 0.4509 / 21.8},
             // all glass: the frame does not count
             Case{2.0, 9.0, 0.6, 1.0, 1.5, 2.0, 0.6},
         }) {
        const WholeWindowFigures w =
            WholeWindowValues(editor_test::Product("X", "M", c.glassU, c.frameU, c.shgc, c.fraction));
        EXPECT_DOUBLE_EQ(w.FrameFactor, c.factor);
        EXPECT_NEAR(w.U, c.u, 1e-12);
        EXPECT_NEAR(w.SHGC, c.windowShgc, 1e-12);
    }
    // A product without a glass U, a default one included, gives no figures to work from.
    EXPECT_FALSE(HasThermalValues(CustWinType{}));
    EXPECT_FALSE(HasThermalValues(editor_test::Product("X", "M", 0.0, 5.0, 0.5, 0.7)));
    EXPECT_TRUE(HasThermalValues(editor_test::Product("X", "M", 5.8, 5.0, 0.5, 0.7)));
    // A pane without a frame has no frame U to give: its figures are the glass's.  A frame that is
    // there needs its U.
    const CustWinType pane = editor_test::Product("X", "M", 5.8, 0.0, 0.5, 1.0);
    EXPECT_TRUE(HasThermalValues(pane));
    EXPECT_DOUBLE_EQ(WholeWindowValues(pane).U, 5.8);
    EXPECT_DOUBLE_EQ(WholeWindowValues(pane).SHGC, 0.5);
    // The same frameless product with a glass fraction of 0.7 has a frame but no frame U, so it
    // fails.
    EXPECT_FALSE(HasThermalValues(editor_test::Product("X", "M", 5.8, 0.0, 0.5, 0.7)));
}

// Row 7 of the filled library holds GGG-05-007a, just as row 13 holds GGG-05-013a, so renaming it
// leaves exactly that one code missing.
TEST(ProductCodesTest, ALibraryWithoutEveryGenericCodeIsReportedByName) {
    auto model = std::make_unique<HouseModel>();
    editor_test::FillWindowLibrary(*model);
    EXPECT_NO_THROW(CheckGenericWindowCodes(*model));
    model->WindowProducts(7).ProductCode = "XYZ-00-000a";
    EXPECT_EQ(MissingGenericWindowCodes(*model), std::vector<std::string>{"GGG-05-007a"});
    try {
        CheckGenericWindowCodes(*model);
        FAIL() << "a missing generic code was accepted";
    } catch (const ModelError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("VORTwindows.txt"), std::string::npos) << text;
        EXPECT_NE(text.find("GGG-05-007a"), std::string::npos) << text;
    }
}

} // namespace
