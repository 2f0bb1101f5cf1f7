/*
 * Builds and runs the main window of a house plan modeller. It lays out a project line, a file and
 * command bar, a column of side panels (plan tools, snap and nudge, levels, compass), a plan area
 * with two rulers, a star-rating panel and a status bar, and connects each command to a handler.
 * The plan is drawn into an off-screen image the size of the scroll viewport, and a PaintBox shows
 * it at the scroll position; the rulers are separate images redrawn on scroll and resize. Start-up
 * runs once, after the first show, through FormShow, which sets start values, reads tables step by
 * step and sets startedUp_, which the event filter checks before it redraws. Much plan drawing is
 * inverting, so drawing an outline or mark twice removes it, and several methods rely on that
 * pairing.
 */
#include "modeller/plan/main_form.h"

#include "common/file_lookup.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/product_codes.h"
#include "modeller/model/product_libraries.h"
#include "modeller/plan/background_picture.h"
#include "modeller/plan/compass.h"
#include "modeller/plan/frame_placement.h"
#include "modeller/plan/pic_import_form.h"
#include "modeller/plan/project_details_form.h"
#include "modeller/plan/scale_forms.h"
#include "modeller/platform/application.h"
#include "modeller/platform/help_service.h"
#include "modeller/platform/message_service.h"
#include "modeller/platform/print_service.h"
#include "modeller/results/rating_panel.h"
#include "modeller/results/simulation_records.h"
#include "modeller/results/star_panel_widget.h"
#include "modeller/results/star_rating.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

// Fixes the height of the horizontal ruler's frame and the width of the vertical one; it is also
// the size of the empty top-left cell of the plan grid.
constexpr int kRulerDepth = 30; // px across each ruler
// Background colour of the project line strip.
constexpr const char* kTeal = "#008080";
// Added to the text width measured for status panel 3.
constexpr int kStatusPanelMargin = 16; // px, a status panel's frame and margins around its text
// Looked up under the executable folder without regard to case by FormCreate.
constexpr const char* kHelpFile = "DATA/zazozor1.hlp";

// Creates a named raised panel owned by parent; callers give it its own layout.
QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

// Creates a named SpeedButton with caption and hint, owned by parent; it joins the layout only
// when one is given, so grid callers place it themselves.
platform::SpeedButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                              QBoxLayout* layout = nullptr) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    if (layout) layout->addWidget(b);
    return b;
}

// A button of a command that later work adds: shown with its hint, not yet usable.
platform::SpeedButton* laterButton(QWidget* parent, const char* name, const QString& caption,
                                   const QString& hint, QBoxLayout* layout) {
    auto* b = button(parent, name, caption, hint, layout);
    b->setEnabled(false);
    return b;
}

// Creates a named label owned by parent, added to the layout only when one is given.
QLabel* label(QWidget* parent, const char* name, const QString& text, QBoxLayout* layout = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (layout) layout->addWidget(l);
    return l;
}

// Converts the model's std::string texts for Qt widgets; QString::fromStdString reads them as
// UTF-8.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Mouse tracking makes moves report without a pressed button; the opaque-paint attribute stops Qt
// erasing the background before each paint.
PaintBox::PaintBox(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // For PaintBox1, origin_ is the scroll position set by resizeCanvas, so the viewport-sized
    // canvas lands on the part of the large box that is in view.
    painter.drawImage(origin_, image_);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    // Positions are in the box's own coordinates; for PaintBox1, which is as large as the whole
    // scroll range, these are plan pixels, whatever the scrolling.
    emit mouseMoved(event->position().toPoint());
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->position().toPoint(), event->button(), event->modifiers());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position().toPoint());
}

TMainForm::TMainForm(Workspace& workspace, platform::Services& services, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), model_(workspace.model), services_(services),
      history_(std::make_unique<SimulationHistory>()), ratingTables_(std::make_unique<RatingTables>()),
      ratingMessages_(std::make_unique<PlatformRatingMessages>(services.messages)),
      ratingPanel_(
          std::make_unique<RatingPanel>(workspace.model, *history_, *ratingTables_, *ratingMessages_)),
      drawing_(workspace.model, workspace.selection, workspace.scale),
      planEditor_(
          std::make_unique<PlanEditor>(workspace.model, workspace.selection, workspace.scale, *this)) {
    setObjectName("MainForm");
    setWindowTitle(kCaption);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The project line and the command bar stand above a row of side column, plan area (which
    // takes the spare width, stretch 1) and star panel.
    buildProjectLine(central, layout);
    buildTopPanel(central, layout);
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildSidePanels(central));
    middle->addWidget(buildPlanArea(central), 1);
    // Built after the plan area; it takes ratingPanel_, which the initializer list has already
    // made.
    buildStarPanel(central);
    middle->addWidget(StarPanel);
    layout->addLayout(middle, 1);
    setCentralWidget(central);
    // Panel 0 says what was done, and may name a file whole: it takes the room the others leave.  The
    // pointer's place on the plan takes the room of its widest figures.
    const int placeWidth = fontMetrics().horizontalAdvance("X  000.00  Y  000.00") + kStatusPanelMargin;
    // Panels are used by index: 0 for status text and refusals (ShowStatus), 1 for the zone under
    // the pointer, 2 for the element picked, 3 for the pointer's X and Y in metres.
    StatusBar1 = new platform::PanelStatusBar({230, 240, 300, placeWidth}, 0, this);
    setStatusBar(StatusBar1);
    // Runs after every widget it connects to, and the status bar, have been made.
    connectCommands();
    // These hooks are run by FormShow through runStartupStep; they capture this and send the reads
    // to the rating panel.
    Readers.ReadStarBands = [this] { ratingPanel_->ReadStarBands(); };
    Readers.ReadRatingHistory = [this] { ratingPanel_->ReadRatingHistory(); };
    Readers.ReadAreaCorrection = [this] { ratingPanel_->ReadAreaCorrection(); };
    createSimulation();
    // Until a house exists only the plan, the compass and the star panel show.
    for (QWidget* w : std::initializer_list<QWidget*>{TopPanel, SnapPanel, LevelsPanel, Panel3, EditPanel,
                                                      LevelsEditPanel, StarPanel->DelRecSB})
        w->hide();
    // The first size of the window; on a lower screen the side column scrolls rather than pushing
    // the status bar out.
    resize(1200, 860);
}

// Defined here, where the types held by the unique_ptr members are complete.
TMainForm::~TMainForm() = default;

// Forwards to the rating panel, which holds the simulation results.
void TMainForm::ProcessSimulation() {
    ratingPanel_->ProcessSimulation();
}

// Forwards to the rating panel, which decides when its delete-record button shows.
void TMainForm::ShowDelRecSB() {
    ratingPanel_->ShowDelRecSB();
}

// Builds the teal strip of caption and value pairs; the values are clickable labels, and
// connectCommands makes project, run, location and postcode open their commands, while the climate
// file label has no click.
void TMainForm::buildProjectLine(QWidget* parent, QBoxLayout* layout) {
    auto* line = new QFrame(parent);
    line->setObjectName("ProjectLine");
    line->setAutoFillBackground(true);
    // The background is scoped by object name so only the strip is teal; the white text applies to
    // captions, and each value label overrides it with its own style sheet.
    line->setStyleSheet(QString("#ProjectLine { background: %1; } QLabel { color: white; }").arg(kTeal));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 2, 4, 2);
    // Adds a caption label with an empty object name, then a white value box of at least width
    // pixels, and returns the box for the caller to keep.
    const auto pair = [&](const char* caption, const char* name, int width) {
        label(line, "", caption, row);
        auto* value = new platform::ClickableLabel(line);
        value->setObjectName(name);
        value->setMinimumWidth(width);
        value->setStyleSheet("QLabel { background: white; color: black; padding: 1px 4px; }");
        row->addWidget(value);
        return value;
    };
    ProjectLabel = pair("  Project Name", "ProjectLabel", 200);
    RunLabel = pair(" Run", "RunLabel", 30);
    LocationLabel = pair(" Location", "LocationLabel", 160);
    PCLabel = pair(" PC", "PCLabel", 40);
    ClimateLabel = pair(" Climate File", "ClimateLabel", 100);
    row->addStretch();
    layout->addWidget(line);
}

void TMainForm::buildTopPanel(QWidget* parent, QBoxLayout* layout) {
    // New and Open stand on a panel of their own that is always shown: the top panel stays hidden
    // until a house exists, and these two are the way to one.
    FilePanel = panel(parent, "FilePanel");
    auto* files = new QHBoxLayout(FilePanel);
    files->setContentsMargins(2, 2, 2, 2);
    files->setSpacing(1);
    // These two are parented to FilePanel, so hiding TopPanel never hides them.
    SBnew = button(FilePanel, "SBnew", "New", "New File", files);
    SBopenFile = button(FilePanel, "SBopenFile", "Open", "Open File", files);
    TopPanel = panel(parent, "TopPanel");
    auto* row = new QHBoxLayout(TopPanel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    SBsave = button(TopPanel, "SBsave", "Save", "Save File", row);
    SaveAsSB = button(TopPanel, "SaveAsSB", "Save in", "Save File in New Directory", row);
    // Spacings split the bar into file, project and model, simulation and report, and consumption
    // groups.
    row->addSpacing(6);
    ProjectSB = button(TopPanel, "ProjectSB", "Project", "Enter Project Details", row);
    SBlocation = button(TopPanel, "SBlocation", "Location", "Select Location", row);
    GraphicsSB = button(TopPanel, "GraphicsSB", "Bkgnd", "Background", row);
    // The newline gives the hint two lines.
    ModeSB = button(TopPanel, "ModeSB", "Mode", "Select Conditioned or\nFree Running Mode", row);
    SBdefaults = button(TopPanel, "SBdefaults", "Defaults", "Set Defaults", row);
    ObsSB = button(TopPanel, "ObsSB", "Obstruct", "Overshadowing by obstructions", row);
    row->addSpacing(6);
    SimulateSB = button(TopPanel, "SimulateSB", "Simulate", "Simulate", row);
    ScratchSB = button(TopPanel, "ScratchSB", "Input", "Display SCRATCH File", row);
    SBZoneInfo = button(TopPanel, "SBZoneInfo", "Details", "Detailed Report", row);
    ReportButton = button(TopPanel, "ReportButton", "Report", "VORT Report", row);
    SBPrintPlan = button(TopPanel, "SBPrintPlan", "Print", "Print this screen", row);
    row->addSpacing(6);
    ToolsSB = button(TopPanel, "ToolsSB", "Tools", "Tools", row);
    ApplianceSB = button(TopPanel, "ApplianceSB", "Energy", "Energy Consumption", row);
    WaterSB = button(TopPanel, "WaterSB", "Water", "Water Consumption", row);
    WaterSourceSB = button(TopPanel, "WaterSourceSB", "W Src", "Water Sources", row);
    EnergySourceSB = button(TopPanel, "EnergySourceSB", "E Src", "Energy Sources", row);
    // The stretch pushes Help to the right end of the bar.
    row->addStretch();
    HelpButton = button(TopPanel, "HelpButton", "Help", "Help", row);
    // TopPanel takes the bar's spare width when shown; the final stretch takes it while TopPanel
    // is hidden, so FilePanel stays at the left.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    bar->addWidget(FilePanel);
    bar->addWidget(TopPanel, 1);
    bar->addStretch();
    layout->addLayout(bar);
}

// Builds a 2-by-2 grid: horizontal ruler top right, vertical ruler bottom left, scrolling plan
// bottom right, and an empty kRulerDepth square top left.
QWidget* TMainForm::buildPlanArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    Xpanel = new QFrame(area);
    Ypanel = new QFrame(area);
    // The ruler boxes show rulerX_ and rulerY_, which drawRulers reallocates to the boxes' sizes
    // and redraws.
    PaintBoxX = new PaintBox(rulerX_, Xpanel);
    PaintBoxY = new PaintBox(rulerY_, Ypanel);
    PaintBoxX->setObjectName("PaintBoxX");
    PaintBoxY->setObjectName("PaintBoxY");
    (new QVBoxLayout(Xpanel))->addWidget(PaintBoxX);
    (new QVBoxLayout(Ypanel))->addWidget(PaintBoxY);
    Xpanel->layout()->setContentsMargins(0, 0, 0, 0);
    Ypanel->layout()->setContentsMargins(0, 0, 0, 0);
    Xpanel->setFixedHeight(kRulerDepth);
    Ypanel->setFixedWidth(kRulerDepth);

    ScrollBox1 = new QScrollArea(area);
    ScrollBox1->setObjectName("ScrollBox1");
    // A 3-pixel frame: the rulers count plan coordinate 0 from 3 pixels left of and above the plan.
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox1->setLineWidth(3);
    // Made without a parent; setWidget hands ownership to the scroll area.
    Panel1 = new QWidget;
    Panel1->setObjectName("Panel1");
    // PaintBox1 shows canvas_, which is only the viewport's size, while ChangeScrollRange makes
    // Panel1 and PaintBox1 as large as the whole scroll range.
    PaintBox1 = new PaintBox(canvas_, Panel1);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    // Its visibility serves as the switch that RestoreAll and ShowLevelOne test before painting
    // the level's picture into the canvas.
    BackgroundImage = new QLabel(Panel1);
    BackgroundImage->setObjectName("BackgroundImage");
    BackgroundImage->hide();
    ScrollBox1->setWidget(Panel1);
    // Viewport resizes come to eventFilter, which rebuilds the canvas at the new size once
    // start-up is done.
    ScrollBox1->viewport()->installEventFilter(this);
    // The rulers take their boxes' sizes after the plan's viewport has taken its own.
    PaintBoxX->installEventFilter(this);
    PaintBoxY->installEventFilter(this);

    // The rulers sit beside the scroll box so that their zero lines up with the plan's, shifted by
    // the box's frame.
    grid->addWidget(Xpanel, 0, 1);
    grid->addWidget(Ypanel, 1, 0);
    grid->addWidget(ScrollBox1, 1, 1);
    return area;
}

// Builds a fixed-width column of Panel3 (edit toggle, zoom), EditPanel (drawing tools), SnapPanel,
// LevelsPanel and the compass, and wraps it in a scroll area that is returned in its place.
QWidget* TMainForm::buildSidePanels(QWidget* parent) {
    auto* side = new QWidget(parent);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(2, 2, 2, 2);

    Panel3 = panel(side, "Panel3");
    auto* p3 = new QHBoxLayout(Panel3);
    SBeditButton = button(Panel3, "SBeditButton", "Edit", "Edit Floor Plan", p3);
    // Checkable so it can stay down; SBeditButtonClick sets its down state from EditMode.
    SBeditButton->setCheckable(true);
    MagSB = button(Panel3, "MagSB", "Zoom", "Zoom in", p3);
    column->addWidget(Panel3);

    EditPanel = panel(side, "EditPanel");
    auto* tools = new QGridLayout(EditPanel);
    // Makes a checkable tool button and places it at the given cell, two tools to a row.
    const auto tool = [&](const char* name, const char* caption, const char* hint, int row, int col) {
        auto* b = button(EditPanel, name, caption, hint);
        b->setCheckable(true);
        tools->addWidget(b, row, col);
        return b;
    };
    SBDrawNewZone = tool("SBDrawNewZone", "Zone", "Draw New Zone", 0, 0);
    SBPlusNode = tool("SBPlusNode", "Node +", "Add a Node", 0, 1);
    SBInsertWindow = tool("SBInsertWindow", "Window", "New Window", 1, 0);
    SBInsertDoor = tool("SBInsertDoor", "Door", "New Door", 1, 1);
    SBInsertInternalWall = tool("SBInsertInternalWall", "Int Wall", "New Internal Wall", 2, 0);
    SBInsertSkylight = tool("SBInsertSkylight", "Skylight", "New Skylight", 2, 1);
    StairWellSB = tool("StairWellSB", "Stairs", "New Stairwell", 3, 0);
    SBDrawEaves = tool("SBDrawEaves", "Eaves", "Draw Eaves", 3, 1);
    SBdeleteEaves = tool("SBdeleteEaves", "Eaves -", "Delete Eaves", 4, 0);
    // Delete and Del Zone are not checkable, unlike the drawing tools, and are placed by hand
    // after them.
    SBDelete = button(EditPanel, "SBDelete", "Delete", "Delete Node, Door, Window, Wall");
    SBDelZone = button(EditPanel, "SBDelZone", "Del Zone", "Delete Zone");
    tools->addWidget(SBDelete, 4, 1);
    tools->addWidget(SBDelZone, 5, 0);
    column->addWidget(EditPanel);

    SnapPanel = panel(side, "SnapPanel");
    auto* snap = new QGridLayout(SnapPanel);
    // Places a snap-panel button at the given cell; later chooses a disabled button over a usable
    // one.
    const auto snapButton = [&](const char* name, const char* caption, const char* hint, int row, int col,
                                bool later) {
        auto* b = later ? laterButton(SnapPanel, name, caption, hint, nullptr)
                        : button(SnapPanel, name, caption, hint);
        snap->addWidget(b, row, col);
        return b;
    };
    MoveFree = snapButton("MoveFree", "Free", "Unrestricted Movement", 0, 0, false);
    Move090 = snapButton("Move090", "0/90", "Restricted Movement", 0, 1, false);
    SBL = snapButton("SBL", "<", "Nudge Left", 1, 0, false);
    SBR = snapButton("SBR", ">", "Nudge Right", 1, 1, false);
    SBU = snapButton("SBU", "^", "Nudge Up", 2, 0, false);
    SBD = snapButton("SBD", "v", "Nudge Down", 2, 1, false);
    ReleaseSB = snapButton("ReleaseSB", "Release", "Release tie with node", 3, 0, false);
    WipeSB = snapButton("WipeSB", "Refresh", "Refresh Screen, show plan and background", 3, 1, false);
    SnappSB = snapButton("SnappSB", "Snap", "Snap to the grid", 4, 0, false);
    BackgroundOnlySB = snapButton("BackgroundOnlySB", "Bkg only", "Only Show Background", 4, 1, false);
    HideBackgroundSB = snapButton("HideBackgroundSB", "Hide bkg", "Hide Background", 5, 0, false);
    ScaleLabel = label(SnapPanel, "ScaleLabel", "Scale");
    SnapLabel = label(SnapPanel, "SnapLabel", "Snap");
    // Each label spans both columns below the buttons.
    snap->addWidget(ScaleLabel, 6, 0, 1, 2);
    snap->addWidget(SnapLabel, 7, 0, 1, 2);
    column->addWidget(SnapPanel);

    // The level buttons stand two to a row, and the outline buttons side by side, so that a house of
    // six levels keeps the window within a small screen.
    LevelsPanel = panel(side, "LevelsPanel");
    auto* levels = new QVBoxLayout(LevelsPanel);
    auto* levelGrid = new QGridLayout;
    // Groups the level buttons so ResetLevelButtons can raise them all in one call.
    levelGroup_ = new platform::SpeedButtonGroup(false, this);
    // SBLevel is indexed by level number from 1, so it needs room for index kMaxLevels; level 5,
    // for example, goes to row (5-1)/2 = 2, column (5-1)%2 = 0.
    for (int level = 1; level <= kMaxLevels; ++level) {
        const QString name = QString("SBLevel%1").arg(level);
        // The temporary Latin-1 bytes live until this call returns, which is enough since
        // setObjectName keeps its own string.
        auto* b = button(LevelsPanel, name.toLatin1().constData(), QString("Level %1").arg(level), "");
        SBLevel[static_cast<std::size_t>(level)] = b;
        levelGrid->addWidget(b, (level - 1) / 2, (level - 1) % 2);
        levelGroup_->add(b);
    }
    levels->addLayout(levelGrid);
    auto* outlines = new QHBoxLayout;
    UpperLevelSB = button(LevelsPanel, "UpperLevelSB", "Above", "Show level above current level", outlines);
    LowerLevelSB = button(LevelsPanel, "LowerLevelSB", "Below", "Show level below current level", outlines);
    levels->addLayout(outlines);
    // Their down state decides whether PaintBox1Paint draws the neighbouring levels' outlines.
    UpperLevelSB->setCheckable(true);
    LowerLevelSB->setCheckable(true);
    // A child of LevelsPanel, so hiding LevelsPanel hides it as well; edit mode shows and hides it
    // on its own.
    LevelsEditPanel = panel(LevelsPanel, "LevelsEditPanel");
    auto* levelEdit = new QHBoxLayout(LevelsEditPanel);
    SBnewLevelAbove =
        button(LevelsEditPanel, "SBnewLevelAbove", "+Up", "Add level above current level", levelEdit);
    SBnewLevelBelow =
        button(LevelsEditPanel, "SBnewLevelBelow", "+Dn", "Add level below current level", levelEdit);
    SBdeleteLevel = button(LevelsEditPanel, "SBdeleteLevel", "Del", "Delete level", levelEdit);
    levels->addWidget(LevelsEditPanel);
    column->addWidget(LevelsPanel);

    compasspanel = panel(side, "compasspanel");
    auto* compass = new QGridLayout(compasspanel);
    // drawCompass renders the face at this fixed 70-by-70 size.
    imgCompassFace = new platform::ClickableLabel(compasspanel);
    imgCompassFace->setObjectName("imgCompassFace");
    imgCompassFace->setFixedSize(70, 70);
    imgCompassFace->setToolTip("Click and move North point");
    // Starting texts only; ChangeBearings replaces all four with the bearings for the north angle.
    lbBearingTop = label(compasspanel, "lbBearingTop", "0°");
    lbBearingRight = label(compasspanel, "lbBearingRight", "90");
    lbBearingBottom = label(compasspanel, "lbBearingBottom", "180");
    lbBearingLeft = label(compasspanel, "lbBearingLeft", "270");
    NorthEB = new platform::NumberBox(compasspanel);
    NorthEB->setObjectName("NorthEB");
    NorthEB->setToolTip("Enter to set North point");
    NorthEB->setFixedWidth(40);
    // The four bearing labels stand around the face, with the number box below it.
    compass->addWidget(lbBearingTop, 0, 1, Qt::AlignHCenter);
    compass->addWidget(lbBearingLeft, 1, 0);
    compass->addWidget(imgCompassFace, 1, 1);
    compass->addWidget(lbBearingRight, 1, 2);
    compass->addWidget(lbBearingBottom, 2, 1, Qt::AlignHCenter);
    compass->addWidget(NorthEB, 3, 1, Qt::AlignHCenter);
    column->addWidget(compasspanel);
    column->addStretch();
    // Fixed so that the scroll area below can take its width from it.
    side->setFixedWidth(150);
    // On a screen too low for the whole column it scrolls, rather than pushing the status bar, which
    // carries the plan editor's refusals, off the window.
    auto* scroller = new QScrollArea(parent);
    scroller->setObjectName("SidePanelScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setWidget(side);
    // The width adds the vertical scroll bar's hint, so a shown bar does not cover the column;
    // horizontal scrolling is always off.
    scroller->setFixedWidth(side->width() + scroller->verticalScrollBar()->sizeHint().width());
    return scroller;
}

void TMainForm::buildStarPanel(QWidget* parent) {
    // Fixed at its hint width so that the plan area takes all the spare width of the row.
    StarPanel = new TStarPanel(*ratingPanel_, services_.messages, parent);
    StarPanel->setFixedWidth(StarPanel->sizeHint().width());
}

void TMainForm::connectCommands() {
    auto& messages = services_.messages;
    // Connects a button's click through platform::guarded, given the message service, to this
    // window's handler.
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(SBnew, [this] { SBnewClick(); });
    on(SBopenFile, [this] { SBopenFileClick(); });
    on(SBsave, [this] { SBsaveClick(); });
    on(SaveAsSB, [this] { SaveAsSBClick(); });
    on(ProjectSB, [this] { ProjectSBClick(); });
    on(SBlocation, [this] { SBlocationClick(); });
    on(SimulateSB, [this] { SimulateSBClick(); });
    on(SBPrintPlan, [this] { SBPrintPlanClick(); });
    on(ReportButton, [this] { ReportButtonClick(); });
    on(SBZoneInfo, [this] { SBZoneInfoClick(); });
    // The analysis command comes from the star panel's signal rather than a button of this window.
    connect(StarPanel, &TStarPanel::analysisRequested, this,
            platform::guarded(messages, [this] { AnalysisSBClick(); }));
    on(HelpButton, [this] { HelpButtonClick(); });
    on(SBeditButton, [this] { SBeditButtonClick(); });
    on(MagSB, [this] { MagSBClick(); });
    on(SnappSB, [this] { SnappSBClick(); });
    on(ModeSB, [this] { ModeSBClick(); });
    on(SBdefaults, [this] { SBdefaultsClick(); });
    on(ObsSB, [this] { ObsSBClick(); });
    on(ToolsSB, [this] { ToolsSBClick(); });
    on(ApplianceSB, [this] { ApplianceSBClick(); });
    on(WaterSB, [this] { WaterSBClick(); });
    on(WaterSourceSB, [this] { WaterSourceSBClick(); });
    on(EnergySourceSB, [this] { EnergySourceSBClick(); });
    on(WipeSB, [this] { WipeSBClick(); });
    on(BackgroundOnlySB, [this] { BackgroundOnlySBClick(); });
    on(HideBackgroundSB, [this] { HideBackgroundSBClick(); });
    on(UpperLevelSB, [this] { UpperLevelSBClick(); });
    on(LowerLevelSB, [this] { LowerLevelSBClick(); });
    // Each lambda captures its own level by value, so button n calls SBLevelClick(n).
    for (int level = 1; level <= kMaxLevels; ++level)
        on(SBLevel[static_cast<std::size_t>(level)], [this, level] { SBLevelClick(level); });
    connect(ProjectLabel, &platform::ClickableLabel::clicked, this,
            platform::guarded(messages, [this] { ProjectSBClick(); }));
    // The run number opens the project details, as the project name does.
    connect(RunLabel, &platform::ClickableLabel::clicked, this,
            platform::guarded(messages, [this] { ProjectSBClick(); }));
    connect(LocationLabel, &platform::ClickableLabel::clicked, this,
            platform::guarded(messages, [this] { LocationLabelClick(); }));
    connect(PCLabel, &platform::ClickableLabel::clicked, this,
            platform::guarded(messages, [this] { PCLabelClick(); }));
    // Pointer moves go straight to PaintBox1MouseMove, without platform::guarded.
    connect(PaintBox1, &PaintBox::mouseMoved, this, [this](QPoint p) { PaintBox1MouseMove(p); });
    // Both scroll bars lead to planScrolled, which moves the canvas to the new origin and redraws
    // it.
    connect(ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { planScrolled(); });
    connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { planScrolled(); });
    // "Only Show Background" lasts while the pointer is over its button.
    BackgroundOnlySB->installEventFilter(this);
    // Called last, when every widget they use exists.
    connectPlanTools();
    connectLevelCommands();
}

// ---- Start-up ----------------------------------------------------------------------------------

void TMainForm::FormCreate(const std::filesystem::path& executableFolder) {
    // Kept for later lookups; the help file is found without regard to case, and if it is not
    // found the joined path is still given.
    executableFolder_ = executableFolder;
    const auto help = common::findCaseInsensitive(executableFolder, kHelpFile);
    // Only a WindowHelpService is given the file; other help services are left as they are.
    if (auto* windowHelp = dynamic_cast<platform::WindowHelpService*>(&services_.help))
        windowHelp->setHelpFile(help ? *help : executableFolder / kHelpFile);
}

// showEvent comes on every show; the startedUp_ test here and again inside FormShow keeps start-up
// to one run even if two shows queue timers before the first one fires.
void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The start-up runs once the window is on the screen, so that its boxes stand in front of it.
    if (!startedUp_) QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TMainForm::runStartupStep(const std::function<void()>& step) {
    // An empty hook, such as an unset reader, is passed over without error.
    if (!step) return;
    try {
        step();
    } catch (...) {
        // A table that cannot be read stays empty; the rest of the start-up goes on.
        platform::showEscapedError(&services_.messages, std::current_exception());
    }
}

void TMainForm::FormShow() {
    // Repeated here because more than one queued call may arrive.
    if (startedUp_) return;
    // Set before any step, so a show during a dialog raised by a step queues no second start-up,
    // and the event filter may redraw from here on.
    startedUp_ = true;
    PlanScale& scale = workspace_.scale;
    // 1. Plan editor start values.
    scale.SnapStep = kStartSnapStep;
    scale.GridDivisions = kStartGridDivisions;
    scale.PictureScale = 1.0;
    model_.Magnification = kStartMagnification;
    scale.PlanVisible = true;
    // 2., 3. The program folder and the material database.
    model_.RootDir = std::filesystem::current_path().string();
    workspace_.Database1.SetAlias(MaterialDatabase::kAlias, std::filesystem::path(model_.RootDir) / "Data");
    // 4., 5.
    PositionFramesAndHelp();
    TopPanel->hide();
    SnapPanel->hide();
    EditPanel->hide(); // the plan tools show only in edit mode
    LevelsEditPanel->hide();
    LevelsPanel->hide();
    StarPanel->DelRecSB->hide();
    Panel3->hide();
    StarPanel->show();
    // 6. Factory level defaults and new-zone options.
    runStartupStep([this] { SetDefaultValues(model_, workspace_.tables); });
    // Run after the defaults so the labels show them; a run number or postcode of 0 shows blank.
    RefreshProjectLine();
    // 7. Product libraries.
    runStartupStep([this] {
        ReadWindowLibrary(model_);
        CheckGenericWindowCodes(model_);
    });
    runStartupStep([this] { ReadSkylightLibrary(model_); });
    // 8. The nodes of every zone from its walls (none at start-up).
    for (int z = 1; z <= model_.ZoneCount; ++z)
        for (int n = 0; n < model_.Zones(z).NodeCount; ++n) model_.ZoneNodes(z, n) = model_.Walls(z, n).Start;
    // 9. Compass, locked.
    model_.NorthAngle = 0.0;
    CompassLocked = true;
    drawCompass();
    ChangeBearings();
    // 10. Levels.
    model_.CurrentLevel = 1;
    model_.LevelCount = 1;
    ShowLevelButtons();
    // Level 1 is current, so its button is pressed without a click.
    SBLevel[1]->setDown(true);
    // 11. Star bands.
    model_.DisplayZone = 1;
    // Each reader may be unset; runStartupStep then passes it over.
    runStartupStep(Readers.ReadStarBands);
    // 12. Rating history: the empty panel, then the newest kept rating when there is a history file.
    runStartupStep(Readers.ReadRatingHistory);
    // 13. Area correction.
    runStartupStep(Readers.ReadAreaCorrection);
    // 14. The six background-picture records.
    for (int level = 1; level <= kMaxLevels; ++level) {
        TLevelPictureRec& picture = model_.LevelPictures(level);
        // An empty image frees any bitmap; with Present false, ShowPic blanks and showLevelPicture
        // draws nothing.
        picture.Bitmap = QImage();
        picture.OffsetX = 0;
        picture.OffsetY = 0;
        picture.ScalePos = 500.0; // picture scale 1.0
        picture.Present = false;
    }
    // 15. Outlines of the levels above and below switched on.
    UpperLevelSB->setDown(true);
    LowerLevelSB->setDown(true);
    // 16. Occupancy defaults.
    model_.UseDefaultGains = true;
    model_.UseDefaultSetpoints = true;

    // The file commands are usable once the house file's reader and writer are present.
    SBopenFile->setEnabled(static_cast<bool>(HouseFiles.Read));
    SBsave->setEnabled(static_cast<bool>(HouseFiles.Write));
    SaveAsSB->setEnabled(static_cast<bool>(HouseFiles.Write));

    // The scroll range sizes Panel1 before the canvas takes the scroll values as its origin; then
    // RestoreAll draws the first plan.
    ChangeScrollRange();
    ShowScaleLabels();
    resizeCanvas(ScrollBox1->viewport()->size(),
                 {ScrollBox1->horizontalScrollBar()->value(), ScrollBox1->verticalScrollBar()->value()});
    RestoreAll();
}

void TMainForm::PositionFramesAndHelp() {
    // With no primary screen a desktop width of 1280 is assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int desktop = screen ? screen->availableGeometry().width() : 1280;
    for (platform::Dialog* dialog : dialogs_) {
        const FramePlacement* frame = framePlacementOf(dialog->objectName().toStdString());
        // Dialogs without a placement record keep their help context and place.
        if (!frame) continue;
        dialog->HelpContext = frame->helpTopic;
        dialog->adjustSize(); // its laid-out width, before it was ever shown
        // The dialog stays where it is when placeFrame gives no position.
        if (const auto at = placeFrame(*frame, desktop, dialog->width(), pos())) dialog->move(*at);
    }
}

void TMainForm::RefreshProjectLine() {
    ProjectLabel->setText(q(model_.ProjectName));
    LocationLabel->setText(q(model_.LocationName));
    ClimateLabel->setText(q(model_.ClimateFileName));
    // A run number or postcode of 0 means none and shows as an empty label.
    RunLabel->setText(model_.RunNumber == 0 ? QString() : QString::number(model_.RunNumber));
    PCLabel->setText(model_.Postcode == 0 ? QString() : QString::number(model_.Postcode));
}

// ---- Plan drawing ------------------------------------------------------------------------------

void TMainForm::resizeCanvas(QSize size, QPoint origin) {
    // The image is reallocated only when the size changes, so scrolling alone keeps it; it is at
    // least 1 by 1, so an empty viewport still gives a valid image.
    if (canvas_.size() != size) {
        canvas_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        canvas_.fill(Qt::white);
    }
    // The drawing and PaintBox1 share one origin: with origin (200, 100), a point drawn at plan
    // (250, 130) goes to canvas pixel (50, 30), which the box paints at (250, 130).
    drawing_.setCanvas(&canvas_, origin);
    PaintBox1->setImageOrigin(origin);
}

void TMainForm::drawRulers() {
    // Each ruler image follows its box's size, with a 1-by-1 minimum.
    if (rulerX_.size() != PaintBoxX->size())
        rulerX_ = QImage(PaintBoxX->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (rulerY_.size() != PaintBoxY->size())
        rulerY_ = QImage(PaintBoxY->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const int range = ScrollRangeFor(model_.Magnification);
    // The 3 matches the scroll box's frame width; scrolled 120 pixels, the offset is -117, so plan
    // x 150 is marked at ruler pixel 33.
    RulerOffsetX = 3 - ScrollBox1->horizontalScrollBar()->value();
    DrawHorizontalRuler(rulerX_, RulerOffsetX, range, model_.Magnification, workspace_.scale.GridDivisions);
    RulerOffsetY = 3 - ScrollBox1->verticalScrollBar()->value();
    DrawVerticalRuler(rulerY_, RulerOffsetY, range, model_.Magnification, workspace_.scale.GridDivisions);
    // The pointer's marks are drawn after the ruler is redrawn, so they start present.
    DrawRulerMark(rulerX_, LastMousePoint.x() + RulerOffsetX, true);
    DrawRulerMark(rulerY_, LastMousePoint.y() + RulerOffsetY, false);
    PaintBoxX->update();
    PaintBoxY->update();
}

void TMainForm::PaintBox1Paint() {
    // Nothing is blanked here; callers blank first when the canvas must start clean.
    drawing_.DrawGrid();
    drawRulers();
    // Plan, outlines of levels above and below, then the editor's unfinished work are drawn over
    // the grid in this order.
    if (workspace_.scale.PlanVisible) drawing_.DrawAllOnCurrentLevel(EditMode);
    if (UpperLevelSB->isDown()) drawing_.UpperLevelOutline();
    if (LowerLevelSB->isDown()) drawing_.LowerLevelOutline();
    planEditor_->DrawWork();
    PaintBox1->update();
}

void TMainForm::BlankBackground() {
    // Repaints without the level's picture, since this path never calls showLevelPicture.
    drawing_.Blank();
    PaintBox1Paint();
}

void TMainForm::RestoreAll() {
    drawing_.Blank();
    // The level's picture lies under the plan, which is drawn over it in the inverting mode.
    if (!BackgroundImage->isHidden()) showLevelPicture();
    PaintBox1Paint();
}

void TMainForm::showLevelPicture() {
    const TLevelPictureRec& picture = model_.LevelPictures(model_.CurrentLevel);
    const QImage* image = PictureBitmap(picture);
    // Nothing is drawn when the level has no picture or its bitmap is missing.
    if (!picture.Present || !image) return;
    QPainter painter(&canvas_);
    // Translating by minus the canvas origin lets PictureRect work in plan pixels at the current
    // magnification.
    painter.translate(-drawing_.origin());
    painter.drawImage(PictureRect(picture, model_.Magnification), *image);
}

void TMainForm::ShowPic(int level) {
    const TLevelPictureRec& picture = model_.LevelPictures(level);
    // With no picture the plan is blanked and redrawn; BackgroundImage's visibility is left as it
    // was.
    if (!picture.Present) {
        BlankBackground();
        return;
    }
    // The picture scale is ScalePos over 500: 750 gives 1.5, and 500 gives 1.0.
    workspace_.scale.PictureScale = picture.ScalePos / 500.0;
    if (Dialogs.PicImportForm) Dialogs.PicImportForm->ShowLevel(level);
    // Shown so that RestoreAll paints the picture under the plan.
    BackgroundImage->setVisible(true);
    RestoreAll();
}

void TMainForm::DrawAllOnCurrentLevel() {
    // Draws over the canvas as it stands, without blanking it first.
    drawing_.DrawAllOnCurrentLevel(EditMode);
    PaintBox1->update();
}

void TMainForm::DeselectAll() {
    pelmora::DeselectAll(model_, workspace_.selection);
}

void TMainForm::DeselectAndDrawAllNodes(int level) {
    // The nodes are drawn once with the old selection and once after it is cleared; in the
    // inverting mode the first pass takes the old marks off and the second puts plain ones back.
    drawing_.DrawAllNodesOnLevel(level);
    DeselectAll();
    drawing_.DrawAllNodesOnLevel(level);
    PaintBox1->update();
}

void TMainForm::planScrolled() {
    // The canvas stays the viewport's size with its origin at the scroll values, so all of it is
    // redrawn for the part of the plan now in view.
    resizeCanvas(ScrollBox1->viewport()->size(),
                 {ScrollBox1->horizontalScrollBar()->value(), ScrollBox1->verticalScrollBar()->value()});
    RestoreAll();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Redraws wait for start-up, which sets the scale and model values they read.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize && startedUp_) planScrolled();
    if ((watched == PaintBoxX || watched == PaintBoxY) && event->type() == QEvent::Resize && startedUp_)
        drawRulers();
    // Leaving only sets the flag back; the plan shows again at the next full repaint.
    if (watched == BackgroundOnlySB && event->type() == QEvent::Leave) workspace_.scale.PlanVisible = true;
    // Events are not consumed here; each goes on to its widget.
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::moveRulerMarks(QPoint position) {
    // The old marks are drawn again first, to take them off, before the new ones; LastMousePoint
    // must still hold the old position, which is why PaintBox1MouseMove updates it last.
    DrawRulerMark(rulerX_, LastMousePoint.x() + RulerOffsetX, true);
    DrawRulerMark(rulerY_, LastMousePoint.y() + RulerOffsetY, false);
    DrawRulerMark(rulerX_, position.x() + RulerOffsetX, true);
    DrawRulerMark(rulerY_, position.y() + RulerOffsetY, false);
    PaintBoxX->update();
    PaintBoxY->update();
}

void TMainForm::PaintBox1MouseMove(QPoint position) {
    moveRulerMarks(position);
    // Converts a plan pixel to metres at the current magnification, written with two decimals.
    const auto metres = [this](int px) {
        return QString::number(PixelsToMetres(px, model_.Magnification), 'f', 2);
    };
    // Panel 1 names the zone region under the pointer, as the model finds it.
    StatusBar1->setPanelText(1, q(MouseInZRegion(model_, position.x(), position.y())));
    StatusBar1->setPanelText(3, "X  " + metres(position.x()) + "  Y  " + metres(position.y()));
    // The plan editor follows the pointer, for example to draw its rubber-band work.
    planEditor_->MouseMove({position.x(), position.y()});
    PaintBox1->update();
    // Stored after the editor's move so that moveRulerMarks next time takes off the marks for this
    // point.
    LastMousePoint = position;
}

// ---- Scale -------------------------------------------------------------------------------------

void TMainForm::ChangeMagnitude(int index) {
    // Keeps the current snap step and repaints without the full refresh.
    ChangeMagnitudeFrom(index, workspace_.scale.SnapStep, false);
}

void TMainForm::ChangeMagnitudeFrom(int index, int snapBase, bool refreshScreen) {
    // Read before RescalePlan changes the magnification, to scale the scroll positions after it.
    const double old = model_.Magnification;
    // The points of an open outline are not yet the model's and would not be rescaled.
    planEditor_->StopDrawing();
    // Rescales the plan to the chosen index with the given snap base.
    RescalePlan(model_, workspace_.scale, index, snapBase);
    if (Dialogs.PicImportForm) Dialogs.PicImportForm->ShowMagnification();
    ChangeScrollRange();
    // Keep the same part of the house in view.
    auto* h = ScrollBox1->horizontalScrollBar();
    auto* v = ScrollBox1->verticalScrollBar();
    // Scroll values scale with the magnification and are truncated: 400 at magnification 2 becomes
    // 600 at 3.
    h->setValue(static_cast<int>(h->value() * model_.Magnification / old));
    v->setValue(static_cast<int>(v->value() * model_.Magnification / old));
    // The full refresh also discards zero-area zones and shows the level's picture; otherwise the
    // plan is only redrawn.
    if (refreshScreen)
        WipeSBClick();
    else
        RestoreAll();
    ShowScaleLabels();
}

void TMainForm::ChangeScrollRange() {
    // The range is square, so Panel1 and PaintBox1 are as wide as they are high and the scroll
    // bars cover the whole plan.
    const int range = ScrollRangeFor(model_.Magnification);
    Panel1->resize(range, range);
    PaintBox1->setGeometry(0, 0, range, range);
}

void TMainForm::ShowScaleLabels() {
    ScaleLabel->setText(q(ScaleLabelText(model_.Magnification)));
    // The snap label depends on both the magnification and the snap step.
    SnapLabel->setText(q(SnapLabelText(model_.Magnification, workspace_.scale.SnapStep)));
}

// ---- Levels and compass ------------------------------------------------------------------------

void TMainForm::ShowLevelButtons() {
    // Only the first LevelCount buttons show: with 3 levels, buttons 1 to 3.
    for (int level = 1; level <= kMaxLevels; ++level)
        SBLevel[static_cast<std::size_t>(level)]->setVisible(level <= model_.LevelCount);
}

void TMainForm::ResetLevelButtons() {
    // Also clears the plan selection before raising every level button.
    DeselectAll();
    levelGroup_->setAllUp();
}

void TMainForm::SBLevelClick(int level) {
    planEditor_->StopDrawing(); // an open outline belongs to the level it was begun on
    ResetLevelButtons();
    SBLevel[static_cast<std::size_t>(level)]->setDown(true);
    // Set before RestoreAll so the redraw shows the new level and its neighbours' outlines.
    model_.CurrentLevel = level;
    if (Dialogs.PicImportForm) Dialogs.PicImportForm->ShowLevel(level);
    // BackgroundImage's visibility carries over, so the new level's picture shows if it has one.
    RestoreAll();
}

void TMainForm::UpperLevelSBClick() {
    // A click toggles the button; the outline is drawn once, which in the inverting mode adds it
    // or takes it away.
    drawing_.UpperLevelOutline();
    PaintBox1->update();
}

void TMainForm::LowerLevelSBClick() {
    drawing_.LowerLevelOutline();
    PaintBox1->update();
}

void TMainForm::drawCompass() {
    // A new face image is rendered each time from the north angle and the lock state.
    imgCompassFace->setPixmap(
        QPixmap::fromImage(pelmora::drawCompass(imgCompassFace->size(), model_.NorthAngle, CompassLocked)));
}

void TMainForm::ChangeBearings() {
    // The top bearing also goes into NorthEB, so the box and the label agree.
    const Bearings b = bearingsFor(model_.NorthAngle);
    lbBearingTop->setText(QString::number(b.Top) + "°");
    NorthEB->setText(QString::number(b.Top));
    lbBearingRight->setText(QString::number(b.Right));
    lbBearingBottom->setText(QString::number(b.Bottom));
    lbBearingLeft->setText(QString::number(b.Left));
}

// ---- The plan as the model's plan computations see it ------------------------------------------

void TMainForm::Beep() {
    QApplication::beep();
}

void TMainForm::ShowStatus(const std::string& text) {
    // Panel 0 carries what was done and the plan editor's refusals.
    StatusBar1->setPanelText(0, q(text));
}

void TMainForm::NodeDestroyed(int zone, int node) {
    // Selection entries naming later nodes of the zone are moved down to follow the renumbering.
    MoveSelectionOfLaterNodes(model_, workspace_.selection, zone, node);
}

void TMainForm::ZoneDiscarded(int zone) {
    // The editor hears of the discard before the selection's zone numbers are moved down.
    planEditor_->ZoneDiscarded(zone);
    MoveSelectionOfLaterZones(model_, workspace_.selection, zone);
    // The zone under the pointer and the element picked are named by zone numbers that now change;
    // the next move of the pointer over the plan names them again.
    StatusBar1->setPanelText(1, {});
    StatusBar1->setPanelText(2, {});
}

void TMainForm::ToggleLevelOutlines() {
    // Each outline that is on is drawn once more, lower first, which in the inverting mode takes
    // it off or puts it back.
    if (LowerLevelSB->isDown()) LowerLevelSBClick();
    if (UpperLevelSB->isDown()) UpperLevelSBClick();
}

void TMainForm::ShowLevelOne() {
    ResetLevelButtons();
    SBLevel[1]->setDown(true);
    model_.CurrentLevel = 1;
    ShowLevelButtons();
    // The plan computation draws level 1 and the outlines of its neighbours next, in the inverting
    // mode: the plan is left with the grid and the level's picture only.
    drawing_.Blank();
    if (!BackgroundImage->isHidden()) showLevelPicture();
    drawing_.DrawGrid();
    drawRulers();
    PaintBox1->update();
}

// ---- Commands ----------------------------------------------------------------------------------

void TMainForm::SBeditButtonClick() {
    // Edit mode shows the snap, tool and level-editing panels, and hides them again when it ends.
    EditMode = !EditMode;
    SBeditButton->setDown(EditMode);
    SnapPanel->setVisible(EditMode);
    EditPanel->setVisible(EditMode);
    LevelsEditPanel->setVisible(EditMode);
    // The current level's nodes are drawn once, so their marks appear or go with the mode.
    drawing_.DrawAllNodesOnLevel(model_.CurrentLevel);
    PaintBox1->update();
}

void TMainForm::BackgroundOnlySBClick() {
    workspace_.scale.PlanVisible = false;
    if (model_.LevelPictures(model_.CurrentLevel).Present) BackgroundImage->setVisible(true);
    RestoreAll();
    // The repaint drew the outlines of the levels above and below; drawn once more they go too.
    if (UpperLevelSB->isDown()) drawing_.UpperLevelOutline();
    if (LowerLevelSB->isDown()) drawing_.LowerLevelOutline();
    PaintBox1->update();
}

void TMainForm::WipeSBClick() {
    // Discarding a zone moves the later zones down a number, so the loop runs from the highest:
    // with zones 2 and 3 both of zero area, 3 goes first, then 2; running upward, the old zone 3
    // would become 2 and be skipped.
    workspace_.scale.PlanVisible = true;
    for (int z = model_.ZoneCount; z >= 1; --z)
        if (model_.Zones(z).FloorArea == 0) DiscardZone(z);
    if (model_.LevelPictures(model_.CurrentLevel).Present) BackgroundImage->setVisible(true);
    RestoreAll();
}

void TMainForm::HideBackgroundSBClick() {
    workspace_.scale.PlanVisible = true;
    // Hiding the label stops RestoreAll from drawing the picture until ShowPic or a refresh shows
    // it again.
    BackgroundImage->setVisible(false);
    BlankBackground();
}

void TMainForm::ProjectSBClick() {
    // Does nothing while the dialog has not been made.
    if (!Dialogs.ProjectDetailsForm) return;
    Dialogs.ProjectDetailsForm->exec();
    // Whatever the dialog did, the results no longer count as current.
    model_.ResultsCurrent = false;
}

void TMainForm::MagSBClick() {
    // The open points of an outline or internal wall being drawn would not be rescaled.
    if (planEditor_->Drawing()) {
        Beep();
        ShowStatus(std::string(plan_editor_text::kFinishDrawingFirst));
        return;
    }
    if (Dialogs.MagForm) Dialogs.MagForm->exec();
}

void TMainForm::SnappSBClick() {
    // Runs the snap dialog modally, when it has been made.
    if (Dialogs.SnapForm) Dialogs.SnapForm->exec();
}

void TMainForm::SBPrintPlanClick() {
    // Prints a grab of the whole main window, panels included, not only the plan.
    services_.printing.printImage(grab().toImage(), true);
}

void TMainForm::HelpButtonClick() {
    // Opens the main help topic through the help service.
    services_.help.showTopic(kHelpTopic);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // FormCloseQuery decides; ignoring the event keeps the window open.
    bool mayClose = true;
    try {
        mayClose = FormCloseQuery();
    } catch (...) {
        platform::showEscapedError(&services_.messages, std::current_exception());
        mayClose = false; // a save that failed keeps the window open, so nothing is lost
    }
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

} // namespace pelmora
