/*
 * Builds and runs the modal dialog that edits one upper zone's stairwells and voids, with
 * StairOpenings doing the model work and this code keeping the controls in step with it. ShowModal
 * first runs FormShow, which starts StairOpenings on the current zone and skips exec entirely when
 * no opening is loaded. Number buttons, preset radio groups and typed sizes all end in
 * StairOpenings' working copy Work. StairPaintBox holds Work by reference and repaints from it.
 * Each accepted size is written straight back through SaveStairs, so closing by OK, Enter or
 * Escape only saves once more and accepts.
 */
#include "modeller/plan/stair_form.h"

#include "common/rounding.h"
#include "modeller/editors/editor_controls.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/element_fit.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {

namespace {

// What a side of an opening takes when typed (mm); the zone below limits it further.
constexpr const platform::NumberLimits& kStairSideLimits = platform::LimitsOf(platform::Box::StairSide);

// The preset sizes of both sides (mm): each a size the side's box takes.
constexpr std::array<double, 10> kPresetSizes = {300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000};

// Rounds a pixel position to a whole int through common::roundHalfEvenToInt; every coordinate of
// the drawn opening passes through it.
int nearest(double x) {
    return static_cast<int>(common::roundHalfEvenToInt(x));
}

// Index of `size` among the presets, found by exact double equality: 900 gives 2, while a typed
// 950 gives -1, so no preset shows as chosen.
int presetItem(double size) {
    const auto* at = std::find(kPresetSizes.begin(), kPresetSizes.end(), size);
    return at == kPresetSizes.end() ? -1 : static_cast<int>(at - kPresetSizes.begin());
}

// Captions of the preset radio items, in the order of kPresetSizes, so an item index maps straight
// back to its size.
QStringList presetItems() {
    QStringList items;
    for (double size : kPresetSizes) items << QString::number(size, 'f', 0);
    return items;
}

// "Remove every stairwell and void of the house, those from Zones 3 and 4 too?"
QString allLevelsQuestion(const std::vector<int>& zones) {
    // Needs at least one zone because front() is read; the caller checks for an empty list first.
    // For {3, 4, 7} the loop yields "3, 4 and 7", with the last zone joined by " and ".
    QString list = QString::number(zones.front());
    for (std::size_t i = 1; i < zones.size(); ++i)
        list += (i + 1 == zones.size() ? " and " : ", ") + QString::number(zones[i]);
    return "Remove every stairwell and void of the house, those from " +
           QString(zones.size() == 1 ? "Zone " : "Zones ") + list + " too?";
}

// Text of `value` with `decimals` places as FixedText gives it, used for the labels and the size
// boxes.
QString fixed(double value, int decimals) {
    return QString::fromStdString(FixedText(value, decimals));
}

// Selects the item of `size` (none when no item has it) without running the group's click handler.
void showPreset(platform::RadioGroup* group, double size) {
    // Blocking signals keeps this programmatic selection from reaching HeightRGClick or
    // WidthRGClick, which would run takeSide again.
    const QSignalBlocker block(group);
    group->setItemIndex(presetItem(size));
}

void showText(platform::EditBox* box, const QString& text) {
    // Blocked so that rewriting the box does not emit changed and re-enter HEditChange or
    // WEditChange.
    const QSignalBlocker block(box);
    box->setText(text);
}

platform::SpeedButton* button(QWidget* parent, const char* name, const QString& caption, const char* hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// ---- The opening to scale ------------------------------------------------------------------------

StairPaintBox::StairPaintBox(const HouseModel& model, const TStairRec& stair, QWidget* parent)
    : QWidget(parent), model_(model), stair_(stair) {
    // Fixed at 200 by 200 px, so the opening is always centred on (100, 100).
    setFixedSize(200, 200);
}

QRect StairPaintBox::openingRect() const {
    // At Magnification 1 this is 0.02 px per mm, so a 1000 mm wide opening is 20 px. With cx at
    // 100, left is 90 and right is 110, and the QRect runs from 90 to 109, which is 20 px wide.
    const double scale = model_.Magnification * 20.0 / 1000.0; // px per mm
    const int a = nearest(scale * stair_.Width);
    const int b = nearest(scale * stair_.Length);
    const int cx = nearest(width() / 2.0);
    const int cy = nearest(height() / 2.0);
    const int left = cx - nearest(a / 2.0), top = cy - nearest(b / 2.0);
    const int right = cx + nearest(a / 2.0), bottom = cy + nearest(b / 2.0);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void StairPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The silver ground is filled first, then the opening is drawn in blue with a 1 px black
    // outline. Shrinking the rectangle by one keeps that outline inside openingRect.
    p.fillRect(rect(), QColor(192, 192, 192));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::blue);
    const QRect r = openingRect();
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// ---- The dialog --------------------------------------------------------------------------------

TStairForm::TStairForm(HouseModel& model, PlanSelection& selection, platform::Services& services,
                       QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), selection_(selection),
      messages_(services.messages), openings_(model, selection) {
    setObjectName("StairForm");
    setModal(true);
    HelpButton = button(this, "HelpButton", "Help", "Help");
    ZoneColourPanel = new ColourPanel(this);
    ZoneColourPanel->setObjectName("ZoneColourPanel");
    ZoneColourPanel->setFixedSize(30, 24);
    ZoneColourPanel2 = new ColourPanel(this);
    ZoneColourPanel2->setObjectName("ZoneColourPanel2");
    ZoneColourPanel2->setFixedSize(30, 24);
    DeleteAllSB = button(this, "DeleteAllSB", "All\nLevels", "Remove all Stairwells from the project");
    OKSB = button(this, "OKSB", "OK", "Close accepting changes");
    RemoveStairwellSB = button(this, "RemoveStairwellSB", "Remove", "Remove Stairwell");
    auto* numbers = new QGroupBox("Stairwell or Void Number", this);
    auto* numberRow = new QHBoxLayout;
    auto* group = new platform::SpeedButtonGroup(false, this);
    // There is one button per possible opening, each showing its 1-based number;
    // SetupNumberButtons later hides those past the zone's count.
    for (int i = 0; i < kMaxStairsDown; ++i) {
        const QString name = "SB" + QString::number(i + 1);
        SB[static_cast<std::size_t>(i)] =
            button(numbers, name.toUtf8().constData(), QString::number(i + 1), "Stairwell or void");
        group->add(SB[static_cast<std::size_t>(i)]);
        numberRow->addWidget(SB[static_cast<std::size_t>(i)]);
    }
    numberRow->addStretch();
    numberRow->addWidget(RemoveStairwellSB);
    LowerZoneLbl = new QLabel(numbers);
    LowerZoneLbl->setObjectName("LowerZoneLbl");
    AvailAreaLb = new QLabel(numbers);
    AvailAreaLb->setObjectName("AvailAreaLb");
    ComAreaLb = new QLabel(numbers);
    ComAreaLb->setObjectName("ComAreaLb");
    // showOpening fills this common-area label, but the label stays hidden.
    ComAreaLb->hide();
    auto* numberGrid = new QGridLayout(numbers);
    numberGrid->addLayout(numberRow, 0, 0, 1, 2);
    numberGrid->addWidget(new QLabel("Goes to Zone", numbers), 1, 0);
    numberGrid->addWidget(LowerZoneLbl, 1, 1);
    numberGrid->addWidget(new QLabel("Available Area", numbers), 2, 0);
    numberGrid->addWidget(AvailAreaLb, 2, 1);
    numberGrid->addWidget(ComAreaLb, 3, 1);

    auto* lengthPanel = new QGroupBox("Length", this);
    HEdit = new platform::NumberBox(lengthPanel);
    HEdit->setObjectName("HEdit");
    HeightRG = new platform::RadioGroup("", presetItems(), lengthPanel);
    HeightRG->setObjectName("HeightRG");
    auto* lengthLayout = new QVBoxLayout(lengthPanel);
    lengthLayout->addWidget(HEdit);
    lengthLayout->addWidget(HeightRG);
    auto* widthPanel = new QGroupBox("Width", this);
    WEdit = new platform::NumberBox(widthPanel);
    WEdit->setObjectName("WEdit");
    WidthRG = new platform::RadioGroup("", presetItems(), widthPanel);
    WidthRG->setObjectName("WidthRG");
    auto* widthLayout = new QVBoxLayout(widthPanel);
    widthLayout->addWidget(WEdit);
    widthLayout->addWidget(WidthRG);
    // The paint box keeps a reference to openings_.Work, so it always draws the working copy
    // without being told when it changes.
    PaintBox1 = new StairPaintBox(model_, openings_.Work, this);
    PaintBox1->setObjectName("PaintBox1");
    AreaLabel = new QLabel(this);
    AreaLabel->setObjectName("AreaLabel");
    auto* picture = new QVBoxLayout;
    picture->addWidget(PaintBox1);
    picture->addWidget(AreaLabel, 0, Qt::AlignHCenter);
    picture->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(HelpButton);
    top->addWidget(ZoneColourPanel);
    top->addWidget(ZoneColourPanel2);
    top->addStretch();
    top->addWidget(DeleteAllSB);
    top->addWidget(OKSB);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(lengthPanel);
    sizes->addWidget(widthPanel);
    sizes->addLayout(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(numbers);
    layout->addLayout(sizes);

    // Every handler except Help's runs through platform::guarded with the message service.
    const auto guarded = [this](auto handler) { return platform::guarded(messages_, handler); };
    for (int i = 0; i < kMaxStairsDown; ++i)
        connect(SB[static_cast<std::size_t>(i)], &QAbstractButton::clicked, this,
                guarded([this, i] { NumberButtonClick(i + 1); }));
    connect(RemoveStairwellSB, &QAbstractButton::clicked, this,
            guarded([this] { RemoveStairwellSBClick(); }));
    connect(DeleteAllSB, &QAbstractButton::clicked, this, guarded([this] { DeleteAllSBClick(); }));
    connect(OKSB, &QAbstractButton::clicked, this, guarded([this] { OKSBClick(); }));
    connect(HelpButton, &QAbstractButton::clicked, this, [this] { HelpButtonClick(); });
    connect(HeightRG, &platform::RadioGroup::clicked, this, guarded([this] { HeightRGClick(); }));
    connect(WidthRG, &platform::RadioGroup::clicked, this, guarded([this] { WidthRGClick(); }));
    connect(HEdit, &platform::EditBox::changed, this, guarded([this] { HEditChange(); }));
    connect(WEdit, &platform::EditBox::changed, this, guarded([this] { WEditChange(); }));
}

int TStairForm::ShowModal() {
    FormShow();
    // When FormShow found nothing to show, the dialog never opens and the caller gets Rejected.
    return shown_ ? exec() : QDialog::Rejected;
}

void TStairForm::FormShow() {
    // CalcAllCommonArea runs on the model before the opening is started, because the start code
    // reads CommonFloorArea.
    CalcAllCommonArea(model_);
    shown_ = SetValues();
    if (!shown_) return;
    SetupNumberButtons();
    // Focus goes to WidthRG and then to HeightRG, so HeightRG ends up with it.
    WidthRG->setFocus();
    HeightRG->setFocus();
}

bool TStairForm::SetValues() {
    const StairOpenings::Start start = openings_.SetValues();
    // The message is warned even when an opening is shown, as when a new opening was made smaller
    // than the new-stairwell size.
    if (!start.Message.empty()) messages_.warn(QString::fromStdString(start.Message));
    if (start.Shown) showOpening();
    return start.Shown;
}

void TStairForm::showOpening() {
    const int upper = selection_.CurrentZone;
    const int lower = openings_.Work.Zone;
    // The lower zone comes from the record, so it is range-checked here. A zone out of range gets
    // a white panel and no Zones lookup.
    const bool lowerValid = lower >= 1 && lower <= model_.ZoneCount;
    ZoneColourPanel->setColour(model_.Zones(upper).Colour);
    ZoneColourPanel2->setColour(lowerValid ? model_.Zones(lower).Colour : 0xFFFFFF);
    setWindowTitle("Stair or Void " + QString::number(selection_.CurrentStair) + " from Zone " +
                   QString::number(upper) + " to " + QString::number(lower));
    LowerZoneLbl->setText(QString::number(lower));
    ComAreaLb->setText(fixed(openings_.CommonArea(), 2));
    AvailAreaLb->setText(fixed(openings_.AvailableStairArea, 2));
    showText(HEdit, fixed(openings_.Work.Length, 0));
    showText(WEdit, fixed(openings_.Work.Width, 0));
    // AlterHeight and AlterWidth set the presets, repaint and also save, so merely showing an
    // opening writes the working copy back to the model.
    AlterHeight();
    AlterWidth();
}

void TStairForm::SetupNumberButtons() {
    const int count = model_.Zones(selection_.CurrentZone).StairDownCount;
    for (int i = 0; i < kMaxStairsDown; ++i) {
        platform::SpeedButton* b = SB[static_cast<std::size_t>(i)];
        // Only the first StairDownCount buttons are visible, and the button of the opening shown
        // is held down.
        b->setVisible(i < count);
        b->setDown(i + 1 == selection_.CurrentStair);
    }
}

void TStairForm::ChangeStairs() {
    // CurrentStair is loaded into Work before the controls are refreshed from it.
    openings_.ChangeStairs();
    showOpening();
    SetupNumberButtons();
}

void TStairForm::SaveStairs() {
    openings_.SaveStairs();
}

void TStairForm::AlterHeight() {
    showPreset(HeightRG, openings_.Work.Length);
    DeleteAndDrawArea();
    SaveStairs();
}

void TStairForm::AlterWidth() {
    showPreset(WidthRG, openings_.Work.Width);
    DeleteAndDrawArea();
    SaveStairs();
}

void TStairForm::DeleteAndDrawArea() {
    PaintBox1->update();
    // Converts mm by mm to m², so 1500 by 900 gives 1.35 m².
    AreaLabel->setText(fixed(openings_.Work.Length * openings_.Work.Width / 1.0e6, 2) + " m\u00b2");
}

void TStairForm::OKSBClick() {
    // Sizes are already saved as they change. This final save and ClearStatus, when set, run
    // before accept closes the dialog.
    SaveStairs();
    if (ClearStatus) ClearStatus();
    accept();
}

void TStairForm::NumberButtonClick(int number) {
    // A number beyond the zone's openings is ignored. Otherwise the opening shown is saved before
    // CurrentStair moves, and then the new one is loaded.
    if (number > model_.Zones(selection_.CurrentZone).StairDownCount) return;
    SaveStairs();
    selection_.CurrentStair = number;
    ChangeStairs();
}

void TStairForm::RemoveStairwellSBClick() {
    // RemoveShown returns true when the zone has no opening left, and the dialog then closes.
    // Otherwise RemoveShown has already loaded the first opening, which the controls are refreshed
    // to show.
    if (openings_.RemoveShown()) {
        accept();
        return;
    }
    showOpening();
    SetupNumberButtons();
}

void TStairForm::DeleteAllSBClick() {
    // The openings of other zones are not shown here: they go only when the user says so.
    const std::vector<int> others = openings_.OtherUpperZones();
    // With no other zone holding openings, the removal goes ahead without a question. With some,
    // any answer but Yes cancels it.
    if (!others.empty() && messages_.confirm(allLevelsQuestion(others), false) != platform::Answer::Yes)
        return;
    // RemoveAll zeroes every zone's counts while the dialog stays open.
    openings_.RemoveAll();
}

QString TStairForm::sideRefusal(double length, double width, const char* tooLarge) const {
    // Only an opening of some area is held to the area and the plan shared with the zone below.
    if (length <= 0.0 || width <= 0.0) return {};
    // The area is checked first, with 1e-9 m² of slack for rounding. With 2.0 m² available, 1500
    // by 1400 mm (2.1 m²) is refused with `tooLarge`, while 1500 by 1300 mm (1.95 m²) goes on to
    // the layout test.
    if (length * width / 1.0e6 > openings_.AvailableStairArea + 1e-9) return tooLarge;
    // Layout is tested only after the area passes, against the zones of the opening shown.
    if (!openings_.LaidOut(length, width))
        return QString::fromStdString(
            StairwellDoesNotFit(selection_.CurrentZone, openings_.Work.Zone, length, width));
    return {};
}

void TStairForm::takeSide(platform::EditBox* box, platform::RadioGroup* group, bool length, double value,
                          const char* tooLarge) {
    // `side` refers into Work, so assigning to it changes the working copy that the paint box
    // draws.
    double& side = length ? openings_.Work.Length : openings_.Work.Width;
    const double other = length ? openings_.Work.Width : openings_.Work.Length;
    const QString refusal =
        length ? sideRefusal(value, other, tooLarge) : sideRefusal(other, value, tooLarge);
    if (!refusal.isEmpty()) {
        // Refused: the side keeps its size, and the box and the presets show it again.
        messages_.warn(refusal);
        showText(box, fixed(side, 0));
        showPreset(group, side);
        return;
    }
    // When accepted, the box is rewritten with no decimals and the matching preset, if any, is
    // selected, both with signals blocked.
    side = value;
    showText(box, fixed(side, 0));
    showPreset(group, side);
    DeleteAndDrawArea();
    // The new size is written at once to the opening and its mirror.
    SaveStairs();
}

void TStairForm::HeightRGClick() {
    const int item = HeightRG->itemIndex();
    // itemIndex is -1 when no item is chosen; otherwise it indexes kPresetSizes directly.
    if (item >= 0) takeSide(HEdit, HeightRG, true, kPresetSizes[static_cast<std::size_t>(item)], kTooLong);
}

void TStairForm::WidthRGClick() {
    const int item = WidthRG->itemIndex();
    if (item >= 0) takeSide(WEdit, WidthRG, false, kPresetSizes[static_cast<std::size_t>(item)], kTooWide);
}

void TStairForm::HEditChange() {
    // When takeNumber yields no value, the working copy is left as it is.
    if (const std::optional<double> value = platform::takeNumber(HEdit, kStairSideLimits, messages_))
        takeSide(HEdit, HeightRG, true, *value, kTooLong);
}

void TStairForm::WEditChange() {
    if (const std::optional<double> value = platform::takeNumber(WEdit, kStairSideLimits, messages_))
        takeSide(WEdit, WidthRG, false, *value, kTooWide);
}

void TStairForm::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Escape all save and accept, so Escape never rejects the dialog. Other keys
    // go to platform::Dialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        OKSBClick();
        return;
    default:
        platform::Dialog::keyPressEvent(event);
    }
}

} // namespace pelmora
