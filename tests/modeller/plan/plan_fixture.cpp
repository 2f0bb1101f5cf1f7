/*
 * Builds the fixtures the plan tests share: zones written straight into a house model with their
 * floor areas, a scratch program folder holding the data files and material database a run reads,
 * house files kept in memory, and the set-up and tear-down of the two form fixtures. Both fixtures
 * make their program folder the current directory before the forms are created. They restore the
 * previous directory only after the forms are destroyed. The memory reader finds only what the
 * writer stored under the same name.
 */
#include "plan_fixture.h"

#include "tests/support/climate_year.h"
#include "tests/support/program_folder_mirror.h"

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace plan_test {

// The zone record is reset, and each node also starts the wall of the same index. Floor area comes
// from the shoelace sum: a 40 by 40 px square at magnification 2 (40 px a metre) gives twiceArea
// ±3200, so 1600 px2, or 1 m2.
int addZone(pelmora::HouseModel& model, int level, std::initializer_list<std::pair<int, int>> nodes,
            std::int32_t colour) {
    const auto added = model.AddZone();
    // AddZone's result tests false when the model has no free zone slot.
    if (!added) throw std::logic_error("no room for a zone");
    const int z = added.index;
    pelmora::TZoneRec& zone = model.Zones(z);
    zone = pelmora::TZoneRec{};
    zone.Level = level;
    zone.Colour = colour;
    zone.NodeCount = static_cast<int>(nodes.size());
    int n = 0;
    double twiceArea = 0; // px2, shoelace
    const auto* points = nodes.begin();
    for (const auto& [x, y] : nodes) {
        model.ZoneNodes(z, n) = {x, y};
        model.Walls(z, n) = pelmora::TWallRec{};
        model.Walls(z, n).Start = {x, y};
        // The modulo wraps the last node back to the first, so the sum covers the closing edge.
        const auto& next = points[(n + 1) % nodes.size()];
        twiceArea += static_cast<double>(x) * next.second - static_cast<double>(next.first) * y;
        ++n;
    }
    // The plan draws 20 px a metre at magnification 1, scaled by the magnification.
    const double pixelsPerMetre = 20.0 * model.Magnification;
    zone.FloorArea = std::abs(twiceArea) / 2 / (pixelsPerMetre * pixelsPerMetre);
    return z;
}

int addRectangle(pelmora::HouseModel& model, int level, int x, int y, int w, int h, std::int32_t colour) {
    return addZone(model, level, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, colour);
}

// The lambda holds `calls` by reference, so that counter must outlive the returned writer.
std::function<void(pelmora::HouseModel&)> countingCardWriter(int& calls) {
    return [&calls](pelmora::HouseModel& house) {
        ++calls;
        std::ofstream(std::filesystem::path(house.RootDir) / "SCRATCH") << " 9\r\n";
    };
}

void giveSiteForARun(pelmora::HouseModel& model) {
    model.ClimateFileName = "climat05.TXT";
    model.ClimateZone = 5;
    // Binary mode writes the "\r\n" endings unchanged. The stream does not create Data/Climate;
    // that folder must already exist under RootDir, as ProgramFolder makes it.
    std::ofstream climate(std::filesystem::path(model.RootDir) / "Data/Climate" / model.ClimateFileName,
                          std::ios::binary);
    for (const std::string& record : test_support::climateYearRecords()) climate << record << "\r\n";
    model.Latitude = -37.8;
    model.Longitude = 145.0;
}

namespace {

// Turns any sqlite failure into a runtime_error, freeing sqlite's message once it has been copied.
void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

} // namespace

ProgramFolder::ProgramFolder() : path_(dir_.path().toStdString()) {
    // The subfolders are made first, because copy_file and the output streams below need their
    // parents to exist.
    for (const char* sub : {"house", "plans", "default", "schedule", "OUTPUT", "temperature", "Data",
                            "Data/STARS", "Data/Climate", "Data/Occupant", "Data/WindowData"})
        std::filesystem::create_directories(path_ / sub);
    // The shipped window library: the start-up checks that it holds every generic window.
    std::filesystem::copy_file(std::filesystem::path(PROGRAM_FOLDER) / "Data/WindowData/VORTwindows.txt",
                               path_ / "Data/WindowData/VORTwindows.txt");
    std::ofstream(path_ / "Data/WindowData/VORTskylights.txt");
    // Star bands of climate 5 falling by 10 MJ/m2 from 200, and an area correction of 1.25 at every area.
    std::ofstream(path_ / "Data/STARS/STARS.TXT")
        << "5 200 190 180 170 160 150 140 130 120 110 100 90 80 70 60 50 40 30 20 10\r\n";
    std::ofstream(path_ / "Data/areacorrection.txt") << "5 0 0 0 0 0 0.25\r\n";
    // sqlite3_open creates tables.db when it is absent; the tables give D1 for two wall and two
    // internal wall materials.
    sqlite3* db = nullptr;
    if (sqlite3_open((path_ / "Data/tables.db").string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the test material database");
    execute(db, "CREATE TABLE Wallmaterial(\"Material Number\" INTEGER, D1 INTEGER);"
                "INSERT INTO Wallmaterial VALUES (1, 110), (2, 230);"
                "CREATE TABLE IntWallmaterial(\"Material Number\" INTEGER, D1 INTEGER);"
                "INSERT INTO IntWallmaterial VALUES (1, 90), (2, 110);");
    sqlite3_close(db);
}

void ProgramFolder::addRatingHistory() const {
    // The results tests' hand-written file of one kept rating: House_3 in climate 5, 80 m2, 3.5 stars.
    std::filesystem::copy_file(std::filesystem::path(TEST_SOURCE_DIR) / "../results/one_record_history.txt",
                               path_ / "Data/PASTRATE.TXT");
}

} // namespace plan_test

namespace plan_test {

pelmora::HouseFileAccess MemoryHouseFiles::access() {
    pelmora::HouseFileAccess access;
    // Both lambdas capture this, so the returned access must not outlive the MemoryHouseFiles.
    // When failWrites is set, nothing is stored and writes does not grow.
    access.Write = [this](const pelmora::HouseModel& model) {
        if (failWrites) throw std::runtime_error("Cannot write " + model.HouseFileSaveName);
        files[model.HouseFileSaveName] = std::make_shared<pelmora::HouseModel>(model);
        ++writes;
    };
    // The lookup uses HouseFileOpenName, so a test reads back a saved house only if that name
    // matches the save name.
    access.Read = [this](pelmora::HouseModel& model) {
        const auto it = files.find(model.HouseFileOpenName);
        if (it == files.end()) throw std::runtime_error("Cannot open " + model.HouseFileOpenName);
        model = *it->second;
    };
    return access;
}

void StartedProgramTest::SetUp() {
    // The shipped folder is mirrored before the directory change and the form construction, so the
    // forms start on a complete folder.
    test_support::mirrorProgramFolder(PROGRAM_FOLDER, root.path());
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    forms = std::make_unique<pelmora::ApplicationForms>(workspace, scripted.services, root.path());
    forms->MainForm->FormShow();
}

void StartedProgramTest::TearDown() {
    // The forms are destroyed before the directory is restored, the reverse of SetUp's order.
    forms.reset();
    std::filesystem::current_path(previousFolder);
}

void MainWindowTest::SetUp() {
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    forms = std::make_unique<pelmora::ApplicationForms>(*workspace, scripted.services, folder.path());
    // The in-memory house files replace the main form's own once the forms exist.
    forms->MainForm->HouseFiles = houseFiles.access();
}

void MainWindowTest::TearDown() {
    forms.reset();
    std::filesystem::current_path(previousFolder);
}

void MainWindowTest::startWithNewHouse() {
    main().FormShow();
    main().SBnewClick();
}

} // namespace plan_test
