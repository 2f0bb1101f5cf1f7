// The element records of the house model: the openings and constructions that belong to a wall or a
// zone (windows, doors, skylights, internal walls, the roof, the ceiling, the external floor, the
// ceiling between levels and the covering of a floor between levels).  Plain records held by value in
// the model's arrays.  A table reference is the record number (1-based row position) of the chosen row
// in the named material table, never the row's key column.
#pragma once

#include "common/arrays.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// A plan position in pixels at the current magnification; y grows downwards.
struct TPlanPoint {
    std::int32_t X = 0; // px
    std::int32_t Y = 0; // px
    bool operator==(const TPlanPoint&) const = default;
};

// A site obstruction mapped onto one wall or window by the engine input writer (working storage,
// never stored in a file).
struct TSurfaceObstructionRec {
    double Distance = 0.0;                              // m
    double RelativeHeight = 0.0;                        // m
    double LateralPosition = 0.0;                       // m
    double VerticalOffset = 0.0;                        // m, 0 for a wall
    double Width = 0.0;                                 // m
    common::FixedArray1<std::int32_t, 1, 12> Shading{}; // % of each month
    bool operator==(const TSurfaceObstructionRec&) const = default;
};

using MonthlyPercent = common::FixedArray1<std::int32_t, 1, 12>;
// Zones sharing one roof space or under-floor space; entry 1 is the zone itself when it is new.
constexpr int kSharedZoneSlots = 50;
using SharedZoneList = common::FixedArray1<std::int32_t, 1, kSharedZoneSlots>;
// True when the list holds the zone.  An empty slot holds 0, which names no zone: 0 is never listed.
inline bool Lists(const SharedZoneList& zones, int zone) {
    if (zone == 0) return false;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (zones(slot) == zone) return true;
    return false;
}

// A window in an external wall.  Lengths in metres.
struct TWindowRec {
    double Position = 0.0;       // m from the wall's start node to the window's centre
    double Width = 0.0;          // m
    double Height = 0.0;         // m
    double ElementArea = 0.0;    // m2, Width x Height
    double Azimuth = 0.0;        // degrees, copy of the wall's
    double EavesDepth = 0.0;     // m
    double SecondEaves = 0.0;    // m, 0 = none
    double Offset = 0.0;         // m, height of the horizontal shade above the window head
    double HeadHeight = 0.0;     // m above the floor
    TPlanPoint NodePoint;        // px
    std::int32_t Glass = 0;      // record of "Windowglass.DB"
    std::int32_t Frame = 0;      // record of "Windowframe.DB"
    std::int32_t Style = 0;      // record of "Windowstyle.DB"
    std::int32_t Shading = 0;    // record of "Windowshading.DB"
    std::int32_t Furnishing = 0; // record of "Windowfurnishing.DB"
    std::string ProductCode;     // at most 11 characters
    bool PermanentlyOpen = false;
    MonthlyPercent MonthlyShading{}; // % of each month, January first
    // Working fields of the engine input writer; not stored.
    common::FixedArray1<TSurfaceObstructionRec, 1, 3> WindowObstructions{};
    double LeftFinDepth = 0.0;   // m
    double RightFinDepth = 0.0;  // m
    double LeftFinOffset = 0.0;  // m
    double RightFinOffset = 0.0; // m
    // Vertical shades typed for this window.
    double VertShadeLeftOffset = 0.0;  // m
    double VertShadeLeftWidth = 0.0;   // m
    double VertShadeRightOffset = 0.0; // m
    double VertShadeRightWidth = 0.0;  // m
    bool operator==(const TWindowRec&) const = default;
};

// The card carries the height and width of a window (m) and the area of a skylight (m2) in fields of
// 6 characters with 2 decimals, and the engine runs what it reads back from them.
inline constexpr int kOpeningFieldWidth = 6;
inline constexpr int kOpeningFieldDecimals = 2;

// The area (m2) of a window `width` by `height` metres: the product of its height and width as its card
// carries them, which the engine runs.  It is the ElementArea every route keeps beside the size, every
// display shows and its wall's net area leaves out: a window of 1205 x 1205 mm runs 1.21 x 1.21 m, so
// 1.4641 m2 (not 1.452025), and one on the 10 mm grid its width times its height.  An editor that holds
// the size in millimetres takes the metres it stores (WindowAreaOfMillimetres).
double WindowArea(double width, double height);
double WindowAreaOfMillimetres(double widthMm, double heightMm);

// The area (m2) of a roof skylight `widthMm` by `heightMm`: its width times its height as its card's
// area field carries it to the engine.
double SkylightAreaOfMillimetres(double widthMm, double heightMm);

// The area (m2) of a door `width` by `height` metres: the ElementArea every route keeps beside the
// size.  The door's card carries it in a field of its own, rounded there; an editor that holds the size
// in millimetres takes the metres it stores (OpeningAreaOfMillimetres), so that what it shows rounds as
// the card does: 750 x 2100 mm is 1.575 m2, held a hair above as the product of 0.75 and 2.1, and
// both show 1.58.
inline double OpeningArea(double width, double height) {
    return width * height;
}
inline double OpeningAreaOfMillimetres(double widthMm, double heightMm) {
    return OpeningArea(widthMm / 1000.0, heightMm / 1000.0);
}

// A door in an external wall or in a wall shared with another zone.
struct TDoorRec {
    double Position = 0.0;     // m from the wall's start node
    double Width = 0.0;        // m
    double Height = 0.0;       // m
    double ElementArea = 0.0;  // m2
    double Azimuth = 0.0;      // degrees
    double EavesDepth = 0.0;   // m
    double Reserved = 0.0;     // never set; stored in the house file (called DoorSpare there)
    TPlanPoint NodePoint;      // px
    std::int32_t Material = 0; // record of "DoorMaterial.DB"; a row with M1 = 0 is an open doorway
    bool operator==(const TDoorRec&) const = default;
};

// A skylight in the roof of a zone, or a clerestory window in a roof-top wall.  Sizes in millimetres.
struct TSkylightRec {
    std::int32_t SkyProduct = 0;       // record of "Skylight.DB"
    std::int32_t Furnishing = 0;       // record of "Windowfurnishing.DB"
    std::int32_t Orientation = 0;      // 0..7, steps of 45 degrees on the plan
    double Width = 0.0;                // mm
    double Height = 0.0;               // mm
    double Slope = 0.0;                // degrees
    double SkyAzimuth = 0.0;           // degrees; set by the engine input writer, not stored
    std::int32_t ShaftLength = 0;      // mm
    std::int32_t OpeningPercent = 0;   // %
    std::int32_t ShadingPercent = 0;   // %
    std::int32_t ShaftReflectance = 0; // %
    double ShaftR = 0.0;               // m2K/W
    bool Clerestory = false;
    bool Diffuser = false;
    bool Vented = false;
    std::int32_t SkyFrame = 0;     // record of "SkyFrame.DB"
    double ClereWallWidth = 0.0;   // mm
    double ClereEavesWidth = 0.0;  // mm
    double ClereEavesOffset = 0.0; // mm
    double ClereWallHeight = 0.0;  // mm
    std::string WindowCode;        // at most 11 characters
    std::int32_t Glass = 0;        // record of "Windowglass.DB"
    std::int32_t Frame = 0;        // record of "Windowframe.DB"
    std::int32_t Style = 0;        // record of "Windowstyle.DB"
    std::string ProductCode;       // at most 11 characters
    bool operator==(const TSkylightRec&) const = default;
};

// An internal wall drawn inside one zone.
struct TIntWallRec {
    std::int32_t Material = 0;   // record of "IntWallmaterial.DB"
    std::int32_t Insulation = 0; // record of "InWallInsulation.DB"
    double IntWallLength = 0.0;  // m
    double Height = 0.0;         // m
    double Thickness = 0.0;      // mm
    double AddedR = 0.0;         // m2K/W
    TPlanPoint StartPoint;       // px
    TPlanPoint EndPoint;         // px
    bool operator==(const TIntWallRec&) const = default;
};

// The roof above a zone.  What stands between the roof and the zone's ceiling (a roof space, no
// cavity, or a neighbour's dwelling in place of a roof of the house's own) is the zone's one value
// TCeilingRec::RoofSpace, which the roof editor shows too.
struct TRoofRec {
    std::int32_t Material = 0;    // record of "Roofmaterial.DB"
    std::int32_t Insulation = 0;  // record of "RoofInsulation.DB"
    std::int32_t RoofShape = 0;   // 0..3
    std::int32_t RoofGapCode = 0; // "GR" of the insulation row; a run reads the row
    double AddedR = 0.0;          // m2K/W
    double Slope = 0.0;           // degrees
    double Absorptance = 0.0;     // solar absorptance of RoofColour
    std::int32_t RoofColour = 0;  // 0x00BBGGRR
    bool operator==(const TRoofRec&) const = default;
};

// What stands above a ceiling (TCeilingRec::RoofSpace, which the ceiling and roof editors both show):
// a roof space, unvented (0), ventilated (1) or highly ventilated (2); a roof without a cavity (3);
// another apartment (4), whose roof is a neighbour's.
inline constexpr std::int32_t kRoofNoCavity = 3;
inline constexpr std::int32_t kAnotherApartment = 4;

// The ceiling of a zone below a roof space or another apartment.
struct TCeilingRec {
    std::int32_t Material = 0;   // record of "Ceilingmaterial.DB"
    std::int32_t Insulation = 0; // record of "CeilingInsulation.DB"
    std::int32_t RoofSpace = 0;  // 0..4, what stands above the ceiling: the zone's one value
    double AddedR = 0.0;         // m2K/W
    double Slope = 0.0;          // degrees
    SharedZoneList SharedZones{};
    bool operator==(const TCeilingRec&) const = default;
};

// The external floor of a zone.
struct TExtFloorRec {
    std::int32_t Material = 0;         // record of "ExtFloormaterial.DB"
    std::int32_t Insulation = 0;       // record of "ExtFloorInsulation.DB"
    std::int32_t FloorVentilation = 0; // 0..2
    std::int32_t FloorVentArea = 0;    // 0..4
    std::int32_t FloorCovering = 0;    // record of "FloorCovering.DB"
    std::int32_t FloorReflective = 0;  // 0 or 1
    double AddedR = 0.0;               // m2K/W
    double UnderFloorHeight = 0.0;     // mm
    SharedZoneList SharedZones{};
    bool operator==(const TExtFloorRec&) const = default;
};

// The external floors that the model's rules name: a slab on ground stands on the earth (level 1
// only); the suspended concrete slab with outside air below is what a floor above it has.
inline constexpr std::int32_t kSlabOnGroundFloor = 1;      // record of "ExtFloormaterial.DB"
inline constexpr std::int32_t kSuspendedConcreteFloor = 4; // record of "ExtFloormaterial.DB"
// The suspended floors, records 2 to 4 of "ExtFloormaterial.DB" (those whose "UF" is true): the floors
// with an under-floor space of air under them, which an open or enclosed ventilation makes a space of
// its own that zones beside each other may share.
inline constexpr bool IsSuspendedFloorRecord(std::int32_t record) {
    return record >= 2 && record <= kSuspendedConcreteFloor;
}

// The air under a suspended floor (FloorVentilation), with the names the floor editor offers and the
// reports print: outside air (no under-floor space), an open or an enclosed under-floor space.
inline constexpr std::int32_t kVeryOpenFloor = 0;
inline constexpr std::int32_t kOpenFloor = 1;
inline constexpr std::int32_t kEnclosedFloor = 2;
inline constexpr std::array<std::string_view, 3> kFloorVentilationNames = {"Very Open", "Open", "Enclosed"};
// The upper face of an under-floor space (FloorReflective), as the floor editor offers it.
inline constexpr std::array<std::string_view, 2> kFloorReflectiveNames = {"Non Reflective", "Reflective"};
// The vents of an enclosed under-floor space for FloorVentArea 0..4, mm2 per metre of its perimeter.
inline constexpr std::array<int, 5> kFloorVentAreas = {1000, 2000, 3000, 4000, 6000};

// The ceiling between a zone and the level above, kept with the lower zone.
struct TIntCeilingRec {
    std::int32_t Material = 0;   // record of "IntFloorMaterial.DB"
    std::int32_t Insulation = 0; // record of "IntCeilInsulation.DB"
    double AddedR = 0.0;         // m2K/W
    bool operator==(const TIntCeilingRec&) const = default;
};

// The covering of a floor between levels, kept with the upper zone.
struct TFloorCoverRec {
    std::int32_t FloorCovering = 0; // record of "FloorCovering.DB"
    bool operator==(const TFloorCoverRec&) const = default;
};

} // namespace pelmora
