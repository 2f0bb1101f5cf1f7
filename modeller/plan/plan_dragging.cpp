// The plan editor's drags and nudges: picked nodes, eaves nodes, internal-wall ends, windows and
// doors follow the pointer; on the button's release the walls are recomputed when something moved,
// and the checks run that keep the plan sound (no overlapping zones, every opening on its wall,
// every internal wall inside its zone).
#include "common/rounding.h"
#include "modeller/model/element_fit.h"
#include "modeller/model/plan_geometry.h"
#include "modeller/model/presimulation_pass.h"
#include "modeller/model/wall_values.h"
#include "modeller/plan/plan_editor.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {

namespace {

bool contains(const std::array<int, 20>& zones, int zone) {
    return std::find(zones.begin(), zones.end(), zone) != zones.end();
}

} // namespace

// ---- Drag on pointer move ----------------------------------------------------------------------

bool PlanEditor::insidePlan(TPlanPoint p) const {
    const int extent = ScrollRangeFor(model_.Magnification);
    return 0 < p.X && p.X < extent && 0 < p.Y && p.Y < extent;
}

void PlanEditor::dragPoint(TPlanPoint& node, TPlanPoint start) const {
    if (!MoveRestricted) {
        node.X += StepX;
        node.Y += StepY;
        return;
    }
    // Restricted: along one axis, the other coordinate held where it stood at the pick.
    if (Direction == MoveDirection::Horizontal) {
        node.X += StepX;
        node.Y = start.Y;
    } else if (Direction == MoveDirection::Vertical) {
        node.Y += StepY;
        node.X = start.X;
    }
}

// A window or door slides along its wall: its centre goes to the pointer's distance from the wall's
// start node, or to the nearest place from there where it stands between the wall's two ends and
// clear of the wall's other openings; where no place holds it, it stays.  A pointer farther from the
// end node than the wall is long (behind the start) leaves it where it is.
void PlanEditor::dragOpening(TPlanPoint p, WallOpening which, double width, double& position) {
    const TPlanPoint t = model_.ZoneNodes(DragZone, DragWall);
    const TPlanPoint u = model_.ZoneNodes(DragZone, model_.NextWall(DragZone, DragWall));
    if (!(Distance(u, t) > Distance(p, u))) return;
    const double asked = Distance(t, p) / pixelsPerMetre(); // m
    const OpeningPlacement placed = PlaceOpening(model_, DragZone, DragWall, which, width * 1000.0, asked);
    if (placed.found) position = placed.position;
}

bool PlanEditor::dragMove(TPlanPoint p, TPlanPoint s) {
    if (WindowDragging) {
        TWindowRec& window = model_.WallWindows(DragZone, DragWall, DragWindow);
        dragOpening(p, {WallOpening::Kind::Window, DragWindow}, window.Width, window.Position);
        view_.RestoreAll();
        return true;
    }
    if (DoorDragging) {
        TDoorRec& door = model_.WallDoors(DragZone, DragWall, DragDoor);
        dragOpening(p, {WallOpening::Kind::Door, DragDoor}, door.Width, door.Position);
        view_.RestoreAll();
        return true;
    }
    if (IntWallEndDragging) {
        TIntWallRec& wall = model_.ZoneIntWalls(DragIntWallZone, DragIntWall);
        if (selection_.IntWallEndSelected(DragIntWallZone, DragIntWall, 1)) wall.StartPoint = s;
        if (selection_.IntWallEndSelected(DragIntWallZone, DragIntWall, 2)) wall.EndPoint = s;
        view_.RestoreAll();
        return true;
    }
    if (!view_.InEditMode()) return false;
    const int level = model_.CurrentLevel;
    if (EavesNodeDragging) {
        if (insidePlan(p) && NodeTied) {
            for (int i = 0; i < model_.Eaves(level).Count; ++i) {
                if (!selection_.EavesNodeSelected(i)) continue;
                dragPoint(model_.EavesNodes(level, i), DragStartEavesNodes(i));
                model_.Eaves(level).Points(i) = model_.EavesNodes(level, i);
            }
            view_.RestoreAll();
        }
        CursorPoint = s;
        return true;
    }
    if (NodeDragging) {
        if (insidePlan(p) && NodeTied) {
            for (int z = 1; z <= model_.ZoneCount; ++z) {
                TZoneRec& zone = model_.Zones(z);
                bool moved = false;
                for (int n = 0; n < zone.NodeCount; ++n) {
                    if (!selection_.NodeSelected(z, n)) continue;
                    dragPoint(model_.ZoneNodes(z, n), DragStartNodes(z, n));
                    model_.Walls(z, n).Start = model_.ZoneNodes(z, n);
                    moved = true;
                }
                if (!moved) continue;
                zone.FloorArea = Area(model_, z);
                view_.ShowZoneArea(ZoneAreaText(model_, z));
            }
            view_.RestoreAll();
        }
        CursorPoint = s;
        return true;
    }
    return false;
}

// ---- Release -----------------------------------------------------------------------------------

void PlanEditor::MouseUp(TPlanPoint p) {
    LeftButtonDown = false;
    // Outside edit mode nodes cannot be picked, but a window, a door or an internal-wall end can:
    // its drag ends here like any other.
    const bool edit = view_.InEditMode();
    if (!edit && !WindowDragging && !DoorDragging && !IntWallEndDragging) {
        endEdit();
        return;
    }
    // What the release ends moved since the pick, or at an earlier release of the same edit (nodes
    // that an overlap left on the pointer).
    const bool moved = snapped(p) != AnchorPoint || editMoved_;
    if (IntWallEndDragging && moved) {
        LookForWallOrZone(p);
        if (!contains(HitZones, DragIntWallZone)) {
            // The end keeps following the pointer until it is released inside its zone.
            view_.Beep();
            view_.ShowStatus(std::string(plan_editor_text::kClickedInWrongZone));
            return;
        }
    }
    const bool dragged = NodeTied || WindowDragging || DoorDragging || IntWallEndDragging;
    const bool nodesMoved = edit && NodeDragging && NodeTied && moved;
    const bool zoneClosed = ZoneJustClosed || closedZone_ != 0;
    ZoneJustClosed = false;
    NodeTied = false;
    WindowDragging = false;
    DoorDragging = false;
    IntWallEndDragging = false;
    // A click that moved nothing changes nothing: no wall is worked out again and no check runs.
    if (!(dragged && moved) && !zoneClosed) {
        endEdit();
        return;
    }
    // Nodes that leave a window or door over another or past its wall are put back first.
    if (nodesMoved && undoMoveThatMisplacesOpenings(DragStartNodes)) return;
    const bool outlines = nodesMoved || zoneClosed;
    endChange(zoneClosed ? plan_editor_text::kZoneNotAdded : plan_editor_text::kMoveUndone, outlines,
              outlines);
}

bool PlanEditor::endChange(std::string_view undone, bool outlinesMoved, bool lookForOverlap) {
    // A wall that became a partition keeps no window; the user is told which went once the edit
    // stands.  The building details report works on a copy of the house, open or not.
    const std::vector<RemovedWindow> removed = SplitWallsAndDeleteSharedWindows(model_, view_);
    removedWindows_.insert(removedWindows_.end(), removed.begin(), removed.end());
    const bool drawingInternalWall = IsDown(PlanTool::InsertInternalWall);
    if (lookForOverlap && !drawingInternalWall && view_.InEditMode() && OverLapArea()) {
        // The nodes stay on the pointer: the edit goes on until they stand clear.
        view_.Beep();
        view_.ShowStatus(std::string(plan_editor_text::kOverlappingZones));
        NodeTied = true;
        editMoved_ = true;
        return false;
    }
    // The edit is judged as it leaves the house, openings fitted and walls split: a wall split inside
    // an opening is refused, not mended by moving the opening.
    if (undoneByJudge(undone, true)) return true;
    std::string told;
    if (!removedWindows_.empty()) told = DeletedWindowsText(model_, removedWindows_);
    if (!movedOpenings_.empty())
        told += (told.empty() ? "" : "\n\n") + plan_editor_text::OpeningsMovedBackText(movedOpenings_);
    if (!told.empty()) view_.Inform(told);
    if (outlinesMoved && !drawingInternalWall) RepositionIntWallNode();
    endEdit();
    return false;
}

// ---- Checks ------------------------------------------------------------------------------------

void PlanEditor::RepositionWinDoor(const std::function<bool(const MisplacedOpening&)>& pick) {
    const int level = model_.CurrentLevel;
    const double ppm = pixelsPerMetre();
    const auto picked = [&](int z, int w, WallOpening opening) {
        MisplacedOpening m;
        m.zone = z;
        m.wall = w;
        m.opening = opening;
        return !pick || pick(m);
    };
    // Past an end of its wall: back within it, its edge at that end.
    PullOpeningsIntoWalls(model_, level, pick, &movedOpenings_);
    // Longer than its wall: reported and put at the wall's start, and the check stops there.
    const auto tooWide = [&](int z, int w, WallOpening opening, double width, double& position) {
        const double length =
            Distance(model_.ZoneNodes(z, w), model_.ZoneNodes(z, model_.NextWall(z, w))) / ppm;
        if (!picked(z, w, opening) || WholeMillimetres(width) <= WholeMillimetres(length)) return false;
        view_.Beep();
        view_.ShowStatus("Too Wide, " + OpeningName(opening) + " of wall " + std::to_string(w + 1) +
                         " of zone " + std::to_string(z));
        position = width / 2;
        NodeTied = true;
        return true;
    };
    bool stopped = false;
    for (const WallOpening::Kind kind : {WallOpening::Kind::Window, WallOpening::Kind::Door}) {
        for (int z = 1; z <= model_.ZoneCount && !stopped; ++z) {
            if (model_.Zones(z).Level != level) continue;
            for (int w = 0; w < model_.Zones(z).NodeCount && !stopped; ++w) {
                const TWallRec& wall = model_.Walls(z, w);
                const bool windows = kind == WallOpening::Kind::Window;
                for (int k = 1; k <= (windows ? wall.WindowCount : wall.DoorCount) && !stopped; ++k) {
                    if (windows) {
                        TWindowRec& window = model_.WallWindows(z, w, k);
                        stopped = tooWide(z, w, {kind, k}, window.Width, window.Position);
                    } else {
                        TDoorRec& door = model_.WallDoors(z, w, k);
                        stopped = tooWide(z, w, {kind, k}, door.Width, door.Position);
                    }
                }
            }
        }
    }
    // Within their wall, the openings stand beside each other, never over one another.
    if (!stopped) {
        for (const MisplacedOpening& m : MisplacedOpenings(model_, level)) {
            if (pick && !pick(m)) continue;
            view_.Beep();
            view_.ShowStatus(plan_editor_text::OverlappingText(m));
            NodeTied = true;
            break;
        }
    }
    view_.RestoreAll();
}

bool PlanEditor::undoMoveThatMisplacesOpenings(const common::Array2<TPlanPoint>& before) {
    const int level = model_.CurrentLevel;
    // What did not stand before the move is no fault of it.
    common::Array2<TPlanPoint> after = model_.ZoneNodes;
    model_.ZoneNodes = before;
    const std::vector<MisplacedOpening> standing = MisplacedOpenings(model_, level);
    model_.ZoneNodes = after;
    const auto newFault = [&standing](const MisplacedOpening& m) {
        return std::find(standing.begin(), standing.end(), m) == standing.end();
    };
    // An opening that the move leaves past an end of its wall is moved back within it.
    const OpeningPositions positions(model_, level);
    RepositionWinDoor(newFault);
    const std::vector<MisplacedOpening> left = MisplacedOpenings(model_, level);
    auto fault = std::find_if(left.begin(), left.end(), newFault);
    if (fault == left.end()) return false;
    // The opening that the move pulled back is named, rather than the one it would cover.
    const auto pulled = std::find_if(left.begin(), left.end(), [&](const MisplacedOpening& m) {
        return newFault(m) && positions.Moved(model_, m);
    });
    if (pulled != left.end()) fault = pulled;
    const std::string text = MisplacedOpeningText(*fault, true);
    putBackEditStart();
    endEdit();
    NodeTied = false;
    view_.Beep();
    view_.ShowStatus(std::string(plan_editor_text::kMoveUndone));
    view_.RestoreAll();
    view_.Inform(std::string(plan_editor_text::kMoveUndoneBecause) + text + ".");
    return true;
}

void PlanEditor::RepositionIntWallNode() {
    const int level = model_.CurrentLevel;
    // Puts one end of every internal wall that lies outside its zone where the wall crosses the
    // outlines of the level (the last crossing found).
    const auto pass = [&](int end) {
        for (int z = 1; z <= model_.ZoneCount; ++z) {
            if (model_.Zones(z).Level != level) continue;
            for (int n = 1; n <= model_.Zones(z).IntWallCount; ++n) {
                TIntWallRec& wall = model_.ZoneIntWalls(z, n);
                TPlanPoint& point = end == 1 ? wall.StartPoint : wall.EndPoint;
                LookForWallOrZone(point);
                if (contains(HitZones, z)) continue;
                view_.Beep();
                view_.ShowStatus("Repositioning node " + std::to_string(end) + " Internal wall " +
                                 std::to_string(n) + " of Zone " + std::to_string(z));
                for (int y = 1; y <= model_.ZoneCount; ++y) {
                    if (model_.Zones(y).Level != level) continue;
                    for (int j = 0; j < model_.Zones(y).NodeCount; ++j) {
                        const TPlanPoint crossing =
                            InterceptPoint(model_.ZoneNodes(y, j), model_.ZoneNodes(y, model_.NextWall(y, j)),
                                           wall.StartPoint, wall.EndPoint);
                        if (crossing != kNoIntercept) point = crossing;
                    }
                }
            }
        }
    };
    pass(1);
    pass(2);
    view_.RestoreAll();
}

// ---- Nudges ------------------------------------------------------------------------------------

int PlanEditor::nudged(int v, int step) const {
    const int snap = scale_.SnapStep;
    if (snap <= 0) return v + step;
    return static_cast<int>(common::roundHalfEvenToInt(static_cast<double>(v + step) / snap)) * snap;
}

void PlanEditor::nudge(int stepX, int stepY) {
    const int level = model_.CurrentLevel;
    const auto move = [&](TPlanPoint& point) {
        if (stepX != 0) point.X = nudged(point.X, stepX);
        if (stepY != 0) point.Y = nudged(point.Y, stepY);
    };
    const common::Array2<TPlanPoint> before = model_.ZoneNodes;
    // Nodes still on the pointer after an overlap go on with the edit begun before.
    if (!NodeTied || !editStart_) beginEdit();
    // The eaves node picked last, while it is still selected: a later pick of a window or of a whole
    // zone ends before it forgets that eaves node.
    const bool eaves = PickedEavesNode != kNothingPicked && PickedEavesNode < kMaxEavesPoints &&
                       selection_.EavesNodeSelected(PickedEavesNode);
    if (eaves) {
        move(model_.Eaves(level).Points(PickedEavesNode));
        model_.EavesNodes(level, PickedEavesNode) = model_.Eaves(level).Points(PickedEavesNode);
    }
    bool nodesMoved = false;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        TZoneRec& zone = model_.Zones(z);
        if (zone.Level != level) continue;
        bool moved = false;
        for (int n = 0; n < zone.NodeCount; ++n) {
            if (!selection_.NodeSelected(z, n)) continue;
            move(model_.ZoneNodes(z, n));
            model_.Walls(z, n).Start = model_.ZoneNodes(z, n);
            moved = true;
        }
        // The floor area follows the outline, as it does in a drag.
        if (moved) zone.FloorArea = Area(model_, z);
        nodesMoved = nodesMoved || moved;
    }
    view_.RestoreAll();
    if (!eaves && !nodesMoved) {
        if (!NodeTied) endEdit();
        return;
    }
    NodeTied = false;
    // The move ends as a drag's does: nodes that leave a window or door over another or past its wall
    // are put back with the eaves, and the walls are split and joined where the zones now meet.
    if (nodesMoved && undoMoveThatMisplacesOpenings(before)) return;
    endChange(plan_editor_text::kMoveUndone, nodesMoved, nodesMoved);
}

void PlanEditor::SBLClick() {
    nudge(-scale_.SnapStep, 0);
}

void PlanEditor::SBRClick() {
    nudge(scale_.SnapStep, 0);
}

void PlanEditor::SBUClick() {
    nudge(0, -scale_.SnapStep);
}

void PlanEditor::SBDClick() {
    nudge(0, scale_.SnapStep);
}

} // namespace pelmora
