/*
 * Builds the star panel's Qt widgets and redraws them from a RatingPanel's state. The star and
 * lemon images are painted once into pixmaps and placed in hidden labels. A full star and a half
 * star of the same number share a grid cell, so showing one or the other gives a whole or a half
 * star. The constructor routes each step and delete click through platform::guarded to the panel's
 * handler and registers the widget with setView; the destructor clears that registration.
 * showPanel copies every text, visibility and pressed state from a StarPanelState.
 */
#include "modeller/results/star_panel_widget.h"

#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

constexpr int kImageSize = 18; // px, one star
constexpr int kStarsPerRow = 5;
const QColor kStarColour(240, 190, 20);
const QColor kLemonColour(230, 220, 60);

// The outline has ten points, 36 degrees (pi/5) apart, alternating the outer and inner radius and
// starting straight up at -pi/2. With 18 px: centre 9, outer radius 8, inner radius 3.2, so the
// first point is (9, 1).
QPainterPath starOutline() {
    QPainterPath path;
    const double centre = kImageSize / 2.0;
    const double outer = kImageSize / 2.0 - 1.0;
    const double inner = outer * 0.4;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5; // rad
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF p(centre + radius * std::cos(angle), centre + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A full star, or its left half.
QPixmap starPixmap(bool half) {
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clipping to x 0..9 of 18 paints the left half of the very same star, so a half star lines up
    // exactly with the full star that shares its cell.
    if (half) painter.setClipRect(0, 0, kImageSize / 2, kImageSize);
    painter.setPen(Qt::darkGray);
    painter.setBrush(kStarColour);
    painter.drawPath(starOutline());
    return pixmap;
}

QPixmap lemonPixmap() {
    // The lemon is two stars wide (36 x 18 px). Its ellipse is inset 2 px left and right and 3 px
    // top and bottom, giving the rectangle (2, 3, 32, 12).
    QPixmap pixmap(kImageSize * 2, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(kLemonColour);
    painter.drawEllipse(QRectF(2, 3, kImageSize * 2 - 4, kImageSize - 6));
    return pixmap;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (!hint.isEmpty()) l->setToolTip(hint);
    return l;
}

QLabel* image(QWidget* parent, const QString& name, const QPixmap& pixmap) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(pixmap);
    l->setFixedSize(pixmap.size());
    // Every image starts hidden; only show or showPanel makes one visible.
    l->hide();
    return l;
}

platform::SpeedButton* button(QWidget* parent, const char* name, const QString& caption,
                              const QString& hint) {
    auto* b = new platform::SpeedButton(caption, hint, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

QGridLayout* StarImageLabels::build(QWidget* parent) {
    // Full and half stars share a place: 1-5 in the upper row, 6-10 in the lower.
    auto* stars = new QGridLayout;
    const QPixmap full = starPixmap(false);
    const QPixmap half = starPixmap(true);
    for (int n = 1; n <= kStarImages; ++n) {
        // For example, n = 7 gives row 1 and place 1: the second cell of the lower row, below star
        // 2.
        const int row = (n - 1) / kStarsPerRow;
        const int place = (n - 1) % kStarsPerRow;
        star(n) = image(parent, QString("star%1").arg(n), full);
        halfstar(n) = image(parent, QString("halfstar%1").arg(n), half);
        stars->addWidget(star(n), row, place);
        stars->addWidget(halfstar(n), row, place);
    }
    lemon = image(parent, "lemon", lemonPixmap());
    // The lemon spans cells (0,0) and (0,1), over stars 1 and 2, matching its two-star width.
    stars->addWidget(lemon, 0, 0, 1, 2);
    return stars;
}

void StarImageLabels::show(const StarImages& images) {
    lemon->setVisible(images.lemon);
    for (int n = 1; n <= kStarImages; ++n) {
        star(n)->setVisible(images.star(n));
        halfstar(n)->setVisible(images.halfstar(n));
    }
}

void PlatformRatingMessages::information(std::string_view text) {
    // The explicit length is passed because a string_view need not end in a null character.
    messages_.information(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool PlatformRatingMessages::confirm(std::string_view text) {
    const QString question = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Only an explicit Yes counts as confirmation; any other answer is taken as a refusal.
    return messages_.confirm(question, false) == platform::Answer::Yes;
}

TStarPanel::TStarPanel(RatingPanel& panel, platform::MessageService& messages, QWidget* parent)
    : QFrame(parent), panel_(panel) {
    setObjectName("StarPanel");
    setToolTip(kHint);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);

    FileLabel = label(this, "FileLabel", "File", "Project Name");
    ClimNameLabel = label(this, "ClimNameLabel", "Climat00", "Project Climate File");
    column->addWidget(FileLabel);
    column->addWidget(ClimNameLabel);
    auto* energies = new QGridLayout;
    const auto energyRow = [&](int row, QLabel*& heading, const char* headingName, const char* text,
                               QLabel*& value, const char* valueName, const char* hint) {
        heading = label(this, headingName, text, hint);
        value = label(this, valueName, "", hint);
        energies->addWidget(heading, row, 0);
        energies->addWidget(value, row, 1);
    };
    energyRow(0, Label3, "Label3", "H", HeatLabel, "HeatLabel", "Annual Heating Energy");
    energyRow(1, Label2, "Label2", "C", CoolLabel, "CoolLabel", "Annual Cooling Energy");
    energyRow(2, Label1, "Label1", "T", TotalLabel, "TotalLabel", "Annual Total Energy");
    column->addLayout(energies);

    // The struct is local, but its labels are children of this frame and outlive it. Only the
    // pointers are kept in the panel's own fields.
    StarImageLabels images;
    column->addLayout(images.build(this));
    star = images.star;
    halfstar = images.halfstar;
    lemon = images.lemon;
    StarLabel = label(this, "StarLabel", "Stars");
    column->addWidget(StarLabel);

    auto* steps = new QHBoxLayout;
    ForwardSB = button(this, "ForwardSB", "1", "Most Recent Rating");
    BackSB = button(this, "BackSB", "2", "Previous Rating");
    // Both step buttons are checkable so showPanel's setDown can keep the current one looking
    // pressed.
    ForwardSB->setCheckable(true);
    BackSB->setCheckable(true);
    AnalysisSB = button(this, "AnalysisSB", "Analyse", "Analyse");
    DelRecSB = button(this, "DelRecSB", "Delete", "Delete Simulation Records");
    steps->addWidget(ForwardSB);
    steps->addWidget(BackSB);
    steps->addWidget(AnalysisSB);
    steps->addWidget(DelRecSB);
    column->addLayout(steps);
    column->addStretch();

    connect(ForwardSB, &QToolButton::clicked, this,
            platform::guarded(messages, [this] { panel_.ForwardSBClick(); }));
    connect(BackSB, &QToolButton::clicked, this,
            platform::guarded(messages, [this] { panel_.BackSBClick(); }));
    connect(DelRecSB, &QToolButton::clicked, this,
            platform::guarded(messages, [this] { panel_.DelRecSBClick(); }));
    // The analysis button is not guarded. It only emits a signal, and the main window opens the
    // dialog.
    connect(AnalysisSB, &QToolButton::clicked, this, [this] { emit analysisRequested(); });
    // The widget registers itself last, so the panel never draws on a half-built view.
    panel_.setView(this);
}

TStarPanel::~TStarPanel() {
    // Clearing the view stops the panel from drawing on this widget after it is destroyed.
    panel_.setView(nullptr);
}

void TStarPanel::showPanel(const StarPanelState& s) {
    const auto text = [](QLabel* l, const std::string& t) { l->setText(QString::fromStdString(t)); };
    text(HeatLabel, s.HeatLabel);
    text(CoolLabel, s.CoolLabel);
    text(TotalLabel, s.TotalLabel);
    text(FileLabel, s.FileLabel);
    text(ClimNameLabel, s.ClimNameLabel);
    text(StarLabel, s.StarLabel);
    Label1->setVisible(s.Label1Visible);
    Label2->setVisible(s.Label2Visible);
    Label3->setVisible(s.Label3Visible);
    FileLabel->setVisible(s.FileLabelVisible);
    ClimNameLabel->setVisible(s.ClimNameLabelVisible);
    StarLabel->setVisible(s.StarLabelVisible);
    AnalysisSB->setVisible(s.AnalysisSBVisible);
    ForwardSB->setVisible(s.ForwardSBVisible);
    BackSB->setVisible(s.BackSBVisible);
    DelRecSB->setVisible(s.DelRecSBVisible);
    // The pressed states and the back button's caption come from the panel's state, not from the
    // clicks, so the buttons always match the record being shown.
    ForwardSB->setDown(s.ForwardSBDown);
    BackSB->setDown(s.BackSBDown);
    BackSB->setText(QString::fromStdString(s.BackSBCaption));
    lemon->setVisible(s.lemon);
    for (int n = 1; n <= kStarImages; ++n) {
        star(n)->setVisible(s.star(n));
        halfstar(n)->setVisible(s.halfstar(n));
    }
}

} // namespace pelmora
