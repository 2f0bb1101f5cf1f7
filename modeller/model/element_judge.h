// A change of elements judged as the simulate command judges the house: every fault the checks before
// a run find in the house after the change, against those it held before.  A change that adds a fault
// is taken back whole and the faults it adds are named; the faults the house held already stop nothing.
// The checks themselves belong to the simulation run: whoever makes a change is handed them as a judge.
#pragma once

#include "modeller/model/house_model.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

// One fault the checks before a run find: what it is and where (one fault found before and after a
// change has one identity, whatever figures its message gives), and the message that names it.  A fault
// may also be known by an alias that a change of the plan's walls leaves as it was (a window counted
// along its zone's whole outline, where splitting a wall renumbers the walls), and by how far it lies
// past its rule (`excess`, in the unit of its kind: 0 for a fault that only is or is not).
struct ElementFault {
    ElementFault() = default;
    ElementFault(std::string identity_, std::string message_, std::string alias_ = {}, double excess_ = 0.0)
        : identity(std::move(identity_)), message(std::move(message_)), alias(std::move(alias_)),
          excess(excess_) {}
    std::string identity;
    std::string message;
    std::string alias;
    double excess = 0.0;
    bool operator==(const ElementFault&) const = default;
};
using ElementFaults = std::vector<ElementFault>;

// Every fault of the elements of a house, in the order the simulate command checks them.
using ElementJudge = std::function<ElementFaults(const HouseModel&)>;

// The faults of `after` that `before` does not hold, in their order: those whose identity (or alias)
// no fault of `before` has, and those that lie further past their rule than the fault of `before` they
// are, which the change has given more cause.
ElementFaults AddedFaults(const ElementFaults& before, const ElementFaults& after);

// The faults that the house `after` holds and the house `before` did not, by `judge`; `before` is
// judged only when `after` holds a fault.
ElementFaults FaultsAddedBy(const HouseModel& before, const HouseModel& after, const ElementJudge& judge);

// `opening` followed by the message of each fault of `added`, one a line; empty when none is added.
std::string RefusalOf(std::string_view opening, const ElementFaults& added);

// Makes `change` to the model and judges the house after it against the house before it, kept in a
// copy: when the change adds a fault the model is put back as it was and the refusal is returned,
// `opening` followed by the message of each fault added (one a line).  A change that reports it could
// not be made (false) is put back too, with no refusal.  Without a judge the change is made unjudged.
struct JudgedResult {
    bool changed = false; // the change was made and kept
    std::string refusal;  // why it was taken back, when the judge refused it
};
JudgedResult JudgedChange(HouseModel& model, const ElementJudge& judge, std::string_view opening,
                          const std::function<bool()>& change);

// The opening of the message of a change of elements to the defaults refused by the judge.
inline constexpr std::string_view kChangeRefused = "Nothing was changed. With this default: ";
// The opening of the message of an element editor's change refused by the judge.
inline constexpr std::string_view kEditRefused = "Nothing was changed: ";

} // namespace pelmora
