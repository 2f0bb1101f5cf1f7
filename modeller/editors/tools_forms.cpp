/*
 * Provides the tools dialog and the two R value calculators it opens. TToolsForm only shows the
 * dialogs held in its pointer members: three modelessly, and the air gap one modally through exec.
 * MaterialRForm holds what both calculators share: on each show it rereads the material list from
 * the program folder and selects the first entry, then the chosen material and a thickness in
 * millimetres drive CalcR, which each derived form defines for its own result boxes. TSimpleRForm
 * shows R, C and conductivity for one layer, while TRValForm copies material R values into a
 * two-row top layer and a bottom layer and combines them with area shares and air films through
 * CalcTotR.
 */
#include "modeller/editors/tools_forms.h"

#include "modeller/editors/air_gap_form.h"
#include "modeller/editors/editor_controls.h"
#include "modeller/editors/sun_position_form.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// What the boxes take: a thickness in millimetres, an area share in whole percent, and R values of
// layers and air films, which are not negative.
constexpr const platform::NumberLimits& kThicknessLimits = platform::LimitsOf(platform::Box::LayerThickness);
// Ties the typed thickness limit to the spinner's top, which is also kMostThickness, so typing and
// stepping accept the same largest value.
static_assert(kThicknessLimits.max == MaterialRForm::kMostThickness);
constexpr platform::NumberLimits kPercentLimits{0.0, 100.0, false, true, " %"};
// R values and air film resistances are accepted from 0 to 1000.
constexpr platform::NumberLimits kResistanceLimits{0.0, 1000.0, false, false, " m²K/W"};

// Creates a named speed button with its caption and hover hint.
platform::SpeedButton* speedButton(QWidget* parent, const char* name, const QString& caption,
                                   const QString& hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    return b;
}

// Read-only boxes are plain EditBoxes and editable ones are NumberBoxes. The text is set here,
// before any signal is connected in the constructors, so no change handler sees these first
// values.
platform::EditBox* editBox(QWidget* parent, const char* name, const QString& text, bool readOnly = false) {
    auto* box = readOnly ? new platform::EditBox(parent) : new platform::NumberBox(parent);
    box->setObjectName(name);
    box->setText(text);
    box->setReadOnly(readOnly);
    box->setFixedWidth(90);
    return box;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// ---- The tools dialog ------------------------------------------------------------------------------

TToolsForm::TToolsForm(platform::Services& services, QWidget* parent) : Dialog(services.help, parent) {
    // Four buttons stacked at a minimum width of 200 px open the tools. Their clicks go through
    // guarded with the message service, but Close does not.
    setObjectName("ToolsForm");
    setWindowTitle(kCaption);
    setModal(false);
    SpeedButton1 = speedButton(this, "SpeedButton1", "Simple R and C Values", "Simple R and C Values");
    SpeedButton2 = speedButton(this, "SpeedButton2", "Compound R Calculations", "Compound R Calculations");
    SpeedButton3 = speedButton(this, "SpeedButton3", "Solar Position", "Solar Position");
    SpeedButton4 = speedButton(this, "SpeedButton4", "R Gap", "R Gap");
    CancelSB = speedButton(this, "CancelSB", "Close", "Close");
    auto* layout = new QVBoxLayout(this);
    for (platform::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setMinimumWidth(200);
        layout->addWidget(b);
    }
    layout->addSpacing(8);
    layout->addWidget(CancelSB, 0, Qt::AlignRight);
    auto& m = services.messages;
    connect(SpeedButton1, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { SpeedButton4Click(); }));
    connect(CancelSB, &QAbstractButton::clicked, this, [this] { CancelSBClick(); });
}

// Enter and Escape are swallowed here; every other key goes on to Dialog.
void TToolsForm::keyPressEvent(QKeyEvent* event) {
    // The tools stay beside the plan: Enter and Escape do not close them.
    if (platform::isEnterOrEscape(*event)) return;
    Dialog::keyPressEvent(event);
}

namespace {
// Shows a modeless dialog and brings it to the front with focus. A null pointer does nothing, so a
// tool that was never set leaves its button without effect.
void showModeless(QDialog* dialog) {
    if (!dialog) return;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
} // namespace

void TToolsForm::SpeedButton1Click() {
    showModeless(SimpleRForm);
}

void TToolsForm::SpeedButton2Click() {
    showModeless(RValForm);
}

void TToolsForm::SpeedButton3Click() {
    showModeless(SunPosForm);
}

void TToolsForm::SpeedButton4Click() {
    // The air gap tool runs modally, so exec returns only once it is closed; nothing happens while
    // the pointer is null.
    if (AirGapForm) AirGapForm->exec();
}

// ---- What both R value calculators share -----------------------------------------------------------

MaterialRForm::MaterialRForm(const std::filesystem::path& programFolder, platform::Services& services,
                             QWidget* parent)
    : Dialog(services.help, parent), messages_(services.messages), programFolder_(programFolder) {
    // Builds only the shared controls; each derived constructor places them in its own layout.
    setModal(false);
    ProductLB = new QListWidget(this);
    ProductLB->setObjectName("ProductLB");
    ProductLB->setToolTip("Select from product list");
    ProductLB->setMinimumWidth(260);
    MatNameLabel = namedLabel(this, "MatNameLabel");
    // Thickness starts at 0 mm; TSimpleRForm overwrites it with 20.
    ThickEB = editBox(this, "ThickEB", "0");
    // Whole millimetres from 0 to kMostThickness.
    UpDownThick = new platform::UpDown(0, kMostThickness, this);
    UpDownThick->setObjectName("UpDownThick");
    RvalueEB = editBox(this, "RvalueEB", {}, true);
    CancelSB = speedButton(this, "CancelSB", "Cancel", "Close");
    auto& m = services.messages;
    connect(ProductLB, &QListWidget::itemClicked, this, platform::guarded(m, [this] { ProductLBClick(); }));
    connect(ThickEB, &platform::EditBox::changed, this, platform::guarded(m, [this] { ThickEBChange(); }));
    connect(UpDownThick, &QSpinBox::valueChanged, this, platform::guarded(m, [this] { UpDownThickClick(); }));
    // Cancel only hides the calculator; the next show rereads the list and selects the first
    // material again.
    connect(CancelSB, &QAbstractButton::clicked, this, [this] { hide(); });
}

void MaterialRForm::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    FormShow();
}

// selected_ is 1-based, with 0 for none. Any value outside 1..size, including 0, gives nullptr,
// which both CalcR methods and transfer check for.
const RCMaterial* MaterialRForm::material() const {
    if (selected_ < 1 || selected_ > static_cast<int>(materials_.size())) return nullptr;
    return &materials_[static_cast<std::size_t>(selected_ - 1)];
}

void MaterialRForm::FormShow() {
    // Read on each show, so changes to the material file appear the next time the calculator
    // opens.
    RCPropsRead read = ReadRCProps(programFolder_);
    // A list that cannot be read whole is reported and the calculator keeps the list it had.
    if (read.error)
        messages_.error(QString::fromStdString(*read.error));
    else if (read.found)
        materials_ = std::move(read.materials);
    // The list and selection are rebuilt from materials_ even when the read failed, so the earlier
    // list shows again.
    ProductLB->clear();
    for (const RCMaterial& m : materials_) ProductLB->addItem(QString::fromStdString(m.Name));
    // The first material is preselected; an empty list leaves selected_ at 0, so material() is
    // null and the results stay blank.
    selected_ = materials_.empty() ? 0 : 1;
    if (selected_ != 0) {
        ProductLB->setCurrentRow(0);
        MatNameLabel->setText(QString::fromStdString(materials_.front().Name));
    } else {
        MatNameLabel->clear();
    }
    // TSimpleRForm sets thicknessOnShow_, so its box text is read and validated again; otherwise
    // CalcR runs with the stored thickness_.
    if (thicknessOnShow_)
        ThickEBChange();
    else
        CalcR();
}

// The row's text is looked up by name, so when two materials share a name, FirstMaterialNamed
// decides which one is used; a result of 0 keeps the earlier selection.
void MaterialRForm::ProductLBClick() {
    const QListWidgetItem* item = ProductLB->currentItem();
    if (!item) return;
    const int found = FirstMaterialNamed(materials_, item->text().toStdString());
    if (found == 0) return;
    selected_ = found;
    MatNameLabel->setText(item->text());
    CalcR();
}

// A refused value returns with thickness_ unchanged. An accepted one is written back with up to 10
// significant digits (20.50 becomes 20.5), and the spinner moves to the nearest whole millimetre
// without firing its own handler.
void MaterialRForm::ThickEBChange() {
    const std::optional<double> value = platform::takeNumber(ThickEB, kThicknessLimits, messages_);
    if (!value) return;
    thickness_ = *value;
    ThickEB->setText(QString::number(thickness_, 'g', 10));
    {
        const QSignalBlocker quiet(UpDownThick);
        UpDownThick->setValue(static_cast<int>(common::roundHalfEvenToInt(thickness_)));
    }
    CalcR();
}

// Writes the spinner value into the box right-aligned in a field of 4 characters; for example, 7
// becomes "   7".
void MaterialRForm::UpDownThickClick() {
    thickness_ = UpDownThick->value();
    ThickEB->setText(QString("%1").arg(thickness_, 4));
}

// ---- Simple R and C values -------------------------------------------------------------------------

TSimpleRForm::TSimpleRForm(const std::filesystem::path& programFolder, platform::Services& services,
                           QWidget* parent)
    : MaterialRForm(programFolder, services, parent) {
    setObjectName("SimpleRForm");
    setWindowTitle(kCaption);
    {
        // Blocked so the 20 mm default is not validated now; FormShow reads it through
        // ThickEBChange on each show.
        const QSignalBlocker designTime(ThickEB);
        ThickEB->setText("20");
    }
    thicknessOnShow_ = true;
    CvalueEB = editBox(this, "CvalueEB", {}, true);
    KLabel = namedLabel(this, "KLabel");
    auto* values = new QFormLayout;
    auto* thick = new QHBoxLayout;
    thick->addWidget(ThickEB);
    thick->addWidget(UpDownThick);
    thick->addWidget(new QLabel("mm", this));
    values->addRow("Thickness", thick);
    auto* r = new QHBoxLayout;
    r->addWidget(RvalueEB);
    r->addWidget(new QLabel("m².K/W", this));
    values->addRow("R Value=T/k", r);
    auto* c = new QHBoxLayout;
    c->addWidget(CvalueEB);
    c->addWidget(new QLabel("kJ/m².K", this));
    values->addRow("C Value", c);
    auto* k = new QHBoxLayout;
    k->addWidget(KLabel);
    k->addWidget(new QLabel("W/(m·K)", this));
    values->addRow("Conductivity k", k);
    auto* right = new QVBoxLayout;
    right->addWidget(MatNameLabel);
    right->addLayout(values);
    right->addStretch();
    right->addWidget(CancelSB, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ProductLB);
    layout->addLayout(right);
}

// R and C scale with thickness in millimetres divided by 1000: 20 mm with resistivity 25 gives R
// 0.5, and heat capacity is scaled the same way. Conductivity is the reciprocal of resistivity, so
// 25 gives 0.04.
void TSimpleRForm::CalcR() {
    const RCMaterial* m = material();
    // Without a material, all three results are cleared.
    if (!m) {
        RvalueEB->setText({});
        CvalueEB->setText({});
        KLabel->clear();
        return;
    }
    RvalueEB->setText(FixedBoxText(thickness() * m->Resistivity / 1000.0, 9, 4));
    CvalueEB->setText(FixedBoxText(thickness() * m->HeatCapacity / 1000.0, 9, 4));
    // A material of no resistivity has no finite conductivity to show.
    KLabel->setText(m->Resistivity == 0.0 ? QString() : FixedBoxText(1.0 / m->Resistivity, 8, 4));
}

// ---- Compound R ------------------------------------------------------------------------------------

TRValForm::TRValForm(const std::filesystem::path& programFolder, platform::Services& services,
                     QWidget* parent)
    : MaterialRForm(programFolder, services, parent) {
    setObjectName("RValForm");
    setWindowTitle(kCaption);
    Transfer1SB = speedButton(this, "Transfer1SB", "1", "Copy the material into row 1 of the top layer");
    Transfer2SB = speedButton(this, "Transfer2SB", "2", "Copy the material into row 2 of the top layer");
    Transfer3SB = speedButton(this, "Transfer3SB", "3", "Copy the material into the bottom layer");
    MatName1Label = namedLabel(this, "MatName1Label");
    MatName2Label = namedLabel(this, "MatName2Label");
    MatName3Label = namedLabel(this, "MatName3Label");
    Thick1Label = namedLabel(this, "Thick1Label");
    Thick2Label = namedLabel(this, "Thick2Label");
    Thick3Label = namedLabel(this, "Thick3Label");
    // Each layer row starts at R 0, row 1 takes the whole area at 100 % and row 2 none, and both
    // air films start at 0.12.
    R1EB = editBox(this, "R1EB", "0");
    R2EB = editBox(this, "R2EB", "0");
    R3EB = editBox(this, "R3EB", "0");
    Percent1EB = editBox(this, "Percent1EB", "100");
    // Row 2's share is a label rather than a box, because Percent1EBChange always derives it from
    // row 1.
    Percent2Label = namedLabel(this, "Percent2Label", "0");
    AirFilmTop = editBox(this, "AirFilmTop", "0.12");
    AirFilmBottom = editBox(this, "AirFilmBottom", "0.12");
    UL = namedLabel(this, "UL");
    LL = namedLabel(this, "LL");
    RAllLabel = namedLabel(this, "RAllLabel");
    RTopLabel = namedLabel(this, "RTopLabel");
    Image1 = namedLabel(this, "Image1");

    auto* choice = new QFormLayout;
    choice->addRow(MatNameLabel);
    auto* thick = new QHBoxLayout;
    thick->addWidget(ThickEB);
    thick->addWidget(UpDownThick);
    choice->addRow("Thickness mm", thick);
    choice->addRow("R Value", RvalueEB);
    auto* transfers = new QHBoxLayout;
    for (auto* b : {Transfer1SB, Transfer2SB, Transfer3SB}) transfers->addWidget(b);
    choice->addRow("Copy to row", transfers);

    // The grid columns are row name, material, thickness, R and area share; the bottom layer has
    // no share.
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel("Top Layer", this), 0, 0);
    rows->addWidget(new QLabel("Material", this), 0, 1);
    rows->addWidget(new QLabel("mm", this), 0, 2);
    rows->addWidget(new QLabel("R", this), 0, 3);
    rows->addWidget(new QLabel("Area %", this), 0, 4);
    rows->addWidget(new QLabel("1", this), 1, 0);
    rows->addWidget(MatName1Label, 1, 1);
    rows->addWidget(Thick1Label, 1, 2);
    rows->addWidget(R1EB, 1, 3);
    rows->addWidget(Percent1EB, 1, 4);
    rows->addWidget(new QLabel("2", this), 2, 0);
    rows->addWidget(MatName2Label, 2, 1);
    rows->addWidget(Thick2Label, 2, 2);
    rows->addWidget(R2EB, 2, 3);
    rows->addWidget(Percent2Label, 2, 4);
    rows->addWidget(new QLabel("Bottom Layer", this), 3, 0);
    rows->addWidget(MatName3Label, 3, 1);
    rows->addWidget(Thick3Label, 3, 2);
    rows->addWidget(R3EB, 3, 3);
    auto* films = new QFormLayout;
    films->addRow("Air Film Resistance (top)", AirFilmTop);
    films->addRow("Air Film Resistance (bottom)", AirFilmBottom);
    auto* results = new QFormLayout;
    results->addRow("Total R Upper Limit", UL);
    results->addRow("Total R Lower Limit", LL);
    results->addRow("Total R Value", RAllLabel);
    results->addRow("Equivalent R Value of Top Layer", RTopLabel);

    auto* right = new QVBoxLayout;
    right->addLayout(choice);
    right->addLayout(rows);
    right->addLayout(films);
    right->addLayout(results);
    right->addStretch();
    right->addWidget(CancelSB, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ProductLB);
    layout->addLayout(right);

    auto& m = services.messages;
    connect(Transfer1SB, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { Transfer1SBClick(); }));
    connect(Transfer2SB, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { Transfer2SBClick(); }));
    connect(Transfer3SB, &QAbstractButton::clicked, this,
            platform::guarded(m, [this] { Transfer3SBClick(); }));
    connect(Percent1EB, &platform::EditBox::changed, this,
            platform::guarded(m, [this] { Percent1EBChange(); }));
    // The five R and air film boxes share one handler; each connection captures its own box, so
    // the box that changed is the one validated.
    for (platform::EditBox* box : {R1EB, R2EB, R3EB, AirFilmTop, AirFilmBottom})
        connect(box, &platform::EditBox::changed, this,
                platform::guarded(m, [this, box] { RBoxChange(box); }));
}

// Only the chosen material's R is shown here; the layer totals come from CalcTotR, which reads the
// row boxes and does not use the selection.
void TRValForm::CalcR() {
    const RCMaterial* m = material();
    RvalueEB->setText(m ? FixedBoxText(thickness() * m->Resistivity / 1000.0, 9, 4) : QString());
}

// row indexes the three arrays and must be 0, 1 or 2, meaning row 1, row 2 and the bottom layer.
void TRValForm::transfer(int row) {
    QLabel* names[] = {MatName1Label, MatName2Label, MatName3Label};
    QLabel* thicknesses[] = {Thick1Label, Thick2Label, Thick3Label};
    platform::EditBox* values[] = {R1EB, R2EB, R3EB};
    // Without a material there is no R value to copy.
    if (!material()) return;
    // Copies the shown name, the thickness text as typed and the R text trimmed of surrounding
    // spaces, so the row matches what the chooser shows.
    names[row]->setText(MatNameLabel->text());
    thicknesses[row]->setText(ThickEB->text());
    values[row]->setText(RvalueEB->text().trimmed());
}

void TRValForm::Percent1EBChange() {
    const std::optional<double> p1 = platform::takeNumber(Percent1EB, kPercentLimits, messages_);
    if (!p1) return;
    // Row 2 gets what remains of 100 after row 1 is cut to a whole number: 70 gives 30, and 62.5
    // gives 38.
    Percent2Label->setText(QString::number(100 - static_cast<int>(*p1)));
    CalcTotR();
}

void TRValForm::RBoxChange(platform::EditBox* box) {
    // Totals are recomputed only when the edited box holds an accepted R value; a refused one
    // leaves the results as they were.
    if (platform::takeNumber(box, kResistanceLimits, messages_)) CalcTotR();
}

// Reads all seven boxes afresh, so the result does not depend on which one changed.
void TRValForm::CalcTotR() {
    CompoundLayers layers;
    // Pairs each box's text with the CompoundLayers field it fills, through a reference, so one
    // loop fills them all.
    struct Box {
        const QString text;
        double& value;
    };
    const Box boxes[] = {{R1EB->text(), layers.R1},          {R2EB->text(), layers.R2},
                         {R3EB->text(), layers.R3},          {AirFilmTop->text(), layers.Ft},
                         {AirFilmBottom->text(), layers.Fb}, {Percent1EB->text(), layers.p1},
                         {Percent2Label->text(), layers.p2}};
    // Every box holds a number its typing was judged by.
    for (const Box& box : boxes) box.value = ReadNumber(box.text.toStdString()).value_or(0.0);
    // The namespace qualifier calls the free function rather than this member of the same name.
    const std::optional<CompoundR> r = pelmora::CalcTotR(layers);
    // Shares or paths that give a limit no value leave the results blank.
    UL->setText(r ? FixedBoxText(r->Upper, 9, 4) : QString());
    LL->setText(r ? FixedBoxText(r->Lower, 9, 4) : QString());
    RAllLabel->setText(r ? FixedBoxText(r->Total, 9, 4) : QString());
    RTopLabel->setText(r ? FixedBoxText(r->TopLayer, 9, 4) : QString());
}

} // namespace pelmora
