/*
 * Builds the short-report dialog and keeps its fields tall enough to show their whole text.
 * ReportField is a read-only text box that wraps its entry and fixes its own height to the wrapped
 * text. TShortReportForm creates every panel once in its constructor, inside a fixed-width page
 * that scrolls. When shown, it fills the widgets from ShortReportFigures and only then sizes the
 * window, once at once and once more after the event loop runs. Printing prints the page minus the
 * buttons, with any field selection cleared for the duration.
 */
#include "modeller/results/short_report_form.h"

#include "modeller/platform/application.h"
#include "modeller/platform/print_service.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelmora {

namespace {

// Used for both the page and the dialog's width; fitScreen only adds the scroll bar's width to the
// dialog.
constexpr int kPageWidth = 700; // px: the form is laid out as a portrait page
const char* const kReportFieldStyle = "QTextEdit { background: white; border: 1px solid #a0a0a0; }";

// The length is passed explicitly because a string_view need not be null-terminated.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QFrame* panel(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return f;
}

// A panel with its heading above a form of read-only fields.
QFormLayout* headedForm(QFrame* frame, const char* heading) {
    auto* column = new QVBoxLayout(frame);
    auto* title = new QLabel(heading, frame);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* form = new QFormLayout;
    column->addLayout(form);
    column->addStretch();
    return form;
}

QLabel* orLabel(QWidget* parent) {
    auto* l = new QLabel("OR", parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Scroll bars are off and the vertical policy is Fixed because the field grows instead of
// scrolling. The fitHeight call at the end gives an empty field its one-line height from the
// start.
ReportField::ReportField(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(1);
    setStyleSheet(kReportFieldStyle);
    fitHeight();
}

// This hides QTextEdit::setText. The entry is set as plain text, and the height is refitted
// because a new entry can change the line count.
void ReportField::setText(const QString& text) {
    setPlainText(text);
    fitHeight();
}

// Each block counts as at least one line, so an empty field gives 1 and "a\nb" gives at least 2.
int ReportField::lineCount() const {
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    return lines;
}

// The height is reported as the one fitHeight fixed, so layouts neither stretch nor squeeze the
// field.
QSize ReportField::sizeHint() const {
    return {QTextEdit::sizeHint().width(), height()};
}

// A minimum of about eight characters' width lets narrow columns shrink the field, which then
// wraps onto more lines.
QSize ReportField::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 8, height()};
}

void ReportField::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    fitHeight();
}

// The document is wrapped at the viewport's width before measuring, so the height matches what is
// drawn. For example, with content of 17.3 px, a font height of 16 and a 1 px frame, the field
// gets max(18, 18) + 2 = 20. Setting the height fires resizeEvent, which calls this again; the
// equality check ends that loop.
void ReportField::fitHeight() {
    document()->setTextWidth(viewport()->width());
    const int content = static_cast<int>(std::ceil(document()->size().height()));
    const int wanted = std::max(content, fontMetrics().height() + 2) + 2 * frameWidth();
    if (height() != wanted) {
        setFixedHeight(wanted);
        updateGeometry();
    }
}

// The model, history, tables and services are held by reference and must outlive the dialog.
TShortReportForm::TShortReportForm(const HouseModel& model, const SimulationHistory& history,
                                   const RatingTables& tables, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), history_(history), tables_(tables),
      services_(services) {
    setObjectName("ShortReportForm");
    setWindowTitle(q(short_report_text::kCaption));
    setModal(true);
    build();
}

void TShortReportForm::build() {
    // All 21 boxes exist before any layout is built, so box(i) can place them in any order. E[0]
    // stays null.
    for (int i = 1; i <= kReportDetailBoxes; ++i) {
        E[static_cast<std::size_t>(i)] = new ReportField(this);
        E[static_cast<std::size_t>(i)]->setObjectName(QString("E%1").arg(i));
    }
    StateEdit = new ReportField(this);
    StateEdit->setObjectName("StateEdit");
    const auto box = [this](int i) { return E[static_cast<std::size_t>(i)]; };

    // Project, site, rating and buttons.
    Panel5 = panel(this, "Panel5");
    auto* head = new QGridLayout(Panel5);
    auto* version = new QLabel(q(short_report_text::kVersion), Panel5);
    QFont large = version->font();
    // This enlarged bold font is shared by the version caption and StarLabel.
    large.setPointSizeF(large.pointSizeF() * 1.8);
    large.setBold(true);
    version->setFont(large);
    ProjectN = label(Panel5, "ProjectN", "");
    RunN = label(Panel5, "RunN", "");
    LocationLabel = label(Panel5, "LocationLabel", "");
    ClimateLabel = label(Panel5, "ClimateLabel", "");
    PCLabel = label(Panel5, "PCLabel", "");
    E24 = label(Panel5, "E24", "");
    auto* site = new QFormLayout;
    site->addRow("Project", ProjectN);
    site->addRow("Run", RunN);
    site->addRow("Location", LocationLabel);
    site->addRow("Climate", ClimateLabel);
    site->addRow("PC", PCLabel);
    StarPanel = panel(Panel5, "StarPanel");
    auto* rating = new QVBoxLayout(StarPanel);
    StarLabel = label(StarPanel, "StarLabel", "");
    StarLabel->setFont(large);
    StarLabel->setAlignment(Qt::AlignCenter);
    rating->addWidget(StarLabel);
    rating->addLayout(Stars.build(StarPanel));
    PrintSB = new platform::SpeedButton("Print", "Print Page", Panel5);
    PrintSB->setObjectName("PrintSB");
    OKSB = new platform::SpeedButton("  OK", "Close accepting changes", Panel5);
    OKSB->setObjectName("OKSB");
    HelpButton = new platform::SpeedButton("Help", "Help", Panel5);
    HelpButton->setObjectName("HelpButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintSB);
    buttons->addWidget(HelpButton);
    buttons->addWidget(OKSB);
    head->addWidget(version, 0, 0);
    head->addWidget(E24, 0, 1, Qt::AlignRight);
    head->addLayout(site, 1, 0);
    head->addWidget(StarPanel, 1, 1);
    head->addLayout(buttons, 2, 0, 1, 2, Qt::AlignRight);

    // Energies per square metre and the adjusted rating.
    Panel6 = panel(this, "Panel6");
    auto* figures = new QGridLayout(Panel6);
    AdjustStarLabel = label(Panel6, "AdjustStarLabel", "");
    CoolLabel = label(Panel6, "CoolLabel", "");
    HeatLabel = label(Panel6, "HeatLabel", "");
    TotalLabel = label(Panel6, "TotalLabel", "");
    const std::pair<const char*, QLabel*> rows[] = {{"Adjusted Star Rating", AdjustStarLabel},
                                                    {"Cooling", CoolLabel},
                                                    {"Heating", HeatLabel},
                                                    {"Total", TotalLabel}};
    // Each caption and value pair takes the next two grid columns, 0 to 7, and the unit caption
    // lands in column 8.
    int column = 0;
    for (const auto& [caption, value] : rows) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        figures->addWidget(new QLabel(caption, Panel6), 0, column++);
        figures->addWidget(value, 0, column++);
    }
    figures->addWidget(new QLabel("MJ/m²", Panel6), 0, column);

    ClientPanel = panel(this, "ClientPanel");
    QFormLayout* client = headedForm(ClientPanel, " Client Details");
    const char* const clientLabels[] = {"Name", "Phone", "Fax", "Email", "Postal Address", "Street Address"};
    for (int i = 1; i <= 6; ++i) client->addRow(clientLabels[i - 1], box(i));

    Panel2 = panel(this, "Panel2");
    QFormLayout* assessor = headedForm(Panel2, " Assessor Details");
    const char* const assessorLabels[] = {
        "Name", "Phone", "Fax", "Email", "Postal Address", "Street Address", "Assessor Number"};
    for (int i = 7; i <= 13; ++i) assessor->addRow(assessorLabels[i - 7], box(i));

    Panel3 = panel(this, "Panel3");
    QFormLayout* dwelling = headedForm(Panel3, " Dwelling Details");
    // The boxes are placed out of number order: 14, 16, 17, 18, 20, the state, 19, 15, 21. Each
    // box's object name and the E index it is filled from still follow its number, not its row.
    dwelling->addRow("D P Number", box(14));
    dwelling->addRow("Lot Number", box(16));
    dwelling->addRow(orLabel(Panel3));
    dwelling->addRow("House Number", box(17));
    dwelling->addRow("Street Name", box(18));
    dwelling->addRow("Suburb or Town", box(20));
    dwelling->addRow("State", StateEdit);
    dwelling->addRow(orLabel(Panel3));
    dwelling->addRow("Development Name", box(19));
    dwelling->addRow("Unit Number or Name", box(15));
    dwelling->addRow("Post Code", box(21));

    Panel4 = panel(this, "Panel4");
    auto* certificate = new QVBoxLayout(Panel4);
    for (std::string_view line : short_report_text::kCertification)
        certificate->addWidget(new QLabel(q(line), Panel4));
    certificate->addSpacing(24);
    auto* signature = new QHBoxLayout;
    signature->addWidget(new QLabel("Signed by the assessor", Panel4));
    auto* line = new QFrame(Panel4);
    line->setFrameShape(QFrame::HLine);
    line->setMinimumWidth(200);
    signature->addWidget(line, 1, Qt::AlignBottom);
    signature->addSpacing(24);
    signature->addWidget(new QLabel("Date         /       /", Panel4));
    certificate->addLayout(signature);

    auto* details = new QGridLayout;
    details->addWidget(ClientPanel, 0, 0);
    details->addWidget(Panel2, 0, 1);
    details->addWidget(Panel3, 1, 0, 1, 2);
    // Page is created without a parent; setWidget below makes the scroll area its owner.
    Page = new QWidget;
    Page->setObjectName("Page");
    Page->setFixedWidth(kPageWidth);
    auto* layout = new QVBoxLayout(Page);
    layout->addWidget(Panel5);
    layout->addWidget(Panel6);
    layout->addLayout(details);
    layout->addWidget(Panel4);
    Scroll = new QScrollArea(this);
    Scroll->setObjectName("Scroll");
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Page's width is fixed, so resizability only lets the scroll area manage the page's height.
    Scroll->setWidgetResizable(true);
    Scroll->setWidget(Page);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(Scroll);
    // The initial width equals the page's; fitScreen may widen it by the scroll bar.
    setFixedWidth(kPageWidth);

    auto& messages = services_.messages;
    connect(OKSB, &QToolButton::clicked, this, [this] { OKSBClick(); });
    // Only the print handler is wrapped by platform::guarded with the message service.
    connect(PrintSB, &QToolButton::clicked, this, platform::guarded(messages, [this] { PrintSBClick(); }));
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
}

void TShortReportForm::showEvent(QShowEvent* event) {
    // The widgets are filled before fitScreen measures, so the page height reflects the wrapped
    // entries. The deferred second fit below runs after the dialog is on screen.
    platform::guarded(services_.messages, [this] { FormShow(); })();
    fitScreen();
    platform::Dialog::showEvent(event);
    // Once shown, the fields have wrapped at their real width and the window's frame is known.
    QTimer::singleShot(0, this, [this] { fitScreen(); });
}

// For example, with 1040 px available, a 30 px frame and a 1200 px page, the room is 1010. The
// scroll bar is then needed, and the window is made 1010 px tall.
void TShortReportForm::fitScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry();
    // The title bar and borders: the window's own once the window manager has framed it, until then
    // those of the program's other windows.
    int frame = frameGeometry().height() - height();
    // Until the window manager frames this window, the largest frame among other visible top-level
    // windows is used instead. If there are none, the frame counts as 0.
    if (frame <= 0)
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != this && other->isVisible())
                frame = std::max(frame, other->frameGeometry().height() - other->height());
    // The layout is forced to recompute after the new texts, so totalSizeHint is not stale.
    Page->layout()->activate();
    const int wanted = Page->layout()->totalSizeHint().height();
    const int room = area.height() - frame;
    // A page taller than the room scrolls, and the window widens by the scroll bar so that the page
    // keeps its width and its lines wrap as they print.
    const int scrollBar = wanted > room ? Scroll->verticalScrollBar()->sizeHint().width() : 0;
    setFixedWidth(kPageWidth + scrollBar);
    // The height is kept at 1 or more even when the frame leaves no room.
    resize(width(), std::max(1, std::min(wanted, room)));
    const QRect outer = frameGeometry();
    // The window moves up so its bottom stays inside the area, then down if it would rise above
    // the area's top. For example, with an area from 0 to 1039, a window 1040 tall at top 50 goes
    // to top 0.
    int top = std::min(outer.top(), area.bottom() + 1 - outer.height());
    top = std::max(top, area.top());
    if (top != outer.top()) move(x(), top);
}

// StateEdit is written only when the figures carry a state. Otherwise it keeps whatever text it
// already had.
void TShortReportForm::FormShow() {
    const ShortReportTexts t = ShortReportFigures(history_, model_, tables_);
    StarLabel->setText(q(t.StarLabel));
    Stars.show(t.images);
    TotalLabel->setText(q(t.TotalLabel));
    CoolLabel->setText(q(t.CoolLabel));
    HeatLabel->setText(q(t.HeatLabel));
    AdjustStarLabel->setText(q(t.AdjustStarLabel));
    ProjectN->setText(q(t.ProjectN));
    RunN->setText(q(t.RunN));
    E24->setText(q(t.E24));
    LocationLabel->setText(q(t.LocationLabel));
    ClimateLabel->setText(q(t.ClimateLabel));
    PCLabel->setText(q(t.PCLabel));
    for (int i = 1; i <= kReportDetailBoxes; ++i)
        E[static_cast<std::size_t>(i)]->setText(q(t.E[static_cast<std::size_t>(i)]));
    if (t.StateEdit) StateEdit->setText(q(*t.StateEdit));
}

void TShortReportForm::PrintSBClick() {
    // The page is printed as the assessor sees it, without the window's own buttons.
    QRegion page(Page->rect());
    for (QWidget* b : std::array<QWidget*, 3>{PrintSB, OKSB, HelpButton})
        page -= QRect(b->mapTo(Page, QPoint(0, 0)), b->size());
    // Nor does a selection the assessor made in a field go onto the certificate; it is there again
    // after printing.
    struct Selection {
        ReportField* field;
        QTextCursor cursor;
    };
    std::vector<Selection> selections;
    // Each selected field's cursor is saved whole, then replaced by one without a selection. The
    // saved cursors are restored after printing, so the selection is back as it was.
    for (ReportField* field : findChildren<ReportField*>()) {
        if (!field->textCursor().hasSelection()) continue;
        selections.push_back({field, field->textCursor()});
        QTextCursor plain = field->textCursor();
        plain.clearSelection();
        field->setTextCursor(plain);
    }
    services_.printing.printWidget(*Page, false, page);
    for (const Selection& s : selections) s.field->setTextCursor(s.cursor);
}

void TShortReportForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape close the dialog.
    if (platform::isEnterOrEscape(*event)) {
        // Both keys accept, so Escape does not reject this dialog.
        accept();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

} // namespace pelmora
