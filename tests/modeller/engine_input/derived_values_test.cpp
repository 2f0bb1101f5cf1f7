// A house file keeps some values beside the ones they follow from, written alike: a wall's or a roof's
// solar absorptance beside its colour, an opening's area beside its width and height.  The one an
// editor shows is the value; the other follows it on every route, a house file's among them.

#include "modeller/editors/door_editor.h"
#include "modeller/editors/ext_wall_editor.h"
#include "modeller/editors/glazing_editor.h"
#include "modeller/editors/roof_editor.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"

#include "house_routes_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using namespace house_routes;

// A file whose absorptance and colour disagree (a file edited by hand) is read as its colour says:
// the card runs the colour the editor shows, and the file is written back with both alike.
TEST(DerivedValues, AHouseFileWhoseAbsorptanceDisagreesWithItsColourIsReadAsItsColourSays) {
    ProgramFolder folder;
    House h(folder.path(), SingleLevelSample(), true);
    const std::vector<std::string> dark = Lines(houseFileText(*h.model));
    const std::string darkCard = h.Card();

    // The living room's north wall and its roof made light, each as its editor makes it.
    h.selection.CurrentWall = 0;
    ASSERT_TRUE(h.Edit<ExtWallEditor>(1, [](ExtWallEditor& e) { e.LightPClick(); }));
    const std::string lightWallCard = h.Card();
    ASSERT_NE(FirstDifference(lightWallCard, darkCard), "") << "the wall's colour runs";
    ASSERT_TRUE(h.Edit<RoofEditor>(1, [](RoofEditor& e) { e.LightPClick(); }));
    const std::vector<std::string> light = Lines(houseFileText(*h.model));
    const std::string lightCard = h.Card();
    ASSERT_NE(FirstDifference(lightCard, lightWallCard), "") << "the roof's colour runs";

    // Each record keeps an absorptance (a real) and a colour (an integer).
    std::vector<std::size_t> absorptances, colours;
    for (std::size_t line : ChangedLines(dark, light))
        (light[line].find('E') != std::string::npos ? absorptances : colours).push_back(line);
    ASSERT_EQ(absorptances.size(), 2u) << "the wall's and the roof's";
    ASSERT_EQ(colours.size(), 2u) << "the wall's and the roof's";

    const struct {
        const char* name;
        const std::vector<std::size_t>& lightLines; // the lines of the dark file given the light values
        const std::vector<std::string>& written;
        const std::string& card;
    } cases[] = {
        {"light absorptances, dark colours", absorptances, dark, darkCard},
        {"dark absorptances, light colours", colours, light, lightCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = dark;
        for (std::size_t line : c.lightLines) lines[line] = light[line];
        WriteLines(folder / "disagreeing.VOR", lines);
        House read(folder.path(), folder / "disagreeing.VOR", false);
        EXPECT_EQ(FirstDifference(read.Card(), c.card), "");
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), c.written).empty());
    }
}

// An opening's area is its width times its height, whichever route set it.  The door editor's OK,
// nothing changed, runs the house as it was opened; saved and opened again it runs alike, though the
// file keeps its 2.10 x 0.75 m door's area to 15 digits (1.575, which the card would round to 1.57 where
// the door's size gives 1.58).  A window or door whose stored area is not its size (a file edited by
// hand) is read with the area of its size, and written back so.
TEST(DerivedValues, AnOpeningsAreaIsItsSizeOnEveryRouteAHouseFileAmongThem) {
    ProgramFolder folder;
    House h(folder.path(), SingleLevelSample(), true);
    const std::string opened = h.Card();

    // The first window and the first door of the house.
    TWindowRec* window = nullptr;
    int doorZone = 0, doorWall = 0;
    for (int z = 1; z <= h.model->ZoneCount; ++z)
        for (int w = 0; w < h.model->Zones(z).NodeCount; ++w) {
            if (!window && h.model->Walls(z, w).WindowCount > 0) window = &h.model->WallWindows(z, w, 1);
            if (doorZone == 0 && h.model->Walls(z, w).DoorCount > 0)
                std::tie(doorZone, doorWall) = std::pair{z, w};
        }
    ASSERT_TRUE(window && doorZone != 0);
    TDoorRec& door = h.model->WallDoors(doorZone, doorWall, 1);
    ASSERT_EQ(door.Width, 0.75);
    ASSERT_EQ(door.Height, 2.10);

    h.selection.CurrentWall = doorWall;
    h.selection.CurrentDoor = 1;
    ASSERT_TRUE(h.Edit<DoorEditor>(doorZone, [](DoorEditor&) {}));
    EXPECT_EQ(FirstDifference(h.Card(), opened), "") << "the door editor's OK";
    const std::vector<std::string> lines = Lines(houseFileText(*h.model));
    WriteLines(folder / "saved.VOR", lines);
    {
        House reopened(folder.path(), folder / "saved.VOR", false);
        EXPECT_EQ(FirstDifference(reopened.Card(), opened), "") << "saved and opened again";
    }

    // The line of each opening's area in the file.
    const auto areaLine = [&](double& area) {
        const double kept = area;
        area = 0.25;
        const std::vector<std::size_t> changed = ChangedLines(lines, Lines(houseFileText(*h.model)));
        area = kept;
        EXPECT_EQ(changed.size(), 1u);
        return changed.empty() ? std::size_t{0} : changed[0];
    };
    for (const std::size_t line : {areaLine(window->ElementArea), areaLine(door.ElementArea)}) {
        ASSERT_FALSE(HasFailure());
        std::vector<std::string> edited = lines;
        edited[line] = " 2.50000000000000E-0001";
        WriteLines(folder / "disagreeing.VOR", edited);
        House read(folder.path(), folder / "disagreeing.VOR", false);
        EXPECT_EQ(FirstDifference(read.Card(), opened), "") << "line " << line + 1;
        EXPECT_TRUE(ChangedLines(Lines(houseFileText(*read.model)), lines).empty()) << "line " << line + 1;
    }
}

// The one surface card of zone `zone` with a card number in first..last whose azimuth field (the third
// for a window, the fourth for a wall) reads `azimuth`; its fields of 6 characters after the card number.
std::vector<std::string> SurfaceCard(const std::string& card, int zone, int first, int last, int azimuthField,
                                     const std::string& azimuth) {
    // A field of three columns as an integer; -1 when it holds none (the zone card's blank number).
    const auto integer = [](const std::string& text) {
        const std::size_t digit = text.find_first_not_of(' ');
        return digit == std::string::npos ? -1 : std::atoi(text.c_str() + digit);
    };
    std::vector<std::vector<std::string>> found;
    for (const std::string& line : Lines(card)) {
        if (line.size() < 8 || line.substr(0, 2) != " 3" || integer(line.substr(2, 3)) != zone) continue;
        const int number = integer(line.substr(5, 3));
        if (number < first || number > last) continue;
        std::vector<std::string> fields;
        for (std::size_t at = 8; at < line.size(); at += 6) fields.push_back(line.substr(at, 6));
        if (static_cast<int>(fields.size()) >= azimuthField && fields[azimuthField - 1] == azimuth)
            found.push_back(fields);
    }
    EXPECT_EQ(found.size(), 1u) << "zone " << zone << ", cards " << first << ".." << last;
    return found.empty() ? std::vector<std::string>(4) : found[0];
}

// A window runs the product of its height and width as its card carries them (two decimals of a
// metre), and that is the area it keeps, its editor shows and its wall's net area leaves out, on every
// route that sizes it.  The sample's Living has one window in its east wall, 5 m long and 2.4 m high
// (12.00 m2).  A window 1205 mm wide and high runs 1.21 x 1.21 = 1.4641 m2, so the wall 12 - 1.4641 =
// 10.5359, carried as 10.54 (its size alone, 1.452025 m2, left 10.55 and a run 0.0141 m2 over the
// wall); 1204 wide and 1206 high runs 1.20 x 1.21 = 1.452; one on the 10 mm grid runs its size.
TEST(DerivedValues, AWindowsAreaIsTheAreaItsCardRunsOnEveryRoute) {
    const struct {
        double widthMm, heightMm;
        const char* height;  // the card's height field
        const char* width;   // the card's width field
        double area;         // m2, their product
        const char* shown;   // the editor's area
        const char* netArea; // the wall card's net area
    } sizes[] = {
        {1205.0, 1205.0, "  1.21", "  1.21", 1.21 * 1.21, "1.46 m²", " 10.54"},
        {1204.0, 1206.0, "  1.21", "  1.20", 1.21 * 1.20, "1.45 m²", " 10.55"},
        {1200.0, 1800.0, "  1.80", "  1.20", 1.80 * 1.20, "2.16 m²", "  9.84"},
    };
    const char* routes[] = {"the window editor", "the window tool with the level's default",
                            "the window without its dialog", "a house file of an earlier build"};
    constexpr int kZone = 1, kWall = 1;
    for (const auto& size : sizes) {
        for (const std::string route : routes) {
            SCOPED_TRACE(std::to_string(size.widthMm) + " x " + std::to_string(size.heightMm) + ", " + route);
            ProgramFolder folder;
            House h(folder.path(), SingleLevelSample(), true);
            h.selection.CurrentWall = kWall;
            h.selection.CurrentWindow = 1;
            ASSERT_EQ(h.model->Walls(kZone, kWall).WindowCount, 1);
            TLevelDefaultRec& defaults = h.model->LevelDefaults(1);
            std::string shown;
            const auto show = [&](GlazingEditor& e) { shown = e.AreaLabel; };
            if (route == "the window editor") {
                ASSERT_TRUE(h.Edit<GlazingEditor>(kZone, [&](GlazingEditor& e) {
                    e.WEdit.SetText(std::to_string(static_cast<int>(size.widthMm)));
                    e.HEdit.SetText(std::to_string(static_cast<int>(size.heightMm)));
                    show(e);
                }));
            } else if (route == "the window tool with the level's default") {
                defaults.DefWinWidth = size.widthMm;
                defaults.DefWinHeight = size.heightMm;
                h.context->main.InsertWindowDown = [] { return true; };
                ASSERT_TRUE(h.Edit<GlazingEditor>(kZone, show));
            } else if (route == "the window without its dialog") {
                defaults.DefWinWidth = size.widthMm;
                defaults.DefWinHeight = size.heightMm;
                TWindowRec& window = h.model->WallWindows(kZone, kWall, 1);
                TWindowRec placed = DefaultWindow(*h.model, 1);
                placed.Position = window.Position;
                placed.NodePoint = window.NodePoint;
                window = placed;
            } else {
                // An earlier build kept the area of the size typed.
                TWindowRec& window = h.model->WallWindows(kZone, kWall, 1);
                window.Width = size.widthMm / 1000.0;
                window.Height = size.heightMm / 1000.0;
                window.ElementArea = window.Width * window.Height;
                WriteLines(folder / "earlier.VOR", Lines(houseFileText(*h.model)));
                h.model = std::make_unique<HouseModel>();
                ReadHouseFile(*h.model, folder / "earlier.VOR");
                h.model->RootDir = folder.path().string();
                h.cards = std::make_unique<simulation_test::CardFileWriter>(*h.model);
            }
            const TWindowRec& window = h.model->WallWindows(kZone, kWall, 1);
            ASSERT_EQ(window.Width, size.widthMm / 1000.0);
            ASSERT_EQ(window.Height, size.heightMm / 1000.0);
            EXPECT_NEAR(window.ElementArea, size.area, 1e-12);
            if (route.starts_with("the window editor") || route.starts_with("the window tool")) {
                EXPECT_EQ(shown, size.shown);
            }

            const std::string card = h.Card();
            const std::vector<std::string> win = SurfaceCard(card, kZone, 1, 10, 3, "    90");
            EXPECT_EQ(win[0], size.height);
            EXPECT_EQ(win[1], size.width);
            const std::vector<std::string> wall = SurfaceCard(card, kZone, 21, 30, 4, "    90");
            EXPECT_EQ(wall[0] + wall[1], "  2.40  5.00");
            EXPECT_EQ(wall[2], size.netArea);
            // The wall and its window make up the wall's whole area in the run, to the card's rounding.
            EXPECT_NEAR(std::stod(wall[2]) + std::stod(win[0]) * std::stod(win[1]),
                        std::stod(wall[0]) * std::stod(wall[1]), 0.005);
        }
    }
}

} // namespace
