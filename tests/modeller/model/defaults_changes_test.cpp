// The level defaults dialog's changes: the defaults of ticked kinds copied to every level, the
// elements of ticked kinds on the current level set to the defaults, and the check of a defaults
// file's values.
#include "modeller/model/defaults_changes.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/material_catalogue.h"

#include "model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace pelmora;
using ::testing::HasSubstr;

// Builds a tick set from a list of kinds. Slot i holds the kind numbered i + 1, so kinds count
// from 1: only({DefaultKind::Door}) ticks slot static_cast<std::size_t>(Door) - 1. An empty list
// leaves every kind unticked, and a kind named twice is simply ticked again.
DefaultKindSet only(std::initializer_list<DefaultKind> kinds) {
    // The braces value-initialise the set, so every kind that is not listed stays false.
    DefaultKindSet set{};
    for (DefaultKind k : kinds) set[static_cast<std::size_t>(k) - 1] = true;
    return set;
}

// Every level with the factory defaults, then level L's stored values made distinct by L.
class DefaultsChanges : public ::testing::Test {
  protected:
    void SetUp() override {
        // Levels run from 1 to kMaxLevels inclusive. Each starts from the factory defaults, so any
        // field the loop does not touch is equal on every level.
        for (int level = 1; level <= kMaxLevels; ++level) {
            SetDefaultDefaults(model, level);
            TLevelDefaultRec& d = model.LevelDefaults(level);
            // Each value carries its level in its last digit, so a copied value names its source.
            // Level 2's glass is 12 and level 3's floor material is 63, the figures the tests
            // below expect on every level.
            d.DefWinGlass = 10 + level;
            d.DefWinFrame = 20 + level;
            d.DefWinCode = "CODE-" + std::to_string(level);
            d.DefWinStyle = 30 + level;
            d.DefWinShading = 40 + level;
            d.DefWinFurnishing = 50 + level;
            d.DefWinHeight = 1000.0 + level;
            d.DefFloorMaterial = 60 + level;
            // Every level stores ventilation 1, so the 0 that an upper level receives on a copy
            // cannot come from its own stored value.
            d.DefFloorVentilation = 1;
            d.DefUnderFloorHeight = 500.0 + level;
            d.DefDoorMaterial = 70 + level;
            d.DefDoorWidth = 800.0 + level;
            // 0x000100 times the level gives 0x000200 on level 2, the colour the wall test
            // expects.
            d.DefExtColour = 0x000100 * level;
        }
    }
    HouseModel model;
};

TEST_F(DefaultsChanges, CopyingTheWindowDefaultsTakesTheConstructionAndProductOnly) {
    // The current level is the source of the copy.
    model.CurrentLevel = 2;
    CopyDefaultsToAllLevels(model, only({DefaultKind::Window}));
    for (int level = 1; level <= kMaxLevels; ++level) {
        SCOPED_TRACE(level);
        const TLevelDefaultRec& d = model.LevelDefaults(level);
        EXPECT_EQ(d.DefWinGlass, 12);
        EXPECT_EQ(d.DefWinFrame, 22);
        // The product code is copied as text, the same string on every level.
        EXPECT_EQ(d.DefWinCode, "CODE-2");
        // Each level keeps its own window sizes, style, shading and furnishing, and other kinds.
        EXPECT_EQ(d.DefWinStyle, 30 + level);
        EXPECT_EQ(d.DefWinShading, 40 + level);
        EXPECT_EQ(d.DefWinFurnishing, 50 + level);
        EXPECT_EQ(d.DefWinHeight, 1000.0 + level);
        EXPECT_EQ(d.DefDoorMaterial, 70 + level);
    }
}

TEST_F(DefaultsChanges, CopyingTheFloorDefaultsOpensTheUnderFloorOfEveryUpperLevel) {
    model.CurrentLevel = 3;
    // Two kinds are ticked in one call, and each is copied from level 3 in its own right.
    CopyDefaultsToAllLevels(model, only({DefaultKind::ExtFloor, DefaultKind::Door}));
    for (int level = 1; level <= kMaxLevels; ++level) {
        SCOPED_TRACE(level);
        const TLevelDefaultRec& d = model.LevelDefaults(level);
        EXPECT_EQ(d.DefFloorMaterial, 63);
        EXPECT_EQ(d.DefUnderFloorHeight, 503.0);
        // Level 1 keeps the enclosed under-floor of level 3; every level above it, level 3 too, is
        // "Very Open".
        EXPECT_EQ(d.DefFloorVentilation, level == 1 ? 1 : 0);
        EXPECT_EQ(d.DefDoorMaterial, 73);
        EXPECT_EQ(d.DefDoorWidth, 803.0);
        EXPECT_EQ(d.DefWinGlass, 10 + level) << "not ticked";
    }
}

// Two zones of one wall each with a window and a door, zone 1 on level 1 and zone 2 on level 2.
class LevelElements : public DefaultsChanges {
  protected:
    void SetUp() override {
        // The base set-up runs first, so every level's distinct defaults exist before the zones
        // are built.
        DefaultsChanges::SetUp();
        model.ZoneCount = 2;
        for (int z = 1; z <= 2; ++z) {
            // Zone z sits on level z, so each current level owns exactly one of the two zones.
            model.Zones(z).Level = z;
            // One node gives the zone a single wall, wall 0.
            model.Zones(z).NodeCount = 1;
            TWallRec& wall = model.Walls(z, 0);
            wall.WindowCount = 1;
            wall.DoorCount = 1;
            // 99 matches none of the marked defaults, so a field still at 99 after a change was
            // not written.
            wall.ExtMaterial = 99;
            // The window starts as a default-constructed record, so every field not set here holds
            // the record's own default.
            model.WallWindows(z, 0, 1) = TWindowRec{};
            model.WallWindows(z, 0, 1).Width = 1.2;
            model.WallDoors(z, 0, 1).Width = 0.9;
            model.WallDoors(z, 0, 1).Height = 2.0;
            model.WallDoors(z, 0, 1).Material = 99;
            model.ZoneExtFloors(z).Material = 99;
            // Ventilation 2 differs both from the 0 of upper levels and from the stored 1, so
            // either outcome shows.
            model.ZoneExtFloors(z).FloorVentilation = 2;
        }
    }
};

TEST_F(LevelElements, DoorsChangeMaterialOnlyAndOnlyOnTheCurrentLevel) {
    // With level 2 current, only zone 2's elements are candidates for the change.
    model.CurrentLevel = 2;
    ChangeLevelElementsToDefaults(model, only({DefaultKind::Door}));
    const TDoorRec& changed = model.WallDoors(2, 0, 1);
    // 72 is level 2's door material, 70 + 2.
    EXPECT_EQ(changed.Material, 72);
    EXPECT_EQ(changed.Width, 0.9) << "the door keeps its size";
    EXPECT_EQ(changed.Height, 2.0);
    EXPECT_EQ(model.WallDoors(1, 0, 1).Material, 99) << "level 1 is not the current level";
    EXPECT_EQ(model.Walls(2, 0).ExtMaterial, 99) << "walls not ticked";
}

TEST_F(LevelElements, WindowsFloorsAndWallsTakeTheLevelsDefaults) {
    model.CurrentLevel = 2;
    ChangeLevelElementsToDefaults(model,
                                  only({DefaultKind::Window, DefaultKind::ExtFloor, DefaultKind::ExtWall}));
    const TWindowRec& window = model.WallWindows(2, 0, 1);
    EXPECT_EQ(window.Glass, 12);
    EXPECT_EQ(window.Frame, 22);
    EXPECT_EQ(window.Style, 32);
    EXPECT_EQ(window.Shading, 42);
    EXPECT_EQ(window.Furnishing, 52);
    EXPECT_EQ(window.ProductCode, "CODE-2");
    EXPECT_EQ(window.Width, 1.2) << "the window keeps its size";
    const TExtFloorRec& floor = model.ZoneExtFloors(2);
    EXPECT_EQ(floor.Material, 62);
    EXPECT_EQ(floor.UnderFloorHeight, 502.0);
    EXPECT_EQ(floor.FloorVentilation, 0) << "a floor above level 1 is very open";
    const TWallRec& wall = model.Walls(2, 0);
    // The fixture left level 2's external material at its factory value, so the test reads it back
    // instead of writing it as a number.
    EXPECT_EQ(wall.ExtMaterial, model.LevelDefaults(2).DefExtMaterial);
    EXPECT_EQ(wall.Colour, 0x000200);
    // The stored height is in millimetres and the wall's in metres. EXPECT_DOUBLE_EQ allows for
    // the rounding of the division.
    EXPECT_DOUBLE_EQ(wall.ExtHeight, 2.4) << "2400 mm as metres";
    // Zone 1 is on level 1, which is not current, so its floor keeps 99.
    EXPECT_EQ(model.ZoneExtFloors(1).Material, 99);

    // Switching to level 1 reaches zone 1, whose floor was given ventilation 2 in the set-up.
    model.CurrentLevel = 1;
    ChangeLevelElementsToDefaults(model, only({DefaultKind::ExtFloor}));
    EXPECT_EQ(model.ZoneExtFloors(1).FloorVentilation, 1) << "level 1 keeps the default ventilation";
}

TEST(DefaultsCheck, ValuesOutsideTheirTablesOrRangesAreRefusedWithFileLevelAndValue) {
    // Factory defaults on every level are the baseline the check must accept.
    HouseModel model;
    for (int level = 1; level <= kMaxLevels; ++level) SetDefaultDefaults(model, level);
    const std::filesystem::path file = "/houses/default/Default1.DEF";
    // Every table answers five records, so a record number is valid only from 1 to 5: 6 is past
    // the table and 0 is not a record.
    const TableRecordCount fiveRecords = [](std::string_view) { return 5; };
    // Runs the check on the given array and returns what model_test::modelErrorOf reports. The
    // first expectation shows this is "no error" when the check passes.
    const auto problem = [&](const LevelDefaultArray& defaults) {
        return model_test::modelErrorOf(
            [&] { CheckDefaults(model.NewZoneOptions, defaults, fiveRecords, file); });
    };
    EXPECT_EQ(problem(model.LevelDefaults), "no error") << "the factory defaults are sound";

    struct Case {
        const char* name;
        void (*spoil)(TLevelDefaultRec&);
        const char* expected;
    };
    // Each case spoils one field of level 4 and names the text the refusal must contain. The value
    // appears as stored, so a height shows in millimetres, e.g. -2400.
    const Case cases[] = {
        {"a record past its table", [](TLevelDefaultRec& d) { d.DefDoorMaterial = 6; },
         "level 4, DefDoorMaterial = 6 is not a record of table DoorMaterial (1 to 5)"},
        {"record 0", [](TLevelDefaultRec& d) { d.DefSkyFrame = 0; }, "DefSkyFrame = 0 is not a record"},
        {"a roof shape past its choices", [](TLevelDefaultRec& d) { d.DefRoofShape = 4; },
         "DefRoofShape = 4 lies outside 0 to 3"},
        {"a negative wall height", [](TLevelDefaultRec& d) { d.DefExtHeight = -2400.0; },
         "DefExtHeight = -2400 must be above 0"},
        {"a shading percentage over 100", [](TLevelDefaultRec& d) { d.DefSkyShading = 150; },
         "DefSkyShading = 150 lies outside 0 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy is made for each case, so each case spoils one field of otherwise factory
        // values and an earlier case cannot cause a later refusal.
        LevelDefaultArray spoiled = model.LevelDefaults;
        c.spoil(spoiled(4));
        const std::string message = problem(spoiled);
        // The refusal must carry the file path as given, as well as the level, field and value.
        EXPECT_THAT(message, HasSubstr("/houses/default/Default1.DEF"));
        EXPECT_THAT(message, HasSubstr(c.expected));
    }
}

// Two zones of two walls each, zone 1 on level 1 and zone 2 on level 2, every wall built to level 1's
// stored default except wall 1 of each zone, whose colour differs.  The editor shows another default.
class ChangeToDefault : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture starts from the same factory values as the others, with level 1 current, so
        // the "this level" choice reaches only zone 1.
        for (int level = 1; level <= kMaxLevels; ++level) SetDefaultDefaults(model, level);
        model.CurrentLevel = 1;
        // 110 is also the thickness that every wall below carries.
        model.ExtThicknessByMaterial(1, 1) = 110.0;
        const TLevelDefaultRec& d = model.LevelDefaults(1);
        model.ZoneCount = 2;
        for (int z = 1; z <= 2; ++z) {
            model.Zones(z).Level = z;
            model.Zones(z).NodeCount = 2;
            for (int w = 0; w < 2; ++w) {
                TWallRec& wall = model.Walls(z, w);
                wall.ExtMaterial = d.DefExtMaterial;
                wall.ExtInsulation = d.DefExtInsulation;
                wall.Beyond = d.DefBeyond;
                // Wall 1 of each zone gets a colour other than the default, so only wall 0 counts
                // as built to the default.
                wall.Colour = w == 1 ? 0x0000FF : d.DefExtColour;
                wall.ExtThickness = 110.0;
                wall.ExtInsulated = d.DefExtInsulated;
                wall.ExtAddedR = d.DefExtAddedR;
                // The default height is in millimetres and the wall stores metres, so 2400 becomes
                // 2.4.
                wall.ExtHeight = d.DefExtHeight / 1000.0;
                wall.Length = 3.0;
            }
        }
        // The editor's values start as level 1's and differ in material, colour, height and
        // thickness, so each written field can be told apart from the stored one.
        shown.values = d;
        shown.values.DefExtMaterial = 2;
        shown.values.DefExtColour = 0x00FF00;
        shown.values.DefExtHeight = 2700.0;
        shown.thickness = 230.0;
    }
    // Zone 1's ceiling in the level's default construction, at `slope` under a default of
    // `defaultSlope`; the shown defaults offer material 3 at 30°.
    TCeilingRec& defaultCeiling(double slope, double defaultSlope) {
        // The slope is set both on the ceiling and on level 1's default, so each case decides
        // whether the two match. The other construction fields are copied from the default, so
        // only the slope can differ.
        const TLevelDefaultRec& d = model.LevelDefaults(1);
        TCeilingRec& ceiling = model.ZoneCeilings(1);
        ceiling.Material = d.DefCeilingMaterial;
        ceiling.Insulation = d.DefCeilingInsulation;
        ceiling.RoofSpace = d.DefCeilingRoofSpace;
        ceiling.AddedR = d.DefCeilingAddedR;
        ceiling.Slope = slope;
        model.LevelDefaults(1).DefCeilingSlope = defaultSlope;
        shown.values.DefCeilingMaterial = 3;
        shown.values.DefCeilingSlope = 30.0;
        return ceiling;
    }

    HouseModel model;
    ShownDefaults shown;
};

TEST_F(ChangeToDefault, ExternalWallsFollowTheThreeChoices) {
    struct Case {
        const char* name;
        DefaultChangeChoice choice;
        // Whether each of the four walls (zone 1 wall 0, zone 1 wall 1, zone 2 wall 0, zone 2 wall 1)
        // takes the editor's construction, and whether its height becomes 2.7 m.
        std::array<bool, 4> changed, heightChanged;
    };
    // As the case names read, a first value of 1 means only elements matching the stored default,
    // a second 1 means this level only, and a third 1 means most properties rather than main ones.
    // Traced: the first case changes both walls of zone 1, heights included. The second changes
    // wall 0 of each zone, the walls that match the default, but keeps them at 2.4 m. The third
    // also raises those two walls to 2.7 m.
    const Case cases[] = {
        {"all elements, this level, main", {0, 1, 0}, {true, true, false, false}, {true, true, false, false}},
        {"only defaults, all levels, main",
         {1, 0, 0},
         {true, false, true, false},
         {false, false, false, false}},
        {"only defaults, all levels, most",
         {1, 0, 1},
         {true, false, true, false},
         {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change writes the walls in place, so the fixture is rebuilt before each case.
        SetUp();
        ChangeElementsToDefault(model, DefaultKind::ExtWall, shown, c.choice);
        for (int k = 0; k < 4; ++k) {
            // k maps to zone 1 + k / 2 and wall k % 2, so k = 3 is zone 2, wall 1.
            const TWallRec& wall = model.Walls(1 + k / 2, k % 2);
            SCOPED_TRACE(k);
            // Unchanged walls keep level 1's stored material, 1, and thickness 110.
            EXPECT_EQ(wall.ExtMaterial, c.changed[k] ? 2 : 1);
            EXPECT_EQ(wall.ExtThickness, c.changed[k] ? 230.0 : 110.0);
            // Colour is checked only on changed walls, since wall 1's own colour differs from the
            // default.
            if (c.changed[k]) {
                EXPECT_EQ(wall.Colour, 0x00FF00);
            }
            EXPECT_DOUBLE_EQ(wall.ExtHeight, c.heightChanged[k] ? 2.7 : 2.4);
        }
    }
}

TEST_F(ChangeToDefault, TheAddedRCountsOnlyWhereTheEditorShowsItsPanel) {
    for (int z = 1; z <= 2; ++z) model.Walls(z, 0).ExtAddedR = 3.0; // differs from the default's 1.0
    // With the added R compared, wall 0 of each zone no longer matches the default, and wall 1
    // never does because of its colour. The first call is therefore expected to change nothing.
    ChangeElementsToDefault(model, DefaultKind::ExtWall, shown, {1, 0, 0});
    EXPECT_EQ(model.Walls(1, 0).ExtMaterial, 1) << "panel shown: the added R differs";
    // Hiding the panel takes the added R out of the comparison. The same call then finds wall 0
    // matching and writes the editor's material 2.
    shown.addedRShown = false;
    ChangeElementsToDefault(model, DefaultKind::ExtWall, shown, {1, 0, 0});
    EXPECT_EQ(model.Walls(1, 0).ExtMaterial, 2) << "panel hidden: the added R is not compared";
}

// A judge as the simulate command's checks judge a house, reduced to the doors: every door higher or
// wider than its external wall, by whole millimetres.
ElementFaults doorPastItsWall(const HouseModel& m) {
    // Each fault pairs the element's place with its message. An empty list means the house passes.
    ElementFaults faults;
    for (int z = 1; z <= m.ZoneCount; ++z)
        for (int w = 0; w < m.Zones(z).NodeCount; ++w)
            for (int d = 1; d <= m.Walls(z, w).DoorCount; ++d) {
                const TDoorRec& door = m.WallDoors(z, w, d);
                // Both sides are rounded to whole millimetres, so a 2.1 m door against a 2.4 m
                // wall compares 2100 with 2400, and floating error below half a millimetre does
                // not count. The door's width is held against the wall's length.
                if (std::lround(door.Height * 1000) > std::lround(m.Walls(z, w).ExtHeight * 1000) ||
                    std::lround(door.Width * 1000) > std::lround(m.Walls(z, w).Length * 1000)) {
                    // The message numbers walls from 1 although they are stored from 0, so wall 0
                    // reads "wall 1".
                    const std::string where = "Door " + std::to_string(d) + " wall " + std::to_string(w + 1) +
                                              " of zone " + std::to_string(z);
                    faults.push_back({where, where + " stands past its wall."});
                }
            }
    return faults;
}

// A change that would leave an element past its wall is taken back whole, by either road, and said;
// no size is cut to fit without a word.
TEST_F(ChangeToDefault, AChangeThatLeavesADoorPastItsWallIsTakenBackWhole) {
    // Wall 0 of zone 1 gets one door, 0.75 m by 2.1 m, which fits inside the 3 m by 2.4 m wall.
    model.Walls(1, 0).DoorCount = 1;
    TDoorRec& door = model.WallDoors(1, 0, 1);
    door.Material = model.LevelDefaults(1).DefDoorMaterial;
    door.Width = 0.75;
    door.Height = 2.1;
    shown.values.DefDoorMaterial = door.Material + 1;
    shown.values.DefDoorWidth = 3500.0;  // wider than the 3 m wall
    shown.values.DefDoorHeight = 2600.0; // higher than the 2.4 m wall
    // The judge is passed in as an ElementJudge. The change returns the faults it was refused for,
    // and an empty string means the change stood.
    const ElementJudge judge = doorPastItsWall;
    // Main properties take the material but not the size, so the oversized default does no harm
    // here.
    EXPECT_EQ(ChangeElementsToDefault(model, DefaultKind::Door, shown, {0, 0, 0}, judge), "");
    EXPECT_EQ(door.Width, 0.75) << "main properties only: the size stays";
    EXPECT_EQ(door.Material, shown.values.DefDoorMaterial);

    // This copies the whole record, so the test shows the refusal undoing the material as well as
    // the size.
    const TDoorRec before = door;
    // Most properties would make the door 3.5 m by 2.6 m. The judge finds it past its wall, the
    // call returns kChangeRefused followed by the fault text, and the door is left as it was.
    EXPECT_EQ(ChangeElementsToDefault(model, DefaultKind::Door, shown, {0, 0, 1}, judge),
              std::string(kChangeRefused) + "Door 1 wall 1 of zone 1 stands past its wall.");
    EXPECT_EQ(door, before);

    // A door of the house already past its wall does not stop a change that adds no fault.
    door.Height = 2.5;
    shown.values.DefDoorHeight = 2100.0;
    shown.values.DefDoorWidth = 900.0;
    // The editor's 2.1 m by 0.9 m fits, so the change adds no fault and stands, even though the
    // door was at fault before it.
    EXPECT_EQ(ChangeElementsToDefault(model, DefaultKind::Door, shown, {0, 0, 1}, judge), "");
    EXPECT_DOUBLE_EQ(door.Height, 2.1);

    // Walls lowered under the door by the dialog's road: every wall keeps its height, those without a
    // door too.
    model.LevelDefaults(1).DefExtHeight = 2000.0;
    // A material other than 1 shows whether the walls were written at all.
    model.LevelDefaults(1).DefExtMaterial = 5;
    model.CurrentLevel = 1;
    DefaultKindSet walls{};
    walls[static_cast<std::size_t>(DefaultKind::ExtWall) - 1] = true;
    EXPECT_EQ(ChangeLevelElementsToDefaults(model, walls, judge),
              std::string(kChangeRefused) + "Door 1 wall 1 of zone 1 stands past its wall.");
    // Both walls of zone 1 keep their height and material, wall 1 without a door as well, so the
    // refusal covers the whole change.
    for (int w = 0; w < 2; ++w) {
        EXPECT_DOUBLE_EQ(model.Walls(1, w).ExtHeight, 2.4) << w;
        EXPECT_EQ(model.Walls(1, w).ExtMaterial, 1) << w;
    }
}

TEST_F(ChangeToDefault, FloorsAboveLevelOneAreVeryOpenAndCeilingSlopesMatchToTheDegree) {
    shown.values.DefFloorVentilation = 2; // enclosed
    // With all elements, all levels and main properties, zone 1 on level 1 takes 2, while zone 2
    // on level 2 gets 0 whatever the editor shows.
    ChangeElementsToDefault(model, DefaultKind::ExtFloor, shown, {0, 0, 0});
    EXPECT_EQ(model.ZoneExtFloors(1).FloorVentilation, 2);
    EXPECT_EQ(model.ZoneExtFloors(2).FloorVentilation, 0);

    // 22.4° rounds to 22, the default's whole degree, so the ceiling counts as built to the
    // default.
    TCeilingRec& ceiling = defaultCeiling(22.4, 22.0);
    // With only elements at the default, this level and most properties, the matching ceiling
    // takes material 3 and the slope of 30°.
    ChangeElementsToDefault(model, DefaultKind::Ceiling, shown, {1, 1, 1});
    EXPECT_EQ(ceiling.Material, 3);
    EXPECT_EQ(ceiling.Slope, 30.0);
}

TEST_F(ChangeToDefault, ACeilingSlopeHalfwayBetweenDegreesRoundsToTheEvenDegree) {
    struct Case {
        double slope, defaultSlope;
        bool matches;
    };
    // Traced: 22.5 rounds to the even 22 and matches 22, 23.5 rounds to 24 and matches 24, and
    // 21.5 rounds to 22 and matches. 22.5 does not match 23, and 22.6 rounds up to 23 and misses
    // 22.
    const Case cases[] = {
        {22.5, 22.0, true},
        {23.5, 24.0, true},
        {22.5, 23.0, false},
        {22.6, 22.0, false},
        {21.5, 22.0, true},
        // A default that keeps a fraction matches the ceilings at it.
        {22.5, 22.5, true},
        {27.25, 27.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        // Each case rebuilds the fixture, since the previous case may have written the ceiling.
        SetUp();
        // Read before the ceiling is set, this is the material an unmatched ceiling must keep.
        const auto defaultMaterial = model.LevelDefaults(1).DefCeilingMaterial;
        TCeilingRec& ceiling = defaultCeiling(c.slope, c.defaultSlope);
        ChangeElementsToDefault(model, DefaultKind::Ceiling, shown, {1, 1, 1});
        // A matched ceiling takes the editor's material 3 and slope 30°. An unmatched one keeps
        // both its own material and its slope.
        EXPECT_EQ(ceiling.Material, c.matches ? 3 : defaultMaterial);
        EXPECT_EQ(ceiling.Slope, c.matches ? 30.0 : c.slope);
    }
}

} // namespace

namespace {

// ---- Every field of every kind -------------------------------------------------------------------

// The roads a field of a kind's level default takes: copied to the other levels, written into the
// elements of the current level by "Change all elements on this level", and written into the elements
// by the editor's change to the current default ("All elements", "Most properties").
enum Road : unsigned { kCopied = 1, kLevelChange = 2, kChangeToDefault = 4, kAll = 7 };

// One field of a kind's level default, and the element field it reaches in a zone.
struct FieldLink {
    DefaultKind kind;
    const char* name;
    // A bit set of Road values. kAll, 7, has all three bits.
    unsigned roads;
    // Gives the default field a value of its own: n for a number, the opposite for a flag, "Cn" for
    // a product code.
    std::function<void(TLevelDefaultRec&, int n)> mark;
    // The default field as text.
    std::function<std::string(const TLevelDefaultRec&)> stored;
    // The element field as text, and what it must be for the default `d` (in the element's unit).
    std::function<std::string(HouseModel&, int zone)> element;
    std::function<std::string(const TLevelDefaultRec&)> expected;
};

template <class T> std::string Text(const T& value) {
    // Strings pass through unchanged. Every other type, flags and enumerations included, is
    // printed as a double, so true reads "1" and 63 reads "63".
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else {
        std::ostringstream text;
        // 17 significant digits are enough that two different doubles never print the same. A
        // metre value derived from millimetres must therefore equal the expected division exactly,
        // not merely round to it.
        text << std::setprecision(17) << static_cast<double>(value);
        return text.str();
    }
}

// The elements of zone z that the table reaches: wall 0 with window 1 and door 1, internal wall 1,
// skylight 1 and the zone's floors, ceilings and roof.
TWallRec& WallOf(HouseModel& m, int z) {
    return m.Walls(z, 0);
}
TIntWallRec& IntWallOf(HouseModel& m, int z) {
    // Internal walls are counted from 1, unlike external walls, which start at 0.
    return m.ZoneIntWalls(z, 1);
}
TExtFloorRec& ExtFloorOf(HouseModel& m, int z) {
    return m.ZoneExtFloors(z);
}
TIntCeilingRec& IntCeilingOf(HouseModel& m, int z) {
    return m.ZoneIntCeilings(z);
}
TFloorCoverRec& FloorCoverOf(HouseModel& m, int z) {
    return m.ZoneFloorCovers(z);
}
TCeilingRec& CeilingOf(HouseModel& m, int z) {
    return m.ZoneCeilings(z);
}
TRoofRec& RoofOf(HouseModel& m, int z) {
    return m.ZoneRoofs(z);
}
TDoorRec& DoorOf(HouseModel& m, int z) {
    // Door 1 and window 1 of wall 0 are counted from 1.
    return m.WallDoors(z, 0, 1);
}
TWindowRec& WindowOf(HouseModel& m, int z) {
    return m.WallWindows(z, 0, 1);
}
TSkylightRec& SkylightOf(HouseModel& m, int z) {
    // Skylights are counted from 1 as well.
    return m.ZoneSkylights(z, 1);
}

template <class D> void Mark(D& field, int n) {
    // A flag is flipped, so its mark differs from the factory value whichever that was. A string
    // becomes "C" followed by the number, e.g. "C101". Anything else is cast from n.
    if constexpr (std::is_same_v<D, bool>)
        field = !field;
    else if constexpr (std::is_same_v<D, std::string>)
        field = "C" + std::to_string(n);
    else
        field = static_cast<D>(n);
}

// A default field that reaches the element field `field` of `at`, divided by `divisor` (mm to m).
template <class D, class R, class E>
FieldLink Link(DefaultKind kind, const char* name, D TLevelDefaultRec::*def, unsigned roads,
               R& (*at)(HouseModel&, int), E R::*field, double divisor = 1.0) {
    // The four closures capture the member pointers by value, so a FieldLink can be stored and
    // called after Link returns.
    return {kind,
            name,
            roads,
            [def](TLevelDefaultRec& d, int n) { Mark(d.*def, n); },
            [def](const TLevelDefaultRec& d) { return Text(d.*def); },
            [at, field](HouseModel& m, int z) { return Text(at(m, z).*field); },
            [def, divisor](const TLevelDefaultRec& d) {
                // The branch is chosen at compile time because a product code cannot be converted
                // to double.
                if constexpr (std::is_arithmetic_v<D>) {
                    return Text(static_cast<double>(d.*def) / divisor);
                } else {
                    (void)divisor; // a code is not divided
                    return Text(d.*def);
                }
            }};
}

// A default field that only travels between levels.
template <class D> FieldLink Stored(DefaultKind kind, const char* name, D TLevelDefaultRec::*def) {
    // Links built here carry only the copy road. The element tests skip any link without an
    // element road, so the empty element and expected functions are never called.
    return {kind,
            name,
            kCopied,
            [def](TLevelDefaultRec& d, int n) { Mark(d.*def, n); },
            [def](const TLevelDefaultRec& d) { return Text(d.*def); },
            nullptr,
            nullptr};
}

// The table is rebuilt on every call. Its order matters, because MarkKind numbers a kind's fields
// in this order.
std::vector<FieldLink> AllFieldLinks() {
    using K = DefaultKind;
    using D = TLevelDefaultRec;
    // These fields reach the elements but stay on their own level when defaults are copied.
    constexpr unsigned kElements = kLevelChange | kChangeToDefault;
    // These fields are carried by the copy and by the editor's change but left alone by the level
    // change, such as door and skylight sizes.
    constexpr unsigned kNotOnLevelChange = kCopied | kChangeToDefault;
    return {
        Link(K::ExtWall, "DefExtMaterial", &D::DefExtMaterial, kAll, WallOf, &TWallRec::ExtMaterial),
        Link(K::ExtWall, "DefExtInsulation", &D::DefExtInsulation, kAll, WallOf, &TWallRec::ExtInsulation),
        Link(K::ExtWall, "DefExtColour", &D::DefExtColour, kAll, WallOf, &TWallRec::Colour),
        Link(K::ExtWall, "DefExtHeight", &D::DefExtHeight, kAll, WallOf, &TWallRec::ExtHeight, 1000.0),
        Link(K::ExtWall, "DefExtAddedR", &D::DefExtAddedR, kAll, WallOf, &TWallRec::ExtAddedR),
        Link(K::ExtWall, "DefBeyond", &D::DefBeyond, kAll, WallOf, &TWallRec::Beyond),
        Link(K::ExtWall, "DefExtInsulated", &D::DefExtInsulated, kAll, WallOf, &TWallRec::ExtInsulated),

        Link(K::IntWall, "DefPartMaterial", &D::DefPartMaterial, kAll, IntWallOf, &TIntWallRec::Material),
        Link(K::IntWall, "DefPartInsulation", &D::DefPartInsulation, kAll, IntWallOf,
             &TIntWallRec::Insulation),
        Link(K::IntWall, "DefPartHeight", &D::DefPartHeight, kAll, IntWallOf, &TIntWallRec::Height, 1000.0),
        Link(K::IntWall, "DefPartAddedR", &D::DefPartAddedR, kAll, IntWallOf, &TIntWallRec::AddedR),
        // The same defaults reach the partition fields of the zone's walls.
        Link(K::IntWall, "DefPartMaterial (partition)", &D::DefPartMaterial, kAll, WallOf,
             &TWallRec::PartMaterial),
        Link(K::IntWall, "DefPartInsulation (partition)", &D::DefPartInsulation, kAll, WallOf,
             &TWallRec::PartInsulation),
        Link(K::IntWall, "DefPartHeight (partition)", &D::DefPartHeight, kAll, WallOf, &TWallRec::PartHeight,
             1000.0),
        Link(K::IntWall, "DefPartAddedR (partition)", &D::DefPartAddedR, kAll, WallOf, &TWallRec::PartAddedR),

        Link(K::ExtFloor, "DefFloorMaterial", &D::DefFloorMaterial, kAll, ExtFloorOf,
             &TExtFloorRec::Material),
        Link(K::ExtFloor, "DefFloorInsulation", &D::DefFloorInsulation, kAll, ExtFloorOf,
             &TExtFloorRec::Insulation),
        Link(K::ExtFloor, "DefFloorAddedR", &D::DefFloorAddedR, kAll, ExtFloorOf, &TExtFloorRec::AddedR),
        Link(K::ExtFloor, "DefUnderFloorHeight", &D::DefUnderFloorHeight, kAll, ExtFloorOf,
             &TExtFloorRec::UnderFloorHeight),
        Stored(K::ExtFloor, "DefFloorSpare", &D::DefFloorSpare),
        Link(K::ExtFloor, "DefFloorVentilation", &D::DefFloorVentilation, kAll, ExtFloorOf,
             &TExtFloorRec::FloorVentilation),
        Link(K::ExtFloor, "DefFloorVentArea", &D::DefFloorVentArea, kAll, ExtFloorOf,
             &TExtFloorRec::FloorVentArea),
        Link(K::ExtFloor, "DefFloorCovering", &D::DefFloorCovering, kAll, ExtFloorOf,
             &TExtFloorRec::FloorCovering),
        Link(K::ExtFloor, "DefFloorReflective", &D::DefFloorReflective, kElements, ExtFloorOf,
             &TExtFloorRec::FloorReflective),

        Link(K::IntCeiling, "DefIntCeilingAddedR", &D::DefIntCeilingAddedR, kAll, IntCeilingOf,
             &TIntCeilingRec::AddedR),
        Link(K::IntCeiling, "DefIntCeilingMaterial", &D::DefIntCeilingMaterial, kAll, IntCeilingOf,
             &TIntCeilingRec::Material),
        Link(K::IntCeiling, "DefIntCeilingInsulation", &D::DefIntCeilingInsulation, kAll, IntCeilingOf,
             &TIntCeilingRec::Insulation),

        Link(K::FloorCover, "DefFloorCover", &D::DefFloorCover, kAll, FloorCoverOf,
             &TFloorCoverRec::FloorCovering),

        Link(K::Ceiling, "DefCeilingMaterial", &D::DefCeilingMaterial, kAll, CeilingOf,
             &TCeilingRec::Material),
        Link(K::Ceiling, "DefCeilingInsulation", &D::DefCeilingInsulation, kAll, CeilingOf,
             &TCeilingRec::Insulation),
        Link(K::Ceiling, "DefCeilingRoofSpace", &D::DefCeilingRoofSpace, kAll, CeilingOf,
             &TCeilingRec::RoofSpace),
        Link(K::Ceiling, "DefCeilingAddedR", &D::DefCeilingAddedR, kAll, CeilingOf, &TCeilingRec::AddedR),
        Link(K::Ceiling, "DefCeilingSlope", &D::DefCeilingSlope, kAll, CeilingOf, &TCeilingRec::Slope),

        Link(K::Roof, "DefRoofMaterial", &D::DefRoofMaterial, kAll, RoofOf, &TRoofRec::Material),
        Link(K::Roof, "DefRoofInsulation", &D::DefRoofInsulation, kAll, RoofOf, &TRoofRec::Insulation),
        // The gap code is the insulation row's: it goes wherever the insulation goes.
        Link(K::Roof, "DefRoofGapCode", &D::DefRoofGapCode, kAll, RoofOf, &TRoofRec::RoofGapCode),
        Link(K::Roof, "DefRoofColour", &D::DefRoofColour, kAll, RoofOf, &TRoofRec::RoofColour),
        Link(K::Roof, "DefRoofAddedR", &D::DefRoofAddedR, kAll, RoofOf, &TRoofRec::AddedR),
        Link(K::Roof, "DefRoofSlope", &D::DefRoofSlope, kAll, RoofOf, &TRoofRec::Slope),
        // What stands between the roof and the ceiling: the ceiling's one value, set by either kind.
        Link(K::Roof, "DefCeilingRoofSpace (roof)", &D::DefCeilingRoofSpace, kAll, CeilingOf,
             &TCeilingRec::RoofSpace),
        Link(K::Roof, "DefRoofShape", &D::DefRoofShape, kAll, RoofOf, &TRoofRec::RoofShape),

        // A door keeps its size when the level's elements change.
        Link(K::Door, "DefDoorMaterial", &D::DefDoorMaterial, kAll, DoorOf, &TDoorRec::Material),
        Link(K::Door, "DefDoorHeight", &D::DefDoorHeight, kNotOnLevelChange, DoorOf, &TDoorRec::Height,
             1000.0),
        Link(K::Door, "DefDoorWidth", &D::DefDoorWidth, kNotOnLevelChange, DoorOf, &TDoorRec::Width, 1000.0),

        // The window's construction and product travel between levels; its style, shading and
        // furnishing only reach the elements.
        Link(K::Window, "DefWinGlass", &D::DefWinGlass, kAll, WindowOf, &TWindowRec::Glass),
        Link(K::Window, "DefWinFrame", &D::DefWinFrame, kAll, WindowOf, &TWindowRec::Frame),
        Link(K::Window, "DefWinCode", &D::DefWinCode, kAll, WindowOf, &TWindowRec::ProductCode),
        Link(K::Window, "DefWinStyle", &D::DefWinStyle, kElements, WindowOf, &TWindowRec::Style),
        Link(K::Window, "DefWinShading", &D::DefWinShading, kElements, WindowOf, &TWindowRec::Shading),
        Link(K::Window, "DefWinFurnishing", &D::DefWinFurnishing, kElements, WindowOf,
             &TWindowRec::Furnishing),
        Link(K::Window, "DefWinOpen", &D::DefWinOpen, kElements, WindowOf, &TWindowRec::PermanentlyOpen),

        Link(K::Skylight, "DefSkyProduct", &D::DefSkyProduct, kAll, SkylightOf, &TSkylightRec::SkyProduct),
        Link(K::Skylight, "DefSkyFrame", &D::DefSkyFrame, kAll, SkylightOf, &TSkylightRec::SkyFrame),
        Link(K::Skylight, "DefSkyFurnishing", &D::DefSkyFurnishing, kAll, SkylightOf,
             &TSkylightRec::Furnishing),
        Link(K::Skylight, "DefSkyStyle", &D::DefSkyStyle, kAll, SkylightOf, &TSkylightRec::Style),
        Link(K::Skylight, "DefSkyGlass", &D::DefSkyGlass, kAll, SkylightOf, &TSkylightRec::Glass),
        Link(K::Skylight, "DefSkyWinFrame", &D::DefSkyWinFrame, kAll, SkylightOf, &TSkylightRec::Frame),
        Link(K::Skylight, "DefSkyWindowCode", &D::DefSkyWindowCode, kAll, SkylightOf,
             &TSkylightRec::WindowCode),
        Link(K::Skylight, "DefSkyCode", &D::DefSkyCode, kAll, SkylightOf, &TSkylightRec::ProductCode),
        Link(K::Skylight, "DefSkyOpening", &D::DefSkyOpening, kAll, SkylightOf,
             &TSkylightRec::OpeningPercent),
        Link(K::Skylight, "DefSkyShading", &D::DefSkyShading, kAll, SkylightOf,
             &TSkylightRec::ShadingPercent),
        Link(K::Skylight, "DefShaftReflectance", &D::DefShaftReflectance, kAll, SkylightOf,
             &TSkylightRec::ShaftReflectance),
        Link(K::Skylight, "DefShaftR", &D::DefShaftR, kAll, SkylightOf, &TSkylightRec::ShaftR),
        Link(K::Skylight, "DefClerestory", &D::DefClerestory, kAll, SkylightOf, &TSkylightRec::Clerestory),
        Link(K::Skylight, "DefDiffuser", &D::DefDiffuser, kAll, SkylightOf, &TSkylightRec::Diffuser),
        Link(K::Skylight, "DefVented", &D::DefVented, kAll, SkylightOf, &TSkylightRec::Vented),
        // A skylight keeps its size, slope, orientation, shaft length and clerestory wall when the
        // level's elements change.
        Link(K::Skylight, "DefClereWallWidth", &D::DefClereWallWidth, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::ClereWallWidth),
        Link(K::Skylight, "DefClereEavesWidth", &D::DefClereEavesWidth, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::ClereEavesWidth),
        Link(K::Skylight, "DefClereEavesOffset", &D::DefClereEavesOffset, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::ClereEavesOffset),
        Link(K::Skylight, "DefClereWallHeight", &D::DefClereWallHeight, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::ClereWallHeight),
        Link(K::Skylight, "DefSkySlope", &D::DefSkySlope, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::Slope),
        Link(K::Skylight, "DefSkyHeight", &D::DefSkyHeight, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::Height),
        Link(K::Skylight, "DefSkyWidth", &D::DefSkyWidth, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::Width),
        Link(K::Skylight, "DefShaftLength", &D::DefShaftLength, kNotOnLevelChange, SkylightOf,
             &TSkylightRec::ShaftLength),
        Link(K::Skylight, "DefSkyOrientation", &D::DefSkyOrientation, kChangeToDefault, SkylightOf,
             &TSkylightRec::Orientation),
    };
}

// Every level with the factory defaults, and one zone on level 1 with one element of every kind in a
// wall 30 m long and 24 m high (a door of the marked sizes fits it).
class EveryField : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every level holds factory values, so the copy test can read level 1 as the factory
        // record for any level.
        for (int level = 1; level <= kMaxLevels; ++level) SetDefaultDefaults(model, level);
        model.CurrentLevel = 1;
        model.ZoneCount = 1;
        TZoneRec& zone = model.Zones(1);
        zone.Level = 1;
        zone.NodeCount = 1;
        // One internal wall and one skylight, the ones that IntWallOf and SkylightOf reach.
        zone.IntWallCount = 1;
        zone.SkylightCount = 1;
        TWallRec& wall = model.Walls(1, 0);
        // The wall is 30 m by 24 m, so sizes written by the tests stay inside it.
        wall.Length = 30.0;
        wall.ExtHeight = 24.0;
        wall.WindowCount = 1;
        wall.DoorCount = 1;
    }
    // Gives every field of `kind` in `d` a value of its own, different from every other field's.
    static void MarkKind(TLevelDefaultRec& d, DefaultKind kind) {
        // Numbers start at 101 and rise by one per link of the kind, so the k-th link gets 100 +
        // k. A default listed under two links of the same kind is marked once per link.
        int n = 101;
        for (const FieldLink& link : AllFieldLinks())
            if (link.kind == kind) link.mark(d, n++);
    }
    HouseModel model;
};

// All ten kinds, which the tests below run in turn.
constexpr DefaultKind kEveryKind[] = {DefaultKind::ExtWall,    DefaultKind::IntWall,    DefaultKind::ExtFloor,
                                      DefaultKind::IntCeiling, DefaultKind::FloorCover, DefaultKind::Ceiling,
                                      DefaultKind::Roof,       DefaultKind::Door,       DefaultKind::Window,
                                      DefaultKind::Skylight};

TEST_F(EveryField, CopyingToAllLevelsTakesEveryCopiedFieldOfTheTickedKind) {
    for (DefaultKind kind : kEveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind starts from a fresh model, so marks from an earlier kind do not carry over.
        SetUp();
        // Level 3 is current and holds the marks, so a copy shows on the levels below it and above
        // it.
        model.CurrentLevel = 3;
        MarkKind(model.LevelDefaults(3), kind);
        const TLevelDefaultRec marked = model.LevelDefaults(3);
        // Taken before the copy, level 1 stands for the factory values that a field without the
        // copy road must keep.
        const TLevelDefaultRec factory = model.LevelDefaults(1);
        DefaultKindSet kinds{};
        // Only the kind under test is ticked.
        kinds[static_cast<std::size_t>(kind) - 1] = true;
        CopyDefaultsToAllLevels(model, kinds);
        for (const FieldLink& link : AllFieldLinks()) {
            if (link.kind != kind) continue;
            SCOPED_TRACE(link.name);
            for (int level = 1; level <= kMaxLevels; ++level) {
                SCOPED_TRACE(level);
                const std::string copied = link.stored(model.LevelDefaults(level));
                // There are three outcomes. A field without the copy road keeps each level's own
                // value: the marks on level 3 and factory values elsewhere. Floor ventilation
                // reads "0" on every level above 1. Every other copied field equals the mark on
                // every level.
                if (!(link.roads & kCopied))
                    EXPECT_EQ(copied, link.stored(level == 3 ? marked : factory))
                        << "each level keeps its own";
                else if (kind == DefaultKind::ExtFloor && std::string(link.name) == "DefFloorVentilation" &&
                         level > 1)
                    EXPECT_EQ(copied, "0") << "an upper level's under-floor is very open";
                else
                    EXPECT_EQ(copied, link.stored(marked));
            }
        }
    }
}

TEST_F(EveryField, ChangingTheLevelsElementsWritesEveryFieldOfTheTickedKind) {
    for (DefaultKind kind : kEveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        // Level 1 is current and its zone is the only one built, so its marks go to zone 1's
        // elements.
        MarkKind(model.LevelDefaults(1), kind);
        // This reference is read after the change, so the comparison uses the default as it stands
        // then.
        const TLevelDefaultRec& d = model.LevelDefaults(1);
        DefaultKindSet kinds{};
        kinds[static_cast<std::size_t>(kind) - 1] = true;
        ChangeLevelElementsToDefaults(model, kinds);
        for (const FieldLink& link : AllFieldLinks()) {
            // Fields that only travel between levels, or that only reach elements through the
            // editor, are skipped here.
            if (link.kind != kind || !(link.roads & kLevelChange)) continue;
            // The element's text is compared with the default in the element's unit, and the
            // failure message names the field.
            EXPECT_EQ(link.element(model, 1), link.expected(d)) << link.name;
        }
    }
}

TEST_F(EveryField, ChangingToTheEditorsDefaultWritesEveryFieldOfTheKind) {
    for (DefaultKind kind : kEveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        ShownDefaults shown;
        // The editor starts from level 1's stored values and only the copy is marked, so the
        // level's own defaults stay unmarked.
        shown.values = model.LevelDefaults(1);
        MarkKind(shown.values, kind);
        ChangeElementsToDefault(model, kind, shown, {0, 0, 1}); // all elements, all levels, most properties
        for (const FieldLink& link : AllFieldLinks()) {
            // Only links with the editor's road are compared, which leaves out the fields that
            // only travel between levels.
            if (link.kind != kind || !(link.roads & kChangeToDefault)) continue;
            // The editor's marked values, not level 1's stored ones, are expected on zone 1's
            // elements.
            EXPECT_EQ(link.element(model, 1), link.expected(shown.values)) << link.name;
        }
    }
}

} // namespace
