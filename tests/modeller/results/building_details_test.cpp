// The building details report of a two-level house: the summary figures and tallies, the rows of each
// zone's elements with areas worked by hand, the section switches, and the faults a report must not
// make (a product code outside the library, more constructions than a short list holds, a house
// without floor area, a record number outside its table, a damaged table).
#include "modeller/model/house_file.h"
#include "modeller/results/building_details.h"

#include "building_details_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace pelmora;
using namespace details_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

std::string sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

const std::string kSite = "Sydney  PC 2000  Lat  -33.87  Long  151.21   Climate File climat17.TXT";

class BuildingDetailsTest : public DetailsHouse {
  protected:
    ReportDocument Report(const ReportSwitches& switches, int zone = 0) {
        BuildingDetails details(model, *tables, question);
        return details.Display(switches, zone);
    }
    ReportDocument Full(int zone = 0) { return Report(ReportSwitches{}, zone); }
    // Only the zone heading and the given section.
    static ReportSwitches Only(bool ReportSwitches::*section) {
        ReportSwitches s;
        s.HideAll();
        s.*section = true;
        s.ZoneHeading = true;
        return s;
    }
    // The lines from the first that equals `first` up to, not including, the first empty line after it.
    static std::vector<std::string> Block(const ReportDocument& document, const std::string& first) {
        const std::vector<std::string> lines = document.plainLines();
        auto begin = std::find(lines.begin(), lines.end(), first);
        EXPECT_NE(begin, lines.end()) << first;
        auto end = std::find(begin, lines.end(), std::string());
        return {begin, end};
    }
};

TEST(ReportNumberFormats, FollowTheirWidthsAndDecimals) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {IntField(5, 3), "  5"},
        {IntField(1234, 2), "1234"}, // a wider value takes the characters it needs
        {RealField(3.14159, 8, 2), "    3.14"},
        {RealField(-0.001, 6, 2), "  0.00"}, // no minus sign on a value shown as zero
        {RealField(90.0, 8, 0), "      90"},
        {FixedText(12.34, 4, 1), "12.3"},
        {FixedText(0.0, 4, 1), "0.0"},
        {FixedText(123456.0, 5, 1), "1.2346E+005"}, // six digits before the point with precision 5
        {IntText(42), "42"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ReportWindowFigures, WeighGlassAndFrameByTheGlazedFraction) {
    // Frame U above 5: Uf = 6 x 1.5 = 9; U = 3 x 0.8 + 0.2 x 9 = 4.2; SHGC = 0.56 + 0.3 x 9 x 0.2 / 21.8.
    CustWinType metal;
    metal.GlassU = 3.0;
    metal.FrameU = 6.0;
    metal.GlassSHGC = 0.7;
    metal.GlassFraction = 0.8;
    EXPECT_NEAR(WholeWindowValues(metal).U, 4.2, 1e-12);
    EXPECT_NEAR(WholeWindowValues(metal).SHGC, 0.56 + 0.54 / 21.8, 1e-12);
    // Frame U of 5 or less: Uf = 4 x 1.22 = 4.88; U = 2 x 0.5 + 0.5 x 4.88 = 3.44.
    CustWinType timber;
    timber.GlassU = 2.0;
    timber.FrameU = 4.0;
    timber.GlassSHGC = 0.7;
    timber.GlassFraction = 0.5;
    EXPECT_NEAR(WholeWindowValues(timber).U, 3.44, 1e-12);
    EXPECT_NEAR(WholeWindowValues(timber).SHGC, 0.35 + 0.3 * 4.88 * 0.5 / 21.8, 1e-12);
}

TEST(ReportPrinting, LineHeightAddsFourTenthsForTheGap) {
    EXPECT_EQ(PrintLineHeight(10.0, 600), 116); // 83 + 33
    EXPECT_EQ(PrintLineHeight(9.0, 1200), 210); // 150 + 60
}

TEST_F(BuildingDetailsTest, ProductLookupTakesTheFirstEntryOfACodeAndNoneForAnEmptyCode) {
    EXPECT_EQ(WindowProductIndexOf(model, "KLW-06-101a"), 1);
    EXPECT_EQ(WindowProductIndexOf(model, "GGG-05-001a"), 0);
    // The library's unused entries have empty codes; an empty code must not find them.
    EXPECT_EQ(WindowProductIndexOf(model, ""), 0);
}

TEST_F(BuildingDetailsTest, HeaderNamesTheProjectAndSite) {
    const ReportDocument report = Full();
    ASSERT_GE(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[0], (ReportLine{1, "Project   Test    Run 4"}));
    EXPECT_EQ(report.lines[1], (ReportLine{5, kSite}));
    EXPECT_EQ(report.lines[2], (ReportLine{5, ""}));
}

TEST_F(BuildingDetailsTest, SummaryFiguresAndTalliesCoverTheWholeHouse) {
    const ReportDocument report = Full();
    // Floor: living 20 and upstairs 20 m2 heated and cooled; the bedroom (15 m2) heated only.
    // Glazing 3.0 + 1.2 + 1.0 = 5.2 m2; the outside door 0.82 x 2.04 = 1.6728 m2.
    // External walls: living 13 m x 2.4, bedroom 11 m x 2.4, upstairs 18 m x 2.7 = 106.2 m2 gross.
    EXPECT_THAT(
        Block(report, "Summary"),
        ElementsAre("Summary", "Conditioned Area                 40.0 m²",
                    "Unconditioned Area               15.0 m²", "Total Floor Area                 55.0 m²",
                    "Total Glazed Area                5.2 m²", "Total External Solid door Area   1.7 m²",
                    "Glass to Floor Area              9.5 %", "Gross External Wall Area         106.2 m²",
                    "Net External Wall Area           99.3 m²"));
    // Two windows of one product in two zones make one entry; the code outside the library shows
    // no U or SHGC.
    EXPECT_THAT(Block(report, "Window"),
                ElementsAre("Window", "Area 4.2 m²  KLW-06-101a Kelwood Joinery  Uval 4.20  SHGC 0.58",
                            "              Glass  Clear single", "              Frame  Timber frame",
                            "Area 1.0 m²  GGG-05-001a  Uval   SHGC ", "              Glass  ",
                            "              Frame  "));
    // Living 6.6 + 9.6 + 12.0 and bedroom 7.2 + 6.0 with batts; the bedroom's east wall against the
    // neighbour 12.0 - 1.6728; upstairs 9.8 + 13.5 + 10.8 + 13.5 of weatherboard.
    EXPECT_THAT(Block(report, "External Wall"),
                ElementsAre("External Wall", "Area 41.4 m²  Brick veneer  Wall batts R 2.0",
                            "Area 10.3 m²  Brick veneer to neighbour   Wall batts R 2.0",
                            "Area 47.6 m²  Weatherboard  None"));
    // The partition of 5 m x 2.4 m is met from both zones: 24 m2 counted, 12 printed.
    EXPECT_THAT(Block(report, "Internal Wall"),
                ElementsAre("Internal Wall", "Area 12.0 m²  Stud plaster  None"));
    // The upstairs zone lies wholly over the living zone: it has no external floor, so its floor
    // record is no part of the tally.
    EXPECT_THAT(Block(report, "External Floor"),
                ElementsAre("External Floor", "Area 20.0 m²  Concrete slab  No insulation  Carpet",
                            "Area 15.0 m²  Suspended timber  Foil batts R 1.5  Tiles"));
}

TEST_F(BuildingDetailsTest, CoveredZoneShowsTheCeilingBetweenLevelsAndNoRoof) {
    const std::vector<std::string> living = Block(Full(), "Zone 1      Living      Living Area on Level 1");
    EXPECT_THAT(living, Contains(sp(45) + "   20.00   Carpet  Concrete slab  No insulation    "));
    EXPECT_THAT(living, Contains("Internal Ceiling                                 Area"));
    EXPECT_THAT(living, Contains(sp(45) + "   20.00" + sp(18) + "Timber joists  None"));
    EXPECT_THAT(living, Not(Contains(HasSubstr("Roof   "))));
    EXPECT_THAT(living, Not(Contains(HasSubstr("Ceiling                 Slope"))));
    EXPECT_THAT(living, Not(Contains(HasSubstr("Int Floor Cover"))));
    // Walls: north 4 m with its 3 m2 window, the partition to the bedroom less its door.
    EXPECT_THAT(
        living,
        Contains("Wall E  1        4.00    2.40    0.00       0    6.60   Brick veneer  Wall batts   R2.00"));
    EXPECT_THAT(living,
                Contains("Wall P  2        5.00    2.40               2   10.33   Stud plaster  None  "));
    EXPECT_THAT(living, Contains("Door I( 2, 1)    0.82    2.04               2    1.67   Hollow core"));
    EXPECT_THAT(living, Contains("Window( 1, 1)    2.00    1.50    0.00       0    3.00   KLW-06-101a  Clear "
                                 "single   Timber frame"));
    EXPECT_THAT(living, Contains(sp(56) + "Awning  Holland blind  No shading"));
}

TEST_F(BuildingDetailsTest, ZoneUnderTheRoofShowsFloorCeilingRoofAndSkylight) {
    const std::vector<std::string> bedroom = Block(Full(), "Zone 2      Bed 1      Sleeping Area on Level 1");
    EXPECT_THAT(bedroom,
                Contains("                  Yes     No         No      No         1          0          0"
                         "       2x1200mm"));
    EXPECT_THAT(bedroom,
                Contains("Skylight   1     0.54      20      90    0.90    0.60    SKY-01   Dome acrylic   "
                         "Timber shaft frame"));
    EXPECT_THAT(bedroom, Contains(sp(45) + "   15.00   Tiles  Suspended timber  Foil batts R1.50  "
                                           "Floor Height  600  Enclosed"));
    // The ceiling is the floor less the 0.54 m2 skylight.
    EXPECT_THAT(bedroom, Contains(sp(21) + "       0" + sp(16) +
                                  "   14.46   Plasterboard  Ceiling batts   R3.50  "
                                  "Roofspace or roof above ceiling"));
    EXPECT_THAT(bedroom, Contains(sp(21) + "      25   Hip and Gable" + sp(11) + "Metal deck  Sarking  "));
    EXPECT_THAT(bedroom, Not(Contains(HasSubstr("Internal Ceiling"))));
    // The mirrored partition door is deducted from this side's wall too.
    EXPECT_THAT(bedroom,
                Contains("Wall P  4        5.00    2.40               1   10.33   Stud plaster  None  "));
    EXPECT_THAT(bedroom, Contains("Door I( 4, 1)    0.82    2.04               1    1.67   Hollow core"));
    EXPECT_THAT(bedroom, Contains("Door E( 2, 1)    0.82    2.04    0.00      90    1.67   Solid timber"));
    EXPECT_THAT(
        bedroom,
        Contains("Wall E  2        5.00    2.40    0.00      90   10.33   Brick veneer to neighbour   "
                 "Wall batts   R2.00"));
}

TEST_F(BuildingDetailsTest, UpperZoneOverALowerOneShowsItsFloorCoverAndNoExternalFloor) {
    const std::vector<std::string> upstairs =
        Block(Full(), "Zone 3      Upstairs      Other Night-time Area on Level 2");
    EXPECT_THAT(upstairs, Contains("Int Floor Cover                                  Area"));
    EXPECT_THAT(upstairs, Contains(sp(45) + "   20.00" + sp(18) + "Carpet"));
    EXPECT_THAT(upstairs, Not(Contains(HasSubstr("External Floor"))));
    EXPECT_THAT(upstairs, Contains(sp(21) + "       0" + sp(16) +
                                   "   20.00   Timber boards  None    "
                                   "Roofspace or roof above ceiling"));
    EXPECT_THAT(upstairs, Contains(sp(21) + "      30        Skillion" + sp(11) +
                                   "Concrete tiles  Roof blanket   R1.30"));
    // A window whose code is outside the library shows its code alone.
    EXPECT_THAT(upstairs, Contains("Window( 1, 1)    1.00    1.00    0.00       0    1.00   GGG-05-001a"));
}

// A landing of 4 m x 5 m upstairs, 3 m of it over the bedroom with a stairwell of 1.2 m x 2.4 m down
// into it and 1 m over outside air, its floor record a slab on ground over an enclosed space 600 mm
// high (drawn with a default that offered it).  The engine is given an elevated floor over outside air
// of 20 - 15 = 5 m2 with the floor's own insulation and covering, and between the two zones a floor
// of 15 - 2.88 = 12.12 m2: the report lists the same, and the bedroom, wholly under the landing,
// has no ceiling to a roof.
TEST_F(BuildingDetailsTest, ALandingOverAirAndAStairIsReportedAsItIsSimulated) {
    const int landing = AddRectangle(2, 9.0, 5.0, 4.0, 5.0);
    model.Zones(landing).Name = "Landing";
    model.Zones(landing).ZoneType = 4;
    model.ZoneExtFloors(landing) = {
        .Material = 1, .Insulation = 1, .FloorVentilation = 2, .FloorCovering = 1, .UnderFloorHeight = 600.0};
    model.ZoneFloorCovers(landing) = {.FloorCovering = 2};
    model.ZoneIntCeilings(kBedroom) = {.Material = 2, .Insulation = 1};
    AddStair(landing, kBedroom, 1200.0, 2400.0);
    const ReportDocument report = Full();

    const std::vector<std::string> landingRows =
        Block(report, "Zone 4      Landing      Corridoor Area on Level 2");
    EXPECT_THAT(landingRows,
                Contains(sp(45) + "    5.00   Tiles  Suspended concrete  No insulation    Very Open"));
    EXPECT_THAT(landingRows, Not(Contains(HasSubstr("Floor Height"))));
    EXPECT_THAT(landingRows, Not(Contains(HasSubstr("Enclosed"))));
    EXPECT_THAT(landingRows, Contains(sp(45) + "   12.12" + sp(18) + "Carpet"));

    const std::vector<std::string> bedroom = Block(report, "Zone 2      Bed 1      Sleeping Area on Level 1");
    EXPECT_THAT(bedroom, Contains(sp(45) + "   12.12" + sp(18) + "Concrete floor  None"));
    EXPECT_THAT(bedroom, Not(Contains(HasSubstr("Ceiling                 Slope"))));
    EXPECT_THAT(bedroom, Not(Contains(HasSubstr("Roof   "))));
    EXPECT_THAT(bedroom, Contains(sp(45) + "   15.00   Tiles  Suspended timber  Foil batts R1.50  "
                                           "Floor Height  600  Enclosed"));
}

// The ceiling row names what is above the ceiling as the engine is given it: a roof space (unvented,
// ventilated or highly ventilated) or a roof without one for RoofSpace 0 to 3, with the roof row;
// another apartment for 4, which has no roof of this house over it.
TEST_F(BuildingDetailsTest, TheCeilingRowNamesTheRoofOrTheApartmentAbove) {
    const std::string roof = "Roofspace or roof above ceiling";
    const std::string apartment = "Another apartment above ceiling";
    // Where the roof is the ceiling ("Roof, no Cavity") it is the roof of 30 degrees: 20 / cos 30.
    const std::tuple<int, std::string, std::string> cases[] = {{0, roof, "       0   20.00"},
                                                               {1, roof, "       0   20.00"},
                                                               {2, roof, "       0   20.00"},
                                                               {3, roof, "      30   23.09"},
                                                               {4, apartment, "       0   20.00"}};
    ReportSwitches ceilingAndRoof = Only(&ReportSwitches::ExtCeiling);
    ceilingAndRoof.Roof = true;
    for (const auto& [roofSpace, text, slopeAndArea] : cases) {
        SCOPED_TRACE(roofSpace);
        model.ZoneCeilings(kUpstairs).RoofSpace = roofSpace;
        const std::vector<std::string> upstairs =
            Block(Report(ceilingAndRoof), "Zone 3      Upstairs      Other Night-time Area on Level 2");
        EXPECT_THAT(upstairs, Contains(sp(21) + slopeAndArea.substr(0, 8) + sp(16) + slopeAndArea.substr(8) +
                                       "   Timber boards  None    " + text));
        const auto roofRow =
            Contains(sp(21) + "      30        Skillion" + sp(11) + "Concrete tiles  Roof blanket   R1.30");
        if (roofSpace == 4)
            EXPECT_THAT(upstairs, Not(roofRow));
        else
            EXPECT_THAT(upstairs, roofRow);
    }
}

// A second bedroom beside the first, listed in the first's roof space, lies under the roof of that
// space, which the first bedroom founds: the engine is given the first bedroom's roof over both, and
// the report shows that roof in both rows, not the record the second bedroom keeps of its own.
TEST_F(BuildingDetailsTest, AZoneInAnotherZonesRoofSpaceShowsTheRoofOfThatSpace) {
    const int bed2 = AddRectangle(1, 12.0, 5.0, 3.0, 5.0);
    model.Zones(bed2).Name = "Bed 2";
    model.Zones(bed2).ZoneType = 2;
    model.ZoneRoofs(bed2) = {.Material = 2, .Insulation = 2, .RoofShape = 0, .AddedR = 1.3, .Slope = 15.0};
    model.ZoneCeilings(kBedroom).SharedZones(1) = kBedroom;
    model.ZoneCeilings(kBedroom).SharedZones(2) = bed2;
    const ReportDocument report = Report(Only(&ReportSwitches::Roof));
    const std::string spaceRoof = sp(21) + "      25   Hip and Gable" + sp(11) + "Metal deck  Sarking  ";
    EXPECT_THAT(Block(report, "Zone 2      Bed 1      Sleeping Area on Level 1"), Contains(spaceRoof));
    const std::vector<std::string> second = Block(report, "Zone 4      Bed 2      Sleeping Area on Level 1");
    EXPECT_THAT(second, Contains(spaceRoof));
    EXPECT_THAT(second, Not(Contains(HasSubstr("Concrete tiles"))));
}

TEST_F(BuildingDetailsTest, WindowButtonListsEachZoneHeadingWithItsWindowsOnly) {
    const std::string heading1 =
        "Window          Width  Height   Eaves  Orient    Area   Name            Glass          Frame";
    const std::string heading2 =
        "                                                        Opening        Covering      Shading";
    const std::string furnishings = sp(56) + "Awning  Holland blind  No shading";
    const ReportDocument report = Report(Only(&ReportSwitches::Window));
    EXPECT_THAT(report.plainLines(),
                ElementsAreArray(std::vector<std::string>{
                    "Project   Test    Run 4",
                    kSite,
                    "",
                    "Zone 1      Living      Living Area on Level 1",
                    heading1,
                    heading2,
                    "Window( 1, 1)    2.00    1.50    0.00       0    3.00   KLW-06-101a  Clear single   "
                    "Timber frame",
                    furnishings,
                    "",
                    "Zone 2      Bed 1      Sleeping Area on Level 1",
                    heading1,
                    heading2,
                    "Window( 3, 1)    1.00    1.20    0.00     180    1.20   KLW-06-101a  Clear single   "
                    "Timber frame",
                    furnishings,
                    "",
                    "Zone 3      Upstairs      Other Night-time Area on Level 2",
                    heading1,
                    heading2,
                    "Window( 1, 1)    1.00    1.00    0.00       0    1.00   GGG-05-001a",
                    furnishings,
                    ""}));
    // The styles: headings blue, column headings red, rows black.
    EXPECT_EQ(report.lines[3].style, 1);
    EXPECT_EQ(report.lines[4].style, 2);
    EXPECT_EQ(report.lines[6].style, 5);
}

TEST_F(BuildingDetailsTest, DoorButtonShowsDoorHeadingsAndRowsWithoutWalls) {
    const std::vector<std::string> bedroom =
        Block(Report(Only(&ReportSwitches::Door)), "Zone 2      Bed 1      Sleeping Area on Level 1");
    EXPECT_THAT(bedroom, ElementsAre("Zone 2      Bed 1      Sleeping Area on Level 1",
                                     "Door Int        Width  Height            AdjZ    Area   Type",
                                     "Door I( 4, 1)    0.82    2.04               1    1.67   Hollow core",
                                     "Door Ext        Width  Height   Eaves  Orient    Area   Type",
                                     "Door E( 2, 1)    0.82    2.04    0.00      90    1.67   Solid timber"));
}

TEST_F(BuildingDetailsTest, CeilingAloneStillDeductsTheSkylights) {
    const std::vector<std::string> bedroom =
        Block(Report(Only(&ReportSwitches::ExtCeiling)), "Zone 2      Bed 1      Sleeping Area on Level 1");
    EXPECT_THAT(bedroom, ElementsAre("Zone 2      Bed 1      Sleeping Area on Level 1",
                                     "Ceiling                 Slope                    Area",
                                     sp(21) + "       0" + sp(16) +
                                         "   14.46   Plasterboard  Ceiling batts   R3.50  "
                                         "Roofspace or roof above ceiling"));
}

// The ceiling row is the ceiling as built and as the card file holds it, worked by hand for the
// upstairs zone (20 m2, under a roof of 30 degrees): at the ceiling's own slope under a roof space or
// another apartment, at the roof's where the roof is the ceiling, less the skylights through it; a
// clerestory window stands in a wall of its own.
TEST_F(BuildingDetailsTest, TheCeilingRowIsTheCeilingAsBuiltLessTheSkylightsThroughIt) {
    struct Case {
        const char* what;
        int roofSpace;
        double ceilingSlope; // degrees
        double skylight;     // mm, the side of a square skylight; 0 for none
        bool clerestory;
        const char* slopeAndArea; // x:8:0 and, after 16 blanks, x:8:2
    };
    const Case cases[] = {
        {"under a roof space", 1, 0.0, 0.0, false, "       0   20.00"},
        {"under a roof space with a skylight", 1, 0.0, 600.0, false, "       0   19.64"},
        // 20 / cos 20 = 21.2836
        {"sloped, under another apartment", 4, 20.0, 0.0, false, "      20   21.28"},
        // 20 / cos 30 = 23.0940, less 0.36
        {"the roof itself, with a skylight", 3, 0.0, 600.0, false, "      30   22.73"},
        {"under a roof space with a clerestory window", 1, 0.0, 1200.0, true, "       0   20.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.ZoneCeilings(kUpstairs).RoofSpace = c.roofSpace;
        model.ZoneCeilings(kUpstairs).Slope = c.ceilingSlope;
        model.Zones(kUpstairs).SkylightCount = 0;
        if (c.skylight > 0.0) {
            TSkylightRec& sky = model.ZoneSkylights(kUpstairs, model.AddSkylight(kUpstairs).index);
            sky = model.ZoneSkylights(kBedroom, 1);
            sky.Width = sky.Height = c.skylight;
            sky.Clerestory = c.clerestory;
            sky.ClereWallWidth = sky.ClereWallHeight = 2000.0;
        }
        const std::string slopeAndArea = c.slopeAndArea;
        EXPECT_THAT(
            Block(Report(Only(&ReportSwitches::ExtCeiling)),
                  "Zone 3      Upstairs      Other Night-time Area on Level 2"),
            Contains(HasSubstr(sp(21) + slopeAndArea.substr(0, 8) + sp(16) + slopeAndArea.substr(8))));
    }
}

// A clerestory window is glazing in a wall of its own: the summary counts the window with the glazing
// and its wall with the external walls, and the tallies hold both.
TEST_F(BuildingDetailsTest, TheSummaryCountsAClerestoryWindowAndItsWall) {
    TSkylightRec& sky = model.ZoneSkylights(kBedroom, 1); // 600 x 900 mm
    sky.Clerestory = true;
    sky.WindowCode = "KLW-06-101a";
    sky.ClereWallWidth = 2000.0;
    sky.ClereWallHeight = 1000.0;
    const ReportDocument report = Full();
    // Glazing 5.2 + 0.54 m2; walls 106.2 + 2.0 m2 gross, less the doors (1.6728) and the glazing.
    EXPECT_THAT(
        Block(report, "Summary"),
        ElementsAre("Summary", "Conditioned Area                 40.0 m²",
                    "Unconditioned Area               15.0 m²", "Total Floor Area                 55.0 m²",
                    "Total Glazed Area                5.7 m²", "Total External Solid door Area   1.7 m²",
                    "Glass to Floor Area              10.4 %", "Gross External Wall Area         108.2 m²",
                    "Net External Wall Area           100.8 m²"));
    EXPECT_THAT(Block(report, "Window"),
                Contains("Area 4.7 m²  KLW-06-101a Kelwood Joinery  Uval 4.20  SHGC 0.58"));
    // The clerestory wall (2.0 - 0.54 m2) is of the level-1 default external wall.
    model.LevelDefaults(1).DefExtMaterial = 2;
    model.LevelDefaults(1).DefExtInsulation = 1;
    EXPECT_THAT(Block(Full(), "External Wall"), Contains("Area 49.1 m²  Weatherboard  None"));
}

// The report prints the area each window runs, the area it keeps: the bedroom's window of 1195 x
// 1205 mm runs 1.20 x 1.21 = 1.452 m2 (its size alone is 1.439975), so the Kelwood windows tally 3.0 +
// 1.452 = 4.452 m2, 4.5 (4.4 by their sizes alone); a clerestory window of 1205 x 1205 mm runs 1.21 x
// 1.21 = 1.4641 m2, printed 1.46 (1.45 by its size alone).
TEST_F(BuildingDetailsTest, AWindowIsReportedWithTheAreaItRuns) {
    TWindowRec& window = model.WallWindows(kBedroom, 2, 1);
    window.Width = 1.195;
    window.Height = 1.205;
    window.ElementArea = 1.20 * 1.21;
    TSkylightRec& sky = model.ZoneSkylights(kBedroom, 1);
    sky.Clerestory = true;
    sky.Width = sky.Height = 1205.0;
    sky.ClereWallWidth = 2000.0;
    sky.ClereWallHeight = 1500.0;
    const ReportDocument report = Full();
    EXPECT_THAT(Block(report, "Window"),
                Contains("Area 4.5 m²  KLW-06-101a Kelwood Joinery  Uval 4.20  SHGC 0.58"));
    const std::vector<std::string> skylights =
        Block(Report(Only(&ReportSwitches::Skylight)), "Zone 2      Bed 1      Sleeping Area on Level 1");
    ASSERT_EQ(skylights.size(), 3u);
    EXPECT_EQ(skylights[2].substr(0, 21), "Skylight   1     1.46");
}

// A skylight prints the code it is simulated with and the type and frame that code names: a generic
// code that disagrees with the rows shown (skylight type row 1 in frame row 1 is "GEN-04-006a") is
// that of the rows, and a library product prints its own name.
TEST_F(BuildingDetailsTest, ASkylightRowNamesTheTypeAndFrameOfItsCode) {
    TSkylightRec& sky = model.ZoneSkylights(kBedroom, 1); // type row 1, frame row 1
    const auto row = [&] {
        const std::vector<std::string> rows =
            Block(Report(Only(&ReportSwitches::Skylight)), "Zone 2      Bed 1      Sleeping Area on Level 1");
        return rows.size() == 3 ? rows[2].substr(57) : std::string();
    };
    sky.ProductCode = "GEN-04-001a";
    EXPECT_EQ(row(), "GEN-04-006a   Dome acrylic   Timber shaft frame");
    sky.SkyFrame = 2;
    EXPECT_EQ(row(), "GEN-04-001a   Dome acrylic   Metal frame");
    model.SkylightProducts(1).ProductCode = "ORL-08-601a";
    model.SkylightProducts(1).ProductName = " Orlan opal dome skylight, aluminium frame";
    sky.ProductCode = "ORL-08-601a";
    EXPECT_EQ(row(), "ORL-08-601a   Orlan opal dome skylight, aluminium frame   ");
}

TEST_F(BuildingDetailsTest, SkylightRowsFollowTrueNorthAndShowClerestoryWindows) {
    struct Case {
        double northDegrees;
        bool clerestory;
        std::string row;
    };
    const Case cases[] = {
        {0.0, false,
         "Skylight   1     0.54      20      90    0.90    0.60    SKY-01   Dome acrylic   Timber shaft "
         "frame"},
        // True north 100 degrees clockwise from the plan's top: east on the plan faces 350.
        {100.0, false,
         "Skylight   1     0.54      20     350    0.90    0.60    SKY-01   Dome acrylic   Timber shaft "
         "frame"},
        // A clerestory window stands upright and names its window code, glass and frame.
        {0.0, true,
         "Skylight   1     0.54      90      90    0.90    0.60    CLR-07   Double clear   Timber"},
    };
    TSkylightRec& sky = model.ZoneSkylights(kBedroom, 1);
    sky.WindowCode = "CLR-07";
    sky.Glass = 2;
    sky.Frame = 2;
    for (const Case& c : cases) {
        model.NorthAngle = c.northDegrees * 3.14159265358979323846 / 180.0;
        sky.Clerestory = c.clerestory;
        EXPECT_THAT(
            Block(Report(Only(&ReportSwitches::Skylight)), "Zone 2      Bed 1      Sleeping Area on Level 1"),
            Contains(c.row));
    }
}

// Every slope is printed as the card file holds it, with the fraction the house keeps: the bedroom's
// roof of 22.5 degrees, its ceiling and skylight of 27.5 (the ceiling 15 / cos 27.5 - 0.54 = 16.37
// m2), and upstairs a ceiling that is the roof, at the roof's 22.125 whatever its own record keeps.
TEST_F(BuildingDetailsTest, EverySlopeIsPrintedWithTheFractionTheCardKeeps) {
    model.ZoneRoofs(kBedroom).Slope = 22.5;
    model.ZoneCeilings(kBedroom).Slope = 27.5;
    model.ZoneSkylights(kBedroom, 1).Slope = 27.5;
    model.ZoneRoofs(kUpstairs).Slope = 22.125;
    model.ZoneCeilings(kUpstairs).Slope = 10.0;
    model.ZoneCeilings(kUpstairs).RoofSpace = 3;
    const ReportDocument report = Full();
    const std::vector<std::string> bedroom = Block(report, "Zone 2      Bed 1      Sleeping Area on Level 1");
    EXPECT_THAT(bedroom, Contains(HasSubstr("Skylight   1     0.54    27.5      90")));
    EXPECT_THAT(bedroom, Contains(HasSubstr(sp(21) + "    27.5" + sp(16) + "   16.37   Plasterboard")));
    EXPECT_THAT(bedroom, Contains(HasSubstr(sp(21) + "    22.5   Hip and Gable")));
    const std::vector<std::string> upstairs =
        Block(report, "Zone 3      Upstairs      Other Night-time Area on Level 2");
    EXPECT_THAT(upstairs, Contains(HasSubstr(sp(21) + "  22.125" + sp(16) + "   21.59   Timber boards")));
    EXPECT_THAT(upstairs, Contains(HasSubstr(sp(21) + "  22.125        Skillion")));
}

TEST_F(BuildingDetailsTest, SelectedZoneAloneWithoutSummary) {
    ReportSwitches switches;
    switches.Summary = false;
    const std::vector<std::string> lines = Report(switches, kUpstairs).plainLines();
    EXPECT_THAT(lines, Not(Contains("Summary")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Zone 1 "))));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Zone 2 "))));
    EXPECT_THAT(lines, Contains("Zone 3      Upstairs      Other Night-time Area on Level 2"));
}

TEST_F(BuildingDetailsTest, RecordOutsideItsTableGivesAnEmptyDescription) {
    model.Walls(kUpstairs, 1).ExtMaterial = 99;
    model.Walls(kUpstairs, 1).ExtInsulation = 0;
    model.ZoneRoofs(kUpstairs).Material = -3;
    const ReportDocument report = Full();
    const std::vector<std::string> upstairs =
        Block(report, "Zone 3      Upstairs      Other Night-time Area on Level 2");
    EXPECT_THAT(upstairs, Contains("Wall E  2        5.00    2.70    0.00      90   13.50       "));
    EXPECT_THAT(upstairs, Contains(sp(21) + "      30        Skillion" + sp(11) + "  Roof blanket   R1.30"));
    EXPECT_THAT(Block(report, "External Wall"), Contains("Area 13.5 m²    "));
}

TEST_F(BuildingDetailsTest, TalliesHoldEveryDistinctProduct) {
    // 22 windows of 22 codes, more than a list of 20 would hold.
    std::vector<std::string> expected = {"Window",
                                         "Area 4.2 m²  KLW-06-101a Kelwood Joinery  Uval 4.20  SHGC 0.58",
                                         "              Glass  Clear single",
                                         "              Frame  Timber frame",
                                         "Area 1.0 m²  GGG-05-001a  Uval   SHGC ",
                                         "              Glass  ",
                                         "              Frame  "};
    for (int n = 1; n <= 22; ++n) {
        const std::string code = "X" + std::to_string(100 + n);
        AddWindow(kUpstairs, 1 + (n - 1) / 10, 0.6, 0.5, code);
        expected.insert(expected.end(), {"Area 0.3 m²  " + code + "  Uval   SHGC ", "              Glass  ",
                                         "              Frame  "});
    }
    EXPECT_THAT(Block(Full(), "Window"), ElementsAreArray(expected));
}

TEST_F(BuildingDetailsTest, HouseWithoutFloorAreaHasNoGlassToFloorRatio) {
    model.ZoneCount = 0;
    const std::vector<std::string> summary = Block(Full(), "Summary");
    EXPECT_THAT(summary, Contains("Glass to Floor Area              0.0 %"));
    EXPECT_THAT(summary, Contains("Total Floor Area                 0.0 m²"));
}

// The report shows the house as the pass leaves it and leaves the house itself as it was: a store of
// 2 m x 2 m against the middle of the bedroom's 5 m east wall splits that wall for the report, where
// the bedroom has a partition of 2 m and two external walls of 1.5 m, and not in the house.
TEST_F(BuildingDetailsTest, AReportLeavesTheHouseAsItWas) {
    AddRectangle(1, 12.0, 6.5, 2.0, 2.0);
    const std::string before = houseFileText(*HouseAsSaved(model));
    const std::vector<std::string> bedroom = Block(Full(), "Zone 2      Bed 1      Sleeping Area on Level 1");
    EXPECT_THAT(bedroom, Contains(HasSubstr("Wall P  3        2.00")));
    EXPECT_THAT(bedroom, Contains(HasSubstr("Wall E  4        1.50")));
    EXPECT_TRUE(houseFileText(*HouseAsSaved(model)) == before) << "the house file a save writes changed";
    EXPECT_EQ(model.Zones(kBedroom).NodeCount, 4);
}

TEST_F(BuildingDetailsTest, TablesAreClosedAfterABuildAndAfterADamagedTable) {
    Full();
    EXPECT_FALSE(tables->ExtWallForm.materialstable.Active());
    EXPECT_FALSE(tables->FloorCoverForm.FloorCoverTable.Active());
    Sql("DROP TABLE Roofmaterial; CREATE TABLE Roofmaterial (\"Material Number\" INTEGER);"
        "INSERT INTO Roofmaterial VALUES (1);");
    const std::string error = model_test::modelErrorOf([&] { Full(); });
    EXPECT_THAT(error, HasSubstr("Roofmaterial"));
    EXPECT_FALSE(tables->RoofForm.materialstable.Active());
    EXPECT_FALSE(tables->ExtWallForm.materialstable.Active());
}

TEST(ReportRichText, WritesTheDocumentByteForByte) {
    ReportDocument document;
    document.add(1, "Summary");
    document.add(2, "Area 4.2 m²  {brace} back\\slash");
    document.add(5, "");
    document.add(4, "plain");
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;"
        "\\red0\\green128\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs18\r\n"
        "\\cf2\\b Summary\\par\r\n"
        "\\cf3\\b Area 4.2 m\\'b2  \\{brace\\} back\\\\slash\\par\r\n"
        "\\cf1\\b \\par\r\n"
        "\\cf1\\b0 plain\\par\r\n"
        "}\r\n";
    EXPECT_EQ(WriteRichText(document), expected);
}

} // namespace
