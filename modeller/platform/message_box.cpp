/*
 * Builds the modal box the message service shows and sizes it for the screen it stands on. The
 * constructor lays out the icon, a word-wrapped plain text inside a scroll area, and the row of
 * buttons. fitToScreen then fixes the scroll area's size, and because the layout has a fixed-size
 * constraint, that size sets the size of the whole box. showEvent fits the box again once its
 * screen is settled and then moves it onto that screen. Any button click records its button in
 * pressed_ and accepts; reject and the start of ask reset pressed_ to the escape button, so ask
 * returns it whatever exec returns.
 */
#include "modeller/platform/message_box.h"

#include "modeller/platform/forms.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Information breaks out to the common return, so any value of Icon yields a pixmap.
QStyle::StandardPixmap pixmapOf(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MessageBox::Icon::Critical:
        return QStyle::SP_MessageBoxCritical;
    case MessageBox::Icon::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The screen the box will stand on: its parent's, else the one under the mouse, else the first.
const QScreen* screenFor(const QWidget& box) {
    if (const QWidget* parent = box.parentWidget(); parent && parent->screen()) return parent->screen();
    return box.screen() ? box.screen() : QGuiApplication::primaryScreen();
}

} // namespace

MessageBox::MessageBox(QWidget* parent, const QString& title, const QString& text, Icon icon,
                       QDialogButtonBox::StandardButtons buttons,
                       QDialogButtonBox::StandardButton defaultButton,
                       QDialogButtonBox::StandardButton escapeButton)
    : QDialog(parent), escape_(escapeButton), pressed_(escapeButton) {
    setWindowTitle(title);
    setModal(true);

    auto* iconLabel = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(pixmapOf(icon), nullptr, this).pixmap(iconSize, iconSize));
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The system's texts are plain: a "<" in one is a character, never the start of a tag.
    text_ = new QLabel(text);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    constexpr int kGapBeforeScrollBar = 8; // px
    // The right margin keeps the wrapped text clear of the vertical scroll bar when that bar
    // shows.
    text_->setContentsMargins(0, 0, kGapBeforeScrollBar, 0);
    textArea_ = new QScrollArea(this);
    textArea_->setWidget(text_);
    textArea_->setWidgetResizable(true);
    textArea_->setFrameShape(QFrame::NoFrame);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setBackgroundRole(QPalette::Window);

    buttons_ = new QDialogButtonBox(buttons, Qt::Horizontal, this);
    // A defaultButton absent from `buttons` gives a null button and leaves the box without a
    // default.
    if (QPushButton* button = buttons_->button(defaultButton)) {
        button->setDefault(true);
        button->setFocus();
    }
    // Every button, No and Cancel included, ends the box through accept; the answer is pressed_,
    // never exec's result.
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        pressed_ = buttons_->standardButton(button);
        accept();
    });

    auto* message = new QHBoxLayout;
    message->addWidget(iconLabel, 0, Qt::AlignTop);
    message->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
    message->addWidget(textArea_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message, 1);
    layout->addWidget(buttons_);
    // The box takes the size of its layout and cannot be resized by the user, so the size given to
    // textArea_ decides the box's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fitToScreen();
}

QDialogButtonBox::StandardButton MessageBox::ask() {
    pressed_ = escape_;
    exec();
    return pressed_;
}

void MessageBox::reject() {
    pressed_ = escape_;
    QDialog::reject();
}

void MessageBox::showEvent(QShowEvent* event) {
    // The screen is known for certain only now: the box is fitted to it again and brought onto it.
    fitToScreen();
    QDialog::showEvent(event);
    keepOnScreen(*this);
}

void MessageBox::fitToScreen() {
    const QScreen* screen = screenFor(*this);
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Each line of the text as wide as it is, up to the widest a text is set.
    const QRect natural = text_->fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, text_->text());
    const int margins = text_->contentsMargins().left() + text_->contentsMargins().right();
    const int width =
        std::clamp(natural.width() + margins + 1, 1, std::min(kMessageTextWidth, area.width() / 2));
    const int height = text_->heightForWidth(width);
    // On an area 1000 px tall the text may take 600 px. A taller text gets that height and a
    // vertical scroll bar, and the bar's width is added so that the wrap width stays the same.
    const int greatest = static_cast<int>(area.height() * kMessageTextShareOfScreen);
    const bool scrolls = height > greatest;
    const int scrollBar = scrolls ? textArea_->verticalScrollBar()->sizeHint().width() : 0;
    textArea_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    textArea_->setFixedSize(width + scrollBar, std::min(height, greatest));
}

} // namespace platform
