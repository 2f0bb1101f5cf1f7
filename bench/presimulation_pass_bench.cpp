// The pre-simulation pass on plans of 30, 60 and 100 rooms of 50 walls each
// (bench_houses::drawManySidedRooms), as the simulate command runs it before the card writer:
//   build/bench/engine_benchmarks --benchmark_filter=PreSimulationPass
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/benchmark_houses.h"
#include "modeller/model/house_model.h"
#include "modeller/model/material_catalogue.h"
#include "modeller/model/material_tables.h"

namespace {

using namespace pelmora;

// Draws the plan once per argument pair, outside the timed loop, then times only prepareForRun on
// a fresh copy each iteration, so the pass never meets a house it has already prepared.
void PreSimulationPass(benchmark::State& state) {
    // ArgsProduct feeds 0, 1 or 2 here, which casts to Apart, Grid or Round in the enum's order.
    const auto kind = static_cast<bench_houses::ManySided>(state.range(0));
    const int rooms = static_cast<int>(state.range(1));
    const std::filesystem::path folder = bench_houses::prepareFolder("bench_pass", 21);
    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, folder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    const std::unique_ptr<HouseModel> drawn = bench_houses::newHouse(folder, tables, "Bench");
    bench_houses::drawManySidedRooms(*drawn, kind, rooms);
    // prepareForRun takes only the model, so the tables are closed before any timing starts.
    CloseMaterialTables(tables);
    state.SetLabel(std::string(bench_houses::manySidedName(kind)) + " " + std::to_string(rooms) + " rooms");
    for (auto _ : state) {
        // Copying the drawn house stays out of the measured time.
        state.PauseTiming();
        auto model = std::make_unique<HouseModel>(*drawn);
        state.ResumeTiming();
        bench_houses::prepareForRun(*model);
        benchmark::DoNotOptimize(model->Walls(1, 0).AdjZone);
    }
    std::filesystem::remove_all(folder);
}

// Three kinds times three room counts gives nine runs; kind 1 with rooms 60, for example, is the
// Grid plan of 60 rooms.
BENCHMARK(PreSimulationPass)
    ->ArgNames({"kind", "rooms"})
    ->ArgsProduct({{0, 1, 2}, {30, 60, 100}})
    ->Unit(benchmark::kMillisecond);

} // namespace
