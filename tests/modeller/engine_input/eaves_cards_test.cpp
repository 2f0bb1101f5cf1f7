// The eaves over windows and doors as the pre-simulation pass measures them and the card file carries
// them, against the shading geometry worked by hand.
#include "writer_fixture.h"

#include "modeller/model/level_defaults.h"
#include "modeller/model/plan_view.h"
#include "modeller/model/presimulation_pass.h"

#include <string>
#include <vector>

namespace writer_test {
namespace {

using namespace pelmora;

class Yes : public StairwellQuestion {
  public:
    bool ConfirmStairwellDeletion(const std::string&) override { return true; }
    void ReportDeletedWindows(const std::string&) override {}
};

// The plan at 20 px/m.  A 6 m x 4 m room with its top-left corner 2 m from the plan's corner: its top
// wall runs from (40, 40) to (160, 40) px and faces the top of the plan.  The roof's edge steps along
// that wall: over its first 2.5 m the eave stands 0.45 m out (y = 31 px), over the rest 0.90 m out
// (y = 22 px); on the other sides it stands 0.6 m out.
//
// A window, first put 4.5 m along the top wall, is moved in its editor to 1.5 m: its centre is then
// (70, 40) px, and the normal up from there meets the eave 9 px = 0.45 m away.  A door moved the other
// way, from 1.5 m to 4.5 m, stands at (130, 40) px under the eave 18 px = 0.90 m away.  With a gap of
// 0.30 m between the window's head and its eave, the window's horizontal shading scheme on the card file
// is an eave of projection 0.45 and offset 0.30.
TEST_F(WriterTest, AnOpeningTakesTheEaveOverWhereItStandsNotWhereItWasDrawn) {
    SiteInAdelaide("Eaves", 1);
    HouseModel& m = *model_;
    const int z = AddBoxZone(6.0, 4.0, 2.0, 2.0);
    m.Zones(z).Heated = m.Zones(z).Cooled = true;
    const int window = AddWindow(z, 0, 4.5, 1.2, 1.2);
    m.WallWindows(z, 0, window).NodePoint = {130, 40}; // where it was drawn
    m.WallWindows(z, 0, window).Position = 1.5;        // where the editor put it
    m.WallWindows(z, 0, window).Offset = 0.30;
    const int door = m.AddDoor(z, 0).index;
    TDoorRec& d = m.WallDoors(z, 0, door);
    d = DefaultDoor(m, 1);
    d.NodePoint = {70, 40};
    d.Position = 4.5;
    const TPlanPoint eaves[] = {{28, 31}, {90, 31}, {90, 22}, {172, 22}, {172, 132}, {28, 132}};
    m.EavesDefined(1) = true;
    m.Eaves(1).Count = 6;
    for (int k = 0; k < 6; ++k) m.Eaves(1).Points(k) = m.EavesNodes(1, k) = eaves[k];

    SilentPlanView view;
    Yes yes;
    ASSERT_FALSE(ScratchCalcs(m, view, yes));
    EXPECT_NEAR(m.WallWindows(z, 0, window).EavesDepth, 0.45, 1e-9);
    EXPECT_NEAR(m.WallDoors(z, 0, door).EavesDepth, 0.90, 1e-9);
    EXPECT_NEAR(m.Walls(z, 0).EavesDepth, 0.90, 1e-9) << "the wall's middle, 3 m along it";

    WriteScratchFile(*scratch_);
    const std::vector<std::string> lines = ReadCardLines(root_ / "SCRATCH");
    // The window card follows the windows' header; its HSSch1 is the field in columns 27-32.
    std::string windowCard;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].starts_with("C       Height Width  AzimHSSch1")) windowCard = lines[i + 1];
    ASSERT_GE(windowCard.size(), 32u) << "no window card";
    const int scheme = std::stoi(windowCard.substr(26, 6));
    std::string schemeCard;
    for (const std::string& line : lines)
        if (line.starts_with(" 1 20") && line.size() >= 20 && std::stoi(line.substr(5, 3)) == scheme)
            schemeCard = line;
    ASSERT_FALSE(schemeCard.empty()) << "no horizontal shading scheme " << scheme;
    EXPECT_EQ(schemeCard.substr(8, 12), "  0.45  0.30") << schemeCard;
}

} // namespace
} // namespace writer_test
