/*
 * PlanEditor turns tool presses, clicks and pointer moves on the plan into changes of the house
 * model: zone and eaves outlines, internal walls, nodes, windows, doors, skylights, stairwells,
 * deletions, and picks that can start a drag. Press keeps one tool down per group and calls that
 * tool's handler; MouseDown sends a click to the tool that is down, or else to pick. An edit that
 * Judge can weigh keeps a copy of the model (beginEdit), and finishEdit or undoneByJudge puts that
 * copy back when the edit adds element faults. Work in progress is drawn by the view in inverting
 * mode, so the rubber band and the node boxes are drawn a second time to erase them; bandShown_
 * and its ends remember the band now on screen. The plan_editor_text functions build the texts
 * shown to the user.
 */
#include "modeller/plan/plan_editor.h"

#include "common/rounding.h"
#include "modeller/editors/door_editor.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/element_fit.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/plan_operations.h"
#include "modeller/model/wall_values.h"
#include "modeller/model/zone_removal.h"
#include "modeller/plan/plan_dialogs.h"
#include "modeller/platform/box_limits.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pelmora {

namespace {

// The comparison is strict, so a hit lies in a 9 by 9 pixel square: for a click at (10,10), a node
// at (14,6) is hit and a node at (15,10) is not.
constexpr int kPickTolerance = 5;         // px: a hit lies closer than this on both axes
// Unlike kPickTolerance this bound is inclusive (closesOutline uses <=), so the square is 11 by 11
// pixels around the first point.
constexpr int kCloseTolerance = 5;        // px: a click this near the first point closes an outline
constexpr int kOutlineBandWidth = 2;      // px
constexpr int kIntWallBandWidth = 3;      // px
// Press clears the down flags of the pressed tool's group only: tool indices 0 to 3, or 4 to the
// end of down_.
constexpr std::size_t kGroupSize = 4;     // tools of the first group; the rest form the second
// The colour that DrawWork, placeOutlinePoint, internalWallClick and NewWindow/NewDoor pass to the
// view's DrawBox for a box that is not selected.
constexpr std::int32_t kWhite = 0xFFFFFF; // an unselected node box
// The narrowest window and door (mm): a wall with less room left takes none.
constexpr double kLeastWindowWidth = platform::LimitsOf(platform::Box::WindowWidth).min;
constexpr double kLeastDoorWidth = platform::LimitsOf(platform::Box::DoorWidth).min;

// Both axes must be within tolerance: a Chebyshev-style square test, not a distance on the
// diagonal.
bool withinPick(TPlanPoint click, TPlanPoint p) {
    return std::abs(click.X - p.X) < kPickTolerance && std::abs(click.Y - p.Y) < kPickTolerance;
}

// The sign of the turn from a to b to c: 1 to one side, -1 to the other, 0 when they lie on a line.
int turn(TPlanPoint a, TPlanPoint b, TPlanPoint c) {
    // The cross product is taken in 64 bits because the product of two pixel differences may not
    // fit in an int. For a=(0,0), b=(10,0), c=(0,5): 10*5 - 0*0 = 50, so the turn is 1.
    const std::int64_t cross = static_cast<std::int64_t>(b.X - a.X) * (c.Y - a.Y) -
                               static_cast<std::int64_t>(b.Y - a.Y) * (c.X - a.X);
    // Each comparison gives 0 or 1, so the difference is the sign: 1, -1 or 0.
    return (cross > 0) - (cross < 0);
}

// True when p, on the line through a and b, lies within the segment's box.
bool withinSegment(TPlanPoint p, TPlanPoint a, TPlanPoint b) {
    // Only a box test: it is right for "on the segment" only because its callers use it when the
    // point is already known to be on the line (turn is 0).
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// True when the segments ab and cd cross or touch.
bool segmentsMeet(TPlanPoint a, TPlanPoint b, TPlanPoint c, TPlanPoint d) {
    // d1 and d2 tell on which side of cd the ends a and b lie; d3 and d4 tell the same for c and d
    // against ab.
    const int d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
    // Each segment's ends lie strictly on opposite sides of the other: a proper crossing.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    // The cases where one end lies on the other segment's line: touching at an end, or collinear
    // segments that overlap, are counted as meeting.
    return (d1 == 0 && withinSegment(a, c, d)) || (d2 == 0 && withinSegment(b, c, d)) ||
           (d3 == 0 && withinSegment(c, a, b)) || (d4 == 0 && withinSegment(d, a, b));
}

// True when the edge from b to c runs straight back along the edge from a to b.
bool turnsBack(TPlanPoint a, TPlanPoint b, TPlanPoint c) {
    // A negative dot product with a zero turn means c lies back towards a. For a=(0,0), b=(10,0),
    // c=(4,0): along = 10*(-6) = -60, so the edge turns back; with c=(14,0) along is 40 and the
    // outline goes straight on.
    const std::int64_t along = static_cast<std::int64_t>(b.X - a.X) * (c.X - b.X) +
                               static_cast<std::int64_t>(b.Y - a.Y) * (c.Y - b.Y);
    return turn(a, b, c) == 0 && along < 0;
}

// True when the closed outline through the `count` points crosses or touches itself: two edges that
// do not follow each other meet (cross, touch or overlap), or an edge turns straight back along the
// one before it.  Such an outline encloses no floor that one zone could have.
bool outlineCrossesItself(const HouseModel& model, int zone, int count) {
    // Indices wrap modulo count, so point(count) is node 0 and the closing edge is included; count
    // must be at least 1.
    const auto point = [&](int k) { return model.ZoneNodes(zone, k % count); };
    for (int i = 0; i < count; ++i) {
        const TPlanPoint a = point(i), b = point(i + 1);
        // point(i + 2) wraps too, so the turn at the last node and at node 0 are checked as well.
        if (turnsBack(a, b, point(i + 2))) return true;
        // Starting at i + 2 skips the edge that follows edge i; with j above i each pair of edges
        // is tested once.
        for (int j = i + 2; j < count; ++j) {
            // For count 4 the pairs tested are (0,2) and (1,3): i=0 skips j=3, its neighbour
            // across the wrap, and i=2 has no j left.
            if (i == 0 && j == count - 1) continue; // the last edge follows on to the first
            if (segmentsMeet(a, b, point(j), point(j + 1))) return true;
        }
    }
    return false;
}

// True when the edge from the open outline's last point (index `lastNode`) to q would cross, touch or
// overlap an earlier edge, or turn straight back along the last one.  An outline kept free of that at
// every point can always be drawn on and closed.
bool newEdgeMeetsOutline(const HouseModel& model, int zone, int lastNode, TPlanPoint q) {
    // The new edge runs from p, the open outline's last point, to the candidate q.
    const TPlanPoint p = model.ZoneNodes(zone, lastNode);
    // With no point before p, there is no edge for the new one to turn back along.
    if (lastNode >= 1 && turnsBack(model.ZoneNodes(zone, lastNode - 1), p, q)) return true;
    // Edges up to the one ending at lastNode - 1 are tested; the edge that ends at p is its
    // neighbour and is covered by turnsBack. For lastNode 3 the edges 0-1 and 1-2 are tested.
    for (int k = 0; k + 1 < lastNode; ++k)
        if (segmentsMeet(model.ZoneNodes(zone, k), model.ZoneNodes(zone, k + 1), p, q)) return true;
    return false;
}

// printf-style formatting into a fixed buffer; snprintf cuts the text to 63 characters, which is
// ample for the formats used here.
std::string fixed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string str(std::string_view text) {
    return std::string(text);
}

std::string number(int n) {
    return std::to_string(n);
}

} // namespace

namespace plan_editor_text {

namespace {
// Shared by the window and door texts: the limit and the noun are the only things that differ.
std::string nodeKeepsOpenings(int limit, std::string_view openings) {
    return "The node cannot be deleted: its two walls together would have more than " +
           std::to_string(limit) + " " + std::string(openings);
}
} // namespace

std::string NodeKeepsWindows() {
    return nodeKeepsOpenings(kMaxWindowsPerWall, "windows");
}

std::string NodeKeepsDoors() {
    return nodeKeepsOpenings(kMaxDoorsPerWall, "doors");
}

// The wall number is shown one-based (m.wall + 1). The second opening is named only for an Over
// fault, and its wall and zone only when they differ from the first opening's.
std::string OverlappingText(const MisplacedOpening& m) {
    const WallNeighbour& o = m.fault.other;
    std::string text = "Overlapping, " + OpeningName(m.opening) + " of wall " + std::to_string(m.wall + 1) +
                       " of zone " + std::to_string(m.zone);
    if (m.fault.kind != PlacementFault::Kind::Over) return text;
    text += " and " + OpeningName(o.opening);
    if (o.zone != m.zone || o.wall != m.wall)
        text += " of wall " + std::to_string(o.wall + 1) + " of zone " + std::to_string(o.zone);
    return text;
}

// The span is held in millimetres and shown in metres, hence the division by 1000.
std::string NodeInsideOpening(int zone, int wall, WallOpening opening, WallSpan span) {
    return "A node cannot stand inside " + OpeningName(opening) + " of wall " + std::to_string(wall + 1) +
           " of zone " + std::to_string(zone) + " (" + common::fixedText(span.from / 1000.0, 0, 2) + " to " +
           common::fixedText(span.to / 1000.0, 0, 2) + " m along the wall): it would cut it in two.";
}

std::string OpeningsMovedBackText(const std::vector<MovedOpening>& moved) {
    const auto metres = [](double mm) { return common::fixedText(mm / 1000.0, 0, 2); };
    std::string text(kOpeningsMovedBack);
    for (const MovedOpening& m : moved) {
        // The move is the distance between the old and new midpoints: (from+to)/2 each. For was
        // 1000..2000 mm and now 1200..2200 mm: |3400 - 3000| / 2 = 200 mm.
        const double by = std::fabs((m.now.from + m.now.to) - (m.was.span.from + m.was.span.to)) / 2.0; // mm
        text += "\n" + OpeningName(m.was.opening) + " of wall " + std::to_string(m.was.wall + 1) +
                " of zone " + std::to_string(m.was.zone) + ", by " + metres(by) + " m: it now stands from " +
                metres(m.now.from) + " to " + metres(m.now.to) + " m along the wall";
    }
    return text;
}

std::string ZoneDeletionQuestion(int zone, const std::string& name) {
    // An empty name adds nothing, so no empty parentheses appear.
    const std::string named = name.empty() ? "" : " (" + name + ")";
    return "Delete Zone " + std::to_string(zone) + named + " with its walls, openings and stairwells?";
}

} // namespace plan_editor_text

PlanEditor::PlanEditor(HouseModel& model, PlanSelection& selection, const PlanScale& scale,
                       PlanEditorView& view)
    : model_(model), selection_(selection), scale_(scale), view_(view) {
    // -1 marks an empty slot: internalWallClick skips entries not above zero when it compares the
    // two clicks' zones.
    HitZones.fill(-1);
    FirstClickZones.fill(-1);
    SecondClickZones.fill(-1);
    // Bounds as ZoneNodes is indexed (zones from 1, nodes from 0), so the whole-array copies taken
    // at a pick fit.
    DragStartNodes.allocate(1, kMaxZones, 0, kMaxWallIndex);
}

// ---- Helpers -----------------------------------------------------------------------------------

int PlanEditor::Snap(int v) const {
    // A step of zero or less turns snapping off. With step 10: 25 gives 2.5, which rounds half to
    // even to 2, so 20; 35 gives 3.5, rounded to 4, so 40.
    const int step = scale_.SnapStep;
    if (step <= 0) return v;
    return static_cast<int>(common::roundHalfEvenToInt(static_cast<double>(v) / step)) * step;
}

double PlanEditor::pixelsPerMetre() const {
    return PixelsPerMetre(model_);
}

void PlanEditor::clearResults() {
    // Any edit marks the computed results as out of date.
    model_.ResultsCurrent = false;
}

void PlanEditor::beginEdit() {
    // An earlier snapshot and its per-edit state are dropped first, so only one edit at a time is
    // judged.
    endEdit();
    editStart_ = std::make_unique<HouseModel>(model_);
}

void PlanEditor::putBackEditStart() {
    if (!editStart_) return;
    // The areas are read before the model is replaced, to tell which zones the putting back
    // changes.
    std::vector<double> areas; // m2, of the zones as the edit left them
    for (int z = 1; z <= model_.ZoneCount; ++z) areas.push_back(model_.Zones(z).FloorArea);
    model_ = *editStart_;
    // Only zone numbers present in both versions are compared; the view is told the restored area
    // of each zone that differs.
    for (int z = 1; z <= model_.ZoneCount && z <= static_cast<int>(areas.size()); ++z)
        if (model_.Zones(z).FloorArea != areas[static_cast<std::size_t>(z - 1)])
            view_.ShowZoneArea(ZoneAreaText(model_, z));
}

bool PlanEditor::undoneByJudge(std::string_view undone, bool changed) {
    // Nothing is judged without a snapshot, without a change, or when no Judge is set; false then
    // means the edit stands.
    if (!editStart_ || !changed || !Judge) return false;
    // Only faults new since the snapshot count, so a house that already held faults does not block
    // every edit.
    const ElementFaults added = FaultsAddedBy(*editStart_, model_, Judge);
    if (added.empty()) return false;
    putBackEditStart();
    // Read before endEdit clears it. A zone being closed was added at its first outline point with
    // no nodes counted, and the snapshot was taken just before the close, so the restored model
    // still holds that empty slot; it is discarded here.
    const int drawnZone = closedZone_;
    endEdit();
    if (drawnZone != 0 && drawnZone <= model_.ZoneCount) DiscardZone(model_, view_, drawnZone);
    // Nothing stays on the pointer after the edit is put back.
    NodeTied = false;
    view_.DeselectAll();
    view_.Beep();
    view_.ShowStatus(str(undone));
    view_.RestoreAll();
    view_.Inform(RefusalOf(str(undone) + ": ", added));
    return true;
}

void PlanEditor::endEdit() {
    // Clears every piece of per-edit state together, so the next beginEdit starts afresh.
    editStart_.reset();
    closedZone_ = 0;
    editMoved_ = false;
    removedWindows_.clear();
    movedOpenings_.clear();
}

bool PlanEditor::finishEdit(std::string_view undone, bool changed) {
    // Judged first, while the snapshot still exists; endEdit follows in both outcomes.
    const bool undoneNow = undoneByJudge(undone, changed);
    endEdit();
    return undoneNow;
}

void PlanEditor::setDown(PlanTool tool, bool down) {
    down_[index(tool)] = down;
}

// Node boxes show only in edit mode; outside it only the flags are cleared.
void PlanEditor::deselectAndDrawNodes() {
    if (view_.InEditMode())
        view_.DeselectAndDrawAllNodes(model_.CurrentLevel);
    else
        view_.DeselectAll();
}

bool PlanEditor::workShown() const {
    // True while an outline, an eaves outline or an internal wall's first end is on screen;
    // callers read it before changing tool state, to know whether a full redraw is needed
    // afterwards.
    return (NewZoneArmed && OutlineLastNode >= 0) || (IsDown(PlanTool::DrawEaves) && EavesLastNode >= 0) ||
           (IsDown(PlanTool::InsertInternalWall) && selection_.IntWallStarted);
}

void PlanEditor::DrawWork() {
    // Draws the bands between consecutive points and a box at each point; the closing edge is not
    // drawn because the outline is still open. pointAt lets zone and eaves outlines share this.
    const auto outline = [this](int lastNode, auto pointAt) {
        for (int k = 0; k <= lastNode; ++k) {
            if (k > 0) view_.DrawRubberBand(pointAt(k - 1), pointAt(k), kOutlineBandWidth);
            view_.DrawBox(pointAt(k), kWhite);
        }
    };
    // outlineZone_ is set only once startOutlineZone has run, so a zero here means no slot holds
    // the points yet.
    if (NewZoneArmed && OutlineLastNode >= 0 && outlineZone_ != 0)
        outline(OutlineLastNode, [this](int k) { return model_.ZoneNodes(outlineZone_, k); });
    if (IsDown(PlanTool::DrawEaves) && EavesLastNode >= 0)
        outline(EavesLastNode, [this](int k) { return model_.EavesNodes(model_.CurrentLevel, k); });
    if (IsDown(PlanTool::InsertInternalWall) && selection_.IntWallStarted)
        view_.DrawBox(NewIntWallStart, kWhite);
    // The band is drawn again from its saved ends, so the inverting draw matches the one a later
    // MouseMove erases.
    if (bandShown_) view_.DrawRubberBand(bandFrom_, bandTo_, bandWidth_);
}

// ---- Tool buttons ------------------------------------------------------------------------------

void PlanEditor::Press(PlanTool tool) {
    // Taken before dropOutline and the flag changes, which alter what workShown reports.
    const bool hadWork = workShown();
    // Another tool, or a new zone, ends the outline being drawn.
    if (NewZoneArmed) dropOutline();
    // The new-zone tool always goes down, so pressing it again starts a fresh outline; every other
    // tool toggles.
    const bool down = tool == PlanTool::DrawNewZone || !IsDown(tool);
    // For an index of 2 the flags 0 to 3 are cleared; for 6 the flags from 4 to the end.
    const std::size_t first = index(tool) < kGroupSize ? 0 : kGroupSize;
    const std::size_t last = index(tool) < kGroupSize ? kGroupSize : down_.size();
    for (std::size_t i = first; i < last; ++i) down_[i] = false;
    setDown(tool, down);
    // State of a tool that is now up is dropped, so a later press starts it from its first click.
    if (!IsDown(PlanTool::InsertInternalWall)) selection_.IntWallStarted = false;
    if (!IsDown(PlanTool::DrawEaves)) EavesLastNode = -1;
    bandShown_ = false;
    // The erased work is removed by a full redraw, not by drawing it again.
    if (hadWork) view_.RestoreAll();
    view_.ToolsChanged();
    switch (tool) {
    case PlanTool::InsertDoor:
        SBInsertDoorClick();
        break;
    case PlanTool::InsertInternalWall:
        SBInsertInternalWallClick();
        break;
    case PlanTool::InsertWindow:
        SBInsertWindowClick();
        break;
    case PlanTool::DeleteEaves:
        SBdeleteEavesClick();
        break;
    case PlanTool::InsertSkylight:
        SBInsertSkylightClick();
        break;
    case PlanTool::StairWell:
        StairWellSBClick();
        break;
    case PlanTool::DrawNewZone:
        SBDrawNewZoneClick();
        break;
    case PlanTool::DrawEaves:
        SBDrawEavesClick();
        break;
    case PlanTool::PlusNode:
        SBPlusNodeClick();
        break;
    }
}

void PlanEditor::SBDrawNewZoneClick() {
    clearResults();
    // At the zone limit the tool pops back up and nothing else changes.
    if (model_.ZoneCount >= kMaxZones) {
        view_.Beep();
        view_.ShowStatus(str(limit_text::kZones));
        setDown(PlanTool::DrawNewZone, false);
        view_.ToolsChanged();
        return;
    }
    deselectAndDrawNodes();
    // The dialog runs for the next zone number; NewZoneRecord is then read from that slot.
    selection_.CurrentZone = model_.ZoneCount + 1;
    NewZoneArmed = Dialogs && Dialogs->NewZoneForm();
    if (NewZoneArmed) {
        NewZoneRecord = model_.Zones(selection_.CurrentZone);
        NewZoneRecord.Name = cutToLength(NewZoneRecord.Name, kZoneNameLength);
        OutlineLastNode = -1;
    }
    // Zones of zero floor area are removed. Going down from the highest number means a removal
    // shifts only zones already visited.
    for (int z = model_.ZoneCount; z >= 1; --z)
        if (model_.Zones(z).FloorArea == 0.0) DiscardZone(model_, view_, z);
    view_.RestoreAll();
    if (!NewZoneArmed) {
        setDown(PlanTool::DrawNewZone, false);
        view_.ToolsChanged();
    }
}

void PlanEditor::SBDrawEavesClick() {
    clearResults();
    // A level holds one eaves outline: with one defined the tool pops up at once.
    if (model_.EavesDefined(model_.CurrentLevel)) {
        setDown(PlanTool::DrawEaves, false);
        view_.ToolsChanged();
        return;
    }
    // -1 means no point placed yet; the next click starts the outline.
    EavesLastNode = -1;
}

void PlanEditor::SBdeleteEavesClick() {
    clearResults();
    const int level = model_.CurrentLevel;
    if (model_.EavesDefined(level)) {
        model_.EavesDefined(level) = false; // the points stay until the next outline overwrites them
        view_.RestoreAll();
    }
    setDown(PlanTool::DeleteEaves, false);
    view_.ToolsChanged();
}

void PlanEditor::SBInsertInternalWallClick() {
    clearResults();
    // Hits of an earlier, unfinished wall are dropped with its start.
    HitZones.fill(-1);
    selection_.IntWallStarted = false;
    view_.ShowStatus(IsDown(PlanTool::InsertInternalWall) ? str(plan_editor_text::kInsertInternalWall) : "");
}

void PlanEditor::SBInsertWindowClick() {
    clearResults();
    view_.ShowStatus(IsDown(PlanTool::InsertWindow) ? str(plan_editor_text::kInsertWindow) : "");
    view_.RestoreAll();
}

void PlanEditor::SBInsertDoorClick() {
    clearResults();
    view_.ShowStatus(IsDown(PlanTool::InsertDoor) ? str(plan_editor_text::kInsertDoor) : "");
    view_.RestoreAll();
}

void PlanEditor::SBInsertSkylightClick() {
    clearResults();
    view_.ShowStatus(IsDown(PlanTool::InsertSkylight) ? str(plan_editor_text::kInsertSkylight) : "");
}

void PlanEditor::StairWellSBClick() {
    clearResults();
    view_.ShowStatus(IsDown(PlanTool::StairWell) ? str(plan_editor_text::kInsertStairwell) : "");
}

void PlanEditor::SBPlusNodeClick() {
    clearResults();
    deselectAndDrawNodes();
    AddNodeArmed = true;
}

void PlanEditor::MoveFreeClick() {
    // The two move modes exclude each other; MouseMove and dragMove read them.
    MoveUnrestricted = true;
    MoveRestricted = false;
}

void PlanEditor::Move090Click() {
    MoveUnrestricted = false;
    MoveRestricted = true;
}

void PlanEditor::ReleaseSBClick() {
    // Nodes on the pointer are released where they stand, over another zone or not, and their move
    // ends there as a drag's does.
    const bool tied = NodeTied;
    // Cleared before anything else, so the nodes leave the pointer whatever the outcome.
    NodeTied = false;
    // With nothing tied, or no snapshot to judge by, there is no move to end.
    if (!tied || !editStart_) {
        endEdit();
        return;
    }
    // A node drag is first checked against its start positions; when that undoes the move the
    // press ends there.
    if (NodeDragging && undoMoveThatMisplacesOpenings(DragStartNodes)) return;
    endChange(plan_editor_text::kMoveUndone, NodeDragging, false);
}

void PlanEditor::dropOutline() {
    // The half-drawn outline is not judged: the snapshot is simply dropped.
    endEdit();
    NewZoneArmed = false;
    OutlineLastNode = -1;
    bandShown_ = false;
    setDown(PlanTool::DrawNewZone, false);
    const int zone = outlineZone_;
    // With outlineZone_ cleared first, a ZoneDiscarded call for this zone returns at once instead
    // of dropping the outline again.
    outlineZone_ = 0;
    if (zone != 0) DiscardZone(model_, view_, zone);
}

void PlanEditor::AbandonOutline() {
    // Nothing happens when no outline is armed.
    if (!NewZoneArmed) return;
    const bool hadWork = workShown();
    dropOutline();
    if (hadWork) view_.RestoreAll();
    view_.ToolsChanged();
}

void PlanEditor::StopDrawing() {
    const bool hadWork = workShown();
    if (NewZoneArmed) dropOutline();
    if (EavesLastNode >= 0) {
        EavesLastNode = -1;
        setDown(PlanTool::DrawEaves, false);
    }
    selection_.IntWallStarted = false;
    bandShown_ = false;
    if (hadWork) view_.RestoreAll();
    view_.ToolsChanged();
}

void PlanEditor::ZoneDiscarded(int zone) {
    if (outlineZone_ == 0) return;
    // A removal below shifts the outline's zone number down by one: outline zone 5 becomes 4 when
    // zone 3 goes.
    if (zone < outlineZone_) {
        --outlineZone_;
        return;
    }
    if (zone != outlineZone_) return;
    // Whoever removes the zone being drawn (Refresh Screen, a new house) ends its outline.
    outlineZone_ = 0;
    dropOutline();
    view_.ToolsChanged();
}

// ---- Clicks ------------------------------------------------------------------------------------

void PlanEditor::MouseDown(TPlanPoint p, MouseButton button, ShiftState shift) {
    // The measure takes the next two clicks and no tool sees them; the first records the start.
    if (MeasureArmed) {
        MeasureFrom = p;
        MeasureArmed = false;
        MeasureSecond = true;
        return;
    }
    if (MeasureSecond) {
        MeasureTo = p;
        MeasureSecond = false;
        // The pixel distance is turned into metres at the model's scale.
        MeasuredLength = Distance(MeasureFrom, MeasureTo) / pixelsPerMetre();
        return;
    }
    view_.ShowStatus("");
    // The left button is recorded for the drag code, which runs after this click.
    LeftButtonDown = button == MouseButton::Left;
    // The first matching tool takes the click, in this order; only when no tool is down is the
    // click a pick.
    if (IsDown(PlanTool::DrawEaves))
        eavesOutlineClick(p);
    else if (NewZoneArmed)
        zoneOutlineClick(p);
    else if (IsDown(PlanTool::InsertInternalWall))
        internalWallClick(p);
    else if (AddNodeArmed && IsDown(PlanTool::PlusNode))
        NewNode(p);
    else if (IsDown(PlanTool::InsertWindow))
        NewWindow(p);
    else if (IsDown(PlanTool::InsertDoor))
        NewDoor(p);
    else if (IsDown(PlanTool::InsertSkylight))
        skylightClick(p);
    else if (IsDown(PlanTool::StairWell))
        stairwellClick(p);
    else {
        // A pick may begin a drag: the house is kept as it stands, to judge the drag by when it ends.
        // Nodes still on the pointer after an overlap go on with the drag begun before.
        if (!NodeTied || !editStart_) beginEdit();
        pick(p, button, shift);
    }
}

bool PlanEditor::closesOutline(TPlanPoint first, int lastNode) const {
    // Measured from CursorPoint, the band's snapped and possibly restricted end, not from the raw
    // click. An outline needs at least three points (lastNode 2) to close. With the first point at
    // (100,100) and the cursor at (104,95): 4 and 5 are within 5, so it closes.
    return lastNode >= 2 && std::abs(CursorPoint.X - first.X) <= kCloseTolerance &&
           std::abs(CursorPoint.Y - first.Y) <= kCloseTolerance;
}

// The rubber band's end becomes the next point of an outline whose last point is `last`.  A second
// click on the last point adds nothing, and a full outline refuses another point.
bool PlanEditor::placeOutlinePoint(int& lastNode, TPlanPoint last, int capacity, std::string_view limit) {
    // A second click on the last point places nothing and shows nothing.
    if (lastNode >= 0 && CursorPoint == last) return false;
    // lastNode is an index, so with capacity N the refusal comes when lastNode is already N - 1.
    if (lastNode + 1 >= capacity) {
        view_.Beep();
        view_.ShowStatus(str(limit));
        return false;
    }
    ++lastNode;
    // The first point keeps the AnchorPoint that the caller set to the snapped click; later points
    // take the band's end, which becomes the anchor of the next band.
    if (lastNode > 0) AnchorPoint = CursorPoint;
    // The band drawn to this point stays on the plan as the outline's edge.
    bandShown_ = false;
    view_.DrawBox(AnchorPoint, kWhite);
    return true;
}

// The first point of a zone outline gives the zone its slot: the next zone number, with the values
// the new-zone dialog chose and nothing of what the slot held before.
bool PlanEditor::startOutlineZone() {
    // The slot is taken at the first click, so the points have somewhere to go while the outline
    // is open.
    const AddResult added = model_.AddZone();
    if (!added) {
        view_.Beep();
        view_.ShowStatus(str(added.refusal));
        AbandonOutline();
        return false;
    }
    outlineZone_ = added.index;
    TZoneRec& zone = model_.Zones(outlineZone_);
    // The whole record comes from the dialog's values, then the counts are reset, so nothing the
    // slot or the dialog held as counts survives.
    zone = NewZoneRecord;
    zone.NodeCount = 0; // the outline counts its points until it closes
    zone.Level = model_.CurrentLevel;
    zone.FloorArea = 0.0;
    zone.IntWallCount = 0;
    zone.SkylightCount = 0;
    zone.StairDownCount = 0;
    zone.StairUpCount = 0;
    return true;
}

void PlanEditor::zoneOutlineClick(TPlanPoint p) {
    if (OutlineLastNode == -1) {
        if (!startOutlineZone()) return;
        // The first point is the snapped click; anchor and cursor start there so the band grows
        // from it.
        AnchorPoint = CursorPoint = snapped(p);
    }
    const int z = outlineZone_;
    selection_.CurrentZone = z;
    // The close test comes before any point is added, so a click near the first point closes
    // instead of placing a point.
    if (closesOutline(model_.ZoneNodes(z, 0), OutlineLastNode)) {
        // The open outline is plain, so only the closing edge can cross it: the outline stays open
        // and the user goes on drawing from its last point.
        if (outlineCrossesItself(model_, z, OutlineLastNode + 1)) {
            view_.Beep();
            view_.ShowStatus(str(plan_editor_text::kClosingEdgeCrosses));
            return;
        }
        // The snapshot holds the zone with no nodes counted, so Judge weighs the closed zone
        // against a house without it.
        beginEdit();
        closedZone_ = z;
        closeZoneOutline();
        return;
    }
    const TPlanPoint last = OutlineLastNode >= 0 ? model_.ZoneNodes(z, OutlineLastNode) : TPlanPoint{};
    // A point whose edge would cross the outline drawn so far is refused; the last point stays the
    // one to go on from.
    if (OutlineLastNode >= 0 && CursorPoint != last &&
        newEdgeMeetsOutline(model_, z, OutlineLastNode, CursorPoint)) {
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kOutlinePointCrosses));
        return;
    }
    // Points are written to the zone's node array as they are placed, while NodeCount stays 0
    // until the close.
    if (placeOutlinePoint(OutlineLastNode, last, kMaxNodes, limit_text::kNodes))
        model_.ZoneNodes(z, OutlineLastNode) = AnchorPoint;
}

void PlanEditor::closeZoneOutline() {
    const int z = outlineZone_;
    const int count = OutlineLastNode + 1;
    // Tool state is reset first, so the tool is already up when the view redraws below.
    NewZoneArmed = false;
    ZoneJustClosed = true;
    OutlineLastNode = -1;
    outlineZone_ = 0;
    bandShown_ = false;
    setDown(PlanTool::DrawNewZone, false);
    view_.ToolsChanged();

    TZoneRec& zone = model_.Zones(z);
    zone.NodeCount = count;
    // Twice the signed area in screen coordinates (y down): not negative means anticlockwise on the
    // screen, and the points after the first are turned round so the outline runs clockwise.
    double s = 0.0;
    for (int i = 0; i < count; ++i) {
        const TPlanPoint a = model_.ZoneNodes(z, i);
        const TPlanPoint b = model_.ZoneNodes(z, (i + 1) % count);
        s += (static_cast<double>(a.Y) + b.Y) * (static_cast<double>(b.X) - a.X);
    }
    if (s >= 0.0)
        for (int i = 1, j = count - 1; i < j; ++i, --j)
            std::swap(model_.ZoneNodes(z, i), model_.ZoneNodes(z, j));
    // Each wall starts empty, at its own node, with its node unselected: wall w runs from node w.
    for (int w = 0; w < count; ++w) {
        model_.Walls(z, w) = TWallRec{};
        model_.Walls(z, w).Start = model_.ZoneNodes(z, w);
        selection_.NodeSelected(z, w) = false;
    }
    // The floor area is computed first, so AllocateZoneProperties sees it.
    zone.FloorArea = Area(model_, z);
    AllocateZoneProperties(model_, z);
    view_.RestoreAll();
    // On overlap, in edit mode, node 0 is shown selected: the boxes are drawn once to erase them
    // and once more after the flag is set.
    if (OverLapArea() && view_.InEditMode()) {
        view_.DrawAllZoneNodes(z);
        selection_.NodeSelected(z, 0) = true;
        view_.DrawAllZoneNodes(z);
    }
}

void PlanEditor::eavesOutlineClick(TPlanPoint p) {
    const int level = model_.CurrentLevel;
    // The first point is the snapped click, as for a zone outline.
    if (EavesLastNode == -1) AnchorPoint = CursorPoint = snapped(p);
    if (closesOutline(model_.EavesNodes(level, 0), EavesLastNode)) {
        closeEavesOutline();
        return;
    }
    const TPlanPoint last = EavesLastNode >= 0 ? model_.EavesNodes(level, EavesLastNode) : TPlanPoint{};
    if (!placeOutlinePoint(EavesLastNode, last, kMaxEavesPoints, limit_text::kEavesPoints)) return;
    // The point is stored twice, in EavesNodes and in the outline's Points, which addEavesNode and
    // DestroyEavesNode keep in step.
    model_.EavesNodes(level, EavesLastNode) = AnchorPoint;
    model_.Eaves(level).Points(EavesLastNode) = AnchorPoint;
    selection_.EavesNodeSelected(EavesLastNode) = false;
}

void PlanEditor::closeEavesOutline() {
    const int level = model_.CurrentLevel;
    // The outline counts its points only when it closes; EavesDefined then marks it usable.
    model_.Eaves(level).Count = EavesLastNode + 1;
    model_.EavesDefined(level) = true;
    EavesLastNode = -1;
    bandShown_ = false;
    setDown(PlanTool::DrawEaves, false);
    view_.ToolsChanged();
    view_.RestoreAll();
}

void PlanEditor::LookForWallOrZone(TPlanPoint p) {
    // Each zone of the level with a wall under p is listed once (the inner loop breaks at its
    // first such wall), up to the array's size.
    HitZones.fill(-1);
    std::size_t found = 0;
    for (int z = 1; z <= model_.ZoneCount && found < HitZones.size(); ++z) {
        if (model_.Zones(z).Level != model_.CurrentLevel) continue;
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            if (!Colinear(p, model_.ZoneNodes(z, w), model_.ZoneNodes(z, model_.NextWall(z, w)))) continue;
            HitZones[found++] = z;
            break;
        }
    }
    // With no wall under p, the first slot holds ZoneAtPoint's answer, and internalWallClick reads
    // 0 there as a click outside every zone.
    if (found == 0) HitZones[0] = ZoneAtPoint(model_, model_.CurrentLevel, p);
}

void PlanEditor::internalWallClick(TPlanPoint p) {
    LookForWallOrZone(p);
    if (HitZones[0] == 0) {
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kClickedOutsideAZone));
        return;
    }
    // The first click records the start and the zones under it; the wall is made on the second.
    if (!selection_.IntWallStarted) {
        AnchorPoint = CursorPoint = NewIntWallStart = snapped(p);
        view_.DrawBox(NewIntWallStart, kWhite);
        selection_.IntWallStarted = true;
        FirstClickZones = HitZones;
        bandShown_ = false;
        return;
    }
    // A second click on the first end draws no wall.
    if (CursorPoint == NewIntWallStart) return;
    SecondClickZones = HitZones;
    int zone = 0;
    // A zone under both clicks holds the wall; when several match, the last match found wins. For
    // first {2,3} and second {3}, the zone is 3.
    for (const int a : FirstClickZones) {
        if (a <= 0) continue;
        for (const int b : SecondClickZones)
            if (b == a) zone = a;
    }
    if (zone == 0) {
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kClickedInWrongZone));
        return;
    }
    // The wall is placed (or refused at the limit): the tool's work ends either way.
    selection_.IntWallStarted = false;
    bandShown_ = false;
    setDown(PlanTool::InsertInternalWall, false);
    view_.ToolsChanged();
    const AddResult added = model_.AddIntWall(zone);
    if (!added) {
        view_.Beep();
        view_.ShowStatus(str(added.refusal));
        view_.RestoreAll();
        return;
    }
    AnchorPoint = CursorPoint;
    NewIntWallEnd = CursorPoint;
    NewIntWallIndex = added.index;
    TIntWallRec& wall = model_.ZoneIntWalls(zone, NewIntWallIndex);
    wall = TIntWallRec{};
    wall.StartPoint = NewIntWallStart;
    wall.EndPoint = NewIntWallEnd;
    // The length is stored in metres, from the pixel distance.
    wall.IntWallLength = Distance(NewIntWallStart, NewIntWallEnd) / pixelsPerMetre();
    // Ends 1 and 2 are the start and the end; both start unselected.
    selection_.IntWallEndSelected(zone, NewIntWallIndex, 1) = false;
    selection_.IntWallEndSelected(zone, NewIntWallIndex, 2) = false;
    view_.RestoreAll();

    selection_.CurrentZone = zone;
    selection_.CurrentWall = NewIntWallIndex;
    // The modes are set only around the dialog's call and cleared right after it.
    selection_.IntWallMode = true;
    selection_.NewIntWall = true;
    selection_.ElementDeleted = false;
    if (Dialogs) Dialogs->IntWallForm();
    selection_.NewIntWall = false;
    selection_.IntWallMode = false;
    // The dialog may delete the wall; the count then drops by one, which removes the wall at the
    // highest index.
    if (!selection_.ElementDeleted) return;
    view_.Beep();
    view_.ShowStatus("Internal wall " + number(NewIntWallIndex) + " of Zone " + number(zone) +
                     " has been deleted");
    --model_.Zones(zone).IntWallCount;
    view_.RestoreAll();
    selection_.ElementDeleted = false;
}

void PlanEditor::skylightClick(TPlanPoint p) {
    selection_.CurrentZone = ZoneAtPoint(model_, model_.CurrentLevel, p);
    // The tool pops up after one click, whether or not a zone is found.
    setDown(PlanTool::InsertSkylight, false);
    view_.ToolsChanged();
    if (selection_.CurrentZone == 0) {
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kClickedOutsideAZone));
        return;
    }
    selection_.InsertSkylightMode = true;
    if (Dialogs) Dialogs->SkylightForm();
    selection_.InsertSkylightMode = false;
}

void PlanEditor::stairwellClick(TPlanPoint p) {
    const int level = model_.CurrentLevel;
    selection_.CurrentZone = ZoneAtPoint(model_, level, p);
    setDown(PlanTool::StairWell, false);
    view_.ToolsChanged();
    // Level 1 has no level below for a stair to reach.
    if (level == 1) {
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kNoZoneBelow));
        return;
    }
    selection_.OtherZone = ZoneAtPoint(model_, level - 1, p);
    if (selection_.CurrentZone == 0 || selection_.OtherZone == 0) {
        view_.Beep();
        // When no zone is found below, that message is shown even if the click also missed the
        // current level's zones.
        view_.ShowStatus(str(selection_.OtherZone == 0 ? plan_editor_text::kNoZoneBelow
                                                       : plan_editor_text::kClickedOutsideAZone));
        return;
    }
    selection_.InsertStairMode = true;
    if (Dialogs) Dialogs->StairForm();
    selection_.InsertStairMode = false;
}

// ---- Nodes -------------------------------------------------------------------------------------

void PlanEditor::NewNode(TPlanPoint p) {
    const int level = model_.CurrentLevel;
    // The raw click p finds the walls (Colinear), and the snapped q is the node placed; q may
    // therefore lie off the wall's line.
    const TPlanPoint q = snapped(p);
    // A node inside a window or door would cut it in two: the command ends, told why.
    if (const std::string inside = openingUnder(p, q); !inside.empty()) {
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kNodeInsideOpening));
        view_.Inform(inside);
        return;
    }
    // Snapshot for Judge: the nodes added to every zone are weighed as one edit.
    beginEdit();
    // Each zone of the level with a wall under p gets q as a node, so a zone that shares the wall
    // gets it too; the command ends where a zone has that node already or has no room for one.
    bool added = false;
    bool ended = false;
    for (int z = 1; z <= model_.ZoneCount && !ended; ++z) {
        TZoneRec& zone = model_.Zones(z);
        if (zone.Level != level) continue;
        for (int w = 0; w < zone.NodeCount; ++w) {
            if (!Colinear(p, model_.ZoneNodes(z, w), model_.ZoneNodes(z, model_.NextWall(z, w)))) continue;
            // A zone that already holds q ends the whole command, not only that zone.
            for (int n = 0; n < zone.NodeCount && !ended; ++n) ended = model_.ZoneNodes(z, n) == q;
            if (!ended && zone.NodeCount >= kMaxNodes) {
                view_.Beep();
                view_.ShowStatus(str(limit_text::kNodes));
                ended = true;
            }
            if (ended) break;
            InsertNode(model_, z, w, q);
            // A snapped node off the wall's line changes the outline's area.
            zone.FloorArea = Area(model_, z);
            added = true;
            // One wall per zone takes the node; the outer loop goes on to the next zone.
            break;
        }
    }
    // The eaves outline is looked at only when no zone ended the command.
    if (!ended && model_.EavesDefined(level) && addEavesNode(p, q)) added = true;
    // The walls after the new node take their neighbours and directions from the plan.  They are not
    // joined again: a node on a straight wall stands where the user put it until something moves.
    if (added) FindAdjZonesOrientationsLength(model_, level);
    // An undone edit or one that added nothing returns; with nothing added the tool stays down for
    // another click.
    if (finishEdit(plan_editor_text::kNodeNotAdded, added) || !added) return;
    AddNodeArmed = false;
    setDown(PlanTool::PlusNode, false);
    view_.ToolsChanged();
    view_.RestoreAll();
}

std::string PlanEditor::openingUnder(TPlanPoint p, TPlanPoint q) const {
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != model_.CurrentLevel) continue;
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            const TPlanPoint a = model_.ZoneNodes(z, w);
            const TPlanPoint b = model_.ZoneNodes(z, model_.NextWall(z, w));
            // Walls not under the click, and walls that q only ends, cannot be cut by the new
            // node.
            if (!Colinear(p, a, b) || q == a || q == b) continue;
            // Where the node splits the wall, along it from its start.
            const double length = Distance(a, b); // px
            // The projection of q onto the wall. For a=(0,0), b=(100,0), q=(40,3) and 50 px per
            // metre: 4000 / 100 = 40 px, / 50 = 0.8 m, so 800 mm.
            const double along = ((q.X - a.X) * static_cast<double>(b.X - a.X) +
                                  (q.Y - a.Y) * static_cast<double>(b.Y - a.Y)) /
                                 length / pixelsPerMetre() * 1000.0; // mm
            // Only this zone's own openings on the wall are tested.
            for (const WallNeighbour& o : OpeningsBeside(model_, z, w, {})) {
                if (o.zone != z) continue;
                // A 0.5 mm margin lets a node stand at an opening's edge: for a span of 800 to
                // 1600 mm, 800.3 passes and 1000 is refused.
                if (o.span.from + 0.5 < along && along < o.span.to - 0.5)
                    return plan_editor_text::NodeInsideOpening(z, w, o.opening, o.span);
            }
        }
    }
    return {};
}

// Inserts q into the first edge of the current level's eaves outline on which p lies.
bool PlanEditor::addEavesNode(TPlanPoint p, TPlanPoint q) {
    const int level = model_.CurrentLevel;
    TEavesOutline& eaves = model_.Eaves(level);
    for (int k = 0; k < eaves.Count; ++k) {
        const TPlanPoint a = model_.EavesNodes(level, k);
        // The edge from the last point runs back to point 0.
        const TPlanPoint b = model_.EavesNodes(level, k + 1 < eaves.Count ? k + 1 : 0);
        if (!Colinear(p, a, b)) continue;
        // q already a point of the outline: nothing is added.
        for (int n = 0; n < eaves.Count; ++n)
            if (model_.EavesNodes(level, n) == q) return false;
        if (eaves.Count >= kMaxEavesPoints) {
            view_.Beep();
            view_.ShowStatus(str(limit_text::kEavesPoints));
            return false;
        }
        // Moved from the top down, so no point is overwritten before it moves; the three arrays
        // shift together.
        for (int n = eaves.Count; n > k + 1; --n) {
            eaves.Points(n) = eaves.Points(n - 1);
            model_.EavesNodes(level, n) = model_.EavesNodes(level, n - 1);
            selection_.EavesNodeSelected(n) = selection_.EavesNodeSelected(n - 1);
        }
        eaves.Points(k + 1) = q;
        model_.EavesNodes(level, k + 1) = q;
        selection_.EavesNodeSelected(k + 1) = false;
        ++eaves.Count;
        return true;
    }
    return false;
}

void PlanEditor::DestroyEavesNode(int index) {
    const int level = model_.CurrentLevel;
    TEavesOutline& eaves = model_.Eaves(level);
    // An index outside the outline is ignored.
    if (index < 0 || index >= eaves.Count) return;
    for (int k = index; k <= eaves.Count - 2; ++k) {
        eaves.Points(k) = eaves.Points(k + 1);
        model_.EavesNodes(level, k) = model_.EavesNodes(level, k + 1);
        selection_.EavesNodeSelected(k) = selection_.EavesNodeSelected(k + 1);
    }
    // The slot freed at the top is left unselected.
    selection_.EavesNodeSelected(eaves.Count - 1) = false;
    --eaves.Count;
}

// ---- Deletion ----------------------------------------------------------------------------------

void PlanEditor::SBDeleteClick() {
    // A selected internal wall, window or door goes first, one a press, before any node: the
    // selection flags of openings stay with their wall index, which a removed node would shift.
    if (deleteSelectedOpening()) {
        // The press ends after one removal; nodes wait for the next press.
        clearResults();
        return;
    }
    beginEdit();
    const bool nodes = deleteSelectedNodes();
    // The walls that a removed node split join again, as they do after a drag.
    if (nodes && endChange(plan_editor_text::kNodeNotDeleted, true, false)) return;
    endEdit();
    const bool eavesNodes = deleteSelectedEavesNodes();
    if (!nodes && !eavesNodes) return;
    view_.RestoreAll();
    clearResults();
}

bool PlanEditor::deleteSelectedOpening() {
    // Returns true so each branch below ends the search and the press in one statement.
    const auto removed = [this](const std::string& message) {
        view_.Beep();
        view_.ShowStatus(message);
        view_.DeselectAll();
        view_.RestoreAll();
        return true;
    };
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        TZoneRec& zone = model_.Zones(z);
        if (zone.Level != model_.CurrentLevel) continue;
        for (int i = 1; i <= zone.IntWallCount; ++i) {
            // A wall with either end selected is removed.
            if (!selection_.IntWallEndSelected(z, i, 1) && !selection_.IntWallEndSelected(z, i, 2)) continue;
            // Later walls move down one place: with 3 walls, removing wall 1 moves walls 2 and 3
            // to 1 and 2.
            for (int k = i; k < zone.IntWallCount; ++k)
                model_.ZoneIntWalls(z, k) = model_.ZoneIntWalls(z, k + 1);
            --zone.IntWallCount;
            return removed(str(plan_editor_text::kInternalWallDeleted));
        }
        for (int w = 0; w < zone.NodeCount; ++w) {
            TWallRec& wall = model_.Walls(z, w);
            for (int m = 1; m <= wall.WindowCount; ++m) {
                if (!selection_.WindowSelected(z, w, m)) continue;
                for (int k = m; k < wall.WindowCount; ++k)
                    model_.WallWindows(z, w, k) = model_.WallWindows(z, w, k + 1);
                --wall.WindowCount;
                view_.ShowPicked("");
                return removed("Window " + number(m) + " of Wall " + number(w + 1) + " of Zone " + number(z) +
                               " has been deleted");
            }
            for (int m = 1; m <= wall.DoorCount; ++m) {
                if (!selection_.DoorSelected(z, w, m)) continue;
                for (int k = m; k < wall.DoorCount; ++k)
                    model_.WallDoors(z, w, k) = model_.WallDoors(z, w, k + 1);
                --wall.DoorCount;
                view_.ShowPicked("");
                return removed("Door " + number(m) + " of Wall " + number(w + 1) + " of Zone " + number(z) +
                               " has been deleted");
            }
        }
    }
    return false;
}

// Removes the selected wall nodes of the current level's zones.  A node that moves into the place of
// a removed one is not looked at again in this press.
bool PlanEditor::deleteSelectedNodes() {
    bool deleted = false;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        TZoneRec& zone = model_.Zones(z);
        if (zone.Level != model_.CurrentLevel) continue;
        bool changed = false;
        for (int k = 0; k < zone.NodeCount; ++k) {
            if (!selection_.NodeSelected(z, k)) continue;
            view_.Beep();
            if (!NodeOpeningsFit(model_, z, k)) {
                // The wall that ends at the node takes the openings of the one that starts there;
                // rather than drop some, the node stays.
                const TWallRec& before = model_.Walls(z, (k + zone.NodeCount - 1) % zone.NodeCount);
                // The windows text is shown when windows exceed their limit; otherwise the doors
                // caused the refusal.
                const bool windows = before.WindowCount + model_.Walls(z, k).WindowCount > kMaxWindowsPerWall;
                view_.ShowStatus(windows ? plan_editor_text::NodeKeepsWindows()
                                         : plan_editor_text::NodeKeepsDoors());
                continue;
            }
            // Nor does it go when the openings of its two walls would not stand on the one wall left.
            if (const std::optional<MisplacedOpening> misplaced = NodeRemovalMisplaces(model_, z, k)) {
                const std::string text = std::string(plan_editor_text::kNodeKeepsOpeningsApart) +
                                         MisplacedOpeningText(*misplaced, true);
                view_.ShowStatus(text);
                view_.Inform(text + ".");
                continue;
            }
            view_.ShowStatus(str(plan_editor_text::kZoneNodeDeleted));
            // The view is told before the node goes, while its index still names it.
            view_.NodeDestroyed(z, k);
            DestroyNode(model_, z, k);
            changed = true;
        }
        // The zone's floor area follows its outline.
        if (changed) zone.FloorArea = Area(model_, z);
        deleted = deleted || changed;
    }
    return deleted;
}

// Removes the selected points of the current level's eaves outline, whether or not the level has
// zones.
bool PlanEditor::deleteSelectedEavesNodes() {
    const int level = model_.CurrentLevel;
    if (!model_.EavesDefined(level)) return false;
    bool deleted = false;
    // Count shrinks as points are removed, so the loop ends earlier; a point moved into a removed
    // place is not looked at again.
    for (int k = 0; k < model_.Eaves(level).Count; ++k) {
        if (!selection_.EavesNodeSelected(k)) continue;
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kEavesNodeDeleted));
        DestroyEavesNode(k);
        deleted = true;
    }
    return deleted;
}

void PlanEditor::SBDelZoneClick() {
    if (NewZoneArmed) {
        // Only a zone whose outline has begun exists to be dropped; before the first point the tool
        // is only disarmed.
        AbandonOutline();
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kZoneDeleted));
        view_.RestoreAll();
        return;
    }
    // The zone that holds a selected node is the one to delete; 0 when none.
    const int z =
        FindZone(model_, [this](int zone, int node) { return selection_.NodeSelected(zone, node); });
    if (z != 0) {
        if (!view_.Confirm(plan_editor_text::ZoneDeletionQuestion(z, model_.Zones(z).Name))) return;
        view_.DeselectAll();
        view_.Beep();
        view_.ShowStatus(str(plan_editor_text::kZoneDeleted));
        // The level is read before DiscardZone, while the record is still the zone's.
        const int level = model_.Zones(z).Level;
        DiscardZone(model_, view_, z);
        // The walls that the zone's corners split join again, their openings where they stood.
        CalculateWallValues(model_, view_, level);
        view_.RestoreAll();
    }
    // Reached also when no zone was selected, so any pending snapshot is dropped.
    endEdit();
    clearResults();
}

// ---- Windows and doors -------------------------------------------------------------------------

void PlanEditor::NewWindow(TPlanPoint p) {
    const int level = model_.CurrentLevel;
    // Which walls are partitions, as the plan stands: the walls themselves are neither split nor
    // joined by a click that may insert nothing.
    FindAdjZonesOrientationsLength(model_, level);
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != level) continue;
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            const TPlanPoint a = model_.ZoneNodes(z, w);
            const TPlanPoint b = model_.ZoneNodes(z, model_.NextWall(z, w));
            // Only walls with no zone beside them take a window; a partition is skipped.
            if (!Colinear(p, a, b) || model_.Walls(z, w).AdjZone != 0) continue;
            // A wall whose doors and windows leave no room for the narrowest window takes none.
            if (const double room = WidestFreeStretch(model_, z, w, {}); room < kLeastWindowWidth) {
                view_.Beep();
                view_.Inform(NoRoomOnWall("window", z, w, room));
                continue;
            }
            const AddResult added = model_.AddWindow(z, w);
            if (!added) {
                view_.Beep();
                view_.ShowStatus(str(added.refusal));
                continue; // another zone's wall under the click may take it
            }
            // Its index on the wall; the selection and the dialog work on it.
            const int k = added.index;
            selection_.CurrentZone = z;
            selection_.CurrentWall = w;
            selection_.CurrentWindow = k;
            selection_.WindowSelected(z, w, k) = false;
            deselectAndDrawNodes();
            // c, got from the click and the wall's ends, becomes the window's node; its distance
            // from the wall's start in metres is the Position.
            const TPlanPoint c = FindPoint(p, a, b);
            TWindowRec& window = model_.WallWindows(z, w, k);
            window = TWindowRec{};
            window.Position = Distance(a, c) / pixelsPerMetre();
            window.Azimuth = model_.Walls(z, w).Azimuth;
            window.NodePoint = c;
            view_.DrawBox(c, kWhite);
            selection_.ElementDeleted = false;
            if (Dialogs) Dialogs->GlazingForm(true);
            setDown(PlanTool::InsertWindow, false);
            view_.ToolsChanged();
            // The editor's OK placed it where it stands; a window that no editor placed is placed here.
            TWindowRec& placed = model_.WallWindows(z, w, k);
            // A window that no place on the wall fits is treated as deleted by the dialog.
            if (!selection_.ElementDeleted &&
                !placeInserted(z, w, {WallOpening::Kind::Window, k}, placed.Width, placed.Position))
                selection_.ElementDeleted = true;
            if (selection_.ElementDeleted) {
                view_.Beep();
                view_.ShowStatus("Window " + number(k) + " of Zone " + number(z) + " has been deleted");
                // The count drops by one, removing the window added above.
                --model_.Walls(z, w).WindowCount;
                selection_.ElementDeleted = false;
            }
            view_.RestoreAll();
            // The first wall that reaches this point ends the click, so one window is added at
            // most.
            return;
        }
    }
}

bool PlanEditor::placeInserted(int z, int w, WallOpening which, double width, double& position) {
    // The width is in metres and is passed in millimetres; position is passed in and may be moved.
    const OpeningPlacement placed = PlaceOpening(model_, z, w, which, width * 1000.0, position);
    if (!placed.found) {
        const bool door = which.kind == WallOpening::Kind::Door;
        // The message gives the room free on the wall, this opening's own place not counted.
        view_.Inform(NoPlaceOnWall(door ? "door" : "window", w, width * 1000.0,
                                   WidestFreeStretch(model_, z, w, which)));
        return false;
    }
    // Left where it stood: nothing to tell.
    if (!placed.moved) return true;
    position = placed.position;
    view_.Inform(OpeningPlacedText(which, w, position));
    return true;
}

void PlanEditor::doorPartner(int z, int w, TPlanPoint c) {
    // The zone beside the wall; its wall under c is found below, the last match winning.
    const int other = model_.Walls(z, w).AdjZone;
    selection_.OtherZone = other;
    for (int v = 0; v < model_.Zones(other).NodeCount; ++v)
        if (Colinear(c, model_.ZoneNodes(other, v), model_.ZoneNodes(other, model_.NextWall(other, v))))
            selection_.OtherWall = v;
}

std::string PlanEditor::doorCaption(int d, int w, int z, bool throughWall) const {
    return throughWall ? DoorCaption(d, w, z, selection_.OtherWall, selection_.OtherZone)
                       : DoorCaption(d, w, z);
}

void PlanEditor::NewDoor(TPlanPoint p) {
    const int level = model_.CurrentLevel;
    FindAdjZonesOrientationsLength(model_, level);
    selection_.OtherZone = 0;
    selection_.OtherWall = 0;
    int z = 0;
    int w = -1;
    // The first wall of the level under the click; unlike windows, partitions take doors too.
    for (int i = 1; i <= model_.ZoneCount && z == 0; ++i) {
        if (model_.Zones(i).Level != level) continue;
        for (int v = 0; v < model_.Zones(i).NodeCount; ++v) {
            if (!Colinear(p, model_.ZoneNodes(i, v), model_.ZoneNodes(i, model_.NextWall(i, v)))) continue;
            z = i;
            w = v;
            break;
        }
    }
    // Nothing under the click: the tool stays down.
    if (z == 0) return;
    // A wall whose doors and windows leave no room for the narrowest door takes none.
    if (const double room = WidestFreeStretch(model_, z, w, {}); room < kLeastDoorWidth) {
        view_.Beep();
        view_.Inform(NoRoomOnWall("door", z, w, room));
        setDown(PlanTool::InsertDoor, false);
        view_.ToolsChanged();
        return;
    }
    const AddResult added = model_.AddDoor(z, w);
    if (!added) {
        view_.Beep();
        view_.ShowStatus(str(added.refusal));
        setDown(PlanTool::InsertDoor, false);
        view_.ToolsChanged();
        return;
    }
    const int d = added.index;
    selection_.CurrentZone = z;
    selection_.CurrentWall = w;
    selection_.CurrentDoor = d;
    selection_.DoorSelected(z, w, d) = false;
    deselectAndDrawNodes();
    const TPlanPoint a = model_.ZoneNodes(z, w);
    const TPlanPoint c = FindPoint(p, a, model_.ZoneNodes(z, model_.NextWall(z, w)));
    // A door in a partition is named with the other zone's wall as well.
    const bool throughWall = model_.Walls(z, w).AdjZone != 0;
    if (throughWall) doorPartner(z, w, c);
    TDoorRec& door = model_.WallDoors(z, w, d);
    door = TDoorRec{};
    door.Position = Distance(a, c) / pixelsPerMetre();
    door.Azimuth = model_.Walls(z, w).Azimuth;
    door.NodePoint = c;
    view_.DrawBox(c, kWhite);
    selection_.ElementDeleted = false;
    if (Dialogs) Dialogs->DoorForm(doorCaption(d, w, z, throughWall), true);
    // The editor's OK placed it where it stands; a door that no editor placed is placed here.
    TDoorRec& placed = model_.WallDoors(z, w, d);
    if (!selection_.ElementDeleted &&
        !placeInserted(z, w, {WallOpening::Kind::Door, d}, placed.Width, placed.Position))
        selection_.ElementDeleted = true;
    // The position shows on the status line unless the deletion message below replaces it.
    view_.ShowStatus(fixed("%4.2f", placed.Position));
    setDown(PlanTool::InsertDoor, false);
    view_.ToolsChanged();
    if (selection_.ElementDeleted) {
        view_.Beep();
        view_.ShowStatus("Door " + number(d) + " of Wall " + number(w + 1) + " of Zone " + number(z) +
                         " has been deleted");
        --model_.Walls(z, w).DoorCount;
        selection_.ElementDeleted = false;
    }
    view_.RestoreAll();
}

// ---- Pointer moves -----------------------------------------------------------------------------

void PlanEditor::MouseMove(TPlanPoint p) {
    // The direction of the pointer from the anchor. For dx 10, dy 3: horizontal, ratio 0.3. For dx
    // 10, dy 8: horizontal, but ratio 0.8 lies between 0.5 and 1.5, so Neither. For dx 0, dy 5:
    // vertical, with no ratio taken.
    const int dx0 = p.X - AnchorPoint.X;
    const int dy0 = p.Y - AnchorPoint.Y;
    Direction = MoveDirection::Neither;
    if (std::abs(dy0) < std::abs(dx0)) Direction = MoveDirection::Horizontal;
    if (std::abs(dx0) < std::abs(dy0)) Direction = MoveDirection::Vertical;
    if (dx0 != 0) {
        const double ratio = std::abs(static_cast<double>(dy0) / dx0);
        if (0.5 < ratio && ratio < 1.5) Direction = MoveDirection::Neither;
    }
    const TPlanPoint s = snapped(p);
    // The step from the band's end to the snapped pointer; CursorPoint follows by this step.
    StepX = s.X - CursorPoint.X;
    StepY = s.Y - CursorPoint.Y;

    int width = 0;
    bool showLength = false;
    if (IsDown(PlanTool::DrawEaves)) {
        // Before the outline's first point there is no band to draw.
        if (EavesLastNode < 0) return;
        width = kOutlineBandWidth;
        showLength = true;
    } else if (NewZoneArmed) {
        if (OutlineLastNode < 0) return;
        width = kOutlineBandWidth;
        showLength = true;
    } else if (IsDown(PlanTool::InsertInternalWall)) {
        if (!selection_.IntWallStarted) return;
        width = kIntWallBandWidth;
    } else {
        // With no drawing tool active, a move drags what the pick tied.
        dragMove(p, s);
        return;
    }
    // The old band is drawn again to erase it before the new one.
    if (bandShown_) view_.DrawRubberBand(bandFrom_, bandTo_, bandWidth_);
    // A restricted move changes one axis and holds the other at the anchor; with Direction Neither
    // the cursor does not move.
    if (MoveRestricted) {
        if (Direction == MoveDirection::Horizontal) {
            CursorPoint.X += StepX;
            CursorPoint.Y = AnchorPoint.Y;
        } else if (Direction == MoveDirection::Vertical) {
            CursorPoint.Y += StepY;
            CursorPoint.X = AnchorPoint.X;
        }
    } else {
        CursorPoint.X += StepX;
        CursorPoint.Y += StepY;
    }
    bandShown_ = true;
    bandFrom_ = AnchorPoint;
    bandTo_ = CursorPoint;
    bandWidth_ = width;
    view_.DrawRubberBand(bandFrom_, bandTo_, bandWidth_);
    // The length is taken from the snapped pointer s to the anchor.
    if (showLength)
        view_.ShowPicked("Length is " + fixed("%.2f", Distance(s, AnchorPoint) / pixelsPerMetre()) + " m");
}

// ---- Picks -------------------------------------------------------------------------------------

void PlanEditor::pick(TPlanPoint p, MouseButton button, ShiftState shift) {
    const bool left = button == MouseButton::Left;
    // Each modifier click requires exactly that one key and the left button.
    const bool shiftClick = left && shift == ShiftState{true, false, false};
    const bool ctrlClick = left && shift == ShiftState{false, true, false};
    const bool altClick = left && shift == ShiftState{false, false, true};
    AnchorPoint = snapped(p);
    if (view_.InEditMode()) {
        CursorPoint = AnchorPoint;
        NodeTied = false;
        // Any click but a Shift-click clears the selection and ties whatever it picks to the
        // pointer.
        if (!shiftClick) {
            deselectAndDrawNodes();
            RedrawPickedZonesOnly = true;
            NodeTied = true;
        }
        if ((ctrlClick || altClick) && pickGroupOfNodes(p, altClick)) return;
    }
    // Picks are tried in order: window, wall node, eaves node, internal wall end, door, wall,
    // zone; the first that hits ends the pick.
    if (pickWindow(p, left)) return;
    PickedEavesNode = kNothingPicked;
    if (pickWallNode(p)) return;
    PickedNode = kNothingPicked;
    if (pickEavesNode(p, ctrlClick, shiftClick)) return;
    if (pickIntWallEnd(p, left)) return;
    if (pickDoor(p, left)) return;
    // A Shift-click adds to the selection: one on no node keeps it.
    if (!NodeTied && !shiftClick) deselectAndDrawNodes();
    if (pickWall(p, left)) return;
    pickZone(p, left);
}

// A Ctrl-click on a node selects every node of its zone, an Alt-click every node of the level, so
// that a drag moves them together.
bool PlanEditor::pickGroupOfNodes(TPlanPoint p, bool wholeLevel) {
    const int level = model_.CurrentLevel;
    int hit = 0;
    // The first zone of the level with a node under the click.
    for (int z = 1; z <= model_.ZoneCount && hit == 0; ++z) {
        if (model_.Zones(z).Level != level) continue;
        for (int n = 0; n < model_.Zones(z).NodeCount && hit == 0; ++n)
            if (withinPick(p, model_.ZoneNodes(z, n))) hit = z;
    }
    if (hit == 0) return false;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != level || (!wholeLevel && z != hit)) continue;
        // Drawn once to erase, then again after the flags change, so the selected boxes show.
        view_.DrawAllZoneNodes(z);
        for (int n = 0; n < model_.Zones(z).NodeCount; ++n) selection_.NodeSelected(z, n) = true;
        view_.DrawAllZoneNodes(z);
    }
    NodeTied = true;
    // NodeTied and NodeDragging start the drag; the whole group moves together.
    NodeDragging = true;
    RedrawPickedZonesOnly = false;
    // The drag base: a restricted drag holds each node's other coordinate where it stands now.
    DragStartNodes = model_.ZoneNodes;
    return true;
}

bool PlanEditor::pickWindow(TPlanPoint p, bool left) {
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != model_.CurrentLevel) continue;
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            for (int k = 1; k <= model_.Walls(z, w).WindowCount; ++k) {
                const double position = model_.WallWindows(z, w, k).Position;
                // The window's node point is recomputed from its position, not read from the
                // record.
                if (!withinPick(p, OpeningNodePoint(model_, z, w, position))) continue;
                view_.ShowPicked("Window " + number(k) + " of Wall " + number(w + 1) + " of Zone " +
                                 number(z));
                DragZone = selection_.CurrentZone = z;
                DragWall = selection_.CurrentWall = w;
                DragWindow = selection_.CurrentWindow = k;
                const bool edit = view_.InEditMode();
                // The box is drawn before and after the flag changes, to remove the unselected box
                // and show the selected one.
                if (edit) view_.DrawWinNode(z, w, k);
                selection_.WindowSelected(z, w, k) = true;
                if (edit) view_.DrawWinNode(z, w, k);
                // A left click starts a drag; any other button opens the dialog and deselects
                // afterwards.
                if (left) {
                    WindowDragging = true;
                    return true;
                }
                if (Dialogs) Dialogs->GlazingForm(false);
                WindowDragging = false;
                selection_.WindowSelected(z, w, k) = false;
                view_.RestoreAll();
                return true;
            }
        }
    }
    return false;
}

bool PlanEditor::pickWallNode(TPlanPoint p) {
    const int z = selection_.CurrentZone;
    // Only nodes of the current zone are looked at; a zone number off the level or out of range
    // picks nothing.
    if (z < 1 || z > model_.ZoneCount || model_.Zones(z).Level != model_.CurrentLevel) return false;
    for (int n = 0; n < model_.Zones(z).NodeCount; ++n) {
        if (!withinPick(p, model_.ZoneNodes(z, n))) continue;
        const bool edit = view_.InEditMode();
        if (edit) view_.DrawAllZoneNodes(z);
        selection_.NodeSelected(z, n) = true;
        if (edit) view_.DrawAllZoneNodes(z);
        CursorPoint = model_.ZoneNodes(z, n);
        NodeTied = true;
        NodeDragging = true;
        view_.ShowPicked("Wall node " + number(n + 1) + " of Zone " + number(z));
        PickedNode = n;
        // The drag's base for undoMoveThatMisplacesOpenings and for restricted moves.
        DragStartNodes = model_.ZoneNodes;
        return true;
    }
    return false;
}

bool PlanEditor::pickEavesNode(TPlanPoint p, bool ctrlClick, bool shiftClick) {
    const int level = model_.CurrentLevel;
    if (!model_.EavesDefined(level)) return false;
    const int count = model_.Eaves(level).Count;
    const bool edit = view_.InEditMode();
    if (edit) {
        // The drag flags are reset first; only an eaves node hit sets them again.
        NodeTied = false;
        EavesNodeDragging = false;
        NodeDragging = false;
        if (!shiftClick) deselectAndDrawNodes();
        // A Ctrl-click on an eaves point selects all points of the outline.
        if (ctrlClick) {
            for (int k = 0; k < count; ++k) {
                if (!withinPick(p, model_.EavesNodes(level, k))) continue;
                CursorPoint = model_.EavesNodes(level, k);
                NodeTied = true;
                EavesNodeDragging = true;
                view_.DrawAllNodesOnLevel(level);
                view_.DeselectAll();
                for (int n = 0; n < count; ++n) selection_.EavesNodeSelected(n) = true;
                view_.DrawAllNodesOnLevel(level);
                // Every slot up to the limit is copied, not only the counted points.
                for (int n = 0; n < kMaxEavesPoints; ++n)
                    DragStartEavesNodes(n) = model_.EavesNodes(level, n);
                return true;
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        if (!withinPick(p, model_.EavesNodes(level, k))) continue;
        CursorPoint = model_.EavesNodes(level, k);
        NodeTied = true;
        EavesNodeDragging = true;
        view_.ShowPicked("Eaves node " + number(k + 1) + " of Level " + number(level));
        PickedEavesNode = k;
        if (edit) view_.DrawEavesNodes(level);
        selection_.EavesNodeSelected(k) = true;
        if (edit) view_.DrawEavesNodes(level);
        for (int n = 0; n < kMaxEavesPoints; ++n) DragStartEavesNodes(n) = model_.EavesNodes(level, n);
        return true;
    }
    return false;
}

bool PlanEditor::pickIntWallEnd(TPlanPoint p, bool left) {
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != model_.CurrentLevel) continue;
        for (int i = 1; i <= model_.Zones(z).IntWallCount; ++i) {
            const TIntWallRec& wall = model_.ZoneIntWalls(z, i);
            // End 1 is the start point, end 2 the end point.
            for (const int end : {1, 2}) {
                if (!withinPick(p, end == 1 ? wall.StartPoint : wall.EndPoint)) continue;
                view_.ShowPicked("Internal wall " + number(i) + " of Zone " + number(z));
                const bool edit = view_.InEditMode();
                if (edit) view_.DrawIntWallNodes(z, i);
                selection_.IntWallEndSelected(z, i, end) = true;
                if (edit) view_.DrawIntWallNodes(z, i);
                // A left click drags the end; any other opens the dialog and unselects it.
                if (left) {
                    NodeTied = true;
                    IntWallEndDragging = true;
                    DragIntWallZone = z;
                    DragIntWall = i;
                    return true;
                }
                selection_.CurrentZone = z;
                selection_.CurrentWall = i;
                selection_.IntWallMode = true;
                if (Dialogs) Dialogs->IntWallForm();
                selection_.IntWallMode = false;
                if (edit) view_.DrawIntWallNodes(z, i);
                selection_.IntWallEndSelected(z, i, end) = false;
                if (edit) view_.DrawIntWallNodes(z, i);
                return true;
            }
        }
    }
    return false;
}

bool PlanEditor::pickDoor(TPlanPoint p, bool left) {
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != model_.CurrentLevel) continue;
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            for (int d = 1; d <= model_.Walls(z, w).DoorCount; ++d) {
                const TPlanPoint node = OpeningNodePoint(model_, z, w, model_.WallDoors(z, w, d).Position);
                if (!withinPick(p, node)) continue;
                DragZone = selection_.CurrentZone = z;
                DragWall = selection_.CurrentWall = w;
                DragDoor = selection_.CurrentDoor = d;
                const bool throughWall = model_.Walls(z, w).AdjZone != 0;
                // For a partition the other zone's wall is found, for the caption.
                if (throughWall) doorPartner(z, w, node);
                const std::string caption = doorCaption(d, w, z, throughWall);
                view_.ShowPicked(throughWall ? caption
                                             : "Door " + number(d) + " of Wall " + number(w + 1) +
                                                   " of Zone " + number(z));
                const bool edit = view_.InEditMode();
                // Only a left click selects the door; another button opens the dialog with nothing
                // selected.
                if (left) {
                    DoorDragging = true;
                    if (edit) view_.DrawDoorNode(z, w, d);
                    selection_.DoorSelected(z, w, d) = true;
                    if (edit) view_.DrawDoorNode(z, w, d);
                    return true;
                }
                if (Dialogs) Dialogs->DoorForm(caption, false);
                view_.RestoreAll();
                return true;
            }
        }
    }
    return false;
}

bool PlanEditor::pickWall(TPlanPoint p, bool left) {
    const int level = model_.CurrentLevel;
    bool recomputed = false;
    bool partitionFound = false;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != level) continue;
        for (int w = 0; w < model_.Zones(z).NodeCount; ++w) {
            if (!Colinear(p, model_.ZoneNodes(z, w), model_.ZoneNodes(z, model_.NextWall(z, w)))) continue;
            // The neighbours are worked out once, and only when some wall lies under the click.
            if (!recomputed) {
                FindAdjZonesOrientationsLength(model_, level);
                recomputed = true;
            }
            // An external wall ends the pick; a right click opens its dialog.
            if (model_.Walls(z, w).AdjZone == 0) {
                selection_.CurrentZone = z;
                selection_.CurrentWall = w;
                view_.ShowPicked("Wall " + number(w + 1) + " of Zone " + number(z) + ", External Wall");
                if (!left && Dialogs) Dialogs->ExtWallForm();
                return true;
            }
            // The first partition wall found is kept, and the search goes on for the other zone's
            // wall under the same click; when none follows, false is returned with the first one
            // left as current.
            if (!partitionFound) {
                selection_.CurrentZone = z;
                selection_.CurrentWall = w;
                partitionFound = true;
                continue;
            }
            selection_.OtherZone = z;
            selection_.OtherWall = w;
            view_.ShowPicked("Wall " + number(selection_.CurrentWall + 1) + " of Zone " +
                             number(selection_.CurrentZone) + " and Wall " + number(w + 1) + " of Zone " +
                             number(z) + ", Partition Wall");
            if (!left && Dialogs) {
                selection_.IntWallMode = false;
                Dialogs->IntWallForm();
            }
            return true;
        }
    }
    return false;
}

void PlanEditor::pickZone(TPlanPoint p, bool left) {
    const int z = ZoneAtPoint(model_, model_.CurrentLevel, p);
    selection_.CurrentZone = z;
    if (z == 0) {
        // Outside every zone there is nothing to name.
        view_.ShowPicked("");
        return;
    }
    view_.ShowPicked(ZoneAreaText(model_, z));
    // A left click only names the zone; another button opens its dialog.
    if (left || !Dialogs) return;
    // The colour the dialog returns is stored in the zone.
    const std::int32_t colour = Dialogs->ZoneDetailForm();
    model_.Zones(z).Colour = colour;
    view_.RestoreAll();
}

// ---- Overlap -----------------------------------------------------------------------------------

bool PlanEditor::OverLapArea() {
    const int level = model_.CurrentLevel;
    // Fills CommonFloorArea for pairs of zones on the current level.
    CommonArea(model_, level, level);
    for (int i = 1; i <= model_.ZoneCount; ++i) {
        if (model_.Zones(i).Level != level) continue;
        // Any two different zones of the level sharing floor area count as an overlap.
        for (int j = 1; j <= model_.ZoneCount; ++j)
            if (j != i && model_.Zones(j).Level == level && model_.CommonFloorArea(i, j) != 0.0) return true;
    }
    return false;
}

} // namespace pelmora
