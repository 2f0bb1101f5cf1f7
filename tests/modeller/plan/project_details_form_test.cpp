/*
 * Tests the project details dialog on a new house. The dialog's boxes are edited and its buttons
 * clicked (OK, Enter, Escape, Today, and the client and assessor file buttons). The tests then
 * check what reaches the house model, the main window's labels and status bar, and the scripted
 * message and file services. The last two tests call ReadClientFile and ReadAssessorFile directly,
 * without the dialog. SetUp seeds two names before showing the dialog, so that later tests can
 * tell whether anything was stored.
 */
#include "modeller/plan/project_details_form.h"

#include "common/text_values.h"

#include "modeller/plan/contact_files.h"
#include "modeller/plan/main_form.h"

#include "plan_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace pelmora;
using plan_test::MainWindowTest;

class ProjectDetailsTest : public MainWindowTest {
  protected:
    // The names are set before FormShow so that the dialog loads them into its boxes. Tests
    // compare against "A. Client" to show that nothing was stored.
    void SetUp() override {
        MainWindowTest::SetUp();
        startWithNewHouse();
        model().ClientName = "A. Client";
        model().AssessorName = "B. Assessor";
        form().FormShow();
    }
    TProjectDetailsForm& form() { return *forms->ProjectDetailsForm; }
    // Builds a path in the fixture folder's schedule subfolder, e.g. schedule("Smith.CLI") gives
    // <folder>/schedule/Smith.CLI.
    QString schedule(const char* name) const {
        return QString::fromStdString((folder.path() / "schedule" / name).string());
    }
};

TEST_F(ProjectDetailsTest, EnterAndEscapeCloseWithoutStoring) {
    // Each pass shows the form again, because the previous key closed it. Both keys must reject
    // the dialog and leave the model as it was.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        form().FormShow();
        form().E[1]->setText("Changed");
        form().ProjectN->setText("Changed");
        // The loop runs over an initializer list of ints, so each key is cast back to Qt::Key for
        // keyClick.
        QTest::keyClick(&form(), static_cast<Qt::Key>(key));
        EXPECT_EQ(model().ClientName, "A. Client");
        EXPECT_EQ(model().ProjectName, "New Project");
        EXPECT_EQ(form().result(), QDialog::Rejected);
    }
}

TEST_F(ProjectDetailsTest, OkStoresEveryBoxAndShowsTheProjectLine) {
    form().ProjectN->setText("Villa");
    form().E[7]->setText("C. Assessor");
    form().E[21]->setText("4000");
    form().StateCB->setCurrentIndex(3);
    form().CommentBox->setPlainText("North-facing living\nSlab on ground");
    form().UpDown1->setValue(7);
    form().OKSBClick();
    EXPECT_EQ(model().ProjectName, "Villa");
    EXPECT_EQ(model().RunNumber, 7);
    EXPECT_EQ(model().AssessorName, "C. Assessor");
    EXPECT_EQ(model().DwellingPostCode, "4000");
    EXPECT_EQ(model().StateIndex, 3);
    // The comment box is split at each newline into one model line per text line, and the count
    // follows the split.
    EXPECT_EQ(model().CommentLines, (std::vector<std::string>{"North-facing living", "Slab on ground"}));
    EXPECT_EQ(model().CommentLineCount, 2);
    EXPECT_EQ(main().ProjectLabel->text(), "Villa");
    EXPECT_EQ(main().RunLabel->text(), "7");
}

// The project name becomes part of the house file's and the temperature file's paths: a name that
// would leave their folders is refused, and nothing of the dialog is stored.
TEST_F(ProjectDetailsTest, OkRefusesAProjectNameThatLeavesItsFolder) {
    // Covers a parent climb, a forward slash, a backslash and a bare "..". The dialog is shown
    // again each round.
    for (const char* name : {"../../x", "a/b", "a\\b", ".."}) {
        SCOPED_TRACE(name);
        // Cleared each round so that the size check counts only this round's message.
        scripted.messages.clear();
        form().FormShow();
        form().ProjectN->setText(name);
        form().E[1]->setText("Changed");
        form().OKSBClick();
        ASSERT_EQ(scripted.messages.shown.size(), 1u);
        EXPECT_TRUE(scripted.messages.shown[0].text.startsWith("The project name \"" + QString(name) + "\""))
            << scripted.messages.shown[0].text.toStdString();
        EXPECT_EQ(model().ProjectName, "New Project");
        EXPECT_EQ(model().ClientName, "A. Client");
    }
    form().ProjectN->setText("Villa 2.0");
    form().OKSBClick();
    EXPECT_EQ(model().ProjectName, "Villa 2.0") << "a point in a name is no fault";
}

// The run box and the up-down control update each other, and both write the model at once, without
// OK.
TEST_F(ProjectDetailsTest, RunNumberBoxAndUpDownStayInStep) {
    form().RunN->setText("12");
    EXPECT_EQ(form().UpDown1->value(), 12);
    EXPECT_EQ(model().RunNumber, 12);
    form().UpDown1->stepUp();
    EXPECT_EQ(form().RunN->text(), "13");
    EXPECT_EQ(model().RunNumber, 13);
    // Text that does not parse is refused with an information box, and the box returns to the last
    // good value.
    form().RunN->setText("x1");
    EXPECT_EQ(scripted.messages.informations(),
              std::vector<QString>{"'x1' is not a number. Type a whole number from 0 to 99."});
    EXPECT_EQ(form().RunN->text(), "13");
    EXPECT_EQ(model().RunNumber, 13) << "the run number keeps its value";
}

TEST_F(ProjectDetailsTest, TodayWritesTheDateAtOnce) {
    model().AssessmentDate = "";
    form().TodayButtonClick();
    // Rejecting afterwards shows that the date was stored by the Today button, not by OK.
    form().reject();
    EXPECT_EQ(model().AssessmentDate, todayShortDate().toStdString());
    EXPECT_EQ(form().E[24]->text(), todayShortDate());
}

TEST_F(ProjectDetailsTest, ClientDetailsGoToAFileAndComeBack) {
    form().E[2]->setText("07 3333 4444");
    scripted.files.chooseNext(schedule("Smith.CLI"));
    form().SBsaveClick();
    const auto& request = scripted.files.requests.back();
    EXPECT_EQ(request.title, "Save Client Details");
    // The save dialog offers Client1.CLI and allows a name that does not exist yet.
    EXPECT_EQ(request.fileName, "Client1.CLI");
    EXPECT_FALSE(request.mustExist) << "a new client file can be named";
    EXPECT_EQ(main().StatusBar1->panelText(0), "Saved as " + schedule("Smith.CLI"));
    // The file holds six lines: the name, the phone, and four empty fields.
    EXPECT_EQ(common::readTextLines(schedule("Smith.CLI").toStdString()),
              (std::vector<std::string>{"A. Client", "07 3333 4444", "", "", "", ""}));

    form().ClientNewSBClick();
    EXPECT_EQ(model().ClientName, "");
    EXPECT_EQ(form().E[1]->text(), "");
    scripted.files.chooseNext(schedule("Smith.CLI"));
    form().SBopenClick();
    EXPECT_EQ(model().ClientPhone, "07 3333 4444");
    EXPECT_EQ(form().E[1]->text(), "A. Client");
    EXPECT_EQ(main().StatusBar1->panelText(0), "Opened Client " + schedule("Smith.CLI"));

    // Choosing nothing stands for a cancelled file dialog.
    scripted.files.chooseNext(std::nullopt);
    form().SBopenClick();
    EXPECT_EQ(model().ClientName, "A. Client") << "a cancelled dialog changes nothing";
}

TEST_F(ProjectDetailsTest, AnAssessorFileFromElsewhereKeepsTheAssessorsName) {
    // The file's first line, a different name, is ignored. Its two further lines give the phone
    // and fax, and the missing fourth line leaves the number empty.
    std::ofstream(schedule("Other.ASS").toStdString()) << "Someone Else\r\n1234\r\n5678\r\n";
    scripted.files.chooseNext(schedule("Other.ASS"));
    form().AssessOpenSBClick();
    EXPECT_EQ(model().AssessorName, "B. Assessor");
    EXPECT_EQ(model().AssessorPhone, "1234");
    EXPECT_EQ(model().AssessorFax, "5678");
    EXPECT_EQ(model().AssessorNumber, "") << "lines the file lacks read as empty";
    EXPECT_EQ(form().E[7]->text(), "B. Assessor");

    // New clears the assessor's details but keeps the name.
    form().AssessorNewSBClick();
    EXPECT_EQ(model().AssessorName, "B. Assessor");
    EXPECT_EQ(model().AssessorPhone, "");
}

// A details file holds its lines and no more: a line the reader would drop unread (an assessor file
// opened as a client's, an eighth line) is refused naming the file and the line, and nothing changes.
TEST(ContactFiles, ALineMoreThanTheDetailsHoldChangesNothing) {
    const auto folder = std::filesystem::temp_directory_path() / "contact_files_test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Seven.CLI") << "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\n";
    std::ofstream(folder / "Eight.ASS") << "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\n\r\nH\r\n";
    HouseModel model;
    model.ClientName = "Kept";
    model.AssessorPhone = "Kept";
    // Turns a throw into its message, and no throw into "no error", so a failing check prints what
    // happened.
    const auto errorOf = [](auto read) -> std::string {
        try {
            read();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    const std::string client = errorOf([&] { ReadClientFile(folder / "Seven.CLI", model); });
    EXPECT_NE(client.find("Seven.CLI, line 7: the file goes on after its 6 lines"), std::string::npos)
        << client;
    const std::string assessor = errorOf([&] { ReadAssessorFile(folder / "Eight.ASS", model); });
    EXPECT_NE(assessor.find("Eight.ASS, line 9: the file goes on after its 7 lines"), std::string::npos)
        << assessor;
    // Both refused reads left the model's fields as they were.
    EXPECT_EQ(model.ClientName, "Kept");
    EXPECT_EQ(model.AssessorPhone, "Kept");
    std::filesystem::remove_all(folder);
}

TEST(ContactFiles, AFileThatCannotBeReadChangesNothing) {
    HouseModel model;
    model.ClientName = "Kept";
    // A path that cannot be opened throws std::runtime_error before the model is touched.
    EXPECT_THROW(ReadClientFile("/nonexistent/x.CLI", model), std::runtime_error);
    EXPECT_EQ(model.ClientName, "Kept");
}

} // namespace
