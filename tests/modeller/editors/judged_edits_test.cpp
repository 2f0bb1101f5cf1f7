// Every element editor's change goes through the judge the program hands it, on OK, typed or pasted:
// a change that adds a fault is taken back whole, the fault is named and the editor stays open; a
// fault the house held already stops nothing.  The stand-in judge finds a fault zone 2 always holds,
// and one in zone 1 wherever its external floor, floor covering or ceiling between levels differs
// from the house as it started: what the judge finds, not which check finds it, is what is judged
// here (the simulate command's own checks are judged in the program's tests).
#include "modeller/editors/ext_floor_editor.h"
#include "modeller/editors/floor_cover_editor.h"
#include "modeller/editors/int_ceiling_editor.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace pelmora;

class JudgedEditsTest : public editor_test::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        zone_ = AddBoxZone(6.0, 5.0);
        other_ = AddBoxZone(4.0, 5.0, 6.0);
        // Zone 2's floor, covering and ceiling between levels differ from zone 1's, for a copy of them.
        model().ZoneExtFloors(other_).Insulation = 2;
        model().ZoneFloorCovers(other_).FloorCovering = 3;
        model().ZoneIntCeilings(other_).Insulation = 2;
        start_ = model();
        context().judge = [this](const HouseModel& house) {
            ElementFaults faults{{"zone 2", "Zone 2 holds an old fault."}};
            const bool changed = house.ZoneExtFloors(zone_) != start_.ZoneExtFloors(zone_) ||
                                 house.ZoneFloorCovers(zone_) != start_.ZoneFloorCovers(zone_) ||
                                 house.ZoneIntCeilings(zone_) != start_.ZoneIntCeilings(zone_);
            if (changed && judgesChanges_) faults.push_back({"zone 1", "Zone 1 changed."});
            return faults;
        };
    }
    bool zoneOneAsItStarted() {
        return model().ZoneExtFloors(zone_) == start_.ZoneExtFloors(zone_) &&
               model().ZoneFloorCovers(zone_) == start_.ZoneFloorCovers(zone_) &&
               model().ZoneIntCeilings(zone_) == start_.ZoneIntCeilings(zone_);
    }

    int zone_ = 0, other_ = 0;
    HouseModel start_;
    bool judgesChanges_ = true;
};

struct Edit {
    const char* what;
    // Opens an editor on zone 1, changes it (typed, or pasted from zone 2) and returns its OK.
    std::function<bool(JudgedEditsTest&, PlanSelection&, EditorContext&)> okAfterChange;
};

template <class Editor>
bool typed(PlanSelection& selection, EditorContext& context, int zone,
           const std::function<void(Editor&)>& change) {
    Editor e(context);
    selection.CurrentZone = zone;
    e.FormShow();
    change(e);
    const bool taken = e.OKSBClick();
    e.FormClose();
    return taken;
}

template <class Editor> bool pasted(PlanSelection& selection, EditorContext& context, int from, int to) {
    Editor e(context);
    selection.CurrentZone = from;
    e.FormShow();
    e.CopyButtonClick();
    e.CancelSBClick();
    e.FormClose();
    selection.CurrentZone = to;
    e.FormShow();
    e.PasteButtonClick();
    const bool taken = e.OKSBClick();
    e.FormClose();
    return taken;
}

TEST_F(JudgedEditsTest, EveryEditorsOKIsJudgedByTheFaultsItsChangeAdds) {
    const Edit edits[] = {
        {"external floor: insulation chosen",
         [](JudgedEditsTest&, PlanSelection& s, EditorContext& c) {
             return typed<ExtFloorEditor>(s, c, 1, [](ExtFloorEditor& e) { e.insulationtable.MoveTo(2); });
         }},
        {"external floor: pasted", [](JudgedEditsTest&, PlanSelection& s,
                                      EditorContext& c) { return pasted<ExtFloorEditor>(s, c, 2, 1); }},
        {"ceiling between levels: insulation chosen",
         [](JudgedEditsTest&, PlanSelection& s, EditorContext& c) {
             return typed<IntCeilingEditor>(s, c, 1,
                                            [](IntCeilingEditor& e) { e.insulationtable.MoveTo(2); });
         }},
        {"ceiling between levels: pasted",
         [](JudgedEditsTest&, PlanSelection& s, EditorContext& c) {
             return pasted<IntCeilingEditor>(s, c, 2, 1);
         }},
        {"floor covering: chosen",
         [](JudgedEditsTest&, PlanSelection& s, EditorContext& c) {
             return typed<FloorCoverEditor>(s, c, 1,
                                            [](FloorCoverEditor& e) { e.FloorCoverTable.MoveTo(3); });
         }},
        {"floor covering: pasted", [](JudgedEditsTest&, PlanSelection& s,
                                      EditorContext& c) { return pasted<FloorCoverEditor>(s, c, 2, 1); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        model() = start_;
        messages_.clear();
        judgesChanges_ = true;
        EXPECT_FALSE(edit.okAfterChange(*this, selection(), context()));
        EXPECT_EQ(messages_.informations(), std::vector<QString>{"Nothing was changed: Zone 1 changed."});
        EXPECT_TRUE(zoneOneAsItStarted()) << "taken back whole";

        // A change that adds no fault is taken, whatever fault the house holds.
        messages_.clear();
        judgesChanges_ = false;
        EXPECT_TRUE(edit.okAfterChange(*this, selection(), context()));
        EXPECT_TRUE(messages_.informations().empty());
        EXPECT_FALSE(zoneOneAsItStarted());
    }
}

} // namespace
