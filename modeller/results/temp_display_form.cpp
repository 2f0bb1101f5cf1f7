/*
 * Builds the modal temperature-graph dialog over a TemperatureDisplay that holds all of its state:
 * a chart with one line series per curve slot plus one for the weather file, the curve list, the
 * period fields, and the project and weather file slots. Every user action goes through one
 * wrapper that drops the signal while a refresh is under way, runs the display's handler under
 * platform::guarded, and then calls refresh. refresh copies the display's state back onto every
 * widget. Drawn series are cached by stamp and colour so that unchanged curves are not sent to the
 * chart again. A right-button drag on the chart scrolls it and then hands the new axis ranges back
 * to the display.
 */
#include "modeller/results/temp_display_form.h"

#include "modeller/platform/application.h"
#include "modeller/platform/charts.h"
#include "modeller/platform/print_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace pelmora {

using namespace temp_display_text;

namespace {

constexpr int kChartWidth = 640;  // px
constexpr int kChartHeight = 420; // px
constexpr int kSwatchSize = 14;   // px
constexpr int kListHeight = 90;   // px
// The day axis aims for about this many labels; refresh divides the shown day span by it to pick
// the tick step.
constexpr double kMostDayLabels = 10.0;

// What the period fields take.
constexpr platform::NumberLimits kDayLimits{1.0, 31.0, false, true, ""};
constexpr platform::NumberLimits kMonthLimits{1.0, 12.0, false, true, ""};
constexpr platform::NumberLimits kPeriodDaysLimits{1.0, kMostPeriodDays, false, true, " days"};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// CurveColour packs red, green and blue as 0xRRGGBB, so for 0x3366CC the shifts give red 0x33,
// green 0x66 and blue 0xCC.
QColor colourOf(CurveColour rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

platform::SpeedButton* button(QWidget* parent, const QString& name, const QString& caption,
                              const QString& hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    return b;
}

QFrame* panel(QWidget* parent, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return f;
}

// A fixed square whose autoFillBackground lets paintSwatch colour it through the palette's Window
// entry.
QFrame* swatch(QWidget* parent, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedSize(kSwatchSize, kSwatchSize);
    f->setAutoFillBackground(true);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    return f;
}

// Works on a copy of the frame's palette, because the change only takes effect through setPalette.
void paintSwatch(QFrame* frame, CurveColour colour) {
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colourOf(colour));
    frame->setPalette(palette);
}

} // namespace

// The right button starts a pan and records where the pointer is; any other button keeps the chart
// view's own handling. The press is accepted so the base class does not act on it as well.
void DragChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return QChartView::mousePressEvent(event);
    dragging_ = true;
    last_ = event->position();
    event->accept();
}

void DragChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QChartView::mouseMoveEvent(event);
    // Each step is the movement since the previous event, and last_ moves on, so the steps add up
    // to the whole drag. The signs passed to scroll make the plot follow the pointer.
    const QPointF step = event->position() - last_;
    last_ = event->position();
    chart()->scroll(-step.x(), step.y());
    event->accept();
}

// Ends the pan only for a right-button release during one. dragEnded then lets the form pass the
// scrolled axis ranges to the display through Chart1MouseUp.
void DragChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton || !dragging_) return QChartView::mouseReleaseEvent(event);
    dragging_ = false;
    event->accept();
    emit dragEnded();
}

TTempDisplayForm::TTempDisplayForm(const HouseModel& model, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), display_(model, services.messages, services.files),
      services_(services) {
    setObjectName("TempDisplayForm");
    setWindowTitle(kCaption);
    setModal(true);
    build();
}

// Creates, lays out and connects every widget. The swatches are named Panel1 onward, the weather
// swatch Panel7, the curve list Panel8, the period Panel9 and the project slots Panel10 onward.
void TTempDisplayForm::build() {
    // The chart.
    auto* chart = new QChart;
    chart->setTitle(kTitle);
    chart->legend()->hide();
    BottomAxis = new QValueAxis;
    BottomAxis->setTitleText("Day Number");
    BottomAxis->setLabelFormat("%.0f");
    // Dynamic ticks anchored at 0 with a step of 1 put a tick on each whole day; refresh later
    // widens the step through SetLeastTickInterval.
    BottomAxis->setTickType(QValueAxis::TicksDynamic);
    BottomAxis->setTickAnchor(0.0);
    BottomAxis->setTickInterval(1.0);
    LeftAxis = new QValueAxis;
    LeftAxis->setTitleText("Temperature °C");
    LeftAxis->setLabelFormat("%.0f");
    LeftAxis->setTickType(QValueAxis::TicksDynamic);
    LeftAxis->setTickAnchor(0.0);
    LeftAxis->setTickInterval(kTemperatureAxisStep);
    // A starting range only: every refresh replaces it with the state's LeftMinimum..LeftMaximum.
    LeftAxis->setRange(kDesignedAxisMinimum, kDesignedAxisMaximum);
    chart->addAxis(BottomAxis, Qt::AlignBottom);
    chart->addAxis(LeftAxis, Qt::AlignLeft);
    // Runs one past the curve slots. Indices 0..kCurveSlots-1 fill Series, and the extra one,
    // Series7, carries the weather file temperatures; drawSeries chooses between them by the same
    // index.
    for (std::size_t k = 0; k <= kCurveSlots; ++k) {
        auto* series = new QLineSeries;
        series->setObjectName(QString("Series%1").arg(k + 1));
        series->setUseOpenGL(false);
        chart->addSeries(series);
        series->attachAxis(BottomAxis);
        series->attachAxis(LeftAxis);
        if (k < kCurveSlots)
            Series[k] = series;
        else
            Series7 = series;
    }
    Chart1 = new DragChartView(chart, this);
    Chart1->setObjectName("Chart1");
    Chart1->setMinimumSize(kChartWidth, kChartHeight);
    platform::KeepAxisTitlesWhole(*Chart1);
    platform::LabelEveryTick(*Chart1, *BottomAxis, 1.0);
    platform::LabelEveryTick(*Chart1, *LeftAxis, kTemperatureAxisStep);
    UpGraphSB = button(this, "UpGraphSB", "Up", "Increase graph height");
    DownGraphSB = button(this, "DownGraphSB", "Down", "Decrease graph height");
    PrintGraphSB = button(this, "PrintGraphSB", "Print Graph", "Print Graph Only");
    auto* chartButtons = new QHBoxLayout;
    chartButtons->addWidget(UpGraphSB);
    chartButtons->addWidget(DownGraphSB);
    chartButtons->addWidget(PrintGraphSB);
    chartButtons->addStretch();

    // The curve list.
    Panel8 = panel(this, "Panel8");
    auto* curves = new QGridLayout(Panel8);
    // Each curve slot takes one grid row of check box, swatch, label and delete button; column 2,
    // the label, takes the spare width.
    for (std::size_t k = 0; k < kCurveSlots; ++k) {
        const int n = static_cast<int>(k) + 1;
        CheckBoxes[k] = new QCheckBox(Panel8);
        CheckBoxes[k]->setObjectName(QString("CheckBox%1").arg(n));
        SBDelete[k] = button(Panel8, QString("SBDelete%1").arg(n), "Del", "Delete Graph");
        LabelZ[k] = label(Panel8, QString("LabelZ%1").arg(n), "");
        Swatches[k] = swatch(Panel8, QString("Panel%1").arg(n));
        curves->addWidget(CheckBoxes[k], n - 1, 0);
        curves->addWidget(Swatches[k], n - 1, 1);
        curves->addWidget(LabelZ[k], n - 1, 2);
        curves->addWidget(SBDelete[k], n - 1, 3);
    }
    ClearAllButton = button(Panel8, "ClearAllButton", "Clear All", "Clear All");
    DeleteAllButton = button(Panel8, "DeleteAllButton", "Delete All", "Delete All");
    // The two bulk buttons share the row below the last slot, each spanning two columns.
    curves->addWidget(ClearAllButton, kCurveSlots, 0, 1, 2);
    curves->addWidget(DeleteAllButton, kCurveSlots, 2, 1, 2);
    curves->setColumnStretch(2, 1);

    // The period.
    Panel9 = panel(this, "Panel9");
    DayEB = new platform::NumberBox(Panel9);
    DayEB->setObjectName("DayEB");
    MonthEB = new platform::NumberBox(Panel9);
    MonthEB->setObjectName("MonthEB");
    DurationEB = new platform::NumberBox(Panel9);
    DurationEB->setObjectName("DurationEB");
    for (auto* edit : {DayEB, MonthEB, DurationEB}) edit->setMaximumWidth(50);
    // The spin ranges reach one past the typed limits (1..31 days, 1..12 months) at each end. Each
    // value goes to the display as it is, and the next refresh sets the boxes back from PeriodDay
    // and PeriodMonth.
    UpDownDay = new platform::UpDown(0, 32, Panel9);
    UpDownDay->setObjectName("UpDownDay");
    UpDownMonth = new platform::UpDown(0, 13, Panel9);
    UpDownMonth->setObjectName("UpDownMonth");
    DurationSB = new QScrollBar(Qt::Horizontal, Panel9);
    DurationSB->setObjectName("DurationSB");
    // A provisional range: every refresh resets it to 1..DurationMaximum.
    DurationSB->setRange(0, kMostPeriodDays);
    StartDayLabel = label(Panel9, "StartDayLabel", "");
    StartNumLabel = label(Panel9, "StartNumLabel", "");
    EndDayLabel = label(Panel9, "EndDayLabel", "");
    EndNumLabel = label(Panel9, "EndNumLabel", "");
    ComboBox1 = new QComboBox(Panel9);
    ComboBox1->setObjectName("ComboBox1");
    for (const PeriodItem& item : kPeriodItems) ComboBox1->addItem(item.text);
    ComboBox1->setPlaceholderText(kSelectPeriod);
    // Index -1 leaves no period chosen, so the placeholder shows; refresh returns it to -1 after
    // every choice.
    ComboBox1->setCurrentIndex(-1);
    auto* period = new QGridLayout(Panel9);
    period->addWidget(new QLabel("Start day", Panel9), 0, 0);
    period->addWidget(DayEB, 0, 1);
    period->addWidget(UpDownDay, 0, 2);
    period->addWidget(new QLabel("Month", Panel9), 0, 3);
    period->addWidget(MonthEB, 0, 4);
    period->addWidget(UpDownMonth, 0, 5);
    period->addWidget(new QLabel("Days", Panel9), 1, 0);
    period->addWidget(DurationEB, 1, 1);
    period->addWidget(DurationSB, 1, 2, 1, 4);
    period->addWidget(new QLabel("From", Panel9), 2, 0);
    period->addWidget(StartDayLabel, 2, 1);
    period->addWidget(StartNumLabel, 2, 2);
    period->addWidget(new QLabel("To", Panel9), 2, 3);
    period->addWidget(EndDayLabel, 2, 4);
    period->addWidget(EndNumLabel, 2, 5);
    period->addWidget(ComboBox1, 3, 0, 1, 6);

    // The file slots and the climate file.
    auto* files = new QGridLayout;
    // Each project slot is a panel in its own equally stretched column. Its title and open button
    // sit on one line above the folder, the file name and the series list.
    for (std::size_t k = 0; k < kProjectSlots; ++k) {
        const int n = static_cast<int>(k) + 1;
        ProjectPanels[k] = panel(this, QString("Panel%1").arg(9 + n));
        auto* slot = new QVBoxLayout(ProjectPanels[k]);
        ProjectTitles[k] = label(ProjectPanels[k], QString("Label%1").arg(n), QString("Project %1").arg(n));
        SBOpen[k] = button(ProjectPanels[k], QString("SBOpenP%1").arg(n), "Open File", "Open File");
        LabelP[k] = label(ProjectPanels[k], QString("LabelP%1").arg(n), "");
        LabelF[k] = label(ProjectPanels[k], QString("LabelF%1").arg(n), "");
        ListBoxes[k] = new QListWidget(ProjectPanels[k]);
        ListBoxes[k]->setObjectName(QString("ListBox%1").arg(n));
        ListBoxes[k]->setFixedHeight(kListHeight);
        auto* head = new QHBoxLayout;
        head->addWidget(ProjectTitles[k]);
        head->addWidget(SBOpen[k]);
        slot->addLayout(head);
        slot->addWidget(LabelP[k]);
        slot->addWidget(LabelF[k]);
        slot->addWidget(ListBoxes[k]);
        slot->addStretch();
        files->addWidget(ProjectPanels[k], 0, static_cast<int>(k));
        files->setColumnStretch(static_cast<int>(k), 1);
    }
    Label5 = label(this, "Label5", "");
    SBOpenWeather = button(this, "SBOpenWeather", "Open", "Open Climate Data File");
    LabelPW = label(this, "LabelPW", "");
    LabelFW = label(this, "LabelFW", "");
    CheckBox7 = new QCheckBox(this);
    CheckBox7->setObjectName("CheckBox7");
    Panel7 = swatch(this, "Panel7");
    // Painted once here; refresh repaints only the curve swatches.
    paintSwatch(Panel7, kWeatherColour);
    auto* weather = new QHBoxLayout;
    weather->addWidget(new QLabel("Weather File", this));
    weather->addWidget(SBOpenWeather);
    weather->addWidget(CheckBox7);
    weather->addWidget(Panel7);
    weather->addWidget(LabelPW);
    weather->addWidget(LabelFW);
    weather->addStretch();
    weather->addWidget(Label5);

    SpeedButton1 = button(this, "SpeedButton1", "Distribution", "Show temperature distribution");
    PrintFormSB = button(this, "PrintFormSB", "Print", "Print Entire Form");
    HelpButton = button(this, "HelpButton", "Help", "Help");
    CancelSB = button(this, "CancelSB", "Close", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {SpeedButton1, PrintFormSB, HelpButton, CancelSB}) buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(Chart1, 1);
    left->addLayout(chartButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(Panel9);
    right->addWidget(Panel8);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(files);
    layout->addLayout(weather);
    layout->addLayout(buttons);

    // Every handler redraws the state it leaves.
    auto& messages = services_.messages;
    // act skips the handler while refreshing_ is set, because the setChecked, setValue and
    // setRange calls in refresh emit signals that would feed the shown values back into the
    // display. Otherwise it runs the handler under platform::guarded with the message service and
    // then redraws. The signal's arguments are ignored, so each handler reads its widget itself.
    const auto act = [this, &messages](auto handler) {
        return [this, &messages, handler](auto&&...) {
            if (refreshing_) return;
            platform::guarded(messages, handler)();
            refresh();
        };
    };
    // Buttons and check boxes are wired on clicked, which a user's click emits but setChecked does
    // not.
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, act(handler));
    };
    on(UpGraphSB, [this] { UpGraphSBClick(); });
    on(DownGraphSB, [this] { DownGraphSBClick(); });
    on(PrintGraphSB, [this] { PrintGraphSBClick(); });
    on(PrintFormSB, [this] { PrintFormSBClick(); });
    on(SpeedButton1, [this] { SpeedButton1Click(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    on(CancelSB, [this] { CancelSBClick(); });
    on(ClearAllButton, [this] { display_.ClearAllButtonClick(); });
    on(DeleteAllButton, [this] { display_.DeleteAllButtonClick(); });
    on(SBOpenWeather, [this] { display_.SBOpenWeatherClick(); });
    // clicked fires after the box has toggled, so isChecked gives the new state.
    on(CheckBox7, [this] { display_.CheckBox7Click(CheckBox7->isChecked()); });
    // The display numbers slots from 1 while the arrays here start at 0, hence k + 1.
    for (std::size_t k = 0; k < kCurveSlots; ++k) {
        const int slot = static_cast<int>(k) + 1;
        on(CheckBoxes[k], [this, k, slot] { display_.CheckBoxClick(slot, CheckBoxes[k]->isChecked()); });
        on(SBDelete[k], [this, slot] { display_.SBDeleteClick(slot); });
    }
    for (std::size_t k = 0; k < kProjectSlots; ++k) {
        const int slot = static_cast<int>(k) + 1;
        on(SBOpen[k], [this, slot] { display_.SBOpenClick(slot); });
        // A click has already made the item current, so currentRow names the clicked series.
        connect(ListBoxes[k], &QListWidget::itemClicked, this,
                act([this, k, slot] { display_.ListBoxClick(slot, ListBoxes[k]->currentRow()); }));
    }
    // A period field's number is judged when its typing ends; a refused text leaves the period as it is.
    const auto periodField = [&](platform::EditBox* box, const platform::NumberLimits& limits,
                                 void (TemperatureDisplay::*take)(int)) {
        // take is called only when takeNumber accepts the text. For a refused text nothing reaches
        // the display, but refresh still runs and writes the state's own text back into the box.
        connect(box, &platform::EditBox::changed, this, act([this, &messages, box, &limits, take] {
                    if (const auto value = platform::takeNumber(box, limits, messages))
                        (display_.*take)(static_cast<int>(*value));
                }));
    };
    periodField(DayEB, kDayLimits, &TemperatureDisplay::DayEBChange);
    periodField(MonthEB, kMonthLimits, &TemperatureDisplay::MonthEBChange);
    periodField(DurationEB, kPeriodDaysLimits, &TemperatureDisplay::DurationEBChange);
    // valueChanged also fires for setValue inside refresh; the refreshing_ check in act drops
    // those calls.
    connect(UpDownDay, &QSpinBox::valueChanged, this,
            act([this] { display_.UpDownDayClick(UpDownDay->value()); }));
    connect(UpDownMonth, &QSpinBox::valueChanged, this,
            act([this] { display_.UpDownMonthClick(UpDownMonth->value()); }));
    connect(DurationSB, &QScrollBar::valueChanged, this,
            act([this] { display_.DurationSBChange(DurationSB->value()); }));
    // activated fires only on a user's choice, and again when the same item is chosen twice.
    connect(ComboBox1, &QComboBox::activated, this,
            act([this] { display_.ComboBox1Change(ComboBox1->currentIndex()); }));
    // Without handing the panned ranges to the display, the refresh that follows would put the old
    // axis ranges back.
    connect(Chart1, &DragChartView::dragEnded, this, act([this] { Chart1MouseUp(); }));
}

// Points are replaced only when the stamp or colour differs from what was last drawn at this
// index, so a refresh that changes nothing skips copying them. A stamp of 0 draws the series
// empty. For example, unchecking a curve empties it once, and checking it again brings back its
// own stamp and redraws it.
void TTempDisplayForm::drawSeries(std::size_t index, const std::vector<TTempPoint>& points, int stamp,
                                  CurveColour colour) {
    QLineSeries* series = index < kCurveSlots ? Series[index] : Series7;
    Drawn& drawn = drawn_[index];
    if (drawn.stamp == stamp && drawn.colour == colour) return;
    drawn = {stamp, colour};
    QList<QPointF> list;
    if (stamp != 0) {
        list.reserve(static_cast<qsizetype>(points.size()));
        for (const TTempPoint& p : points) list.append(QPointF(p.Time, p.Temp));
    }
    series->replace(list);
    series->setColor(colourOf(colour));
}

// Runs with refreshing_ set, so the signals that these setters emit are ignored by act.
void TTempDisplayForm::refresh() {
    refreshing_ = true;
    const TempDisplayState& s = display_.state();
    for (std::size_t k = 0; k < kCurveSlots; ++k) {
        const CurveSlot& c = s.Curves[k];
        CheckBoxes[k]->setVisible(c.Visible);
        CheckBoxes[k]->setChecked(c.Checked);
        SBDelete[k]->setVisible(c.Visible);
        LabelZ[k]->setVisible(c.Visible);
        LabelZ[k]->setText(q(c.Label));
        Swatches[k]->setVisible(c.Visible);
        paintSwatch(Swatches[k], c.Colour);
        // A hidden or unchecked curve is passed stamp 0 and so is drawn empty.
        drawSeries(k, c.Points, c.Visible && c.Checked ? c.Stamp : 0, c.Colour);
    }
    drawSeries(kCurveSlots, s.WeatherTemps, s.WeatherChecked ? s.WeatherStamp : 0, kWeatherColour);
    Panel8->setVisible(s.CurveListVisible);
    for (std::size_t k = 0; k < kProjectSlots; ++k) {
        const ProjectSlot& p = s.Projects[k];
        ProjectPanels[k]->setVisible(p.PanelVisible);
        ProjectTitles[k]->setVisible(p.OpenVisible);
        SBOpen[k]->setVisible(p.OpenVisible);
        LabelP[k]->setVisible(p.FileVisible);
        LabelF[k]->setVisible(p.FileVisible);
        ListBoxes[k]->setVisible(p.FileVisible);
        LabelP[k]->setText(q(p.Folder));
        LabelF[k]->setText(q(p.Name));
        QStringList names;
        if (p.Temps)
            for (const std::string& name : p.Temps->SeriesNames) names << q(name);
        QStringList listed;
        for (int i = 0; i < ListBoxes[k]->count(); ++i) listed << ListBoxes[k]->item(i)->text();
        // The list is rebuilt only when its texts differ from the file's series names, so an
        // unchanged list keeps its selection across refreshes.
        if (listed != names) {
            ListBoxes[k]->clear();
            ListBoxes[k]->addItems(names);
        }
    }
    Label5->setVisible(s.ClimateLabelVisible);
    Label5->setText(q(s.ClimateLabel));
    LabelPW->setVisible(s.WeatherVisible);
    LabelFW->setVisible(s.WeatherVisible);
    Panel7->setVisible(s.WeatherVisible);
    CheckBox7->setChecked(s.WeatherChecked);
    LabelPW->setText(q(s.WeatherFolder));
    LabelFW->setText(q(s.WeatherName));

    DayEB->setText(q(s.DayText));
    MonthEB->setText(q(s.MonthText));
    // Rewritten only when the texts differ once surrounding spaces are trimmed.
    if (DurationEB->text().trimmed() != q(s.DurationText).trimmed()) DurationEB->setText(q(s.DurationText));
    UpDownDay->setValue(s.PeriodDay);
    UpDownMonth->setValue(s.PeriodMonth);
    // The length's scroll bar ends where the period would end with the year.
    DurationSB->setRange(1, s.DurationMaximum);
    // The range is set first so that the value is not clamped to the previous maximum.
    DurationSB->setValue(s.PeriodDays);
    StartDayLabel->setText(q(s.StartDayLabel));
    StartNumLabel->setText(q(s.StartNumLabel));
    EndDayLabel->setText(q(s.EndDayLabel));
    EndNumLabel->setText(q(s.EndNumLabel));
    // Set back to no choice so that the placeholder shows again.
    ComboBox1->setCurrentIndex(-1);
    Chart1->chart()->setTitle(q(s.ChartTitle));
    // With a span of 0..365 days the tick step is ceil(36.5) = 37; with 0..7 it is ceil(0.7) = 1,
    // and max keeps it at least 1 day.
    BottomAxis->setRange(s.BottomMinimum, s.BottomMaximum);
    // Whole days along the axis, about ten labels over a long period, fewer where they need the room.
    platform::SetLeastTickInterval(
        *BottomAxis, std::max(1.0, std::ceil((s.BottomMaximum - s.BottomMinimum) / kMostDayLabels)));
    LeftAxis->setRange(s.LeftMinimum, s.LeftMaximum);
    refreshing_ = false;
}

// Spontaneous show events come from the window system, such as a restore after minimising. Only a
// show from the program resets the display through FormShow and redraws.
void TTempDisplayForm::showEvent(QShowEvent* event) {
    platform::Dialog::showEvent(event);
    if (event->spontaneous()) return;
    display_.FormShow();
    refresh();
}

// Enter and Escape both close through CancelSBClick instead of the dialog's own accept or reject;
// other keys go to the base dialog.
void TTempDisplayForm::keyPressEvent(QKeyEvent* event) {
    if (platform::isEnterOrEscape(*event)) {
        CancelSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void TTempDisplayForm::UpGraphSBClick() {
    display_.UpGraphSBClick();
}

void TTempDisplayForm::DownGraphSBClick() {
    display_.DownGraphSBClick();
}

void TTempDisplayForm::PrintGraphSBClick() {
    // Prints the chart widget as rendered, including any pan or height change.
    services_.printing.printImage(Chart1->grab().toImage(), true);
}

void TTempDisplayForm::PrintFormSBClick() {
    services_.printing.printWidget(*this, true);
}

void TTempDisplayForm::SpeedButton1Click() {
    // The distribution dialog opens only when BinDataForm is set; otherwise the button does
    // nothing.
    if (BinDataForm) BinDataForm->exec();
}

void TTempDisplayForm::Chart1MouseUp() {
    // Passes the ranges the drag left on the axes, in the order x minimum, x maximum, y minimum, y
    // maximum.
    display_.Chart1MouseUp(BottomAxis->min(), BottomAxis->max(), LeftAxis->min(), LeftAxis->max());
}

} // namespace pelmora
