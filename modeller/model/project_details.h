// The project's text details in the numbering that the project details dialog gives its boxes and
// the short report repeats: client E1..E6, assessor E7..E13, dwelling E14..E21, and software, version
// and assessment date E22..E24.  Also the states by their index.
#pragma once

#include "common/file_lookup.h"
#include "modeller/model/house_model.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace pelmora {

using ProjectDetailField = std::string HouseModel::*;

constexpr int kProjectDetailBoxes = 24;
// The variable behind each box E1..E24; entry 0 is unused.
inline constexpr std::array<ProjectDetailField, kProjectDetailBoxes + 1> kProjectDetailFields = {
    nullptr,
    &HouseModel::ClientName,
    &HouseModel::ClientPhone,
    &HouseModel::ClientFax,
    &HouseModel::ClientEmail,
    &HouseModel::ClientPostalAddress,
    &HouseModel::ClientStreetAddress,
    &HouseModel::AssessorName,
    &HouseModel::AssessorPhone,
    &HouseModel::AssessorFax,
    &HouseModel::AssessorEmail,
    &HouseModel::AssessorPostalAddress,
    &HouseModel::AssessorStreetAddress,
    &HouseModel::AssessorNumber,
    &HouseModel::DwellingDPNumber,
    &HouseModel::DwellingUnit,
    &HouseModel::DwellingLotNumber,
    &HouseModel::DwellingHouseNumber,
    &HouseModel::DwellingStreetName,
    &HouseModel::DwellingDevelopmentName,
    &HouseModel::DwellingSuburb,
    &HouseModel::DwellingPostCode,
    &HouseModel::SoftwareName,
    &HouseModel::SoftwareVersion,
    &HouseModel::AssessmentDate,
};

// The state of the dwelling by StateIndex 0..7.
inline constexpr std::array<std::string_view, 8> kStateNames = {"QLD", "NSW", "ACT", "Vic",
                                                                "Tas", "SA",  "WA",  "NT"};

// The StateIndex of a state's abbreviation as the location tables write it ("VIC", "NSW"), letter case
// aside; -1 for none of the eight.
inline int StateIndexOf(std::string_view abbreviation) {
    const auto found =
        std::find_if(kStateNames.begin(), kStateNames.end(), [abbreviation](std::string_view name) {
            return common::equalsIgnoringCase(name, abbreviation);
        });
    return found == kStateNames.end() ? -1 : static_cast<int>(found - kStateNames.begin());
}

// The certificate's state once the site has moved from a postcode in state `from` to one in state `to`
// (StateIndex values, -1 where the tables give none): the state follows the site unless the assessor
// chose another one, that is a state that is neither the one of the site it stood with nor QLD, which
// a new house starts with.
inline int StateAfterSiteChange(int state, int from, int to) {
    const bool chosen = state != 0 && state != from;
    return chosen || to < 0 ? state : to;
}

} // namespace pelmora
