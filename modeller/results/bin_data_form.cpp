/*
 * Shows temperature-bin data two ways: THistForm draws one histogram of hours per bin as a bar
 * chart whose vertical scale can be raised or lowered, and TBinDataForm lists the distribution as
 * a text table that can be printed as a picture and can open two histogram windows. Each form
 * keeps the logic in its own object (histogram_ or bins_), hands every click or selection to it,
 * then redraws wholly from its state. A show asked for by the program first calls that object's
 * FormShow and then redraws, and the redrawing_ flag keeps the combo box's own signals out of the
 * histogram. Closing the table closes both histograms.
 */
#include "modeller/results/bin_data_form.h"

#include "modeller/platform/application.h"
#include "modeller/platform/charts.h"
#include "modeller/platform/print_service.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace pelmora {

using namespace bin_data_text;

namespace {

constexpr int kTableWidth = 980;   // px
constexpr int kTableHeight = 360;  // px
constexpr int kPrintDpi = 300;     // dots per inch of the printed table's picture
constexpr int kPrintMargin = 60;   // dots, the left margin
constexpr int kChartWidth = 1040;  // px
// The same small size serves the numbers in the off-axis marks, so the marks match the bar labels.
constexpr int kBarLabelPoints = 7; // the bars' labels
constexpr int kChartHeight = 360;  // px
const QColor kBarColour(40, 90, 200);

// Labelled hours up the histogram's axis: whole hundreds, fewer on a tall axis.
double hourStep(double maximum) {
    // The step grows with the axis's top so the labels stay readable: a top of 800 hours gives a
    // label every 100, 1200 every 250, and exactly 500 still every 50, since each test is strict.
    if (maximum > 1000.0) return 250.0;
    if (maximum > 500.0) return 100.0;
    return 50.0;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

platform::SpeedButton* button(QWidget* parent, const char* name, const QString& caption,
                              const QString& hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    return b;
}

// The screen font of a table line of type `type`.
QFont FontType(int type) {
    // Type 3 and any number not listed fall to the default face; showTable also colours type 1
    // blue.
    switch (type) {
    case 0:
        return QFont("Arial", 14, QFont::Bold);
    case 1:
        return QFont("Courier New", 10, QFont::Bold);
    case 2:
        return QFont("Courier New", 8, QFont::Bold);
    case 4:
        return QFont("Arial", 8);
    case 5:
        return QFont("Arial", 16, QFont::Bold);
    default:
        return QFont("Courier New", 8);
    }
}

// The printed fonts by line: a title, the file's name, the heading, then the rows; lines 1 and 3
// keep the font of the line before.
QFont printFont(std::size_t line) {
    QFont font;
    if (line < 2)
        font = QFont("Arial", 14, QFont::Bold);
    else if (line < 4)
        font = QFont("Arial", 10, QFont::Bold);
    else if (line == 4)
        font = QFont("Courier New", 8, QFont::Bold);
    else
        font = QFont("Courier New", 8);
    // The style hint steers Qt's font matching when the named family is absent, so the row lines
    // still come out fixed-width and their columns stay aligned.
    font.setStyleHint(line >= 4 ? QFont::Monospace : QFont::SansSerif);
    return font;
}

} // namespace

// ---- Histograms ----------------------------------------------------------------------------------

THistForm::THistForm(const TemperatureBins& bins, platform::Services& services, QWidget* parent,
                     const char* name)
    : platform::Dialog(services.help, parent), histogram_(bins), services_(services) {
    setObjectName(name);
    // Non-modal, so a histogram can stay open beside other windows; the table that opens
    // histograms is itself modal.
    setModal(false);
    auto* chart = new QChart;
    chart->legend()->hide();
    Series1 = new QBarSeries;
    chart->addSeries(Series1);
    auto* bars = new QBarCategoryAxis;
    // The axis draws its labels as rich text, so "<10" is written as an entity.
    for (const std::string& text : BinBarLabels()) bars->append(q(text).toHtmlEscaped());
    // A small face, so that each of the 29 labels fits under its bar.
    QFont small = bars->labelsFont();
    small.setPointSize(kBarLabelPoints);
    bars->setLabelsFont(small);
    chart->addAxis(bars, Qt::AlignBottom);
    Series1->attachAxis(bars);
    LeftAxis = new QValueAxis;
    LeftAxis->setTitleText("Hours");
    LeftAxis->setLabelFormat("%.0f");
    // Only a start: redraw and the Up and Down buttons replace this range with the histogram's own
    // maximum.
    LeftAxis->setRange(0.0, kHistogramStartMaximum);
    // Dynamic ticks anchored at 0 put the labelled hours at whole multiples of the interval
    // counted from the foot of the axis.
    LeftAxis->setTickType(QValueAxis::TicksDynamic);
    LeftAxis->setTickAnchor(0.0);
    chart->addAxis(LeftAxis, Qt::AlignLeft);
    Series1->attachAxis(LeftAxis);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName("Chart1");
    Chart1->setMinimumSize(kChartWidth, kChartHeight);
    platform::KeepAxisTitlesWhole(*Chart1);
    // The step given here matches the start range; showAxis later sets the interval from the
    // histogram's maximum.
    platform::LabelEveryTick(*Chart1, *LeftAxis, hourStep(kHistogramStartMaximum));
    // The marks of bars that run off the axis follow the plot when the window is resized.
    connect(chart, &QChart::plotAreaChanged, this, [this] { markOffAxisBars(); });
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    UpGraphSB = button(this, "UpGraphSB", "Up", "Increase graph height");
    DownGraphSB = button(this, "DownGraphSB", "Down", "Decrease graph height");
    PrintSB = button(this, "PrintSB", "Print", "Print Graph");
    HelpButton = button(this, "HelpButton", "Help", "Help");
    OKSB = button(this, "OKSB", "  OK", "Close");
    auto* row = new QHBoxLayout;
    row->addWidget(ComboBox1, 1);
    for (auto* b : {UpGraphSB, DownGraphSB, PrintSB, HelpButton, OKSB}) row->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart1, 1);
    layout->addLayout(row);

    auto& messages = services_.messages;
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(UpGraphSB, [this] { UpGraphSBClick(); });
    on(DownGraphSB, [this] { DownGraphSBClick(); });
    on(PrintSB, [this] { PrintSBClick(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    on(OKSB, [this] { OKSBClick(); });
    // Refilling and reselecting the list inside redraw emit this signal too; redrawing_ drops
    // those, so only the user's choice reaches the histogram and redraw never calls itself.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (redrawing_) return;
        histogram_.ComboBox1Change(item);
        redraw();
    });
}

// Without it, a plotAreaChanged sent while the chart is being torn down would run markOffAxisBars
// on a form already being destroyed.
THistForm::~THistForm() {
    // The chart goes with the window: its plot no longer moves the marks.
    Chart1->chart()->disconnect(this);
}

void THistForm::redraw() {
    // Held true for the whole redraw so the combo box's own signals are ignored.
    redrawing_ = true;
    QStringList names;
    for (const std::string& name : histogram_.names()) names << q(name);
    QStringList listed;
    for (int i = 0; i < ComboBox1->count(); ++i) listed << ComboBox1->itemText(i);
    // The list is rebuilt only when its names changed, so an unchanged list keeps its items; with
    // no names the selection is -1, none.
    if (listed != names) {
        ComboBox1->clear();
        ComboBox1->addItems(names);
    }
    ComboBox1->setCurrentIndex(names.isEmpty() ? -1 : histogram_.item());
    setWindowTitle(q(histogram_.caption()));
    Chart1->chart()->setTitle(q(histogram_.title()));
    // The old bar set is cleared before a fresh one holding the histogram's current counts is
    // appended.
    Series1->clear();
    auto* set = new QBarSet(QString());
    set->setColor(kBarColour);
    for (int count : histogram_.bars()) set->append(count);
    Series1->append(set);
    // The axis is set after the bars, because the off-axis marks it redraws read the new counts.
    showAxis();
    redrawing_ = false;
}

void THistForm::showEvent(QShowEvent* event) {
    platform::Dialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window; only
    // a show asked for by the program places the window and refreshes the histogram, so a restored
    // window stays where it was.
    if (event->spontaneous()) return;
    if (const QScreen* on = screen()) PlaceOnScreen(on->availableGeometry());
    histogram_.FormShow();
    redraw();
}

// Width is held between the least usable width and the smaller of the size hint and the screen
// less the frame; height likewise, but against half the screen. With 1080 px available, a 30 px
// frame and a hint of 500, half is 540 and the height is min(500, 510) = 500.
void THistForm::PlaceOnScreen(const QRect& available) {
    // The frame the window system draws round the window (none known before it was first shown).
    const QSize frame = frameGeometry().size() - size();
    const QSize least = minimumSize().expandedTo(minimumSizeHint());
    const int half = available.height() / 2;
    const int width =
        std::max(least.width(), std::min(sizeHint().width(), available.width() - frame.width()));
    const int height = std::max(least.height(), std::min(sizeHint().height(), half - frame.height()));
    resize(width, height);
    const int x = available.x() + std::max(0, (available.width() - width - frame.width()) / 2);
    // The lower window stands in the lower half, or on the bottom edge when it cannot be made so low.
    const int bottom = available.y() + available.height() - height - frame.height();
    // Continuing the example, bottom is 1080 − 500 − 30 = 550, so the lower window stands at 540;
    // were the least height 600, bottom would be 450 and it would sit at 450, on the bottom edge.
    const int y = lower_ ? std::max(available.y(), std::min(available.y() + half, bottom)) : available.y();
    move(x, y);
}

void THistForm::keyPressEvent(QKeyEvent* event) {
    // Enter or Escape closes the window the same way as the OK button instead of reaching the
    // default dialog handling.
    if (platform::isEnterOrEscape(*event)) {
        OKSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void THistForm::showAxis() {
    // The axis top follows the histogram's maximum, the labelled step is chosen from it, and the
    // marks are redrawn since which bars run off the axis depends on that maximum.
    LeftAxis->setRange(0.0, histogram_.maximum());
    platform::SetLeastTickInterval(*LeftAxis, hourStep(histogram_.maximum()));
    markOffAxisBars();
}

void THistForm::markOffAxisBars() {
    // Each arrow and box is a child item of the chart and each text a child of its box, so
    // deleting the boxes also removes their texts.
    for (QGraphicsItem* mark : offAxisMarks_) delete mark;
    offAxisMarks_.clear();
    QChart* chart = Chart1->chart();
    const QRectF plot = chart->plotArea();
    // Before the chart is laid out its plot area is empty and there is nowhere to place marks; the
    // plotAreaChanged connection calls this again once it has a size.
    if (plot.isEmpty()) return;
    const BinRow& hours = histogram_.bars();
    QFont small = chart->font();
    small.setPointSize(kBarLabelPoints);
    for (int bin : histogram_.OffAxisBins()) {
        // Mapping the bin index as an x value in the series' coordinates gives the centre of that
        // bar's category in chart pixels.
        const double x = chart->mapToPosition(QPointF(bin, 0.0), Series1).x();
        // An arrow on the bar's top: the bar goes on above the axis.
        auto* arrow =
            new QGraphicsPolygonItem(QPolygonF({QPointF(x, plot.top() + 2), QPointF(x - 4, plot.top() + 9),
                                                QPointF(x + 4, plot.top() + 9)}),
                                     chart);
        arrow->setBrush(Qt::white);
        arrow->setPen(Qt::NoPen);
        // Its hours in a box under the arrow.
        auto* box = new QGraphicsRectItem(chart);
        box->setBrush(Qt::white);
        box->setPen(QPen(Qt::black, 0));
        auto* text = new QGraphicsSimpleTextItem(QString::number(hours[static_cast<std::size_t>(bin)]), box);
        text->setFont(small);
        const QRectF size = text->boundingRect();
        // The box starts 11 pixels below the plot top, just under the arrow that ends at 9, and is
        // 4 pixels wider and 2 taller than its text.
        const QRectF frame(x - size.width() / 2 - 2, plot.top() + 11, size.width() + 4, size.height() + 2);
        box->setRect(frame);
        text->setPos(frame.left() + 2, frame.top() + 1);
        for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(arrow), static_cast<QGraphicsItem*>(box)}) {
            // A z-value of 10 lifts the marks above the bars drawn in the plot.
            item->setZValue(10.0);
            offAxisMarks_.push_back(item);
        }
    }
}

void THistForm::UpGraphSBClick() {
    // Only the axis changes: the histogram moves its maximum, the bars stay, and bars now above
    // the top get marks.
    histogram_.UpGraphSBClick();
    showAxis();
}

void THistForm::DownGraphSBClick() {
    histogram_.DownGraphSBClick();
    showAxis();
}

void THistForm::PrintSBClick() {
    // The chart is printed as a picture of the widget as it stands on screen.
    services_.printing.printImage(Chart1->grab().toImage(), true);
}

// ---- The distribution table ----------------------------------------------------------------------

TBinDataForm::TBinDataForm(const HouseModel& model, const TemperatureDisplay& display,
                           platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), bins_(model, services.messages, services.files, display),
      services_(services) {
    setObjectName("BinDataForm");
    setWindowTitle(kCaption);
    // Modal, unlike the histograms it opens.
    setModal(true);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setMinimumSize(kTableWidth, kTableHeight);
    SBOpenP1 = button(this, "SBOpenP1", "Open File", "Open File to Display all Zones in Project");
    LabelP1 = new QLabel(this);
    LabelP1->setObjectName("LabelP1");
    LabelF1 = new QLabel(this);
    LabelF1->setObjectName("LabelF1");
    PrintGraphSB = button(this, "PrintGraphSB", "Print", "Print Table");
    AnalysisSB = button(this, "AnalysisSB", "Graph Top", "Display Graphically-Top");
    SpeedButton1 = button(this, "SpeedButton1", "Graph Bottom", "Display Graphically-Bottom");
    HelpButton = button(this, "HelpButton", "Help", "Help");
    CancelSB = button(this, "CancelSB", "Close", "Close");
    auto* file = new QHBoxLayout;
    file->addWidget(SBOpenP1);
    file->addWidget(LabelP1);
    file->addWidget(LabelF1);
    file->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {PrintGraphSB, AnalysisSB, SpeedButton1, HelpButton, CancelSB}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);

    auto& messages = services_.messages;
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(SBOpenP1, [this] { SBOpenP1Click(); });
    on(PrintGraphSB, [this] { PrintGraphSBClick(); });
    on(AnalysisSB, [this] { AnalysisSBClick(); });
    on(SpeedButton1, [this] { SpeedButton1Click(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    on(CancelSB, [this] { CancelSBClick(); });
}

void TBinDataForm::showTable() {
    // The table is rebuilt from bins_ each time; the first line goes into the document's empty
    // first block, so no blank line leads the table.
    RichEdit1->clear();
    QTextCursor cursor(RichEdit1->document());
    bool first = true;
    for (const TableLine& line : bins_.lines()) {
        QTextCharFormat format;
        format.setFont(FontType(line.font));
        format.setForeground(line.font == 1 ? QColor(Qt::blue) : QColor(Qt::black));
        if (!first) cursor.insertBlock();
        first = false;
        cursor.insertText(q(line.text), format);
    }
    LabelP1->setText(q(bins_.folderLabel()));
    LabelF1->setText(q(bins_.fileLabel()));
}

QImage TBinDataForm::tablePicture() const {
    const auto& lines = bins_.lines();
    // Line i stands at (i + 1) × h, h the height of an 8-point font and four tenths of it.
    const int eight = (8 * kPrintDpi + 36) / 72;
    const int h = eight + eight * 4 / 10;
    const int pageWidth = kPrintDpi * 11; // landscape
    const int pageHeight = kPrintDpi * 8; //
    // The picture is at least a landscape page of 3300 × 2400 dots and widens to fit the widest
    // line plus a margin on each side.
    int width = pageWidth;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QFont font = printFont(i);
        // The pixel size keeps each font at its point size at 300 dots per inch: 14 points become
        // 58 pixels, 8 points 33.
        font.setPixelSize(font.pointSize() * kPrintDpi / 72);
        width = std::max(width, kPrintMargin * 2 + QFontMetrics(font).horizontalAdvance(q(lines[i].text)));
    }
    // Sixty lines need 62 × 46 = 2852 dots, so such a table is drawn taller than one page.
    const int height = std::max(pageHeight, static_cast<int>(lines.size() + 2) * h);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QFont font = printFont(i);
        font.setPixelSize(font.pointSize() * kPrintDpi / 72);
        painter.setFont(font);
        painter.drawText(kPrintMargin, static_cast<int>(i + 1) * h, q(lines[i].text));
    }
    return image;
}

void TBinDataForm::showEvent(QShowEvent* event) {
    platform::Dialog::showEvent(event);
    // As with the histograms, only a show asked for by the program reloads the data and redraws
    // the table.
    if (event->spontaneous()) return;
    bins_.FormShow();
    showTable();
}

void TBinDataForm::keyPressEvent(QKeyEvent* event) {
    if (platform::isEnterOrEscape(*event)) {
        CancelSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void TBinDataForm::done(int result) {
    // The histograms follow the table: closing it closes them.
    for (THistForm* form : {HistForm, HistForm2})
        if (form) form->close();
    platform::Dialog::done(result);
}

void TBinDataForm::SBOpenP1Click() {
    // After a file is opened the table and its folder and file labels are redrawn.
    bins_.SBOpenP1Click();
    showTable();
}

void TBinDataForm::PrintGraphSBClick() {
    services_.printing.printImage(tablePicture(), true);
}

void TBinDataForm::AnalysisSBClick() {
    // Nothing happens while the top histogram does not exist; show() sends no new show event to a
    // window already open, so the explicit FormShow and redraw refresh an open histogram too.
    if (!HistForm) return;
    HistForm->show();
    HistForm->histogram().FormShow();
    HistForm->redraw();
}

void TBinDataForm::SpeedButton1Click() {
    // The same for the bottom histogram, which stays inactive while it does not exist.
    if (!HistForm2) return;
    HistForm2->show();
    HistForm2->histogram().FormShow();
    HistForm2->redraw();
}

} // namespace pelmora
