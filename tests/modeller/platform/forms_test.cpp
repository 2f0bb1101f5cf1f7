// The pieces every form shares: a dialog moves fully onto the screen when it is shown, and a label
// that cuts a long text keeps the whole of it in its tool tip.
#include "modeller/platform/forms.h"

#include "modeller/platform/help_service.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainterPath>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>

namespace {

QString Where(const QRect& r) {
    return QString("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Dialogs placed partly off each edge of the screen, and one larger than the screen.  Positions are
// of the window's frame, which the window system draws round the dialog.
TEST(Dialog, ComesFullyOntoTheScreenWhenShown) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    platform::ScriptedHelpService help;
    enum class Expect { Unmoved, OnRightEdge, OnBottomEdge, AtTopLeft };
    struct Case {
        const char* what;
        QRect placed; // where the dialog is put before it is shown
        Expect expect;
    };
    const int w = 300, h = 200;
    const Case cases[] = {
        {"inside", {screen.x() + 10, screen.y() + 20, w, h}, Expect::Unmoved},
        {"past the right edge", {screen.right() - 100, screen.y() + 20, w, h}, Expect::OnRightEdge},
        {"past the bottom", {screen.x() + 10, screen.bottom() - 50, w, h}, Expect::OnBottomEdge},
        {"left of and above the screen", {screen.x() - 120, screen.y() - 40, w, h}, Expect::AtTopLeft},
        {"larger than the screen",
         {screen.x() + 50, screen.y() + 60, screen.width() + 100, screen.height() + 100},
         Expect::AtTopLeft},
    };
    for (const Case& c : cases) {
        platform::Dialog dialog(help);
        dialog.setGeometry(c.placed);
        dialog.show();
        QApplication::processEvents();
        const QRect frame = dialog.frameGeometry();
        const std::string where =
            std::string(c.what) + ": " + Where(frame).toStdString() + " on " + Where(screen).toStdString();
        EXPECT_EQ(dialog.size(), c.placed.size()) << where << ": the size stays";
        switch (c.expect) {
        case Expect::Unmoved:
            EXPECT_EQ(dialog.geometry(), c.placed) << where;
            break;
        case Expect::OnRightEdge:
            EXPECT_EQ(frame.right(), screen.right()) << where;
            EXPECT_EQ(dialog.geometry().y(), c.placed.y()) << where;
            break;
        case Expect::OnBottomEdge:
            EXPECT_EQ(frame.bottom(), screen.bottom()) << where;
            EXPECT_EQ(dialog.geometry().x(), c.placed.x()) << where;
            break;
        case Expect::AtTopLeft:
            EXPECT_EQ(frame.topLeft(), screen.topLeft()) << where;
            break;
        }
        if (c.expect != Expect::AtTopLeft || c.placed.width() < screen.width()) {
            EXPECT_TRUE(screen.contains(frame)) << where;
        }
    }
}

TEST(ElidingLabel, CutsALongTextWithoutWideningItsWindowAndKeepsItWholeInItsToolTip) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new platform::ElidingLabel(&window);
    layout->addWidget(label);
    window.resize(160, 40);
    window.show();
    QApplication::processEvents();

    const QString longText = "Reflective foil laminate with an expanded polystyrene board, both faces";
    label->setText("Brick");
    EXPECT_FALSE(label->isCut());
    EXPECT_EQ(label->toolTip(), "");
    label->setText(longText);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), 160) << "the text does not widen the window";
    EXPECT_LT(window.minimumSizeHint().width(), label->fontMetrics().horizontalAdvance(longText));
    EXPECT_TRUE(label->isCut());
    EXPECT_EQ(label->text().toStdString(), longText.toStdString()) << "the label keeps the whole text";
    EXPECT_EQ(label->toolTip().toStdString(), longText.toStdString());

    window.resize(1200, 40); // wide enough now
    QApplication::processEvents();
    EXPECT_FALSE(label->isCut());
    EXPECT_EQ(label->toolTip(), "");
    label->setText("Brick");
    window.resize(160, 40);
    QApplication::processEvents();
    EXPECT_EQ(label->toolTip(), "");
}

// `shown` is `text` cut between two words: whole words from its start and the ellipsis, or the ellipsis
// alone.
void ExpectCutBetweenWords(const QString& text, const QString& shown) {
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    const QString kept = shown.chopped(1);
    EXPECT_TRUE(text.startsWith(kept)) << shown.toStdString();
    EXPECT_TRUE(kept.isEmpty() || text.at(kept.size()) == ' ')
        << "cut inside a word: \"" << shown.toStdString() << "\"";
    EXPECT_FALSE(kept.endsWith(' ')) << shown.toStdString();
}

// A text cut to its label ends with a whole word and the ellipsis, never inside a word, at every width
// from the ellipsis's up to the whole text's; narrower than its first word, only the ellipsis shows.
TEST(ElidingLabel, CutsBetweenWordsNeverInsideOne) {
    QWidget window;
    auto* label = new platform::ElidingLabel(&window);
    const QString text = "Too Wide, the doors and windows side by side of wall 1 of zone 1";
    label->setText(text);
    window.show();
    const QString ellipsis(QChar(0x2026));
    const int whole = label->fontMetrics().horizontalAdvance(text);
    for (int width = label->fontMetrics().horizontalAdvance(ellipsis); width < whole; width += 3) {
        label->resize(width + 2 * label->frameWidth(), 20);
        const QString shown = label->shownText();
        ASSERT_TRUE(label->isCut()) << width;
        SCOPED_TRACE(width);
        ExpectCutBetweenWords(text, shown);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), width) << shown.toStdString();
    }
}

// What a label paints, not only what it says it shows: a paint device whose engine keeps every text
// drawn on it.
class PaintedTexts : public QPaintDevice {
  public:
    explicit PaintedTexts(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QStringList& texts() const { return engine_.texts; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Everything but text is drawn nowhere.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };
    mutable Engine engine_;
    QSize size_;
};

// A status panel too narrow for its text paints it cut between two words, with the ellipsis after the
// last whole word that fits, at every width from the ellipsis's up to the whole text's: a word painted
// cut off in the middle reads as another word ("wal…" for "wall 1"), or as none.
TEST(ElidingLabel, APanelPaintsItsTextCutBetweenWords) {
    platform::PanelStatusBar bar({400, 100});
    const QString text = "Too Wide, the doors and windows side by side of wall 1 of zone 1";
    bar.setPanelText(0, text);
    bar.show();
    platform::ElidingLabel* panel = bar.panel(0);
    const QString ellipsis(QChar(0x2026));
    const int whole = panel->fontMetrics().horizontalAdvance(text);
    int cuts = 0;
    for (int width = panel->fontMetrics().horizontalAdvance(ellipsis); width < whole; width += 3) {
        panel->setFixedWidth(width + 2 * panel->frameWidth());
        ASSERT_TRUE(panel->isCut()) << width;
        PaintedTexts painted(panel->size());
        panel->render(&painted);
        ASSERT_EQ(painted.texts().size(), 1) << width;
        const QString shown = painted.texts().front();
        SCOPED_TRACE(width);
        ExpectCutBetweenWords(text, shown);
        cuts += shown.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(cuts, 10) << "most widths keep some whole words";
}

// A text that names a file keeps the file's own name and the start of its head whole however narrow
// the panel, down to the room of the name: what is cut is the middle of the folders.
TEST(ElidingLabel, AFileNameIsCutInItsFoldersNeverInItsName) {
    platform::PanelStatusBar bar({400, 100});
    const QString head = "Saved as ";
    const QString path = "/home/assessor/Documents/ratings/2026/Smith Street/house/Sample single level_1.VOR";
    const QString name = "Sample single level_1.VOR";
    bar.setPanelFileText(0, head, path);
    bar.show();
    platform::ElidingLabel* panel = bar.panel(0);
    EXPECT_EQ(panel->text(), head + path);
    const QFontMetrics metrics = panel->fontMetrics();
    const int whole = metrics.horizontalAdvance(head + path);
    const int least = metrics.horizontalAdvance(QString("Sa") + QChar(0x2026) + name);
    for (int width = least; width < whole; width += 5) {
        panel->setFixedWidth(width + 2 * panel->frameWidth());
        ASSERT_TRUE(panel->isCut()) << width;
        const QString shown = panel->shownText();
        EXPECT_TRUE(shown.endsWith("/" + name)) << width << ": " << shown.toStdString();
        EXPECT_TRUE(shown.startsWith("S")) << width << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << width << ": " << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
        EXPECT_EQ(panel->toolTip(), head + path) << "read whole in the tool tip";
    }
    panel->setFixedWidth(whole + 2 * panel->frameWidth() + 4);
    EXPECT_FALSE(panel->isCut());
    EXPECT_EQ(panel->shownText(), head + path);
    // Another text of the panel is cut between words again.
    bar.setPanelText(0, "Too Wide, the doors and windows side by side of wall 1 of zone 1");
    panel->setFixedWidth(metrics.horizontalAdvance("Too Wide, the doors") + 2 * panel->frameWidth() + 8);
    EXPECT_TRUE(panel->shownText().startsWith("Too Wide, the")) << panel->shownText().toStdString();
    EXPECT_TRUE(panel->shownText().endsWith(QChar(0x2026))) << panel->shownText().toStdString();
}

} // namespace
