// The space under the suspended floors of the ground level: the air of an open or enclosed under-floor
// space, which the zones standing over it share.  The zones whose floors list each other as sharing it
// share one, and the card file runs it with the values of the zone that founds it (FloorSpaceZones):
// the insulation under the floors, whose "GU" gives the floors' underside and the ground their
// emittance, the ventilation, the vents and the height of the space, and whether its upper face is
// reflective.  They are one value of the space: every route that sets them (the floor editor's OK with
// its share rows, "Change All", a house file) sets them for every zone of the space or leaves the space
// as it was, and names every other zone whose floor it changes.  What each zone owns stays its own: its
// floor's construction, its covering and its added R, which the card file runs zone by zone.
//
// Zones on one slab on ground share the ground under it, of which the card file runs only the area:
// they share no value.
#pragma once

#include "modeller/model/house_model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {

// The values of a floor that are its under-floor space's.
struct UnderFloorValues {
    std::int32_t Insulation = 0;       // record of "ExtFloorInsulation.DB"
    std::int32_t FloorVentilation = 0; // kVeryOpenFloor, kOpenFloor or kEnclosedFloor
    std::int32_t FloorVentArea = 0;    // 0..4
    std::int32_t FloorReflective = 0;  // 0 or 1
    double UnderFloorHeight = 0.0;     // mm
    bool operator==(const UnderFloorValues&) const = default;
};
UnderFloorValues UnderFloorValuesOf(const TExtFloorRec& floor);
void GiveUnderFloorValues(TExtFloorRec& floor, const UnderFloorValues& values);

// True when the zone's floor stands on a floor space as the card file gives it to the engine: a slab on
// ground, or a suspended floor that is not "Very Open", of a zone standing on the ground level, with at
// least the threshold area not over a zone of the level below.
bool FloorStandsOnFloorSpace(const HouseModel& model, int zone);

// The under-floor spaces of the house as the card file runs them, each as its zones with the founding
// zone first: the floor spaces (FloorSpaceZones) under suspended floors.
std::vector<SharedZoneList> UnderFloorSpaces(const HouseModel& model);

// The zone whose floor gives the under-floor values the card file runs for `zone`: the founding zone of
// the under-floor space its floor stands over, whichever zone of the space is asked about; otherwise
// the zone itself.
int UnderFloorOfZone(const HouseModel& model, int zone);

// Every zone's floor and the under-floor spaces before a change.
class UnderFloorsBefore {
  public:
    explicit UnderFloorsBefore(const HouseModel& model);
    // The floor of zone z, z from 1.
    const TExtFloorRec& Floor(int zone) const { return floors_[static_cast<std::size_t>(zone - 1)]; }
    // The floor whose under-floor values the card file ran for the zone: its space's founding zone's.
    const TExtFloorRec& SpaceFloor(int zone) const {
        return Floor(spaceFloorOf_[static_cast<std::size_t>(zone - 1)]);
    }
    int ZoneCount() const { return static_cast<int>(floors_.size()); }
    const std::vector<SharedZoneList>& Spaces() const { return spaces_; }

  private:
    std::vector<TExtFloorRec> floors_;
    std::vector<int> spaceFloorOf_;
    std::vector<SharedZoneList> spaces_;
};

// Gives the suspended floors of every under-floor space, as the spaces stood before a change and as
// they stand after it, the values of the first of them whose values the change set (the founding zone
// first), so that no space holds two; a floor the change made a slab or a floor to a neighbour has left
// its space and keeps what it was given.  The zones it changed, in zone order.
std::vector<int> KeepOneUnderFloorSpace(HouseModel& model, const UnderFloorsBefore& before);

// Gives every zone of each under-floor space its founding zone's values, the ones the card file runs.
void HoldFoundersUnderFloorValues(HouseModel& model);

// Takes out of each other's floor lists every two zones of a level whose floors stand on different
// things: a slab on the ground, an under-floor space, or neither (outside air, a neighbour, a zone
// below).  The card file runs none of them in a space with the other, and none loses a space by it.
// So with two floors that stand on neither and run another insulation or added R: they share nothing,
// and the floor editor, which hands these on to every zone listed, would put one's over the other's.
// Floors on one slab or over one under-floor space stay listed whatever they run each: the card file
// runs the ground or the space they share once for them all.
void SeparateOtherFloors(HouseModel& model);

// One line for every zone that `told` names whose floor differs from `before` in its under-floor values
// or its added R, saying what changes:
//   Zone 3 (Bathroom): "Open" becomes "Enclosed", its under floor height goes from 300 to 600 mm
// An insulation is named by `insulationName` (its description) where it is given.
using FloorInsulationName = std::function<std::string(std::int32_t record)>;
std::vector<std::string> FloorChangeLines(const HouseModel& model, const UnderFloorsBefore& before,
                                          const std::function<bool(int zone)>& told,
                                          const FloorInsulationName& insulationName = {});

} // namespace pelmora
