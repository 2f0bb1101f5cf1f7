/*
 * Edits the site obstructions in place inside the model. Every read, typed value, delete, copy and
 * paste goes through selected(), which indexes model_.SiteObstructions by side_ and obstruction_
 * as set by Select. Start copies the whole array into started_ and selects side 1, obstruction 1.
 * Cancel copies started_ back, undoing everything since Start.
 */
#include "modeller/editors/obstruction_editor.h"

#include "modeller/editors/editor_controls.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace pelmora {

std::string obstruction_text::DistanceRefused(double d) {
    return "D is the distance of the obstruction from the house and must be more than 0 m: at " +
           FixedText(d, 2) + " m the obstruction would stand inside or behind the walls that face it.";
}

void ObstructionEditor::Start() {
    started_ = model_.SiteObstructions;
    Select(1, 1);
}

void ObstructionEditor::Cancel() {
    model_.SiteObstructions = started_;
}

void ObstructionEditor::Select(int side, int obstruction) {
    // Only sides 1..4 and obstructions 1..3 are valid; selected() indexes the model's arrays with
    // these numbers unchecked in release builds.
    assert(side >= 1 && side <= 4 && obstruction >= 1 && obstruction <= 3);
    side_ = side;
    obstruction_ = obstruction;
}

double& ObstructionEditor::field(Value value) {
    // Reuses the const overload's switch; the reference refers into model_, which this editor
    // holds non-const.
    return const_cast<double&>(std::as_const(*this).field(value));
}

const double& ObstructionEditor::field(Value value) const {
    const TObstructionRec& ob = selected();
    switch (value) {
    case Value::L1:
        return ob.L1;
    case Value::L2:
        return ob.L2;
    case Value::D:
        return ob.D;
    case Value::H:
        // H leaves the switch so that every enum value, and any other, reaches a return.
        break;
    }
    return ob.H;
}

double ObstructionEditor::Shown(Value value) const {
    return field(value);
}

std::string ObstructionEditor::Text(Value value) const {
    return FixedText(Shown(value), 2);
}

const platform::NumberLimits& ObstructionEditor::Limits(Value value) {
    switch (value) {
    case Value::L1:
    case Value::L2:
        return LimitsOf(Box::ObstructionEnd);
    case Value::D:
        return LimitsOf(Box::ObstructionDistance);
    case Value::H:
        break;
    }
    return LimitsOf(Box::ObstructionHeight);
}

std::string ObstructionEditor::Type(Value value, std::string_view text) {
    platform::JudgedNumber judged = platform::judgeNumber(text, Limits(value));
    if (judged.value) {
        // A value within the limits is written straight into the model, so Cancel is the only way
        // back.
        field(value) = *judged.value;
        return {};
    }
    // A distance at or behind the house is told why.
    const std::optional<double> number = ReadNumber(text);
    if (value == Value::D && number && *number <= 0.0) return obstruction_text::DistanceRefused(*number);
    return std::move(judged.refusal);
}

void ObstructionEditor::SetShading(const MonthlyShading& shading) {
    selected().Shading = shading;
}

bool ObstructionEditor::Shaded() const {
    const MonthlyShading& s = Shading();
    // Months are 1..12; any month not at 100 counts as shaded.
    for (int month = 1; month <= 12; ++month)
        if (s(month) != 100) return true;
    return false;
}

void ObstructionEditor::clear(TObstructionRec& obstruction) const {
    obstruction.D = obstruction.L1 = obstruction.L2 = obstruction.H = 0.0;
    // A cleared obstruction gets the model's default schedule, not zeros, so holdsSomething sees
    // it as empty.
    obstruction.Shading = model_.DefaultObstructionShading;
}

void ObstructionEditor::Delete() {
    clear(selected());
}

void ObstructionEditor::DeleteAll() {
    // Only the selected side's three obstructions are cleared; the selection stays as it was.
    for (int k = 1; k <= 3; ++k) clear(model_.SiteObstructions(side_)(k));
}

bool ObstructionEditor::holdsSomething(const TObstructionRec& obstruction) const {
    // An obstruction holds something when any size is non-zero or its schedule differs from the
    // model's default.
    return obstruction.D != 0.0 || obstruction.L1 != 0.0 || obstruction.L2 != 0.0 || obstruction.H != 0.0 ||
           obstruction.Shading != model_.DefaultObstructionShading;
}

std::vector<int> ObstructionEditor::UnseenObstructionsHeld() const {
    std::vector<int> unseen;
    // The selected obstruction is left out, so the list holds at most two numbers.
    for (int k = 1; k <= 3; ++k)
        if (k != obstruction_ && holdsSomething(model_.SiteObstructions(side_)(k))) unseen.push_back(k);
    return unseen;
}

void ObstructionEditor::Copy() {
    const TObstructionRec& ob = selected();
    // The brace list fills ObstructionCopy's members in declaration order.
    clipboard_.Obstruction = {ob.D, ob.H, ob.L1, ob.L2, ob.Shading};
    // Marks the clipboard entry, so CanPaste turns true for this and every other editor that
    // shares the clipboard.
    clipboard_.Valid(ClipboardEntry::Obstructions) = true;
}

void ObstructionEditor::Paste() {
    // Pasting with nothing copied changes nothing.
    if (!CanPaste()) return;
    const ObstructionCopy& c = clipboard_.Obstruction;
    TObstructionRec& ob = selected();
    ob.D = c.D;
    ob.H = c.H;
    ob.L1 = c.L1;
    ob.L2 = c.L2;
    ob.Shading = c.Shading;
}

} // namespace pelmora
