// Whether an element can stand where it is drawn: a door or window against the wall that holds it
// (its height under the wall's height, within the wall's ends and clear of the wall's other doors and
// windows), and a stairwell or void against the floors of the two zones it joins.  Sizes are judged
// in whole millimetres, as the boxes show them, so that a head of 2030 mm stands in a wall of 2.03 m.
#pragma once

#include "modeller/model/house_model.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// A size kept in metres, in whole millimetres: 2.03 m is 2030 mm, not 2029.9999999999998.
double WholeMillimetres(double metres);
// The metres an editor stores for a size it shows in whole millimetres: the size held while the box
// still shows its millimetres (a size with a fraction of a millimetre is shown rounded, never written
// back so), else the millimetres the user gave it.
double HeldOrShownMetres(double heldMetres, double shownMillimetres);

// One opening of a wall, or none.
struct WallOpening {
    enum class Kind { None, Window, Door };
    Kind kind = Kind::None;
    int number = 0; // 1-based
};

// The refusal of a height of `heightMm` for wall `wall` of `zone`, lower than the head of one of its
// windows or the top of one of its doors; empty when the wall holds them all.
std::string OpeningAboveWall(const HouseModel& model, int zone, int wall, double heightMm);

// The length of the wall (mm, whole) and the widths (mm) of its doors and windows side by side.  The
// windows of a wall between two zones are not counted: the pass removes them before the run.
double WallLengthMillimetres(const TWallRec& wall);
double OpeningsWidthMillimetres(const HouseModel& model, int zone, int wall);

// "Door Width can not be greater than the 1200 mm Wall 3 has free in one stretch beside its other
// doors and windows" for an opening of `element` ("Door", "Window") in wall index `wall`.
std::string WiderThanRoomLeft(std::string_view element, int wall, double roomMm);
// The refusal of a width of `widthMm` for an opening of `element` in wall index `wall`: `beyondWall`
// past the wall's length, WiderThanRoomLeft past the `roomMm` its other openings leave free in one
// stretch; empty when the width stands.
std::string OpeningWidthRefusal(double widthMm, double wallLengthMm, double roomMm,
                                std::string_view beyondWall, std::string_view element, int wall);
// "Wall 3 of Zone 1 has 50 mm free beside its doors and windows, too little for a door: make them
// narrower, or delete one." for an opening of `element` ("door", "window").
std::string NoRoomOnWall(std::string_view element, int zone, int wall, double roomMm);

// ---- Where an opening stands along its wall ---------------------------------------------------------
//
// An opening covers the stretch of its wall from Position - Width/2 to Position + Width/2, measured from
// the wall's start node.  It stands when that stretch lies within the wall's two ends and covers no
// other window or door of the wall: the wall's own doors, its windows when it is an external wall (the
// pass removes the windows of a wall between two zones), and the doors of a neighbouring zone's wall
// along the same line, for a door in a shared wall stands in the wall of both zones.  Touching is
// standing; an overlap or an overhang is judged in whole millimetres.  Every road that places or moves
// an opening asks this one rule.

// A stretch along a wall, from its start node.
struct WallSpan {
    double from = 0.0; // mm
    double to = 0.0;   // mm
};
// The stretch that an opening `widthM` wide covers with its centre `positionM` from the wall's start.
WallSpan SpanOf(double positionM, double widthM);

// Another opening as the judged wall sees it: which it is, the wall that holds it (a neighbouring
// zone's wall for a door in a shared wall) and the stretch it covers along the judged wall.
struct WallNeighbour {
    int zone = 0;
    int wall = 0; // index
    WallOpening opening;
    WallSpan span;
};

// Why an opening does not stand where it is: it reaches before the wall's start or past its end by
// `byMm`, or covers another opening by `byMm`.  One that reaches beyond an end and covers another too
// names that other as well.
struct PlacementFault {
    enum class Kind { None, BeforeStart, PastEnd, Over };
    Kind kind = Kind::None;
    double byMm = 0.0;   // mm
    WallNeighbour other; // the first opening it covers, if any
    double overMm = 0.0; // mm, by how much it covers `other`; 0 when it covers none
    explicit operator bool() const { return kind != Kind::None; }
};

// The rule itself, on a wall `lengthMm` long beside `others`: why the stretch `span` does not stand
// there, or no fault.  The start is looked at first, then the end, then the others in their order.
PlacementFault JudgePlacement(WallSpan span, double lengthMm, const std::vector<WallNeighbour>& others);
// The centre (mm from the wall's start) nearest `centreMm` at which an opening `widthMm` wide stands
// on that wall; none when no place of the wall holds it.
std::optional<double> NearestFreeCentre(double widthMm, double centreMm, double lengthMm,
                                        const std::vector<WallNeighbour>& others);
// The longest stretch of the wall that no other opening covers (mm, whole).
double WidestFreeStretch(double lengthMm, const std::vector<WallNeighbour>& others);

// The length of wall `wall` of the zone as the plan draws it, between its two nodes (mm).
double WallPlanLengthMillimetres(const HouseModel& model, int zone, int wall);
// The doors of the other zones of `zone`'s level whose walls run along the line from `start` to `end`
// (plan points), measured along it: a door in a shared wall stands in the wall of both zones.
std::vector<WallNeighbour> NeighbourDoorsAlong(const HouseModel& model, int zone, TPlanPoint start,
                                               TPlanPoint end);
// `others` without the neighbour's door at the very stretch `span` of door `which` of `zone`: that is
// the door itself, held by both zones, which the pass gives the engine once.
std::vector<WallNeighbour> WithoutTwin(std::vector<WallNeighbour> others, int zone, WallOpening which,
                                       WallSpan span);
// The openings beside which an opening of the wall must stand, leaving out `except`.
std::vector<WallNeighbour> OpeningsBeside(const HouseModel& model, int zone, int wall, WallOpening except);
// The longest stretch of the wall free of its openings but `except` (mm, whole): the widest that
// opening may be.
double WidestFreeStretch(const HouseModel& model, int zone, int wall, WallOpening except);

// Where opening `which` of a wall stands with a width of `widthMm` and its centre asked for at
// `positionM`: there when it stands there, else at the nearest place of the wall that holds it, else
// nowhere (`found` false).
struct OpeningPlacement {
    bool found = false;
    bool moved = false;
    double position = 0.0; // m, from the wall's start to its centre
    PlacementFault fault;  // why it does not stand where it was asked for
};
OpeningPlacement PlaceOpening(const HouseModel& model, int zone, int wall, WallOpening which, double widthMm,
                              double positionM);

// "Window 2", "Door 1".
std::string OpeningName(WallOpening opening);
// "Window 2 has been placed 2.75 m from the start of Wall 1, the nearest place where it stands within
// the wall, clear of its other doors and windows."
std::string OpeningPlacedText(WallOpening opening, int wall, double positionM);
// "No place on Wall 1 holds a window 2500 mm wide within the wall and clear of its other doors and
// windows: its widest free stretch is 1250 mm."
std::string NoPlaceOnWall(std::string_view element, int wall, double widthMm, double freeMm);

// An opening that does not stand where it is, with the wall it is on.
struct MisplacedOpening {
    int zone = 0;
    int wall = 0; // index
    WallOpening opening;
    WallSpan span;
    double wallLengthMm = 0.0; // mm
    PlacementFault fault;
    bool operator==(const MisplacedOpening& other) const {
        return zone == other.zone && wall == other.wall && opening.kind == other.opening.kind &&
               opening.number == other.opening.number;
    }
};
// Every window and door of the level (every level for 0) that does not stand where it is, zone by
// zone and wall by wall: on each wall first those that reach beyond its ends, then those that only
// cover another, each time the windows before the doors.  The windows of a wall between two zones are
// left out: the pass removes them.
std::vector<MisplacedOpening> MisplacedOpenings(const HouseModel& model, int level);
// Those of wall `wall` of `zone` alone, as MisplacedOpenings gives them.
std::vector<MisplacedOpening> MisplacedOpeningsOfWall(const HouseModel& model, int zone, int wall);
// An opening moved back within its wall: where it stood, and the stretch of the wall it covers now.
struct MovedOpening {
    MisplacedOpening was;
    WallSpan now;
};
// Pulls each opening of the level (every level for 0) that reaches past an end of its wall, and that
// `pick` picks (every one without it), back within the wall, its edge at that end, as a wall that
// shortens under it leaves it; one longer than its wall stays as it is.  Each one pulled is added to
// `moved` when given.  Returns the openings of the level that still do not stand.
std::vector<MisplacedOpening>
PullOpeningsIntoWalls(HouseModel& model, int level,
                      const std::function<bool(const MisplacedOpening&)>& pick = {},
                      std::vector<MovedOpening>* moved = nullptr);
// The positions of the windows and doors of a level (every level for 0), kept to be put back.
class OpeningPositions {
  public:
    OpeningPositions(const HouseModel& model, int level);
    void Restore(HouseModel& model) const;
    // True when the model holds the opening elsewhere than it was kept.
    bool Moved(const HouseModel& model, const MisplacedOpening& opening) const;

  private:
    struct Kept {
        int zone, wall;
        WallOpening opening;
        double position; // m
    };
    std::vector<Kept> kept_;
};
// "Window 2 of wall 1 of zone 1 (2.55 to 5.05 m along the wall) reaches 1.05 m past the wall's end at
// 4.00 m and covers Window 1 (1.25 to 2.75 m) by 0.20 m"; with `wouldBe`, "would reach", "would
// cover".  A neighbour's door is named with its wall and zone: "Door 1 of wall 2 of zone 3".
std::string MisplacedOpeningText(const MisplacedOpening& misplaced, bool wouldBe = false);

// True when a stairwell or void `lengthMm` long and `widthMm` wide can be laid, along a wall of either
// zone, inside the plan that the upper zone and the lower zone share, to half a millimetre.
bool StairwellFits(const HouseModel& model, int upper, int lower, double lengthMm, double widthMm);
// "A stairwell or void 20000 mm long and 1200 mm wide does not fit where Zone 2 lies over Zone 1."
std::string StairwellDoesNotFit(int upper, int lower, double lengthMm, double widthMm);

} // namespace pelmora
