// The simulate button of the main window over a house that passes every check, with a stand-in card
// writer and a stand-in engine: a completed run shows its rating on the star panel and is kept in the
// rating history; a failed run or a house that fails a check stores nothing.
#include "modeller/engine_input/simulation_run.h"
#include "modeller/plan/main_form.h"
#include "modeller/results/analysis_form.h"
#include "modeller/results/simulation_records.h"

#include "plan_fixture.h"
#include "tests/support/climate_year.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace pelmora;
using plan_test::MainWindowTest;

// Writes the energy file a completed run leaves (five header lines, then one row per hour of the
// year: month, day, hour, and heating, sensible and latent cooling in MJ per conditioned zone), with
// energy in three hours only, and ends as told.
class StandInEngine : public EngineRunner {
  public:
    EngineResult ExecAndWait(const std::filesystem::path& programFolder) override {
        ++runs;
        if (writesEnergy) {
            static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            std::ofstream energy(programFolder / "energy.txt");
            energy << "h1\r\n Total number of conditioned zones =   1\r\nh3\r\nh4\r\nh5\r\n";
            char row[64];
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= kDays[m - 1]; ++d)
                    for (int h = 0; h < 24; ++h) {
                        const double heat = m == 1 && h == 1 ? (d == 1 ? 500.0 : d == 2 ? 300.0 : 0.0) : 0.0;
                        const bool july = m == 7 && d == 1 && h == 14;
                        std::snprintf(row, sizeof row, "    %2d  %2d   %2d%9.1f%9.1f%9.1f\r\n", m, d, h, heat,
                                      july ? 200.0 : 0.0, july ? 40.0 : 0.0);
                        energy << row;
                    }
        }
        return {true, false, exitCode, {}, {" Stand-in engine"}};
    }
    int runs = 0;
    int exitCode = 0;
    bool writesEnergy = true;
};

// Writes a climate file of a year's 8760 hourly records.
void writeClimateYear(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& record : test_support::climateYearRecords()) out << record << "\r\n";
}

class SimulateTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
        main().Engine = &engine;
        main().CardWriter = [this](HouseModel& house) {
            ++cardFiles;
            std::ofstream(std::filesystem::path(house.RootDir) / "SCRATCH") << " 9\r\n";
        };
        model().ProjectName = "Cottage";
        model().ClimateFileName = "climat05.TXT";
        model().ClimateZone = 5;
        writeClimateYear(std::filesystem::path(model().RootDir) / "Data/Climate/climat05.TXT");
        model().Latitude = -37.8;
        model().Longitude = 145.0;
        // 200 x 160 px at 40 px/m: 5 m x 4 m, heated and cooled, walls 2.4 m high.
        zone = plan_test::addRectangle(model(), 1, 40, 40, 200, 160, 0x00FF80);
        model().Zones(zone).Name = "Living";
        model().Zones(zone).Heated = model().Zones(zone).Cooled = true;
        for (int n = 0; n < 4; ++n)
            model().Walls(zone, n).ExtHeight = model().Walls(zone, n).PartHeight = 2.4;
    }

    // The star panel's widgets by name: this file sees the simulation's names, not the panel's.
    QString panelText(const char* name) {
        const auto* label = main().findChild<QLabel*>(name);
        return label ? label->text() : "no label " + QString(name);
    }
    QToolButton* panelButton(const char* name) { return main().findChild<QToolButton*>(name); }
    // Runs the simulate command; the analysis dialog, when it opens, is looked at and closed.
    void simulate() {
        TAnalysisForm* analysis = forms->AnalysisForm.get();
        analysisOpened = false;
        QTimer::singleShot(0, analysis, [this, analysis] {
            if (!analysis->isVisible()) return;
            analysisOpened = true;
            analysisFile = analysis->FileLabel->text();
            currentWhileOpen = model().ResultsCurrent;
            analysis->OKSBClick();
        });
        main().SimulateSBClick();
    }

    StandInEngine engine;
    int cardFiles = 0;
    int zone = 0;
    bool analysisOpened = false;
    QString analysisFile;
    bool currentWhileOpen = false;
};

TEST_F(SimulateTest, ACompletedRunShowsItsRatingAndIsKept) {
    simulate();
    EXPECT_TRUE(scripted.messages.shown.empty()) << scripted.messages.shown.front().text.toStdString();
    EXPECT_EQ(cardFiles, 1);
    EXPECT_EQ(engine.runs, 1);
    ASSERT_NE(main().lastSimulation(), nullptr);
    EXPECT_TRUE(main().lastSimulation()->LastRunCompleted);
    // 800 MJ heating and 240 MJ cooling over 20 m2.
    EXPECT_EQ(panelText("FileLabel"), "Cottage_1") << "project name and run number";
    EXPECT_EQ(panelText("HeatLabel"), "40.0");
    EXPECT_EQ(panelText("CoolLabel"), "12.0");
    EXPECT_EQ(panelText("TotalLabel"), "52.0");
    // 52 MJ/m2 lies within the 15th band of climate 5 (limit 60, the 16th is 50): 7.5 stars.
    EXPECT_EQ(panelText("StarLabel"), "7.5");
    EXPECT_FALSE(panelButton("DelRecSB")->isHidden());
    EXPECT_TRUE(analysisOpened) << "the analysis dialog opens after the run";
    EXPECT_EQ(analysisFile, "Cottage_1");
    EXPECT_FALSE(currentWhileOpen) << "the results count as current once the dialog closes";
    EXPECT_TRUE(model().ResultsCurrent);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Data/PASTRATE.TXT"));
    EXPECT_EQ(model().Zones(zone).NodeCount, 4) << "the pre-simulation pass left the outline as it was";
}

TEST_F(SimulateTest, AFailedRunOrAFailedCheckStoresNothing) {
    engine.exitCode = 3;
    engine.writesEnergy = false;
    simulate();
    EXPECT_FALSE(analysisOpened);
    ASSERT_EQ(scripted.messages.shown.size(), 1u);
    EXPECT_TRUE(scripted.messages.shown[0].text.startsWith("The simulation has been unsuccessful"))
        << scripted.messages.shown[0].text.toStdString();
    EXPECT_FALSE(main().lastSimulation()->LastRunCompleted);
    EXPECT_FALSE(model().ResultsCurrent);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Data/PASTRATE.TXT"));
    EXPECT_TRUE(panelText("FileLabel").isEmpty());
    EXPECT_TRUE(panelButton("DelRecSB")->isHidden());

    scripted.messages.clear();
    engine = StandInEngine{};
    model().ClimateFileName.clear();
    simulate();
    EXPECT_EQ(engine.runs, 0);
    ASSERT_EQ(scripted.messages.shown.size(), 1u);
    EXPECT_EQ(scripted.messages.shown[0].text, "No climate file has been selected.");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Data/PASTRATE.TXT"));
}

TEST_F(SimulateTest, AHouseSitedThroughThePostcodeSearchIsSimulatedInItsClimate) {
    for (const char* table : {"Data/PC.TXT", "Data/CLIMPC.TXT", "Data/clim69.txt"})
        std::filesystem::copy_file(std::filesystem::path(PROGRAM_FOLDER) / table, folder.path() / table);
    model().ClimateFileName.clear();
    model().ClimateZone = 0;
    model().Latitude = model().Longitude = 0.0;
    QTimer::singleShot(0, forms->PCLocationForm.get(), [this] {
        forms->PCLocationForm->PCEdit->setText("0870"); // Alice Springs, climate 5
        forms->PCLocationForm->OKSBClick();
    });
    emit main().PCLabel->clicked();
    ASSERT_EQ(model().ClimateFileName, "climat05.TXT");
    simulate();
    EXPECT_TRUE(scripted.messages.shown.empty()) << scripted.messages.shown.front().text.toStdString();
    EXPECT_EQ(engine.runs, 1);
    EXPECT_EQ(panelText("ClimNameLabel"), "climat05.TXT");
    EXPECT_EQ(panelText("StarLabel"), "7.5") << "rated with the star bands of climate 5";
}

} // namespace
