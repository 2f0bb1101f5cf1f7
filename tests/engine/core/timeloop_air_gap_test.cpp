// Whole runs of a room under a roof whose ceiling holds an air gap modelled as a zone of its own: the
// gap's correction of its resistance for the direction of heat flow, against the roof's layers in
// series with it.
#include "input_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/main_program.h"
#include "engine/core/state.h"

namespace {

using namespace engine::testing;

constexpr double kMJPerWattHour = 0.0036;
constexpr double kRoofArea = 50.0;    // m², of the room's ceiling, the gap and the roof over it
constexpr double kSetPoint = 20.0;    // °C, the room is heated and cooled to it
constexpr double kInsulation = 0.05;  // m of the ceiling's insulation, 25 m K/W
constexpr double kRoofTimber = 0.02;  // m of the roof's timber sheet, 5 m K/W
constexpr double kOutsideFilm = 0.04; // m²K/W, of the test's material file
constexpr double kInsideFilm = 0.12;  // m²K/W

// A gap material: its resistances for heat flowing up (the gap colder than the room under it) and
// down, m²K/W.
struct Gap {
    int code;
    float up, down;
    const char* name;
};

class AirGapRun : public EngineRun {
  protected:
    // Zone 1, the room, held at 20 °C; zone 2, the air gap over its ceiling and under a roof of timber
    // whose inner face is the gap's own.  The ceiling between them is the gap and 50 mm of insulation,
    // its room-side film: section 61 seen from the gap (the gap second, as the gap zone takes it) and
    // 91 from the room.
    void writeHouse(const Gap& gap, const std::function<std::string(int, int, int)>& climate) {
        writeStandardData();
        std::vector<Material> materials = standardMaterials();
        materials.push_back({500, "Insulation", 10.0f, 25.0f, 25.0f, 'Y'});
        materials.push_back({gap.code, "Air gap", 0.11f, gap.up, gap.down, 'N'});
        writeMaterialFile(file("matdata.bin"), materials);
        writeText("climat01.TXT", climateYear(climate));
        const std::vector<double> set(12, kSetPoint), none(12, 0.0);
        std::vector<std::string> cards = projectCards();
        cards.insert(cards.end(),
                     {
                         layersCard(21, {{100, 110.0}, {500, 80.0}}),
                         layersCard(31, {{300, 1000.0 * kRoofTimber}, {999, 0.0}}),
                         layersCard(41, {{300, 20.0}, {500, 80.0}}),
                         layersCard(61, {{999, 0.0}, {gap.code, 0.0}, {500, 1000.0 * kInsulation}}),
                         layersCard(91, {{500, 1000.0 * kInsulation}, {gap.code, 0.0}, {999, 0.0}}),
                         zoneDefinition(1, "Room", 2.5 * kRoofArea, "Normal"),
                         zoneCardLine(1, 21, {2.5, 24.0, 60.0, 0.0, 0.0, 0.5, 0.9, 0, 0, 0, 0, 0, 0.0, 0}),
                         zoneCardLine(1, 41, {kRoofArea, 0.5, 0.0}),
                         zoneCardLine(1, 91, {kRoofArea, 0.5, 2, 0.0}),
                         zoneCardLine(1, 300, {0.0, 2.5, 0.0, 0.0}),
                         zoneCardLine(1, 401, none),
                         zoneCardLine(1, 402, none),
                         zoneCardLine(1, 501, set),
                         zoneCardLine(1, 502, set),
                         zoneCardLine(1, 503, set),
                         zoneCardLine(1, 504, set),
                         zoneDefinition(2, "Gap", 0.0, "AirGpT", 0.0, {1.0, 1.0, 0.0, 0.0}),
                         zoneCardLine(2, 31, {kRoofArea, 0.0, 10.0, 0.8, 0.5, 0.9, 0.0}),
                         zoneCardLine(2, 61, {kRoofArea, 0.5, 1, 0.0}),
                         " 9",
                     });
        writeScratch(cards);
    }
};

const Gap kGaps[] = {{534, 0.461f, 1.514f, "foil-faced gap"}, {529, 0.149f, 0.192f, "plain gap"}};

// Outdoor air at 20 °C all year and sun on the roof by day: nothing around the room is ever cooler
// than its 20 °C, so it needs no heating, whatever the gap's resistance for heat flowing down.
TEST_F(AirGapRun, RoomUnderASunlitRoofInWarmAirNeedsNoHeating) {
    const auto sunny = [](int m, int d, int h) {
        const bool day = h >= 6 && h <= 18;
        return climateLine(m, d, h, 20.0, 8.0, 3.0, 4, 9, day ? 90.0 : 0.0, day ? 700.0 : 0.0);
    };
    for (const Gap& gap : kGaps) {
        TearDown();
        SetUp();
        writeHouse(gap, sunny);
        double warmest = -99.0;
        state().loop.watchStep = [&warmest](const engine::EngineState& s) {
            warmest = std::max(warmest, s.sysb.tzonea(2));
        };
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        EXPECT_GT(warmest, kSetPoint + 5.0) << gap.name;   // the sun warmed the roof
        EXPECT_LE(state().en1.ehrun(1), 0.05) << gap.name; // MJ in the year
    }
}

// Outdoor air at 20 °C under a clear sky all year, no sun: the roof loses heat to the sky, and the room
// loses through its ceiling what its layers let through with the gap's resistance for heat flowing up,
// in series with the insulation, the timber and the films: the heat hour by hour is U A (20 - the
// roof's sol-air temperature), never more.
TEST_F(AirGapRun, UnderAClearSkyTheRoomLosesWhatTheLayersAllowWithHeatFlowingUp) {
    const auto clear = [](int m, int d, int h) { return climateLine(m, d, h, 20.0, 8.0, 3.0, 4, 0); };
    for (const Gap& gap : kGaps) {
        TearDown();
        SetUp();
        writeHouse(gap, clear);
        // The loss through the walls and floor, to 20 °C outdoor air, is nothing.
        const double resistance =
            kOutsideFilm + 5.0 * kRoofTimber + gap.up + 25.0 * kInsulation + kInsideFilm;
        double allowed = 0.0; // MJ
        state().loop.watchStep = [&allowed, resistance](const engine::EngineState& s) {
            const double solAir = s.blank.drive(2, s.psa.istep); // the roof's path
            allowed += kRoofArea / resistance * (kSetPoint - solAir) * kMJPerWattHour;
        };
        ASSERT_EQ(engine::runEngine(state()), 0) << console();
        ASSERT_GT(allowed, 500.0) << gap.name; // MJ: the clear sky draws heat through the roof
        EXPECT_LE(state().en1.ehrun(1), 1.002 * allowed) << gap.name;
        // The gap's resistance for heat flowing up, not the mean of both the zone model holds.
        EXPECT_GE(state().en1.ehrun(1), 0.99 * allowed) << gap.name;
    }
}

} // namespace
