// Floor-space and roof-space pseudo zones: grouping, numbering, the cards that couple them to the real
// zones, their geometry against hand-worked values, and the errors of groups that have no geometry.
#include "zone_fixture.h"

#include "modeller/engine_input/floor_roof_spaces.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/engine_input/zone_card_text.h"

#include <cmath>
#include <numbers>
#include <set>

namespace zone_test {
namespace {

using namespace pelmora;

class ZoneSpaces : public ZoneWriterTest {
  protected:
    void writeAll() {
        WriteZoneData(*run_);
        GroupFloorSpaces(*run_);
        WriteFloorSpaces(*run_);
        GroupRoofSpaces(*run_);
        WriteRoofSpaces(*run_);
    }

    // A square skylight of `side` mm at `slope` degrees through zone z's ceiling.
    void addSkylight(int z, double side, double slope) {
        TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
        sky = TSkylightRec{};
        sky.Width = sky.Height = side;
        sky.Slope = slope;
        sky.Furnishing = 1;
    }

    // Every zone that a surface card names (cards 51-140 carry it in columns 21-26) has a zone card,
    // and every zone with a zone card is named by no more cards than it has.
    void expectEveryNamedZoneHasACard() const {
        std::set<int> defined;
        for (const auto& line : *lines_)
            if (line.size() >= 8 && line.compare(0, 2, " 3") == 0 && line.substr(5, 3) == "   ")
                defined.insert(std::stoi(line.substr(2, 3)));
        for (const auto& line : *lines_) {
            if (line.size() < 8 || line.compare(0, 2, " 3") != 0 || line.substr(5, 3) == "   ") continue;
            const int card = std::stoi(line.substr(5, 3));
            if (card < 51 || card > 140) continue;
            const int named = static_cast<int>(number(line, 3));
            EXPECT_TRUE(named != 0 && defined.count(named) == 1)
                << "no zone card for zone " << named << ": " << line;
        }
    }
};

TEST_F(ZoneSpaces, OneSlabSharedByAllZonesIsOneUnderSlabZone) {
    const int a = addZone(0, 0, 5, 4), b = addZone(5, 0, 5, 4), c = addZone(0, 4, 10, 3);
    shareFloor({a, b, c});
    writeAll();
    EXPECT_EQ(model_->FloorSpaceGroupCount, 1);
    EXPECT_EQ(model_->FloorSpacePseudoCount, 1);
    for (int z : {a, b, c}) {
        const auto slab = cards(z, 51);
        ASSERT_EQ(slab.size(), 1u) << z;
        EXPECT_EQ(number(slab[0], 3), 4.0);
    }
    const auto zoneCard = cards(4, 0);
    ASSERT_EQ(zoneCard.size(), 1u);
    EXPECT_EQ(zoneCard[0].substr(8, 15), "  UnderSlab   1");
    const auto reverse = cards(4, 81);
    ASSERT_EQ(reverse.size(), 3u);
    EXPECT_EQ(number(reverse[0], 1), 20.0);
    EXPECT_EQ(number(reverse[2], 1), 30.0);
    EXPECT_EQ(number(reverse[2], 3), 3.0);
    const auto earth = cards(4, 50);
    ASSERT_EQ(earth.size(), 1u);
    EXPECT_EQ(field(earth[0], 1), " 70.00");
    expectEveryNamedZoneHasACard();
}

TEST_F(ZoneSpaces, AGableRoofSpaceOverThreeZonesHasTheHandWorkedAreaAndVolume) {
    // 10 m by 8 m under a gable roof of 45 degrees: w = 8, sloped area 80 x sqrt 2 + 32, volume 160.
    const int a = addZone(0, 0, 4, 8), b = addZone(4, 0, 3, 8), c = addZone(7, 0, 3, 8);
    shareFloor({a, b, c});
    shareCeiling({a, b, c});
    for (int z : {a, b, c}) {
        model_->ZoneRoofs(z).Slope = 45.0;
        model_->ZoneRoofs(z).RoofShape = 2;
    }
    writeAll();
    ASSERT_EQ(model_->RoofSpaceGroupCount, 1);
    const RoofSpaceGeometry g = CalcRoofSpaceGeometry(*model_, model_->RoofSpaceGroups(1));
    EXPECT_NEAR(g.SlopedRoofArea, 80.0 * std::sqrt(2.0) + 32.0, 1e-9);
    EXPECT_NEAR(g.Volume, 160.0, 1e-9);

    // Zone 4 lies under the slab; the roof space takes 5, its underside 6 and the ceilings' top 7.
    const auto space = cards(5, 0);
    ASSERT_EQ(space.size(), 1u);
    EXPECT_EQ(space[0].substr(8, 15), "  Roofspace   1");
    EXPECT_EQ(zoneField(space[0], 1), " 160.0");
    EXPECT_EQ(zoneField(space[0], 5), "RoofSA");
    EXPECT_EQ(zoneField(space[0], 7), "     7"); // CeilZ
    EXPECT_EQ(zoneField(space[0], 8), "     6"); // RoofZ
    EXPECT_EQ(zoneField(space[0], 9), "  0.82");
    for (int z : {a, b, c}) {
        const auto ceiling = cards(z, 91);
        ASSERT_EQ(ceiling.size(), 1u);
        EXPECT_EQ(number(ceiling[0], 3), 7.0);
    }
    const auto roof = cards(6, 31);
    ASSERT_EQ(roof.size(), 1u);
    EXPECT_EQ(field(roof[0], 1), "145.14");
    EXPECT_NEAR(number(roof[0], 4), 0.6 * 80.0 / 145.137, 0.006);
    const auto tops = cards(7, 61);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(field(tops[0], 1), " 32.00");
    EXPECT_EQ(field(tops[1], 1), " 24.00");
    expectEveryNamedZoneHasACard();
}

// The top of a ceiling in its roof space is the ceiling's other face: the same area, less the skylight
// that opens through it, at the ceiling's slope (10 m x 5 m at 10 degrees, a 600 mm square skylight).
TEST_F(ZoneSpaces, TheTopOfACeilingTakesTheCeilingsAreaLessItsSkylights) {
    const int z = addZone(0, 0, 10, 5);
    shareFloor({z});
    shareCeiling({z});
    model_->ZoneCeilings(z).Slope = 10.0;
    addSkylight(z, 600.0, 22.0);
    writeAll();
    const double area = 50.0 / std::cos(10.0 * std::numbers::pi / 180.0) - 0.36; // m2
    const auto ceiling = cards(z, 91);
    ASSERT_EQ(ceiling.size(), 1u);
    EXPECT_NEAR(number(ceiling[0], 1), area, 0.005);
    // Zone 2 is under the slab; the roof space is 3, its underside 4 and the ceiling's top 5.
    const auto top = cards(5, 61);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(field(top[0], 1), field(ceiling[0], 1));
}

// A skylight takes its place in the roof over the roof space too: the 10 m x 8 m gable roof of 45
// degrees (80 sqrt 2 + 32 m2) is written less a 600 mm and a 900 mm square skylight of two of its zones,
// and its absorptances keep the plan area per sloped area of the whole roof, so that the sun it takes
// is that of its plan less the skylights'.
TEST_F(ZoneSpaces, TheRoofOverARoofSpaceIsWrittenLessTheSkylightsInIt) {
    const int a = addZone(0, 0, 4, 8), b = addZone(4, 0, 3, 8), c = addZone(7, 0, 3, 8);
    shareFloor({a, b, c});
    shareCeiling({a, b, c});
    for (int z : {a, b, c}) {
        model_->ZoneRoofs(z).Slope = 45.0;
        model_->ZoneRoofs(z).RoofShape = 2;
        model_->ZoneRoofs(z).Absorptance = 0.6;
    }
    for (const auto& [zone, side] : {std::pair{a, 600.0}, std::pair{c, 900.0}}) addSkylight(zone, side, 45.0);
    writeAll();
    const double whole = 80.0 * std::sqrt(2.0) + 32.0; // m2
    const auto roof = cards(6, 31);
    ASSERT_EQ(roof.size(), 1u);
    EXPECT_NEAR(number(roof[0], 1), whole - 1.17, 0.005);
    EXPECT_NEAR(number(roof[0], 4), 0.6 * 80.0 / whole, 0.005);
    EXPECT_NEAR(number(roof[0], 5), 0.5 * 80.0 / whole, 0.005);
    // The roof's convection to the roof-space air, from both sides.
    EXPECT_NEAR(number(cards(5, 126).at(0), 1), whole - 1.17, 0.005);
    EXPECT_NEAR(number(cards(6, 126).at(0), 1), whole - 1.17, 0.005);
}

// The ceiling's top faces its roof space over the ceiling's own area, the area its conduction card
// carries: the roof-space air's convection to it (125) and the roof's radiation to it (127) take that
// area from both sides, not the plan the space covers.  A 10 m x 5 m zone under a ceiling raked at 30
// degrees (50 / cos 30 m2), and a 10 m x 5 m zone with a 3 m x 3 m skylight through its ceiling (41
// m2), share one roof space over 100 m2 of plan.  Zone 3 lies under the slab; the roof space is 4, its
// underside 5 and the ceilings' top 6.
TEST_F(ZoneSpaces, TheCeilingTopMeetsItsRoofSpaceOverTheCeilingsOwnArea) {
    const int raked = addZone(0, 0, 10, 5), lit = addZone(0, 5, 10, 5);
    shareFloor({raked, lit});
    shareCeiling({raked, lit});
    model_->ZoneCeilings(raked).Slope = 30.0;
    addSkylight(lit, 3000.0, 22.0);
    writeAll();
    const double ceiling = 50.0 / std::cos(std::numbers::pi / 6.0) + 41.0; // m2
    double conduction = 0.0;
    for (const auto& card : cards(6, 61)) conduction += number(card, 1);
    EXPECT_NEAR(conduction, ceiling, 0.01);
    const int radiation = 127; // the factory's non-reflective lining
    for (const auto& [zone, section] :
         {std::pair{4, 125}, std::pair{6, 125}, std::pair{5, radiation}, std::pair{6, radiation}}) {
        const auto link = cards(zone, section);
        ASSERT_EQ(link.size(), 1u) << "zone " << zone << ", card " << section;
        EXPECT_NEAR(number(link[0], 1), ceiling, 0.005) << "zone " << zone << ", card " << section;
    }
    // The roof's underside keeps the roof's own area, as the roof card carries it.
    EXPECT_EQ(field(cards(5, 126).at(0), 1), field(cards(5, 31).at(0), 1));
    EXPECT_EQ(field(cards(4, 126).at(0), 1), field(cards(5, 31).at(0), 1));
}

// An enclosed subfloor space's cards carry the area of the floor they couple, as the floor's own
// reversed cards carry it: the air's convection to the floor's underside (122) and to the ground (121),
// the radiation between them (123 for the factory's non-reflective underside) and the earth (50).  Two
// 10 m x 5 m zones on timber floors: zone 3 is the space's air, 4 the floor's underside, 5 the ground.
TEST_F(ZoneSpaces, AnEnclosedSubfloorSpacesCardsCarryTheFloorsOwnArea) {
    const int one = addZone(0, 0, 10, 5), two = addZone(0, 5, 10, 5);
    shareFloor({one, two});
    for (const int z : {one, two}) {
        model_->ZoneExtFloors(z).Material = 2; // suspended timber
        model_->ZoneExtFloors(z).FloorVentilation = kEnclosedFloor;
        model_->ZoneExtFloors(z).UnderFloorHeight = 600.0;
    }
    writeAll();
    double floor = 0.0;
    for (const auto& card : cards(4, 81)) floor += number(card, 1);
    EXPECT_NEAR(floor, 100.0, 0.005);
    for (const auto& [zone, section] :
         {std::pair{3, 122}, std::pair{3, 121}, std::pair{4, 122}, std::pair{4, 123}, std::pair{5, 123},
          std::pair{5, 121}, std::pair{5, 50}}) {
        const auto link = cards(zone, section);
        ASSERT_EQ(link.size(), 1u) << "zone " << zone << ", card " << section;
        EXPECT_NEAR(number(link[0], 1), floor, 0.005) << "zone " << zone << ", card " << section;
    }
}

// The roof over a roof space is never written as a roof of 0: a 5 m x 4 m zone under a flat hip roof
// (20 m2) whose ceiling of 60 degrees (40 m2) holds 25 m2 of skylight has no roof left, and the writer
// refuses the card file, naming the roof space; 19.99 m2 leave it a hundredth.
TEST_F(ZoneSpaces, ARoofOverARoofSpaceThatItsSkylightsCoverIsRefused) {
    for (const double height : {5000.0, 3998.0}) {
        SCOPED_TRACE(height);
        lines_->clear();
        model_->ZoneCount = 0;
        const int z = addZone(0, 0, 5, 4, 1, "Lounge");
        shareFloor({z});
        shareCeiling({z});
        model_->ZoneCeilings(z).Slope = 60.0;
        model_->ZoneRoofs(z).Slope = 0.0;
        model_->ZoneRoofs(z).RoofShape = 0;
        TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
        sky = TSkylightRec{};
        sky.Width = 5000.0;
        sky.Height = height;
        sky.Slope = 60.0;
        sky.Furnishing = 1;
        if (height < 4000.0) {
            writeAll();
            EXPECT_EQ(field(cards(4, 31).at(0), 1), "  0.01");
            continue;
        }
        try {
            writeAll();
            ADD_FAILURE() << "written: " << (cards(4, 31).empty() ? "no roof card" : cards(4, 31)[0]);
        } catch (const ScratchError& e) {
            EXPECT_NE(std::string(e.what()).find("the roof space over zone 1 (Lounge)"), std::string::npos)
                << e.what();
        }
    }
}

// The checks before a run judge the roof over a roof space by the card writer's own rule: a house the
// checks let through is written, and skylights that leave that roof less than a hundredth of a square
// metre are refused by both.  Zone 1 is 5 m x 4 m (20 m2); under a hip roof at 30 degrees its ceiling,
// raked alike, is 20 / cos 30 = 23.094 m2, and so is the roof.  A gable roof adds its gables,
// tan 30 x 4 x 4 / 2 = 4.62 m2 (the rectangle's short side is 4 m).  A ceiling raked more steeply than
// the roof over it cannot be built under it: the checks refuse it, whatever its skylights.
TEST_F(ZoneSpaces, TheChecksRefuseEveryRoofSpaceTheWriterRefuses) {
    struct Case {
        const char* what;
        double ceilingSlope, roofSlope; // degrees
        int shape;
        double width, height; // mm, of the skylight
        bool passesChecks, written;
    };
    const Case cases[] = {
        {"a skylight as large as a ceiling raked as its hip roof", 30.0, 30.0, 0, 5000.0, 4618.8, false,
         false},
        {"a skylight that leaves 0.014 m2 of that roof", 30.0, 30.0, 0, 5000.0, 4616.0, true, true},
        {"a skylight as large as the ceiling under a gable roof", 30.0, 30.0, 2, 5000.0, 4618.8, true, true},
        {"a skylight as large as a flat ceiling under a flat roof", 0.0, 0.0, 0, 5000.0, 4000.0, false,
         false},
        {"30 m2 of skylight in a ceiling raked at 60 degrees under a roof of 10", 60.0, 10.0, 0, 5000.0,
         6000.0, false, false},
        {"1 m2 of skylight in a ceiling raked at 60 degrees under a roof of 10", 60.0, 10.0, 0, 1000.0,
         1000.0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines_->clear();
        model_->ZoneCount = 0;
        const int z = addZone(0, 0, 5, 4, 1, "Lounge");
        shareFloor({z});
        shareCeiling({z});
        model_->ZoneCeilings(z).Slope = c.ceilingSlope;
        model_->ZoneRoofs(z).Slope = c.roofSlope;
        model_->ZoneRoofs(z).RoofShape = c.shape;
        TSkylightRec& sky = model_->ZoneSkylights(z, model_->AddSkylight(z).index);
        sky = TSkylightRec{};
        sky.Width = c.width;
        sky.Height = c.height;
        sky.Slope = c.roofSlope;
        sky.Furnishing = 1;
        const std::vector<ModelFault> faults = CheckForErrors(*model_);
        EXPECT_EQ(faults.empty(), c.passesChecks) << (faults.empty() ? "" : FaultMessage(faults.front()));
        bool written = true;
        try {
            writeAll();
        } catch (const ScratchError& e) {
            written = false;
            EXPECT_NE(std::string(e.what()).find("the roof space over zone 1 (Lounge)"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(written, c.written);
        EXPECT_TRUE(written || !faults.empty()) << "the checks let through a house the writer refuses";
    }
}

// The roof space's radiation link between roof and ceiling is the section of the lining its zone card
// gives: the dark one (127) with emittance 0.82, the reflective one (128) with 0.05.  The lining is the
// one the roof's insulation gives it, as the roof editor shows it, whatever gap code the roof record
// keeps beside it (a file edited by hand, a stored record's 0, codes past the editor's).  Zone 2 lies
// under the slab; the roof space takes zones 3 (air), 4 (underside of roof) and 5 (top of ceiling).
TEST_F(ZoneSpaces, TheRoofSpacesRadiationSectionFollowsTheLiningOfTheRoofsInsulation) {
    const int zone = addZone(0, 0, 5, 5);
    const struct {
        int insulation; // record of "RoofInsulation.DB"
        bool dark;
    } linings[] = {{1, true}, {2, false}, {6, false}, {7, true}}; // none, sarking, foil-faced, bulk
    for (const auto& lining : linings)
        for (const int code : {0, 1, 2, 7}) {
            SCOPED_TRACE("insulation " + std::to_string(lining.insulation) + ", gap code " +
                         std::to_string(code));
            lines_->clear();
            model_->ZoneRoofs(zone).Insulation = lining.insulation;
            model_->ZoneRoofs(zone).RoofGapCode = code;
            writeAll();
            ASSERT_EQ(model_->RoofSpaceGroupCount, 1);
            const auto space = cards(3, 0);
            ASSERT_EQ(space.size(), 1u);
            EXPECT_EQ(zoneField(space[0], 9), lining.dark ? "  0.82" : "  0.05");
            const int section = lining.dark ? 127 : 128;
            for (const int node : {4, 5}) {
                EXPECT_EQ(cards(node, section).size(), 1u) << "zone " << node;
                EXPECT_TRUE(cards(node, 255 - section).empty()) << "zone " << node;
            }
        }
}

TEST_F(ZoneSpaces, ACeilingWithLittleExposedAreaStillNamesARoofSpaceThatExists) {
    // 0.6 m2 of the lower zone's ceiling is not covered by the zone above.
    const int lower = addZone(0, 0, 2, 2, 1);
    const int upper = addZone(0, 0, 2, 1.7, 2);
    model_->CommonFloorArea(lower, upper) = model_->CommonFloorArea(upper, lower) = 3.4;
    writeAll();
    const auto ceiling = cards(lower, 91);
    ASSERT_EQ(ceiling.size(), 1u);
    EXPECT_EQ(field(ceiling[0], 1), "  0.60");
    EXPECT_EQ(model_->RoofSpaceGroupCount, 2);
    EXPECT_TRUE(cards(upper, 51).empty()); // the upper zone's floor lies all on the lower zone
    ASSERT_EQ(cards(upper, 71).size(), 1u);
    EXPECT_EQ(number(cards(upper, 71)[0], 3), static_cast<double>(lower));
    expectEveryNamedZoneHasACard();
}

TEST_F(ZoneSpaces, AFloorThatMeetsNoFloorSpaceFoundsNone) {
    const int veryOpen = addZone(0, 0, 5, 4);
    model_->ZoneExtFloors(veryOpen).Material = 2; // suspended timber
    model_->ZoneExtFloors(veryOpen).FloorVentilation = 0;
    const int neighbour = addZone(5, 0, 5, 4);
    model_->ZoneExtFloors(neighbour).Material = 6; // timber floor to a neighbour
    // A zone listing both in its shared list adds neither to its group.
    const int slab = addZone(10, 0, 5, 4);
    shareFloor({slab, veryOpen, neighbour});
    writeAll();
    ASSERT_EQ(model_->FloorSpaceGroupCount, 1);
    EXPECT_EQ(model_->FloorSpaceGroups(1).Zones(1), slab);
    EXPECT_EQ(model_->FloorSpaceGroups(1).Zones(2), 0);
    EXPECT_EQ(cards(veryOpen, 41).size(), 1u);
    EXPECT_EQ(cards(neighbour, 156).size(), 1u);
    EXPECT_EQ(cards(4, 81).size(), 1u);
    expectEveryNamedZoneHasACard();
}

// A slab on ground listed with a suspended floor does not stand over its under-floor space, nor does
// the suspended floor stand on the slab's ground: each founds a space of its own kind, whichever
// lists the other first.
TEST_F(ZoneSpaces, ASlabAndASuspendedFloorListedTogetherKeepSpacesOfTheirOwnKind) {
    for (const bool suspendedFirst : {true, false}) {
        SCOPED_TRACE(suspendedFirst ? "the suspended floor founds" : "the slab founds");
        if (!suspendedFirst) {
            TearDown();
            SetUp();
        }
        const int first = addZone(0, 0, 5, 4), second = addZone(5, 0, 5, 4);
        const int suspended = suspendedFirst ? first : second;
        const int slab = suspendedFirst ? second : first;
        model_->ZoneExtFloors(suspended).Material = 2; // suspended timber, enclosed space
        model_->ZoneExtFloors(suspended).FloorVentilation = 2;
        model_->ZoneExtFloors(suspended).UnderFloorHeight = 600.0;
        shareFloor({first, second});
        writeAll();
        ASSERT_EQ(model_->FloorSpaceGroupCount, 2);
        EXPECT_EQ(model_->FloorSpacePseudoCount, 4);
        for (int g = 1; g <= 2; ++g) {
            const TFloorSpaceGroupRec& group = model_->FloorSpaceGroups(g);
            EXPECT_EQ(group.Zones(2), 0) << "group " << g << " holds one zone";
            EXPECT_EQ(group.Kind, group.Zones(1) == slab ? 1 : 2);
            EXPECT_EQ(group.Area, 20.0);
        }
        // The pseudo zones follow the two real ones in the order their groups were founded: an
        // under-slab zone, and air, underside of floor and top of ground of the suspended floor.
        // Each floor card (51) names its own space, and each space has the one reversed floor (81)
        // of its own zone.
        const int underSlab = suspendedFirst ? 6 : 3;
        const int underside = suspendedFirst ? 4 : 5;
        for (const auto& [zone, space] : {std::pair{slab, underSlab}, std::pair{suspended, underside}}) {
            const auto floor = cards(zone, 51);
            ASSERT_EQ(floor.size(), 1u) << "zone " << zone;
            EXPECT_EQ(number(floor[0], 3), space) << "zone " << zone;
            const auto reverse = cards(space, 81);
            ASSERT_EQ(reverse.size(), 1u) << "space " << space;
            EXPECT_EQ(number(reverse[0], 3), zone) << "space " << space;
        }
        expectEveryNamedZoneHasACard();
    }
}

TEST_F(ZoneSpaces, OpenAndEnclosedSubfloorsTakeTheirVentilation) {
    const int open = addZone(0, 0, 5, 4);
    model_->ZoneExtFloors(open).Material = 2;
    model_->ZoneExtFloors(open).FloorVentilation = 1;
    const int enclosed = addZone(20, 0, 5, 4);
    model_->ZoneExtFloors(enclosed).Material = 2;
    model_->ZoneExtFloors(enclosed).FloorVentilation = 2;
    model_->ZoneExtFloors(enclosed).FloorVentArea = 4; // 6000 mm2 per metre, not 5000
    model_->ZoneExtFloors(enclosed).UnderFloorHeight = 500.0;
    writeAll();
    EXPECT_EQ(model_->FloorSpacePseudoCount, 6);
    // Open: zones 3 (air), 4 (underside of floor) and 5 (top of ground).
    const auto openSpace = cards(3, 0);
    ASSERT_EQ(openSpace.size(), 1u);
    EXPECT_EQ(zoneField(openSpace[0], 1), " 100.0"); // five times 20 m2
    EXPECT_EQ(zoneField(openSpace[0], 2), "  6.00");
    EXPECT_EQ(zoneField(openSpace[0], 3), "  2.50");
    EXPECT_EQ(zoneField(openSpace[0], 5), "SubFlA");
    EXPECT_TRUE(cards(3, 30).empty());
    EXPECT_EQ(number(cards(open, 51)[0], 3), 4.0);
    // Enclosed: 20 m2 by 0.5 m is 10 m3, perimeter 18 m.
    const auto enclosedSpace = cards(6, 0);
    ASSERT_EQ(enclosedSpace.size(), 1u);
    EXPECT_EQ(zoneField(enclosedSpace[0], 1), "  10.0");
    EXPECT_NEAR(std::stod(zoneField(enclosedSpace[0], 2)), 9.612e-5 * 18.0 * 6000.0 / 10.0, 0.006);
    EXPECT_NEAR(std::stod(zoneField(enclosedSpace[0], 3)), 3.046e-4 * 18.0 * 6000.0 * 0.74 / 10.0, 0.006);
    const auto walls = cards(6, 30);
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_EQ(field(walls[1], 2), "  4.00");
    EXPECT_EQ(field(walls[1], 3), "  2.00");
    EXPECT_EQ(field(walls[1], 4), "    90");
    // A non-reflective floor underside (GU 1, emittance 0.82) links to the ground through the
    // non-reflective radiation section; a foil underside (GU 0, 0.05) through the reflective one.
    EXPECT_EQ(zoneField(enclosedSpace[0], 9), "  0.82");
    EXPECT_EQ(cards(7, 123).size(), 1u);
    EXPECT_EQ(cards(8, 123).size(), 1u);
    expectEveryNamedZoneHasACard();

    lines_->clear();
    model_->ZoneExtFloors(enclosed).Insulation = 3; // reflective foil under the floor
    GroupFloorSpaces(*run_);
    WriteFloorSpaces(*run_);
    EXPECT_EQ(zoneField(cards(6, 0)[0], 9), "  0.05");
    EXPECT_EQ(cards(7, 124).size(), 1u);
    EXPECT_TRUE(cards(7, 123).empty());
    EXPECT_EQ(cards(8, 121).size(), 1u);
}

TEST_F(ZoneSpaces, GroupsWithoutGeometryAreRefusedNamingTheZone) {
    struct Case {
        const char* what;
        void (*spoil)(HouseModel&);
    };
    const Case cases[] = {
        {"a roof space larger than its extents", [](HouseModel& m) { m.Zones(1).FloorArea = 30.0; }},
        {"an enclosed subfloor of no height",
         [](HouseModel& m) {
             m.ZoneExtFloors(1).Material = 2;
             m.ZoneExtFloors(1).UnderFloorHeight = 0.0;
         }},
        {"a roof of 90 degrees", [](HouseModel& m) { m.ZoneRoofs(1).Slope = 90.0; }},
    };
    for (const Case& c : cases) {
        lines_->clear();
        model_->ZoneCount = 0;
        addZone(0, 0, 5, 4, 1, "Lounge");
        c.spoil(*model_);
        try {
            writeAll();
            ADD_FAILURE() << c.what << " was written";
        } catch (const ScratchError& e) {
            EXPECT_NE(std::string(e.what()).find("zone 1 (Lounge)"), std::string::npos) << e.what();
        }
    }
}

// One space more than the engine input holds is refused with a message that says what to change: the
// spaces that zones share, as the floor and ceiling editors let them share one.
TEST_F(ZoneSpaces, FiftyOneSpacesAreRefusedSayingHowZonesShareThem) {
    std::vector<int> zones;
    for (int i = 0; i < kMaxSpaceGroups + 1; ++i)
        zones.push_back(addZone(3.0 * (i % 10), 3.0 * (i / 10), 3, 3, 1, "Room " + std::to_string(i + 1)));
    const auto refusal = [&] {
        try {
            writeAll();
        } catch (const ScratchError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(
        refusal(),
        "Only 50 under-floor spaces can be modelled, and the floor of zone 51 (Room 51) would need the "
        "51st. Zones that share a space need only one: in the External Floor dialog of a zone, tick the "
        "zones under \"Zones Sharing the Same Floor Space\", or press \"Combine\".");
    // A zone's list holds 50 zones: the first 50 share one space, and zone 51 has its own.
    const std::vector<int> fifty(zones.begin(), zones.begin() + kMaxSpaceGroups);
    shareFloor(fifty);
    lines_->clear();
    EXPECT_EQ(
        refusal(),
        "Only 50 roof spaces can be modelled, and the ceiling of zone 51 (Room 51) would need the 51st. "
        "Zones that share a space need only one: in the Ceiling dialog of a zone, tick the zones under "
        "\"Zones Sharing the same Roof Space\", or press \"Combine\".");
    // As they say: shared so, the zones need two spaces of each kind, and are written.
    shareCeiling(fifty);
    lines_->clear();
    EXPECT_EQ(refusal(), "");
    EXPECT_EQ(model_->FloorSpaceGroupCount, 2);
    EXPECT_EQ(model_->RoofSpaceGroupCount, 2);
}

} // namespace
} // namespace zone_test
