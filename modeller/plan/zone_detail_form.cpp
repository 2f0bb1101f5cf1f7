/*
 * Shows one zone's name, type, heat and cool ticks, colour, floor area and glass ratio in a modal
 * dialog, and opens the element editors and other dialogs that suit the zone. ShowModal refills
 * every widget from the model through FormShow before exec, so each showing starts from the stored
 * zone. Edits stay in the widgets and in panelColour_ until OKSBClick checks the name and writes
 * name, type and ticks into the zone; the chosen colour is handed back in ZoneDetailColour rather
 * than written to the zone here. The editor forms and the report callback are checked for being
 * set: an unset one leaves its button disabled and a click on it does nothing.
 */
#include "modeller/plan/zone_detail_form.h"

#include "modeller/platform/message_service.h"

#include "modeller/editors/editor_controls.h"
#include "modeller/plan/air_flow_form.h"
#include "modeller/plan/stair_form.h"
#include "modeller/platform/application.h"
#include "modeller/platform/controls.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>

namespace pelmora {

namespace {

// Each button is owned by the dialog through its parent and carries its object name; all share one
// minimum width so the rows of buttons look alike.
platform::SpeedButton* button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    b->setMinimumWidth(110);
    return b;
}

} // namespace

// Only builds and wires the widgets; the zone itself is read from the model when the dialog is
// shown, not here.
TZoneDetailForm::TZoneDetailForm(HouseModel& model, platform::Services& services,
                                 const std::int32_t& currentZone, QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), messages_(services.messages),
      currentZone_(currentZone) {
    setObjectName("ZoneDetailForm");
    setModal(true);
    ZoneNameEdit = new QLineEdit(this);
    ZoneNameEdit->setObjectName("ZoneNameEdit");
    platform::selectAllOnFocusClick(ZoneNameEdit);
    ZoneTypeCB = new QComboBox(this);
    ZoneTypeCB->setObjectName("ZoneTypeCB");
    // The combo's item index is the zone type number, which FormShow and OKSBClick both rely on.
    for (std::string_view name : kZoneTypeNames) ZoneTypeCB->addItem(platform::Utf8(name));
    Hcb = new QCheckBox("Heat", this);
    Hcb->setObjectName("Hcb");
    Ccb = new QCheckBox("Cool", this);
    Ccb->setObjectName("Ccb");
    ZoneColourPanel = new ColourPanel(this);
    ZoneColourPanel->setObjectName("ZoneColourPanel");
    ZoneColourPanel->setFixedSize(40, 24);
    AreaLabel = new QLabel(this);
    AreaLabel->setObjectName("AreaLabel");
    GlassLabel = new QLabel(this);
    GlassLabel->setObjectName("GlassLabel");

    SBFloor = button(this, "SBFloor", "Floor", "Floor to the Outside");
    SBCeiling = button(this, "SBCeiling", "Ceiling", "Ceiling to Roof");
    SBRoof = button(this, "SBRoof", "Roof", "Roof");
    InBetweenFloorButton = button(this, "InBetweenFloorButton", "Ceiling Between", "Ceiling Between Levels");
    IntFloorCoverSB = button(this, "IntFloorCoverSB", "Floor Covering", "Floor Covering Between Levels");
    SBSkylight = button(this, "SBSkylight", "Skylight", "Skylight");
    StairWellSB = button(this, "StairWellSB", "Stairwell", "Stairwell Down");
    SBAirFlow = button(this, "SBAirFlow", "Air Flow", "Air Flow");
    SBZoneInfo = button(this, "SBZoneInfo", "Report", "Detailed Report");
    ApplianceSB = button(this, "ApplianceSB", "Appliances", "Appliances");
    WaterSB = button(this, "WaterSB", "Water", "Water");
    HelpButton = button(this, "HelpButton", "Help", "Help");
    OKSB = button(this, "OKSB", "OK", "Close accepting changes");

    auto* fields = new QFormLayout;
    fields->addRow("Zone Name", ZoneNameEdit);
    fields->addRow("Zone Type", ZoneTypeCB);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(Hcb);
    ticks->addWidget(Ccb);
    ticks->addStretch();
    ticks->addWidget(new QLabel("Colour", this));
    ticks->addWidget(ZoneColourPanel);
    fields->addRow(ticks);
    fields->addRow(AreaLabel);
    fields->addRow(GlassLabel);
    // Rows of buttons: the elements to the outside, those between levels, and the other dialogs.  A
    // hidden button leaves no gap.
    const auto row = [](std::initializer_list<platform::SpeedButton*> buttons) {
        auto* line = new QHBoxLayout;
        for (platform::SpeedButton* b : buttons) line->addWidget(b);
        line->addStretch();
        return line;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(HelpButton);
    top->addStretch();
    top->addWidget(OKSB);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(row({SBFloor, SBCeiling, SBRoof, SBSkylight}));
    layout->addLayout(row({InBetweenFloorButton, IntFloorCoverSB, StairWellSB}));
    layout->addLayout(row({SBAirFlow, SBZoneInfo, ApplianceSB, WaterSB}));

    // Asks for a colour starting from the given one; a cancelled dialog gives an invalid QColor
    // and so no value, leaving the panel as it was. A chosen colour is packed by Rgb as
    // 0x00BBGGRR.
    ColorDialog1 = [this](std::int32_t current) -> std::optional<std::int32_t> {
        const QColor chosen = QColorDialog::getColor(ColourOf(current), this, "Colour");
        if (!chosen.isValid()) return std::nullopt;
        return Rgb(chosen.red(), chosen.green(), chosen.blue());
    };

    // Connects a button's click to a member handler, wrapped by platform::guarded with the message
    // service; every button below is wired through it.
    const auto on = [this](platform::SpeedButton* b, void (TZoneDetailForm::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                platform::guarded(messages_, [this, handler] { (this->*handler)(); }));
    };
    on(SBFloor, &TZoneDetailForm::SBFloorClick);
    on(SBCeiling, &TZoneDetailForm::SBCeilingClick);
    on(SBRoof, &TZoneDetailForm::SBRoofClick);
    on(InBetweenFloorButton, &TZoneDetailForm::InBetweenFloorButtonClick);
    on(IntFloorCoverSB, &TZoneDetailForm::IntFloorCoverSBClick);
    on(SBSkylight, &TZoneDetailForm::SBSkylightClick);
    on(StairWellSB, &TZoneDetailForm::StairWellSBClick);
    on(SBAirFlow, &TZoneDetailForm::SBAirFlowClick);
    on(SBZoneInfo, &TZoneDetailForm::SBZoneInfoClick);
    on(ApplianceSB, &TZoneDetailForm::ApplianceSBClick);
    on(WaterSB, &TZoneDetailForm::WaterSBClick);
    on(OKSB, &TZoneDetailForm::OKSBClick);
    on(HelpButton, &TZoneDetailForm::HelpButtonClick);
    // activated is emitted for the user's pick in the list, not for setCurrentIndex, so only a
    // real choice resets the colour and the ticks.
    connect(ZoneTypeCB, &QComboBox::activated, this, [this] { ZoneTypeCBChange(); });
    connect(ZoneColourPanel, &ColourPanel::clicked, this, [this] { ZoneColourPanelClick(); });
}

// FormShow runs before exec on every call, so a reopened dialog drops whatever was left in its
// widgets from an earlier showing.
int TZoneDetailForm::ShowModal() {
    FormShow();
    return exec();
}

void TZoneDetailForm::FormShow() {
    const TZoneRec& zone = model_.Zones(currentZone_);
    setWindowTitle("Details for Zone " + QString::number(currentZone_) + "  " +
                   QString::fromStdString(zone.Name));
    // A dialog closed by its window's close box hands back the colour the zone has.
    ZoneDetailColour = zone.Colour;
    panelColour_ = zone.Colour;
    ZoneColourPanel->setColour(zone.Colour);
    {
        // Holds back the combo's signals while the stored type is set. A type outside
        // 0..kZoneTypeCount-1 shows no selection (index -1), which OKSBClick then leaves unstored.
        const QSignalBlocker block(ZoneTypeCB);
        ZoneTypeCB->setCurrentIndex(zone.ZoneType >= 0 && zone.ZoneType < kZoneTypeCount ? zone.ZoneType
                                                                                         : -1);
    }
    ZoneNameEdit->setText(QString::fromStdString(zone.Name));
    // The name shown is selected, so that a name typed replaces it.
    ZoneNameEdit->setFocus();
    ZoneNameEdit->selectAll();
    Hcb->setChecked(zone.Heated);
    Ccb->setChecked(zone.Cooled);
    AreaLabel->setText("Floor Area " + QString::fromStdString(FixedText(zone.FloorArea, 1)) + " m\u00b2");
    // A zone with no floor area has no ratio and shows "-" in place of the figure.
    const std::optional<double> ratio = GlassToFloorRatio(model_, currentZone_);
    GlassLabel->setText("Glass to Floor Ratio " +
                        (ratio ? QString::fromStdString(FixedText(*ratio, 1)) : QString("-")) + " %");
    ShowButtons();
}

void TZoneDetailForm::ShowButtons() {
    // The element buttons are shown only where ElementButtonsFor says they suit the zone, and
    // enabled only when their editor form is set; the four other-dialog buttons are always shown
    // and are only enabled or disabled.
    const ZoneElementButtons b = ElementButtonsFor(model_, currentZone_);
    const auto place = [](platform::SpeedButton* button, bool shown, bool available) {
        button->setVisible(shown);
        button->setEnabled(available);
    };
    place(SBFloor, b.Floor, ExtFloorForm != nullptr);
    place(SBCeiling, b.Ceiling, CeilingForm != nullptr);
    place(SBRoof, b.Roof, RoofForm != nullptr);
    place(SBSkylight, b.Skylight, SkylightForm != nullptr);
    place(InBetweenFloorButton, b.InBetweenFloor, IntCeilingForm != nullptr);
    place(IntFloorCoverSB, b.FloorCover, FloorCoverForm != nullptr);
    place(StairWellSB, b.StairWell, StairForm != nullptr);
    SBAirFlow->setEnabled(AirFlowForm != nullptr);
    SBZoneInfo->setEnabled(static_cast<bool>(ShowDetailedReport));
    ApplianceSB->setEnabled(ApplianceForm != nullptr);
    WaterSB->setEnabled(WaterForm != nullptr);
}

// Picking a type replaces the working colour with the type's fixed colour and sets both ticks to
// whether the type counts as conditioned, overriding any colour or ticks chosen earlier in this
// showing; nothing reaches the zone until OK.
void TZoneDetailForm::ZoneTypeCBChange() {
    const int type = ZoneTypeCB->currentIndex();
    panelColour_ = ZoneDetailTypeColour(type);
    ZoneColourPanel->setColour(panelColour_);
    const bool conditioned = ConditionedForRating(type);
    Hcb->setChecked(conditioned);
    Ccb->setChecked(conditioned);
}

void TZoneDetailForm::ZoneColourPanelClick() {
    // Does nothing when ColorDialog1 is empty, and a cancelled choice keeps the working colour.
    if (!ColorDialog1) return;
    if (const auto chosen = ColorDialog1(panelColour_)) {
        panelColour_ = *chosen;
        ZoneColourPanel->setColour(panelColour_);
    }
}

void TZoneDetailForm::OKSBClick() {
    // The name is cut to kZoneNameLength before it is checked and stored.
    const std::string name = cutToLength(ZoneNameEdit->text().toStdString(), kZoneNameLength);
    // A zone that came without a name (an older house file) may be looked at and left so.
    if (!IsZoneName(name) && IsZoneName(model_.Zones(currentZone_).Name)) {
        messages_.warn(platform::Utf8(kEmptyZoneName));
        ZoneNameEdit->setFocus();
        return;
    }
    // The check comes before any write, so a refused name leaves the zone and ZoneDetailColour
    // untouched and the dialog open. Example: a zone named "Living 1" whose box is cleared gets
    // the warning; a zone that was already unnamed, with a blank box, is accepted and stays blank.
    TZoneRec& zone = model_.Zones(currentZone_);
    ZoneDetailColour = panelColour_;
    // Index -1 (an out-of-range type shown as no selection) keeps the zone's stored type.
    if (ZoneTypeCB->currentIndex() >= 0) zone.ZoneType = ZoneTypeCB->currentIndex();
    zone.Name = name;
    zone.Heated = Hcb->isChecked();
    zone.Cooled = Ccb->isChecked();
    accept();
}

// Shared by the six element buttons; a null editor is skipped, and ShowButtons has already
// disabled its button.
void TZoneDetailForm::openEditor(ElementEditorForm* editor) {
    if (editor) editor->ShowModal();
}

void TZoneDetailForm::SBFloorClick() {
    openEditor(ExtFloorForm);
}

void TZoneDetailForm::SBCeilingClick() {
    openEditor(CeilingForm);
}

void TZoneDetailForm::SBRoofClick() {
    openEditor(RoofForm);
}

void TZoneDetailForm::InBetweenFloorButtonClick() {
    openEditor(IntCeilingForm);
}

void TZoneDetailForm::IntFloorCoverSBClick() {
    openEditor(FloorCoverForm);
}

void TZoneDetailForm::SBSkylightClick() {
    openEditor(SkylightForm);
}

void TZoneDetailForm::StairWellSBClick() {
    if (StairForm) StairForm->ShowModal();
}

void TZoneDetailForm::SBAirFlowClick() {
    if (AirFlowForm) AirFlowForm->ShowModal();
}

void TZoneDetailForm::SBZoneInfoClick() {
    if (ShowDetailedReport) ShowDetailedReport();
}

void TZoneDetailForm::ApplianceSBClick() {
    if (ApplianceForm) ApplianceForm->exec();
}

void TZoneDetailForm::WaterSBClick() {
    if (WaterForm) WaterForm->exec();
}

// Return, Enter and Escape all go through OK's name check and save on success, so Escape does not
// discard changes and a blank name keeps the dialog open; other keys get the base dialog's
// handling.
void TZoneDetailForm::keyPressEvent(QKeyEvent* event) {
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
