// The sun a wall or a roof takes in is the solar absorptance of its colour: the colour is the one
// value, which the editors show and every route sets with its absorptance.  A house file keeps both,
// written alike.

#include "modeller/editors/ext_wall_editor.h"
#include "modeller/editors/roof_editor.h"
#include "modeller/model/house_file.h"

#include "house_routes_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using namespace house_routes;

// A file whose absorptance and colour disagree (a file edited by hand) is read as its colour says:
// the card runs the colour the editor shows, and the file is written back with both alike.
TEST(SurfaceColours, AHouseFileWhoseAbsorptanceDisagreesWithItsColourIsReadAsItsColourSays) {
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

} // namespace
