/*
 * Provides the Qt widgets over a SlopedEditor. SlopePaintBox paints the SlopeBox's Picture and
 * passes mouse positions on as signals, without any logic of its own. The SlopedEditorForm
 * constructor builds the pictures, descriptions, added-R panel, angle edit and paint box, then
 * connects each widget signal to the editor's handler through run. refreshSlopedControls copies
 * the editor's state back into the widgets. Derived dialogs place constructionLayout and
 * slopePanel in their own layouts.
 */
#include "modeller/editors/sloped_editor_form.h"

#include "modeller/editors/wall_editor_form.h"
#include "modeller/platform/message_service.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pelmora {

SlopePaintBox::SlopePaintBox(const SlopeBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    setFixedSize(slope_box::kBoxWidth, slope_box::kBoxHeight);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true); // the handle follows moves while it is dragged
}

void SlopePaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The picture is computed anew on each paint from the box's tilt point, so an update() after
    // any slope change is enough to redraw it.
    const SlopePicture p = box_.Picture();
    const QColor teal = ColourOf(slope_box::kTeal);
    painter.setPen(QPen(teal, 1));
    painter.setBrush(teal);
    // The triangle is drawn first, then the line and then the handle, so the handle stays on top.
    painter.drawPolygon(
        QPolygon({QPoint(p.Triangle[0].X, p.Triangle[0].Y), QPoint(p.Triangle[1].X, p.Triangle[1].Y),
                  QPoint(p.Triangle[2].X, p.Triangle[2].Y)}));
    painter.setPen(QPen(ColourOf(slope_box::kBlue), 2));
    painter.drawLine(p.LineFrom.X, p.LineFrom.Y, p.LineTo.X, p.LineTo.Y);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    // QRect built from two points includes both corners, so the span from x-3 to x+2 makes the
    // handle 6 px wide.
    painter.drawRect(QRect(QPoint(p.HandleTopLeft.X, p.HandleTopLeft.Y),
                           QPoint(p.HandleBottomRight.X - 1, p.HandleBottomRight.Y - 1)));
}

void SlopePaintBox::mousePressEvent(QMouseEvent* event) {
    // The position is given in the box's own pixels, rounded to whole pixels.
    const QPoint at = event->position().toPoint();
    emit mouseDown(at.x(), at.y());
}

void SlopePaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseMove(at.x(), at.y());
}

void SlopePaintBox::mouseReleaseEvent(QMouseEvent*) {
    emit mouseUp();
}

SlopedEditorForm::SlopedEditorForm(SlopedEditor& editor, platform::Services& services, const char* objectName,
                                   std::string_view changeAllHint, QWidget* parent)
    : ElementEditorForm(editor, services, objectName, changeAllHint, parent), sloped_(editor) {
    dbmaterialpicture = new PicturePanel(kPictureWidth, kPictureHeight, this);
    dbinsulationpicture = new PicturePanel(kPictureWidth, kPictureHeight, this);
    DBText1 = new QLabel(this);
    DBText2 = new QLabel(this);
    for (QLabel* label : {DBText1, DBText2}) {
        label->setWordWrap(true);
        label->setMinimumWidth(220);
    }
    // The added-R panel is the one the wall dialog builds.
    const AddedRPanel added = MakeAddedRPanel(this);
    rpanel = added.rpanel;
    Rscroll = added.Rscroll;
    // A click beside the handle moves the ceiling's or roof's bulk R by half a unit.
    Rscroll->setPageStep(kSlopedRscrollPageStep);
    RLabel = added.RLabel;
    AngleEdit = new platform::NumberBox(this);
    AngleEdit->setMaximumWidth(60);
    // The paint box reads the editor's own SlopeBox by reference, so it always paints the slope
    // the editor holds.
    PaintBoxTilt = new SlopePaintBox(editor.PaintBoxTilt, this);
    SlopeNote = new QLabel(this);
    SlopeNote->setWordWrap(true);
    SlopeNote->setMaximumWidth(slope_box::kBoxWidth);
    // The panel keeps room for the note while it is hidden, so that showing it never lays it over
    // the picture of the slope.
    SlopeNote->setMinimumHeight(3 * SlopeNote->fontMetrics().lineSpacing());
    QSizePolicy notePolicy = SlopeNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    SlopeNote->setSizePolicy(notePolicy);

    SlopedEditor& e = editor;
    // Ties the edit box to the slope box's EditText, so typing reaches AngleEditChange.
    bindEdit(AngleEdit, e.PaintBoxTilt.AngleEdit);
    // Every widget signal below reaches its editor handler inside run.
    connect(Rscroll, &QScrollBar::valueChanged, this,
            [this, &e](int position) { run([&e, position] { e.RscrollChange(position); }); });
    connect(dbmaterialpicture, &PicturePanel::clicked, this,
            [this, &e] { run([this, &e] { e.dbmaterialpictureClick(dbmaterialpicture->anchor()); }); });
    connect(dbinsulationpicture, &PicturePanel::clicked, this,
            [this, &e] { run([this, &e] { e.dbinsulationpictureClick(dbinsulationpicture->anchor()); }); });
    connect(PaintBoxTilt, &SlopePaintBox::mouseDown, this,
            [this, &e](int x, int y) { run([&e, x, y] { e.PaintBoxTilt.PaintBoxTiltMouseDown(x, y); }); });
    connect(PaintBoxTilt, &SlopePaintBox::mouseMove, this, [this, &e](int x, int y) {
        // Moves without a drag change nothing: no refresh either.
        if (e.PaintBoxTilt.Dragging) run([&e, x, y] { e.PaintBoxTilt.PaintBoxTiltMouseMove(x, y); });
    });
    connect(PaintBoxTilt, &SlopePaintBox::mouseUp, this,
            [this, &e] { run([&e] { e.PaintBoxTilt.PaintBoxTiltMouseUp(); }); });
}

QGridLayout* SlopedEditorForm::constructionLayout() {
    auto* layout = new QGridLayout;
    layout->addWidget(dbmaterialpicture, 0, 0);
    layout->addWidget(DBText1, 0, 1);
    layout->addWidget(dbinsulationpicture, 1, 0);
    layout->addWidget(DBText2, 1, 1);
    // Only the description column stretches, so the pictures keep their fixed size.
    layout->setColumnStretch(1, 1);
    return layout;
}

QWidget* SlopedEditorForm::slopePanel(std::string_view caption) {
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* layout = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(platform::Utf8(caption), panel));
    top->addWidget(AngleEdit);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(PaintBoxTilt);
    layout->addWidget(SlopeNote);
    return panel;
}

void SlopedEditorForm::refreshSlopedControls() {
    const SlopedEditor& e = sloped_;
    dbmaterialpicture->showRow(e.materialstable);
    dbinsulationpicture->showRow(e.insulationtable);
    // When a table is not active, its description keeps the text it last showed.
    if (e.materialstable.Active()) DBText1->setText(q(e.materialstable.Text("Material Description")));
    if (e.insulationtable.Active()) DBText2->setText(q(e.insulationtable.Text("Insulation Description")));
    rpanel->setVisible(e.rpanelVisible);
    {
        // Without the blocker, setValue would emit valueChanged and run RscrollChange, recomputing
        // R on every refresh.
        const QSignalBlocker blocker(Rscroll);
        Rscroll->setValue(e.Rscroll);
    }
    RLabel->setText(q(e.RLabel));
    showEdit(AngleEdit, e.PaintBoxTilt.AngleEdit);
    // A slope set by another element is shown, not taken.
    AngleEdit->setReadOnly(e.PaintBoxTilt.ReadOnly);
    PaintBoxTilt->setEnabled(!e.PaintBoxTilt.ReadOnly);
    // The note is cleared whenever the slope can be edited.
    SlopeNote->setText(q(e.PaintBoxTilt.ReadOnly ? e.PaintBoxTilt.ReadOnlyNote : std::string()));
    SlopeNote->setVisible(e.PaintBoxTilt.ReadOnly);
    // Schedules a repaint at the tilt point the editor now holds.
    PaintBoxTilt->update();
}

} // namespace pelmora
