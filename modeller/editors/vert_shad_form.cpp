/*
 * A modal Qt dialog over VertShadingEditor that shows four shade values, each in two boxes: one in
 * the grid beside the picture and one placed on the picture itself. A typed box writes its text
 * into the editor's matching EditText, and refresh then copies every editor text, the caption and
 * the Paste button's visibility back into the widgets. ShowModal must run SetValues before exec,
 * because SetValues loads the window's buffer and sets shown_. OK, Enter, Escape and the close box
 * all write the editor's values back into EditVertShading, and only while shown_ is set.
 */
#include "modeller/editors/vert_shad_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// The picture under the four boxes: a window in its wall with a shade at each side.
QPixmap ShadesPicture() {
    // The pixmap is 280 by 160, the fixed size of Image1, so the boxes moved onto the label in
    // pixel coordinates stay on the drawing.
    QPixmap pixmap(280, 160);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    // With a one-pixel pen, drawRect covers width + 1 pixels, so x 10 to 269 leaves a 10 px margin
    // at each side of the 280 px pixmap, and y 10 to 149 leaves 10 px of the 160.
    p.drawRect(10, 10, 259, 139);
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(100, 40, 79, 79);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(70, 30, 9, 99);
    p.drawRect(200, 30, 9, 99);
    return pixmap;
}

} // namespace

TVertShadForm::TVertShadForm(EditorContext& context, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), context_(context),
      editor_(context.clipboard, services.messages) {
    setObjectName("VertShadForm");
    setModal(true);
    setWindowTitle(QString::fromUtf8(vert_shading_text::kCaption.data()));
    Image1 = new QLabel(this);
    Image1->setPixmap(ShadesPicture());
    Image1->setFixedSize(280, 160);
    // A box made here is a child of the label, outside every layout, and move places it absolutely
    // over the picture.
    const auto box = [](QWidget* parent, int x, int y) {
        auto* edit = new platform::NumberBox(parent);
        edit->setFixedWidth(50);
        edit->move(x, y);
        return edit;
    };
    // On the picture: widths above the shades, offsets beside them.
    LWEdit2 = box(Image1, 50, 2);
    RWEdit2 = box(Image1, 180, 2);
    LOEdit2 = box(Image1, 15, 130);
    ROEdit2 = box(Image1, 215, 130);
    LWEdit = new platform::NumberBox(this);
    LOEdit = new platform::NumberBox(this);
    RWEdit = new platform::NumberBox(this);
    ROEdit = new platform::NumberBox(this);
    auto* panel = new QGridLayout;
    int row = 0;
    // Each caption is paired with its box, and row++ puts one pair on each grid row in the order
    // listed.
    for (auto [caption, edit] : {std::pair{" lw  Left Width                    m", LWEdit},
                                 std::pair{" lo  Left Offset                     m", LOEdit},
                                 std::pair{" rw  Right Width                  m", RWEdit},
                                 std::pair{" ro  Right Offset                   m", ROEdit}}) {
        panel->addWidget(new QLabel(caption, this), row, 0);
        panel->addWidget(edit, row++, 1);
    }
    OKSB = new platform::SpeedButton("  OK", "Close accepting changes", this);
    CopyButton = new platform::SpeedButton("Copy", "Copy", this);
    PasteButton = new platform::SpeedButton("Paste", "Paste", this);
    HelpButton = new platform::SpeedButton("Help", "Help", this);
    SBDelete = new platform::SpeedButton("Delete", "Delete current shading", this);
    // Paste starts hidden; refresh shows it once editor_.PasteButtonVisible says the clipboard
    // holds a shading.
    PasteButton->hide();
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {OKSB, CopyButton, PasteButton, SBDelete, HelpButton}) buttons->addWidget(w);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Image1);
    middle->addLayout(panel);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    VertShadingEditor& e = editor_;
    for (const auto& boxText :
         {std::pair{LWEdit, &e.LWEdit}, std::pair{LOEdit, &e.LOEdit}, std::pair{RWEdit, &e.RWEdit},
          std::pair{ROEdit, &e.ROEdit}, std::pair{LWEdit2, &e.LWEdit2}, std::pair{LOEdit2, &e.LOEdit2},
          std::pair{RWEdit2, &e.RWEdit2}, std::pair{ROEdit2, &e.ROEdit2}}) {
        // Plain variables, not a structured binding: clang 14 lets no lambda capture a binding.
        const auto widget = boxText.first;
        const auto text = boxText.second;
        // The lambda copies the typed text into the editor's box, then refresh rewrites all eight
        // widgets so the twin box shows what the editor now holds.
        connect(widget, &platform::EditBox::changed, this, [this, widget, text] {
            text->SetText(widget->text().toStdString());
            refresh();
        });
    }
    connect(OKSB, &QToolButton::clicked, this, [this] { OKSBClick(); });
    // Copy, Paste and Delete each change editor state (the Paste flag or the values), so each is
    // followed by refresh.
    connect(CopyButton, &QToolButton::clicked, this, [this] {
        editor_.CopyButtonClick();
        refresh();
    });
    connect(PasteButton, &QToolButton::clicked, this, [this] {
        editor_.PasteButtonClick();
        refresh();
    });
    connect(SBDelete, &QToolButton::clicked, this, [this] {
        editor_.SBDeleteClick();
        refresh();
    });
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
}

void TVertShadForm::SetValues() {
    const PlanSelection& s = context_.selection;
    // In defaults mode there is no real window, so a fixed caption replaces the one built from the
    // current window, wall and zone.
    const std::string caption = context_.model.DefaultsMode
                                    ? std::string(vert_shading_text::kDefaultsCaption)
                                    : VertShadingCaption(s.CurrentWindow, s.CurrentWall, s.CurrentZone);
    editor_.SetValues(caption, context_.buffers.EditVertShading);
    // shown_ records that a buffer was loaded, so OK and the close box write back only values that
    // came from one.
    shown_ = true;
    refresh();
}

void TVertShadForm::ShowModal() {
    SetValues();
    exec();
}

void TVertShadForm::OKSBClick() {
    // A refused value keeps the dialog open to show the value kept.
    if (!platform::endTyping(this)) return;
    // shown_ is cleared after the write, so a later close with no new SetValues leaves
    // EditVertShading as it is.
    if (shown_) context_.buffers.EditVertShading = editor_.OKSBClick();
    shown_ = false;
    accept();
}

void TVertShadForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both go through OKSBClick, so Escape keeps the changes as OK does.
    if (platform::isEnterOrEscape(*event)) {
        OKSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void TVertShadForm::closeEvent(QCloseEvent* event) {
    // The only way out keeps the values: the close box too.
    if (shown_) context_.buffers.EditVertShading = editor_.OKSBClick();
    shown_ = false;
    platform::Dialog::closeEvent(event);
}

// The title and the Paste button are refreshed as well as the texts, because Copy and SetValues
// change them.
void TVertShadForm::refresh() {
    setWindowTitle(QString::fromStdString(editor_.Caption));
    PasteButton->setVisible(editor_.PasteButtonVisible);
    const VertShadingEditor& e = editor_;
    for (auto [widget, text] :
         {std::pair{LWEdit, &e.LWEdit}, std::pair{LOEdit, &e.LOEdit}, std::pair{RWEdit, &e.RWEdit},
          std::pair{ROEdit, &e.ROEdit}, std::pair{LWEdit2, &e.LWEdit2}, std::pair{LOEdit2, &e.LOEdit2},
          std::pair{RWEdit2, &e.RWEdit2}, std::pair{ROEdit2, &e.ROEdit2}}) {
        const QString shown = QString::fromStdString(text->Text());
        // A widget that already shows the text is skipped, so the box being typed in is not
        // rewritten under the cursor.
        if (widget->text() == shown) continue;
        // Signals stay blocked while the text is set, so this write cannot come back as a typed
        // change and call refresh again.
        const QSignalBlocker blocker(widget);
        widget->setText(shown);
    }
}

} // namespace pelmora
