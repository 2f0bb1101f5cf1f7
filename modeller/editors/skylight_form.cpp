/*
 * Qt dialog for editing a zone's skylights, backed by a SkylightEditor that holds all the state.
 * The constructor builds the panels, bindControls connects each widget signal to the matching
 * editor handler through run, and only then is the form handed to the editor with setView.
 * refreshControls goes the other way: it copies the editor's visibility flags, values and
 * GlazingFigures into the widgets, blocking signals wherever a write would otherwise report back
 * as a user change, and resizes the dialog when the mode changes. TiltBox paints the slope drawing
 * the editor keeps and turns mouse presses, drags and releases into signals.
 */
#include "modeller/editors/skylight_form.h"

#include "modeller/platform/message_service.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {

namespace {

namespace t = skylight_text;

QStringList SizeItems() {
    // These are the preset sizes in millimetres, shared by the height and width groups.
    return {"600", "900", "1200", "1500", "1800", "2100", "2400", "2700"};
}

QPoint Point(const PixelPoint& p) {
    return {p.X, p.Y};
}

// Where orientation button k (plan direction 45 k degrees, 0 up the plan) stands in a 3 x 3 grid.
constexpr std::array<std::array<int, 2>, 8> kOrientationCells = {
    {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}};

QFrame* Panel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    // Gives the raised panel frame used for every grouped block in the dialog.
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

QLineEdit* ReadOnlyBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

// A picture with its caption and its row's description.
void AddPictureRow(QGridLayout* grid, int row, const char* caption, PicturePanel* picture, QLabel* text,
                   QWidget* parent) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(picture, row, 1);
    text->setWordWrap(true);
    grid->addWidget(text, row, 2);
    // Only the description column stretches, so wrapped text takes the spare width.
    grid->setColumnStretch(2, 1);
}

// Lays the items of a preset group out in two columns, so that the dialog stays short.
void InTwoColumns(platform::RadioGroup* group) {
    // The group's own layout is deleted first because a widget takes a new layout only when it has
    // none. Deleting a layout leaves its widgets in place. rows rounds up, so five items fill
    // three rows in the first column and two in the second.
    delete group->layout();
    auto* grid = new QGridLayout(group);
    const int rows = (group->count() + 1) / 2;
    for (int i = 0; i < group->count(); ++i) grid->addWidget(group->item(i), i % rows, i / rows);
}

void ShowDescription(QLabel* label, const TableCursor& cursor) {
    // An inactive cursor leaves the label's previous text unchanged.
    if (cursor.Active()) label->setText(q(cursor.Text("Material Description")));
}

} // namespace

// ---- The slope panel's paint box ----------------------------------------------------------------------

TiltBox::TiltBox(const TiltDrawing& drawing, QWidget* parent) : QWidget(parent), drawing_(drawing) {
    setFixedSize(kWidth, kHeight);
    // With mouse tracking off, move events arrive only while a button is held, so a drag is what
    // changes the slope.
    setMouseTracking(false);
    setCursor(Qt::CrossCursor);
}

void TiltBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // The background is always cleared. The triangle, slope line and box are drawn only when the
    // editor has marked the drawing as drawn.
    if (!drawing_.Drawn) return;
    const QColor teal(0, 128, 128);
    painter.setPen(QPen(teal, 1));
    painter.setBrush(teal);
    // Paint order is the filled triangle, then the slope line from the foot to its end, then the
    // outline box on top.
    const auto corners = drawing_.Triangle();
    painter.drawPolygon(QPolygon({Point(corners[0]), Point(corners[1]), Point(corners[2])}));
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawLine(Point(TiltDrawing::kFoot), Point(drawing_.End()));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    const QPoint topLeft = Point(drawing_.BoxTopLeft());
    const QPoint bottomRight = Point(drawing_.BoxBottomRight());
    painter.drawRect(QRect(topLeft, bottomRight));
}

void TiltBox::mousePressEvent(QMouseEvent* event) {
    // The position is reduced to whole widget pixels before being passed on. The editor turns it
    // into an angle.
    const QPoint p = event->position().toPoint();
    emit mouseDown(p.x(), p.y());
}

void TiltBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseMove(p.x(), p.y());
}

void TiltBox::mouseReleaseEvent(QMouseEvent*) {
    emit mouseUp();
}

// ---- The dialog --------------------------------------------------------------------------------------

TSkylightForm::TSkylightForm(EditorContext& context, platform::Services& services, QWidget* parent)
    : ElementEditorForm(editor_, services, "SkylightForm", t::kChangeAllHint, parent), editor_(context) {
    setWindowTitle(platform::Utf8(t::kDesignCaption));

    auto* left = new QVBoxLayout;
    left->addWidget(numberPanel());
    left->addWidget(productPanels());
    left->addWidget(sizePanels());
    left->addStretch(1);
    // The elevation box draws the editor's picture and takes its fixed size from that picture's
    // Width and Height.
    PaintBox1 = new ElevationBox(editor_.PaintBox1, this);
    PaintBox1->setFixedSize(editor_.PaintBox1.Width, editor_.PaintBox1.Height);
    auto* right = new QVBoxLayout;
    right->addWidget(slopeAndOrientation());
    right->addWidget(figurePanel());
    right->addWidget(PaintBox1);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttonRow());

    bindControls();
    // By the time the editor receives the view, every widget exists and is connected.
    editor_.setView(this);
}

QWidget* TSkylightForm::numberPanel() {
    NumPanel = Panel(this);
    auto* row = new QHBoxLayout(NumPanel);
    // All kMaxSkylights buttons are made once. refreshControls hides those beyond the editor's
    // count, and button k is kept at index k - 1.
    for (int k = 1; k <= kMaxSkylights; ++k) {
        auto* b = new platform::SpeedButton(QString::number(k), QString("Skylight %1").arg(k), NumPanel);
        b->setObjectName(QString("SB%1").arg(k));
        b->setCheckable(true);
        NumberButtons[static_cast<std::size_t>(k - 1)] = b;
        row->addWidget(b);
    }
    SBAdd = new platform::SpeedButton("+", platform::Utf8(t::kAddHint), NumPanel);
    SBDelete = new platform::SpeedButton("Delete", platform::Utf8(t::kDeleteHint), NumPanel);
    row->addWidget(SBAdd);
    row->addWidget(SBDelete);
    row->addStretch(1);
    row->addWidget(new QLabel("Total Area", NumPanel));
    TotalAreaLabel = new QLabel(NumPanel);
    TotalAreaLabel->setMinimumWidth(70);
    row->addWidget(TotalAreaLabel);

    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NumPanel);
    auto* checks = new QHBoxLayout;
    RoofWindowCB = new QCheckBox(platform::Utf8(t::kClerestoryCaption), this);
    DiffuserCB = new QCheckBox(platform::Utf8(t::kDiffuserCaption), this);
    VentedCB = new QCheckBox(platform::Utf8(t::kVentedCaption), this);
    // Nothing in this dialog shows the vented box again. Only its checked state is refreshed.
    VentedCB->setVisible(false);
    checks->addWidget(RoofWindowCB);
    checks->addWidget(DiffuserCB);
    checks->addWidget(VentedCB);
    checks->addStretch(1);
    layout->addLayout(checks);
    return box;
}

QWidget* TSkylightForm::productPanels() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    // The skylight panel, the generic and custom tabs, and the style and covering panels are all
    // built here. refreshControls decides which of them are visible.
    SkylightPanel = Panel(this);
    auto* sky = new QGridLayout(SkylightPanel);
    dbmaterialpicture = new PicturePanel(kPictureWidth, kPictureHeight, SkylightPanel);
    DBSkyFrame = new PicturePanel(kPictureWidth, kPictureHeight, SkylightPanel);
    DBTypeText = new QLabel(SkylightPanel);
    DBSkyFrameText = new QLabel(SkylightPanel);
    AddPictureRow(sky, 0, "Type", dbmaterialpicture, DBTypeText, SkylightPanel);
    AddPictureRow(sky, 1, "Frame", DBSkyFrame, DBSkyFrameText, SkylightPanel);
    layout->addWidget(SkylightPanel);

    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget(PageControl1);
    auto* generic = new QGridLayout(TabSheet1);
    dbglasspic = new PicturePanel(kPictureWidth, kPictureHeight, TabSheet1);
    dbframepic = new PicturePanel(kPictureWidth, kPictureHeight, TabSheet1);
    DBGlassText = new QLabel(TabSheet1);
    DBFrameText = new QLabel(TabSheet1);
    AddPictureRow(generic, 0, "Glass", dbglasspic, DBGlassText, TabSheet1);
    AddPictureRow(generic, 1, "Frame", dbframepic, DBFrameText, TabSheet1);
    TabSheet2 = new QWidget(PageControl1);
    auto* custom = new QGridLayout(TabSheet2);
    WindowNameEB = ReadOnlyBox(TabSheet2);
    BrandEB = ReadOnlyBox(TabSheet2);
    GlassEB = ReadOnlyBox(TabSheet2);
    FrameEB = ReadOnlyBox(TabSheet2);
    // The custom page's boxes are read-only and are filled from the editor's figures.
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"Product", WindowNameEB}, {"Brand", BrandEB}, {"Glass", GlassEB}, {"Frame", FrameEB}};
    int row = 0;
    for (const auto& [caption, edit] : boxes) {
        custom->addWidget(new QLabel(caption, TabSheet2), row, 0);
        custom->addWidget(edit, row++, 1);
    }
    // The find button uses the same text for its caption and its hint.
    pbfind = new platform::SpeedButton(platform::Utf8(t::kFindHint), platform::Utf8(t::kFindHint), TabSheet2);
    custom->addWidget(pbfind, row, 1, Qt::AlignLeft);
    PageControl1->addTab(TabSheet1, platform::Utf8(t::kGenericPage));
    PageControl1->addTab(TabSheet2, platform::Utf8(t::kCustomPage));
    layout->addWidget(PageControl1);

    StylePanel = Panel(this);
    auto* style = new QGridLayout(StylePanel);
    dbstylepic = new PicturePanel(kPictureWidth, kPictureHeight, StylePanel);
    DBStyleText = new QLabel(StylePanel);
    AddPictureRow(style, 0, "Style", dbstylepic, DBStyleText, StylePanel);
    CoveringPanel = Panel(this);
    auto* covering = new QGridLayout(CoveringPanel);
    DBImage1 = new PicturePanel(kPictureWidth, kPictureHeight, CoveringPanel);
    DBFurnishingText = new QLabel(CoveringPanel);
    AddPictureRow(covering, 0, "Furnishing", DBImage1, DBFurnishingText, CoveringPanel);
    auto* window = new QHBoxLayout;
    window->addWidget(StylePanel);
    window->addWidget(CoveringPanel);
    layout->addLayout(window);
    return box;
}

QWidget* TSkylightForm::sizePanels() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* sizes = new QGridLayout;
    HEdit = new platform::NumberBox(this);
    WEdit = new platform::NumberBox(this);
    HeightRG = new platform::RadioGroup("Height  mm", SizeItems(), this);
    WidthRG = new platform::RadioGroup("Width  mm", SizeItems(), this);
    // Moves each group's eight presets into two columns of four.
    InTwoColumns(HeightRG);
    InTwoColumns(WidthRG);
    sizes->addWidget(HEdit, 0, 0);
    sizes->addWidget(HeightRG, 1, 0);
    sizes->addWidget(WEdit, 0, 1);
    sizes->addWidget(WidthRG, 1, 1);
    layout->addLayout(sizes);

    DimPanel = new QGroupBox("Clerestory wall  mm", this);
    auto* dims = new QGridLayout(DimPanel);
    WWEdit = new platform::NumberBox(DimPanel);
    WHEdit = new platform::NumberBox(DimPanel);
    EWEdit = new platform::NumberBox(DimPanel);
    EOEdit = new platform::NumberBox(DimPanel);
    // Captions sit on row 0 and their edits below them, one column per dimension.
    const std::pair<const char*, platform::EditBox*> walls[] = {
        {"Wall W", WWEdit}, {"Wall H", WHEdit}, {"Eaves W", EWEdit}, {"Eaves O", EOEdit}};
    int column = 0;
    for (const auto& [caption, edit] : walls) {
        dims->addWidget(new QLabel(caption, DimPanel), 0, column);
        dims->addWidget(edit, 1, column++);
    }
    layout->addWidget(DimPanel);

    ShaftPanel = new QGroupBox(platform::Utf8(t::kShaftCaption), this);
    auto* shaft = new QGridLayout(ShaftPanel);
    // Each spin box takes its limits, its step and the message service.
    LengthSE = new platform::NumberSpinBox(kShaftLengthLimits, kShaftLengthStep, messages_, ShaftPanel);
    ReflSE =
        new platform::NumberSpinBox(kShaftReflectanceLimits, kShaftReflectanceStep, messages_, ShaftPanel);
    Rscroll = new QScrollBar(Qt::Horizontal, ShaftPanel);
    // Scroll positions run from 0 to kMaxShaftRscroll, and each position is passed to the editor
    // as it changes.
    Rscroll->setRange(0, kMaxShaftRscroll);
    Rscroll->setPageStep(10);
    RLabel = new QLabel(ShaftPanel);
    RLabel->setMinimumWidth(40);
    shaft->addWidget(new QLabel("Length  mm", ShaftPanel), 0, 0);
    shaft->addWidget(LengthSE, 0, 1);
    shaft->addWidget(new QLabel("Reflectance  %", ShaftPanel), 0, 2);
    shaft->addWidget(ReflSE, 0, 3);
    shaft->addWidget(new QLabel("R", ShaftPanel), 1, 0);
    shaft->addWidget(Rscroll, 1, 1, 1, 2);
    shaft->addWidget(RLabel, 1, 3);
    layout->addWidget(ShaftPanel);

    OpeningPanel = Panel(this);
    ShadePanel = Panel(this);
    // Both groups share the same six choices. Their panels start hidden and nothing in this dialog
    // shows them, yet their radios are still bound and refreshed.
    const QStringList percentages = {"None", "20%", "40%", "60%", "80%", "100%"};
    OpeningRG = new platform::RadioGroup("Opening", percentages, OpeningPanel);
    ShadingRG = new platform::RadioGroup("Shading", percentages, ShadePanel);
    (new QVBoxLayout(OpeningPanel))->addWidget(OpeningRG);
    (new QVBoxLayout(ShadePanel))->addWidget(ShadingRG);
    OpeningPanel->setVisible(false);
    ShadePanel->setVisible(false);
    return box;
}

QWidget* TSkylightForm::slopeAndOrientation() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    PanelTilt = new QGroupBox("Slope", this);
    auto* tilt = new QVBoxLayout(PanelTilt);
    PaintBoxTilt = new TiltBox(editor_.PaintBoxTilt, PanelTilt);
    AngleEdit = new platform::NumberBox(PanelTilt);
    tilt->addWidget(PaintBoxTilt);
    auto* angle = new QHBoxLayout;
    angle->addWidget(AngleEdit);
    angle->addWidget(new QLabel("degrees", PanelTilt));
    tilt->addLayout(angle);
    layout->addWidget(PanelTilt);

    OrientPanel = new QGroupBox("Orientation", this);
    auto* grid = new QGridLayout(OrientPanel);
    for (int k = 0; k < 8; ++k) {
        // Orientation buttons start without captions. refreshControls fills them from the editor's
        // bearing captions.
        auto* b = new platform::SpeedButton("", "Orientation", OrientPanel);
        b->setObjectName(QString("SpeedButton%1").arg(k));
        b->setCheckable(true);
        b->setMinimumWidth(44);
        OrientationButtons[static_cast<std::size_t>(k)] = b;
        const auto cell = kOrientationCells[static_cast<std::size_t>(k)];
        // Each cell is a row and column pair, so the buttons run clockwise from the top middle of
        // the grid.
        grid->addWidget(b, cell[0], cell[1]);
    }
    layout->addWidget(OrientPanel);
    return box;
}

QWidget* TSkylightForm::figurePanel() {
    auto* box = Panel(this);
    auto* layout = new QVBoxLayout(box);
    // The figures read as one block of lines, so the slope, orientation and drawing fit beside the
    // inputs.
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(0);
    NameEB = new QLabel(box);
    AreaLabel = new QLabel(box);
    GrossWallAreaLabel = new QLabel(box);
    NettWallAreaLabel = new QLabel(box);
    RtLabel = new QLabel(box);
    UALabel = new QLabel(box);
    RgLabel = new QLabel(box);
    RfLabel = new QLabel(box);
    RfurnLl = new QLabel(box);
    SHGCLabel = new QLabel(box);
    OpeningLl = new QLabel(box);
    for (QLabel* label : {NameEB, AreaLabel, GrossWallAreaLabel, NettWallAreaLabel, RtLabel, UALabel, RgLabel,
                          RfLabel, RfurnLl, SHGCLabel, OpeningLl}) {
        // Plain text keeps characters in the figure labels from being read as rich text markup.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    return box;
}

void TSkylightForm::bindControls() {
    SkylightEditor& e = editor_;
    // Every handler goes through run, and loop indices such as k are captured by value, so each
    // button reports its own number.
    for (int k = 1; k <= kMaxSkylights; ++k)
        connect(NumberButtons[static_cast<std::size_t>(k - 1)], &QToolButton::clicked, this,
                [this, &e, k] { run([&e, k] { e.NumberButtonClick(k); }); });
    connect(SBAdd, &QToolButton::clicked, this, [this, &e] { run([&e] { e.SBAddClick(); }); });
    connect(SBDelete, &QToolButton::clicked, this, [this, &e] { run([&e] { e.SBDeleteClick(); }); });
    for (int k = 0; k < 8; ++k)
        connect(OrientationButtons[static_cast<std::size_t>(k)], &QToolButton::clicked, this,
                [this, &e, k] { run([&e, k] { e.OrientationButtonClick(k); }); });
    connect(RoofWindowCB, &QCheckBox::clicked, this,
            [this, &e](bool checked) { run([&e, checked] { e.RoofWindowCBClick(checked); }); });
    connect(DiffuserCB, &QCheckBox::clicked, this,
            [this, &e](bool checked) { run([&e, checked] { e.DiffuserCBClick(checked); }); });
    connect(VentedCB, &QCheckBox::clicked, this,
            [this, &e](bool checked) { run([&e, checked] { e.VentedCBClick(checked); }); });
    bindEdit(HEdit, e.HEdit);
    bindEdit(WEdit, e.WEdit);
    bindEdit(WWEdit, e.WWEdit);
    bindEdit(WHEdit, e.WHEdit);
    bindEdit(EWEdit, e.EWEdit);
    bindEdit(EOEdit, e.EOEdit);
    bindEdit(AngleEdit, e.AngleEdit);
    bindRadio(HeightRG, e.HeightRG);
    bindRadio(WidthRG, e.WidthRG);
    bindRadio(OpeningRG, e.OpeningRG);
    bindRadio(ShadingRG, e.ShadingRG);
    connect(LengthSE, &QSpinBox::valueChanged, this,
            [this, &e](int value) { run([&e, value] { e.LengthSEChange(value); }); });
    connect(ReflSE, &QSpinBox::valueChanged, this,
            [this, &e](int value) { run([&e, value] { e.ReflSEChange(value); }); });
    connect(Rscroll, &QScrollBar::valueChanged, this,
            [this, &e](int position) { run([&e, position] { e.RscrollChange(position); }); });
    connect(PaintBoxTilt, &TiltBox::mouseDown, this,
            [this, &e](int x, int y) { run([&e, x, y] { e.PaintBoxTiltMouseDown(x, y); }); });
    connect(PaintBoxTilt, &TiltBox::mouseMove, this,
            [this, &e](int x, int y) { run([&e, x, y] { e.PaintBoxTiltMouseMove(x, y); }); });
    connect(PaintBoxTilt, &TiltBox::mouseUp, this, [this, &e] { run([&e] { e.PaintBoxTiltMouseUp(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, &e](int index) {
        // Tab 0 is the generic page and any other index the custom one, matching the order in
        // which the tabs were added.
        const auto page = index == 0 ? SkylightEditor::Page::Generic : SkylightEditor::Page::Custom;
        run([&e, page] { e.PageControl1Change(page); });
    });
    connect(pbfind, &QToolButton::clicked, this, [this, &e] { run([&e] { e.pbfindClick(); }); });
    // Each picture panel is paired with the editor member that handles its click, and a click
    // passes the panel's anchor.
    const std::pair<PicturePanel*, void (SkylightEditor::*)(const PictureAnchor&)> pictures[] = {
        {dbmaterialpicture, &SkylightEditor::dbmaterialpictureClick},
        {DBSkyFrame, &SkylightEditor::DBSkyFrameClick},
        {dbglasspic, &SkylightEditor::dbglasspicClick},
        {dbframepic, &SkylightEditor::dbframepicClick},
        {dbstylepic, &SkylightEditor::dbstylepicClick},
        {DBImage1, &SkylightEditor::DBImage1Click}};
    for (const auto& pictureHandler : pictures) {
        // Plain variables, not a structured binding: clang 14 lets no lambda capture a binding.
        const auto picture = pictureHandler.first;
        const auto handler = pictureHandler.second;
        connect(picture, &PicturePanel::clicked, this, [this, &e, picture, handler] {
            run([&e, picture, handler] { (e.*handler)(picture->anchor()); });
        });
    }
}

void TSkylightForm::done(int result) {
    ElementEditorForm::done(result);
    sizedHeight_ = 0; // the next opening takes its mode's height again
}

void TSkylightForm::refreshControls() {
    const SkylightEditor& e = editor_;
    CancelSB->setVisible(e.CancelSBVisible);
    ResetButton->setVisible(e.ResetButtonVisible);

    NumPanel->setVisible(e.NumPanelVisible);
    const int count = e.NumberButtonCount();
    for (int k = 1; k <= kMaxSkylights; ++k) {
        platform::SpeedButton* b = NumberButtons[static_cast<std::size_t>(k - 1)];
        b->setVisible(k <= count);
        // setDown marks the current skylight without changing the button's checked state.
        b->setDown(k == e.CurrentSkylight);
    }
    TotalAreaLabel->setText(q(e.TotalAreaLabel));
    for (auto [box, checked] : {std::pair{RoofWindowCB, e.RoofWindowCB}, std::pair{DiffuserCB, e.DiffuserCB},
                                std::pair{VentedCB, e.VentedCB}}) {
        // Signals are blocked while the editor's value is written back, so the write does not
        // reach the editor as a new click.
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }

    SkylightPanel->setVisible(e.SkylightPanelVisible);
    dbmaterialpicture->showRow(e.materialstable);
    DBSkyFrame->showRow(e.SkyFrameTable);
    ShowDescription(DBTypeText, e.materialstable);
    ShowDescription(DBSkyFrameText, e.SkyFrameTable);
    PageControl1->setVisible(e.PageControl1Visible);
    {
        // Blocked so that a page change coming from the editor does not call PageControl1Change
        // again.
        const QSignalBlocker blocker(PageControl1);
        PageControl1->setCurrentIndex(e.ActivePage == SkylightEditor::Page::Generic ? 0 : 1);
    }
    dbglasspic->showRow(e.glasstable);
    dbframepic->showRow(e.frametable);
    ShowDescription(DBGlassText, e.glasstable);
    ShowDescription(DBFrameText, e.frametable);
    const GlazingFigures& f = e.Figures;
    WindowNameEB->setText(q(f.WindowNameEB));
    BrandEB->setText(q(f.BrandEB));
    GlassEB->setText(q(f.GlassEB));
    FrameEB->setText(q(f.FrameEB));
    pbfind->setVisible(e.pbfindVisible);
    // Find is enabled only when the editor's CustWinForm converts to true.
    pbfind->setEnabled(static_cast<bool>(e.CustWinForm));
    StylePanel->setVisible(e.StylePanelVisible);
    CoveringPanel->setVisible(e.CoveringPanelVisible);
    dbstylepic->showRow(e.styletable);
    DBImage1->showRow(e.furnishingstable);
    ShowDescription(DBStyleText, e.styletable);
    ShowDescription(DBFurnishingText, e.furnishingstable);

    showEdit(HEdit, e.HEdit);
    showEdit(WEdit, e.WEdit);
    showRadio(HeightRG, e.HeightRG);
    showRadio(WidthRG, e.WidthRG);
    DimPanel->setVisible(e.DimPanelVisible);
    showEdit(WWEdit, e.WWEdit);
    showEdit(WHEdit, e.WHEdit);
    showEdit(EWEdit, e.EWEdit);
    showEdit(EOEdit, e.EOEdit);
    ShaftPanel->setVisible(e.ShaftPanelVisible);
    for (auto [spin, value] : {std::pair{LengthSE, e.LengthSE}, std::pair{ReflSE, e.ReflSE}}) {
        // valueChanged would otherwise call LengthSEChange or ReflSEChange with the value the
        // editor already holds.
        const QSignalBlocker blocker(spin);
        spin->setValue(value);
    }
    {
        const QSignalBlocker blocker(Rscroll);
        Rscroll->setValue(e.Rscroll);
    }
    RLabel->setText(q(e.RLabel));
    showRadio(OpeningRG, e.OpeningRG);
    showRadio(ShadingRG, e.ShadingRG);

    PanelTilt->setVisible(e.PanelTiltVisible);
    showEdit(AngleEdit, e.AngleEdit);
    // Schedules a repaint from the tilt drawing the box was built with.
    PaintBoxTilt->update();
    OrientPanel->setVisible(e.OrientPanelVisible);
    for (int k = 0; k < 8; ++k) {
        platform::SpeedButton* b = OrientationButtons[static_cast<std::size_t>(k)];
        b->setText(q(e.OrientationCaptions[static_cast<std::size_t>(k)]));
        // Only the button whose index equals OrientationDown is shown down, so any value outside 0
        // to 7 leaves none down.
        b->setDown(k == e.OrientationDown);
    }

    NameEB->setText(q(f.NameEB));
    AreaLabel->setText(q(f.AreaLabel));
    GrossWallAreaLabel->setText(q(f.GrossWallAreaLabel));
    NettWallAreaLabel->setText(q(f.NettWallAreaLabel));
    // The wall areas and the opening line only show in clerestory mode.
    GrossWallAreaLabel->setVisible(e.RoofWindowCB);
    NettWallAreaLabel->setVisible(e.RoofWindowCB);
    RtLabel->setText(q(f.RtLabel));
    UALabel->setText(q(f.UALabel));
    RgLabel->setText(q(f.RgLabel));
    RfLabel->setText(q(f.RfLabel));
    RfurnLl->setText(q(f.RfurnLl));
    SHGCLabel->setText(q(f.SHGCLabel));
    OpeningLl->setText(q(f.OpeningLl));
    OpeningLl->setVisible(e.RoofWindowCB);
    PaintBox1->update();

    // A zone's skylights and the level's default each open at their own height; a layout that needs
    // more keeps what it needs.
    const int height = e.NumPanelVisible ? kSkylightFormHeight : kDefaultSkylightFormHeight;
    // The dialog is resized only when the mode's height changes, so a size the user sets is kept
    // while the mode stays the same. done resets sizedHeight_ so the next opening resizes again.
    if (height == sizedHeight_) return;
    // The least height follows the panels just shown or hidden, even before the first show, when
    // the layouts still hold the sizes of what the panels showed before.
    for (QWidget* child : findChildren<QWidget*>()) child->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    // The width is kept, and the height never drops below what the current layout needs.
    resize(width(), std::max(height, minimumSizeHint().height()));
    sizedHeight_ = height;
}

} // namespace pelmora
