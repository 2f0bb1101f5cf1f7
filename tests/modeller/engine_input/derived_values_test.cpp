// A house file keeps some values beside the ones they follow from, written alike: a wall's or a roof's
// solar absorptance beside its colour, an opening's area beside its width and height.  The one an
// editor shows is the value; the other follows it on every route, a house file's among them.

#include "modeller/editors/door_editor.h"
#include "modeller/editors/ext_wall_editor.h"
#include "modeller/editors/roof_editor.h"
#include "modeller/model/house_file.h"

#include "house_routes_fixture.h"

#include <gtest/gtest.h>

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

} // namespace
