// Runs the pre-simulation pass and the card writer on the modeller's two sample house files and on
// plans of many-sided rooms, and leaves what they made in a folder, so that two builds can be compared
// byte for byte:
//   pass_outputs <folder> [house...]
// For each house <h> it writes <h>.house (the house file of the model after the pass), <h>.derived
// (the shared floor areas, voids and mirrored doors the pass worked out) and <h>.SCRATCH (the card
// file, its work folder's path written as <folder>) or <h>.refused (the card writer's refusal).  It
// prints the seconds the pass took on each house.  Houses: single-level, two-storey, and apart, grid or
// round followed by a number of rooms (apart100); without any, all of them at 30, 60 and 100 rooms.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchmark_houses.h"
#include "modeller/engine_input/card_fields.h"
#include "modeller/model/house_file.h"
#include "modeller/model/house_model.h"
#include "modeller/model/material_catalogue.h"
#include "modeller/model/material_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace pelmora;

struct SampleHouse {
    const char* name;
    const char* file;
    int climate;
};
constexpr SampleHouse kSamples[] = {{"single-level", "Sample single level_1.VOR", 62},
                                    {"two-storey", "Sample two storey_1.VOR", 20}};
constexpr bench_houses::ManySided kKinds[] = {bench_houses::ManySided::Apart, bench_houses::ManySided::Grid,
                                              bench_houses::ManySided::Round};

std::string derivedText(const HouseModel& m) {
    std::ostringstream out;
    char value[96];
    for (int i = 1; i <= m.ZoneCount; ++i) {
        for (int j = 1; j <= m.ZoneCount; ++j) {
            if (m.CommonFloorArea(i, j) != 0.0) {
                std::snprintf(value, sizeof value, "%.17g", m.CommonFloorArea(i, j));
                out << "CommonFloorArea " << i << ' ' << j << ' ' << value << '\n';
            }
            if (m.VoidArea(i, j) != 0.0) {
                std::snprintf(value, sizeof value, "%.17g", m.VoidArea(i, j));
                out << "VoidArea " << i << ' ' << j << ' ' << value << '\n';
            }
        }
        for (int w = 0; w < m.Zones(i).NodeCount; ++w) {
            for (int k = 1; k <= m.Walls(i, w).InterzoneDoorCount; ++k) {
                const TInterzoneDoorRec& d = m.InterzoneDoors(i, w, k);
                std::snprintf(value, sizeof value, "%.17g %.17g %.17g", d.Width, d.Height, d.ElementArea);
                out << "InterzoneDoor " << i << ' ' << w << ' ' << k << ' ' << value << ' ' << d.NodePoint.X
                    << ' ' << d.NodePoint.Y << ' ' << d.Material << '\n';
            }
        }
    }
    return out.str();
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pass, timed, then what it left and what the card writer makes of it.
void run(const std::string& name, const fs::path& folder, HouseModel& model, MaterialTables& tables,
         const fs::path& out) {
    const auto start = std::chrono::steady_clock::now();
    bench_houses::prepareForRun(model);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-14s %3d zones  pass %8.3f s\n", name.c_str(), model.ZoneCount, took.count());
    std::fflush(stdout);
    writeText(out / (name + ".house"), houseFileText(model));
    writeText(out / (name + ".derived"), derivedText(model));
    try {
        bench_houses::writeCards(model, tables);
        std::string cards = readText(folder / "SCRATCH");
        const std::string path = folder.string();
        for (auto at = cards.find(path); at != std::string::npos; at = cards.find(path))
            cards.replace(at, path.size(), "<folder>");
        writeText(out / (name + ".SCRATCH"), cards);
    } catch (const ScratchError& e) {
        writeText(out / (name + ".refused"), std::string(e.what()) + "\n");
    }
}

void runHouse(const std::string& name, const fs::path& out) {
    int climate = 21;
    const char* file = nullptr;
    for (const SampleHouse& s : kSamples)
        if (name == s.name) climate = s.climate, file = s.file;
    const fs::path folder = bench_houses::prepareFolder("po_" + name, climate);
    MaterialDatabase database;
    database.SetAlias(MaterialDatabase::kAlias, folder / "Data");
    MaterialTables tables(database);
    OpenMaterialTables(tables);
    std::unique_ptr<HouseModel> model;
    if (file) {
        model = bench_houses::readHouseFile(folder, tables, file);
    } else {
        bool known = false;
        for (const bench_houses::ManySided kind : kKinds) {
            const std::string prefix = bench_houses::manySidedName(kind);
            if (name.rfind(prefix, 0) != 0) continue;
            model = bench_houses::newHouse(folder, tables, name);
            bench_houses::drawManySidedRooms(*model, kind, std::stoi(name.substr(prefix.size())));
            known = true;
        }
        if (!known) throw std::runtime_error("no house " + name);
    }
    run(name, folder, *model, tables, out);
    CloseMaterialTables(tables);
    fs::remove_all(folder);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: pass_outputs <folder> [house...]\n";
        return 2;
    }
    const fs::path out = argv[1];
    std::vector<std::string> houses(argv + 2, argv + argc);
    if (houses.empty()) {
        for (const SampleHouse& s : kSamples) houses.emplace_back(s.name);
        for (const bench_houses::ManySided kind : kKinds)
            for (const int rooms : {30, 60, 100})
                houses.push_back(bench_houses::manySidedName(kind) + std::to_string(rooms));
    }
    try {
        fs::create_directories(out);
        for (const std::string& house : houses) runHouse(house, out);
    } catch (const std::exception& e) {
        std::cerr << "pass_outputs: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
