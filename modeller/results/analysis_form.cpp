/*
 * Builds the rating-analysis dialog and shows in it whatever state it is handed. build lays out
 * the rating and zone panels in a left column of fixed width, with the cooling and heating bar
 * charts beside it and the half-star scale with the climate's limits below. Each button click is
 * sent through platform::guarded to analysis_ or to the form's own handler. analysis_ gets this
 * form as its view in the constructor and loses it in the destructor. showAnalysis copies each
 * field of an AnalysisState onto the widgets, while showing_ keeps the zone up-down's own change
 * signal from going back to the analysis.
 */
#include "modeller/results/analysis_form.h"

#include "modeller/platform/application.h"
#include "modeller/platform/charts.h"
#include "modeller/platform/message_service.h"
#include "modeller/platform/print_service.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

// The bar colours of the two charts: chart() stores one on its series as the "barColour" property,
// and showBars reads it back for each new bar set.
const QColor kCoolingColour(40, 90, 200);
const QColor kHeatingColour(200, 40, 40);
const QColor kZoneBarColour(Qt::red);
// With these two widths the zone bar's left edge stands (40 - 16) / 2 = 12 px inside the colour
// panel.
constexpr int kZoneColourPanelWidth = 40; // px
constexpr int kZoneBarWidth = 16;         // px, centred in the colour panel
constexpr int kChartWidth = 420;          // px
constexpr int kChartHeight = 230;         // px
// The upper end of the range of the hidden scroll bar YScaleSB, whose range starts at kChartStep.
constexpr int kLargestAxis = 1000000;     // MJ/m2, the hidden scroll bar's end
constexpr int kDialogWidth = 1000;        // px: the charts beside the rating, the limits below in full
constexpr int kDialogHeight = 640;        // px
// The half-star scale above the climate's limits, one field of five characters a value.
constexpr const char* kStarScale =
    "0.0  0.5  1.0  1.5  2.0  2.5  3.0  3.5  4.0  4.5  5.0  5.5  6.0  6.5  7.0  7.5  8.0  8.5  9.0  9.5  10";
// The widest texts of the zone panel that its width is made for.
constexpr const char* kWidestZoneNumber = "Zone 100";
// The zone panel's figures are given room as wide as the wider of these two texts in AreaLabel's
// font; the trailing space of the energy text counts in that width.
constexpr const char* kWidestZoneArea = "Area 9999.9 m²";
constexpr const char* kWidestZoneEnergy = "Energy 9999999 MJ ";
// The limit for j half stars stands under the figure of j half stars: one field to the right of 0.0.
constexpr int kLimitIndentFields = 1;

// Texts of AnalysisState are taken as UTF-8, as QString::fromStdString reads them.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A label of a text that changes with the record or zone shown: a long text is cut with an ellipsis
// and never widens the dialog's left column.
QLabel* elidingLabel(QWidget* parent, const char* name) {
    auto* l = new platform::ElidingLabel(parent);
    l->setObjectName(name);
    // Its text asks for no width: the column gives it what it has.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

platform::SpeedButton* button(QWidget* parent, const char* name, const QString& caption,
                              const QString& hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    return b;
}

QFrame* frame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    // Each panel of the left column is a raised frame.
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return f;
}

// The month initials as bar categories.  The axis keeps each category once, so the repeated
// initials (J, M, A) are told apart by zero-width spaces that do not show.
QStringList monthCategories() {
    // The loop appends zero-width spaces until the initial is new to the list, so a second J gets
    // one and a third J gets two.
    QStringList categories;
    for (std::size_t m = 0; m < analysis_text::kMonthInitials.size(); ++m) {
        QString initial = QString::fromUtf8(analysis_text::kMonthInitials[m].data(),
                                            static_cast<qsizetype>(analysis_text::kMonthInitials[m].size()));
        while (categories.contains(initial)) initial += QChar(0x200B);
        categories << initial;
    }
    return categories;
}

// For 0x00FF8040, red is 0x40, green 0x80 and blue 0xFF; the top byte is not read.
QColor modelColour(std::int32_t colour) {
    // The model stores red in the low byte, then green, then blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

// build() runs before setView, so every widget that showAnalysis writes to exists once the
// analysis has this form as its view.
TAnalysisForm::TAnalysisForm(HouseModel& model, SimulationHistory& history, const RatingTables& tables,
                             RatingPanel& panel, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), analysis_(model, history, tables, panel), services_(services) {
    setObjectName("AnalysisForm");
    setWindowTitle(kCaption);
    setModal(true);
    build();
    analysis_.setView(this);
}

TAnalysisForm::~TAnalysisForm() {
    // The view is cleared while the form is still whole, so analysis_ keeps no pointer to a form
    // that is being destroyed.
    analysis_.setView(nullptr);
}

// Returns the view of one bar chart by month and hands its series back through `series`. The view
// owns the chart, and the chart owns the series and the axes added to it.
QChartView* TAnalysisForm::chart(const char* name, const char* title, QBarSeries*& series,
                                 const QColor& colour) {
    auto* c = new QChart;
    c->setTitle(title);
    c->legend()->hide();
    series = new QBarSeries;
    c->addSeries(series);
    auto* months = new QBarCategoryAxis;
    months->append(monthCategories());
    c->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* energy = new QValueAxis;
    energy->setTitleText("MJ/m²");
    energy->setLabelFormat("%.0f");
    energy->setRange(0.0, kStartChartMaximum);
    // Ticks fall on every kChartStep counted from 0, whatever range showBars later gives the axis.
    energy->setTickType(QValueAxis::TicksDynamic);
    energy->setTickAnchor(0.0);
    energy->setTickInterval(kChartStep);
    // The axis keeps the label width of the range it was laid out with; a month of several hundred
    // MJ/m2 would then show every figure cut to an ellipsis.  Its figures are few and short: draw them
    // whole.
    energy->setTruncateLabels(false);
    c->addAxis(energy, Qt::AlignLeft);
    series->attachAxis(energy);
    // The colour travels with the series, since showBars makes each bar set anew and has only the
    // series to go by.
    series->setProperty("barColour", colour);
    auto* view = new QChartView(c, this);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(kChartWidth, kChartHeight);
    platform::KeepAxisTitlesWhole(*view);
    // Labels on whole multiples of 5 MJ/m2, as many as the chart's height labels every one of.
    platform::LabelEveryTick(*view, *energy, kChartStep);
    return view;
}

void TAnalysisForm::build() {
    HouseSB = button(this, "HouseSB", "House", "House Energy Requirements");
    ZonesSB = button(this, "ZonesSB", "Zones", "Zone Energy Requirements");
    // House and Zones are checkable; showAnalysis sets which of them is down.
    HouseSB->setCheckable(true);
    ZonesSB->setCheckable(true);
    SpeedButton22 = button(this, "SpeedButton22", "Print", "Print this window");
    HelpButton = button(this, "HelpButton", "Help", "Help");
    AnalysisSB = button(this, "AnalysisSB", "Temps", "Show Temperature Profiles");
    OKSB = button(this, "OKSB", "  OK", "Close");
    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(HouseSB), static_cast<QWidget*>(ZonesSB)}) top->addWidget(w);
    top->addSpacing(12);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton22), static_cast<QWidget*>(HelpButton),
                       static_cast<QWidget*>(AnalysisSB)})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(OKSB);

    // The rating.
    StarPanel = frame(this, "StarPanel");
    auto* rating = new QVBoxLayout(StarPanel);
    FileLabel = elidingLabel(StarPanel, "FileLabel");
    // These first texts stand until showAnalysis writes the record's own.
    FileLabel->setText("File");
    ClimNameLabel = elidingLabel(StarPanel, "ClimNameLabel");
    ClimNameLabel->setText("Climate file name");
    rating->addWidget(FileLabel);
    rating->addWidget(ClimNameLabel);
    ShownPartLabel = elidingLabel(StarPanel, "ShownPartLabel");
    ShownPartLabel->setText(platform::Utf8(analysis_text::kHouseAllZones));
    QFont part = ShownPartLabel->font();
    part.setBold(true);
    ShownPartLabel->setFont(part);
    rating->addWidget(ShownPartLabel);
    auto* energies = new QGridLayout;
    Label6 = label(StarPanel, "Label6", "MJ/m²");
    energies->addWidget(Label6, 0, 1);
    // Each energy row puts its letter in column 0 and a right-aligned value in column 1, under the
    // "MJ/m²" heading of row 0.
    const auto energyRow = [&](int row, QLabel*& heading, const char* headingName, const char* text,
                               QLabel*& value, const char* valueName) {
        heading = label(StarPanel, headingName, text);
        value = label(StarPanel, valueName, "");
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        energies->addWidget(heading, row, 0);
        energies->addWidget(value, row, 1);
    };
    energyRow(1, Label3, "Label3", "H", HeatLabel, "HeatLabel");
    energyRow(2, Label2, "Label2", "C", CoolLabel, "CoolLabel");
    energyRow(3, Label1, "Label1", "T", TotalLabel, "TotalLabel");
    rating->addLayout(energies);
    auto* stars = new QHBoxLayout;
    Label7 = label(StarPanel, "Label7", "Stars");
    StarLabel = label(StarPanel, "StarLabel", "");
    QFont figure = StarLabel->font();
    // The star figure is set bold at 1.6 times the label's point size.
    figure.setPointSizeF(figure.pointSizeF() * 1.6);
    figure.setBold(true);
    StarLabel->setFont(figure);
    stars->addWidget(Label7);
    stars->addWidget(StarLabel);
    stars->addStretch();
    rating->addLayout(stars);
    rating->addLayout(Stars.build(StarPanel));
    auto* adjusted = new QGridLayout;
    Label8 = label(StarPanel, "Label8", "Area Adjustment");
    AdjustLabel = label(StarPanel, "AdjustLabel", "");
    Label10 = label(StarPanel, "Label10", "Adjusted Star Rating");
    AdjustStarLabel = label(StarPanel, "AdjustStarLabel", "");
    adjusted->addWidget(Label8, 0, 0);
    adjusted->addWidget(AdjustLabel, 0, 1);
    adjusted->addWidget(Label10, 1, 0);
    adjusted->addWidget(AdjustStarLabel, 1, 1);
    rating->addLayout(adjusted);
    auto* steps = new QHBoxLayout;
    // Checkable like House and Zones; each showAnalysis replaces BackSB's caption with
    // s.BackSBCaption.
    ForwardSB = button(StarPanel, "ForwardSB", "1", "Most Recent Rating");
    BackSB = button(StarPanel, "BackSB", "2", "Previous Rating");
    ForwardSB->setCheckable(true);
    BackSB->setCheckable(true);
    DelRecSB = button(StarPanel, "DelRecSB", "Delete", "Delete Simulation Records");
    steps->addWidget(ForwardSB);
    steps->addWidget(BackSB);
    steps->addStretch();
    steps->addWidget(DelRecSB);
    rating->addLayout(steps);

    // One zone.
    ZonePanel = frame(this, "ZonePanel");
    auto* zone = new QGridLayout(ZonePanel);
    ZNum = label(ZonePanel, "ZNum", "Zone Number");
    ZoneNumUpDown = new platform::UpDown(1, 1, ZonePanel);
    ZoneNumUpDown->setObjectName("ZoneNumUpDown");
    ZoneNameLb = elidingLabel(ZonePanel, "ZoneNameLb");
    AreaLabel = elidingLabel(ZonePanel, "AreaLabel");
    EnergyLabel = elidingLabel(ZonePanel, "EnergyLabel");
    PercentLabel = elidingLabel(ZonePanel, "PercentLabel");
    // The up-down stands right of the widest zone number, so that it stays under the pointer while
    // the user steps through the zones.
    ZNum->setMinimumWidth(ZNum->fontMetrics().horizontalAdvance(kWidestZoneNumber) + 2 * ZNum->margin());
    ZoneColourPanel = new QFrame(ZonePanel);
    ZoneColourPanel->setObjectName("ZoneColourPanel");
    ZoneColourPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    ZoneColourPanel->setFixedSize(kZoneColourPanelWidth, kZoneColourPanelHeight);
    ZoneColourPanel->setAutoFillBackground(true);
    // The energy bar is a child of the colour panel and sits outside any layout, so showAnalysis
    // places it by hand with setGeometry.
    EPanel = new QFrame(ZoneColourPanel);
    EPanel->setObjectName("EPanel");
    EPanel->setAutoFillBackground(true);
    QPalette bar = EPanel->palette();
    bar.setColor(QPalette::Window, kZoneBarColour);
    EPanel->setPalette(bar);
    zone->addWidget(ZNum, 0, 0);
    zone->addWidget(ZoneNumUpDown, 0, 1);
    zone->addWidget(ZoneNameLb, 1, 0, 1, 2);
    zone->addWidget(AreaLabel, 2, 0, 1, 2);
    zone->addWidget(EnergyLabel, 3, 0, 1, 2);
    zone->addWidget(PercentLabel, 4, 0, 1, 2);
    // The colour panel spans all five rows in column 2, to the right of the texts.
    zone->addWidget(ZoneColourPanel, 0, 2, 5, 1);

    // The left column keeps one width whatever record or zone it shows, so that neither its buttons
    // nor the charts beside it move: as wide as the rating's fixed texts and star images, or the zone
    // panel with its widest figures.
    const QFontMetrics metrics = AreaLabel->fontMetrics();
    const QMargins margins = zone->contentsMargins();
    // For example, figures 130 px wide, spacing of 6, the 40 px colour panel, margins of 9 and 9
    // and a frame width of 2 make 130 + 6 + 40 + 18 + 4 = 198 px, which is used unless a panel's
    // size hint is wider.
    const int figures =
        std::max(metrics.horizontalAdvance(kWidestZoneArea), metrics.horizontalAdvance(kWidestZoneEnergy));
    const int column = std::max({StarPanel->sizeHint().width(), ZonePanel->sizeHint().width(),
                                 figures + zone->horizontalSpacing() + ZoneColourPanel->width() +
                                     margins.left() + margins.right() + 2 * ZonePanel->frameWidth()});
    // Nor does its height change with the figures and stars a record or zone shows or hides.
    for (QWidget* child : StarPanel->findChildren<QWidget*>()) {
        QSizePolicy policy = child->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        child->setSizePolicy(policy);
    }
    // Both panels get the one width taken above, from their size hints before either was fixed.
    StarPanel->setFixedWidth(column);
    ZonePanel->setFixedWidth(column);
    auto* left = new QVBoxLayout;
    left->addWidget(StarPanel);
    left->addWidget(ZonePanel);
    left->addStretch();

    // The charts.
    Label11 = label(this, "Label11", platform::Utf8(analysis_text::kHouseAllZones));
    QFont heading = Label11->font();
    heading.setBold(true);
    Label11->setFont(heading);
    CoolChart = chart("CoolChart", "Monthly Cooling Energy", Series1, kCoolingColour);
    HeatChart = chart("HeatChart", "Monthly Heating Energy", BarSeries1, kHeatingColour);
    ResetButton = button(this, "ResetButton", "Fit", "Fit the energy axis to the values shown");
    YScaleSB = new QScrollBar(Qt::Horizontal, this);
    YScaleSB->setObjectName("YScaleSB");
    // The scroll bar stays hidden and only holds the axis maximum: showAnalysis sets its value to
    // EnergyAxisMaximum, cut to a whole number.
    YScaleSB->setRange(static_cast<int>(kChartStep), kLargestAxis);
    YScaleSB->hide();
    YScaleLb = label(this, "YScaleLb", "100");
    auto* scale = new QHBoxLayout;
    scale->addWidget(ResetButton);
    scale->addWidget(new QLabel("Axis to", this));
    scale->addWidget(YScaleLb);
    scale->addWidget(new QLabel("MJ/m²", this));
    scale->addStretch();
    auto* charts = new QVBoxLayout;
    charts->addWidget(Label11);
    charts->addWidget(CoolChart, 1);
    charts->addWidget(HeatChart, 1);
    charts->addLayout(scale);

    // The climate's limits under the half-star scale.
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    auto* scaleBox = new QWidget;
    auto* limits = new QVBoxLayout(scaleBox);
    // Using one fixed-pitch font for both lines keeps each limit under its five-character field of
    // kStarScale.
    const QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    StarNumLabel = label(scaleBox, "StarNumLabel", kStarScale);
    StarMJLabel = label(scaleBox, "StarMJLabel", "");
    StarNumLabel->setFont(fixedPitch);
    StarMJLabel->setFont(fixedPitch);
    // With one field, the indent is the advance of five spaces in that font.
    StarMJLabel->setIndent(QFontMetrics(fixedPitch).horizontalAdvance(QString(5 * kLimitIndentFields, ' ')));
    limits->addWidget(StarNumLabel);
    limits->addWidget(StarMJLabel);
    ScrollBox1->setWidget(scaleBox);
    ScrollBox1->setWidgetResizable(true);
    // The box is as tall as both lines plus a horizontal scroll bar and 4 px, so the long scale
    // can scroll sideways without covering the limits.
    ScrollBox1->setFixedHeight(scaleBox->sizeHint().height() +
                               ScrollBox1->horizontalScrollBar()->sizeHint().height() + 4);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(charts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(ScrollBox1);
    setMinimumSize(kDialogWidth, kDialogHeight);

    auto& messages = services_.messages;
    // Every click handler goes through platform::guarded with the message service. `messages` is
    // captured by reference only while build runs, since guarded receives it at each connect.
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(HouseSB, [this] { analysis_.HouseSBClick(); });
    on(ZonesSB, [this] { analysis_.ZonesSBClick(); });
    on(BackSB, [this] { analysis_.BackSBClick(); });
    on(ForwardSB, [this] { analysis_.ForwardSBClick(); });
    on(DelRecSB, [this] { analysis_.DelRecSBClick(); });
    on(ResetButton, [this] { analysis_.ResetButtonClick(); });
    on(OKSB, [this] { OKSBClick(); });
    on(SpeedButton22, [this] { SpeedButton22Click(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    on(AnalysisSB, [this] { AnalysisSBClick(); });
    // showAnalysis sets the up-down's range and value while showing_ is true; those changes are
    // dropped here, so only the user's stepping calls ZoneNumUpDownClick.
    connect(ZoneNumUpDown, &QSpinBox::valueChanged, this, [this](int position) {
        if (!showing_)
            platform::guarded(services_.messages, [&] { analysis_.ZoneNumUpDownClick(position); })();
    });
}

void TAnalysisForm::showBars(QChartView* view, QBarSeries* series, const std::vector<double>& values,
                             double maximum) {
    // clear deletes the old bar set. With no values the chart is left empty, but its axis still
    // takes the new maximum.
    series->clear();
    if (!values.empty()) {
        auto* set = new QBarSet(QString());
        set->setColor(series->property("barColour").value<QColor>());
        for (double v : values) set->append(v);
        series->append(set);
    }
    // Each value axis on the vertical side gets the range from 0 to maximum; chart() adds only
    // one.
    for (QAbstractAxis* axis : view->chart()->axes(Qt::Vertical))
        if (auto* energy = qobject_cast<QValueAxis*>(axis)) energy->setRange(0.0, maximum);
}

void TAnalysisForm::showAnalysis(const AnalysisState& s) {
    // showing_ stays true through every write below, the up-down's included, and is cleared only
    // at the end.
    showing_ = true;
    HouseSB->setDown(s.HouseSBDown);
    ZonesSB->setDown(s.ZonesSBDown);
    ForwardSB->setDown(s.ForwardSBDown);
    BackSB->setDown(s.BackSBDown);
    BackSB->setText(q(s.BackSBCaption));

    StarPanel->setVisible(s.StarPanelVisible);
    const auto text = [](QLabel* l, const std::string& t) { l->setText(q(t)); };
    text(ShownPartLabel, s.ShownPart);
    text(Label11, s.ShownPart);
    text(FileLabel, s.FileLabel);
    text(HeatLabel, s.HeatLabel);
    text(CoolLabel, s.CoolLabel);
    text(TotalLabel, s.TotalLabel);
    text(AdjustLabel, s.AdjustLabel);
    text(AdjustStarLabel, s.AdjustStarLabel);
    text(StarLabel, s.StarLabel);
    text(ClimNameLabel, s.ClimNameLabel);
    text(StarMJLabel, s.StarMJLabel);
    Label1->setVisible(s.Label1Visible);
    Label2->setVisible(s.Label2Visible);
    Label3->setVisible(s.Label3Visible);
    Label6->setVisible(s.Label6Visible);
    Label7->setVisible(s.Label7Visible);
    Label8->setVisible(s.Label8Visible);
    AdjustLabel->setVisible(s.AdjustLabelVisible);
    Label10->setVisible(s.Label10Visible);
    AdjustStarLabel->setVisible(s.AdjustStarLabelVisible);
    ScrollBox1->setVisible(s.ScrollBox1Visible);
    StarLabel->setVisible(s.StarLabelVisible);
    ClimNameLabel->setVisible(s.ClimNameLabelVisible);
    Stars.show(s.images);

    CoolChart->setVisible(s.CoolChartVisible);
    HeatChart->setVisible(s.HeatChartVisible);
    showBars(CoolChart, Series1, s.Series1, s.EnergyAxisMaximum);
    showBars(HeatChart, BarSeries1, s.BarSeries1, s.EnergyAxisMaximum);
    text(YScaleLb, s.YScaleLb);
    YScaleSB->setValue(static_cast<int>(s.EnergyAxisMaximum));

    ZonePanel->setVisible(s.ZonePanelVisible);
    // The range is set before the value: with an old range of 1 to 1, setting position 3 first
    // would leave 1. std::max keeps the range at least 1 to 1 when the state has no zones.
    ZoneNumUpDown->setRange(1, std::max(1, s.ZoneNumUpDownMax));
    ZoneNumUpDown->setValue(s.ZoneNumUpDownPosition);
    text(ZNum, s.ZNum);
    text(ZoneNameLb, s.ZoneNameLb);
    text(AreaLabel, s.AreaLabel);
    text(EnergyLabel, s.EnergyLabel);
    text(PercentLabel, s.PercentLabel);
    PercentLabel->setVisible(s.PercentLabelVisible);
    // The zone's colour from the model fills the colour panel behind its bar.
    QPalette colour = ZoneColourPanel->palette();
    colour.setColor(QPalette::Window, modelColour(s.ZoneColourPanelColour));
    ZoneColourPanel->setPalette(colour);
    // The bar is then placed 12 px from the panel's left with its top at kZoneColourPanelHeight
    // minus EPanelHeight, so a taller bar reaches higher.
    EPanel->setVisible(s.EPanelVisible);
    // The bar stands on the bottom edge of the colour panel.
    EPanel->setGeometry((kZoneColourPanelWidth - kZoneBarWidth) / 2, kZoneColourPanelHeight - s.EPanelHeight,
                        kZoneBarWidth, s.EPanelHeight);
    showing_ = false;
}

void TAnalysisForm::showEvent(QShowEvent* event) {
    // The Temps button is enabled only when a temperature form is set, which is checked each time
    // the dialog opens.
    AnalysisSB->setEnabled(TempDisplayForm != nullptr);
    // The analysis fills the form through FormShow before the base showEvent runs.
    platform::guarded(services_.messages, [this] { analysis_.FormShow(); })();
    platform::Dialog::showEvent(event);
}

void TAnalysisForm::SpeedButton22Click() {
    services_.printing.printWidget(*this, true);
}

void TAnalysisForm::AnalysisSBClick() {
    // The temperature form opens modally over this one, and control returns here when it closes.
    if (TempDisplayForm) TempDisplayForm->exec();
}

void TAnalysisForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape close the dialog.
    if (platform::isEnterOrEscape(*event)) {
        // Escape also accepts, so the dialog closes as Accepted whichever of these keys ends it;
        // every other key goes to the base class.
        accept();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

} // namespace pelmora
