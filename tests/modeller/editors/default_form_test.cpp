// The level defaults dialog: defaults mode while it is open, the tick boxes and the two change
// buttons, and defaults files saved, opened again, cancelled and refused whole when damaged.
#include "modeller/editors/default_form.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/material_tables.h"

#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/forms.h"
#include "modeller/platform/help_service.h"
#include "modeller/platform/message_service.h"
#include "modeller/platform/print_service.h"
#include "modeller/platform/services.h"

#include "tests/modeller/model/model_fixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pelmora;
using ::testing::HasSubstr;

// Drops a trailing carriage return from each line so that files written with "\r\n" endings
// compare as plain lines; a file that cannot be opened gives an empty vector.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Members are built in declaration order: root reads dir's path, so dir must come first, and the
// form comes last so that the model, tables, services and status bar it takes are already built.
class DefaultFormTest : public ::testing::Test {
  protected:
    DefaultFormTest() {
        model->RootDir = root.string();
        // One zone on level 1.
        living = model->ZoneCount = 1;
        model->Zones(living).Name = "Lounge";
        model->Zones(living).Level = 1;
        // The save dialog is expected to open in "default", and the material database lives in
        // "Data".
        std::filesystem::create_directories(root / "default");
        std::filesystem::create_directories(root / "Data");
        // Every table the defaults name, with four records each: the factory floor of the upper
        // levels is the fourth floor record.
        std::string sql;
        // Every table gets keys 1 to 4 only, so a defaults file that names record 7 is refused
        // when it is read.
        for (const char* table :
             {"Wallmaterial",     "WallInsulation",    "IntWallmaterial",    "InWallInsulation",
              "DoorMaterial",     "ExtFloormaterial",  "ExtFloorInsulation", "FloorCovering",
              "IntFloorMaterial", "IntCeilInsulation", "Ceilingmaterial",    "CeilingInsulation",
              "Roofmaterial",     "RoofInsulation",    "Windowglass",        "Windowframe",
              "Windowstyle",      "Windowfurnishing",  "Windowshading",      "Skylight",
              "SkyFrame"})
            sql += std::string("CREATE TABLE ") + table + " (\"Material Number\" INTEGER);INSERT INTO " +
                   table + " VALUES (1),(2),(3),(4);";
        model_test::runSql(root / "Data" / std::string(MaterialDatabase::kFileName), sql);
        database.SetAlias(MaterialDatabase::kAlias, root / "Data");
        for (int level = 1; level <= kMaxLevels; ++level) {
            SetDefaultDefaults(*model, level);
            // The levels get different door materials (level 1 gets 2, level 2 gets 3, level 3
            // gets 1), so a test can see which level's value has spread.
            model->LevelDefaults(level).DefDoorMaterial = 1 + level % 3;
        }
        // Level 2 is current, so the title and the change buttons work on level 2's defaults.
        model->CurrentLevel = 2;
    }

    QTemporaryDir dir;
    std::filesystem::path root{dir.path().toStdString()};
    std::unique_ptr<HouseModel> model = std::make_unique<HouseModel>();
    int living = 0;
    platform::ScriptedMessageService messages;
    platform::ScriptedFileDialogService files;
    platform::ScriptedHelpService help;
    platform::PdfPrintService printing{"/dev/null"};
    platform::Services services{messages, files, help, printing};
    platform::PanelStatusBar statusBar{{230, 240, 300, 50}};
    MaterialDatabase database;
    MaterialTables tables{database};
    TDefaultForm form{*model, tables, services, statusBar};
};

TEST_F(DefaultFormTest, WhileOpenTheEditorsEditTheCurrentLevelsDefaults) {
    // The box is ticked before showing, to prove that showing the form clears it.
    form.CheckBoxes[3]->setChecked(true);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Defaults for Level 2");
    EXPECT_TRUE(model->DefaultsMode);
    EXPECT_FALSE(form.CheckBoxes[3]->isChecked()) << "every showing clears the ticks";
    EXPECT_FALSE(form.SBRoof->isEnabled()) << "no roof editor was given";
    form.OKSB->click();
    EXPECT_FALSE(model->DefaultsMode);

    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(model->DefaultsMode) << "Escape closes as OK does";
}

TEST_F(DefaultFormTest, TheChangeButtonsWorkOnTheTickedKindsOnly) {
    form.show();
    // All and then None leave every box clear, so only the door box ticked next is in force.
    form.AllButton->click();
    form.NoneButton->click();
    // CheckBoxes is zero-based while the DefaultKind values start at 1.
    form.CheckBoxes[static_cast<std::size_t>(DefaultKind::Door) - 1]->setChecked(true);
    // Change Default copies the current level's door material (level 2's, 3) to every level.
    form.ChangeDefButton->click();
    for (int level = 1; level <= kMaxLevels; ++level)
        EXPECT_EQ(model->LevelDefaults(level).DefDoorMaterial, 3) << level; // level 2's: 1 + 2 % 3

    // A single door on level 2 with material 1, so it differs from level 2's default of 3.
    model->Zones(living).Level = 2;
    model->Zones(living).NodeCount = 1;
    model->Walls(living, 0).DoorCount = 1;
    model->WallDoors(living, 0, 1).Material = 1;
    model->WallDoors(living, 0, 1).Width = 0.9;
    int redraws = 0;
    form.RedrawPlan = [&] { ++redraws; };
    // Change All To Default replaces the door's material but keeps its width, and asks for one
    // redraw of the plan.
    form.ChangeAllToDefButton->click();
    EXPECT_EQ(model->WallDoors(living, 0, 1).Material, 3);
    EXPECT_EQ(model->WallDoors(living, 0, 1).Width, 0.9);
    EXPECT_EQ(redraws, 1);
    form.OKSB->click();
}

TEST_F(DefaultFormTest, ADefaultsFileSavedAndOpenedAgainRestoresEveryLevel) {
    const auto file = root / "default" / "Default1.DEF";
    model->NewZoneOptions.DefCeilingFanCount = 2;
    // The path given here is the one the next file dialog returns.
    files.chooseNext(QString::fromStdString(file.string()));
    form.SBsave->click();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Save Current Defaults");
    EXPECT_EQ(files.requests[0].fileName, "Default1.DEF");
    EXPECT_EQ(files.requests[0].folder.toStdString(), (root / "default").string());
    // 450 = 12 + 6 × 73: the damaged-file test indexes the file by this layout, 12 lines before
    // the levels and then 73 for each level.
    EXPECT_EQ(lines(file).size(), 450u);
    EXPECT_EQ(statusBar.panelText(0), "Saved as " + QString::fromStdString(file.string()));

    // All levels' defaults as saved, for comparison after the file is opened again.
    const auto saved = model->LevelDefaults;
    // The roof slope and fan count are changed after saving, so opening the file must restore
    // them.
    for (int level = 1; level <= kMaxLevels; ++level) model->LevelDefaults(level).DefRoofSlope = 45.0;
    model->NewZoneOptions.DefCeilingFanCount = 0;
    model->LevelDefaults(3).DefSkyOrientation = 5; // kept only in memory
    files.chooseNext(QString::fromStdString(file.string()));
    form.SBopenFile->click();
    EXPECT_EQ(files.requests[1].title, "Open Default File");
    EXPECT_TRUE(files.requests[1].mustExist);
    // The message is streamed only when the expectation fails, that is when shown is not empty, so
    // front() is never taken on an empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    for (int level = 1; level <= kMaxLevels; ++level)
        EXPECT_EQ(model->LevelDefaults(level).DefRoofSlope, saved(level).DefRoofSlope) << level;
    EXPECT_EQ(model->NewZoneOptions.DefCeilingFanCount, 2);
    EXPECT_EQ(model->LevelDefaults(3).DefSkyOrientation, 5);
    EXPECT_EQ(statusBar.panelText(0), "Opened Defaults " + QString::fromStdString(file.string()));

    // Cancelling either file dialog changes nothing and writes nothing to the status bar.
    statusBar.setPanelText(0, "before");
    // std::nullopt makes the dialog act as if it were cancelled.
    files.chooseNext(std::nullopt);
    form.SBsave->click();
    files.chooseNext(std::nullopt);
    form.SBopenFile->click();
    EXPECT_EQ(statusBar.panelText(0), "before");
}

TEST_F(DefaultFormTest, ADamagedDefaultsFileIsReportedAndChangesNothing) {
    const auto file = root / "default" / "Damaged.DEF";
    // The file starts as a good file written from the model's current defaults.
    WriteDefaultsFile(*model, file);
    auto text = lines(file);
    // Level 6's door material (line 12 + 5 x 73 + 48) names a record the door table does not hold.
    text[12 + 5 * 73 + 48 - 1] = "7";
    text[12 + 0 * 73 + 34 - 1] = "40"; // level 1's roof slope, read before the bad record
    {
        // Binary mode writes the "\r\n" endings exactly as given, with no translation.
        std::ofstream out(file, std::ios::binary);
        for (const auto& line : text) out << line << "\r\n";
    }
    const auto before = model->LevelDefaults;
    files.chooseNext(QString::fromStdString(file.string()));
    form.SBopenFile->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0].text.toStdString(), HasSubstr(file.string()));
    EXPECT_THAT(messages.shown[0].text.toStdString(), HasSubstr("level 6, DefDoorMaterial = 7"));
    // Level 1's roof slope was edited to 40 and comes before the bad record, so this equality
    // shows that the whole file is checked before any value is stored.
    EXPECT_TRUE(model->LevelDefaults == before) << "no value of the file reached the model";
    EXPECT_TRUE(statusBar.panelText(0).isEmpty());
}

} // namespace
