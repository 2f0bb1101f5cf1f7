/*
 * These are the plain values behind the editors' widgets. An edit box keeps the text it replaced,
 * so a refused typing can be undone. A radio group fires its click handler on any change of
 * selection, and a preset group maps a value to its item. Typed numbers are judged by the platform
 * rule, and a refusal puts the previous text back and warns.
 */
#include "modeller/editors/editor_controls.h"

#include "common/text_values.h"
#include "modeller/platform/message_service.h"

#include <utility>

namespace pelmora {

void EditText::SetText(std::string text) {
    if (text == text_) return;
    // An unchanged text returns early, so previous_ still holds the text before the last real
    // change.
    previous_ = std::exchange(text_, std::move(text));
    if (onChange_) onChange_();
}

void RadioChoice::SetItemIndex(int index) {
    if (index < 0 || index >= count_) index = -1;
    if (index == index_) return;
    index_ = index;
    if (onClick_) onClick_();
}

int PresetChoice::ItemOf(double value) const {
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i] == value) return static_cast<int>(i);
    return -1;
}

std::optional<double> ReadNumber(std::string_view text) {
    return common::parseReal(text);
}

std::optional<double> TakeNumber(EditText& box, const NumberLimits& limits,
                                 platform::MessageService& messages) {
    const platform::JudgedNumber judged = platform::judgeNumber(box.Text(), limits);
    if (!judged.value) RefuseTyping(box, judged.refusal, messages);
    return judged.value;
}

void RefuseTyping(EditText& box, std::string_view message, platform::MessageService& messages) {
    box.Restore();
    messages.warn(platform::Utf8(message));
}

std::string AngleText(double degrees) {
    return common::angleText(degrees);
}

QString FixedBoxText(double value, int width, int decimals) {
    return QString::fromStdString(common::fixedText(value, width, decimals));
}

} // namespace pelmora
