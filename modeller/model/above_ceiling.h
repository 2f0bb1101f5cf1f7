// What stands above a zone's ceiling: a roof space (unvented, ventilated or highly ventilated), a roof
// without a cavity that is the ceiling itself, or another apartment under a neighbour's roof.  It is one
// value of the zone, TCeilingRec::RoofSpace, which the ceiling editor shows as "Above the Ceiling" and
// the roof editor as "Roofspace Ventilation", each kind by one name; the card writer and the checks go
// by it.
//
// The zones of a level that share a roof space share what stands above their ceilings and one roof:
// a route that changes either for a group (an editor's OK, Combine, "Change All") changes it for the
// whole group or leaves the group as it was, and names every other zone whose ceiling changes.  A house
// file whose zones disagree is read as the card file runs it: as the zone that founds the space says.
#pragma once

#include "modeller/model/house_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// The names of what stands above a ceiling (RoofSpace 0..4): the roof editor's "Roofspace Ventilation"
// and the ceiling editor's "Above the Ceiling" offer them alike, and every message names a kind so, as
// one value is one thing whichever editor shows it.
using AboveCeilingNames = std::array<std::string_view, 5>;
inline constexpr AboveCeilingNames kAboveCeilingNames = {"Unvented Cavity", "Ventilated Cavity",
                                                         "Highly ventilated Cavity", "Roof, no Cavity",
                                                         "Another Apartment"};

// The name of `kind`, or its number where it is none of them.
std::string AboveCeilingName(int kind);

// The zones that share a roof space with `zone`, itself included, in zone order: the zones of its level
// that its roof-space list names or whose lists name it, and theirs in turn.
std::vector<int> RoofSpaceGroup(const HouseModel& model, int zone);

// The zone whose roof record is the roof over `zone` as the card file runs it and the report prints it:
// over a roof space the zone that founds the space, whichever zone of the space is asked about; for a
// zone wholly under the level above, the founding zone of a roof space of its group, whose roof its
// editors show and hand on; otherwise the zone itself.  It needs the shared areas of the levels as they
// stand.
int RoofOfZone(const HouseModel& model, int zone);

// Gives every zone under each roof space its founding zone's kind and roof, the ones the card file runs
// for the space, and so every zone wholly under the level above whose group has a roof space
// (RoofOfZone): no roof space runs it, but its editors hand what they show to the group.  It needs the
// shared areas of the levels as they stand.
void HoldFoundersRoofSpaceValues(HouseModel& model);

// Takes out of each other's roof-space lists every two zones of a level with different things above
// their ceilings: they share no roof space (the ceiling editor ticks none into another's), and the card
// file runs none of them under a space with the other.  So with two zones whose ceilings are their
// roofs ("Roof, no Cavity") and whose roofs run otherwise: no roof space is shared, the card file runs
// each zone's own roof, and the editors that hand a roof on to every zone listed would put one's over
// the other.  After HoldFoundersRoofSpaceValues no roof space the card file runs loses a zone by it.
void SeparateOtherRoofs(HouseModel& model);

// What stands above a zone's ceiling and the slope (degrees) its ceiling is simulated at: its own, or
// the roof's where the roof is the ceiling.
struct CeilingAsBuilt {
    std::int32_t kind = 0;
    double slope = 0.0;
    bool operator==(const CeilingAsBuilt&) const = default;
};
// Every zone's, zone z at entry z - 1.
std::vector<CeilingAsBuilt> CeilingsAsBuilt(const HouseModel& model);

// Gives every zone that shares a roof space with a zone whose kind differs from `before` that zone's
// new kind, so that no roof space holds two kinds.
void KeepOneKindPerRoofSpace(HouseModel& model, const std::vector<CeilingAsBuilt>& before);

// One line for every zone but `except` whose ceiling differs from `before` in what stands above it or
// in the slope it is simulated at, where the card runs that ceiling: a ceiling that the level above
// covers wholly (with the shared areas `model` holds) is left out.
//   Zone 1 (Living): "Roof, no Cavity" becomes "Unvented Cavity", and its ceiling's slope goes from 22
//   to 0 degrees
std::vector<std::string> CeilingChangeLines(const HouseModel& model,
                                            const std::vector<CeilingAsBuilt>& before, int except = 0);

} // namespace pelmora
