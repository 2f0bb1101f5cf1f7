/*
 * Shows the building details report in a read-only text view, lets the user pick sections and a
 * zone, and saves or prints the report. Each rebuild goes through Display: a fresh BuildingDetails
 * turns the switches and SelectedZone into a ReportDocument, which is kept in document_ and copied
 * line by line into the text view. Saving and printing both use that kept document, never the
 * widget's text. A non-spontaneous show runs FormShow, which resets the switches, aligns the zone
 * chooser with the shared current zone and rebuilds. The shared detailedReportOpen_ flag is set by
 * ShowStartingOn and cleared by closing or by a non-spontaneous hide.
 */
#include "modeller/results/info_form.h"

#include "common/file_lookup.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"
#include "modeller/platform/print_service.h"

#include <QApplication>
#include <QColor>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {

namespace text = building_details_text;

namespace {

// The type-writer hint and fixed pitch ask for a monospaced face when the named one is missing, so
// the report's fixed columns still line up.
QFont reportFont(const ReportDocument& document) {
    QFont font(platform::Utf8(document.fontName));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(document.fontSize);
    return font;
}

// 0x00BBGGRR as the screen's colour.
QColor zoneColour(std::int32_t colour) {
    // Red is the lowest byte and blue the third, so 0x000000FF gives pure red and 0x00FF0000 pure
    // blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Printed rows are counted in line heights from the page top; the title alone is placed in pixels,
// at kTitleTop.
constexpr int kTitleTop = 100; // printer pixels
constexpr int kFirstRow = 4;   // rows above the first line of a page
constexpr int kFooterLeft = 50;
constexpr int kFooterRuleGap = 40; // printer pixels between the footer's rule and its text

} // namespace

// How far the report's pass has got, as the message service shows progress.  The report asks nothing
// and deletes nothing: the pass works on a copy of the house.
class TInfoForm::Question : public StairwellQuestion {
  public:
    explicit Question(platform::MessageService& messages) : messages_(messages) {}
    // Every deletion question is answered no and deleted windows go unreported, so the pass only
    // reads the house.
    bool ConfirmStairwellDeletion(const std::string&) override { return false; }
    void ReportDeletedWindows(const std::string&) override {}
    void ShowProgress(const std::string& text, int done, int total) override {
        messages_.progress(platform::Utf8(text), done, total);
    }

  private:
    platform::MessageService& messages_;
};

void FillTextDocument(const ReportDocument& document, QTextDocument& target) {
    // Cleared first, so a rebuild replaces the previous report instead of appending to it.
    target.clear();
    const QFont font = reportFont(document);
    target.setDefaultFont(font);
    QTextCursor cursor(&target);
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const ReportLine& line = document.lines[i];
        const ReportStyle style = ReportFontStyle(line.style);
        const ReportRgb rgb = ReportColourRgb(style.colour);
        QTextCharFormat format;
        format.setFont(font);
        format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        format.setForeground(QColor(rgb.red, rgb.green, rgb.blue));
        // A new block is made only between lines: the first line goes into the document's existing
        // block, so no empty line leads or trails.
        if (i > 0) cursor.insertBlock(QTextBlockFormat(), format);
        // The block's own char format is set too, so a line with empty text still carries its
        // line's style.
        cursor.setBlockCharFormat(format);
        cursor.insertText(platform::Utf8(line.text), format);
    }
}

bool PrintReportPages(QPrinter& printer, const ReportDocument& document, const std::string& projectName,
                      int runNumber) {
    QPainter painter;
    // Nothing is drawn and false is returned when painting cannot start on the printer.
    if (!painter.begin(&printer)) return false;
    QFont font = reportFont(document);
    const QString identity = platform::Utf8(projectName) + " Run " + QString::number(runNumber);
    const int pageWidth = printer.width();   // printer pixels
    const int pageHeight = printer.height(); // printer pixels
    // The widest line must fit across the page, or its end would be lost: the font is made smaller
    // until it does.
    qsizetype widest = 0;
    // Widths are counted in characters; with a fixed-pitch font the widest line is as wide as that
    // many 'M's.
    for (const ReportLine& line : document.lines) widest = std::max(widest, platform::Utf8(line.text).size());
    // Shrinks in half-point steps while the widest line overruns the page, never below 4 points
    // even if it still overruns; at 10 points it tries 9.5, then 9, and so on.
    while (font.pointSizeF() > 4.0 &&
           QFontMetricsF(font, &printer).horizontalAdvance(QString(widest, 'M')) > pageWidth)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The line height comes from the shrunk size, so a smaller font also fits more rows on a page.
    const int h = PrintLineHeight(font.pointSizeF(), printer.logicalDpiY());
    // A page 6600 pixels tall with h = 66 holds 100 rows, so linesPerPage is 96 and the first page
    // carries lines on rows 5 to 95.
    const int linesPerPage = pageHeight / h - kFirstRow;
    const auto drawAt = [&](int x, int y, const QString& line) {
        // TextDontClip lets a line longer than its rectangle still show in full.
        painter.drawText(QRect(x, y, pageWidth - x, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         line);
    };
    int page = 1;
    const auto printFooter = [&] {
        const QString footerText = QString::fromLatin1(text::kVersion.data(), text::kVersion.size()) +
                                   QString(34, ' ') + "Details of " + identity + QString(31, ' ') + "Page " +
                                   QString::number(page);
        // Centred in the row two line heights above the page bottom, with a rule kFooterRuleGap
        // pixels above that row's top.
        painter.drawText(QRect(kFooterLeft, pageHeight - 2 * h, pageWidth - kFooterLeft, h), Qt::AlignCenter,
                         footerText);
        const int ruleY = pageHeight - 2 * h - kFooterRuleGap;
        painter.drawLine(0, ruleY, pageWidth, ruleY);
    };
    // The title goes on the first page only; later pages carry report lines and the footer.
    drawAt(0, kTitleTop, "Project " + identity + " Building Details");
    int row = kFirstRow;
    for (const ReportLine& line : document.lines) {
        // row is advanced before the test, so the line that would reach linesPerPage starts the
        // new page, drawn there at row kFirstRow.
        ++row;
        if (row >= linesPerPage) {
            printFooter();
            // A failed page feed ends printing with false.
            if (!printer.newPage()) return false;
            ++page;
            row = kFirstRow;
        }
        drawAt(0, row * h, platform::Utf8(line.text));
    }
    // The loop closes only pages that overflow, so the last page, or a single-page report, gets
    // its footer here.
    printFooter();
    // False when ending the print job fails.
    return painter.end();
}

TInfoForm::TInfoForm(HouseModel& model, MaterialTables& tables, std::int32_t& currentZone,
                     bool& detailedReportOpen, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), tables_(tables), currentZone_(currentZone),
      detailedReportOpen_(detailedReportOpen), services_(services),
      question_(std::make_unique<Question>(services.messages)) {
    setObjectName("InfoForm");
    setWindowTitle(platform::Utf8(text::kCaption));
    setModal(false);
    // Modeless and kept above other windows, so the report can stay open beside the plan.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    HelpContext = kHelpTopic;
    // Every control is created here, before any show, because FormShow and ChangeZone use them.
    build();
}

TInfoForm::~TInfoForm() = default;

void TInfoForm::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 0);
    auto& messages = services_.messages;
    // Text-only buttons whose hint is the longer caption.
    const auto speedButton = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new platform::SpeedButton(caption, hint, this);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    const auto on = [&](QAbstractButton* b, auto handler) {
        // Each click handler is routed through platform::guarded with the message service, as the
        // zone chooser's is below.
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };

    auto* top = new QHBoxLayout;
    SBsave = speedButton("SBsave", "Save", "Save File");
    PrintSB = speedButton("PrintSB", "Print", "Print Report");
    HelpButton = speedButton("HelpButton", "Help", "Help");
    top->addWidget(SBsave);
    top->addWidget(PrintSB);
    top->addWidget(HelpButton);
    top->addSpacing(12);
    ZNum = new QLabel(this);
    ZNum->setObjectName("ZNum");
    // Starts with the range 0 to 0; FormShow and ChangeZone set the real range from the zone
    // count.
    ZoneNumUpDown = new platform::UpDown(0, 0, this);
    ZoneNumUpDown->setObjectName("ZoneNumUpDown");
    ZoneColourPanel = new QFrame(this);
    ZoneColourPanel->setObjectName("ZoneColourPanel");
    ZoneColourPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ZoneColourPanel->setFixedSize(24, 20);
    // Without background filling, the palette colour set in ChangeZone would not be painted.
    ZoneColourPanel->setAutoFillBackground(true);
    ZoneNameLb = new QLabel(this);
    ZoneNameLb->setObjectName("ZoneNameLb");
    ZoneNameLb->setMinimumWidth(120);
    top->addWidget(ZoneNumUpDown);
    top->addWidget(ZNum);
    top->addWidget(ZoneColourPanel);
    top->addWidget(ZoneNameLb);
    top->addStretch();
    OKSB = speedButton("OKSB", "Close", "Close");
    top->addWidget(OKSB);
    column->addLayout(top);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* sections = new QHBoxLayout(Panel1);
    sections->setContentsMargins(2, 2, 2, 2);
    sections->setSpacing(1);
    // Each section button passes a pointer to its own switch, so one SectionClick serves all
    // twelve.
    const auto section = [&](const char* name, const QString& caption, const QString& hint,
                             bool ReportSwitches::*which) {
        platform::SpeedButton* b = speedButton(name, caption, hint);
        sections->addWidget(b);
        on(b, [this, which] { SectionClick(which); });
        return b;
    };
    SBExtWall = section("SBExtWall", "Ext Wall", "External Wall", &ReportSwitches::ExtWall);
    SBIntWall = section("SBIntWall", "Int Wall", "Internal Wall", &ReportSwitches::IntWall);
    SBExtFloor = section("SBExtFloor", "Ext Floor", "External Floor", &ReportSwitches::ExtFloor);
    SBIntCeiling = section("SBIntCeiling", "Int Ceil", "Internal Ceiling", &ReportSwitches::IntCeiling);
    SBIntFloorCover =
        section("SBIntFloorCover", "Int Floor", "Internal Floor Cover", &ReportSwitches::IntFloorCover);
    SBExtCeiling = section("SBExtCeiling", "Ceiling", "Ceiling to Roof", &ReportSwitches::ExtCeiling);
    SBRoof = section("SBRoof", "Roof", "Roof", &ReportSwitches::Roof);
    SBDoor = section("SBDoor", "Door", "Door", &ReportSwitches::Door);
    SBWindow = section("SBWindow", "Window", "Window", &ReportSwitches::Window);
    SBSkylight = section("SBSkylight", "Skylight", "Skylight", &ReportSwitches::Skylight);
    SBStairWell = section("SBStairWell", "Stair", "Stairwell", &ReportSwitches::StairWell);
    SBAirFlow = section("SBAirFlow", "Air", "Air Flow", &ReportSwitches::AirFlow);
    sections->addSpacing(8);
    DetSB = speedButton("DetSB", "SUM", "SUM");
    AllSB = speedButton("AllSB", "ALL", "Refresh Screen");
    sections->addWidget(DetSB);
    sections->addWidget(AllSB);
    sections->addStretch();
    column->addWidget(Panel1);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    // No wrapping and both scroll bars always on, so fixed-column rows keep their alignment at any
    // window width.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(RichEdit1, 1);

    // A single panel, index 0, which SBsaveClick fills with the saved file.
    StatusBar1 = new platform::PanelStatusBar({0}, this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    column->addWidget(StatusBar1);

    on(SBsave, [this] { SBsaveClick(); });
    on(PrintSB, [this] { PrintSBClick(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    on(OKSB, [this] { OKSBClick(); });
    on(DetSB, [this] { DetSBClick(); });
    on(AllSB, [this] { AllSBClick(); });
    // A chooser change goes to ZoneNumUpDownClick; FormShow and ChangeZone block this signal while
    // they set the range and the value.
    connect(ZoneNumUpDown, &QSpinBox::valueChanged, this,
            platform::guarded(messages, [this] { ZoneNumUpDownClick(); }));
    // Opens at sizeHint's 820 by 640.
    resize(sizeHint());
}

void TInfoForm::ShowStartingOn(int zone) {
    // FormShow reads currentZone_ to place the chooser, so it is set before any show.
    currentZone_ = zone;
    detailedReportOpen_ = true;
    // Opened from a dialog that waits for its answer (zone details), the report would be blocked with
    // everything else that dialog blocks; it then takes the input itself until it is closed.
    QWidget* waiting = QApplication::activeModalWidget();
    // Application-modal only while another modal window is active; otherwise modeless.
    const Qt::WindowModality modality = waiting && waiting != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != modality) {
        // Qt ignores a modality change on a visible window, so it is hidden first and shown again
        // below.
        hide();
        setWindowModality(modality);
    }
    // show() on a visible window sends no show event, so the rebuild is run here and the window
    // brought forward.
    if (isVisible()) {
        FormShow();
        raise();
        activateWindow();
        return;
    }
    show();
}

void TInfoForm::showEvent(QShowEvent* event) {
    platform::Dialog::showEvent(event);
    // Spontaneous show events, such as restoring from minimized, come from the window system and
    // keep the report as it was instead of resetting it.
    if (event->spontaneous()) return;
    platform::guarded(services_.messages, [this] { FormShow(); })();
}

void TInfoForm::hideEvent(QHideEvent* event) {
    platform::Dialog::hideEvent(event);
    // Only a hide the program makes clears the flag; a spontaneous hide, such as minimizing,
    // leaves the report counted as open.
    if (!event->spontaneous()) detailedReportOpen_ = false;
}

void TInfoForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both close the window, as the Close button does.
    if (platform::isEnterOrEscape(*event)) {
        OKSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void TInfoForm::FormShow() {
    // Every show starts with all sections and the summary on.
    ShowAll();
    SelectedZone = currentZone_;
    // The chooser's range follows the zones before its position is set.
    const QSignalBlocker quiet(ZoneNumUpDown);
    // setValue clamps to the range, so with the range still 0 to 0 zone 3 would become 0; a
    // negative zone count gives 0 to 0. The blocked signal means ChangeZone runs once, below, and
    // not from setValue.
    ZoneNumUpDown->setRange(0, std::max(model_.ZoneCount, 0));
    ZoneNumUpDown->setValue(currentZone_);
    ChangeZone();
    Display();
}

void TInfoForm::ChangeZone() {
    {
        const QSignalBlocker quiet(ZoneNumUpDown);
        // The zone count may have changed since the last show; the blocker keeps the range change
        // from re-entering ChangeZone.
        ZoneNumUpDown->setRange(0, std::max(model_.ZoneCount, 0));
    }
    // The value read back is already clamped to 0 up to the zone count, and it is also written to
    // the model's DisplayZone.
    SelectedZone = ZoneNumUpDown->value();
    model_.DisplayZone = SelectedZone;
    // Zone 0 stands for all zones: no number, no colour panel, and the switches are left as they
    // are.
    if (SelectedZone == 0) {
        ZNum->clear();
        ZoneNameLb->setText(platform::Utf8(text::kAllZones));
        ZoneColourPanel->hide();
        return;
    }
    ZoneNameLb->setText(platform::Utf8(model_.Zones(SelectedZone).Name));
    ZNum->setText("Zone " + QString::number(SelectedZone));
    QPalette palette = ZoneColourPanel->palette();
    palette.setColor(QPalette::Window, zoneColour(model_.Zones(SelectedZone).Colour));
    ZoneColourPanel->setPalette(palette);
    ZoneColourPanel->show();
    // A single zone turns the summary off; it stays off until ALL, SUM or the next show turns it
    // on again.
    switches.Summary = false;
}

void TInfoForm::Display() {
    BuildingDetails details(model_, tables_, *question_);
    // The text is replaced only by a report built whole.
    ReportDocument built = details.Display(switches, SelectedZone);
    document_ = std::move(built);
    FillTextDocument(document_, *RichEdit1->document());
    GoToTop();
}

void TInfoForm::GoToTop() {
    // The cursor goes to the start and the horizontal bar to its left end, so each rebuild opens
    // at the report's top-left corner.
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
    RichEdit1->horizontalScrollBar()->setValue(0);
    RichEdit1->setFocus();
}

void TInfoForm::AllSBClick() {
    ShowAll();
    Display();
}

void TInfoForm::DetSBClick() {
    // HideAll turns every section off, zone headings included, which leaves the summary alone.
    HideAll();
    switches.Summary = true;
    switches.ZoneHeading = false;
    Display();
}

void TInfoForm::SectionClick(bool ReportSwitches::*section) {
    // HideAll also turns the summary off, so a section click shows that one element kind under
    // zone headings, with no summary.
    HideAll();
    switches.*section = true;
    switches.ZoneHeading = true;
    Display();
}

void TInfoForm::OKSBClick() {
    // Cleared before close(); the non-spontaneous hide that close() causes clears it as well.
    detailedReportOpen_ = false;
    close();
}

std::filesystem::path TInfoForm::ReportFileName() const {
    // Project "House" at run 3 gives "OUTPUT/House_3.RTF", resolved for writing under the model's
    // RootDir.
    const std::string name = model_.ProjectName + "_" + IntText(model_.RunNumber) + ".RTF";
    return common::resolveForWriting(model_.RootDir, "OUTPUT/" + name);
}

void TInfoForm::SBsaveClick() {
    const std::filesystem::path file = ReportFileName();
    // Saves document_, the last built report, so the file matches what is shown.
    SaveRichText(document_, file);
    // Status panel 0 shows the label and the path written to.
    StatusBar1->setPanelFileText(0, platform::Utf8(text::kSavedAs), QString::fromStdString(file.string()));
}

void TInfoForm::PrintSBClick() {
    const QString title =
        "Project " + platform::Utf8(model_.ProjectName) + " Run " + QString::number(model_.RunNumber);
    // The print service gets the title and a callback that draws document_ as it stands when
    // printing runs.
    services_.printing.printPages(title, [this](QPrinter& printer) {
        return PrintReportPages(printer, document_, model_.ProjectName, model_.RunNumber);
    });
}

} // namespace pelmora
