/*
 * Edits the project details held in the house model through a modal dialog. Each of the 24 boxes
 * E[1..24] is bound through the kBoxFields table to one string member of the model, and the boxes
 * form four groups: client, assessor, dwelling and assessment. Each time the dialog is shown,
 * FormShow copies the model into the widgets. OK checks the project name, then copies every widget
 * back and refreshes the main window's labels. The run number, the New and Today buttons and the
 * file opens write to the model at once, so their changes remain even when the dialog is closed
 * with Enter or Escape.
 */
#include "modeller/plan/project_details_form.h"

#include "common/file_lookup.h"
#include "modeller/model/file_names.h"
#include "modeller/model/project_details.h"
#include "modeller/plan/contact_files.h"
#include "modeller/plan/main_form.h"
#include "modeller/platform/application.h"
#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/message_service.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace pelmora {

namespace {

constexpr const char* kCaption = "Project Details";
// Each group runs from its first index up to one before the next group's first: client 1..6,
// assessor 7..13, dwelling 14..21, and assessment 22 up to the fixed end of 24.
constexpr int kClientFirst = 1, kAssessorFirst = 7, kDwellingFirst = 14, kSoftwareFirst = 22;
constexpr int kMostRunNumber = 99; // what the up-down shows
// These limits go to platform::takeNumber in RunNChange, with the same upper bound of 99 as the
// up-down's range.
constexpr platform::NumberLimits kRunNumberLimits{0.0, kMostRunNumber, false, true, ""};

// The variable behind each box E1..E24.
constexpr const auto& kBoxFields = kProjectDetailFields;

// Entry 0 is unused, so the labels share their indices with E and kBoxFields; "Name" appears
// twice, at 1 for the client and at 7 for the assessor.
constexpr const char* kBoxLabels[25] = {
    nullptr,          "Name",
    "Phone",          "Fax",
    "Email",          "Postal Address",
    "Street Address", "Name",
    "Phone",          "Fax",
    "Email",          "Postal Address",
    "Street Address", "Assessor Number",
    "D P Number",     "Unit Number or Name",
    "Lot Number",     "House Number",
    "Street Name",    "Development Name",
    "Suburb or Town", "Post Code",
    "Software",       "Version",
    "Date",
};

// The assessor filter serves both the save and the open dialogs, while the client open dialog has
// its own filter.
const char* const kClientFilter = "Client  *.CLI|*.CLI";
const char* const kClientOpenFilter = "Client   *.CLI|*.CLI";
const char* const kAssessorFilter = "Assessor  *.ASS|*.ASS";

// Converts a std::string to a QString and is used wherever model text goes into a widget.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// The format follows the system locale, and the result is kept as plain text in AssessmentDate.
QString todayShortDate() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Only builds the widgets; they are filled from the model each time the dialog is shown, not here.
TProjectDetailsForm::TProjectDetailsForm(HouseModel& model, platform::Services& services, TMainForm& mainForm,
                                         QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), services_(services), mainForm_(mainForm) {
    setObjectName("ProjectDetailsForm");
    setWindowTitle(kCaption);
    setModal(true);
    build();
}

void TProjectDetailsForm::build() {
    // E[0] is never created, so every loop over the boxes runs from 1 to 24.
    for (int i = 1; i <= 24; ++i) E[i] = new platform::EditBox(this);
    ProjectN = new platform::EditBox(this);
    RunN = new platform::NumberBox(this);
    // The up-down's range of 0..99 matches kRunNumberLimits, so any number the box accepts can
    // also be shown by the up-down.
    UpDown1 = new platform::UpDown(0, kMostRunNumber, this);
    StateCB = new QComboBox(this);
    for (std::string_view s : kStateNames)
        StateCB->addItem(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    CommentBox = new QPlainTextEdit(this);
    OKSB = new platform::SpeedButton("  OK", "Close accepting changes", this);
    ClientNewSB = new platform::SpeedButton("New", "New File", this);
    SBopen = new platform::SpeedButton("Open", "Open File", this);
    SBsave = new platform::SpeedButton("Save", "Save File", this);
    AssessorNewSB = new platform::SpeedButton("New", "New File", this);
    AssessOpenSB = new platform::SpeedButton("Open", "Open File", this);
    AssessSaveSB = new platform::SpeedButton("Save", "Save File", this);
    TodayButton = new platform::SpeedButton("Today", "", this);
    HelpButton = new platform::SpeedButton("Help", "Help", this);

    auto* project = new QHBoxLayout;
    project->addWidget(new QLabel("Project Name", this));
    project->addWidget(ProjectN, 1);
    project->addWidget(new QLabel("Run Number", this));
    project->addWidget(RunN);
    project->addWidget(UpDown1);
    RunN->setFixedWidth(40);

    // Builds a group box with one labelled form row for each index from first to last inclusive,
    // then one row of buttons if any are given.
    const auto group = [this](const char* title, int first, int last,
                              std::initializer_list<QWidget*> buttons) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (int i = first; i <= last; ++i) form->addRow(kBoxLabels[i], E[i]);
        if (buttons.size() > 0) {
            auto* row = new QHBoxLayout;
            for (QWidget* b : buttons) row->addWidget(b);
            row->addStretch();
            form->addRow(row);
        }
        return box;
    };
    auto* client = group("Client", kClientFirst, kAssessorFirst - 1, {ClientNewSB, SBopen, SBsave});
    auto* assessor =
        group("Assessor", kAssessorFirst, kDwellingFirst - 1, {AssessorNewSB, AssessOpenSB, AssessSaveSB});
    auto* dwelling = group("Dwelling", kDwellingFirst, kSoftwareFirst - 1, {});
    // group gave the dwelling box a QFormLayout, so this cast holds; the State row comes after
    // Post Code.
    static_cast<QFormLayout*>(dwelling->layout())->addRow("State", StateCB);
    auto* software = group("Assessment", kSoftwareFirst, 24, {TodayButton});
    auto* comments = new QGroupBox("Comments", this);
    (new QVBoxLayout(comments))->addWidget(CommentBox);

    auto* grid = new QGridLayout;
    grid->addWidget(client, 0, 0);
    grid->addWidget(assessor, 0, 1);
    grid->addWidget(dwelling, 1, 0);
    grid->addWidget(software, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(HelpButton);
    buttons->addWidget(OKSB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(project);
    layout->addLayout(grid);
    layout->addWidget(comments, 1);
    layout->addLayout(buttons);

    // UpDown1Click sets RunN's text and RunNChange sets UpDown1's value; a QSpinBox emits
    // valueChanged only when the value really changes, so any round trip between the two ends
    // after one step.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int) { UpDown1Click(); });
    connect(RunN, &platform::EditBox::changed, this, [this] { RunNChange(); });
    connect(OKSB, &QToolButton::clicked, this, [this] { OKSBClick(); });
    connect(ClientNewSB, &QToolButton::clicked, this, [this] { ClientNewSBClick(); });
    connect(AssessorNewSB, &QToolButton::clicked, this, [this] { AssessorNewSBClick(); });
    connect(TodayButton, &QToolButton::clicked, this, [this] { TodayButtonClick(); });
    // Only the four file actions are wrapped by platform::guarded with the message service.
    connect(SBsave, &QToolButton::clicked, this,
            platform::guarded(services_.messages, [this] { SBsaveClick(); }));
    connect(SBopen, &QToolButton::clicked, this,
            platform::guarded(services_.messages, [this] { SBopenClick(); }));
    connect(AssessSaveSB, &QToolButton::clicked, this,
            platform::guarded(services_.messages, [this] { AssessSaveSBClick(); }));
    connect(AssessOpenSB, &QToolButton::clicked, this,
            platform::guarded(services_.messages, [this] { AssessOpenSBClick(); }));
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
}

// FormShow runs before the base handler, so each opening shows the model afresh and drops edits
// left from a rejected earlier opening.
void TProjectDetailsForm::showEvent(QShowEvent* event) {
    FormShow();
    platform::Dialog::showEvent(event);
}

void TProjectDetailsForm::FormShow() {
    ProjectN->setText(q(model_.ProjectName));
    // Each kBoxFields entry is a pointer to a std::string member of the model, read here through
    // .*.
    for (int i = 1; i <= 24; ++i) E[i]->setText(q(model_.*kBoxFields[static_cast<std::size_t>(i)]));
    RunN->setText(QString::number(model_.RunNumber));
    // This may fire UpDown1Click, which writes the same RunNumber back and leaves it unchanged.
    UpDown1->setValue(model_.RunNumber);
    StateCB->setCurrentIndex(model_.StateIndex);
    QStringList lines;
    for (const auto& line : model_.CommentLines) lines << q(line);
    CommentBox->setPlainText(lines.join('\n'));
}

void TProjectDetailsForm::UpDown1Click() {
    // The value goes straight into the model, so a later Escape does not undo it.
    model_.RunNumber = UpDown1->value();
    RunN->setText(QString::number(model_.RunNumber));
}

void TProjectDetailsForm::RunNChange() {
    // A run number the up-down cannot show is refused, and the run number keeps its value.
    const std::optional<double> value = platform::takeNumber(RunN, kRunNumberLimits, services_.messages);
    if (!value) return;
    // The accepted number is a double and is cast to the model's 32-bit run number.
    model_.RunNumber = static_cast<std::int32_t>(*value);
    UpDown1->setValue(model_.RunNumber);
}

// Used before a client save, so the file holds the text now in the boxes rather than older model
// values.
void TProjectDetailsForm::storeClient() {
    for (int i = kClientFirst; i < kAssessorFirst; ++i)
        model_.*kBoxFields[static_cast<std::size_t>(i)] = E[i]->text().toStdString();
}

void TProjectDetailsForm::storeAssessor() {
    for (int i = kAssessorFirst; i < kDwellingFirst; ++i)
        model_.*kBoxFields[static_cast<std::size_t>(i)] = E[i]->text().toStdString();
}

void TProjectDetailsForm::showClient() {
    for (int i = kClientFirst; i < kAssessorFirst; ++i)
        E[i]->setText(q(model_.*kBoxFields[static_cast<std::size_t>(i)]));
}

void TProjectDetailsForm::showAssessor() {
    for (int i = kAssessorFirst; i < kDwellingFirst; ++i)
        E[i]->setText(q(model_.*kBoxFields[static_cast<std::size_t>(i)]));
}

void TProjectDetailsForm::OKSBClick() {
    // The project name names the house file and the engine's hourly temperature file: one that would
    // leave their folders is refused, and the dialog stays open with nothing stored.
    const std::string fault = FileNameFault(ProjectN->text().toStdString());
    if (!fault.empty()) {
        services_.messages.beep();
        services_.messages.information("The project name \"" + ProjectN->text() +
                                       "\" cannot name the house file: " + q(fault) + ".");
        return;
    }
    // Reached only once the name check has passed; before that point nothing in the model changes.
    for (int i = 1; i <= 24; ++i)
        model_.*kBoxFields[static_cast<std::size_t>(i)] = E[i]->text().toStdString();
    model_.ProjectName = ProjectN->text().toStdString();
    // The up-down is read because RunNChange keeps it in step with the typed number.
    model_.RunNumber = UpDown1->value();
    model_.StateIndex = StateCB->currentIndex();
    model_.CommentLines.clear();
    // Splitting on newlines gives one entry per line; for example "a\nb" gives two lines, and a
    // trailing newline adds a final empty line.
    for (const QString& line : CommentBox->toPlainText().split('\n'))
        model_.CommentLines.push_back(line.toStdString());
    // Empty text still splits into one empty string, so the list is cleared here and the count
    // becomes 0.
    if (CommentBox->toPlainText().isEmpty()) model_.CommentLines.clear();
    model_.CommentLineCount = static_cast<std::int32_t>(model_.CommentLines.size());
    // The main window shows the name and run number as just stored.
    mainForm_.ProjectLabel->setText(q(model_.ProjectName));
    mainForm_.RunLabel->setText(QString::number(model_.RunNumber));
    accept();
}

void TProjectDetailsForm::ClientNewSBClick() {
    // Empties client details 1..6 in the model at once, then refreshes only the client boxes,
    // leaving edits elsewhere untouched.
    for (int i = kClientFirst; i < kAssessorFirst; ++i) model_.*kBoxFields[static_cast<std::size_t>(i)] = {};
    showClient();
}

void TProjectDetailsForm::AssessorNewSBClick() {
    // The assessor's name stays; the other six details are emptied.
    for (int i = kAssessorFirst + 1; i < kDwellingFirst; ++i)
        model_.*kBoxFields[static_cast<std::size_t>(i)] = {};
    showAssessor();
}

void TProjectDetailsForm::TodayButtonClick() {
    // Sets the model and box 24 together; OK later copies the same text back from the box.
    model_.AssessmentDate = todayShortDate().toStdString();
    E[24]->setText(q(model_.AssessmentDate));
}

// The folder is found under RootDir without regard to case; if none is found, RootDir/schedule is
// used whether or not it exists.
QString TProjectDetailsForm::scheduleFolder() const {
    const auto folder = common::findCaseInsensitive(model_.RootDir, "schedule");
    return QString::fromStdString(
        (folder ? *folder : std::filesystem::path(model_.RootDir) / "schedule").string());
}

// The dialog comes first, and cancelling it returns with nothing stored or written.
void TProjectDetailsForm::SBsaveClick() {
    platform::FileDialogRequest request;
    request.title = "Save Client Details";
    request.folder = scheduleFolder();
    request.fileName = "Client1.CLI";
    request.defaultSuffix = "CLI";
    request.filter = kClientFilter;
    request.confirmOverwrite = true;
    const auto file = services_.files.saveFile(request);
    if (!file) return;
    storeClient();
    WriteClientFile(file->toStdString(), model_);
    // The saved file's path is shown in panel 0 of the main window's status bar.
    mainForm_.StatusBar1->setPanelFileText(0, "Saved as ", *file);
}

void TProjectDetailsForm::SBopenClick() {
    platform::FileDialogRequest request;
    request.title = "Open Client Details";
    request.folder = scheduleFolder();
    request.filter = kClientOpenFilter;
    request.mustExist = true;
    const auto file = services_.files.openFile(request);
    if (!file) return;
    // The file's contents are read into the model, and showClient then refreshes only boxes 1..6.
    ReadClientFile(file->toStdString(), model_);
    mainForm_.StatusBar1->setPanelFileText(0, "Opened Client ", *file);
    showClient();
}

void TProjectDetailsForm::AssessSaveSBClick() {
    platform::FileDialogRequest request;
    request.title = "Save Assessor Details";
    request.folder = scheduleFolder();
    request.fileName = "Assessor1.ASS";
    request.defaultSuffix = "ASS";
    request.filter = kAssessorFilter;
    request.confirmOverwrite = true;
    const auto file = services_.files.saveFile(request);
    if (!file) return;
    storeAssessor();
    WriteAssessorFile(file->toStdString(), model_);
    mainForm_.StatusBar1->setPanelFileText(0, "Saved as ", *file);
}

void TProjectDetailsForm::AssessOpenSBClick() {
    platform::FileDialogRequest request;
    request.title = "Open Assessor Details";
    request.folder = scheduleFolder();
    // The open dialog uses the same assessor filter as the save dialog.
    request.filter = kAssessorFilter;
    request.mustExist = true;
    const auto file = services_.files.openFile(request);
    if (!file) return;
    // Only the assessor boxes are refreshed afterwards, so client and dwelling edits not yet
    // stored stay in their boxes.
    ReadAssessorFile(file->toStdString(), model_);
    mainForm_.StatusBar1->setPanelFileText(0, "Opened Assessor ", *file);
    showAssessor();
}

void TProjectDetailsForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape close the dialog without storing anything.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        reject();
        return;
    default:
        // Every other key goes on to the base dialog's handling.
        platform::Dialog::keyPressEvent(event);
    }
}

} // namespace pelmora
