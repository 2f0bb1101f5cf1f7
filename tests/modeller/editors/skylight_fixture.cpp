/*
 * Builds a skylight editor over a one-zone test house and gives tests small steps to drive it.
 * SetUp copies the two window-data files into the test root before the library is read from there,
 * overwrites the test window product's figures, adds a 5 x 4 box zone, selects it and only then
 * creates the editor. AddSkylight adds a skylight with fixed shaft and clerestory-wall values.
 * Open, Ok and Cancel each end in FormClose, and TearDown drops the editor before the base
 * fixture's teardown.
 */
#include "skylight_fixture.h"

#include "modeller/model/product_codes.h"
#include "modeller/model/product_libraries.h"

#include <filesystem>

namespace editor_test {

namespace fs = std::filesystem;
using namespace pelmora;

void SkylightTest::SetUp() {
    EditorTest::SetUp();
    fs::create_directories(root_ / "Data/WindowData");
    for (const char* file : {"Data/WindowData/VORTskylights.txt", "Data/WindowData/VORTwindows.txt"})
        fs::copy_file(fs::path(PROGRAM_FOLDER) / file, root_ / file);
    ReadWindowLibrary(model());
    CustWinType& test = model().WindowProducts(WindowProductIndexOf(model(), kTestWindowCode));
    test.Manufacturer = "Test Maker";
    test.Brand = "Test glass";
    test.ProductName = "Test frame";
    test.GlassU = 3.0;
    test.FrameU = 6.0;
    test.GlassFraction = 0.7;
    test.GlassSHGC = 0.6;
    zone_ = AddBoxZone(5.0, 4.0);
    selection().CurrentZone = zone_;
    editor_ = std::make_unique<SkylightEditor>(context());
}

void SkylightTest::TearDown() {
    // The editor, created from the fixture's context, is destroyed first, while everything the
    // base fixture set up still exists.
    editor_.reset();
    EditorTest::TearDown();
}

int SkylightTest::AddSkylight(double width, double height, const std::string& productCode,
                              const std::string& windowCode) {
    const AddResult added = model().AddSkylight(zone_);
    EXPECT_TRUE(added.added);
    TSkylightRec& s = model().ZoneSkylights(zone_, added.index);
    // Resetting the whole record first drops whatever AddSkylight left in it, so only the fields
    // set below differ from a fresh record.
    s = TSkylightRec{};
    // Every row index starts at 1; a generic skylight code below replaces the product and frame
    // rows with the ones it names.
    s.SkyProduct = s.SkyFrame = s.Furnishing = s.Style = s.Glass = s.Frame = 1;
    s.Width = width;
    s.Height = height;
    s.Slope = 30.0;
    s.ShaftLength = 1000;
    s.ShaftReflectance = 70;
    s.ShaftR = 1.5;
    s.ClereWallWidth = 3000.0;
    s.ClereWallHeight = 2000.0;
    s.ProductCode = productCode;
    s.WindowCode = windowCode;
    // A generic skylight code is stored with the type and frame rows it names.
    if (const auto rows = RowsOfGenericSkylightCode(productCode)) {
        s.SkyProduct = rows->Type;
        s.SkyFrame = rows->Frame;
    }
    return added.index;
}

void SkylightTest::Open(bool insert) {
    selection().CurrentZone = zone_;
    selection().InsertSkylightMode = insert;
    editor_->FormShow();
}

void SkylightTest::Ok() {
    ASSERT_TRUE(editor_->OKSBClick());
    editor_->FormClose();
}

void SkylightTest::Cancel() {
    editor_->CancelSBClick();
    editor_->FormClose();
}

} // namespace editor_test
