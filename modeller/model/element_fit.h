// Whether an element can stand where it is drawn: a door or window against the wall that holds it
// (its height under the wall's height, the openings side by side within the wall's length), and a
// stairwell or void against the floors of the two zones it joins.  Sizes are judged in whole
// millimetres, as the boxes show them, so that a head of 2030 mm stands in a wall of 2.03 m.
#pragma once

#include "modeller/model/house_model.h"

#include <string>
#include <string_view>

namespace pelmora {

// A size kept in metres, in whole millimetres: 2.03 m is 2030 mm, not 2029.9999999999998.
double WholeMillimetres(double metres);

// One opening of a wall, or none.
struct WallOpening {
    enum class Kind { None, Window, Door };
    Kind kind = Kind::None;
    int number = 0; // 1-based
};

// The refusal of a height of `heightMm` for wall `wall` of `zone`, lower than the head of one of its
// windows or the top of one of its doors; empty when the wall holds them all.
std::string OpeningAboveWall(const HouseModel& model, int zone, int wall, double heightMm);

// The length of the wall (mm, whole) and the widths (mm) of its doors and windows side by side,
// leaving out `except`.  The windows of a wall between two zones are not counted: the pass removes
// them before the run.
double WallLengthMillimetres(const TWallRec& wall);
double OpeningsWidthMillimetres(const HouseModel& model, int zone, int wall, WallOpening except = {});
// The widest that opening `except` may be (mm): the wall's length less its other doors and windows,
// never below 0.
double RoomLeftOnWall(const HouseModel& model, int zone, int wall, WallOpening except);

// "Door Width can not be greater than the 1200 mm Wall 3 has left beside its other doors and windows"
// for an opening of `element` ("Door", "Window") in wall index `wall`.
std::string WiderThanRoomLeft(std::string_view element, int wall, double roomMm);
// The refusal of a width of `widthMm` for an opening of `element` in wall index `wall`: `beyondWall`
// past the wall's length, WiderThanRoomLeft past the `roomMm` its other openings leave; empty when
// the width stands.
std::string OpeningWidthRefusal(double widthMm, double wallLengthMm, double roomMm,
                                std::string_view beyondWall, std::string_view element, int wall);
// "Wall 3 of Zone 1 has 50 mm left beside its doors and windows, too little for a door: make them
// narrower, or delete one." for an opening of `element` ("door", "window").
std::string NoRoomOnWall(std::string_view element, int zone, int wall, double roomMm);

// True when a stairwell or void `lengthMm` long and `widthMm` wide can be laid, along a wall of either
// zone, inside the plan that the upper zone and the lower zone share, to half a millimetre.
bool StairwellFits(const HouseModel& model, int upper, int lower, double lengthMm, double widthMm);
// "A stairwell or void 20000 mm long and 1200 mm wide does not fit where Zone 2 lies over Zone 1."
std::string StairwellDoesNotFit(int upper, int lower, double lengthMm, double widthMm);

} // namespace pelmora
