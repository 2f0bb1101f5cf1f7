// The project data: site and wind values, fins of concave corners, obstructions mapped onto walls
// and windows, the numbered lists, and the refusal of values too wide for their fields.
#include "writer_fixture.h"

#include "modeller/engine_input/project_cards.h"

#include <cmath>
#include <string>
#include <vector>

namespace writer_test {
namespace {

using namespace pelmora;

TEST(ProjectValues, StandardMeridianFollowsThePostcode) {
    const std::pair<int, double> cases[] = {{800, 142.5},  {899, 142.5},  {900, 150.0},  {2000, 150.0},
                                            {4999, 150.0}, {5000, 142.5}, {5999, 142.5}, {6000, 120.0},
                                            {6999, 120.0}, {7000, 150.0}, {0, 150.0}};
    for (const auto& [postcode, meridian] : cases)
        EXPECT_EQ(StandardMeridian(postcode), meridian) << postcode;
}

TEST(ProjectValues, PressureCoefficientOfASquarePlanAtNormalIncidence) {
    EXPECT_NEAR(0.6 * WindPressureCoefficient(0.0, 8.0, 8.0), 0.6 * std::log(2.734), 1e-12); // 0.6035
    // Wind along the wall of a square plan: ln(1.248 - 0.703 sin 45 - 1.175 + 0.769 cos 45 + 0.717 cos2 45).
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(WindPressureCoefficient(90.0, 8.0, 8.0),
                std::log(1.248 - 0.703 * h - 1.175 + 0.769 * h + 0.717 * 0.5), 1e-12);
}

// The wind at the building's height against the 10 m of the climate file: a (H / 10)^b by the shielding
// class, H the top of the tallest storey as drawn above the ground: the walls of each zone, the 0.3 m
// floor between storeys and a ground floor raised on its under-floor space.  Boxes of 8 m by 6 m
// (stacked ones share their 48 m2), their walls as each case says, the level defaults at 2.4 m.
TEST_F(WriterTest, WindSpeedFactorTakesTheHeightOfTheHouseAsDrawn) {
    struct Case {
        const char* what;
        double shielding, a, b;
        std::vector<double> storeys; // m, the walls of the zone on each level, one over the other
        double beside;               // m, the east wall of a ground-floor room beside them; 0: none
        double raised;               // m, the ground floor's under-floor space; 0: a slab
        double height;               // m, H by hand
        const char* text;
    };
    const Case cases[] = {
        {"one storey at the default height", 0.57, 0.67, 0.25, {2.4}, 0.0, 0.0, 2.4, "  0.47"},
        {"one storey taller than the default", 0.57, 0.67, 0.25, {3.0}, 0.0, 0.0, 3.0, "  0.50"},
        {"one storey on a raised floor", 0.57, 0.67, 0.25, {2.4}, 0.0, 0.6, 3.0, "  0.50"},
        {"two storeys, the lower one taller",
         0.57,
         0.67,
         0.25,
         {3.0, 2.4},
         0.0,
         0.0,
         3.0 + 0.3 + 2.4,
         "  0.58"},
        {"two storeys beside a tall single-storey wing",
         0.57,
         0.67,
         0.25,
         {2.4, 2.4},
         3.6,
         0.0,
         5.1,
         "  0.57"},
        {"a wing taller than the two storeys", 0.88, 1.00, 0.15, {2.4, 2.4}, 5.5, 0.0, 5.5, "  0.91"},
        {"two storeys in open country", 0.31, 0.47, 0.35, {3.0, 2.4}, 0.0, 0.0, 5.7, "  0.39"},
    };
    HouseModel& m = *model_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.ZoneCount = 0;
        m.LevelCount = static_cast<int>(c.storeys.size());
        m.ShieldingFactor = c.shielding;
        for (int level = 1; level <= m.LevelCount; ++level) {
            const int z = AddBoxZone(8.0, 6.0, 10.0, 10.0, level);
            for (int w = 0; w < 4; ++w)
                m.Walls(z, w).ExtHeight = c.storeys[static_cast<std::size_t>(level - 1)];
            if (level > 1) m.CommonFloorArea(z - 1, z) = m.CommonFloorArea(z, z - 1) = 48.0;
        }
        if (c.raised > 0.0) {
            m.ZoneExtFloors(1).Material = 2; // a suspended timber floor
            m.ZoneExtFloors(1).UnderFloorHeight = c.raised * 1000.0;
        }
        if (c.beside > 0.0) {
            const int wing = AddBoxZone(4.0, 6.0, 18.0, 10.0, 1);
            m.Walls(wing, 1).ExtHeight = c.beside;
            m.Walls(1, 1).AdjZone = wing;
            m.Walls(wing, 3).AdjZone = 1;
        }
        OpenTables();
        WriteProjectData(*scratch_);
        EXPECT_NEAR(scratch_->WindSpeedFactor, c.a * std::pow(c.height / 10.0, c.b), 1e-12);
        EXPECT_EQ(scratch_->WindSpeedFactorText, c.text);
    }
}

// An L-shaped zone: the wall of the inner corner's one side stands as a fin beside the other.
TEST_F(WriterTest, ConcaveCornerGivesFinsToBothWallsAndToTheWindowBesideIt) {
    HouseModel& m = *model_;
    const int z = AddBoxZone(10.0, 8.0);
    // Outline (m): (0,0) (10,0) (10,4) (4,4) (4,8) (0,8); plan azimuths 0, 90, 180, 90, 180, 270.
    const double corners[6][2] = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}};
    const double azimuths[6] = {0, 90, 180, 90, 180, 270};
    const double lengths[6] = {10, 4, 6, 4, 4, 8};
    m.Zones(z).NodeCount = 6;
    for (int w = 0; w < 6; ++w) {
        m.ZoneNodes(z, w) =
            TPlanPoint{static_cast<int>(corners[w][0] * 20), static_cast<int>(corners[w][1] * 20)};
        m.Walls(z, w) = m.Walls(z, 0);
        m.Walls(z, w).Length = lengths[w];
        m.Walls(z, w).PlanAzimuth = m.Walls(z, w).Azimuth = azimuths[w];
        m.Walls(z, w).WindowCount = 0;
    }
    const int n = AddWindow(z, 3, 2.0, 1.0);
    CalcFins(*scratch_);
    // Wall 2 (facing the bottom) runs 6 m out from the start of wall 3; wall 3 runs 4 m down from the
    // end of wall 2.
    EXPECT_EQ(WallVerticalSchemeText(*scratch_, z, 3), "  6.00  0.00  0.00  0.00");
    EXPECT_EQ(WallVerticalSchemeText(*scratch_, z, 2), "  0.00  0.00  4.00  0.00");
    EXPECT_EQ(WallVerticalSchemeText(*scratch_, z, 0), "  0.00  0.00  0.00  0.00"); // convex corners
    // The window's left side is 2.0 - 0.5 = 1.5 m from the fin; no fin on its right.
    EXPECT_EQ(WindowVerticalSchemeText(*scratch_, z, 3, n), "  6.00  1.50  0.00  0.00");
    // A shade typed for the window replaces the wall's fin on that side.
    m.WallWindows(z, 3, n).VertShadeLeftWidth = 0.6;
    m.WallWindows(z, 3, n).VertShadeLeftOffset = 0.2;
    m.WallWindows(z, 3, n).VertShadeRightWidth = 0.02; // under 3 cm: no fin
    m.WallWindows(z, 3, n).VertShadeRightOffset = 0.4;
    OpenTables();
    BuildVerticalSchemes(*scratch_);
    EXPECT_EQ(WindowVerticalSchemeText(*scratch_, z, 3, n), "  0.60  0.20  0.00  0.00");
    ASSERT_EQ(scratch_->VerticalSchemes.Count(), 3);
    EXPECT_EQ(scratch_->VerticalSchemes.Position("  0.60  0.20  0.00  0.00"), 3);
}

// An obstruction below the house, seen by the wall facing the bottom and by its window.  The house,
// 10 m by 6 m, stands with its top-left corner at plan point (30 m, 12 m); the obstruction runs from
// 2 m to 8 m along the bottom side, measured from the house's left end (plan x 32 to 38), 4 m below
// the house (plan y 22).
TEST_F(WriterTest, ObstructionsAreMappedOntoTheWallsFacingThemAndBecomeScreens) {
    HouseModel& m = *model_;
    const int z = AddBoxZone(10.0, 6.0, 30.0, 12.0);
    const int n = AddWindow(z, 2, 5.0);
    TObstructionRec& ob = m.SiteObstructions(3)(1);
    ob.D = 4.0; // m from the house
    ob.L1 = 8.0;
    ob.L2 = 2.0;
    ob.H = 5.0;
    for (int month = 1; month <= 12; ++month) ob.Shading(month) = 80;
    OpenTables();
    BuildScreens(*scratch_);
    const TSurfaceObstructionRec& wall = m.Walls(z, 2).WallObstructions(1);
    EXPECT_DOUBLE_EQ(wall.Distance, 4.0);
    EXPECT_DOUBLE_EQ(wall.LateralPosition, -2.0); // the wall's end (x 30) less the nearer end (x 32)
    EXPECT_DOUBLE_EQ(wall.Width, 6.0);
    EXPECT_DOUBLE_EQ(wall.RelativeHeight, 5.0);
    const TSurfaceObstructionRec& win = m.WallWindows(z, 2, n).WindowObstructions(1);
    EXPECT_DOUBLE_EQ(win.LateralPosition, 2.4); // -2 + 10 - 5 - 0.6
    EXPECT_DOUBLE_EQ(win.VerticalOffset, 1.2 - 2.1);
    EXPECT_EQ(m.Walls(z, 0).WallObstructions(1).Distance, 0.0); // the other sides see nothing
    std::string eighty;
    for (int month = 0; month < 12; ++month) eighty += "  0.80";
    ASSERT_EQ(scratch_->Screens.Count(), 2);
    EXPECT_EQ(scratch_->Screens[1].key, "  5.00  6.00  4.00 -2.00  0.00" + eighty);
    EXPECT_EQ(scratch_->Screens[2].key, "  5.00  6.00  4.00  2.40 -0.90" + eighty);
}

// D, L1 and L2 are measured from the house as the obstructions dialog shows them, wherever the house
// stands on the plan and on whichever side.  The house of 10 m by 6 m (an L when a second box
// stands at its bottom right) has its top-left corner at plan point (x, y).  Figures by hand: the
// wall's distance is D plus its setback from the house's outermost wall on that side; its lateral
// position puts the obstruction's ends where L1 and L2 say along the side.
TEST_F(WriterTest, AnObstructionStandsWhereTheDialogPutsItFromTheHouse) {
    const struct {
        const char* what;
        double x, y; // m, the house's top-left corner on the plan
        int side;
        double d, l1, l2, h;
        int wall;                        // of the 10 m by 6 m box
        double distance, lateral, width; // m
    } cases[] = {
        {"a 4 m wall 3 m north", 30.0, 12.0, 1, 3.0, 2.0, 6.0, 4.0, 0, 3.0, -4.0, 4.0},
        {"the same wall with the house elsewhere", 2.0, 40.0, 1, 3.0, 2.0, 6.0, 4.0, 0, 3.0, -4.0, 4.0},
        {"3 m east", 30.0, 12.0, 2, 3.0, 0.0, 6.0, 3.0, 1, 3.0, 0.0, 6.0},
        {"from 2 m west of the house's west end", 30.0, 12.0, 1, 2.0, -2.0, 3.0, 4.0, 0, 2.0, -7.0, 5.0},
        {"5 m west, the lower 4 m of the side", 30.0, 12.0, 4, 5.0, 2.0, 6.0, 3.0, 3, 5.0, -2.0, 4.0},
    };
    HouseModel& m = *model_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.ZoneCount = 0;
        for (int side = 1; side <= 4; ++side)
            for (int k = 1; k <= 3; ++k) m.SiteObstructions(side)(k) = TObstructionRec{};
        const int z = AddBoxZone(10.0, 6.0, c.x, c.y);
        TObstructionRec& ob = m.SiteObstructions(c.side)(1);
        ob.D = c.d;
        ob.L1 = c.l1;
        ob.L2 = c.l2;
        ob.H = c.h;
        OpenTables();
        MapObstructions(*scratch_);
        const TSurfaceObstructionRec& e = m.Walls(z, c.wall).WallObstructions(1);
        EXPECT_NEAR(e.Distance, c.distance, 1e-9);
        EXPECT_NEAR(e.LateralPosition, c.lateral, 1e-9);
        EXPECT_NEAR(e.Width, c.width, 1e-9);
    }
}

// A wall set back from the house's outermost wall on the obstruction's side is that much further
// from it: an L-shaped house of two boxes, the right one 2 m lower at the top.
TEST_F(WriterTest, AWallSetBackFromTheHouseIsFurtherFromItsObstruction) {
    HouseModel& m = *model_;
    const int front = AddBoxZone(6.0, 8.0, 20.0, 10.0);
    const int back = AddBoxZone(4.0, 6.0, 26.0, 12.0);
    TObstructionRec& ob = m.SiteObstructions(1)(1);
    ob.D = 3.0;
    ob.L1 = 0.0;
    ob.L2 = 10.0;
    ob.H = 4.0;
    OpenTables();
    MapObstructions(*scratch_);
    EXPECT_NEAR(m.Walls(front, 0).WallObstructions(1).Distance, 3.0, 1e-9);
    EXPECT_NEAR(m.Walls(back, 0).WallObstructions(1).Distance, 5.0, 1e-9) << "2 m behind the front";
}

// An obstruction's height is measured from the ground floor; a wall or window of an upper level sees
// it from its own floor, which stands where the walls of the levels below end plus the 0.3 m floor
// between them.  Houses of 8 m by 6 m boxes stacked level on level (each sharing its 48 m2 with the one
// below), their walls as high as each case says (the level defaults stay at 2.4 m), and a building 4 m
// north of them (the top of the plan).
// Figures by hand: the building's height less the heights of the storeys below and their floors.
TEST_F(WriterTest, AnUpperWallSeesAnObstructionFromItsOwnFloor) {
    const struct {
        const char* what;
        std::vector<double> storeys; // m, the walls of levels 1, 2, ...
        double obstruction;          // m
        std::vector<double> above;   // m, the obstruction above each level's floor
        std::vector<std::string> screenHeights;
    } cases[] = {
        {"the taller storey below", {3.0, 2.4}, 7.0, {7.0, 7.0 - 3.3}, {"  7.00", "  3.70"}},
        {"the taller storey above", {2.4, 3.0}, 7.0, {7.0, 7.0 - 2.7}, {"  7.00", "  4.30"}},
        {"three storeys",
         {3.0, 2.4, 2.6},
         9.0,
         {9.0, 9.0 - 3.3, 9.0 - 3.3 - 2.7},
         {"  9.00", "  5.70", "  3.00"}},
    };
    HouseModel& m = *model_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.ZoneCount = 0;
        m.LevelCount = static_cast<int>(c.storeys.size());
        TObstructionRec& ob = m.SiteObstructions(1)(1);
        ob.D = 4.0;
        ob.L1 = -5.0;
        ob.L2 = 15.0;
        ob.H = c.obstruction;
        for (int level = 1; level <= m.LevelCount; ++level) {
            const int z = AddBoxZone(8.0, 6.0, 10.0, 10.0, level);
            for (int w = 0; w < 4; ++w) m.Walls(z, w).ExtHeight = c.storeys[level - 1];
            AddWindow(z, 0, 4.0);
            if (level > 1) m.CommonFloorArea(z - 1, z) = m.CommonFloorArea(z, z - 1) = 48.0;
        }
        OpenTables();
        BuildScreens(*scratch_);
        for (int z = 1; z <= m.ZoneCount; ++z) {
            const double above = c.above[z - 1];
            EXPECT_NEAR(m.Walls(z, 0).WallObstructions(1).RelativeHeight, above, 1e-9) << "level " << z;
            EXPECT_NEAR(m.WallWindows(z, 0, 1).WindowObstructions(1).RelativeHeight, above, 1e-9)
                << "level " << z;
            EXPECT_EQ(ScreenText(m.WallWindows(z, 0, 1).WindowObstructions(1), "the window").substr(0, 6),
                      c.screenHeights[z - 1])
                << "level " << z;
        }
    }
}

// A building 7 m high 4 m north of the house has one top, 7 m above the house's ground floor, the
// lowest floor of its ground level, whichever ground-level room a wall or window stands on.  Living
// (8 m by 6 m) and the Kitchen east of it (6 m by 6 m) share one north wall line, each with a north
// window; in the houses of two levels Bed 1 stands over Living and Bed 2 over the Kitchen, their floors
// 2.4 + 0.3 m above the room below.  Figures by hand: 7 m less each room's floor above the lowest one.
TEST_F(WriterTest, AnObstructionHasOneTopForEveryWindowOfTheHouse) {
    constexpr int kSuspendedTimber = 2; // a suspended floor over an under-floor space
    const struct {
        const char* what;
        double living, kitchen;   // m, the under-floor space each stands on; 0: the slab
        bool bedrooms;            // a second level of Bed 1 over Living and Bed 2 over the Kitchen
        double top;               // m, the building's top above the ground
        std::vector<double> sees; // m, the building above each room's floor: Living, Kitchen, Bed 1, 2
        std::vector<std::string> screenHeights;
    } cases[] = {
        {"Living on a 0.6 m suspended floor, the Kitchen on the slab",
         0.6,
         0.0,
         false,
         7.0,
         {7.0 - 0.6, 7.0},
         {"  6.40", "  7.00"}},
        {"the same house with its bedrooms",
         0.6,
         0.0,
         true,
         7.0,
         {7.0 - 0.6, 7.0, 7.0 - 0.6 - 2.7, 7.0 - 2.7},
         {"  6.40", "  7.00", "  3.70", "  4.30"}},
        {"the Kitchen raised 1.2 m, Living on the slab",
         0.0,
         1.2,
         true,
         7.0,
         {7.0, 7.0 - 1.2, 7.0 - 2.7, 7.0 - 1.2 - 2.7},
         {"  7.00", "  5.80", "  4.30", "  3.10"}},
        {"both on 0.6 m suspended floors, alike", 0.6, 0.6, false, 7.6, {7.0, 7.0}, {"  7.00", "  7.00"}},
        {"both on 0.6 m suspended floors, with bedrooms",
         0.6,
         0.6,
         true,
         7.6,
         {7.0, 7.0, 7.0 - 2.7, 7.0 - 2.7},
         {"  7.00", "  7.00", "  4.30", "  4.30"}},
        {"both on the slab",
         0.0,
         0.0,
         true,
         7.0,
         {7.0, 7.0, 4.3, 4.3},
         {"  7.00", "  7.00", "  4.30", "  4.30"}},
    };
    HouseModel& m = *model_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.ZoneCount = 0;
        m.LevelCount = c.bedrooms ? 2 : 1;
        TObstructionRec& ob = m.SiteObstructions(1)(1);
        ob.D = 4.0;
        ob.L1 = -5.0;
        ob.L2 = 20.0;
        ob.H = 7.0;
        std::vector<int> rooms;
        for (int level = 1; level <= m.LevelCount; ++level) {
            const int west = AddBoxZone(8.0, 6.0, 10.0, 10.0, level);
            const int east = AddBoxZone(6.0, 6.0, 18.0, 10.0, level);
            rooms.insert(rooms.end(), {west, east});
            m.Walls(west, 1).AdjZone = east;
            m.Walls(east, 3).AdjZone = west;
            AddWindow(west, 0, 4.0);
            AddWindow(east, 0, 3.0);
        }
        if (c.bedrooms) {
            m.CommonFloorArea(1, 3) = m.CommonFloorArea(3, 1) = 48.0;
            m.CommonFloorArea(2, 4) = m.CommonFloorArea(4, 2) = 36.0;
        }
        const double raised[] = {c.living, c.kitchen}; // m
        for (int z = 1; z <= 2; ++z) {
            if (raised[z - 1] == 0.0) continue;
            m.ZoneExtFloors(z).Material = kSuspendedTimber;
            m.ZoneExtFloors(z).UnderFloorHeight = raised[z - 1] * 1000.0;
        }
        OpenTables();
        BuildScreens(*scratch_);
        // Each room's floor above the ground as its heights card writes it.
        const ZoneFloorHeights floors = FloorHeightsOf(*scratch_);
        ASSERT_EQ(rooms.size(), c.sees.size());
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            const int z = rooms[i];
            EXPECT_NEAR(m.Walls(z, 0).WallObstructions(1).RelativeHeight, c.sees[i], 1e-9) << "zone " << z;
            EXPECT_NEAR(floors.AboveGround(z) + m.WallWindows(z, 0, 1).WindowObstructions(1).RelativeHeight,
                        c.top, 1e-9)
                << "zone " << z << ": the top its window sees";
            EXPECT_NEAR(m.WallWindows(z, 0, 1).WindowObstructions(1).RelativeHeight, c.sees[i], 1e-9)
                << "zone " << z;
            EXPECT_EQ(ScreenText(m.WallWindows(z, 0, 1).WindowObstructions(1), "the window").substr(0, 6),
                      c.screenHeights[i])
                << "zone " << z;
        }
    }
}

// An obstruction at no distance from the house, or a negative one, would stand inside or behind the
// walls facing it: the run is refused with the obstruction named, not run without it.
TEST_F(WriterTest, AnObstructionAtTheHouseOrBehindItsWallsIsRefused) {
    HouseModel& m = *model_;
    AddBoxZone(10.0, 6.0, 30.0, 12.0);
    OpenTables();
    for (const double d : {0.0, -1.5}) {
        TObstructionRec& ob = m.SiteObstructions(2)(3);
        ob.D = d;
        ob.L1 = 1.0;
        ob.L2 = 4.0;
        ob.H = 3.0;
        const std::string error = ScratchErrorOf([&] { MapObstructions(*scratch_); });
        EXPECT_NE(error.find("Obstruction 3 on the right side of the plan stands"), std::string::npos)
            << error;
        EXPECT_NE(error.find("more than 0 m in front of the house"), std::string::npos) << error;
    }
}

TEST_F(WriterTest, ACurtainOfAWindowAndASkylightIsListedOnce) {
    const int z = AddBoxZone(6.0, 6.0);
    const int n = AddWindow(z, 0, 3.0);
    model_->WallWindows(z, 0, n).Furnishing = 6;
    model_->Zones(z).SkylightCount = 1;
    model_->ZoneSkylights(z, 1).Furnishing = 6;
    OpenTables();
    BuildCurtains(*scratch_);
    ASSERT_EQ(scratch_->Curtains.Count(), 1);
    EXPECT_EQ(scratch_->Curtains[1].key, "Venetian Blinds");
    EXPECT_EQ(scratch_->Curtains[1].text, "  0.05  0.15  0.35");
    // A window without a curtain names the "None" row, which is slot 0.
    model_->WallWindows(z, 0, n).Furnishing = 1;
    model_->ZoneSkylights(z, 1).Furnishing = 1;
    BuildCurtains(*scratch_);
    EXPECT_EQ(scratch_->Curtains.Count(), 0);
}

TEST_F(WriterTest, AValueTooWideForItsFieldIsReportedWithItsElement) {
    const int z = AddBoxZone(6.0, 6.0);
    model_->Walls(z, 1).EavesDepth = 1e6; // m: seven characters even as a whole number, of six
    OpenTables();
    EXPECT_EQ(
        ScratchErrorOf([&] { WriteProjectData(*scratch_); }),
        "the eaves of zone 1 (Zone1), wall 2: the value 1000000 does not fit in its field of 6 characters "
        "of the engine input file, which holds no more than 999999");
}

TEST_F(WriterTest, AFileNameLongerThanTheEnginesFieldIsReported) {
    AddBoxZone(6.0, 6.0);
    model_->ClimateFileName = "climat01.TXT";
    model_->RootDir = "/" + std::string(110, 'p');
    OpenTables();
    const std::string error = ScratchErrorOf([&] { WriteProjectData(*scratch_); });
    EXPECT_NE(error.find("the climate file \"/ppp"), std::string::npos) << error;
    EXPECT_NE(error.find("longer than the 120 characters"), std::string::npos) << error;
}

} // namespace
} // namespace writer_test
