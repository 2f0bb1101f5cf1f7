// The calibration's record of its runs is what the engine gives today: the typical reference house at
// the smallest and the largest size the area correction is fitted on, simulated again in warm and cold
// climates, gives the rating area and energy per m2 its line records.
#include "data/ratings/calibration_tables.h"
#include "data/ratings/reference_houses.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using namespace calibration;

struct Case {
    int climate;
    double area; // m2, as drawn
};

class RecordedRuns : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedRuns, AreWhatTheEngineGivesToday) {
    const Case c = GetParam();
    const std::vector<RecordedRun> recorded = housesOfClimate(readRuns(CALIBRATION_RUNS), c.climate);
    const std::vector<HouseRun> plan = climateHouses();
    const auto house = std::find_if(plan.begin(), plan.end(), [&](const HouseRun& h) {
        return h.house == "typical" && h.nominalArea == c.area;
    });
    ASSERT_NE(house, plan.end()) << "the calibration runs no typical house of " << c.area << " m2";

    const test_support::TemporaryFolder work("reference_run");
    prepareWorkFolder(PROGRAM_FOLDER, work.path(), c.climate);
    const RunResult result = simulateReferenceHouse(
        work.path(), readClimateSites(CLIMATE_NORMALS).at(c.climate), Standard::Typical, c.area);
    EXPECT_EQ(runLine({c.climate, "typical", result.area, result.perArea()}),
              runLine(recorded[static_cast<std::size_t>(std::distance(plan.begin(), house))]));
}

// Darwin and Atherton (warm), Hobart and Albany (cold; Albany's energy per m2 changes most with size).
INSTANTIATE_TEST_SUITE_P(WarmAndColdClimates, RecordedRuns,
                         ::testing::Values(Case{1, kFittedAreas.front()}, Case{1, kFittedAreas.back()},
                                           Case{9, kFittedAreas.front()}, Case{9, kFittedAreas.back()},
                                           Case{51, kFittedAreas.front()}, Case{51, kFittedAreas.back()},
                                           Case{64, kFittedAreas.front()}, Case{64, kFittedAreas.back()}),
                         [](const auto& info) {
                             return "climate" + std::to_string(info.param.climate) + "_" +
                                    std::to_string(static_cast<int>(info.param.area)) + "m2";
                         });

} // namespace
