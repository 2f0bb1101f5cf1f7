/*
 * Runs the shading schedule dialog around a ShadingSchedule. ScheduleBarsBox paints the bars from
 * the schedule's MonthPercent and hands each press, move and release to the dialog, which passes
 * it to the schedule and repaints. Edit copies the caller's values into ScheduleBuffer, FormShow
 * loads them into the schedule and exec runs the dialog. done copies the schedule back into
 * ScheduleBuffer before Edit hands it to the caller. The file, reset and paste buttons act on the
 * schedule; any exception they raise is shown as a message, and the view is refreshed either way.
 */
#include "modeller/editors/shad_sched_form.h"

#include "common/file_lookup.h"
#include "modeller/platform/application.h"
#include "modeller/platform/file_dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace pelmora {

using namespace schedule_chart;

ScheduleBarsBox::ScheduleBarsBox(TShadSchedForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    // The box keeps the chart's own size, so the pixel rows and columns that ShadingSchedule
    // computes (HandleY, BarX, kBaseRow) stay where they are drawn.
    setFixedSize(kWidth, kHeight);
}

void ScheduleBarsBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255));
    painter.setPen(QPen(QColor(192, 192, 192), 1));
    // Five grey guide lines, at the handle rows of 0, 25, 50, 75 and 100 %.
    for (int p = 0; p <= 100; p += 25)
        painter.drawLine(0, ShadingSchedule::HandleY(p), width(), ShadingSchedule::HandleY(p));
    const MonthlyPercent& values = form_.schedule().MonthPercent;
    // Months run from 1 to kScheduleMonths through the one-based MonthlyPercent accessor. Each bar
    // is a red rectangle from its handle row down to kBaseRow, topped by a black square
    // 2*kHandleHalf wide and centred on the handle.
    for (int m = 1; m <= kScheduleMonths; ++m) {
        const int x = ShadingSchedule::BarX(m);
        const int y = ShadingSchedule::HandleY(values(m));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::red);
        painter.drawRect(QRect(QPoint(x - kBarHalfWidth, y), QPoint(x + kBarHalfWidth, kBaseRow)));
        painter.setBrush(Qt::black);
        painter.drawRect(
            QRect(QPoint(x - kHandleHalf, y - kHandleHalf), QPoint(x + kHandleHalf, y + kHandleHalf)));
    }
}

void ScheduleBarsBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press passes both coordinates because the schedule picks the month by its column. A move
    // passes only y, because the picked month stays until the next press.
    form_.PaintBox1MouseDown(at.x(), at.y());
}

void ScheduleBarsBox::mouseMoveEvent(QMouseEvent* event) {
    form_.PaintBox1MouseMove(event->position().toPoint().y());
}

void ScheduleBarsBox::mouseReleaseEvent(QMouseEvent*) {
    // No refresh: ending a drag changes no value.
    form_.PaintBox1MouseUp();
}

TShadSchedForm::TShadSchedForm(const HouseModel& model, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), services_(services) {
    setObjectName("ShadSchedForm");
    setModal(true);
    setWindowTitle("Shading Schedule");
    PaintBox1 = new ScheduleBarsBox(*this, this);
    edpercentage = new QLineEdit(this);
    edpercentage->setReadOnly(true);
    edpercentage->setFixedWidth(60);
    SBopenFile = new platform::SpeedButton("Open", "Open File", this);
    SBsave = new platform::SpeedButton("Save", "Save File", this);
    PasteButton = new platform::SpeedButton("All Jan", "Make all January", this);
    ResetButton = new platform::SpeedButton("Reset", "Reset", this);
    HelpSB = new platform::SpeedButton("Help", "Help", this);
    OKSB = new platform::SpeedButton("  OK", "Close accepting changes", this);
    auto* months = new QHBoxLayout;
    months->setSpacing(0);
    // Month initials, each as wide as kBarSpacing with no gap between them, and a stretch after
    // the last.
    for (const char* m : {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"}) {
        auto* label = new QLabel(m, this);
        label->setFixedWidth(kBarSpacing);
        label->setAlignment(Qt::AlignCenter);
        months->addWidget(label);
    }
    months->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("%", this));
    side->addWidget(edpercentage);
    side->addStretch(1);
    for (QWidget* w : {SBopenFile, SBsave, PasteButton, ResetButton, HelpSB, OKSB}) side->addWidget(w);
    auto* chart = new QVBoxLayout;
    chart->addWidget(PaintBox1);
    chart->addLayout(months);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(chart);
    layout->addLayout(side);

    // Wraps a handler so that an exception it throws is shown through the message service instead
    // of leaving the slot. refresh runs afterwards even on failure, so the percentage box and the
    // bars show whatever the schedule holds.
    const auto handler = [this](void (TShadSchedForm::*method)()) {
        return [this, method] {
            try {
                (this->*method)();
            } catch (...) {
                platform::showEscapedError(&services_.messages, std::current_exception());
            }
            refresh();
        };
    };
    connect(SBopenFile, &QToolButton::clicked, this, handler(&TShadSchedForm::SBopenFileClick));
    connect(SBsave, &QToolButton::clicked, this, handler(&TShadSchedForm::SBsaveClick));
    connect(PasteButton, &QToolButton::clicked, this, handler(&TShadSchedForm::PasteButtonClick));
    connect(ResetButton, &QToolButton::clicked, this, handler(&TShadSchedForm::ResetButtonClick));
    // OK and Help are connected without the wrapper, so nothing catches their exceptions here.
    connect(OKSB, &QToolButton::clicked, this, [this] { OKSBClick(); });
    connect(HelpSB, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
}

void TShadSchedForm::Edit(MonthlyPercent& values) {
    // The caller's values go in first; FormShow loads them into the schedule before the modal run
    // starts.
    ScheduleBuffer = values;
    FormShow();
    exec();
    // By now done has copied the schedule into ScheduleBuffer, whichever way the dialog ended.
    values = ScheduleBuffer;
}

void TShadSchedForm::FormShow() {
    // Load also drops any picked month and drag and clears the percentage text, so the box starts
    // empty.
    schedule_.Load(ScheduleBuffer);
    refresh();
}

void TShadSchedForm::FormClose() {
    // The schedule's current values become the result. Nothing keeps the values from before the
    // dialog opened.
    ScheduleBuffer = schedule_.MonthPercent;
}

void TShadSchedForm::done(int result) {
    // accept and reject both end in done, and so does closing the window in Qt, so every way out
    // keeps the values shown.
    FormClose();
    platform::Dialog::done(result);
}

void TShadSchedForm::PaintBox1MouseDown(int x, int y) {
    schedule_.MouseDown(x, y);
    refresh();
}

void TShadSchedForm::PaintBox1MouseMove(int y) {
    // Repaints only when MouseMove reports a change: a drag in progress and a pointer inside the
    // bar rows.
    if (schedule_.MouseMove(y)) refresh();
}

void TShadSchedForm::PaintBox1MouseUp() {
    schedule_.MouseUp();
}

void TShadSchedForm::ResetButtonClick() {
    schedule_.ResetButtonClick();
    refresh();
}

void TShadSchedForm::PasteButtonClick() {
    schedule_.PasteButtonClick();
    refresh();
}

QString TShadSchedForm::scheduleFolder() const {
    // Looks for a folder named schedule, in any letter case, under the model's RootDir. If none is
    // found, RootDir/schedule is proposed anyway. For example, a RootDir holding "Schedule" gives
    // that folder.
    const auto folder = common::findCaseInsensitive(model_.RootDir, "schedule");
    return QString::fromStdString(
        (folder ? *folder : std::filesystem::path(model_.RootDir) / "schedule").string());
}

void TShadSchedForm::SBopenFileClick() {
    platform::FileDialogRequest request;
    request.title = "Open Shading Schedule";
    request.folder = scheduleFolder();
    request.filter = kFileFilter;
    request.defaultSuffix = "SHS";
    request.mustExist = true;
    const auto file = services_.files.openFile(request);
    // A cancelled dialog returns no file, and nothing changes.
    if (!file) return;
    // ReadFile throws ModelError on a bad file; the wrapper shows it, and the status line below is
    // skipped.
    schedule_.ReadFile(file->toStdString());
    refresh();
    // SetStatus is optional and is set only after the schedule has been read.
    if (SetStatus) SetStatus("Opened Schedule ", *file);
}

void TShadSchedForm::SBsaveClick() {
    platform::FileDialogRequest request;
    request.title = "Save Shading Schedule";
    request.folder = scheduleFolder();
    request.fileName = kProposedFile;
    request.filter = kFileFilter;
    request.defaultSuffix = "SHS";
    request.confirmOverwrite = true;
    const auto file = services_.files.saveFile(request);
    if (!file) return;
    // A failed write throws before the status line, so "Saved as" appears only for a file written.
    schedule_.WriteFile(file->toStdString());
    if (SetStatus) SetStatus("Saved as ", *file);
}

void TShadSchedForm::OKSBClick() {
    accept();
}

void TShadSchedForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both accept, the same as OK.
    if (platform::isEnterOrEscape(*event)) {
        OKSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void TShadSchedForm::refresh() {
    // The text is empty after a load, reset, paste or file read, and holds a number only after a
    // handle was picked or dragged. update only schedules a repaint.
    edpercentage->setText(QString::fromStdString(schedule_.edpercentage));
    PaintBox1->update();
}

} // namespace pelmora
