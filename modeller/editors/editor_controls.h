// The controls of the element editors as plain values, so that an editor's logic runs and is tested
// without widgets: the text of an edit box, a radio group, a group of preset sizes, and the numeric
// rule of the size boxes.  They keep the two behaviours the editors rely on: writing a text into an
// edit box runs the box's change handler only when the text really changes, and setting a radio
// group's selection from code runs the group's click handler just as a user's click does.  The
// dialog's widgets only mirror these values and hand the user's typing and clicks to them: a number
// box hands its text over when the typing ends, and the editor judges it by the shared rule of the
// platform's controls (TakeNumber).
#pragma once

#include "common/rounding.h"
#include "modeller/platform/box_limits.h"
#include "modeller/platform/typed_numbers.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MessageService;
}

namespace pelmora {

// The text of an edit box.
class EditText {
  public:
    void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    const std::string& Text() const { return text_; }
    // Writes a text, as the user's typing or the editor's code does: the change handler runs when
    // the text really changes.
    void SetText(std::string text);
    // Shows a buffer's value in the box without running the change handler: the buffer already
    // holds the value.
    void Show(std::string text) { text_ = std::move(text); }
    // Shows again the text the box held before the last text written (a refused typing).
    void Restore() { text_ = previous_; }

  private:
    std::string text_;
    std::string previous_;
    std::function<void()> onChange_;
};

// A radio group: item 0..count-1 or -1 for none.
class RadioChoice {
  public:
    explicit RadioChoice(int count) : count_(count) {}
    void OnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    int ItemIndex() const { return index_; }
    int Count() const { return count_; }
    // Selects an item (-1 or an index outside the group selects none).  When the selection changes,
    // the click handler runs as for a click on the item; selecting the selected item is silent.
    void SetItemIndex(int index);

  private:
    int count_;
    int index_ = -1;
    std::function<void()> onClick_;
};

// A radio group of preset sizes beside an edit box: each item is a value.
class PresetChoice : public RadioChoice {
  public:
    explicit PresetChoice(std::vector<double> values)
        : RadioChoice(static_cast<int>(values.size())), values_(std::move(values)) {}
    double Value(int item) const { return values_.at(static_cast<std::size_t>(item)); }
    // The item whose value equals `value` exactly, or -1.
    int ItemOf(double value) const;
    // Selects the item whose value equals `value` exactly, or none.
    void SelectValue(double value) { SetItemIndex(ItemOf(value)); }

  private:
    std::vector<double> values_;
};

using platform::Box;
using platform::LimitsOf;
using platform::NumberLimits;

// A number in the text of an edit box (blanks around it allowed), or nothing for an empty text or
// one that is not a number.
std::optional<double> ReadNumber(std::string_view text);

// The number typed into `box`, judged by the shared rule of typed numbers (platform::judgeNumber): a
// text that is not a number or a number outside the limits is refused with a beep and a message, the
// box shows again the text it held before, and nothing is returned (the buffer keeps its value).
std::optional<double> TakeNumber(EditText& box, const NumberLimits& limits,
                                 platform::MessageService& messages);
// Refuses a typed number for a reason of the editor's own, the same way.
void RefuseTyping(EditText& box, std::string_view message, platform::MessageService& messages);

// A value in fixed notation with `decimals` places, as wide as it needs ("2.40"): every box and label
// of the editors and tools writes its numbers through it or FixedBoxText.
inline std::string FixedText(double value, int decimals) {
    return common::fixedText(value, 0, decimals);
}
// An angle as its box shows it: the degrees with the fraction typed, to a thousandth of a degree and
// without trailing zeros ("22.5", "30").  An angle box keeps the fraction typed, so it shows it too.
std::string AngleText(double degrees);
// A value right-aligned in `width` characters as a widget's text, for the tools' boxes.
QString FixedBoxText(double value, int width, int decimals);

} // namespace pelmora
