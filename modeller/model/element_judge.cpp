/*
 * Compares the faults a judge finds after a change with those before it. AddedFaults keeps only
 * new or worsened faults, and FaultsAddedBy skips judging the earlier house when the later one is
 * clean. JudgedChange copies the model, makes the change, and restores the copy when the change
 * fails or adds a fault.
 */
#include "modeller/model/element_judge.h"

#include <algorithm>

namespace pelmora {

namespace {

// Figures of one fault before and after a change that differ by less than this lie as far past the
// rule: rounding, not the change.
constexpr double kSameExcess = 1e-6;

// An alias matches only when the later fault has one, so two faults with empty aliases are never
// paired through it.
bool sameFault(const ElementFault& before, const ElementFault& after) {
    return before.identity == after.identity || (!after.alias.empty() && before.alias == after.alias);
}

} // namespace

ElementFaults AddedFaults(const ElementFaults& before, const ElementFaults& after) {
    ElementFaults added;
    for (const ElementFault& fault : after) {
        const bool held = std::any_of(before.begin(), before.end(), [&fault](const ElementFault& f) {
            // A paired fault that lies further past its rule counts as added: with before at 0.5,
            // an after of 0.5000005 is held, but 0.6 is added.
            return sameFault(f, fault) && fault.excess <= f.excess + kSameExcess;
        });
        if (!held) added.push_back(fault);
    }
    return added;
}

ElementFaults FaultsAddedBy(const HouseModel& before, const HouseModel& after, const ElementJudge& judge) {
    ElementFaults now = judge(after);
    if (now.empty()) return now;
    return AddedFaults(judge(before), now);
}

std::string RefusalOf(std::string_view opening, const ElementFaults& added) {
    if (added.empty()) return {};
    std::string refusal(opening);
    for (std::size_t i = 0; i < added.size(); ++i) refusal += (i == 0 ? "" : "\n") + added[i].message;
    return refusal;
}

JudgedResult JudgedChange(HouseModel& model, const ElementJudge& judge, std::string_view opening,
                          const std::function<bool()>& change) {
    // Without a judge no copy is taken, so a change that returns false is not put back.
    if (!judge) return {change(), {}};
    // The copy must be taken before `change` runs, since the change alters `model` in place and
    // this copy is the only way back.
    const HouseModel before = model;
    if (!change()) {
        model = before;
        return {};
    }
    const ElementFaults added = FaultsAddedBy(before, model, judge);
    if (added.empty()) return {true, {}};
    model = before;
    return {false, RefusalOf(opening, added)};
}

} // namespace pelmora
