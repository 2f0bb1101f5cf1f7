/*
 * Implements the floor covering editor and its helpers. ReadFloorCover reads the six fields of the
 * current covering row, CoverResistance combines them as two parallel paths over a floor of given
 * resistance, and AreaOverLevelBelow sums the zone's floor over the other zones one level down.
 * The editor moves FloorCoverTable to the zone's or the level default's covering and recalculates
 * its labels whenever the table changes.
 */
#include "modeller/editors/floor_cover_editor.h"

#include "modeller/model/simulated_surfaces.h"

namespace pelmora {

FloorCoverRow ReadFloorCover(const TableCursor& table) {
    FloorCoverRow row;
    row.D1 = table.Float("D1");
    row.R1 = table.Float("R1");
    row.A1 = table.Float("A1");
    row.D2 = table.Float("D2");
    row.R2 = table.Float("R2");
    row.A2 = table.Float("A2");
    return row;
}

// Example with floorR 0.3, c1 0.2, c2 0 and A1 = A2 = 0.5: 0.5 × 0.3 × 1 / (0.5 × 0.5 + 0.3 × 0.5)
// = 0.15 / 0.4 = 0.375, less 0.3, adds 0.075 m2K/W.
double CoverResistance(const FloorCoverRow& row, double floorR) {
    const double c1 = LayerResistance(row.R1, row.D1); // m2K/W
    const double c2 = LayerResistance(row.R2, row.D2); // m2K/W
    const double denominator = (floorR + c1) * row.A2 + (floorR + c2) * row.A1;
    // A row with both area shares zero would divide by zero, so it adds no resistance.
    if (denominator == 0.0) return 0.0;
    return (floorR + c1) * (floorR + c2) * (row.A1 + row.A2) / denominator - floorR;
}

double AreaOverLevelBelow(const HouseModel& model, int zone) {
    // Zones are numbered 1 to ZoneCount, and only those exactly one level below are summed.
    const int below = model.Zones(zone).Level - 1;
    double area = 0.0; // m2
    // The floor over each zone below as the card runs it: less the stairwells and voids between them,
    // none where that is below the threshold.
    for (int i = 1; i <= model.ZoneCount; ++i)
        if (i != zone && model.Zones(i).Level == below) area += BetweenLevelsAreaNow(model, zone, i);
    return area;
}

FloorCoverEditor::FloorCoverEditor(EditorContext& context)
    : ElementEditor(context, EditorKind::FloorCover),
      FloorCoverTable(context.tables.FloorCoverForm.FloorCoverTable) {
    Caption = std::string(floor_cover_text::kDesignCaption);
    // The table's change handler recalculates the labels, so any row move, including one from
    // SetValues or a paste, refreshes them.
    addTable(FloorCoverTable, [this] { FloorCoverDataDataChange(); });
}

void FloorCoverEditor::SetValues() {
    if (DefaultsMode()) {
        ShowDefaultsFrame();
        FloorCoverTable.MoveTo(model_.LevelDefaults(model_.CurrentLevel).DefFloorCover);
    } else {
        const int zone = selection_.CurrentZone;
        ShowElementFrame("Internal Floor Cover of Zone " + std::to_string(zone) + "  " +
                         model_.Zones(zone).Name);
        FloorCoverTable.MoveTo(model_.ZoneFloorCovers(zone).FloorCovering);
    }
    CalcRvalue();
}

void FloorCoverEditor::CalcRvalue() {
    // With the table closed, all labels keep their previous text.
    if (!FloorCoverTable.Active()) return;
    const double r = CoverResistance(ReadFloorCover(FloorCoverTable), kReferenceFloorR); // m2K/W
    RLabel = ValueLabel("R  ", r);
    if (DefaultsMode()) {
        // The default covering has no zone area, so U is shown instead of UA.
        UALabel = ValueLabel("U  ", 1.0 / (r + kFloorCoverSurfaceR));
        AreaLabel.clear();
        return;
    }
    // The covered floor is the part of the zone that lies over zones of the level below.
    const double area = AreaOverLevelBelow(model_, selection_.CurrentZone); // m2
    // For example, 0.3 m² of overlap counts as 0, so the area and UA shown are both 0.
    buffers_.EditFloorArea = area < kSmallestCoveredArea ? 0.0 : area;
    AreaLabel = "Area " + FixedText(buffers_.EditFloorArea, 2);
    UALabel = ValueLabel("UA  ", buffers_.EditFloorArea / (r + kFloorCoverSurfaceR));
}

bool FloorCoverEditor::StoreValues() {
    if (DefaultsMode())
        model_.LevelDefaults(model_.CurrentLevel).DefFloorCover = FloorCoverTable.RecNo();
    else
        model_.ZoneFloorCovers(selection_.CurrentZone).FloorCovering = FloorCoverTable.RecNo();
    return true;
}

void FloorCoverEditor::CopyValues() {
    context_.clipboard.FloorCover = FloorCoverCopy{FloorCoverTable.RecNo()};
}

void FloorCoverEditor::PasteValues() {
    FloorCoverTable.MoveTo(context_.clipboard.FloorCover.FloorCovering);
}

void FloorCoverEditor::DBFloorCoverImageClick(const PictureAnchor& at) {
    // The palette opens at the clicked picture with taller pictures than the anchor alone gives.
    OpenPalette("IFK", FloorCoverTable, WithTallerPictures(at));
}

} // namespace pelmora
