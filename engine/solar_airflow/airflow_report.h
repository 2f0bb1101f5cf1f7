// The air-flow report: the flows and pressures of every active zone for each call of the network,
// written when the input switches it on.
#pragma once

#include <string>

namespace engine {

struct EngineState;

// The record being built; the report is the run's result file of unit 20, which the end of the input
// opens (or its first record, when the network runs without it).
struct AirflowReportFile {
    std::string line;
};

// Writes the records of one call of the network: a block per active zone, the building summary
// and the zone pressures.  istep and istat are the step of the day and the network's status.  A
// figure too wide for its field stops the run naming the zone, the step, the figure and the file;
// throws std::runtime_error naming the file when it cannot be written.
void writeflowreport(EngineState& state, int istep, int istat);

} // namespace engine
