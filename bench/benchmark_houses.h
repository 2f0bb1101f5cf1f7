// The houses the engine is measured on, and one year of each in the engine, in process:
//   - the shipped sample card file (three zones);
//   - row houses of card files made here: rooms in a row over one ventilated subfloor space and under
//     one roof space (rooms + 6 zones);
//   - one-level houses of 5, 10 and 30 rooms drawn through the modeller's model, brought through the
//   pre-simulation pass and
//     written by the card writer, as an assessor's house of that many rooms reaches the engine (every
//     room stands on a slab zone of its own and lies under a roof space of its own: 5 zones a room);
//   - the modeller's two sample house files, through the same pass and writer, and the two-storey one
//     again with a taller ground floor and a building to its north, and once more with its kitchen
//     pulled out beyond the upper storey as a single-storey wing with a tall outer wall, under the
//     same building, and once more with its Living on a raised floor beside the Kitchen on the slab,
//     under the same building;
//   - three houses that carry every kind of space the writer writes (enclosed and open under-floor
//     spaces, roof spaces lined with foil and without, skylights, raked ceilings, an upper floor over
//     outside air), drawn and written the same way.
// Every house is written into a work folder of its own that holds what the engine and the writer read;
// the engine reads each path as a field of 120 characters, so the folder's path must be short.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct EngineState;
}
namespace pelmora {
class HouseModel;
struct MaterialTables;
} // namespace pelmora

namespace bench_houses {

// The program folder of the build, with every shipped data file.
std::filesystem::path programFolder();

// A fresh work folder under /tmp named after `name` and the process, holding the material file, the
// air-gap table, the material tables, the glazing libraries and the climate and occupancy files of
// climate zone `climate`.
std::filesystem::path prepareFolder(const std::string& name, int climate);

// Writes the shipped sample card file into `folder` as SCRATCH, its hourly temperature file moved
// into the folder.
void writeSampleCards(const std::filesystem::path& folder);

// Writes the row house of `rooms` rooms (1..144) into `folder` as SCRATCH.
void writeRowHouse(const std::filesystem::path& folder, int rooms);

// Draws the one-level house of `rooms` rooms (2..30) in two rows, every room heated and cooled, with
// windows, an outside door and doors between neighbours, and writes it into `folder` (a folder made
// by prepareFolder for climate 21) through the pre-simulation pass and the card writer.
void writeModellerHouse(const std::filesystem::path& folder, int rooms);

// Draws one of the houses that carry every kind of space the card writer writes, and writes it into
// `folder` (a folder made by prepareFolder for the house's climate) through the pass and the writer:
//   1: six rooms over an enclosed under-floor space and under a foil-lined roof space over batts, a
//      raked ceiling and a skylight in it (climate 28);
//   2: six rooms over an open under-floor space and under a ventilated roof space of bare metal over
//      bare ceilings, a skylight and a raked ceiling in it (climate 21);
//   3: two levels: four rooms over an enclosed under-floor space, two rooms above them, one of them
//      half over outside air and under a raked ceiling, each level's exposed ceilings under a roof
//      space of its own, dark-lined over the lower level, foil-lined over the upper (climate 20).
void writeSpacesHouse(const std::filesystem::path& folder, int house);

// A house of the modeller without zones, its program folder `folder` (made by prepareFolder for
// climate 21): the factory defaults with wall and ceiling batts, the folder's product libraries, a
// site in Melbourne.
std::unique_ptr<pelmora::HouseModel> newHouse(const std::filesystem::path& folder,
                                              pelmora::MaterialTables& tables, const std::string& name);

// The pre-simulation pass and the card writer, as the simulate command runs them (stairwells that two
// zones cannot share are deleted).  The card writer's refusal (ScratchError) passes through.
void passAndWrite(pelmora::HouseModel& model, pelmora::MaterialTables& tables);
// The pass alone: throws when it was cancelled.
void prepareForRun(pelmora::HouseModel& model);
// The card writer alone, on a house the pass has prepared.
void writeCards(pelmora::HouseModel& model, pelmora::MaterialTables& tables);

// The program folder's house file `houseFile` (a name in its house folder), read with the product
// libraries of `folder` (made by prepareFolder for the house's climate) and the folder as its program
// folder.
std::unique_ptr<pelmora::HouseModel> readHouseFile(const std::filesystem::path& folder,
                                                   pelmora::MaterialTables& tables,
                                                   const std::string& houseFile);

// The modeller's two-storey sample house with the walls of its ground floor (and that level's default
// wall heights) at 3.0 m, under the 2.4 m of the upper floor, and a building 7 m high 4 m north of the
// house, along the whole north side, written into `folder` (made by prepareFolder for climate 20)
// through the pass and the card writer.
void writeShadedTwoStorey(const std::filesystem::path& folder, int);

// The modeller's two-storey sample house with its kitchen pulled 3 m east beyond the upper storey as a
// single-storey wing (its east corners moved 3 m east), the wing's east wall raised to 3.6 m and every
// other wall at the sample's 2.4 m, and the building of writeShadedTwoStorey 4 m north of the house,
// written into `folder` (made by prepareFolder for climate 20) through the pass and the card writer.
void writeWingTwoStorey(const std::filesystem::path& folder, int);

// The modeller's two-storey sample house with its Living on a suspended timber floor 0.6 m above the
// ground, over an enclosed under-floor space of its own, its Kitchen on the slab, and the building of
// writeShadedTwoStorey 4 m north of the house, written into `folder` (made by prepareFolder for climate
// 20) through the pass and the card writer.
void writeRaisedLivingTwoStorey(const std::filesystem::path& folder, int);

// Reads the program folder's house file `houseFile` (a name in its house folder) and writes it into
// `folder` (made by prepareFolder for the house's climate) through the pass and the card writer.
void writeHouseFile(const std::filesystem::path& folder, const std::string& houseFile);

// Plans of many-sided rooms, for measuring the pre-simulation pass, each room drawn with 50 walls:
//   Apart: rectangles 2.5 m deep and 3 m + 5 cm x i wide (room i from 0), standing apart in rows of ten,
//          their sides drawn as 13, 12, 13 and 12 collinear walls;
//   Grid:  rectangles 3 m wide and 2.5 m deep side by side in rows of ten, sharing their sides, drawn
//          as 15, 10, 15 and 10 walls whose nodes meet those of the neighbours;
//   Round: rooms of 50 sides round a circle of radius 1.2 m + 1 cm x i, standing apart in rows of ten.
enum class ManySided { Apart, Grid, Round };
const char* manySidedName(ManySided kind); // "apart", "grid", "round"

// Draws `rooms` (1..100) such rooms on level 1 of a house made by newHouse, each with its level's
// constructions, a window on its first wall and a door on its third, under an eaves outline 0.6 m
// outside the box of the whole plan.
void drawManySidedRooms(pelmora::HouseModel& model, ManySided kind, int rooms);

// What one zone did over the year.
struct ZoneYear {
    double heating = 0.0;         // MJ
    double sensibleCooling = 0.0; // MJ
    double latentCooling = 0.0;   // MJ
    double meanTemperature = 0.0; // °C, mean of the hourly air temperatures of the reported days
};

struct HouseYear {
    int status = 0;      // the engine's exit status: 0 after a whole year
    std::string console; // what the engine printed
    std::vector<ZoneYear> zones;
};

// Runs the engine on `folder`'s SCRATCH for the climate year, in this process.
HouseYear simulateYear(const std::filesystem::path& folder);

// The year of every zone of a run that has ended.
std::vector<ZoneYear> yearOf(const engine::EngineState& state);

// One line of the annual-figures file: "<house> <zone> <heating> <sensible> <latent> <mean>", the
// values with 17 significant digits.
std::string figureLine(const std::string& house, int zone, const ZoneYear& year);

// Compares the zones of `house` with the lines of the annual-figures file `figures`: every value
// within `relative` of the file's value (and within 1e-9 of its unit, for values near 0).  Returns
// what differs, one line each; empty when all agree.  A house the file does not hold differs.
std::string compareWithFigures(const std::filesystem::path& figures, const std::string& house,
                               const std::vector<ZoneYear>& zones, double relative);

// The houses the annual-figures file holds, each with a writer of its card file and its climate.
struct BenchmarkHouse {
    std::string name; // "sample", "row10", "modeller10", "single-level", ...
    int climate;      // climate zone of the work folder
    void (*write)(const std::filesystem::path& folder, int size);
    int size;   // rooms, or 0
    bool quick; // a year takes a few seconds at most
};
const std::vector<BenchmarkHouse>& benchmarkHouses();

} // namespace bench_houses
