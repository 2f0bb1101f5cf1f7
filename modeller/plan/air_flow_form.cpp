/*
 * Edits one zone's air-movement values on a working copy, `Work`, and writes them back only on OK.
 * `ShowModal` first runs `FormShow`, which loads `Work` from the current zone and puts it into the
 * shared panels. After that, each up-down or diameter handler writes its single value into `Work`
 * and echoes it in its box. The check boxes are read only in `OKSBClick`, which then stores the
 * whole copy into the zone. Cancel, Escape and closing the window leave the zone untouched. The
 * zone number is held by reference, so every call reads the zone current at that moment.
 */
#include "modeller/plan/air_flow_form.h"

#include "modeller/editors/editor_controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace pelmora {

namespace {

constexpr int kRateStep = 5; // air changes per hour per position of the rate's up-down

} // namespace

// Gives the percent with no decimals, or a dash when `SweptFanAreaPercent` gives no value.
QString SweptAreaText(std::optional<double> percent) {
    return percent ? QString::fromStdString(FixedText(*percent, 0)) : QString("-");
}

// `currentZone_` refers to the caller's selection rather than a copy, so one dialog built at
// start-up serves whichever zone is current when it opens.
TAirFlowForm::TAirFlowForm(HouseModel& model, platform::Services& services, const std::int32_t& currentZone,
                           QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), currentZone_(currentZone) {
    setObjectName("AirFlowForm");
    setModal(true);
    HelpButton = new platform::SpeedButton("Help", "Help", this);
    HelpButton->setObjectName("HelpButton");
    OKSB = new platform::SpeedButton("OK", "Close accepting changes", this);
    OKSB->setObjectName("OKSB");
    CancelSB = new platform::SpeedButton("Cancel", "Close without changes", this);
    CancelSB->setObjectName("CancelSB");
    ZoneColourPanel = new ColourPanel(this);
    ZoneColourPanel->setObjectName("ZoneColourPanel");
    ZoneColourPanel->setFixedSize(40, 24);
    Panels = new AirMovementPanels(this);
    // The panels keep this line hidden unless a dialog shows it; this dialog does, and refreshes
    // it through `showSweptArea`.
    Panels->SweptAreaLine->show();
    // Makes the four count boxes typable; a typed count moves its up-down, which reaches the same
    // handlers connected below.
    Panels->takeTypedCounts(services.messages);

    auto* top = new QHBoxLayout;
    top->addWidget(HelpButton);
    top->addWidget(ZoneColourPanel);
    top->addStretch();
    top->addWidget(OKSB);
    top->addWidget(CancelSB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Panels);
    layout->addStretch();

    AirMovementPanels* p = Panels;
    // `showValues` sets the up-downs with signals blocked, so these handlers run only on the
    // user's clicks or typed counts, never while the dialog loads.
    connect(p->CVUD, &QSpinBox::valueChanged, this, [this] { CVUDClick(); });
    connect(p->ExFanUD, &QSpinBox::valueChanged, this, [this] { ExFanUDClick(); });
    connect(p->DownLightsUD, &QSpinBox::valueChanged, this, [this] { DownLightsUDClick(); });
    connect(p->FanNumUD, &QSpinBox::valueChanged, this, [this] { FanNumUDClick(); });
    connect(p->ACUD, &QSpinBox::valueChanged, this, [this] { ACUDClick(); });
    connect(p->DiameterRG, &platform::RadioGroup::clicked, this, [this] { DiameterRGClick(); });
    connect(p->MechVent, &QCheckBox::clicked, this, [this] { MechVentClick(); });
    connect(OKSB, &QAbstractButton::clicked, this, [this] { OKSBClick(); });
    connect(CancelSB, &QAbstractButton::clicked, this, [this] { CancelSBClick(); });
    connect(HelpButton, &QAbstractButton::clicked, this, [this] { HelpButtonClick(); });
}

// Loading must come before `exec`; calling `exec` alone would show whatever `Work` held from the
// previous showing.
int TAirFlowForm::ShowModal() {
    FormShow();
    return exec();
}

void TAirFlowForm::showEvent(QShowEvent* event) {
    platform::Dialog::showEvent(event);
    // Focus is set after the base handler so it lands on the diameter group each time the dialog
    // appears.
    Panels->DiameterRG->setFocus();
}

void TAirFlowForm::FormShow() {
    const TZoneRec& zone = model_.Zones(currentZone_);
    // Keeps the width the user left but resets the height on every showing.
    resize(width(), kHeight);
    setWindowTitle("Air Flow for Z" + QString::number(currentZone_) + "  " +
                   QString::fromStdString(zone.Name));
    // Every later edit changes only this copy until OK stores it.
    Work = AirMovementValues::Of(zone);
    ZoneColourPanel->setColour(zone.Colour);
    Panels->showValues(Work);
    showSweptArea();
}

void TAirFlowForm::showSweptArea() {
    const TZoneRec& zone = model_.Zones(currentZone_);
    Panels->FanArea->setText(
        SweptAreaText(SweptFanAreaPercent(Work.CeilingFanCount, Work.FanDiameter, zone.FloorArea)));
    Panels->FloorAreaLB->setText(QString::fromStdString(FixedText(zone.FloorArea, 1)));
}

void TAirFlowForm::CVUDClick() {
    // The box is read-only unless typed counts are on, so it changes only through this echo.
    Work.VentCount = Panels->CVUD->value();
    Panels->CVEB->setText(QString::number(Work.VentCount));
}

void TAirFlowForm::ExFanUDClick() {
    Work.ExhaustFanCount = Panels->ExFanUD->value();
    Panels->ExhaustFanEB->setText(QString::number(Work.ExhaustFanCount));
}

void TAirFlowForm::DownLightsUDClick() {
    Work.DownlightCount = Panels->DownLightsUD->value();
    Panels->DownLightEB->setText(QString::number(Work.DownlightCount));
}

void TAirFlowForm::FanNumUDClick() {
    Work.CeilingFanCount = Panels->FanNumUD->value();
    Panels->FanNumEB->setText(QString::number(Work.CeilingFanCount));
    // The fan count enters the swept-area percent, unlike the other three counts.
    showSweptArea();
}

void TAirFlowForm::ACUDClick() {
    // The up-down holds a position, not a rate. For example, position 3 stores and shows 15.
    Work.MechVentRate = Panels->ACUD->value() * kRateStep;
    Panels->ACEB->setText(QString::number(Work.MechVentRate));
}

void TAirFlowForm::DiameterRGClick() {
    const int item = Panels->DiameterRG->itemIndex();
    // An index of -1 means no diameter is chosen (`showValues` passes through -1). Returning keeps
    // the previous diameter and avoids indexing the table with -1.
    if (item < 0) return;
    Work.FanDiameter = kFanDiameters[static_cast<std::size_t>(item)];
    showSweptArea();
}

void TAirFlowForm::MechVentClick() {
    // Only shows or hides the rate controls; the check itself reaches `Work` at OK.
    Panels->ACPanel->setVisible(Panels->MechVent->isChecked());
}

void TAirFlowForm::OKSBClick() {
    // A refused count keeps the dialog open to show the count kept.
    if (!platform::endTyping(this)) return;
    // The check boxes have no handlers, so their state is taken only here, just before the copy is
    // stored.
    Work.InsectScreens = Panels->InsectCB->isChecked();
    Work.DraughtSeals = Panels->DraughtCB->isChecked();
    Work.UnsealedChimney = Panels->ChimneyCB->isChecked();
    Work.GasHeaterVent = Panels->GasCB->isChecked();
    Work.MechVentOn = Panels->MechVent->isChecked();
    // Writes the whole working copy, including the counts set by the handlers, into the zone
    // current now.
    Work.StoreIn(model_.Zones(currentZone_));
    accept();
}

void TAirFlowForm::CancelSBClick() {
    reject();
}

void TAirFlowForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Enter goes through `OKSBClick`, so a count still being typed is judged first and a refusal
    // keeps the dialog open.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OKSBClick();
        return;
    case Qt::Key_Escape:
        CancelSBClick();
        return;
    default:
        platform::Dialog::keyPressEvent(event);
    }
}

} // namespace pelmora
