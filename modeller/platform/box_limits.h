// What every box of a size or an angle of the house takes: the least and greatest value its element
// can really have, in the unit the box shows.  The limits are chosen so that a figure typed in the
// other unit falls outside them: metres typed into a millimetre box (1.8 for a window 1800 mm wide)
// are refused as too small or as a fraction, millimetres typed into a metre box (600 for a fin
// 0.6 m deep) as too large.  A box that shows whole millimetres takes only whole millimetres, so that
// what it shows is what the element holds; an angle keeps the fraction typed.  Beyond these limits an
// element is judged against what holds it (its wall, ceiling or floor) by its editor.
//
// The table is the one place these limits are written; every box reads its limits from it.
#pragma once

#include "modeller/platform/typed_numbers.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

enum class Box {
    WallHeight,
    WallThickness,
    WindowHeight,
    WindowWidth,
    WindowHeadHeight,
    WindowShadingOffset,
    WindowSecondEaves,
    DoorHeight,
    DoorWidth,
    UnderFloorHeight,
    SkylightSize,
    ClerestoryWallHeight,
    ClerestoryWallWidth,
    ClerestoryEavesWidth,
    ClerestoryEavesOffset,
    ShaftLength,
    SkylightSlope,
    RoofOrCeilingSlope,
    FinDepth,
    FinOffset,
    ObstructionEnd,
    ObstructionDistance,
    ObstructionHeight,
    StairSide,
    PictureTrueLength,
    PlanBearing,
    AirGapWidth,
    AirGapTilt,
    LayerThickness,
};

struct BoxLimit {
    Box box;
    std::string_view name; // the box as the user sees it
    NumberLimits limits;
    std::string_view why; // why these are the least and greatest values
};

inline constexpr std::string_view kMillimetres = " mm";
inline constexpr std::string_view kMetres = " m";
inline constexpr std::string_view kDegrees = "°";

// Limits shared by several rows.
inline constexpr double kLowestWallHeight = 100.0;    // mm
inline constexpr double kHighestWallHeight = 10000.0; // mm
inline constexpr double kLongestWall = 20000.0;       // mm
inline constexpr double kSmallestOpening = 100.0;     // mm, a window's, skylight's or stairwell's side
inline constexpr double kNarrowestDoor = 300.0;       // mm
inline constexpr double kDeepestEaves = 5000.0;       // mm
inline constexpr double kSteepestSlope = 60.0;        // degrees, of a roof or ceiling
inline constexpr double kLongestShaft = 5000.0;       // mm
inline constexpr double kNarrowestAirGap = 13.0;      // mm, what the air-gap coefficients cover
inline constexpr double kWidestAirGap = 90.0;         // mm
inline constexpr double kThickestLayer = 2000.0;      // mm
// m from the house: the plan spans 100 m, so every wall's obstruction stays within the kilometre in
// which the engine places a shading screen.
inline constexpr double kFarthestObstruction = 500.0;

inline constexpr std::array kBoxLimits{
    BoxLimit{Box::WallHeight,
             "wall height (external, partition, internal; element and default)",
             {kLowestWallHeight, kHighestWallHeight, false, true, kMillimetres},
             "a knee wall under a roof is the lowest wall; a wall two storeys high in one zone the highest"},
    BoxLimit{Box::WallThickness,
             "wall thickness",
             {1.0, 1000.0, false, true, kMillimetres},
             "a wall of no thickness cannot be built; no house wall is a metre thick"},
    BoxLimit{Box::WindowHeight,
             "window height",
             {kSmallestOpening, kHighestWallHeight, false, true, kMillimetres},
             "a glazed slit of 100 mm is the smallest window; no window is higher than the highest wall"},
    BoxLimit{
        Box::WindowWidth,
        "window width",
        {kSmallestOpening, kLongestWall, false, true, kMillimetres},
        "the smallest window; no window is wider than the longest wall (its own wall limits it further)"},
    BoxLimit{
        Box::WindowHeadHeight,
        "window head height",
        {kSmallestOpening, kHighestWallHeight, false, true, kMillimetres},
        "a head above the smallest window; never above the highest wall (its own wall limits it further)"},
    BoxLimit{Box::WindowShadingOffset,
             "window shading offset",
             {-kDeepestEaves, kDeepestEaves, false, true, kMillimetres},
             "a shade stands within the depth of the deepest eaves above or below the window head"},
    BoxLimit{Box::WindowSecondEaves,
             "window second eaves width",
             {0.0, kDeepestEaves, false, true, kMillimetres},
             "none, up to the deepest eaves or verandah"},
    BoxLimit{Box::DoorHeight,
             "door height",
             {kNarrowestDoor, kHighestWallHeight, false, true, kMillimetres},
             "a hatch of 300 mm is the smallest door; never above the highest wall (its own wall limits it)"},
    BoxLimit{Box::DoorWidth,
             "door width",
             {kNarrowestDoor, kLongestWall, false, true, kMillimetres},
             "a hatch of 300 mm is the narrowest door; never wider than the longest wall (its own wall "
             "limits it)"},
    BoxLimit{Box::UnderFloorHeight,
             "under-floor height",
             {100.0, 5000.0, false, true, kMillimetres},
             "a crawl space of 100 mm is the lowest that is a space (0 only under a very open floor); "
             "5 m under a house on a steep site"},
    BoxLimit{Box::SkylightSize,
             "skylight height and width",
             {kSmallestOpening, 10000.0, false, true, kMillimetres},
             "the smallest roof light; 10 m (the ceiling limits it further)"},
    BoxLimit{Box::ClerestoryWallHeight,
             "clerestory wall height",
             {kLowestWallHeight, kHighestWallHeight, false, true, kMillimetres},
             "as a wall (its window limits it further)"},
    BoxLimit{Box::ClerestoryWallWidth,
             "clerestory wall width",
             {kSmallestOpening, kLongestWall, false, true, kMillimetres},
             "as a wall (its window limits it further)"},
    BoxLimit{Box::ClerestoryEavesWidth,
             "clerestory eaves width",
             {0.0, kDeepestEaves, false, true, kMillimetres},
             "none, up to the deepest eaves"},
    BoxLimit{Box::ClerestoryEavesOffset,
             "clerestory eaves offset",
             {-kDeepestEaves, kDeepestEaves, false, true, kMillimetres},
             "within the depth of the deepest eaves above or below the window head"},
    BoxLimit{Box::ShaftLength,
             "skylight shaft length",
             {0.0, kLongestShaft, false, true, kMillimetres},
             "no shaft, up to a shaft through a deep roof space"},
    BoxLimit{Box::SkylightSlope,
             "skylight slope",
             {0.0, 90.0, false, false, kDegrees},
             "flat (held as 0.0001) to upright"},
    BoxLimit{Box::RoofOrCeilingSlope,
             "roof and ceiling slope",
             {0.0, kSteepestSlope, false, false, kDegrees},
             "flat (held as 0.0001) to the steepest pitched roof"},
    BoxLimit{Box::FinDepth,
             "vertical shade (fin) depth",
             {0.0, 10.0, false, false, kMetres},
             "no fin, up to a side wall of a deep verandah"},
    BoxLimit{Box::FinOffset,
             "vertical shade (fin) offset",
             {-20.0, 20.0, false, false, kMetres},
             "a fin further than 20 m from its window is an obstruction of the site"},
    BoxLimit{Box::ObstructionEnd,
             "obstruction ends L1 and L2",
             {-kFarthestObstruction, kFarthestObstruction, false, false, kMetres},
             "along a side of the plan, a ridge or a row of buildings reaching up to 500 m past either end "
             "of the house"},
    BoxLimit{Box::ObstructionDistance,
             "obstruction distance",
             {0.0, kFarthestObstruction, true, false, kMetres},
             "in front of the side, up to a hill or a tower 500 m away, which shades a house in the low "
             "sun of winter"},
    BoxLimit{Box::ObstructionHeight,
             "obstruction height",
             {0.0, 300.0, false, false, kMetres},
             "none, up to a hill rising 300 m above the house"},
    BoxLimit{Box::StairSide,
             "stairwell and void length and width",
             {kSmallestOpening, kLongestWall, false, true, kMillimetres},
             "the smallest opening; no longer than the longest wall (the zone below limits it further)"},
    BoxLimit{Box::PictureTrueLength,
             "plan picture's true length",
             {100.0, 1.0e6, false, true, kMillimetres},
             "a line measured on a plan is at least 100 mm and at most 1 km long"},
    BoxLimit{Box::PlanBearing,
             "compass bearing of the plan's top",
             {0.0, 360.0, false, true, kDegrees},
             "whole degrees of the compass, as the compass shows them"},
    BoxLimit{Box::AirGapWidth,
             "air-gap calculator gap",
             {kNarrowestAirGap, kWidestAirGap, false, false, kMillimetres},
             "the widths the air-gap coefficients cover"},
    BoxLimit{
        Box::AirGapTilt, "air-gap calculator tilt", {0.0, 90.0, false, false, kDegrees}, "flat to upright"},
    BoxLimit{Box::LayerThickness,
             "R calculator layer thickness",
             {0.0, kThickestLayer, false, false, kMillimetres},
             "no layer, up to a layer of 2 m; a board or sheet may be a fraction of a millimetre thick "
             "(4.5 mm fibre cement, 0.42 mm steel)"},
};

// The table holds one row per box, in the order of Box.
constexpr bool BoxLimitsInOrder() {
    for (std::size_t i = 0; i < kBoxLimits.size(); ++i)
        if (static_cast<std::size_t>(kBoxLimits[i].box) != i) return false;
    return true;
}
static_assert(BoxLimitsInOrder());

constexpr const NumberLimits& LimitsOf(Box box) {
    return kBoxLimits[static_cast<std::size_t>(box)].limits;
}

} // namespace platform
