#include "modeller/model/level_insertion.h"

#include "modeller/model/level_defaults.h"
#include "modeller/model/model_error.h"
#include "modeller/model/presimulation_pass.h"
#include "modeller/model/zone_removal.h"

#include "geometry_fixture.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

using namespace pelmora;
using geometry_test::addRectangle;
using geometry_test::emptyHouse;
using geometry_test::RecordingView;

// Two levels, one zone on each; every level carries its own eaves, picture and defaults, marked with
// its level number.
std::unique_ptr<HouseModel> twoLevels() {
    auto model = emptyHouse(1.0, 2);
    HouseModel& m = *model;
    addRectangle(m, 1, 0, 0, 100, 100);
    addRectangle(m, 2, 0, 0, 100, 100);
    for (int level = 1; level <= kMaxLevels; ++level) SetDefaultDefaults(m, level);
    for (int level = 1; level <= 2; ++level) {
        m.Eaves(level).Count = 3;
        m.Eaves(level).Points(0) = {level, level};
        m.EavesNodes(level, 0) = {level, level};
        m.EavesDefined(level) = true;
        m.LevelPictures(level).Present = true;
        m.LevelPictures(level).OffsetX = 10 * level;
        m.LevelPictures(level).Bitmap = std::string("picture of level ") + std::to_string(level);
        m.LevelDefaults(level).DefExtMaterial = 10 + level;
    }
    return model;
}

std::string pictureOf(const HouseModel& m, int level) {
    const auto* text = std::any_cast<std::string>(&m.LevelPictures(level).Bitmap);
    return text ? *text : std::string();
}

// The new level is empty: no zones, no eaves, no picture, the factory defaults.
void expectEmptyLevel(const HouseModel& m, int level) {
    for (int z = 1; z <= m.ZoneCount; ++z) EXPECT_NE(m.Zones(z).Level, level) << "zone " << z;
    EXPECT_FALSE(m.EavesDefined(level));
    EXPECT_FALSE(m.LevelPictures(level).Present);
    EXPECT_EQ(pictureOf(m, level), "");
    EXPECT_EQ(m.LevelDefaults(level).DefExtMaterial, 1) << "the factory material";
}

TEST(AddLevel, AboveLevelOneTheOldLevelTwoBecomesLevelThreeWithEverythingItOwns) {
    auto model = twoLevels();
    HouseModel& m = *model;
    m.CurrentLevel = 1;
    AddLevelAbove(m);
    EXPECT_EQ(m.LevelCount, 3);
    EXPECT_EQ(m.CurrentLevel, 2) << "the new level is current";
    EXPECT_EQ(m.Zones(1).Level, 1);
    EXPECT_EQ(m.Zones(2).Level, 3);
    EXPECT_EQ(m.Eaves(3).Points(0), (TPlanPoint{2, 2}));
    EXPECT_EQ(m.EavesNodes(3, 0), (TPlanPoint{2, 2}));
    EXPECT_TRUE(m.EavesDefined(3));
    EXPECT_EQ(m.LevelPictures(3).OffsetX, 20);
    EXPECT_EQ(pictureOf(m, 3), "picture of level 2");
    // The defaults travel with their level, as they do for a level added below.
    EXPECT_EQ(m.LevelDefaults(3).DefExtMaterial, 12);
    EXPECT_EQ(m.LevelDefaults(1).DefExtMaterial, 11);
    expectEmptyLevel(m, 2);
}

TEST(AddLevel, BelowLevelOneEveryZoneMovesUpAndTheNewLevelOneHasTheFactoryDefaults) {
    auto model = twoLevels();
    HouseModel& m = *model;
    m.CurrentLevel = 1;
    AddLevelBelow(m);
    EXPECT_EQ(m.LevelCount, 3);
    EXPECT_EQ(m.CurrentLevel, 1) << "the new level keeps the number and stays current";
    EXPECT_EQ(m.Zones(1).Level, 2);
    EXPECT_EQ(m.Zones(2).Level, 3);
    for (int level = 2; level <= 3; ++level) {
        EXPECT_EQ(m.LevelDefaults(level).DefExtMaterial, 10 + level - 1) << level;
        EXPECT_EQ(pictureOf(m, level), "picture of level " + std::to_string(level - 1));
        EXPECT_EQ(m.Eaves(level).Points(0), (TPlanPoint{level - 1, level - 1}));
    }
    expectEmptyLevel(m, 1);
}

TEST(AddLevel, SixLevelsAreTheLimitAndNothingChanges) {
    auto model = twoLevels();
    HouseModel& m = *model;
    m.LevelCount = kMaxLevels;
    m.CurrentLevel = 3;
    const TZoneRec second = m.Zones(2);
    for (auto add : {&AddLevelAbove, &AddLevelBelow}) {
        try {
            add(m);
            ADD_FAILURE() << "a seventh level was added";
        } catch (const ModelError& e) {
            EXPECT_STREQ(e.what(), "Only 6 levels can be modelled");
        }
        EXPECT_EQ(m.LevelCount, kMaxLevels);
        EXPECT_EQ(m.CurrentLevel, 3);
        EXPECT_EQ(m.Zones(2), second);
        EXPECT_EQ(m.LevelDefaults(2).DefExtMaterial, 12);
    }
}

// An empty level added and removed again, by deleting it or by the pre-simulation pass that removes
// levels without zones, leaves all six levels' defaults as they were: the ground floor gets back its
// slab on ground, and the levels above the house keep the defaults held for them.
TEST(AddLevel, AnEmptyLevelAddedAndRemovedAgainLeavesEveryLevelsDefaultsAsTheyWere) {
    struct Insertion {
        const char* name;
        void (*add)(HouseModel&);
        int from;  // the current level when it is added
        int empty; // the number of the new level
    };
    const Insertion insertions[] = {{"below the ground floor", &AddLevelBelow, 1, 1},
                                    {"above the ground floor", &AddLevelAbove, 1, 2},
                                    {"below the upper floor", &AddLevelBelow, 2, 2},
                                    {"above the upper floor", &AddLevelAbove, 2, 3}};
    struct Removal {
        const char* name;
        void (*remove)(HouseModel&, RecordingView&, int level);
    };
    const Removal removals[] = {
        {"deleted", [](HouseModel& m, RecordingView& v, int level) { DeleteLevel(m, v, level); }},
        {"removed by the pass", [](HouseModel& m, RecordingView& v, int) { DeleteUntiedLevels(m, v); }}};
    for (const Insertion& insertion : insertions) {
        for (const Removal& removal : removals) {
            SCOPED_TRACE(std::string(insertion.name) + ", " + removal.name);
            auto model = twoLevels();
            HouseModel& m = *model;
            // The ground floor stands on an open-vented slab; every level keeps defaults of its own.
            m.LevelDefaults(1).DefFloorMaterial = kSlabOnGroundFloor;
            m.LevelDefaults(1).DefFloorVentilation = 1;
            m.LevelDefaults(2).DefFloorMaterial = 2; // suspended timber
            for (int level = 1; level <= kMaxLevels; ++level) {
                m.LevelDefaults(level).DefExtMaterial = 10 + level;
                m.ExtThicknessByMaterial(level, 3) = 100.0 + level;
            }
            const auto before = std::make_unique<HouseModel>(m);
            m.CurrentLevel = insertion.from;
            insertion.add(m);
            ASSERT_EQ(m.LevelCount, 3);
            if (insertion.empty == 1) {
                // Above the new level the old ground floor's default is simulated over outside air.
                EXPECT_EQ(m.LevelDefaults(2).DefFloorMaterial, kSuspendedConcreteFloor);
                EXPECT_EQ(m.LevelDefaults(2).DefFloorVentilation, kVeryOpenFloor);
            }
            RecordingView view;
            removal.remove(m, view, insertion.empty);
            ASSERT_EQ(m.LevelCount, 2);
            EXPECT_EQ(m.Zones(1).Level, 1);
            EXPECT_EQ(m.Zones(2).Level, 2);
            EXPECT_EQ(m.LevelDefaults(1).DefFloorMaterial, kSlabOnGroundFloor);
            EXPECT_EQ(m.LevelDefaults(1).DefFloorVentilation, 1);
            for (int level = 1; level <= kMaxLevels; ++level) {
                EXPECT_TRUE(m.LevelDefaults(level) == before->LevelDefaults(level)) << "level " << level;
                EXPECT_EQ(m.ExtThicknessByMaterial(level, 3), 100.0 + level) << "level " << level;
            }
        }
    }
}

} // namespace
