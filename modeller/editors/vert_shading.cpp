/*
 * Holds the vertical shading dialog's logic apart from its widgets. Four values indexed 1 to 4
 * live in VertShadeWork, and each value has two EditText boxes. A change to either box calls
 * Typed, which checks the text against width or offset limits, stores it if taken, and copies the
 * text into the twin. SetValues, Delete and Paste replace the values and rewrite all eight boxes
 * through UpdateEditboxes. Copy and Paste go through the shared clipboard entry for vertical
 * shading.
 */
#include "modeller/editors/vert_shading.h"

#include "modeller/editors/glazing_editor.h"
#include "modeller/platform/message_service.h"

#include <QString>

namespace pelmora {

namespace {

// These are the 1-based positions in VertShadingValues: left width, right width, left offset,
// right offset.
constexpr int kLeftWidth = 1;
constexpr int kRightWidth = 2;
constexpr int kLeftOffset = 3;
constexpr int kRightOffset = 4;

} // namespace

std::string VertShadingCaption(int window, int wall, int zone) {
    // The window editor's caption with the dialog's name in place of the zone's, parted as its
    // other parts are.
    return WindowCaption(window, wall, zone, std::string(vert_shading_text::kCaption));
}

VertShadingEditor::VertShadingEditor(ElementClipboard& clipboard, platform::MessageService& messages)
    : clipboard_(clipboard), messages_(messages) {
    // Each value is wired in both directions, so a change in either of its two boxes updates the
    // same index and then the other box.
    LWEdit.OnChange([this] { Typed(kLeftWidth, LWEdit, LWEdit2); });
    LWEdit2.OnChange([this] { Typed(kLeftWidth, LWEdit2, LWEdit); });
    RWEdit.OnChange([this] { Typed(kRightWidth, RWEdit, RWEdit2); });
    RWEdit2.OnChange([this] { Typed(kRightWidth, RWEdit2, RWEdit); });
    LOEdit.OnChange([this] { Typed(kLeftOffset, LOEdit, LOEdit2); });
    LOEdit2.OnChange([this] { Typed(kLeftOffset, LOEdit2, LOEdit); });
    ROEdit.OnChange([this] { Typed(kRightOffset, ROEdit, ROEdit2); });
    ROEdit2.OnChange([this] { Typed(kRightOffset, ROEdit2, ROEdit); });
}

void VertShadingEditor::SetValues(const std::string& caption, const VertShadingValues& values) {
    Caption = caption;
    VertShadeWork = values;
    UpdateEditboxes();
    // Paste is offered only when the clipboard holds a vertical shading entry.
    PasteButtonVisible = clipboard_.Valid(ClipboardEntry::VerticalShading);
}

void VertShadingEditor::UpdateEditboxes() {
    // Both boxes get the same two-decimal text; for example a width of 0.5 shows as "0.50" in
    // both.
    const auto show = [this](int index, EditText& a, EditText& b) {
        a.Show(FixedText(VertShadeWork(index), 2));
        b.Show(a.Text());
    };
    show(kLeftWidth, LWEdit, LWEdit2);
    show(kRightWidth, RWEdit, RWEdit2);
    show(kLeftOffset, LOEdit, LOEdit2);
    show(kRightOffset, ROEdit, ROEdit2);
}

void VertShadingEditor::Typed(int index, EditText& box, EditText& twin) {
    // Widths (indices 1 and 2) take the fin-depth limits and offsets (3 and 4) the fin-offset
    // limits.
    const bool width = index == kLeftWidth || index == kRightWidth;
    if (const auto value = TakeNumber(box, width ? kShadeWidthLimits : kShadeOffsetLimits, messages_))
        VertShadeWork(index) = *value;
    // The twin copies the box's text whether or not the value was taken.
    twin.Show(box.Text());
}

void VertShadingEditor::SBDeleteClick() {
    // Delete zeroes all four values in place and then rewrites every box.
    for (int i = 1; i <= 4; ++i) VertShadeWork(i) = 0.0;
    UpdateEditboxes();
}

void VertShadingEditor::CopyButtonClick() {
    clipboard_.VertShading = VertShadeWork;
    clipboard_.Valid(ClipboardEntry::VerticalShading) = true;
    PasteButtonVisible = true;
}

void VertShadingEditor::PasteButtonClick() {
    if (!clipboard_.Valid(ClipboardEntry::VerticalShading)) return;
    VertShadeWork = clipboard_.VertShading;
    UpdateEditboxes();
}

} // namespace pelmora
