/*
 * Sets up and keeps consistent the per-level element defaults of a HouseModel, and builds new
 * elements from them. SetDefaultValues fills the model-wide options, gives every level its factory
 * record through SetDefaultDefaults, and then reads default wall thicknesses from the wall
 * material tables through FillThicknessByMaterial. AllocateZoneProperties and the Default*
 * builders copy a level's defaults into zone, wall, roof, ceiling, floor, window, door and
 * internal-wall records, turning millimetre lengths into metres. The floor helpers keep a slab on
 * ground to level 1. FitFloorDefaultToLevel stores a suspended slab's ventilation in
 * DefGroundSlabVentilation so the slab can be restored when its level comes back to the ground.
 */
#include "modeller/model/level_defaults.h"

#include "modeller/model/building_physics.h"
#include "modeller/model/model_error.h"

#include <array>
#include <vector>

namespace pelmora {

namespace {

constexpr std::int32_t kTimberSkylightFrame = 2; // record of "SkyFrame.DB"

} // namespace

// Writes through the reference LevelDefaults returns, so the level's record changes in place and
// any field not assigned here keeps its value. Lengths are in millimetres: the 2400 wall height
// becomes 2.4 m when AllocateZoneProperties divides by 1000.
void SetDefaultDefaults(HouseModel& model, int level) {
    TLevelDefaultRec& d = model.LevelDefaults(level);
    d.DefExtMaterial = 1;
    d.DefExtInsulation = 1;
    d.DefExtColour = kFactoryGrey;
    d.DefExtHeight = 2400.0;
    d.DefExtAddedR = 1.0;
    d.DefBeyond = 0;
    d.DefExtInsulated = false;
    d.DefPartMaterial = 2;
    d.DefPartInsulation = 1;
    d.DefPartHeight = 2400.0;
    d.DefPartAddedR = 1.0;
    // A slab on ground stands on the earth, so only level 1 starts from one.  A zone higher up starts
    // from the suspended concrete slab with outside air under it, which is what the part of its floor
    // that overhangs the level below has.
    const bool onGround = level == 1;
    d.DefFloorMaterial = onGround ? kSlabOnGroundFloor : kSuspendedConcreteFloor;
    d.DefFloorInsulation = 1;
    d.DefFloorAddedR = 1.0;
    d.DefUnderFloorHeight = 600.0;
    d.DefFloorSpare = 0;
    // Ventilation follows the same split as the material. Level 1 gets an enclosed sub-floor, and
    // a higher level gets the very open ventilation that goes with the suspended slab, the same
    // pair SuspendSlabAboveGround writes.
    d.DefFloorVentilation = onGround ? kEnclosedFloor : kVeryOpenFloor;
    d.DefFloorVentArea = 0;
    d.DefFloorCovering = 2;
    d.DefIntCeilingAddedR = 1.0;
    d.DefIntCeilingMaterial = 1;
    d.DefIntCeilingInsulation = 1;
    d.DefFloorCover = 2;
    d.DefCeilingMaterial = 1;
    d.DefCeilingInsulation = 1;
    d.DefCeilingRoofSpace = 0;
    d.DefCeilingAddedR = 2.5;
    d.DefCeilingSlope = 0.0;
    d.DefRoofMaterial = 1;
    d.DefRoofInsulation = 1;
    d.DefRoofGapCode = 1;
    d.DefRoofColour = kFactoryGrey;
    d.DefRoofAddedR = 1.0;
    d.DefRoofSlope = 22.0;
    d.DefRoofShape = 0;
    d.DefWinGlass = 1;
    d.DefWinFrame = 1;
    d.DefWinStyle = 1;
    d.DefWinShading = 1;
    d.DefWinFurnishing = 1;
    d.DefWinCode = "GGG-05-001a";
    d.DefWinHeight = 1200.0;
    d.DefWinWidth = 1500.0;
    d.DefWinOffset = 0.0;
    d.DefWinHeadHeight = 2100.0;
    d.DefWinOpen = false;
    d.DefDoorMaterial = 1;
    d.DefDoorHeight = 2100.0;
    d.DefDoorWidth = 750.0;
    d.DefSkyProduct = 1;
    // The frame row of the factory code "GEN-04-001a" (skylight type row 1 in a timber frame), so
    // that a new skylight shows the frame it is simulated with.
    d.DefSkyFrame = kTimberSkylightFrame;
    d.DefSkyFurnishing = 1;
    d.DefSkyStyle = 1;
    d.DefSkyGlass = 1;
    d.DefSkyWinFrame = 1;
    d.DefClereWallWidth = 1000.0;
    d.DefClereEavesWidth = 0.0;
    d.DefClereEavesOffset = 0.0;
    d.DefClereWallHeight = 1000.0;
    d.DefSkyWindowCode = "GGG-05-001a";
    d.DefSkyCode = "GEN-04-001a";
    d.DefSkySlope = 22.0;
    d.DefSkyHeight = 600.0;
    d.DefSkyWidth = 600.0;
    d.DefShaftLength = 50;
    d.DefSkyOpening = 0;
    d.DefSkyShading = 0;
    d.DefShaftReflectance = 50;
    d.DefShaftR = 0.5;
    d.DefClerestory = false;
    d.DefDiffuser = false;
    d.DefVented = false;
    // Values kept only in memory.
    d.DefFloorReflective = 0;
    d.DefWin2ndEaves = 0.0;
    // 100 in every month; DefaultWindow copies this whole array into a new window's
    // MonthlyShading.
    d.DefWinMonthlyShading.fill(100);
    // -1 means no slab ventilation is remembered. FitFloorDefaultToLevel stores one only when it
    // suspends a slab above level 1, and restores it only when the value is 0 or more.
    d.DefGroundSlabVentilation = -1;
}

void SetDefaultValues(HouseModel& model, MaterialTables& tables) {
    model.NorthAngle = 0.0;

    TNewZoneOptions& o = model.NewZoneOptions;
    o.DefInsectScreens = false;
    o.DefDraughtSeals = false;
    o.DefUnsealedChimney = false;
    o.DefGasHeaterVent = false;
    o.DefMechVentOn = false;
    o.DefVentCount = 0;
    o.DefCeilingFanCount = 0;
    o.DefExhaustFanCount = 0;
    o.DefDownlightCount = 0;
    o.DefMechVentRate = 0;
    o.DefFanDiameter = 1200.0;
    o.DefStairLength = 2400.0;
    o.DefStairWidth = 1200.0;

    model.DefaultShieldingFactor = 0.57;
    model.DefaultObstructionShading.fill(100);

    // Every level record from 1 to kMaxLevels gets factory values, including levels that hold no
    // zones yet.
    for (int level = 1; level <= kMaxLevels; ++level) SetDefaultDefaults(model, level);
    FillThicknessByMaterial(model, tables);
}

namespace {

// The thickness (mm) of the layer the user sets of every record of a wall material table, in record
// order: the card writer gives that layer the wall's stored thickness, so a wall that takes its
// thickness from here is simulated as its row shows it.  Rows whose second layer takes the thickness
// ("TI" 2 and 4, a sandwich panel's core) give "D2"; the others, and a table without "TI", "D1".
std::vector<double> readThicknesses(MaterialTable& table) {
    // The table's open state is recorded so it can be restored on both the normal and the
    // exception path. A table open before the call stays open, and one that was closed is closed
    // again.
    const bool wasOpen = table.Active();
    table.Open();
    std::vector<double> thickness;
    try {
        const int count = table.RecordCount();
        // Refused before any record is read, so no partial list is ever returned.
        if (count > kMaxThicknessRecords) {
            throw ModelError("Table " + table.TableName() + " has " + std::to_string(count) +
                             " records; only " + std::to_string(kMaxThicknessRecords) +
                             " wall materials can have a default thickness");
        }
        const bool hasLayerCode = table.HasField("TI");
        for (int r = 1; r <= count; ++r) {
            table.SetRecNo(r);
            // Without a TI field, ti is 0, which selects D1.
            const long long ti = hasLayerCode ? table.FieldAsInteger("TI") : 0;
            // The integer field is widened to double. Record r lands at index r-1, which
            // FillThicknessByMaterial maps back to record r.
            thickness.push_back(static_cast<double>(table.FieldAsInteger(ti == 2 || ti == 4 ? "D2" : "D1")));
        }
    } catch (...) {
        // Closing here before rethrowing keeps a failed read from leaving a closed table open.
        if (!wasOpen) table.Close();
        throw;
    }
    if (!wasOpen) table.Close();
    return thickness;
}

} // namespace

void FillThicknessByMaterial(HouseModel& model, MaterialTables& tables) {
    // Both tables are read before the model is touched, so an exception from the internal table
    // leaves every level's lists as they were.
    const std::vector<double> ext = readThicknesses(tables.ExtWallForm.materialstable);
    const std::vector<double> part = readThicknesses(tables.IntWallForm.materialstable);
    // Every level gets the same lists. Entries past a table's record count keep their earlier
    // values.
    for (int level = 1; level <= kMaxLevels; ++level) {
        for (std::size_t i = 0; i < ext.size(); ++i)
            model.ExtThicknessByMaterial(level, static_cast<int>(i) + 1) = ext[i];
        for (std::size_t i = 0; i < part.size(); ++i)
            model.PartThicknessByMaterial(level, static_cast<int>(i) + 1) = part[i];
    }
}

double ExtThicknessFor(const HouseModel& model, int level, int record) {
    // A record outside 1..kMaxThicknessRecords gives 0 instead of reaching the list; only the
    // record number is checked here.
    if (record < 1 || record > kMaxThicknessRecords) return 0.0;
    return model.ExtThicknessByMaterial(level, record);
}

double PartThicknessFor(const HouseModel& model, int level, int record) {
    if (record < 1 || record > kMaxThicknessRecords) return 0.0;
    return model.PartThicknessByMaterial(level, record);
}

namespace {

// Zeroes every entry and puts the zone itself first, so a new ceiling or floor starts shared with
// no other zone.
void startSharedZones(SharedZoneList& list, int zone) {
    list.fill(0);
    list(1) = zone;
}

} // namespace

TWindowRec DefaultWindow(const HouseModel& model, int level) {
    const TLevelDefaultRec& d = model.LevelDefaults(level);
    TWindowRec window;
    // The defaults are in millimetres. The factory 1500 by 1200 mm window becomes 1.5 m by 1.2 m,
    // and WindowArea works on those metre values.
    window.Width = d.DefWinWidth / 1000.0;
    window.Height = d.DefWinHeight / 1000.0;
    window.ElementArea = WindowArea(window.Width, window.Height);
    window.HeadHeight = d.DefWinHeadHeight / 1000.0;
    window.Offset = d.DefWinOffset / 1000.0;
    // With the factory DefWin2ndEaves of 0 this is 0 m.
    window.SecondEaves = d.DefWin2ndEaves / 1000.0;
    window.Glass = d.DefWinGlass;
    window.Frame = d.DefWinFrame;
    window.Style = d.DefWinStyle;
    window.Shading = d.DefWinShading;
    window.Furnishing = d.DefWinFurnishing;
    window.ProductCode = d.DefWinCode;
    window.PermanentlyOpen = d.DefWinOpen;
    window.MonthlyShading = d.DefWinMonthlyShading;
    // The four vertical-shade values are copied as stored, with no division by 1000, unlike the
    // lengths above.
    window.VertShadeLeftWidth = d.DefVertShadeLeftWidth;
    window.VertShadeRightWidth = d.DefVertShadeRightWidth;
    window.VertShadeLeftOffset = d.DefVertShadeLeftOffset;
    window.VertShadeRightOffset = d.DefVertShadeRightOffset;
    return window;
}

TDoorRec DefaultDoor(const HouseModel& model, int level) {
    const TLevelDefaultRec& d = model.LevelDefaults(level);
    TDoorRec door;
    door.Width = d.DefDoorWidth / 1000.0;
    door.Height = d.DefDoorHeight / 1000.0;
    // The factory 750 by 2100 mm door gives OpeningArea(0.75, 2.1).
    door.ElementArea = OpeningArea(door.Width, door.Height);
    door.Material = d.DefDoorMaterial;
    return door;
}

TIntWallRec DefaultIntWall(const HouseModel& model, int level) {
    const TLevelDefaultRec& d = model.LevelDefaults(level);
    TIntWallRec wall;
    wall.Material = d.DefPartMaterial;
    wall.Insulation = d.DefPartInsulation;
    wall.Height = d.DefPartHeight / 1000.0;
    // Taken from the level's internal thickness list by material record and left in millimetres,
    // while Height is in metres.
    wall.Thickness = PartThicknessFor(model, level, d.DefPartMaterial);
    wall.AddedR = d.DefPartAddedR;
    return wall;
}

// Uses the model's CurrentLevel, not any level stored on the zone, so CurrentLevel must name the
// zone's level before this call.
void AllocateZoneProperties(HouseModel& model, int zone) {
    const int L = model.CurrentLevel;
    // Checked before LevelDefaults is indexed with L.
    if (L < 1 || L > kMaxLevels) throw ModelError("A new zone needs a current level of 1 to 6");
    const TLevelDefaultRec& d = model.LevelDefaults(L);
    TZoneRec& z = model.Zones(zone);
    z.IntWallCount = 0;
    z.SkylightCount = 0;
    z.StairDownCount = 0;
    // A reused zone slot may still hold the mirrors of an earlier zone's stairwells.
    z.StairUpCount = 0;

    // Only walls 0 to NodeCount-1 are set, so the zone's outline and NodeCount must be in place
    // first.
    for (int w = 0; w < z.NodeCount; ++w) {
        TWallRec& wall = model.Walls(zone, w);
        wall.ExtMaterial = d.DefExtMaterial;
        wall.ExtInsulation = d.DefExtInsulation;
        wall.PartMaterial = d.DefPartMaterial;
        wall.PartInsulation = d.DefPartInsulation;
        wall.Beyond = d.DefBeyond;
        wall.ExtInsulated = d.DefExtInsulated;
        wall.ExtAddedR = d.DefExtAddedR;
        wall.PartAddedR = d.DefPartAddedR;
        wall.Colour = d.DefExtColour;
        // The absorptance is derived from the colour just set so the two agree; the roof below
        // does the same.
        wall.Absorptance = ColourToAbsorptance(wall.Colour);
        wall.ExtHeight = d.DefExtHeight / 1000.0;
        wall.PartHeight = d.DefPartHeight / 1000.0;
        // Thicknesses come from level L's lists by the default material record, so they fall to 0
        // for a record beyond kMaxThicknessRecords.
        wall.ExtThickness = ExtThicknessFor(model, L, d.DefExtMaterial);
        wall.PartThickness = PartThicknessFor(model, L, d.DefPartMaterial);
        wall.WindowCount = 0;
        wall.DoorCount = 0;
    }

    TRoofRec& roof = model.ZoneRoofs(zone);
    roof.Material = d.DefRoofMaterial;
    roof.Insulation = d.DefRoofInsulation;
    roof.RoofGapCode = d.DefRoofGapCode;
    roof.RoofColour = d.DefRoofColour;
    roof.AddedR = d.DefRoofAddedR;
    roof.Slope = d.DefRoofSlope;
    roof.RoofShape = d.DefRoofShape;
    roof.Absorptance = ColourToAbsorptance(roof.RoofColour);

    TCeilingRec& ceiling = model.ZoneCeilings(zone);
    ceiling.Material = d.DefCeilingMaterial;
    ceiling.Insulation = d.DefCeilingInsulation;
    ceiling.RoofSpace = d.DefCeilingRoofSpace; // what stands above it, which its roof shows too
    ceiling.AddedR = d.DefCeilingAddedR;
    ceiling.Slope = d.DefCeilingSlope;
    startSharedZones(ceiling.SharedZones, zone);

    TExtFloorRec& floor = model.ZoneExtFloors(zone);
    floor.Material = d.DefFloorMaterial;
    floor.Insulation = d.DefFloorInsulation;
    floor.FloorCovering = d.DefFloorCovering;
    floor.FloorVentilation = d.DefFloorVentilation;
    floor.FloorVentArea = d.DefFloorVentArea;
    floor.FloorReflective = d.DefFloorReflective;
    // Copied without conversion, so it stays in millimetres unlike the wall heights.
    floor.UnderFloorHeight = d.DefUnderFloorHeight;
    floor.AddedR = d.DefFloorAddedR;
    // If L is above 1 and the level's default still holds a slab on ground, this turns the new
    // floor into the suspended, very open slab.
    SuspendSlabAboveGround(floor, L);
    startSharedZones(floor.SharedZones, zone);

    TIntCeilingRec& intCeiling = model.ZoneIntCeilings(zone);
    intCeiling.Material = d.DefIntCeilingMaterial;
    intCeiling.Insulation = d.DefIntCeilingInsulation;
    intCeiling.AddedR = d.DefIntCeilingAddedR;
    model.ZoneFloorCovers(zone).FloorCovering = d.DefFloorCover;
}

void ChangeDefaults(HouseModel& model, int destination, int source) {
    // Copying a level onto itself would only refit its floor default, so nothing is done.
    if (destination == source) return;
    TLevelDefaultRec& to = model.LevelDefaults(destination);
    const TLevelDefaultRec& from = model.LevelDefaults(source);
    // storedLevelDefaultFields gives member pointers as variant alternatives. std::visit lets one
    // lambda copy fields of different types.
    for (const auto& field : storedLevelDefaultFields())
        std::visit([&](auto member) { to.*member = from.*member; }, field.member);
    // The remembered slab ventilation is not in the stored list but is copied anyway.
    // FitFloorDefaultToLevel can then restore it if the destination is level 1. Example: copying a
    // level 1 slab default to level 3 stores the slab's ventilation here and makes the floor
    // suspended and very open.
    to.DefGroundSlabVentilation = from.DefGroundSlabVentilation;
    FitFloorDefaultToLevel(to, destination);
}

void SuspendSlabAboveGround(TExtFloorRec& floor, int level) {
    // Levels 1 and below, and any material other than the slab, return unchanged. Insulation,
    // covering, added R and heights are never touched.
    if (level <= 1 || floor.Material != kSlabOnGroundFloor) return;
    floor.Material = kSuspendedConcreteFloor;
    floor.FloorVentilation = kVeryOpenFloor;
}

void FitFloorDefaultToLevel(TLevelDefaultRec& defaults, int level) {
    if (level > 1) {
        // An existing suspended default, or any other material, is left alone along with any
        // ventilation already remembered.
        if (defaults.DefFloorMaterial != kSlabOnGroundFloor) return;
        defaults.DefGroundSlabVentilation = defaults.DefFloorVentilation;
        defaults.DefFloorMaterial = kSuspendedConcreteFloor;
        defaults.DefFloorVentilation = kVeryOpenFloor;
        return;
    }
    // A floor default chosen anew while the level stood higher is kept.
    const bool stillSuspendedSlab = defaults.DefFloorMaterial == kSuspendedConcreteFloor &&
                                    defaults.DefFloorVentilation == kVeryOpenFloor;
    // Restores only when a ventilation was remembered and the default is still exactly the
    // suspended, very open pair. Example: a level 2 default suspended from a slab with ventilation
    // v returns to level 1 as a slab with v.
    if (defaults.DefGroundSlabVentilation >= 0 && stillSuspendedSlab) {
        defaults.DefFloorMaterial = kSlabOnGroundFloor;
        defaults.DefFloorVentilation = defaults.DefGroundSlabVentilation;
    }
    // Cleared on level 1 whether or not it was used, so the next move up remembers afresh.
    defaults.DefGroundSlabVentilation = -1;
}

void SuspendSlabsAboveGround(LevelDefaultArray& defaults) {
    // Starts at level 2; level 1's default is never changed here.
    for (int level = 2; level <= kMaxLevels; ++level) FitFloorDefaultToLevel(defaults(level), level);
}

int StandingLevel(const HouseModel& model, int zone) {
    // Indexed by level number; entry 0 stays unused.
    std::array<bool, kMaxLevels + 1> occupied{};
    for (int z = 1; z <= model.ZoneCount; ++z) {
        const int level = model.Zones(z).Level;
        if (level >= 1 && level <= kMaxLevels) occupied[static_cast<std::size_t>(level)] = true;
    }
    int standing = 0;
    // Counts occupied levels from 1 up to the zone's own level. Example: with zones on levels 1
    // and 3 only, a level 3 zone stands on level 2, and with zones only on level 3 it stands on 1.
    // A zone whose level is below 1 gives 0.
    for (int level = 1; level <= model.Zones(zone).Level && level <= kMaxLevels; ++level)
        standing += occupied[static_cast<std::size_t>(level)] ? 1 : 0;
    return standing;
}

TExtFloorRec FloorAsSimulated(const HouseModel& model, int zone) {
    TExtFloorRec floor = model.ZoneExtFloors(zone);
    // Standing level 0 or 1 returns the record unchanged.
    if (StandingLevel(model, zone) <= 1) return floor;
    if (floor.Material == kSlabOnGroundFloor) floor.Material = kSuspendedConcreteFloor;
    // Ventilation is forced for every material, while only a slab on ground has its material
    // swapped.
    floor.FloorVentilation = kVeryOpenFloor;
    return floor;
}

void SuspendSlabsAboveGround(HouseModel& model) {
    // Defaults are fitted by level number, but zone floors by StandingLevel, so a zone over an
    // empty level 1 keeps its slab record.
    SuspendSlabsAboveGround(model.LevelDefaults);
    for (int z = 1; z <= model.ZoneCount; ++z)
        SuspendSlabAboveGround(model.ZoneExtFloors(z), StandingLevel(model, z));
}

} // namespace pelmora
