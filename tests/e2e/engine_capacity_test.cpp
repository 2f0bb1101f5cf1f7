// Houses drawn in the modeller at the edges of what the engine holds: every house the modeller can
// hold either runs or is refused by the card writer before the run, with a message that says what to
// change; none reaches an engine limit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/benchmark_houses.h"
#include "engine/core/main_program.h"
#include "engine/core/state.h"
#include "modeller/engine_input/card_fields.h"
#include "modeller/model/house_model.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/material_catalogue.h"
#include "modeller/model/material_tables.h"
#include "modeller/model/wall_values.h"

namespace {

namespace fs = std::filesystem;
using namespace pelmora;

constexpr double kPixelsPerMetre = 20.0; // the plan at magnification 1
constexpr double kMargin = 2.0;          // m between the plan's edges and the house

using Outline = std::vector<std::pair<double, double>>; // plan points, m, clockwise on the plan

Outline rectangle(double left, double top, double width, double depth) {
    return {{left, top}, {left + width, top}, {left + width, top + depth}, {left, top + depth}};
}

// The area inside an outline, m2.
double area(const Outline& outline) {
    double twice = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto [x1, y1] = outline[i];
        const auto [x2, y2] = outline[(i + 1) % outline.size()];
        twice += x1 * y2 - x2 * y1;
    }
    return std::abs(twice) / 2.0;
}

// A house drawn in a work folder of its own: zones through their outlines on the plan and the
// elements a user adds in the editors, each from its level's defaults.
class DrawnHouse {
  public:
    explicit DrawnHouse(const std::string& name)
        : folder_(bench_houses::prepareFolder(name, 21)), tables_(database_) {
        database_.SetAlias(MaterialDatabase::kAlias, folder_ / "Data");
        OpenMaterialTables(tables_);
        model_ = bench_houses::newHouse(folder_, tables_, "Cap");
    }
    ~DrawnHouse() {
        CloseMaterialTables(tables_);
        fs::remove_all(folder_);
    }

    HouseModel& model() { return *model_; }
    const fs::path& folder() const { return folder_; }

    int addZone(int level, const Outline& outline, const std::string& name) {
        HouseModel& m = *model_;
        m.LevelCount = std::max(m.LevelCount, level);
        m.CurrentLevel = level;
        const auto added = m.AddZone();
        if (!added) throw std::runtime_error(std::string(added.refusal));
        const int z = added.index;
        TZoneRec& zone = m.Zones(z);
        zone = TZoneRec{};
        zone.Level = level;
        zone.Name = name;
        zone.Heated = zone.Cooled = true;
        zone.FanDiameter = m.NewZoneOptions.DefFanDiameter;
        zone.NodeCount = static_cast<int>(outline.size());
        zone.FloorArea = area(outline);
        for (int n = 0; n < zone.NodeCount; ++n) {
            const auto [x, y] = outline[static_cast<std::size_t>(n)];
            m.ZoneNodes(z, n) = {static_cast<std::int32_t>(std::lround((x + kMargin) * kPixelsPerMetre)),
                                 static_cast<std::int32_t>(std::lround((y + kMargin) * kPixelsPerMetre))};
            m.Walls(z, n) = TWallRec{};
            m.Walls(z, n).Start = m.ZoneNodes(z, n);
        }
        AllocateZoneProperties(m, z);
        m.CurrentLevel = 1;
        return z;
    }

    // The walls' lengths and directions, as the plan editor works them out after a drawing.
    void findWalls() {
        for (int level = 1; level <= model_->LevelCount; ++level)
            FindAdjZonesOrientationsLength(*model_, level);
    }

    void addWindow(int zone, int wall, double width, double height, double offset = -1.0) {
        HouseModel& m = *model_;
        const auto added = m.AddWindow(zone, wall);
        if (!added) throw std::runtime_error(std::string(added.refusal));
        TWindowRec& window = m.WallWindows(zone, wall, added.index);
        window = DefaultWindow(m, m.Zones(zone).Level);
        window.Width = width;
        window.Height = height;
        window.ElementArea = width * height;
        window.Position = m.Walls(zone, wall).Length / 2.0;
        window.Azimuth = m.Walls(zone, wall).Azimuth;
        if (offset >= 0.0) window.Offset = offset;
    }

    void addDoor(int zone, int wall) {
        HouseModel& m = *model_;
        const auto added = m.AddDoor(zone, wall);
        if (!added) throw std::runtime_error(std::string(added.refusal));
        TDoorRec& door = m.WallDoors(zone, wall, added.index);
        door = DefaultDoor(m, m.Zones(zone).Level);
        door.Position = m.Walls(zone, wall).Length / 2.0;
        door.Azimuth = m.Walls(zone, wall).Azimuth;
    }

    // The zones share one space under their floors and one roof space.
    void shareSpaces(const std::vector<int>& zones) {
        for (int z : zones) {
            for (std::size_t k = 0; k < zones.size(); ++k) {
                model_->ZoneExtFloors(z).SharedZones(static_cast<int>(k) + 1) = zones[k];
                model_->ZoneCeilings(z).SharedZones(static_cast<int>(k) + 1) = zones[k];
            }
        }
    }

    // The pass and the card writer; the text of a refusal, empty when the card file was written.
    std::string write() {
        try {
            bench_houses::passAndWrite(*model_, tables_);
        } catch (const ScratchError& e) {
            return e.what();
        }
        return {};
    }

    // The engine's input phase on the card file; the console when it stops.
    std::string engineReads() {
        state_ = std::make_unique<engine::EngineState>();
        std::ostringstream console;
        state_->workdir = folder_;
        state_->console = &console;
        return engine::runInput(*state_) == 0 ? std::string() : console.str();
    }
    const engine::EngineState& engine() const { return *state_; }

  private:
    fs::path folder_;
    MaterialDatabase database_;
    MaterialTables tables_;
    std::unique_ptr<HouseModel> model_;
    std::unique_ptr<engine::EngineState> state_;
};

// Rooms 2.5 m deep standing apart, in rows of ten, sharing their slab and roof spaces fifty at a time
// (a zone's shared lists hold 50).  Room i is 3 m + i x `wider` wide.
void addRoomsApart(DrawnHouse& house, int rooms, double wider = 0.0) {
    std::vector<int> group;
    for (int i = 0; i < rooms; ++i) {
        const double width = 3.0 + wider * i;
        group.push_back(house.addZone(1, rectangle(9.0 * (i % 10), 3.5 * (i / 10), width, 2.5),
                                      "Room " + std::to_string(i + 1)));
        if (group.size() == 50 || i + 1 == rooms) {
            house.shareSpaces(group);
            group.clear();
        }
    }
    house.findWalls();
}

// Sixty one-room zones sharing their slab and roof spaces have 240 walls in the sun, more than the
// engine's 200 sol-air paths; walls alike in size, orientation, colour and shading share a path, so
// the engine reads the house whole.
TEST(EngineCapacity, SixtyRoomsApartSharingTheirSpacesAreRead) {
    DrawnHouse house("cap60");
    addRoomsApart(house, 60);
    ASSERT_EQ(house.write(), "");
    ASSERT_EQ(house.engineReads(), "");
    EXPECT_EQ(house.engine().zones.nzones, 60 + 2 + 6);
    EXPECT_EQ(house.engine().shad.nwpath, 4) << "one path for each direction the rooms' walls face";
}

// The area of the path of zone z that section c carries in the engine, m2 (0 when it has none).
double pathArea(const engine::EngineState& state, int z, int c) {
    for (int p = 1; p <= state.blank.npath(z); ++p)
        if (state.bss.isectp(z, p) == c) return state.bss.patharea(z, p);
    return 0.0;
}

// A plan of 100 m square: a hundred rooms of 10 m x 10 m sharing their slab and roof spaces fifty at a
// time, or one hall.  Spaces of 5000 m2 and a hall of 9216 m2 are wider than the two decimals of their
// six-character fields; the engine takes a number with its point written, so they are written with
// fewer decimals, and read back within half a unit of the last place written.
TEST(EngineCapacity, BigZonesAndSpacesAreWrittenWithFewerDecimalsAndRead) {
    {
        DrawnHouse house("cap100sq");
        for (int i = 0; i < kMaxZones; ++i)
            house.addZone(1, rectangle(10.0 * (i % 10), 10.0 * (i / 10), 10.0, 10.0),
                          "Room " + std::to_string(i + 1));
        house.findWalls();
        std::vector<int> rooms(kMaxZones);
        for (int i = 0; i < kMaxZones; ++i) rooms[static_cast<std::size_t>(i)] = i + 1;
        house.shareSpaces({rooms.begin(), rooms.begin() + 50});
        house.shareSpaces({rooms.begin() + 50, rooms.end()});
        ASSERT_EQ(house.write(), "");
        ASSERT_EQ(house.engineReads(), "");
        const engine::EngineState& e = house.engine();
        ASSERT_EQ(e.zones.nzones, 100 + 2 + 6) << "two under-slab zones and two roof spaces";
        for (int space : {101, 102})
            EXPECT_NEAR(pathArea(e, space, 50), 5000.0, 0.05) << "the earth under it";
        for (int space : {103, 106}) EXPECT_NEAR(pathArea(e, space, 125), 5000.0, 0.05) << "its ceilings";
    }
    {
        // A hall 96 m square under a gable roof of 30 degrees: its roof space holds more than 99999 m3,
        // a whole number that fills its field without a point.
        DrawnHouse house("cap96sq");
        const int hall = house.addZone(1, rectangle(0.0, 0.0, 96.0, 96.0), "Hall");
        house.findWalls();
        TRoofRec& roof = house.model().ZoneRoofs(hall);
        roof.RoofShape = 2; // gable at both ends
        roof.Slope = 30.0;
        ASSERT_EQ(house.write(), "");
        ASSERT_EQ(house.engineReads(), "");
        const engine::EngineState& e = house.engine();
        const double area = 96.0 * 96.0;                              // m2
        const double height = house.model().Walls(hall, 0).ExtHeight; // m, every wall's
        EXPECT_NEAR(e.zones.zvol(hall), area * height, 0.5);
        EXPECT_NEAR(pathArea(e, hall, 51), area, 0.05) << "its slab";
        EXPECT_NEAR(pathArea(e, 2, 50), area, 0.05) << "the earth under the slab";
        // Gable roof over a w-wide rectangle of area A at pitch tangent t: t A w / 4.
        const double roofSpace = std::tan(30.0 * std::numbers::pi / 180.0) * area * 96.0 / 4.0;
        ASSERT_GT(roofSpace, 99999.5);
        EXPECT_NEAR(e.zones.zvol(3), roofSpace, 0.5);
    }
}

// The square hall of a house at the modeller's limits, 20 m a side drawn with its 51 nodes: 13 walls
// along three sides and 12 along the fourth.
Outline hallOutline() {
    Outline points;
    const double side = 20.0;
    for (int i = 0; i < 13; ++i) points.push_back({side * i / 13.0, 0.0});
    for (int i = 0; i < 13; ++i) points.push_back({side, side * i / 13.0});
    for (int i = 0; i < 13; ++i) points.push_back({side - side * i / 13.0, side});
    for (int i = 0; i < 12; ++i) points.push_back({0.0, side - side * i / 12.0});
    return points;
}

// A hall on level 1 of 51 walls, with 100 windows, 6 clerestory windows and 10 internal walls, under
// the 99 other zones of the house on level 2, which share two roof spaces.  The hall reaches every
// capacity of a zone: 100 ventilation openings, 106 windows and 274 surfaces (its 51 walls, 100
// windows, 6 clerestory windows and their walls, 10 internal walls, its slab, its ceiling under its own
// roof space and 99 ceilings under the zones above).
void drawHouseAtTheLimits(DrawnHouse& house) {
    HouseModel& m = house.model();
    const int hall = house.addZone(1, hallOutline(), "Hall");
    std::vector<int> upper;
    for (int i = 0; i < kMaxZones - 1; ++i)
        upper.push_back(house.addZone(2, rectangle(1.0 + 1.5 * (i % 10), 1.0 + 1.5 * (i / 10), 1.5, 1.5),
                                      "Room " + std::to_string(i + 1)));
    house.findWalls();
    for (int wall = 0; wall < 10; ++wall)
        for (int k = 0; k < kMaxWindowsPerWall; ++k) house.addWindow(hall, wall, 0.1, 0.1);
    for (int k = 0; k < kMaxSkylights; ++k) {
        const int s = m.AddSkylight(hall).index;
        TSkylightRec& sky = m.ZoneSkylights(hall, s);
        sky = TSkylightRec{};
        sky.Width = 600.0;
        sky.Height = 400.0;
        sky.Slope = 90.0;
        sky.Furnishing = 1;
        sky.ProductCode = m.LevelDefaults(1).DefSkyCode;
        sky.WindowCode = m.LevelDefaults(1).DefWinCode;
        sky.Clerestory = true;
        sky.ClereWallWidth = 1000.0;
        sky.ClereWallHeight = 800.0;
    }
    const double px = kPixelsPerMetre;
    for (int k = 0; k < kMaxIntWalls; ++k) {
        const int w = m.AddIntWall(hall).index;
        TIntWallRec& wall = m.ZoneIntWalls(hall, w);
        wall = DefaultIntWall(m, 1);
        wall.StartPoint = {static_cast<std::int32_t>((kMargin + 17.0) * px),
                           static_cast<std::int32_t>((kMargin + 1.0 + 1.5 * k) * px)};
        wall.EndPoint = {static_cast<std::int32_t>((kMargin + 19.0) * px), wall.StartPoint.Y};
        wall.IntWallLength = 2.0;
    }
    house.shareSpaces({upper.begin(), upper.begin() + 50});
    house.shareSpaces({upper.begin() + 50, upper.end()});
}

TEST(EngineCapacity, AHouseAtTheModellersLimitsRuns) {
    DrawnHouse house("capmax");
    drawHouseAtTheLimits(house);
    ASSERT_EQ(house.write(), "");
    const bench_houses::HouseYear year = bench_houses::simulateYear(house.folder());
    ASSERT_EQ(year.status, 0) << year.console;
    ASSERT_EQ(year.zones.size(), 100u + 1 + 3 + 6) << "the zones, the hall's slab and three roof spaces";
    for (const bench_houses::ZoneYear& zone : year.zones) EXPECT_TRUE(std::isfinite(zone.meanTemperature));
    // Heated and cooled, the hall needs heating in a Melbourne year.
    EXPECT_GT(year.zones[0].heating, 0.0);
}

// What the engine cannot hold is refused by the card writer before anything is written, saying what
// to change: a zone of a 101st ventilation opening (its card would be read as the zone's gains), more
// different walls in the sun than the engine's 200 sol-air paths, more horizontal shading schemes than
// the 999 its cards can number.
TEST(EngineCapacity, WhatTheEngineCannotHoldIsRefusedBeforeTheRun) {
    const struct {
        const char* what;
        void (*draw)(DrawnHouse&);
        std::vector<std::string> said;
    } cases[] = {
        {"a 101st opening",
         [](DrawnHouse& house) {
             drawHouseAtTheLimits(house);
             house.addDoor(1, 20);
         },
         {"Cannot write zone 1 (Hall): it has more than 100 ventilation openings",
          "Remove windows or doors of the zone"}},
        // Rooms of 100 widths: two walls of its own each, and the east and west walls of 2.5 m alike.
        {"202 different walls in the sun",
         [](DrawnHouse& house) { addRoomsApart(house, 100, 0.05); },
         {"The house needs 202 different sunlit walls", "the engine holds at most 200",
          "Give more walls and doors that face one way the same height, length, colour and shading"}},
        // Each window its own eaves offset.
        {"1000 different eaves over windows",
         [](DrawnHouse& house) {
             for (int i = 0; i < 25; ++i)
                 house.addZone(1, rectangle(6.0 * (i % 5), 5.0 * (i / 5), 4.0, 4.0),
                               "Room " + std::to_string(i));
             house.findWalls();
             for (int z = 1; z <= 25; ++z)
                 for (int wall = 0; wall < 4; ++wall)
                     for (int k = 0; k < kMaxWindowsPerWall; ++k)
                         house.addWindow(z, wall, 0.3, 0.3, 0.01 * (40 * (z - 1) + 10 * wall + k + 1));
         },
         {"different horizontal shading schemes", "holds at most 999",
          "Give more windows and walls the same eaves and shading"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnHouse house("capno");
        c.draw(house);
        const std::string refusal = house.write();
        for (const std::string& part : c.said) EXPECT_NE(refusal.find(part), std::string::npos) << refusal;
        EXPECT_FALSE(fs::exists(house.folder() / "SCRATCH"));
    }
}

} // namespace
