// WriteZoneData: the real zones' zone cards and surface cards, then their ventilation and control
// cards.
#include "modeller/engine_input/zone_data_writer.h"

#include "modeller/engine_input/floor_roof_spaces.h"
#include "modeller/engine_input/zone_openings_gains.h"
#include "modeller/model/building_physics.h"
#include "modeller/model/level_defaults.h"

#include "common/rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {
namespace {

// Values of a wall's Beyond field that the writer tells apart. Shaded air and earth make an
// external wall dark, so it gets absorptance 0. A neighbour sends the wall to the "Walls adjacent
// to neighbour" cards instead of the external wall cards.
constexpr int kBeyondShadedAir = 1;
constexpr int kBeyondNeighbour = 2;
constexpr int kBeyondEarth = 3;
// Fixed six-column texts for fields whose value never varies. kNoScheme fills a scheme field that
// would otherwise hold an index written by I(…, 6), so "no scheme" takes the same width as a real
// scheme.
constexpr std::string_view kNoScheme = "     0";
constexpr std::string_view kAbsI = "  0.50";
constexpr std::string_view kNoSolarShare = "  0.00";
// These texts are the pergola part of a horizontal shading key. A window whose shading record has
// Schedule set gets kScheduledPergola; every other element gets kNoPergola, so the two cases give
// different keys.
constexpr std::string_view kNoPergola = "  0.00  0.00";
constexpr std::string_view kScheduledPergola = "  6.00  0.00";
// Column headings written as "C" lines above the kinds of card they label.
constexpr std::string_view kAreaAbsIHeader = "C         Area  AbsI";
constexpr std::string_view kAreaAbsIAdjHeader = "C         Area  AbsI  AdjZ";
constexpr std::string_view kAreaAbsISolarHeader = "C         Area  AbsI  SHGF";
constexpr std::string_view kExternalWallHeader =
    "C       Height Width NArea  Azim  AbsO  AbsI EmissHShSchVShSchScSch1ScSch2ScSch3SHGFra";

// A slope as the house holds it, to a thousandth of a degree: in whole degrees when it is whole, else
// with the decimals it has, so that the engine simulates the slope typed.
std::string SlopeField(double slope, std::string_view element) {
    // Width 6 stays fixed whatever the decimals, and the element is passed so that a slope too
    // wide for its field can be refused by name.
    return RealField(slope, 6, common::angleDecimals(slope), element);
}

// The refusal of wall w of zone z whose doors and windows (`openings`, m2) cover more than its area
// (`area`, m2): such a wall cannot be described, and leaving it out would simulate another house.
void RequireWallHoldsOpenings(double area, double openings, const std::string& element) {
    // The tolerance lets through floating-point sums that only just pass the wall. For example, an
    // area of 10 m2 with openings of 10.0000000001 m2 passes, while openings of 10.01 m2 throw
    // with "10.01 m2, more than the wall's 10.00 m2".
    constexpr double kTolerance = 1e-9; // m2
    if (openings <= area + kTolerance) return;
    throw ScratchError("Cannot write " + element + ": its doors and windows cover " +
                       common::fixedText(openings, 0, 2) + " m2, more than the wall's " +
                       common::fixedText(area, 0, 2) + " m2.");
}

// Converts degrees to radians before std::cos. For example, 60 degrees gives 0.5, so
// WriteRoofWithoutSpace finds a sloped area twice the plan area.
double Cosine(double degrees) {
    return std::cos(degrees * std::numbers::pi / 180.0);
}

std::string Label(const HouseModel& model, int zone) {
    return ZoneText(model, zone);
}

// Walls are held from index 0, so w = 0 reads "wall 1 of …" in refusals and card labels.
std::string WallLabel(const HouseModel& model, int zone, int wall) {
    return "wall " + std::to_string(wall + 1) + " of " + Label(model, zone); // counted from 1, as shown
}

// A horizontal key with the plain pergola text and no monthly table, so HorizontalKey writes 100
// for each of the twelve months.
std::string OnesKey(double projection, double offset, const std::string& element) {
    return HorizontalKey(projection, offset, kNoPergola, nullptr, element);
}

// The three screen fields of a surface's obstruction entries.
void ScreenFields(ZoneWriterRun& run, ZoneCard& card,
                  const common::FixedArray1<TSurfaceObstructionRec, 1, 3>& entries,
                  const std::string& element) {
    // An obstruction entry whose distance or width lies within 1 mm of zero counts as no screen.
    constexpr double kNone = 0.001; // m
    // Exactly three fields are written, one for each entry, so the card keeps its column count
    // whether or not any screen is present.
    for (int k = 1; k <= 3; ++k) {
        const TSurfaceObstructionRec& e = entries(k);
        if (std::abs(e.Distance) <= kNone || std::abs(e.Width) <= kNone) {
            card.Text(kNoScheme);
            continue;
        }
        // The entry's full key goes to run.sections.Screen, and the number it returns is written
        // in the field.
        card.I(run.sections.Screen(ScreenKey(e, element)), 6);
    }
}

// Zone cards take card number 0. WriteZoneData must call CalcZoneLeakage before this, because the
// A and B fields read the run's leakage for this zone.
void WriteZoneCard(ZoneWriterRun& run, int z) {
    const HouseModel& model = run.model;
    run.Line("C  Zone " + IntegerField(z, 3, Label(model, z)) + "  Normal Zone");
    run.Line("CZone              Name   Vol     A     B WsRed  Type EstSG");
    run.Card(ZoneCard(z, 0, Label(model, z))
                 .Name(model.Zones(z).Name)
                 .R(ZoneVolume(run.scratch, z), 6, 2, kVolume)
                 .R(run.ZoneLeakageA(z), 6, 2)
                 .R(run.ZoneLeakageB(z), 6, 2)
                 .Text(run.scratch.WindSpeedFactorText)
                 .Text("Normal     1"));
}

// A skylight or clerestory window stands in the zone's roof.  A zone with no roof over it (wholly
// under the level above, or under another apartment) holds none: it is refused, never simulated as
// open to the sky.
void RequireRoofOverSkylights(const HouseModel& model, int z) {
    if (model.Zones(z).SkylightCount == 0 || RoofIsOverZone(model, z)) return;
    throw ScratchError("Cannot write skylight 1 of " + Label(model, z) + ": no roof is over it, for " +
                       NoRoofReason(model, z) + ". Delete it in the skylight editor");
}

void WriteWindowCards(ZoneWriterRun& run, int z) {
    HouseModel& model = run.model;
    run.Line("C Windows");
    run.Line("C       Height Width  AzimHSSch1HSSch2VShSchScSch1ScSch2ScSch3 Curtn Blind");
    MaterialTable& shading = run.tables.GlazingForm.shadingtable;
    MaterialTable& furnishing = run.tables.GlazingForm.furnishingstable;
    // Windows of a wall with an adjacent zone (AdjZone not 0) get no card here; only windows of
    // external walls are written.
    for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
        const TWallRec& wall = model.Walls(z, w);
        if (wall.AdjZone != 0) continue;
        for (int i = 1; i <= wall.WindowCount; ++i) {
            const TWindowRec& win = model.WallWindows(z, w, i);
            const std::string element = "window " + std::to_string(i) + " of " + WallLabel(model, z, w);
            const int section = run.sections.WindowSection(z, w, i);
            // Each table is sought to the window's own record before its fields are read, because
            // the shading and furnishing tables are shared by every window of the loop.
            SeekElementRecord(shading, win.Shading, element);
            const bool scheduled = shading.FieldAsBoolean("Schedule");
            const std::string blindName = shading.FieldAsString("Material Description");
            SeekElementRecord(furnishing, win.Furnishing, element);
            const std::string curtainName = furnishing.FieldAsString("Material Description");
            // A non-zero second eave depth replaces the eave depth in the key. For example,
            // EavesDepth 0.6 with SecondEaves 0.9 gives 0.9.
            const double eave = win.SecondEaves != 0.0 ? win.SecondEaves : win.EavesDepth;
            ZoneCard card(z, section, element);
            // The height and width the engine multiplies into the window's area, which the window keeps.
            card.R(win.Height, kOpeningFieldWidth, kOpeningFieldDecimals)
                .R(win.Width, kOpeningFieldWidth, kOpeningFieldDecimals)
                .R(win.Azimuth, 6, 0);
            // The key joins the eave, the window's offset, the pergola text and the window's
            // twelve monthly shading values. The section registry turns that key into the scheme
            // number written in the HSSch1 field.
            card.I(run.sections.HorizontalScheme(HorizontalKey(eave, win.Offset,
                                                               scheduled ? kScheduledPergola : kNoPergola,
                                                               &win.MonthlyShading, element)),
                   6);
            // The second horizontal scheme (HSSch2) is always none for a window.
            card.Text(kNoScheme);
            card.I(run.sections.VerticalScheme(VerticalKey(win.LeftFinDepth, win.LeftFinOffset,
                                                           win.RightFinDepth, win.RightFinOffset, element)),
                   6);
            ScreenFields(run, card, win.WindowObstructions, element);
            card.I(run.sections.Curtain(curtainName), 6);
            // A scheduled shading record writes blind 0. Otherwise the blind is named by the
            // shading record's material description.
            card.I(scheduled ? 0 : run.sections.Blind(blindName), 6);
            run.Card(card);
        }
    }
    MaterialTable& skyFurnishing = run.tables.SkylightForm.furnishingstable;
    // Clerestory skylights are written as windows, using the skylight form's furnishing table.
    // Their sizes are held in mm and divided by 1000 for the card, so 1200 mm becomes 1.20.
    for (int s = 1; s <= model.Zones(z).SkylightCount; ++s) {
        const TSkylightRec& sky = model.ZoneSkylights(z, s);
        if (!sky.Clerestory) continue;
        const std::string element = "clerestory window " + std::to_string(s) + " of " + Label(model, z);
        SetSkylightAzimuth(run.scratch, z, s);
        const int section = run.sections.ClerestorySection(z, s);
        SeekElementRecord(skyFurnishing, sky.Furnishing, element);
        const std::string curtainName = skyFurnishing.FieldAsString("Material Description");
        ZoneCard card(z, section, element);
        card.R(sky.Height / 1000.0, kOpeningFieldWidth, kOpeningFieldDecimals)
            .R(sky.Width / 1000.0, kOpeningFieldWidth, kOpeningFieldDecimals)
            .R(sky.SkyAzimuth, 6, 0);
        card.I(run.sections.HorizontalScheme(
                   OnesKey(sky.ClereEavesWidth / 1000.0, sky.ClereEavesOffset / 1000.0, element)),
               6);
        // Five fields are empty: HSSch2, VShSch and the three screens. Clerestories have no fins
        // and no obstruction entries. After the curtain, the blind field is also empty.
        card.Text(kNoScheme).Text(kNoScheme).Text(kNoScheme).Text(kNoScheme).Text(kNoScheme);
        card.I(run.sections.Curtain(curtainName), 6).Text(kNoScheme);
        run.Card(card);
    }
}

void WriteSkylightCards(ZoneWriterRun& run, int z) {
    HouseModel& model = run.model;
    run.Line("C Skylights");
    run.Line("C         Area  Azim Slope ShadI ShadEZonlit ShLenShAreaShRefl ShRes  Diff VArea VType");
    // Only skylights that are not clerestories get a card here.
    for (int s = 1; s <= model.Zones(z).SkylightCount; ++s) {
        const TSkylightRec& sky = model.ZoneSkylights(z, s);
        if (sky.Clerestory) continue;
        const std::string element = "skylight " + std::to_string(s) + " of " + Label(model, z);
        SetSkylightAzimuth(run.scratch, z, s);
        const int section = run.sections.SkylightSection(z, s);
        // The area the engine runs, which SkylightAreaOfMillimetres reads back.
        const std::string area =
            RealField(sky.Width * sky.Height / 1.0e6, kOpeningFieldWidth, kOpeningFieldDecimals, element);
        run.Card(ZoneCard(z, section, element)
                     .Text(area)
                     .R(sky.SkyAzimuth, 6, 0)
                     .Text(SlopeField(sky.Slope, element))
                     .Text(kNoScheme)
                     .Text(kNoScheme)
                     .Text("   ")
                     .I(z, 3)
                     .R(sky.ShaftLength / 1000.0, 6, 2)
                     .Text(area)
                     .R(sky.ShaftReflectance / 100.0, 6, 2)
                     .R(sky.ShaftR, 6, 2)
                     .I(sky.Diffuser ? 1 : 0, 6)
                     .Text(kNoScheme)
                     .Text(kNoScheme));
    }
}

// One external-wall card after its section, size and area.
void ExternalWallFields(ZoneWriterRun& run, ZoneCard& card, double azimuth, double absorptance,
                        const std::string& horizontalKey, int verticalScheme,
                        const common::FixedArray1<TSurfaceObstructionRec, 1, 3>* obstructions,
                        const std::string& element) {
    // The fields after the azimuth are: the given outer absorptance, the fixed inner absorptance
    // 0.50, and emissivity 0.90. Then come the horizontal and vertical schemes and the three
    // screens. A no-solar-share field and an empty scheme field close the card.
    card.R(azimuth, 6, 0).R(absorptance, 6, 2).Text(kAbsI).Text("  0.90");
    card.I(run.sections.HorizontalScheme(horizontalKey), 6).I(verticalScheme, 6);
    // A null obstructions pointer writes three empty screen fields; the clerestory wall uses this.
    if (obstructions != nullptr)
        ScreenFields(run, card, *obstructions, element);
    else
        card.Text(kNoScheme).Text(kNoScheme).Text(kNoScheme);
    card.Text(kNoSolarShare).Text(kNoScheme);
}

void WriteExternalWallCards(ZoneWriterRun& run, int z) {
    HouseModel& model = run.model;
    run.Line("C External Walls");
    run.Line(kExternalWallHeader);
    for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
        const TWallRec& wall = model.Walls(z, w);
        // Partitions and neighbour walls are skipped here; WritePartitionCards writes the
        // neighbour walls. For example, a gross area of 2.4 × 5 = 12 m2 with a net area of 9.6 m2
        // checks 2.4 m2 of openings against 12 m2.
        if (wall.AdjZone != 0 || wall.Beyond == kBeyondNeighbour) continue;
        const double gross = wall.ExtHeight * wall.Length;   // m2
        const double net = NetExternalWallArea(model, z, w); // m2
        const std::string element = WallLabel(model, z, w);
        RequireWallHoldsOpenings(gross, gross - net, element);
        // Every wall is written, however little of it its windows and doors leave: a wall left out
        // would take its conduction and its sol-air path out of the zone without a word.
        const int section = run.sections.ExtWallSection(z, w);
        // A wall beyond shaded air or earth is written with absorptance 0, so it takes no sun on
        // its outside.
        const bool dark = wall.Beyond == kBeyondShadedAir || wall.Beyond == kBeyondEarth;
        ZoneCard card(z, section, element);
        // std::max keeps a net area that is just below zero, but still within the tolerance, from
        // being written as negative. For example, −1e-10 is written as 0.00.
        card.R(wall.ExtHeight, 6, 2).R(wall.Length, 6, 2).R(std::max(0.0, net), 6, 2);
        const int vertical = run.sections.VerticalScheme(VerticalKey(
            wall.StartFinDepth, wall.StartFinOffset, wall.EndFinDepth, wall.EndFinOffset, element));
        ExternalWallFields(run, card, wall.Azimuth, dark ? 0.0 : wall.Absorptance,
                           OnesKey(wall.EavesDepth, 0.0, element), vertical, &wall.WallObstructions, element);
        run.Card(card);
    }
    for (int s = 1; s <= model.Zones(z).SkylightCount; ++s) {
        const TSkylightRec& sky = model.ZoneSkylights(z, s);
        // Only clerestories whose wall has an area, and a positive net area, get a wall card. The
        // !(x > 0.0) form also skips NaN.
        if (!sky.Clerestory || !(ClerestoryWallArea(sky) > 0.0)) continue;
        const double net = ClerestoryNetWallArea(sky); // m2
        if (!(net > 0.0)) continue;
        const std::string element =
            "the wall of clerestory window " + std::to_string(s) + " of " + Label(model, z);
        // Every clerestory wall takes the default external wall section, with the absorptance of
        // level 1's default external colour. It has no vertical scheme (0) and no screens.
        const int section = run.sections.DefaultExtWallSection();
        ZoneCard card(z, section, element);
        card.R(sky.ClereWallHeight / 1000.0, 6, 2).R(sky.ClereWallWidth / 1000.0, 6, 2).R(net, 6, 2);
        ExternalWallFields(run, card, sky.SkyAzimuth,
                           ColourToAbsorptance(model.LevelDefaults(1).DefExtColour),
                           OnesKey(sky.ClereEavesWidth / 1000.0, 0.0, element), 0, nullptr, element);
        run.Card(card);
    }
    MaterialTable& doors = run.tables.DoorForm.DoorTable;
    for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
        const TWallRec& wall = model.Walls(z, w);
        if (wall.AdjZone != 0) continue;
        for (int i = 1; i <= wall.DoorCount; ++i) {
            const TDoorRec& door = model.WallDoors(z, w, i);
            const std::string element = "door " + std::to_string(i) + " of " + WallLabel(model, z, w);
            SeekElementRecord(doors, door.Material, element);
            // A door whose material record has M1 of 0 is an open doorway. It gets no card,
            // although it has already been sought, so a missing record is still reported.
            if (doors.FieldAsInteger("M1") == 0) continue; // an open doorway
            const int section = run.sections.DoorSection(z, w, i);
            ZoneCard card(z, section, element);
            // A door takes its wall's fins, eaves, obstructions and stored absorptance. The
            // dark-beyond rule of the wall card is not applied to it.
            card.R(door.Height, 6, 2).R(door.Width, 6, 2).R(door.ElementArea, 6, 2);
            const int vertical = run.sections.VerticalScheme(VerticalKey(
                wall.StartFinDepth, wall.StartFinOffset, wall.EndFinDepth, wall.EndFinOffset, element));
            ExternalWallFields(run, card, wall.Azimuth, wall.Absorptance,
                               OnesKey(wall.EavesDepth, 0.0, element), vertical, &wall.WallObstructions,
                               element);
            run.Card(card);
        }
    }
}

void WritePartitionCards(ZoneWriterRun& run, int z) {
    const HouseModel& model = run.model;
    run.Line("C Floors, Ceilings, Partitions");
    run.Line("C Interzone Walls");
    run.Line("C         Area  AbsI  AdjZ  SHGF");
    for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
        const TWallRec& wall = model.Walls(z, w);
        // Only walls to another zone count here. The gross area uses the partition height, not the
        // external height.
        if (wall.AdjZone == 0) continue;
        const double gross = wall.PartHeight * wall.Length; // m2
        const double area = PartitionWallArea(model, z, w); // m2
        const std::string element = WallLabel(model, z, w);
        // The wall is checked before tiny areas are skipped, so a partition that its openings
        // overfill is refused rather than silently dropped.
        RequireWallHoldsOpenings(gross, gross - area, element);
        // A remaining area of 1e-7 m2 or less gets no card.
        if (!(area > 1e-7)) continue;
        run.Card(ZoneCard(z, run.sections.PartitionSection(z, w), element)
                     .R(area, 6, 2)
                     .Text(kAbsI)
                     .I(wall.AdjZone, 6)
                     .Text(kNoSolarShare));
    }
    run.Line("C Walls within zones");
    run.Line(kAreaAbsISolarHeader);
    for (int i = 1; i <= model.Zones(z).IntWallCount; ++i) {
        const TIntWallRec& wall = model.ZoneIntWalls(z, i);
        const std::string element = "internal wall " + std::to_string(i) + " of " + Label(model, z);
        // Internal walls are written as length × height, with no openings taken off.
        run.Card(ZoneCard(z, run.sections.IntWallSection(z, i), element)
                     .R(wall.IntWallLength * wall.Height, 6, 2)
                     .Text(kAbsI)
                     .Text(kNoSolarShare));
    }
    // A wall to a neighbour is written net of its windows and doors, as every wall is: their own cards
    // carry their conduction.
    run.Line("C Walls adjacent to neighbour");
    run.Line(kAreaAbsISolarHeader);
    for (int w = 0; w < model.Zones(z).NodeCount; ++w) {
        const TWallRec& wall = model.Walls(z, w);
        // Only external walls beyond a neighbour. They get the same opening check and the same
        // clamp at zero as external wall cards.
        if (wall.AdjZone != 0 || wall.Beyond != kBeyondNeighbour) continue;
        const double gross = wall.ExtHeight * wall.Length;   // m2
        const double net = NetExternalWallArea(model, z, w); // m2
        const std::string element = WallLabel(model, z, w);
        RequireWallHoldsOpenings(gross, gross - net, element);
        run.Card(ZoneCard(z, run.sections.NeighbourWallSection(z, w), element)
                     .R(std::max(0.0, net), 6, 2)
                     .Text(kAbsI)
                     .Text(kNoSolarShare));
    }
}

void WriteFloorCards(ZoneWriterRun& run, int z) {
    HouseModel& model = run.model;
    const TExtFloorRec floor = FloorAsSimulated(model, z);
    const double below = FloorAreaBelow(model, z);
    // The exposed part is the floor area less the part over other zones. For example, 50 m2 with
    // 20 m2 over zone j gives a 30 m2 exposed card and a 20 m2 internal floor card.
    const double exposed = model.Zones(z).FloorArea - below; // m2
    const std::string element = "the floor of " + Label(model, z);
    if (exposed >= kSharedAreaThreshold) {
        MaterialTable& materials = run.tables.ExtFloorForm.materialstable;
        // The seek must come before "UB" is read. A slab on ground is never treated as being above
        // a neighbour.
        SeekElementRecord(materials, floor.Material, element);
        const bool slab = floor.Material == kSlabOnGroundFloor;
        const bool aboveNeighbour = !slab && materials.FieldAsBoolean("UB");
        const int section = run.sections.ExtFloorSection(z);
        // A floor above a neighbour, or a very open suspended floor, faces outside air and names
        // no adjacent zone. A slab or an enclosed suspended floor names the zone from
        // FloorSpaceZoneOf in its AdjZ field.
        if (aboveNeighbour || (!slab && floor.FloorVentilation == kVeryOpenFloor)) {
            run.Line(aboveNeighbour ? "C Floor above neighbour" : "C Elevated floor, outside air temp below");
            run.Line(kAreaAbsIHeader);
            run.Card(ZoneCard(z, section, element).R(exposed, 6, 2).Text(kAbsI));
        } else {
            run.Line(slab ? "C Slab on Ground" : "C Elevated floor");
            run.Line(kAreaAbsIAdjHeader);
            const int space = FloorSpaceZoneOf(run, z);
            run.Card(ZoneCard(z, section, element).R(exposed, 6, 2).Text(kAbsI).I(space, 6));
        }
    }
    // Internal floor cards are written only when the area over lower zones reaches
    // kSharedAreaThreshold. Each lower zone j with a non-zero overlap gets its own card naming j.
    if (below < kSharedAreaThreshold) return;
    run.Line("C Internal Floor to lower level");
    run.Line(kAreaAbsIHeader);
    for (int j = 1; j <= model.ZoneCount; ++j) {
        const double area = FloorOverZoneArea(model, z, j); // m2
        if (area == 0.0) continue;
        run.Card(ZoneCard(z, run.sections.IntFloorSection(j, z), element + " over " + Label(model, j))
                     .R(area, 6, 2)
                     .Text(kAbsI)
                     .I(j, 6));
    }
}

// The roof that is the zone's ceiling, described as horizontal: its area is the ceiling's, and its
// absorptances are scaled by plan over sloped area, so that the sun it takes is that of its plan.
void WriteRoofWithoutSpace(ZoneWriterRun& run, int z, double exposed) {
    const HouseModel& model = run.model;
    const TRoofRec& roof = model.ZoneRoofs(z);
    const std::string element = "the roof of " + Label(model, z);
    // The sloped area is exposed / cos(slope). For example, 30 m2 at 60 degrees gives 60 m2, so an
    // absorptance of 0.7 is written as 0.35 and the inner 0.5 as 0.25.
    const double sloped = exposed / Cosine(roof.Slope); // m2
    // The !(x >= y) form is true when sloped is below exposed, as a negative cosine gives, and
    // also when sloped is NaN. In that case the absorptances are written unscaled.
    const bool steep = !(sloped >= exposed);            // slopes of 90 degrees or more
    run.Line("C Ceiling/Roof of habitable zone, no roofspace");
    run.Line("C         Area  Azim Slope  AbsO  AbsI   EmO SHGFr");
    // A roof that its skylights cover wholly is no roof: the run is refused, never given a roof of 0.
    const double area = SimulatedCeilingArea(model, z); // m2
    // RoofKeptBy judges the skylights against the ceiling under the zone's own roof. The card
    // itself carries SimulatedCeilingArea, not the exposed area.
    if (!RoofKeptBy(CeilingUnderRoof(model, z), CeilingSkylightsArea(model, z)))
        throw ScratchError("Cannot write " + element + ": its skylights cover " +
                           common::fixedText(CeilingSkylightsArea(model, z), 0, 2) + " m2, all of its " +
                           common::fixedText(CeilingUnderRoof(model, z), 0, 2) +
                           " m2. Make them smaller, or delete one, in the skylight editor");
    ZoneCard card(z, run.sections.RoofWithCeilingSection(z), element);
    // Azimuth and slope are written as zero, which describes the roof as horizontal.
    card.R(area, 6, 2).Text("  0.00  0.00");
    if (steep)
        card.R(roof.Absorptance, 6, 2).Text(kAbsI);
    else
        card.R(roof.Absorptance * exposed / sloped, 6, 2).R(0.5 * exposed / sloped, 6, 2);
    run.Card(card.Text("  0.90"));
}

void WriteCeilingCards(ZoneWriterRun& run, int z) {
    HouseModel& model = run.model;
    const TCeilingRec& ceiling = model.ZoneCeilings(z);
    const double above = CeilingAreaAbove(model, z);
    const double exposed = model.Zones(z).FloorArea - above; // m2
    const std::string element = "the ceiling of " + Label(model, z);
    // A ceiling facing a roof space gets its card whatever the exposed area, with the roof space
    // zone in AdjZ. A ceiling to another apartment gets its card only when the exposed area
    // reaches the threshold.
    if (CeilingFacesRoofSpace(model, z)) {
        run.Line("C Ceiling of habitable zone below roofspace");
        run.Line(kAreaAbsIAdjHeader);
        const int section = run.sections.CeilingSection(z);
        const int space = RoofSpaceZoneOf(run, z);
        run.Card(
            ZoneCard(z, section, element).R(SimulatedCeilingArea(model, z), 6, 2).Text(kAbsI).I(space, 6));
    } else if (exposed >= kSharedAreaThreshold && ceiling.RoofSpace == kAnotherApartment) {
        run.Line("C Ceiling of habitable zone to neighbour");
        run.Line(kAreaAbsIHeader);
        run.Card(ZoneCard(z, run.sections.CeilingSection(z), element)
                     .R(SimulatedCeilingArea(model, z), 6, 2)
                     .Text(kAbsI));
    }
    // One internal ceiling card is written for each upper zone j whose overlap with this zone is
    // non-zero.
    if (above >= kSharedAreaThreshold) {
        run.Line("C Internal Ceiling to upper level");
        run.Line(kAreaAbsIHeader);
        for (int j = 1; j <= model.ZoneCount; ++j) {
            const double area = CeilingUnderZoneArea(model, z, j); // m2
            if (area == 0.0) continue;
            run.Card(ZoneCard(z, run.sections.IntCeilingSection(z, j), element + " under " + Label(model, j))
                         .R(area, 6, 2)
                         .Text(kAbsI)
                         .I(j, 6));
        }
    }
    // The roof without a cavity is written last, so its card follows this zone's internal ceiling
    // cards.
    if (exposed >= kSharedAreaThreshold && ceiling.RoofSpace == kRoofNoCavity)
        WriteRoofWithoutSpace(run, z, exposed);
}

} // namespace

std::string HorizontalKey(double eaveProjection, double eaveOffset, std::string_view pergola,
                          const MonthlyPercent* monthlyPercent, const std::string& element) {
    // The key is the scheme's own field text: two six-column reals, the pergola text and twelve
    // monthly fields. Elements with the same eave, offset, pergola and months therefore give equal
    // keys.
    std::string key = RealField(eaveProjection, 6, 2, element) + RealField(eaveOffset, 6, 2, element) +
                      std::string(pergola);
    for (int m = 1; m <= 12; ++m)
        key += MonthlyShadingField(monthlyPercent != nullptr ? (*monthlyPercent)(m) : 100, m, element);
    return key;
}

std::string VerticalKey(double leftDepth, double leftOffset, double rightDepth, double rightOffset,
                        const std::string& element) {
    // Four six-column reals, left fin first. Fins that are equal give equal keys.
    return RealField(leftDepth, 6, 2, element) + RealField(leftOffset, 6, 2, element) +
           RealField(rightDepth, 6, 2, element) + RealField(rightOffset, 6, 2, element);
}

std::string ScreenKey(const TSurfaceObstructionRec& entry, const std::string& element) {
    // The key holds five six-column reals for the screen's position and size, then its twelve
    // monthly shading fields.
    std::string key = RealField(entry.RelativeHeight, 6, 2, element) + RealField(entry.Width, 6, 2, element) +
                      RealField(entry.Distance, 6, 2, element) +
                      RealField(entry.LateralPosition, 6, 2, element) +
                      RealField(entry.VerticalOffset, 6, 2, element);
    for (int m = 1; m <= 12; ++m) key += MonthlyShadingField(entry.Shading(m), m, element);
    return key;
}

void WriteZoneData(ZoneWriterRun& run) {
    HouseModel& model = run.model;
    run.Line(std::string(51, 'C'));
    run.Line("C Data Type 3: Zone information");
    // Occupant values are computed once for the whole house, before any zone's cards are written.
    run.Occupants = CalcOccupantValues(model);
    for (int z = 1; z <= model.ZoneCount; ++z) {
        // The roof check runs first, so a zone with skylights but no roof is refused before any of
        // its cards are written. CalcZoneLeakage must come before WriteZoneCard, which reads the
        // leakage it sets.
        RequireRoofOverSkylights(model, z);
        CalcZoneLeakage(run, z);
        WriteZoneCard(run, z);
        WriteWindowCards(run, z);
        WriteSkylightCards(run, z);
        WriteExternalWallCards(run, z);
        WritePartitionCards(run, z);
        WriteFloorCards(run, z);
        WriteCeilingCards(run, z);
        WriteZoneVentilationAndControls(run, z);
        run.Line(std::string(78, 'C'));
    }
}

} // namespace pelmora
