/*
 * A modal calculator for the thermal resistance of an air gap, upward and downward, from two
 * surface emittances, the gap width, the tilt and whether the gap is vented. Each emittance and
 * the gap has a typed box, a scroll bar and a row of presets, kept in step by their handlers.
 * Per-control editing flags stop a bar moved by its box from writing back over the typed value.
 * Recalculate clamps the inputs and shows the effective emittance. It then asks the HouseModel,
 * whose coefficient table FormShow reads at each showing, for both resistances, and shows them as
 * text and as ResistanceBars lengths.
 */
#include "modeller/editors/air_gap_form.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/rounding.h"
#include "modeller/editors/editor_controls.h"
#include "modeller/model/building_physics.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace pelmora {

namespace {

// Same order as the items of E1RG and E2RG, so a radio index is an index here.
constexpr std::array<double, 4> kEmittancePresets{0.05, 0.1, 0.3, 0.9};
// Whole millimetres in GapRG's item order, which lets GEditChange match a typed gap by exact
// equality.
constexpr std::array<double, 4> kGapPresets{13.0, 20.0, 40.0, 90.0};       // mm
// Index 0 is "Vertical" (90°) and index 4 is "Horizontal" (0°), as in RadioGroup2.
constexpr std::array<double, 5> kTiltPresets{90.0, 67.0, 45.0, 22.0, 0.0}; // degrees
// What the coefficient table covers, and so what the boxes take.
constexpr double kLeastEmittance = 0.05, kMostEmittance = 0.9;
constexpr platform::NumberLimits kEmittanceLimits{kLeastEmittance, kMostEmittance, false, false, ""};
// Shared with the gap box's own check, and used again by Recalculate's clamp.
constexpr const platform::NumberLimits& kGapLimits = platform::LimitsOf(platform::Box::AirGapWidth);

// Every bar runs 0..90. An emittance bar's position is the emittance times 100, so 5..90 covers
// 0.05..0.9, and the gap bar's position is the gap in mm.
QScrollBar* scrollBar(QWidget* parent, const char* name, int small, int large) {
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(0, 90);
    s->setSingleStep(small);
    s->setPageStep(large);
    s->setMinimumWidth(140);
    return s;
}

// Read-only boxes show results and are plain EditBoxes; the editable ones are NumberBoxes, which
// takeNumber reads.
platform::EditBox* editBox(QWidget* parent, const char* name, bool readOnly = false) {
    auto* b = readOnly ? new platform::EditBox(parent) : new platform::NumberBox(parent);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    b->setFixedWidth(60);
    return b;
}

// Holds back valueChanged, so the bar's handler does not run and overwrite the value that placed
// it.
void setQuietly(QScrollBar* bar, int position) {
    const QSignalBlocker quiet(bar);
    bar->setValue(position);
}

} // namespace

// ---- The resistance bars ---------------------------------------------------------------------------

// The bars stand on a line kBarAxis px from the top, up over it and down under it, with room for
// the largest resistances the table gives: about 0.72 m²K/W up, 2.09 down (kLongestDown px).
constexpr int kBarAxis = 80;
// Bar lengths are resistance × 100 truncated, so 2.09 m²K/W down gives 209 px, within 210; 0.72 up
// gives 72 px, within kBarAxis.
constexpr int kLongestDown = 210;

ResistanceBars::ResistanceBars(QWidget* parent) : QWidget(parent) {
    // 80 + 210 + 1 = 291 px tall, so the bottom edge of the longest down bar still lies inside the
    // widget.
    setFixedSize(30, kBarAxis + kLongestDown + 1);
}

// Lengths are in pixels; update() schedules a repaint with them.
void ResistanceBars::setLengths(int up, int down) {
    up_ = up;
    down_ = down;
    update();
}

void ResistanceBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::blue);
    // The up bar is blue and rises from the axis; the down bar below is red.
    p.drawRect(QRect(QPoint(0, kBarAxis - up_), QPoint(20, kBarAxis)));
    p.setBrush(Qt::red);
    p.drawRect(QRect(QPoint(0, kBarAxis), QPoint(20, kBarAxis + down_)));
}

// ---- The calculator --------------------------------------------------------------------------------

TAirGapForm::TAirGapForm(const std::filesystem::path& programFolder, platform::Services& services,
                         QWidget* parent)
    : Dialog(services.help, parent), model_(std::make_unique<HouseModel>()), messages_(services.messages) {
    model_->RootDir = programFolder.string();
    setObjectName("AirGapForm");
    setWindowTitle(kCaption);
    setModal(true);
    E1edit = editBox(this, "E1edit");
    E2edit = editBox(this, "E2edit");
    EffEmit = editBox(this, "EffEmit", true);
    GEdit = editBox(this, "GEdit");
    AngleEdit = editBox(this, "AngleEdit");
    Edit1 = editBox(this, "Edit1", true);
    Edit2 = editBox(this, "Edit2", true);
    E1scroll = scrollBar(this, "E1scroll", 5, 10);
    E2scroll = scrollBar(this, "E2scroll", 5, 10);
    GapScroll = scrollBar(this, "GapScroll", 1, 10);
    E1RG = new platform::RadioGroup("", {"0.05", "0.1", "0.3", "0.9"}, this, 2);
    E1RG->setObjectName("E1RG");
    E2RG = new platform::RadioGroup("", {"0.05", "0.1", "0.3", "0.9"}, this, 2);
    E2RG->setObjectName("E2RG");
    GapRG = new platform::RadioGroup("", {"13 mm", "20 mm", "40 mm", "90 mm"}, this, 2);
    GapRG->setObjectName("GapRG");
    RadioGroup2 = new platform::RadioGroup("", {"Vertical", "67°", "45°", "22°", "Horizontal"}, this);
    RadioGroup2->setObjectName("RadioGroup2");
    RadioGroup3 = new platform::RadioGroup("Air Movement", {"Unvented", "Vented"}, this);
    RadioGroup3->setObjectName("RadioGroup3");
    // The tilt's text, drawing and grabbing live in tilt_. Its redraw callback goes through
    // tiltRedrawn, which copies the angle into AngleEdit and recalculates.
    tilt_.LowSlope = 0.0;
    tilt_.UseLimits(platform::LimitsOf(platform::Box::AirGapTilt));
    tilt_.GrabDistance = 20;
    tilt_.OnRedraw = [this] { tiltRedrawn(); };
    PaintBoxTilt = new SlopePaintBox(tilt_, this);
    PaintBoxTilt->setObjectName("PaintBoxTilt");
    PaintBox1 = new ResistanceBars(this);
    PaintBox1->setObjectName("PaintBox1");
    CancelSB = new platform::SpeedButton("Close", "Close", this);
    CancelSB->setObjectName("CancelSB");
    {
        // Unvented until the user chooses otherwise.
        const QSignalBlocker quiet(RadioGroup3);
        RadioGroup3->setItemIndex(0);
    }

    auto group = [this](const QString& title, std::initializer_list<QWidget*> widgets) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        for (QWidget* w : widgets) l->addWidget(w);
        return box;
    };
    auto* emittances = new QHBoxLayout;
    emittances->addWidget(group("Emittance Surface 1", {E1edit, E1scroll, E1RG}));
    emittances->addWidget(group("Emittance Surface 2", {E2edit, E2scroll, E2RG}));
    auto* effective = new QFormLayout;
    effective->addRow("Effective Emittance", EffEmit);
    auto* gapAndTilt = new QHBoxLayout;
    gapAndTilt->addWidget(group("Air Gap (mm)", {GEdit, GapScroll, GapRG}));
    auto* tiltBox = new QGroupBox("Tilt", this);
    auto* tilt = new QGridLayout(tiltBox);
    tilt->addWidget(PaintBoxTilt, 0, 0, 2, 1);
    tilt->addWidget(AngleEdit, 0, 1);
    tilt->addWidget(new QLabel("degrees", tiltBox), 0, 2);
    tilt->addWidget(RadioGroup2, 1, 1, 1, 2);
    gapAndTilt->addWidget(tiltBox);
    auto* resistance = new QGroupBox("Resistance", this);
    auto* r = new QGridLayout(resistance);
    r->addWidget(new QLabel("Up", resistance), 0, 0);
    r->addWidget(Edit1, 0, 1);
    r->addWidget(new QLabel("Down", resistance), 1, 0);
    r->addWidget(Edit2, 1, 1);
    r->addWidget(PaintBox1, 0, 2, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RadioGroup3);
    bottom->addWidget(resistance);
    bottom->addStretch();
    bottom->addWidget(CancelSB, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(emittances);
    layout->addLayout(effective);
    layout->addLayout(gapAndTilt);
    layout->addLayout(bottom);

    auto& m = services.messages;
    connect(E1edit, &platform::EditBox::changed, this, platform::guarded(m, [this] { E1editChange(); }));
    connect(E2edit, &platform::EditBox::changed, this, platform::guarded(m, [this] { E2editChange(); }));
    connect(E1scroll, &QScrollBar::valueChanged, this, platform::guarded(m, [this] { E1scrollChange(); }));
    connect(E2scroll, &QScrollBar::valueChanged, this, platform::guarded(m, [this] { E2scrollChange(); }));
    connect(E1RG, &platform::RadioGroup::clicked, this, platform::guarded(m, [this] { E1RGClick(); }));
    connect(E2RG, &platform::RadioGroup::clicked, this, platform::guarded(m, [this] { E2RGClick(); }));
    connect(GEdit, &platform::EditBox::changed, this, platform::guarded(m, [this] { GEditChange(); }));
    connect(GapScroll, &QScrollBar::valueChanged, this, platform::guarded(m, [this] { GapScrollChange(); }));
    connect(GapRG, &platform::RadioGroup::clicked, this, platform::guarded(m, [this] { GapRGClick(); }));
    connect(AngleEdit, &platform::EditBox::changed, this,
            platform::guarded(m, [this] { AngleEditChange(); }));
    connect(RadioGroup2, &platform::RadioGroup::clicked, this,
            platform::guarded(m, [this] { RadioGroup2Click(); }));
    connect(RadioGroup3, &platform::RadioGroup::clicked, this,
            platform::guarded(m, [this] { RadioGroup3Click(); }));
    // Mouse events go straight to tilt_, without the guarded wrapper the other handlers use.
    connect(PaintBoxTilt, &SlopePaintBox::mouseDown, this,
            [this](int x, int y) { tilt_.PaintBoxTiltMouseDown(x, y); });
    connect(PaintBoxTilt, &SlopePaintBox::mouseMove, this,
            [this](int x, int y) { tilt_.PaintBoxTiltMouseMove(x, y); });
    connect(PaintBoxTilt, &SlopePaintBox::mouseUp, this, [this] { tilt_.PaintBoxTiltMouseUp(); });
    connect(CancelSB, &QAbstractButton::clicked, this, [this] { CancelSBClick(); });
}

// Centred on the primary screen's available area when there is one; the inputs are then reset.
void TAirGapForm::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TAirGapForm::FormShow() {
    // The coefficient table is read again at every showing.  Without it there is nothing to compute
    // with: the file is named in an error box and the results stay blank rather than show zeros.
    try {
        // This read comes first so that the Recalculate at the end knows from tableRead_ whether
        // results can be shown.
        ReadBestFitFile(*model_);
        tableRead_ = true;
    } catch (const std::exception& e) {
        tableRead_ = false;
        messages_.error(QString::fromStdString(e.what()));
    }
    g_ = 90.0;
    GEdit->setText("90");
    // Bars are placed quietly so their handlers cannot replace the defaults just set: a 90 mm gap,
    // 0.05 and 0.9.
    setQuietly(GapScroll, 90);
    e1_ = 0.05;
    E1edit->setText(FixedBoxText(e1_, 0, 2));
    setQuietly(E1scroll, 5);
    e2_ = 0.9;
    E2edit->setText(FixedBoxText(e2_, 0, 2));
    setQuietly(E2scroll, 90);
    {
        const QSignalBlocker quiet(RadioGroup2);
        // The selection is cleared with signals held before the unblocked choice of Horizontal
        // below, so that choice is made afresh at each showing.
        RadioGroup2->setItemIndex(-1);
    }
    t_ = 0.0;
    RadioGroup2->setItemIndex(4); // "Horizontal"
    // Runs even when the table failed, so the effective emittance is shown and the results are
    // blanked.
    Recalculate();
}

// surface is 1 or 2 and picks that surface's box, bar and presets. A typed 0.3 moves the bar to
// 30, selects preset index 2 and recalculates.
void TAirGapForm::emittanceEditChange(int surface) {
    platform::EditBox* box = surface == 1 ? E1edit : E2edit;
    QScrollBar* bar = surface == 1 ? E1scroll : E2scroll;
    platform::RadioGroup* presets = surface == 1 ? E1RG : E2RG;
    // A value outside the table is refused: the calculator keeps computing with the last one.
    const std::optional<double> value = platform::takeNumber(box, kEmittanceLimits, messages_);
    if (!value) return;
    // The flag is raised while the bar is moved, so emittanceScrollChange returns at once. It is
    // then restored, not cleared, in case this runs nested.
    bool& editing = emittanceEditing_[surface - 1];
    const bool wasEditing = editing;
    editing = true;
    emittance(surface) = *value;
    // Half to even: 0.125 gives 12.5, which becomes position 12.
    bar->setValue(static_cast<int>(common::roundHalfEvenToInt(*value * 100.0)));
    int preset = -1;
    for (std::size_t i = 0; i < kEmittancePresets.size(); ++i)
        if (std::fabs(kEmittancePresets[i] - emittance(surface)) < 0.0005) preset = static_cast<int>(i);
    // -1 deselects every preset when the value matches none.
    presets->setItemIndex(preset);
    Recalculate();
    editing = wasEditing;
}

// A position under 5 is pinned to 0.05, the least emittance, so position 3 shows "0.05" while
// position 37 gives 0.37.
void TAirGapForm::emittanceScrollChange(int surface) {
    // Moved by its box, the bar only follows the typed value, which is the one computed with.
    if (emittanceEditing_[surface - 1]) return;
    QScrollBar* bar = surface == 1 ? E1scroll : E2scroll;
    emittance(surface) = bar->value() / 100.0;
    platform::EditBox* box = surface == 1 ? E1edit : E2edit;
    if (bar->value() < 5) {
        emittance(surface) = 0.05;
        box->setText("0.05");
        return;
    }
    box->setText(FixedBoxText(emittance(surface), 0, 2));
}

void TAirGapForm::emittancePresetClick(int surface) {
    platform::RadioGroup* presets = surface == 1 ? E1RG : E2RG;
    const int item = presets->itemIndex();
    // -1 means nothing is selected and is ignored.
    if (item < 0) return;
    emittance(surface) = kEmittancePresets[static_cast<std::size_t>(item)];
    platform::EditBox* box = surface == 1 ? E1edit : E2edit;
    box->setText(FixedBoxText(emittance(surface), 4, 2));
    // Quietly, so emittanceScrollChange does not run for this move.
    setQuietly(surface == 1 ? E1scroll : E2scroll,
               static_cast<int>(common::roundHalfEvenToInt(emittance(surface) * 100.0)));
}

// Typing 40 moves the bar to 40 and selects the 40 mm preset; 20.5 rounds to position 20.
void TAirGapForm::GEditChange() {
    // A gap outside the table is refused: the calculator keeps computing with the last one.
    const std::optional<double> value = platform::takeNumber(GEdit, kGapLimits, messages_);
    if (!value) return;
    const bool wasEditing = gapEditing_;
    gapEditing_ = true;
    g_ = *value;
    GapScroll->setValue(static_cast<int>(common::roundHalfEvenToInt(*value)));
    int preset = -1;
    for (std::size_t i = 0; i < kGapPresets.size(); ++i)
        if (kGapPresets[i] == g_) preset = static_cast<int>(i);
    GapRG->setItemIndex(preset);
    Recalculate();
    gapEditing_ = wasEditing;
}

// Positions below 13 are pinned to 13 mm, the smallest preset.
void TAirGapForm::GapScrollChange() {
    // Moved by its box, the bar only follows the typed gap, which is the one computed with.
    if (gapEditing_) return;
    g_ = GapScroll->value();
    if (GapScroll->value() < 13) {
        g_ = 13.0;
        GEdit->setText("13");
        return;
    }
    GEdit->setText(FixedBoxText(g_, 0, 0));
}

void TAirGapForm::GapRGClick() {
    const int item = GapRG->itemIndex();
    if (item < 0) return;
    g_ = kGapPresets[static_cast<std::size_t>(item)];
    GEdit->setText(FixedBoxText(g_, 3, 0));
    // The presets are whole, so the cast loses nothing; the move is quiet for the same reason as
    // for the emittance bars.
    setQuietly(GapScroll, static_cast<int>(g_));
}

// Reached through tilt_'s OnRedraw. The box is written with signals held so AngleEditChange does
// not feed the text back to tilt_. A preset is selected only when t_ equals one exactly.
void TAirGapForm::tiltRedrawn() {
    {
        const QSignalBlocker quiet(AngleEdit);
        AngleEdit->setText(QString::fromStdString(tilt_.AngleEdit.Text()));
    }
    PaintBoxTilt->update();
    int preset = -1;
    for (std::size_t i = 0; i < kTiltPresets.size(); ++i)
        if (kTiltPresets[i] == t_) preset = static_cast<int>(i);
    RadioGroup2->setItemIndex(preset);
    Recalculate();
}

void TAirGapForm::AngleEditChange() {
    // The tilt box takes the typing: a number within 0..90 is drawn; anything else is refused and the
    // box shows the tilt again.
    tilt_.AngleEdit.SetText(AngleEdit->text().toStdString());
    // Held so that rewriting the box does not run this handler again.
    const QSignalBlocker quiet(AngleEdit);
    AngleEdit->setText(QString::fromStdString(tilt_.AngleEdit.Text()));
}

void TAirGapForm::RadioGroup2Click() {
    const int item = RadioGroup2->itemIndex();
    if (item < 0) return;
    t_ = kTiltPresets[static_cast<std::size_t>(item)];
    // The redraw asked of tilt_ here is what leads, through OnRedraw, to tiltRedrawn and so to
    // Recalculate.
    tilt_.DrawNew();
}

// With e1 0.05 and e2 0.9, E = 1 / (20 + 1.111 - 1) ≈ 0.0497.
void TAirGapForm::Recalculate() {
    // Every box takes only values within the table; these limits keep the scroll bars' within it.
    e1_ = std::clamp(e1_, kLeastEmittance, kMostEmittance);
    e2_ = std::clamp(e2_, kLeastEmittance, kMostEmittance);
    g_ = std::clamp(g_, kGapLimits.min, kGapLimits.max);
    E_ = 1.0 / (1.0 / e1_ + 1.0 / e2_ - 1.0);
    EffEmit->setText(FixedBoxText(E_, 4, 2));
    // With no table the resistances are left blank, not zero, and both bars are emptied.
    if (!tableRead_) {
        Edit1->setText(QString());
        Edit2->setText(QString());
        PaintBox1->setLengths(0, 0);
        return;
    }
    // The venting flag is 1 only for "Vented"; index 0 or no selection (-1) gives 0. The call
    // leaves its results in the model's AirGapResistanceUp and AirGapResistanceDown.
    AirGapResistance(*model_, RadioGroup3->itemIndex() == 1 ? 1 : 0, g_, e1_, e2_, t_);
    Ru_ = model_->AirGapResistanceUp;
    Rd_ = model_->AirGapResistanceDown;
    Edit1->setText(FixedBoxText(Ru_, 4, 3));
    Edit2->setText(FixedBoxText(Rd_, 4, 3));
    // Truncated, not rounded: 0.456 m²K/W draws 45 px.
    PaintBox1->setLengths(static_cast<int>(std::trunc(Ru_ * 100.0)),
                          static_cast<int>(std::trunc(Rd_ * 100.0)));
}

} // namespace pelmora
