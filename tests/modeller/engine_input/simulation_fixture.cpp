#include "simulation_fixture.h"

#include "modeller/model/house_file.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/product_libraries.h"
#include "tests/support/climate_year.h"
#include "tests/support/program_folder_mirror.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace simulation_test {

namespace fs = std::filesystem;
using pelmora::HouseModel;

ProgramFolder::ProgramFolder(const fs::path& engine) {
    // The process id and a serial number keep folders apart, both between tests in one process and
    // between processes running at once, e.g. simulation_run_4242_0, then simulation_run_4242_1.
    static std::atomic<int> serial{0};
    path_ = fs::temp_directory_path() /
            ("simulation_run_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    // Clears anything left under the same name by an earlier process that had the same pid.
    fs::remove_all(path_);
    fs::create_directories(path_ / "Data");
    fs::create_directories(path_ / "temperature");
    if (engine.empty()) return;
    fs::copy_file(engine, path_ / std::string(pelmora::kEngineProgram));
    fs::permissions(path_ / std::string(pelmora::kEngineProgram), fs::perms::owner_all,
                    fs::perm_options::add);
}

ProgramFolder::~ProgramFolder() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::unique_ptr<HouseModel> houseIn(const fs::path& root, const fs::path& houseFile) {
    test_support::mirrorProgramFolder(PROGRAM_FOLDER, root);
    auto model = std::make_unique<HouseModel>();
    pelmora::ReadHouseFile(*model, houseFile);
    // Set after reading, so whatever ReadHouseFile left in RootDir is replaced by the mirrored
    // folder.
    model->RootDir = root.string();
    return model;
}

CardFileWriter::CardFileWriter(HouseModel& model) {
    database.SetAlias(pelmora::MaterialDatabase::kAlias, fs::path(model.RootDir) / "Data");
    // The wall thicknesses of the level defaults, which the program sets at start-up.
    pelmora::FillThicknessByMaterial(model, tables);
    pelmora::ReadWindowLibrary(model);
    pelmora::ReadSkylightLibrary(model);
}

pelmora::ScratchWriter CardFileWriter::writer() {
    return [this](HouseModel& model) {
        // A new Scratch is built on each call; the last one stays reachable through `scratch`
        // afterwards.
        scratch = std::make_unique<pelmora::Scratch>(model, tables, buffers);
        pelmora::WriteScratchFile(*scratch);
    };
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    // Binary mode writes the text byte for byte, so CR LF line ends stay as given.
    std::ofstream(file, std::ios::binary) << text;
}

int addRectangle(HouseModel& model, int level, int x0, int y0, int x1, int y1, double height) {
    const int z = model.AddZone().index;
    model.Zones(z) = {};
    model.Zones(z).Level = level;
    model.Zones(z).Name = "Zone " + std::to_string(z);
    // Wall n starts at corner n, so wall 0 runs from (x0,y0) to (x1,y0) and wall 1 from (x1,y0) to
    // (x1,y1).
    const pelmora::TPlanPoint corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    int n = 0;
    for (const pelmora::TPlanPoint p : corners) {
        model.ZoneNodes(z, n) = p;
        model.Walls(z, n) = {};
        model.Walls(z, n).Start = p;
        model.Walls(z, n).ExtHeight = height;
        model.Walls(z, n).PartHeight = height;
        ++n;
    }
    model.Zones(z).NodeCount = n;
    // Computed only after NodeCount is set to the four corners.
    model.Zones(z).FloorArea = pelmora::Area(model, z);
    return z;
}

void writeClimateFile(const fs::path& file, const std::vector<std::string>& records) {
    fs::create_directories(file.parent_path());
    std::string text;
    for (const std::string& record : records) text += record + "\r\n";
    writeFile(file, text);
}

std::unique_ptr<HouseModel> passingHouse(const fs::path& programFolder) {
    auto model = std::make_unique<HouseModel>();
    model->Magnification = 1.0;
    model->LevelCount = 1;
    model->CurrentLevel = 1;
    model->RootDir = programFolder.string();
    model->ProjectName = "Test house";
    model->RunNumber = 1;
    model->ClimateFileName = "climat21.TXT";
    model->ClimateZone = 21;
    // Written only when the folder lacks it, so a climate file mirrored from the built folder is
    // kept.
    if (!fs::exists(programFolder / "Data/Climate/climat21.TXT"))
        writeClimateFile(programFolder / "Data/Climate/climat21.TXT", test_support::climateYearRecords());
    model->Latitude = -33.9;
    model->Longitude = 151.2;
    // 100 by 80 px gives the 5 m by 4 m zone.
    const int z = addRectangle(*model, 1, 100, 100, 200, 180);
    model->Zones(z).Heated = true;
    model->Zones(z).Cooled = true;
    return model;
}

pelmora::ScratchWriter RecordingWriter::writer() {
    return [this](HouseModel& model) {
        ++calls;
        writeFile(fs::path(model.RootDir) / "SCRATCH", "C  Data type 1: Project data\r\n 9\r\n");
    };
}

void RecordingHandOver::ProcessSimulation() {
    calls.emplace_back("ProcessSimulation");
    // Appends, so a test comparing the history file sees that a handover took place.
    std::ofstream(historyFile_, std::ios::app) << "new rating\r\n";
}

// `results` and `commands` read `model`, so they rely on it being declared first in Road. An empty
// `cardWriter` falls back to the recording writer.
Road::Road(std::unique_ptr<HouseModel> house, pelmora::EngineRunner& engine,
           pelmora::ScratchWriter cardWriter)
    : model(std::move(house)), results(fs::path(model->RootDir) / "Data" / "PASTRATE.TXT"),
      commands({*model, messages, view, question, cardWriter ? std::move(cardWriter) : writer.writer(),
                engine, viewer, results}) {}

std::vector<std::string> Road::boxes() const {
    std::vector<std::string> texts;
    // Only information boxes are collected; confirmations are read separately through `messages`.
    for (const QString& text : messages.informations()) texts.push_back(text.toStdString());
    return texts;
}

} // namespace simulation_test
