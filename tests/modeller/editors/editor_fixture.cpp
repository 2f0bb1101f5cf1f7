/*
 * Sets up the world the editor tests share: a temporary folder holding a copy of the program's
 * material database, a house model with default values on one level, and an editor context over
 * the model, tables, buffers, selection and messages. SetUp must run before any helper, and
 * TearDown releases these objects in the reverse order of their dependencies. The zone helpers lay
 * out rectangles on the plan at 20 pixels per metre and recompute wall values after each one, so
 * later zones see earlier ones as neighbours. The door and window helpers reset a new slot and
 * fill in only its size, position and area.
 */
#include "editor_fixture.h"

#include "common/text_values.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/wall_values.h"

namespace editor_test {

namespace fs = std::filesystem;
using namespace pelmora;

namespace {

// Metres to plan pixels at 20 per metre, rounded to the nearest pixel: 0.6 m gives 12 and 10.0 m
// gives 200.
int Px(double metres) {
    return static_cast<int>(std::lround(metres * 20.0));
}

} // namespace

void EditorTest::SetUp() {
    folder_ = std::make_unique<model_test::TempFolder>();
    root_ = folder_->path();
    fs::create_directories(root_ / "Data");
    // Each test works on its own copy of the shipped database, so Sql can delete rows without
    // touching the program's file.
    fs::copy_file(fs::path(PROGRAM_FOLDER) / "Data/tables.db", root_ / "Data/tables.db");
    model_ = std::make_unique<HouseModel>();
    model_->RootDir = root_.string();
    model_->Magnification = 1.0;
    database_ = std::make_unique<MaterialDatabase>();
    database_->SetAlias(MaterialDatabase::kAlias, root_ / "Data");
    tables_ = std::make_unique<MaterialTables>(*database_);
    SetDefaultValues(*model_, *tables_);
    model_->LevelCount = 1;
    model_->CurrentLevel = 1;
    model_->ProjectName = "Editors";
    model_->ClimateFileName = "climat05.TXT";
    model_->ClimateZone = 5;
    selection_ = std::make_unique<PlanSelection>();
    // The context is built last because it refers to the model, tables, buffers, selection and
    // messages.
    context_ = std::make_unique<EditorContext>(*model_, *tables_, buffers_, *selection_, messages_);
    // This reads insertDoor_ at each call, so a test switches between inserting and editing a door
    // by setting that flag.
    context_->main.InsertDoorDown = [this] { return insertDoor_; };
    context_->main.InsertWindowDown = [] { return false; };
    context_->main.ClearStatus = [this] { ++statusClears_; };
    // The editors judge their changes as the program has them judged: by the simulate command's checks.
    context_->judge = ElementFaultsOf;
}

void EditorTest::TearDown() {
    // The context goes first because it refers to the tables and model. The tables go before the
    // database they wrap, and the folder is removed only after both.
    context_.reset();
    tables_.reset();
    database_.reset();
    folder_.reset();
}

// Corners run (x,y), (x+w,y), (x+w,y+d), (x,y+d), and wall w starts at corner w. For example,
// AddBoxZone(0.6, 3.0, 10.0, 0.0) gives (200,0), (212,0), (212,60), (200,60).
int EditorTest::AddBoxZone(double width, double depth, double x, double y, std::int32_t colour) {
    HouseModel& m = *model_;
    const AddResult added = m.AddZone();
    EXPECT_TRUE(added.added);
    const int z = added.index;
    TZoneRec& zone = m.Zones(z);
    zone = TZoneRec{};
    zone.Level = 1;
    zone.NodeCount = 4;
    zone.FloorArea = width * depth;
    zone.Colour = colour;
    zone.Name = "Zone" + std::to_string(z);
    const TPlanPoint corners[4] = {
        {Px(x), Px(y)}, {Px(x + width), Px(y)}, {Px(x + width), Px(y + depth)}, {Px(x), Px(y + depth)}};
    for (int w = 0; w < 4; ++w) {
        m.ZoneNodes(z, w) = corners[w];
        m.Walls(z, w).Start = corners[w];
    }
    AllocateZoneProperties(m, z);
    // Level 1's walls are recomputed after every zone, so lengths and AdjZone reflect all the
    // zones added so far.
    ComputeWalls();
    return z;
}

// The zone is first made by AddBoxZone, then its nodes and wall starts are overwritten in the
// opposite turning order, so the walls must be computed again.
int EditorTest::AddAnticlockwiseBoxZone(double width, double depth, double x, double y) {
    const int z = AddBoxZone(width, depth, x, y);
    HouseModel& m = *model_;
    const TPlanPoint corners[4] = {
        {Px(x), Px(y)}, {Px(x), Px(y + depth)}, {Px(x + width), Px(y + depth)}, {Px(x + width), Px(y)}};
    for (int w = 0; w < 4; ++w) {
        m.ZoneNodes(z, w) = corners[w];
        m.Walls(z, w).Start = corners[w];
    }
    ComputeWalls();
    return z;
}

int EditorTest::AddUpperZone(double width, double depth, double x, double y) {
    // The zone is created far off on level 1, so the walls AddBoxZone computes are not shared with
    // other zones. It is then moved to level 2, and both levels are recomputed.
    const int z = AddBoxZone(width, depth, 1000.0, 1000.0);
    HouseModel& m = *model_;
    m.Zones(z).Level = 2;
    m.LevelCount = 2;
    const TPlanPoint corners[4] = {
        {Px(x), Px(y)}, {Px(x + width), Px(y)}, {Px(x + width), Px(y + depth)}, {Px(x), Px(y + depth)}};
    for (int w = 0; w < 4; ++w) {
        m.ZoneNodes(z, w) = corners[w];
        m.Walls(z, w).Start = corners[w];
    }
    SilentPlanView view;
    CalculateWallValues(m, view, 1);
    CalculateWallValues(m, view, 2);
    return z;
}

void EditorTest::ComputeWalls() {
    SilentPlanView view;
    CalculateWallValues(*model_, view, 1);
}

int EditorTest::AddWindow(int zone, int wall, double position, double width, double height,
                          double headHeight) {
    const AddResult added = model_->AddWindow(zone, wall);
    EXPECT_TRUE(added.added);
    TWindowRec& w = model_->WallWindows(zone, wall, added.index);
    // Resetting the slot first clears any values left in it. The area is width × height, and
    // glass, frame, style, shading and furnishing all take record 1.
    w = TWindowRec{};
    w.Position = position;
    w.Width = width;
    w.Height = height;
    w.ElementArea = width * height;
    w.HeadHeight = headHeight;
    w.Glass = w.Frame = w.Style = w.Shading = w.Furnishing = 1;
    w.ProductCode = "GGG-05-001a";
    return added.index;
}

int EditorTest::AddDoor(int zone, int wall, double position, double width, double height, int material) {
    const AddResult added = model_->AddDoor(zone, wall);
    EXPECT_TRUE(added.added);
    TDoorRec& d = model_->WallDoors(zone, wall, added.index);
    // As with windows, the slot is reset and the area is set to width × height.
    d = TDoorRec{};
    d.Position = position;
    d.Width = width;
    d.Height = height;
    d.ElementArea = width * height;
    d.Material = material;
    return added.index;
}

void EditorTest::Sql(const std::string& sql) const {
    model_test::runSql(root_ / "Data/tables.db", sql);
}

std::vector<std::string> EditorTest::HouseFileLines() const {
    return common::splitLines(houseFileText(*model_));
}

// Returns zero-based indices of lines that differ. Sizes must match, and after a mismatch only the
// common prefix is compared.
std::vector<std::size_t> EditorTest::ChangedLines(const std::vector<std::string>& before,
                                                  const std::vector<std::string>& after) {
    EXPECT_EQ(before.size(), after.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) changed.push_back(i);
    return changed;
}

} // namespace editor_test
