/*
 * Builds the roof dialog over a RoofEditor and copies the editor's state into its widgets. The
 * constructor adds the roof's own controls around the sloped-editor parts the base supplies
 * (construction grid, R panel, slope panel and button row). It then binds the radio groups and
 * colour buttons to the editor's handlers, run through run(), and gives the editor a colour
 * dialog. refreshControls reads every shown value back from the editor and enables the roof's
 * controls only while RoofReadOnly is false. RoofShapeBox draws the line sketch that the editor
 * keeps in RoofPicture.
 */
#include "modeller/editors/roof_form.h"

#include "modeller/platform/message_service.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pelmora {

// The box keeps a reference to the lines, so each repaint draws the vector as it stands at that
// moment.
RoofShapeBox::RoofShapeBox(const std::vector<PictureLine>& lines, QWidget* parent)
    : QWidget(parent), lines_(lines) {
    setFixedSize(roof_picture::kWidth, roof_picture::kHeight);
}

void RoofShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    // Each PictureLine is drawn in the box's own pixel coordinates, over the white fill.
    for (const PictureLine& l : lines_) painter.drawLine(l.X1, l.Y1, l.X2, l.Y2);
}

TRoofForm::TRoofForm(EditorContext& context, platform::Services& services, QWidget* parent)
    : SlopedEditorForm(editor_, services, "RoofForm", roof_text::kChangeAllHint, parent), editor_(context) {
    setWindowTitle(platform::Utf8(roof_text::kDesignCaption));
    QStringList vent, shapes;
    for (std::string_view item : roof_text::kVentItems) vent << platform::Utf8(item);
    for (std::string_view item : roof_text::kShapeItems) shapes << platform::Utf8(item);
    RoofVentRG = new platform::RadioGroup(platform::Utf8(roof_text::kVentCaption), vent, this);
    RoofShapeRG = new platform::RadioGroup(platform::Utf8(roof_text::kShapeCaption), shapes, this);
    // The box is given the editor's RoofPicture, which ShowShape rebuilds for each chosen shape;
    // refreshControls then calls update() so the new sketch is painted.
    RoofShapePicture = new RoofShapeBox(editor_.RoofPicture, this);
    colourpanel = new ColourPanel(this);
    colourpanel->setToolTip("Roof colour");
    DarkP = ColourPreset("Dark", kDarkRoofColour, this);
    MedP = ColourPreset("Medium", kMediumRoofColour, this);
    LightP = ColourPreset("Light", kLightRoofColour, this);
    ALabel = new QLabel(this);
    RumLabel = new QLabel(this);
    RdmLabel = new QLabel(this);
    RuiLabel = new QLabel(this);
    RdiLabel = new QLabel(this);
    RTotUpLabel = new QLabel(this);
    RTotDnLabel = new QLabel(this);
    AreaLabel = new QLabel(this);
    VolumeLabel = new QLabel(this);
    NoRoofLabel = new QLabel(this);
    // The notes keep their room while hidden, so that showing them never moves the dialog's controls.
    for (QLabel** note : {&ConstructionNote, &ColourNote, &ShapeNote}) {
        *note = new QLabel(platform::Utf8(roof_text::kNotSimulatedNote), this);
        // The retain-size flag is set on a copy of the policy and stored back, because
        // sizePolicy() returns the policy by value.
        QSizePolicy policy = (*note)->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        (*note)->setSizePolicy(policy);
        (*note)->hide();
    }

    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel("Colour", this));
    colours->addWidget(colourpanel);
    colours->addWidget(DarkP);
    colours->addWidget(MedP);
    colours->addWidget(LightP);
    colours->addWidget(new QLabel(platform::Utf8(roof_text::kAbsorptanceCaption), this));
    colours->addWidget(ALabel);
    colours->addWidget(ColourNote);
    colours->addStretch(1);

    auto* shape = new QHBoxLayout;
    shape->addWidget(RoofVentRG);
    shape->addWidget(RoofShapeRG);
    shape->addWidget(RoofShapePicture, 0, Qt::AlignVCenter);
    shape->addWidget(ShapeNote, 0, Qt::AlignVCenter);
    shape->addStretch(1);

    auto* values = new QGridLayout;
    values->addWidget(new QLabel("Roofing", this), 0, 0);
    values->addWidget(RumLabel, 0, 1);
    values->addWidget(RdmLabel, 0, 2);
    values->addWidget(new QLabel("Insulation", this), 1, 0);
    values->addWidget(RuiLabel, 1, 1);
    values->addWidget(RdiLabel, 1, 2);
    values->addWidget(new QLabel("Total", this), 2, 0);
    values->addWidget(RTotUpLabel, 2, 1);
    values->addWidget(RTotDnLabel, 2, 2);
    values->addWidget(AreaLabel, 3, 1);
    values->addWidget(VolumeLabel, 3, 2);
    // The no-roof message spans all four columns, under both the area and the volume.
    values->addWidget(NoRoofLabel, 4, 0, 1, 4);
    values->setColumnMinimumWidth(1, 90);
    values->setColumnMinimumWidth(2, 90);
    values->setColumnStretch(3, 1);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(colours);
    left->addWidget(rpanel);
    left->addLayout(values);
    left->addStretch(1);
    middle->addLayout(left, 1);
    middle->addWidget(slopePanel(roof_text::kSlopeCaption), 0, Qt::AlignTop);

    QGridLayout* construction = constructionLayout();
    construction->addWidget(ConstructionNote, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(construction);
    layout->addLayout(middle);
    layout->addLayout(shape);
    layout->addWidget(buttonRow());

    RoofEditor& e = editor_;
    // A cancelled dialog yields an invalid colour and so nothing, which leaves the editor's colour
    // as it was.
    e.ColorDialog1 = [this](std::int32_t current) -> std::optional<std::int32_t> {
        const QColor chosen = QColorDialog::getColor(ColourOf(current), this, "Colour");
        if (!chosen.isValid()) return std::nullopt;
        // The editor's colours are 0x00BBGGRR, so blue is shifted the highest; for example, red
        // 162, green 162, blue 162 gives 0xA2A2A2, the medium preset.
        return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    };
    // The widgets are tied to the editor's RadioChoice objects, whose OnClick handlers the
    // RoofEditor constructor sets.
    bindRadio(RoofVentRG, e.RoofVentRG);
    bindRadio(RoofShapeRG, e.RoofShapeRG);
    connect(colourpanel, &ColourPanel::clicked, this, [this, &e] { run([&e] { e.colourpanelClick(); }); });
    connect(DarkP, &QToolButton::clicked, this, [this, &e] { run([&e] { e.DarkPClick(); }); });
    connect(MedP, &QToolButton::clicked, this, [this, &e] { run([&e] { e.MedPClick(); }); });
    connect(LightP, &QToolButton::clicked, this, [this, &e] { run([&e] { e.LightPClick(); }); });
    e.setView(this);
}

void TRoofForm::refreshControls() {
    const RoofEditor& e = editor_;
    refreshSlopedControls();
    showRadio(RoofVentRG, e.RoofVentRG);
    showRadio(RoofShapeRG, e.RoofShapeRG);
    colourpanel->setColour(e.EditRoofColour);
    ALabel->setText(q(e.ALabel));
    RumLabel->setText(q(e.RumLabel));
    RdmLabel->setText(q(e.RdmLabel));
    RuiLabel->setText(q(e.RuiLabel));
    RdiLabel->setText(q(e.RdiLabel));
    RTotUpLabel->setText(q(e.RTotUpLabel));
    RTotDnLabel->setText(q(e.RTotDnLabel));
    AreaLabel->setText(q(e.AreaLabel));
    VolumeLabel->setText(q(e.VolumeLabel));
    // Zone mode shows the area and volume; defaults mode hides them, as SetValues decides.
    AreaLabel->setVisible(e.AreaLabelVisible);
    VolumeLabel->setVisible(e.VolumeLabelVisible);
    NoRoofLabel->setText(q(e.NoRoofLabel));
    // CalcRvalue fills this with the no-roof or the neighbour's-roof message, and empties it
    // otherwise, so the label shows only when there is something to say.
    NoRoofLabel->setVisible(!e.NoRoofLabel.empty());
    RoofShapePicture->update();
    // What is not simulated is shown, with the note, and takes no change.
    const bool fixed = e.RoofReadOnly;
    // RoofVentRG stays enabled, so choosing a ventilation other than the neighbour's roof makes
    // these controls editable again.
    for (QWidget* w :
         std::initializer_list<QWidget*>{dbmaterialpicture, dbinsulationpicture, Rscroll, colourpanel, DarkP,
                                         MedP, LightP, RoofShapeRG, RoofShapePicture})
        w->setEnabled(!fixed);
    // With `fixed` false the notes are hidden and RoofNote is empty; with `fixed` true they carry
    // the editor's note, and the room kept for them in the constructor stops the layout from
    // shifting.
    for (QLabel* note : {ConstructionNote, ColourNote, ShapeNote}) {
        note->setText(q(e.RoofNote));
        note->setVisible(fixed);
    }
}

} // namespace pelmora
