#include "modeller/model/element_judge.h"

#include <algorithm>

namespace pelmora {

ElementFaults AddedFaults(const ElementFaults& before, const ElementFaults& after) {
    ElementFaults added;
    for (const ElementFault& fault : after) {
        const bool held = std::any_of(before.begin(), before.end(), [&fault](const ElementFault& f) {
            return f.identity == fault.identity;
        });
        if (!held) added.push_back(fault);
    }
    return added;
}

std::string RefusalOf(std::string_view opening, const ElementFaults& added) {
    if (added.empty()) return {};
    std::string refusal(opening);
    for (std::size_t i = 0; i < added.size(); ++i) refusal += (i == 0 ? "" : "\n") + added[i].message;
    return refusal;
}

JudgedResult JudgedChange(HouseModel& model, const ElementJudge& judge, std::string_view opening,
                          const std::function<bool()>& change) {
    if (!judge) return {change(), {}};
    const HouseModel before = model;
    if (!change()) {
        model = before;
        return {};
    }
    const ElementFaults added = AddedFaults(judge(before), judge(model));
    if (added.empty()) return {true, {}};
    model = before;
    return {false, RefusalOf(opening, added)};
}

} // namespace pelmora
