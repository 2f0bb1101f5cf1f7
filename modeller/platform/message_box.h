// The box the message service shows: an icon, the text and a row of buttons.  A long text (the list of
// every fault Simulate finds, a question naming many zones) scrolls inside the box, which never grows
// taller than a share of the screen, so its buttons always stand on the screen.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

class QLabel;
class QScrollArea;

namespace platform {

// The greatest height of a box's text, as a share of the height the screen leaves for windows; the
// rest holds the title bar, the buttons and the margins.
inline constexpr double kMessageTextShareOfScreen = 0.6;
// The widest a box's text is set before its lines wrap (px), at most half the screen's width.
inline constexpr int kMessageTextWidth = 560;

class MessageBox : public QDialog {
    Q_OBJECT
  public:
    enum class Icon { Information, Question, Critical };

    // A box with `buttons`; Enter presses `defaultButton`, and Escape or the title bar's close button
    // answer `escapeButton`.
    MessageBox(QWidget* parent, const QString& title, const QString& text, Icon icon,
               QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton,
               QDialogButtonBox::StandardButton escapeButton);

    // Shows the box modally; returns the button pressed.
    QDialogButtonBox::StandardButton ask();

    QLabel* textLabel() const { return text_; }
    QScrollArea* textArea() const { return textArea_; }
    QDialogButtonBox* buttons() const { return buttons_; }

  protected:
    void showEvent(QShowEvent* event) override;

  public slots:
    void reject() override;

  private:
    // Sizes the text's area for the screen the box stands on: the whole text where it fits, else the
    // greatest height, with the text scrolling inside.
    void fitToScreen();

    QLabel* text_;
    QScrollArea* textArea_;
    QDialogButtonBox* buttons_;
    QDialogButtonBox::StandardButton escape_;
    QDialogButtonBox::StandardButton pressed_;
};

} // namespace platform
