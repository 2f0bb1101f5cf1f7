// The behaviours of the controls that the dialogs rely on, built once here:
// - a speed button carries a hint and turns flat while the pointer is over it;
// - speed buttons of a group are exclusive, and in a group that allows it all may be up;
// - setting a radio group's index from code runs its click handler as a user's click does;
// - an edit box's change handler runs only when its text really changes;
// - a number typed into a box is judged when the typing ends (Enter, leaving the box, OK or another
//   speed button), by one rule for every box: a text that is not a number, or a number outside the
//   box's limits, is refused with a beep and a message, and the box shows again what it showed before
//   the typing.  No box ever keeps the value of a keystroke that was only part of a number.
#pragma once

#include "modeller/platform/typed_numbers.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace platform {

class MessageService;

class SpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit SpeedButton(const QString& caption, const QString& hint, QWidget* parent = nullptr);
    // Flat while the pointer is over the button, raised otherwise.
    bool isFlat() const { return flat_; }
    bool isDown() const { return isChecked(); }
    // Sets the down state without running the click handler.
    void setDown(bool down);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A press first ends the typing in the boxes of the button's window; a press whose typing was
    // refused or corrected goes no further, so that the box shows what it holds.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Takes the look from where the pointer is now.  A click's action may hold the input in a modal
    // dialog or close the button's window; the pointer can leave meanwhile without a leave event.
    void followPointer();

    bool flat_ = false;
};

// Exclusive speed buttons: pressing one puts the others up.  With `allowAllUp` a click on the button
// that is down puts it up, leaving none down.
class SpeedButtonGroup : public QObject {
    Q_OBJECT
  public:
    explicit SpeedButtonGroup(bool allowAllUp, QObject* parent = nullptr)
        : QObject(parent), allowAllUp_(allowAllUp) {}
    void add(SpeedButton* button);
    SpeedButton* downButton() const;
    void setAllUp();

  private:
    void pressed(SpeedButton* button, bool down);
    bool allowAllUp_;
    std::vector<SpeedButton*> buttons_;
};

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    // The items fill `columns` (1 or more) columns top to bottom, column after column.
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr, int columns = 1);
    int itemIndex() const { return index_; }
    // Selects item `index` (-1 for none).  When the selection changes the click handler runs, as a
    // click on the item does; writing the index already selected is silent.
    void setItemIndex(int index);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* item(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    // Gives the focus to the selected item, or to the first item when none is selected.
    void takeFocus();

  signals:
    void clicked(int index);

  private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    int index_ = -1;
};

// True for a text that is only the start of a number: a sign, a decimal point, or a sign and a point
// ("-", "+", ".", "-.", "+."), blanks around it allowed.
bool isNumberPrefix(const QString& text);

// Makes the first click into `box` after it took the focus (by that click, by the keyboard or from the
// program) select the whole text, so that what the user then types replaces the value the box shows
// instead of going in beside it, wherever the click landed.  A further click places the cursor, and
// a drag selects, as usual.  Every box of the modeller that takes a typed value behaves so (the edit
// boxes, the spin boxes, editable lists).
void selectAllOnFocusClick(QLineEdit* box);

// A box whose typing can be ended from outside it: a click on OK or on another speed button ends
// the typing in the boxes of its window before the click does its work.
class TypedBox {
  public:
    virtual ~TypedBox() = default;
    // Ends the user's typing as Enter does; false when its judgement changed what was typed (a
    // refusal or a correction that the dialog should stay open to show).
    virtual bool finishTyping() = 0;
};

// Ends the typing in the boxes of `window` (not of the dialogs it owns); false when a judgement changed
// what was typed.  True when no box was being typed in.
bool endTyping(QWidget* window);

// A line edit whose `changed` signal follows the text: writing the same text from code is silent.
//
// The typing ends with Enter or Return, when the focus leaves for another control of the window (a
// message box or another window taking the focus does not end it), or by `endTyping`.  A number box
// (`NumberBox`) reports the user's typing through `changed` only then, as the whole text typed; a
// text box reports every keystroke, except that a text that is only the start of a number is held
// back until the next keystroke or the end of the typing.  `typingEnded` follows the end.  An Enter
// whose judgement changed the text goes no further, so the dialog stays open to show it.
class EditBox : public QLineEdit, public TypedBox {
    Q_OBJECT
  public:
    explicit EditBox(QWidget* parent = nullptr);
    void setText(const QString& text);
    // Ends the user's typing as Enter does; nothing happens when nothing was typed since the last end.
    void endTyping();
    bool finishTyping() override;
    // Shows again the text the box showed before the user's typing, without a change.
    void restoreText();

  signals:
    void changed();
    void typingEnded();

  protected:
    EditBox(QWidget* parent, bool holdsTyping);
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool holdsTyping_;      // a number box: the typing is reported when it ends
    bool userEdit_ = false; // the text change under way is the user's
    bool typing_ = false;   // the user has typed since the typing last ended
    bool held_ = false;     // the text is a number's start that `changed` has not reported
    QString shown_;         // the text before the user's typing
};

// The edit box of a number: its typing is judged as a whole when it ends.
class NumberBox : public EditBox {
    Q_OBJECT
  public:
    explicit NumberBox(QWidget* parent = nullptr) : EditBox(parent, true) {}
};

// The number typed into `box`, by the limits.  A refused text is told (a beep and an information box)
// and the box shows again what it showed before the typing; nothing is returned then.
std::optional<double> takeNumber(EditBox* box, const NumberLimits& limits, MessageService& messages);
// Refuses the typing in `box` for a reason of the dialog's own (a window higher than its head height):
// the message is told and the box shows again what it showed before the typing.
void refuseTyping(EditBox* box, const QString& message, MessageService& messages);

// A spin box whose typed text is judged when the typing ends, by the shared rule and its limits; its
// arrows step within the limits.  `valueChanged` follows an accepted number or a step.
class NumberSpinBox : public QSpinBox, public TypedBox {
    Q_OBJECT
  public:
    NumberSpinBox(const NumberLimits& limits, int step, MessageService& messages, QWidget* parent = nullptr);
    bool finishTyping() override;

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    NumberLimits limits_;
    MessageService& messages_;
};

// The link between a dialog and one of its tables: moving the table to another record runs the
// table's data-change handler, as moving a data-aware table's row does; moving to the record that is
// already current changes nothing.
class TableRowLink : public QObject {
    Q_OBJECT
  public:
    // `recNo` reads the table's current record number, `setRecNo` moves it.
    TableRowLink(std::function<int()> recNo, std::function<void(int)> setRecNo, QObject* parent = nullptr)
        : QObject(parent), recNo_(std::move(recNo)), setRecNo_(std::move(setRecNo)) {}
    void moveTo(int record);

  signals:
    void dataChange(int record);

  private:
    std::function<int()> recNo_;
    std::function<void(int)> setRecNo_;
};

// An up-down control: two arrow buttons that step a position within a range, without a text box
// of its own (it serves an edit box beside it).
class UpDown : public QSpinBox {
    Q_OBJECT
  public:
    UpDown(int minimum, int maximum, QWidget* parent = nullptr);
};

} // namespace platform
