#include "modeller/model/house_file.h"
#include "modeller/plan/main_form.h"
#include "modeller/results/rating_panel.h"
#include "modeller/results/simulation_records.h"

#include "plan_fixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using namespace pelmora;
using plan_test::MainWindowTest;
using platform::Answer;

class HouseFileCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
    }
    // A named house with one zone whose first node lies on an odd pixel.
    int nameHouse(const char* name, int run) {
        model().ProjectName = name;
        model().RunNumber = run;
        return plan_test::addRectangle(model(), 1, 101, 40, 160, 120, 0x00FF80);
    }
    std::string houseFile(const std::string& name) const { return (folder.path() / "house" / name).string(); }
    // "Cottage_2.VOR" as the file holds it: magnification 1, a zone on each of two levels.
    HouseModel& storeCottage() {
        auto stored = std::make_shared<HouseModel>();
        stored->Magnification = 1.0;
        stored->LevelCount = 2;
        stored->ProjectName = "Cottage";
        stored->RunNumber = 2;
        plan_test::addRectangle(*stored, 1, 20, 20, 80, 60, 0x00FF80);
        plan_test::addRectangle(*stored, 2, 20, 20, 40, 40, 0x0080FF);
        houseFiles.files[houseFile("Cottage_2.VOR")] = stored;
        return *stored;
    }
};

TEST_F(HouseFileCommandsTest, NewHouseStartsFromTheFactoryState) {
    EXPECT_TRUE(scripted.messages.confirmations().empty()) << "an unnamed house is not offered for saving";
    EXPECT_EQ(model().ProjectName, "New Project");
    EXPECT_EQ(model().RunNumber, 1);
    EXPECT_EQ(model().SoftwareName, "VORT");
    EXPECT_EQ(model().SoftwareVersion, "4.1");
    EXPECT_EQ(model().ZoneCount, 0);
    EXPECT_EQ(model().Magnification, 2.0);
    EXPECT_EQ(workspace->scale.SnapStep, 4);
    EXPECT_EQ(main().ScaleLabel->text(), "40 pix/m");
    EXPECT_EQ(main().SnapLabel->text(), "100 mm snap");
    EXPECT_EQ(main().RunLabel->text(), "1");
    EXPECT_TRUE(main().EditMode);
    for (QWidget* w :
         std::initializer_list<QWidget*>{main().TopPanel, main().LevelsPanel, main().Panel3, main().SnapPanel,
                                         main().EditPanel, main().LevelsEditPanel})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(model().ResultsCurrent);
}

TEST_F(HouseFileCommandsTest, NewAsksToSaveANamedHouse) {
    struct Case {
        Answer answer;
        int writes;
        bool reset;
        int saveAnswer;
    };
    for (const Case c :
         {Case{Answer::Yes, 1, true, 1}, Case{Answer::No, 0, true, 2}, Case{Answer::Cancel, 0, false, 0}}) {
        houseFiles.writes = 0;
        scripted.messages.clear();
        nameHouse("Villa", 3);
        scripted.messages.answerNext(c.answer);
        main().SBnewClick();
        EXPECT_EQ(scripted.messages.confirmations(), std::vector<QString>{"Save Changes to Villa_3.VOR ?"});
        EXPECT_EQ(houseFiles.writes, c.writes);
        EXPECT_EQ(model().ZoneCount == 0, c.reset);
        EXPECT_EQ(main().SaveAnswer, c.saveAnswer);
        if (c.writes) {
            EXPECT_TRUE(houseFiles.files.contains(houseFile("Villa_3.VOR")));
        }
        if (!c.reset) {
            EXPECT_EQ(model().ProjectName, "Villa");
            model().ZoneCount = 0;
        }
    }
}

TEST_F(HouseFileCommandsTest, ClosingAsksToSaveANamedHouseAndCancelKeepsTheWindowOpen) {
    EXPECT_TRUE(main().FormCloseQuery()) << "an unnamed house closes without a question";
    EXPECT_TRUE(scripted.messages.confirmations().empty());
    const int z = nameHouse("Villa", 3);
    for (auto [answer, closes, writes] :
         {std::tuple{Answer::Yes, true, 1}, {Answer::No, true, 1}, {Answer::Cancel, false, 1}}) {
        SCOPED_TRACE(static_cast<int>(answer));
        scripted.messages.clear();
        ++model().Zones(z).VentCount; // unsaved work before each question
        scripted.messages.answerNext(answer);
        EXPECT_EQ(main().FormCloseQuery(), closes);
        EXPECT_EQ(scripted.messages.confirmations(), std::vector<QString>{"Save Changes to Villa_3.VOR ?"});
        EXPECT_EQ(houseFiles.writes, writes);
    }
}

// A named house is offered for saving only when it holds work a save would keep: not right after a
// save, nor right after it was opened.
TEST_F(HouseFileCommandsTest, ANamedHouseJustSavedOrOpenedIsGivenUpWithoutAQuestion) {
    storeCottage();
    const int z = nameHouse("Villa", 3);
    main().SBsaveClick();
    scripted.files.chooseNext(QString::fromStdString(houseFile("Cottage_2.VOR")));
    main().SBopenFileClick();
    EXPECT_TRUE(scripted.messages.confirmations().empty()) << "Open right after Save";
    ASSERT_EQ(model().ProjectName, "Cottage");
    EXPECT_TRUE(main().FormCloseQuery());
    EXPECT_TRUE(scripted.messages.confirmations().empty()) << "closing right after Open";
    // A change is asked about.
    model().Zones(z).Heated = !model().Zones(z).Heated;
    scripted.messages.answerNext(Answer::Cancel);
    EXPECT_FALSE(main().FormCloseQuery());
    EXPECT_EQ(scripted.messages.confirmations(), std::vector<QString>{"Save Changes to Cottage_2.VOR ?"});
}

// What a save writes does not depend on the zoom: a window 1.5 m along a wall stands 30 px from the
// wall's start in the file (20 px a metre) at every magnification, and a saved house that was only
// zoomed is given up without a question.
TEST_F(HouseFileCommandsTest, ZoomingChangesNothingASaveWrites) {
    const int z = plan_test::addRectangle(model(), 1, 40, 40, 160, 120, 0x00FF80);
    const int k = model().AddWindow(z, 0).index;
    model().WallWindows(z, 0, k).Position = 1.5;
    model().WallWindows(z, 0, k).Width = 1.0;
    const QString file = QString::fromStdString(houseFile("New Project_1.VOR"));
    for (const int index : {1, 2, 3, 0}) { // magnifications 2, 3, 4 and 1
        SCOPED_TRACE(index + 1);
        main().ChangeMagnitude(index);
        scripted.files.chooseNext(file);
        main().SaveAsSBClick();
        const HouseModel& saved = *houseFiles.files.at(file.toStdString());
        EXPECT_EQ(saved.WallWindows(z, 0, k).NodePoint, (TPlanPoint{20 + 30, 20}));
        for (const int zoom : {0, 1, 2, 3}) {
            main().ChangeMagnitude(zoom);
            EXPECT_TRUE(main().FormCloseQuery()) << "at magnification " << zoom + 1;
        }
        EXPECT_TRUE(scripted.messages.confirmations().empty());
        scripted.messages.clear();
    }
}

// The eaves pass turns a wall facing exactly along the plan's x axis to 89.9 or 269.9 degrees; a wall
// whose direction is computed again from the plan is 90 or 270.  Either way the file holds the
// direction the plan gives, so a house saved twice without a change is saved the same.
TEST_F(HouseFileCommandsTest, AWallsDirectionIsSavedAsThePlanGivesIt) {
    const int z = nameHouse("Villa", 3);
    model().Walls(z, 1).PlanAzimuth = 89.9; // the right-hand wall, as the eaves pass leaves it
    model().Walls(z, 3).PlanAzimuth = 269.9;
    main().SBsaveClick();
    const HouseModel& first = *houseFiles.files.at(houseFile("Villa_3.VOR"));
    EXPECT_EQ(first.Walls(z, 1).PlanAzimuth, 90.0);
    EXPECT_EQ(first.Walls(z, 3).PlanAzimuth, 270.0);
    const std::string firstText = houseFileText(first);
    model().Walls(z, 1).PlanAzimuth = 90.0; // as the walls' values are worked out again
    model().Walls(z, 3).PlanAzimuth = 270.0;
    main().SBsaveClick();
    EXPECT_TRUE(houseFileText(*houseFiles.files.at(houseFile("Villa_3.VOR"))) == firstText)
        << "the second save differs from the first";
    model().Walls(z, 1).PlanAzimuth = 89.9;
    model().Walls(z, 3).PlanAzimuth = 269.9;
    EXPECT_TRUE(main().FormCloseQuery()) << "nothing a save would keep has changed";
}

// An unnamed house that holds unsaved work, and what the user does when New, Open or closing the
// window would give it up: Yes saves it through the save-in-new-folder dialog, whose Cancel keeps
// it; No gives it up; Cancel keeps it.
enum class Command { New, Open, Close };
struct UnsavedWorkCase {
    Command command;
    Answer answer;
    bool folderChosen; // after Yes: the save dialog is answered with a folder, or cancelled
    bool saved;
    bool kept; // the house stays on the screen (for Close: the window stays open)
};

class UnsavedUnnamedHouseTest : public HouseFileCommandsTest,
                                public ::testing::WithParamInterface<UnsavedWorkCase> {};

TEST_P(UnsavedUnnamedHouseTest, IsOfferedForSavingInAFolderOfTheUsersChoice) {
    const UnsavedWorkCase c = GetParam();
    const int z = nameHouse("New Project", 1);
    QTemporaryDir other;
    const QString savedFile = other.filePath("New Project_1.VOR");
    if (c.command == Command::Open) {
        storeCottage();
        scripted.files.chooseNext(QString::fromStdString(houseFile("Cottage_2.VOR")));
    }
    scripted.messages.answerNext(c.answer);
    if (c.answer == Answer::Yes)
        scripted.files.chooseNext(c.folderChosen ? std::optional<QString>(savedFile) : std::nullopt);

    bool closes = false;
    switch (c.command) {
    case Command::New:
        main().SBnewClick();
        break;
    case Command::Open:
        main().SBopenFileClick();
        break;
    case Command::Close:
        closes = main().FormCloseQuery();
        break;
    }
    EXPECT_EQ(scripted.messages.confirmations(), std::vector<QString>{"Save Changes to the unnamed house ?"});
    EXPECT_TRUE(scripted.messages.answers.empty());
    EXPECT_TRUE(scripted.files.answers.empty());
    if (c.answer == Answer::Yes) {
        ASSERT_FALSE(scripted.files.requests.empty());
        EXPECT_EQ(scripted.files.requests.back().title, "Save VORT House File");
    }
    EXPECT_EQ(houseFiles.writes, c.saved ? 1 : 0);
    EXPECT_EQ(houseFiles.files.contains(savedFile.toStdString()), c.saved);
    const bool kept = model().ProjectName == "New Project" && model().ZoneCount == 1 &&
                      model().ZoneNodes(z, 0) == TPlanPoint{101, 40};
    if (c.command == Command::Close) {
        EXPECT_EQ(closes, !c.kept);
        EXPECT_TRUE(kept) << "closing changes nothing of the house";
    } else {
        EXPECT_EQ(kept, c.kept);
    }
    if (c.command == Command::Close && c.saved) {
        // What was saved is not asked about again.
        scripted.messages.clear();
        EXPECT_TRUE(main().FormCloseQuery());
        EXPECT_TRUE(scripted.messages.confirmations().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedUnnamedHouseTest,
                         ::testing::Values(UnsavedWorkCase{Command::New, Answer::Yes, true, true, false},
                                           UnsavedWorkCase{Command::New, Answer::Yes, false, false, true},
                                           UnsavedWorkCase{Command::New, Answer::No, false, false, false},
                                           UnsavedWorkCase{Command::New, Answer::Cancel, false, false, true},
                                           UnsavedWorkCase{Command::Open, Answer::Yes, true, true, false},
                                           UnsavedWorkCase{Command::Open, Answer::No, false, false, false},
                                           UnsavedWorkCase{Command::Open, Answer::Cancel, false, false, true},
                                           UnsavedWorkCase{Command::Close, Answer::Yes, true, true, false},
                                           UnsavedWorkCase{Command::Close, Answer::Yes, false, false, true},
                                           UnsavedWorkCase{Command::Close, Answer::No, false, false, false},
                                           UnsavedWorkCase{Command::Close, Answer::Cancel, false, false,
                                                           true}));

TEST_F(HouseFileCommandsTest, AnUnnamedHouseWithoutChangesIsGivenUpWithoutAQuestion) {
    // Zooming changes no work; a zone drawn and removed again leaves nothing to save.
    main().ChangeMagnitude(2);
    const int z = nameHouse("New Project", 1);
    main().DiscardZone(z);
    EXPECT_TRUE(main().FormCloseQuery());
    main().SBnewClick();
    EXPECT_TRUE(scripted.messages.confirmations().empty());
}

TEST_F(HouseFileCommandsTest, SaveWritesAtMagnificationOneAndComesBack) {
    const int z = nameHouse("Villa", 3);
    main().SBsaveClick();
    const auto& saved = *houseFiles.files.at(houseFile("Villa_3.VOR"));
    EXPECT_EQ(saved.Magnification, 1.0);
    EXPECT_EQ(saved.ZoneNodes(z, 0), (TPlanPoint{50, 20})) << "50.5 goes to the even 50";
    EXPECT_EQ(saved.Walls(z, 1).Start, (TPlanPoint{130, 20}));
    EXPECT_EQ(model().Magnification, 2.0);
    EXPECT_EQ(model().ZoneNodes(z, 0), (TPlanPoint{101, 40})) << "the live plan keeps its odd pixel";
    EXPECT_EQ(model().Walls(z, 0).Start, (TPlanPoint{101, 40}));
    EXPECT_EQ(main().StatusBar1->panelText(0),
              "Saved as " + QString::fromStdString(houseFile("Villa_3.VOR")));
    EXPECT_EQ(main().SaveAnswer, 1);
}

TEST_F(HouseFileCommandsTest, AFailedWriteLeavesThePlanAtItsMagnification) {
    const int z = nameHouse("Villa", 3);
    model().ZoneNodes(z, 0) = {100, 40};
    houseFiles.failWrites = true;
    EXPECT_THROW(main().SBsaveClick(), std::runtime_error);
    EXPECT_EQ(model().Magnification, 2.0);
    EXPECT_EQ(model().ZoneNodes(z, 0), (TPlanPoint{100, 40}));
    EXPECT_EQ(model().ZoneNodes(z, 2), (TPlanPoint{261, 160}));
    EXPECT_NE(main().StatusBar1->panelText(0).left(8), "Saved as");
}

TEST_F(HouseFileCommandsTest, AFailedSaveAtCloseKeepsTheWindowOpen) {
    nameHouse("Villa", 3);
    houseFiles.failWrites = true;
    scripted.messages.answerNext(Answer::Yes);
    QCloseEvent close;
    QApplication::sendEvent(&main(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(scripted.messages.errors().size(), 1u);
}

TEST_F(HouseFileCommandsTest, SaveInAnotherFolderKeepsTheFileName) {
    nameHouse("Villa", 3);
    QTemporaryDir other;
    // A changed name saves nothing.
    scripted.files.chooseNext(other.filePath("Other_3.VOR"));
    main().SaveAsSBClick();
    EXPECT_EQ(
        scripted.messages.informations(),
        std::vector<QString>{"Only the directory can be changed. The file name must remain Villa_3.VOR"});
    EXPECT_EQ(houseFiles.writes, 0);
    // The proposed name in another folder is written there; the dialog accepts a new file.
    scripted.files.chooseNext(other.filePath("Villa_3.VOR"));
    main().SaveAsSBClick();
    EXPECT_TRUE(houseFiles.files.contains(other.filePath("Villa_3.VOR").toStdString()));
    const auto& request = scripted.files.requests.back();
    EXPECT_EQ(request.title, "Save VORT House File");
    EXPECT_EQ(request.fileName, "Villa_3.VOR");
    EXPECT_FALSE(request.mustExist);
    EXPECT_TRUE(request.confirmOverwrite);
    // Cancel.
    scripted.files.chooseNext(std::nullopt);
    main().SaveAsSBClick();
    EXPECT_EQ(main().SaveAnswer, 0);
}

TEST_F(HouseFileCommandsTest, PicturesOfAllSixLevelsAreSavedOrRemoved) {
    nameHouse("Villa", 3);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    model().LevelPictures(1).Bitmap = picture;
    model().LevelPictures(1).Present = true;
    const auto level5 = folder.path() / "plans" / "Villa_3 level 5.BMP";
    std::ofstream(level5) << "old picture";
    main().SBsaveClick();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "plans" / "Villa_3 level 1.BMP"));
    EXPECT_FALSE(std::filesystem::exists(level5)) << "a level without a picture loses its file";
}

// A Save that would write or remove a file the user has made read-only (the house file, a plan
// picture) is refused naming that file, whoever runs the program (its mode is judged), and leaves
// every file as it was; a Save that replaces them keeps their modes.
TEST_F(HouseFileCommandsTest, ASaveOverAReadOnlyFileIsRefusedAndReplacedFilesKeepTheirModes) {
    using std::filesystem::perms;
    const perms locked = perms::owner_read | perms::group_read | perms::others_read;
    const perms shared = perms::owner_read | perms::owner_write | perms::group_read;
    main().HouseFiles.Write = [](const HouseModel& house) { WriteHouseFile(house); };
    nameHouse("Villa", 3);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    model().LevelPictures(1).Bitmap = picture;
    model().LevelPictures(1).Present = true;
    const std::filesystem::path house = houseFile("Villa_3.VOR");
    const std::filesystem::path level1 = folder.path() / "plans" / "Villa_3 level 1.BMP";
    const std::filesystem::path level5 = folder.path() / "plans" / "Villa_3 level 5.BMP";
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const struct {
        const char* what;
        std::filesystem::path lockedFile; // empty: none is locked
    } cases[] = {
        {"the house file", house},
        {"the picture it writes", level1},
        {"the picture it removes", level5},
        {"none", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& file : {house, level1, level5}) {
            std::filesystem::remove(file);
            std::ofstream(file) << "an earlier save";
            std::filesystem::permissions(file, file == c.lockedFile ? locked : shared);
        }
        const std::string refused = [&] {
            try {
                main().SBsaveClick();
            } catch (const std::runtime_error& error) {
                return std::string(error.what());
            }
            return std::string();
        }();
        if (!c.lockedFile.empty()) {
            EXPECT_EQ(refused, "Cannot write " + c.lockedFile.string() + ": the file is read-only");
            for (const auto& file : {house, level1, level5}) {
                EXPECT_EQ(bytes(file), "an earlier save") << file;
                EXPECT_EQ(std::filesystem::status(file).permissions(),
                          file == c.lockedFile ? locked : shared);
            }
            continue;
        }
        EXPECT_EQ(refused, "");
        EXPECT_EQ(bytes(house), houseFileText(*HouseAsSaved(model())));
        EXPECT_EQ(bytes(level1).substr(0, 2), "BM");
        EXPECT_FALSE(std::filesystem::exists(level5));
        EXPECT_EQ(std::filesystem::status(house).permissions(), shared);
        EXPECT_EQ(std::filesystem::status(level1).permissions(), shared);
    }
}

TEST_F(HouseFileCommandsTest, OpenReadsTheHouseAndShowsItAtMagnificationTwo) {
    HouseModel& stored = storeCottage();
    stored.ClimateFileName = "climat21.TXT";
    stored.ClimateZone = 21;
    stored.Eaves(1).Count = 1;
    stored.Eaves(1).Points(0) = {10, 10};

    scripted.files.chooseNext(QString::fromStdString(houseFile("Cottage_2.VOR")));
    main().SBopenFileClick();
    EXPECT_EQ(scripted.files.requests.back().title, "Open VORT House File");
    EXPECT_EQ(model().ProjectName, "Cottage");
    EXPECT_EQ(model().ClimateZone, 21);
    EXPECT_EQ(model().Magnification, 2.0);
    EXPECT_EQ(workspace->scale.SnapStep, 4);
    EXPECT_EQ(model().ZoneNodes(1, 2), (TPlanPoint{200, 160}));
    EXPECT_EQ(model().Walls(2, 1).Start, (TPlanPoint{120, 40}));
    EXPECT_EQ(model().EavesNodes(1, 0), (TPlanPoint{20, 20}));
    EXPECT_FALSE(main().SBLevel[2]->isHidden());
    EXPECT_TRUE(main().SBLevel[3]->isHidden());
    EXPECT_EQ(main().ProjectLabel->text(), "Cottage");
    EXPECT_EQ(main().ScaleLabel->text(), "40 pix/m");
}

TEST_F(HouseFileCommandsTest, APlanPictureThatCannotBeReadIsReportedOnceTheHouseIsShown) {
    storeCottage();
    std::ofstream(folder.path() / "plans" / "Cottage_2 level 1.BMP") << "not a picture";
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(
        QString::fromStdString((folder.path() / "plans" / "Cottage_2 level 2.BMP").string()), "BMP"));

    scripted.files.chooseNext(QString::fromStdString(houseFile("Cottage_2.VOR")));
    EXPECT_THROW(main().SBopenFileClick(), std::runtime_error);
    // The house is shown whole, as after a good Open, with the picture that could be read.
    EXPECT_EQ(model().ProjectName, "Cottage");
    EXPECT_EQ(model().Magnification, 2.0);
    EXPECT_EQ(model().ZoneNodes(1, 2), (TPlanPoint{200, 160}));
    EXPECT_EQ(main().ScaleLabel->text(), "40 pix/m");
    EXPECT_FALSE(main().SBLevel[2]->isHidden());
    EXPECT_TRUE(main().SBLevel[1]->isDown());
    EXPECT_FALSE(model().LevelPictures(1).Present);
    EXPECT_TRUE(model().LevelPictures(2).Present);
}

// After Open the star panel shows a kept run only when it is a run of the house as it stands: its run
// name, its climate, its zones with their names, floor areas and heating and cooling, and the rating
// inputs of its card file, the site included.  A newer run filed under the same name of the house
// moved to another site, or of another house, is not shown as this one's; where no kept run is the
// house's, the panel shows no rating and offers nothing to delete.
TEST_F(HouseFileCommandsTest, OpenShowsOnlyARunOfTheHouseOpened) {
    HouseModel& stored = storeCottage(); // Living 4 m x 3 m on level 1, Loft 2 m x 2 m on level 2
    stored.ClimateFileName = "climat05.TXT";
    stored.ClimateZone = 5;
    const char* names[] = {"", "Living", "Loft"};
    for (int z = 1; z <= 2; ++z) {
        stored.Zones(z).Name = names[z];
        stored.Zones(z).Heated = stored.Zones(z).Cooled = true;
    }
    // The card files of the cottage on its own site and moved to another with the same climate.
    struct CardFiles : RatingInputsSource {
        std::optional<std::string> ratingInputsOfRun() override { return std::nullopt; }
        std::optional<std::string> ratingInputsOfHouse() override { return house; }
        std::optional<std::string> house;
    } cards;
    const std::string ownSite = " 1  3 -27.56 151.95\n";
    const std::string otherSite = " 1  3 -28.22 152.03\n";
    cards.house = ownSite;
    main().ratingPanel().setRatingInputs(&cards);
    // A run of the cottage: `heat` MJ over its 16 m2.
    const auto keep = [this, &names](int climate, double livingArea, double heat, double stars,
                                     const std::string& site) {
        SimulationHistory& history = main().history();
        StarType& r = history.SimulationRecords(history.SimulationRecordCount + 1);
        r = StarType{};
        ++history.SimulationRecordCount;
        r.Name = "Cottage_2";
        r.Climate = climate;
        r.Zones = 2;
        const double areas[] = {0.0, livingArea, 4.0}; // m2
        for (int z = 1; z <= 2; ++z) {
            r.ZoneName(z) = names[z];
            r.ZoneArea(z) = areas[z];
            r.ZoneConditioned(z) = true;
            r.Area += areas[z];
        }
        r.Heat = r.Total = heat;
        r.Stars = stars;
        r.RatingInputs = RatingInputsDigest(site);
    };
    const auto open = [this] {
        scripted.files.chooseNext(QString::fromStdString(houseFile("Cottage_2.VOR")));
        main().SBopenFileClick();
    };
    const StarPanelState& panel = main().ratingPanel().state();
    const auto fullStars = [&panel] {
        int n = 0;
        for (int i = 1; i <= kStarImages; ++i) n += panel.star(i) ? 1 : 0;
        return n;
    };

    // Newest first: the cottage moved to another site of climate 5, the cottage moved to climate 6,
    // another house of the same name (its Living 5 m2 larger), and the cottage as it is stored, 480 MJ
    // over 16 m2.
    keep(5, 12.0, 400.0, 4.5, otherSite);
    keep(6, 12.0, 10384.0, 1.5, ownSite);
    keep(5, 17.0, 900.0, 8.0, ownSite);
    keep(5, 12.0, 480.0, 3.5, ownSite);
    main().ratingPanel().DisplayRating(1); // the newest, as the start-up shows it
    open();
    EXPECT_EQ(panel.FileLabel, "Cottage_2");
    EXPECT_EQ(panel.HeatLabel, "30.0");
    EXPECT_EQ(panel.StarLabel, "3.5");
    EXPECT_EQ(fullStars(), 3);
    EXPECT_EQ(main().ratingPanel().ShownRecord, 4);
    EXPECT_EQ(panel.BackSBCaption, "4");
    EXPECT_TRUE(panel.DelRecSBVisible);

    // The cottage opened on the other site shows the run made there.
    cards.house = otherSite;
    open();
    EXPECT_EQ(panel.HeatLabel, "25.0");
    EXPECT_EQ(main().ratingPanel().ShownRecord, 1);

    // Without the cottage's own run there is no rating to show.
    cards.house = ownSite;
    main().history().SimulationRecordCount = 3;
    main().ratingPanel().DisplayRating(1);
    open();
    EXPECT_EQ(panel.StarLabel, "");
    EXPECT_EQ(panel.HeatLabel + panel.CoolLabel + panel.TotalLabel, "");
    EXPECT_EQ(fullStars(), 0);
    EXPECT_FALSE(panel.lemon);
    EXPECT_FALSE(panel.AnalysisSBVisible) << "no run of this house to analyse";
    EXPECT_FALSE(panel.DelRecSBVisible) << "no run shown to delete";
    EXPECT_TRUE(main().StarPanel->DelRecSB->isHidden());
    EXPECT_TRUE(panel.ForwardSBVisible) << "the kept runs stay reachable";
    EXPECT_EQ(main().history().SimulationRecordCount, 3) << "the history is kept";

    // The kept runs are still shown on request.
    main().ratingPanel().ForwardSBClick();
    EXPECT_EQ(panel.StarLabel, "4.5");
    EXPECT_TRUE(panel.AnalysisSBVisible);
    EXPECT_TRUE(panel.DelRecSBVisible);
}

TEST_F(HouseFileCommandsTest, OpenCancelledInTheSavePromptReadsNothing) {
    nameHouse("Villa", 3);
    houseFiles.files[houseFile("Other_1.VOR")] = std::make_shared<HouseModel>();
    scripted.files.chooseNext(QString::fromStdString(houseFile("Other_1.VOR")));
    scripted.messages.answerNext(Answer::Cancel);
    main().SBopenFileClick();
    EXPECT_EQ(model().ProjectName, "Villa");
    EXPECT_EQ(model().ZoneCount, 1);
}

TEST_F(HouseFileCommandsTest, AHouseFileThatCannotBeReadLeavesTheHouseAsItWas) {
    // The file is read before the save prompt, which a damaged file never reaches: whatever would
    // have been answered, the house on the screen stays.
    for (const char* name : {"New Project", "Villa"}) {
        SCOPED_TRACE(name);
        scripted.messages.clear();
        model().ZoneCount = 0;
        const int z = nameHouse(name, 3);
        scripted.files.chooseNext(QString::fromStdString(houseFile("Damaged_1.VOR")));
        EXPECT_THROW(main().SBopenFileClick(), std::runtime_error);
        EXPECT_TRUE(scripted.messages.confirmations().empty()) << "nothing to ask before the file is read";
        EXPECT_EQ(model().ProjectName, name);
        EXPECT_EQ(model().ZoneCount, 1);
        EXPECT_EQ(model().ZoneNodes(z, 0), (TPlanPoint{101, 40}));
        EXPECT_EQ(model().Magnification, 2.0);
        EXPECT_EQ(houseFiles.writes, 0);
    }
}

// The status bar names the file written whole, by Save in the house folder and by Save in another
// folder alike: after a save in another folder Save writes the house folder's file again, and the name
// is all that tells which file holds the work.
TEST_F(HouseFileCommandsTest, TheStatusNamesTheFileSavedWhole) {
    nameHouse("Villa", 3);
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    QTemporaryDir other;
    const QString elsewhere = other.filePath("Villa_3.VOR");
    for (const auto& [save, file] :
         {std::pair<std::function<void()>, QString>{[this] { main().SBsaveClick(); },
                                                    QString::fromStdString(houseFile("Villa_3.VOR"))},
          {[&] {
               scripted.files.chooseNext(elsewhere);
               main().SaveAsSBClick();
           },
           elsewhere},
          {[this] { main().SBsaveClick(); }, QString::fromStdString(houseFile("Villa_3.VOR"))}}) {
        save();
        QApplication::processEvents();
        platform::ElidingLabel* panel = main().StatusBar1->panel(0);
        EXPECT_EQ(panel->text(), "Saved as " + file);
        EXPECT_FALSE(panel->isCut()) << panel->shownText().toStdString();
        EXPECT_EQ(panel->shownText(), "Saved as " + file);
    }
}

} // namespace
