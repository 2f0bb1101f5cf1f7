// An element editor opened on an element and closed with OK, nothing typed or picked in it, leaves the
// house as it was: the house file it saves and the card file it runs are the same to the byte, and no
// box is shown.  The same holds for every level default editor.  Checked on every element of every
// sample house the program ships, each editor opened as the plan and the zone details open it.
#include "modeller/editors/ceiling_editor.h"
#include "modeller/editors/door_editor.h"
#include "modeller/editors/ext_floor_editor.h"
#include "modeller/editors/ext_wall_editor.h"
#include "modeller/editors/floor_cover_editor.h"
#include "modeller/editors/glazing_editor.h"
#include "modeller/editors/int_ceiling_editor.h"
#include "modeller/editors/int_wall_editor.h"
#include "modeller/editors/roof_editor.h"
#include "modeller/editors/skylight_editor.h"
#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/plan/zone_rules.h"

#include "house_routes_fixture.h"
#include "tests/support/program_folder_mirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
using namespace simulation_test;
using namespace house_routes;
namespace fs = std::filesystem;

// One OK to press: the editor, the zone it is opened on (0: the level default), the element, and the
// press itself, true when OK took it.
struct EditorOK {
    std::string editor;
    int zone = 0;
    std::string element;
    std::function<bool(House&)> press;
};

// Opens an editor of `Editor` as the plan opens it on `zone` (0: the default of `level`), lets `pick`
// choose within it what the user would pick before OK (another skylight), and presses OK.
template <class Editor>
bool PressOK(House& h, int zone, int level, const std::function<void(Editor&)>& pick = {}) {
    h.model->DefaultsMode = zone == 0;
    h.model->CurrentLevel = level;
    h.selection.CurrentZone = zone;
    h.selection.NewIntWall = false;
    h.selection.InsertSkylightMode = false;
    Editor editor(*h.context);
    editor.FormShow();
    if (pick) pick(editor);
    const bool ok = editor.OKSBClick();
    editor.FormClose();
    h.model->DefaultsMode = false;
    return ok;
}

template <class Editor> EditorOK Default(const std::string& editor, int level) {
    return {editor, 0, "the default of level " + std::to_string(level),
            [level](House& h) { return PressOK<Editor>(h, 0, level); }};
}

// The wall of the zone beyond partition `wall` of `zone` that runs along it.
int WallBeyond(const HouseModel& m, int zone, int wall) {
    const int other = m.Walls(zone, wall).AdjZone;
    const TPlanPoint a = m.ZoneNodes(zone, wall), b = m.ZoneNodes(zone, m.NextWall(zone, wall));
    const TPlanPoint middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    for (int v = 0; v < m.Zones(other).NodeCount; ++v)
        if (m.Walls(other, v).AdjZone == zone &&
            Colinear(middle, m.ZoneNodes(other, v), m.ZoneNodes(other, m.NextWall(other, v))))
            return v;
    return -1;
}

// Every OK a user can press on the house: each level default editor of each level in use, and each
// editor the plan or the zone details open on each element of each zone.
std::vector<EditorOK> EveryEditorOK(HouseModel& m) {
    std::vector<EditorOK> oks;
    const int highest = std::max(1, HighestLevelInUse(m));
    for (int level = 1; level <= highest; ++level) {
        oks.push_back(Default<ExtWallEditor>("external wall editor", level));
        oks.push_back(Default<IntWallEditor>("internal wall editor", level));
        oks.push_back(Default<GlazingEditor>("window editor", level));
        oks.push_back(Default<DoorEditor>("door editor", level));
        oks.push_back(Default<SkylightEditor>("skylight editor", level));
        oks.push_back(Default<CeilingEditor>("ceiling editor", level));
        oks.push_back(Default<RoofEditor>("roof editor", level));
        oks.push_back(Default<ExtFloorEditor>("floor editor", level));
        oks.push_back(Default<IntCeilingEditor>("ceiling between levels editor", level));
        oks.push_back(Default<FloorCoverEditor>("floor covering editor", level));
    }
    for (int z = 1; z <= m.ZoneCount; ++z) {
        const int level = m.Zones(z).Level;
        for (int w = 0; w < m.Zones(z).NodeCount; ++w) {
            const TWallRec& wall = m.Walls(z, w);
            const std::string wallName = "wall " + std::to_string(w + 1);
            if (wall.AdjZone == 0) {
                oks.push_back({"external wall editor", z, wallName, [=](House& h) {
                                   h.selection.CurrentWall = w;
                                   return PressOK<ExtWallEditor>(h, z, level);
                               }});
            } else {
                const int beyond = WallBeyond(m, z, w);
                oks.push_back({"internal wall editor", z,
                               "partition " + wallName + " to zone " + std::to_string(wall.AdjZone),
                               [=](House& h) {
                                   h.selection.IntWallMode = false;
                                   h.selection.CurrentWall = w;
                                   h.selection.OtherZone = wall.AdjZone;
                                   h.selection.OtherWall = beyond;
                                   return PressOK<IntWallEditor>(h, z, level);
                               }});
            }
            for (int k = 1; k <= wall.WindowCount; ++k)
                oks.push_back(
                    {"window editor", z, "window " + std::to_string(k) + " of " + wallName, [=](House& h) {
                         h.selection.CurrentWall = w;
                         h.selection.CurrentWindow = k;
                         return PressOK<GlazingEditor>(h, z, level);
                     }});
            for (int d = 1; d <= wall.DoorCount; ++d)
                oks.push_back(
                    {"door editor", z, "door " + std::to_string(d) + " of " + wallName, [=](House& h) {
                         h.selection.CurrentWall = w;
                         h.selection.CurrentDoor = d;
                         h.selection.OtherZone = wall.AdjZone;
                         h.selection.OtherWall = wall.AdjZone == 0 ? 0 : WallBeyond(*h.model, z, w);
                         return PressOK<DoorEditor>(h, z, level);
                     }});
        }
        for (int i = 1; i <= m.Zones(z).IntWallCount; ++i)
            oks.push_back({"internal wall editor", z, "internal wall " + std::to_string(i), [=](House& h) {
                               h.selection.IntWallMode = true;
                               h.selection.CurrentWall = i;
                               return PressOK<IntWallEditor>(h, z, level);
                           }});
        for (int s = 1; s <= m.Zones(z).SkylightCount; ++s)
            oks.push_back({"skylight editor", z, "skylight " + std::to_string(s), [=](House& h) {
                               return PressOK<SkylightEditor>(h, z, level, [s](SkylightEditor& e) {
                                   if (s > 1) e.NumberButtonClick(s);
                               });
                           }});
        const ZoneElementButtons buttons = ElementButtonsFor(m, z);
        const auto zoneEditor = [&]<class Editor>(bool shown, const std::string& editor, Editor*) {
            if (shown)
                oks.push_back(
                    {editor, z, "the zone's", [=](House& h) { return PressOK<Editor>(h, z, level); }});
        };
        zoneEditor(buttons.Floor, "floor editor", static_cast<ExtFloorEditor*>(nullptr));
        zoneEditor(buttons.Ceiling, "ceiling editor", static_cast<CeilingEditor*>(nullptr));
        zoneEditor(buttons.Roof, "roof editor", static_cast<RoofEditor*>(nullptr));
        zoneEditor(buttons.InBetweenFloor, "ceiling between levels editor",
                   static_cast<IntCeilingEditor*>(nullptr));
        zoneEditor(buttons.FloorCover, "floor covering editor", static_cast<FloorCoverEditor*>(nullptr));
    }
    return oks;
}

// Presses every OK of EveryEditorOK on the house in `file`, read into the program folder at `root`,
// and expects each to leave its house file and card file as they were, with no box shown.
void PressEveryOK(const fs::path& root, const fs::path& file) {
    auto house = std::make_unique<House>(root, file, false);
    const std::string savedFile = houseFileText(*house->model);
    const std::string card = house->Card();
    ASSERT_FALSE(card.empty());
    const std::vector<EditorOK> oks = EveryEditorOK(*house->model);
    // Listing the zones' editors, as the zone details do, changes nothing either.
    ASSERT_EQ(FirstDifference(houseFileText(*house->model), savedFile), "");

    for (const EditorOK& ok : oks) {
        SCOPED_TRACE(ok.editor + ", zone " + std::to_string(ok.zone) + ", " + ok.element);
        house->messages.clear();
        const bool taken = ok.press(*house);
        EXPECT_TRUE(taken) << "refused: " << testing::PrintToString(Texts(house->messages.informations()));
        EXPECT_TRUE(house->messages.shown.empty())
            << "a box was shown: " << house->messages.shown.front().text.toStdString();
        const std::string fileNow = houseFileText(*house->model);
        const std::string cardNow = house->Card();
        EXPECT_EQ(FirstDifference(fileNow, savedFile), "") << "the house file";
        EXPECT_EQ(FirstDifference(cardNow, card), "") << "the card file";
        // A change found is not carried into the next editor's check.
        if (fileNow != savedFile || cardNow != card) house = std::make_unique<House>(root, file, false);
    }
}

class EditorOKSweep : public ::testing::Test {
  protected:
    ProgramFolder folder_;
};

TEST_F(EditorOKSweep, AnOKWithNothingChangedLeavesEverySampleHouseAsItWas) {
    const fs::path samples = fs::path(PROGRAM_FOLDER) / "house";
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(samples))
        if (entry.path().extension() == ".VOR") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // The single-level sample and at least one house of more levels.
    ASSERT_NE(std::find(files.begin(), files.end(), SingleLevelSample()), files.end());
    ASSERT_GE(files.size(), 2u);
    test_support::mirrorProgramFolder(PROGRAM_FOLDER, folder_.path());

    bool severalLevels = false;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        HouseModel m;
        ReadHouseFile(m, file);
        severalLevels = severalLevels || HighestLevelInUse(m) > 1;
        PressEveryOK(folder_.path(), file);
    }
    EXPECT_TRUE(severalLevels) << "a sample of more than one level";
}

// Values a house file can hold that the editors show otherwise (a box shows a slope within its range,
// sizes in whole millimetres, an added R in tenths), and elements the samples lack: an OK that changed
// nothing keeps them.
TEST_F(EditorOKSweep, AnOKWithNothingChangedKeepsWhatItsBoxesShowOtherwise) {
    test_support::mirrorProgramFolder(PROGRAM_FOLDER, folder_.path());
    const struct {
        const char* name;
        std::function<void(House&)> change;
    } cases[] = {
        {"flat roofs",
         [](House& h) {
             for (int z = 1; z <= h.model->ZoneCount; ++z) h.model->ZoneRoofs(z).Slope = 0.0;
         }},
        {"roofs of 75 degrees",
         [](House& h) {
             for (int z = 1; z <= h.model->ZoneCount; ++z) h.model->ZoneRoofs(z).Slope = 75.0;
         }},
        {"ceilings of 75 degrees under roofs of 75 degrees",
         [](House& h) {
             for (int z = 1; z <= h.model->ZoneCount; ++z) {
                 h.model->ZoneRoofs(z).Slope = 75.0;
                 h.model->ZoneCeilings(z).Slope = 75.0;
             }
         }},
        {"added R in hundredths",
         [](House& h) {
             HouseModel& m = *h.model;
             for (int z = 1; z <= m.ZoneCount; ++z) {
                 for (int w = 0; w < m.Zones(z).NodeCount; ++w) {
                     m.Walls(z, w).ExtAddedR = 1.25;
                     m.Walls(z, w).PartAddedR = 1.25;
                 }
                 for (int i = 1; i <= m.Zones(z).IntWallCount; ++i) m.ZoneIntWalls(z, i).AddedR = 1.25;
                 m.ZoneRoofs(z).AddedR = 1.25;
                 m.ZoneCeilings(z).AddedR = 1.25;
                 m.ZoneExtFloors(z).AddedR = 1.25;
                 m.ZoneIntCeilings(z).AddedR = 1.25;
             }
         }},
        {"openings in fractions of a millimetre",
         [](House& h) {
             HouseModel& m = *h.model;
             for (int z = 1; z <= m.ZoneCount; ++z)
                 for (int w = 0; w < m.Zones(z).NodeCount; ++w) {
                     for (int k = 1; k <= m.Walls(z, w).WindowCount; ++k) {
                         TWindowRec& window = m.WallWindows(z, w, k);
                         window.Height += 0.0004;
                         window.Width -= 0.0004;
                         window.ElementArea = WindowArea(window.Width, window.Height);
                         window.HeadHeight += 0.0004;
                         window.Offset += 0.0004;
                         window.SecondEaves += 0.0004;
                     }
                     for (int d = 1; d <= m.Walls(z, w).DoorCount; ++d) {
                         TDoorRec& door = m.WallDoors(z, w, d);
                         door.Height += 0.0004;
                         door.Width -= 0.0004;
                         door.ElementArea = OpeningArea(door.Width, door.Height);
                     }
                 }
         }},
        {"walls in fractions of a millimetre",
         [](House& h) {
             HouseModel& m = *h.model;
             for (int z = 1; z <= m.ZoneCount; ++z) {
                 for (int w = 0; w < m.Zones(z).NodeCount; ++w) {
                     m.Walls(z, w).ExtHeight += 0.0004;
                     m.Walls(z, w).PartHeight += 0.0004;
                     m.Walls(z, w).ExtThickness += 0.4;
                     m.Walls(z, w).PartThickness += 0.4;
                 }
                 // The samples have no internal walls: each zone is given one, across it.
                 if (m.Zones(z).IntWallCount == 0) {
                     const AddResult added = m.AddIntWall(z);
                     ASSERT_TRUE(added.added);
                     TIntWallRec& wall = m.ZoneIntWalls(z, added.index);
                     wall = DefaultIntWall(m, m.Zones(z).Level);
                     wall.StartPoint = m.ZoneNodes(z, 0);
                     wall.EndPoint = m.ZoneNodes(z, 2);
                     wall.IntWallLength = 2.0;
                 }
                 for (int i = 1; i <= m.Zones(z).IntWallCount; ++i) {
                     m.ZoneIntWalls(z, i).Height += 0.0004;
                     m.ZoneIntWalls(z, i).Thickness += 0.4;
                 }
             }
         }},
        {"a skylight in every roofed zone",
         [](House& h) {
             for (int z = 1; z <= h.model->ZoneCount; ++z) {
                 if (!ElementButtonsFor(*h.model, z).Roof) continue;
                 h.model->CurrentLevel = h.model->Zones(z).Level;
                 h.selection.CurrentZone = z;
                 h.selection.InsertSkylightMode = true;
                 SkylightEditor tool(*h.context);
                 tool.FormShow();
                 EXPECT_TRUE(tool.OKSBClick());
                 tool.FormClose();
                 EXPECT_EQ(h.model->Zones(z).SkylightCount, 1) << "zone " << z;
             }
         }},
    };
    for (const fs::path& sample :
         {SingleLevelSample(), fs::path(PROGRAM_FOLDER) / "house" / "Sample two storey_1.VOR"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(sample.filename().string() + " with " + c.name);
            House h(folder_.path(), sample, false);
            c.change(h);
            const fs::path file = folder_ / (std::string(c.name) + ".VOR");
            WriteLines(file, Lines(houseFileText(*h.model)));
            PressEveryOK(folder_.path(), file);
        }
    }
}

} // namespace
