/*
 * Builds the widgets that the element editor dialogs share, and the dialog frame that drives an
 * ElementEditor. The constructor makes the common button row and wires each button to one of the
 * editor's click handlers through run. run ends any typing, reports any exception through the
 * message service, and then redraws the widgets from the editor's state with refreshEditor and the
 * derived refreshControls. prepare calls FormShow before the dialog first appears and sets
 * prepared_, and done calls FormClose only while prepared_ is set. bindEdit and bindRadio carry
 * widget changes into the editor, while showEdit and showRadio carry state back with the widget's
 * signals blocked.
 */
#include "modeller/editors/element_editor_form.h"

#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace pelmora {

// The low byte is red, the next is green and the third is blue; any higher bits are dropped. For
// example 65535 (0x00FFFF) gives red 255, green 255, blue 0.
QColor ColourOf(std::int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

platform::SpeedButton* ColourPreset(const char* caption, std::int32_t colour, QWidget* parent) {
    // The caption is also used as the button's hint.
    auto* button = new platform::SpeedButton(caption, caption, parent);
    const QColor c = ColourOf(colour);
    // Dark presets (lightness below 128) get white text, and the rest get black, so the caption
    // stays readable.
    button->setStyleSheet(
        QString("background-color: %1; color: %2").arg(c.name(), c.lightness() < 128 ? "white" : "black"));
    return button;
}

PicturePanel::PicturePanel(int width, int height, QWidget* parent) : QLabel(parent) {
    setFixedSize(width, height);
    setScaledContents(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
}

void PicturePanel::showRow(const TableCursor& cursor) {
    // An inactive cursor leaves the last picture on show.
    if (!cursor.Active()) return;
    // The table is compared by address, and the image is decoded again only when the table or the
    // record differs from the last one shown.
    if (table_ == &cursor.Table() && record_ == cursor.RecNo()) return;
    table_ = &cursor.Table();
    record_ = cursor.RecNo();
    const std::vector<std::uint8_t> bytes = cursor.Picture();
    QImage image;
    // If the bytes do not decode as a BMP, the image stays null, and the label then shows an empty
    // pixmap.
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    setPixmap(QPixmap::fromImage(image));
}

PictureAnchor PicturePanel::anchor() const {
    const QWidget* dialog = window();
    // The position is that of the top-level window, not of the panel itself.
    return PictureAnchor{dialog->x(), dialog->y(), width(), height()};
}

void PicturePanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release inside the panel counts, so a press that is dragged off the panel
    // sends no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this setting, the Window colour that setColour puts in the palette would not be
    // painted.
    setAutoFillBackground(true);
    setMinimumSize(40, 24);
}

void ColourPanel::setColour(std::int32_t colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ColourOf(colour));
    setPalette(p);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Uses the same click rule as PicturePanel: left button, released inside the panel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

ElevationBox::ElevationBox(const ElevationPicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    // The picture may not exist yet (the dialog's editor is made after its widgets): only keep it.
    setFixedSize(kPreviewWidth, kPreviewHeight);
}

void ElevationBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColourOf(preview_colour::kSilver));
    painter.setPen(QPen(Qt::black, 1));
    // Rectangles are painted in list order, so openings drawn after the wall appear over it.
    for (const PreviewRect& r : picture_.Rects) {
        // Rectangles with no area are skipped rather than drawn as outlines.
        if (r.Width <= 0 || r.Height <= 0) continue;
        painter.setBrush(ColourOf(r.Colour));
        // The outline lies on the rectangle's outer pixels, as the filled rectangle covers them.
        painter.drawRect(r.Left, r.Top, r.Width - 1, r.Height - 1);
    }
}

ElementEditorForm::ElementEditorForm(ElementEditor& editor, platform::Services& services,
                                     const char* objectName, std::string_view changeAllHint, QWidget* parent)
    : platform::Dialog(services.help, parent), messages_(services.messages), editor_(editor) {
    setObjectName(objectName);
    setModal(true);
    OKSB = new platform::SpeedButton("  OK", "Close accepting changes", this);
    CancelSB = new platform::SpeedButton("Cancel", "Close without changes", this);
    CopyButton = new platform::SpeedButton("Copy", "Copy", this);
    PasteButton = new platform::SpeedButton("Paste", "Paste", this);
    HelpButton = new platform::SpeedButton("Help", "Help", this);
    ResetButton = new platform::SpeedButton("Reset", "Restore original value", this);
    // The derived dialog supplies the Change All hint, because each editor's Change All means
    // something different.
    ChangeAllToDefaultSB = new platform::SpeedButton("Change All", platform::Utf8(changeAllHint), this);
    ZoneColourPanel = new ColourPanel(this);
    ZoneColourPanel->setToolTip("Zone colour");

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    // Each pointer is cast to QWidget so that the brace list has a single element type; the
    // buttons appear in this order.
    for (QWidget* w :
         {static_cast<QWidget*>(OKSB), static_cast<QWidget*>(CancelSB), static_cast<QWidget*>(CopyButton),
          static_cast<QWidget*>(PasteButton), static_cast<QWidget*>(ResetButton),
          static_cast<QWidget*>(HelpButton), static_cast<QWidget*>(ChangeAllToDefaultSB)})
        row->addWidget(w);
    // The stretch pushes the zone colour panel to the right end of the row.
    row->addStretch(1);
    row->addWidget(ZoneColourPanel);

    // OK and Cancel call their own methods rather than run, because those methods decide whether
    // the dialog closes.
    connect(OKSB, &QToolButton::clicked, this, [this] { okClicked(); });
    connect(CancelSB, &QToolButton::clicked, this, [this] { cancelClicked(); });
    connect(CopyButton, &QToolButton::clicked, this, [this] { run([this] { editor_.CopyButtonClick(); }); });
    connect(PasteButton, &QToolButton::clicked, this,
            [this] { run([this] { editor_.PasteButtonClick(); }); });
    connect(ResetButton, &QToolButton::clicked, this,
            [this] { run([this] { editor_.ResetButtonClick(); }); });
    // Help is handled by the dialog, not by the editor, so no refresh follows it.
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    connect(ChangeAllToDefaultSB, &QToolButton::clicked, this,
            [this] { run([this] { editor_.ChangeAllToDefaultSBClick(); }); });
}

QWidget* ElementEditorForm::buttonRow() {
    return buttons_;
}

void ElementEditorForm::bindEdit(platform::EditBox* box, EditText& text) {
    // The EditText is captured by reference, so it must outlive the connection to the box.
    connect(box, &platform::EditBox::changed, this,
            [this, box, &text] { run([box, &text] { text.SetText(box->text().toStdString()); }); });
}

void ElementEditorForm::bindRadio(platform::RadioGroup* group, RadioChoice& choice) {
    connect(group, &platform::RadioGroup::clicked, this,
            [this, &choice](int item) { run([&choice, item] { choice.SetItemIndex(item); }); });
}

void ElementEditorForm::showEdit(platform::EditBox* box, const EditText& text) {
    // The blocker stops the box's changed signal until the end of scope, so setting the text does
    // not send it back into the editor.
    const QSignalBlocker blocker(box);
    box->setText(q(text.Text()));
}

void ElementEditorForm::showRadio(platform::RadioGroup* group, const RadioChoice& choice) {
    const QSignalBlocker blocker(group);
    group->setItemIndex(choice.ItemIndex());
}

// refreshEditor runs even when the handler throws, so the widgets always show whatever state the
// editor was left in.
void ElementEditorForm::run(const std::function<void()>& handler) {
    try {
        // Another control's action ends the typing in a box first, as leaving the box does: the
        // number typed is judged before the action, and the action's refresh cannot overwrite it.
        platform::endTyping(this);
        handler();
    } catch (...) {
        // The exception is reported and not rethrown, so the dialog stays open.
        platform::showEscapedError(&messages_, std::current_exception());
    }
    refreshEditor();
}

bool ElementEditorForm::prepare() {
    try {
        // FormShow loads the editor's values from the model; if it throws, the editor is cancelled
        // and closed at once.
        editor_.FormShow();
    } catch (...) {
        platform::showEscapedError(&messages_, std::current_exception());
        // An editor that could not be filled ends as a cancelled one: an element being inserted is
        // removed by its opener.
        editor_.CancelSBClick();
        editor_.FormClose();
        return false;
    }
    // prepared_ is set only on success, so each successful FormShow is matched by exactly one
    // FormClose in done.
    prepared_ = true;
    refreshEditor();
    return true;
}

int ElementEditorForm::ShowModal() {
    // An editor that could not be filled returns Rejected without ever opening.
    if (!prepare()) return QDialog::Rejected;
    return exec();
}

bool ElementEditorForm::ShowEditor() {
    if (!prepare()) return false;
    show();
    return true;
}

void ElementEditorForm::showEvent(QShowEvent* event) {
    // A plain show or exec fills the editor as ShowModal does.
    if (!prepared_ && !prepare()) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    platform::Dialog::showEvent(event);
}

void ElementEditorForm::done(int result) {
    // FormClose runs only when prepare succeeded, and prepared_ is then cleared, so a later done
    // does not close the editor again.
    if (prepared_) editor_.FormClose();
    prepared_ = false;
    platform::Dialog::done(result);
}

void ElementEditorForm::okClicked() {
    // The typing in a box ends first; a refused or corrected number keeps the dialog open to show it.
    if (!platform::endTyping(this)) return;
    bool close = false;
    // If OKSBClick throws, close stays false and the dialog stays open with the error shown.
    run([this, &close] { close = editor_.OKSBClick(); });
    if (close) accept();
}

void ElementEditorForm::cancelClicked() {
    // The dialog is rejected even if CancelSBClick throws, because run catches the exception.
    run([this] { editor_.CancelSBClick(); });
    reject();
}

void ElementEditorForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Both Return and keypad Enter act as OK and Escape acts as Cancel, without going through the
    // base dialog's key handling.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        okClicked();
        return;
    case Qt::Key_Escape:
        cancelClicked();
        return;
    default:
        platform::Dialog::keyPressEvent(event);
    }
}

void ElementEditorForm::closeEvent(QCloseEvent* event) {
    // The window's close box writes nothing, as Cancel.
    if (isVisible()) editor_.CancelSBClick();
    platform::Dialog::closeEvent(event);
}

void ElementEditorForm::refreshEditor() {
    // This blocks only the dialog's own signals; individual controls are blocked through showEdit
    // and showRadio.
    const QSignalBlocker blockSelf(this);
    setWindowTitle(q(editor_.Caption));
    PasteButton->setVisible(editor_.PasteButtonVisible);
    ChangeAllToDefaultSB->setVisible(editor_.ChangeAllToDefaultSBVisible);
    ZoneColourPanel->setVisible(editor_.ZoneColourPanelVisible);
    ZoneColourPanel->setColour(editor_.ZoneColourPanel);
    // The editor's own controls are refreshed last, after the common ones.
    refreshControls();
}

} // namespace pelmora
