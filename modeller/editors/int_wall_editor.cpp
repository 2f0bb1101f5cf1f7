/*
 * Edits an internal wall, a partition between two zones, or a level's default internal wall,
 * through WallEditor's buffers and two table cursors. SetValues picks the mode from DefaultsMode
 * and IntWallMode and fills the buffers from the level default, the internal wall record or
 * CurrentZone's side of the partition; for a partition it keeps that side in shown_.
 * DeleteAndDrawArea, OtherSideNote and OpeningAbove read mode_ to decide what to draw, note or
 * check. StoreValues writes back by mode, and for a partition it gives both sides only the values
 * that differ from shown_.
 */
#include "modeller/editors/int_wall_editor.h"

#include "modeller/model/level_defaults.h"
#include "modeller/model/simulated_surfaces.h"

#include <vector>

namespace pelmora {

IntWallEditor::IntWallEditor(EditorContext& context)
    : WallEditor(context, EditorKind::InternalWall, context.tables.IntWallForm.materialstable,
                 context.tables.IntWallForm.insulationtable,
                 WallTraits{"IM", "II", 4, kInternalWallSurfaceR}) {
    Caption = std::string(int_wall_text::kDesignCaption);
}

void IntWallEditor::TakeLevelDefault() {
    const int level = model_.CurrentLevel;
    const TLevelDefaultRec& d = model_.LevelDefaults(level);
    materialstable.MoveTo(d.DefPartMaterial);
    insulationtable.MoveTo(d.DefPartInsulation);
    buffers_.EditWallHeight = d.DefPartHeight;
    // The thickness is looked up by level and material row, so it must follow the material
    // cursor's MoveTo.
    buffers_.EditThickness = PartThicknessFor(model_, level, materialstable.RecNo());
    buffers_.EditAddedR = d.DefPartAddedR;
}

void IntWallEditor::SetValues() {
    // The second colour panel stays hidden unless the partition branch shows it.
    ZoneColourPanel2Visible = false;
    const PlanSelection& s = selection_;
    if (DefaultsMode()) {
        mode_ = Mode::Defaults;
        ShowDefaultsFrame();
        TakeLevelDefault();
        // Defaults mode has no wall, so a fixed length is used for the drawing.
        buffers_.EditWallLength = kDefaultsWallLength;
    } else if (s.IntWallMode) {
        mode_ = Mode::InternalWall;
        ShowElementFrame("Internal Wall " + std::to_string(s.CurrentWall) + " of Zone " +
                         std::to_string(s.CurrentZone));
        const TIntWallRec& w = model_.ZoneIntWalls(s.CurrentZone, s.CurrentWall);
        // A newly drawn wall takes the level default for its construction but keeps its own
        // record's length.
        if (s.NewIntWall) {
            TakeLevelDefault();
        } else {
            materialstable.MoveTo(w.Material);
            insulationtable.MoveTo(w.Insulation);
            // The record holds metres, and WholeMillimetres converts them to the whole millimetres
            // the buffer holds.
            buffers_.EditWallHeight = WholeMillimetres(w.Height);
            buffers_.EditThickness = w.Thickness;
            buffers_.EditAddedR = w.AddedR;
        }
        buffers_.EditWallLength = w.IntWallLength;
        // A length of 3.0 m and a height of 2400 mm give an area of 7.2 m².
        buffers_.EditWallArea = buffers_.EditWallLength * (buffers_.EditWallHeight / 1000.0);
    } else {
        mode_ = Mode::Partition;
        // Partition walls are shown one higher than CurrentWall and OtherWall, while internal
        // walls show CurrentWall as it is.
        ShowElementFrame("Partition, Wall " + std::to_string(s.CurrentWall + 1) + " of Zone " +
                         std::to_string(s.CurrentZone) + " and Wall " + std::to_string(s.OtherWall + 1) +
                         " of Zone " + std::to_string(s.OtherZone));
        ZoneColourPanel2Visible = true;
        ZoneColourPanel2 = model_.Zones(s.OtherZone).Colour;
        const TWallRec& w = model_.Walls(s.CurrentZone, s.CurrentWall);
        // shown_ is the baseline that StoreValues and OtherSideNote compare against, so the
        // buffers are filled from it.
        shown_ = ValuesOf(w);
        materialstable.MoveTo(shown_.material);
        insulationtable.MoveTo(shown_.insulation);
        buffers_.EditWallHeight = shown_.height;
        buffers_.EditWallLength = w.Length;
        buffers_.EditThickness = shown_.thickness;
        buffers_.EditAddedR = shown_.addedR;
        buffers_.EditWallArea =
            PartitionWallArea(model_, s.CurrentZone, s.CurrentWall, buffers_.EditWallHeight / 1000.0);
    }
    ShowBuffers();
}

IntWallEditor::PartitionValues IntWallEditor::ValuesOf(const TWallRec& wall) {
    // The height goes through WholeMillimetres so it compares equal with an unchanged buffer
    // height.
    return {wall.PartMaterial, wall.PartInsulation, WholeMillimetres(wall.PartHeight), wall.PartThickness,
            wall.PartAddedR};
}

IntWallEditor::PartitionValues IntWallEditor::ValuesShownNow() const {
    return {materialstable.RecNo(), insulationtable.RecNo(), buffers_.EditWallHeight, buffers_.EditThickness,
            buffers_.EditAddedR};
}

std::string IntWallEditor::OtherSideNote() const {
    const PlanSelection& s = selection_;
    // There is no note outside partition mode, for an OtherZone out of range, or while a cursor is
    // inactive.
    if (mode_ != Mode::Partition || s.OtherZone < 1 || s.OtherZone > model_.ZoneCount) return {};
    if (!materialstable.Active() || !insulationtable.Active()) return {};
    const PartitionValues other = ValuesOf(model_.Walls(s.OtherZone, s.OtherWall));
    const PartitionValues now = ValuesShownNow();
    // A value the editor changed goes to both sides; one it did not change each side keeps.
    std::vector<std::string> kept;
    // Changing only the insulation, while the other side runs another material, lists that side's
    // material. A value changed here goes to both sides and is never listed.
    if (now.material == shown_.material && other.material != now.material)
        kept.push_back("type \"" + RowText(materialstable, other.material, "Material Description") + "\"");
    if (now.insulation == shown_.insulation && other.insulation != now.insulation)
        kept.push_back("insulation \"" +
                       RowText(insulationtable, other.insulation, "Insulation Description") + "\"");
    if (now.height == shown_.height && other.height != now.height)
        kept.push_back("height " + FixedText(other.height, 0) + " mm");
    if (now.thickness == shown_.thickness && other.thickness != now.thickness)
        kept.push_back("thickness " + FixedText(other.thickness, 0) + " mm");
    if (now.addedR == shown_.addedR && other.addedR != now.addedR)
        kept.push_back("added R " + FixedText(other.addedR, 1));
    if (kept.empty()) return {};
    std::string note = "Wall " + std::to_string(s.OtherWall + 1) + " of Zone " + std::to_string(s.OtherZone) +
                       std::string(int_wall_text::kOtherSideKeeps);
    for (std::size_t i = 0; i < kept.size(); ++i)
        note += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
    return note + std::string(int_wall_text::kOnlyChangesGiven);
}

void IntWallEditor::DeleteAndDrawArea() {
    DrawWallRectangle();
    const double length = buffers_.EditWallLength; // m
    switch (mode_) {
    case Mode::Defaults:
        AreaLabel.clear();
        return;
    case Mode::InternalWall:
        // Length by height as the wall's card takes them (the height in metres), so both round alike.
        buffers_.EditWallArea = length * (buffers_.EditWallHeight / 1000.0);
        AreaLabel =
            "L  " + FixedText(length, 1) + " m" + "     A  " + FixedText(buffers_.EditWallArea, 2) + " m²";
        return;
    // A partition's length and orientation come from CurrentZone's wall record, not from the
    // buffers.
    case Mode::Partition: {
        // A partition is drawn as seen from CurrentZone's side, whichever way its outline runs.
        const PlanSelection& s = selection_;
        const TWallRec& w = model_.Walls(s.CurrentZone, s.CurrentWall);
        DrawWallOpenings(PaintBox1, model_, s.CurrentZone, s.CurrentWall, w.Length, OpeningOrder::FromRight);
        // The doors the zone beyond holds in the wall stand in it too, and the run takes them off its area.
        DrawDoorsFromBeyond(PaintBox1, model_, s.CurrentZone, s.CurrentWall, w.Length,
                            OpeningOrder::FromRight);
        // The area is recomputed with the edited height on each redraw, so it follows the height
        // box.
        buffers_.EditWallArea =
            PartitionWallArea(model_, s.CurrentZone, s.CurrentWall, buffers_.EditWallHeight / 1000.0);
        AreaLabel = "L  " + FixedText(w.Length, 1) + " m" + "      A  " +
                    FixedText(buffers_.EditWallArea, 2) + " m²" + "     Orient  " + FixedText(w.Azimuth, 0) +
                    "°";
        return;
    }
    }
}

std::string IntWallEditor::OpeningAbove(double height) const {
    // A partition's height that is not changed is not given to either side.
    if (mode_ != Mode::Partition || height == shown_.height) return {};
    const PlanSelection& s = selection_;
    // CurrentZone's side is checked first; the other side is checked only if the first passes and
    // OtherZone is in range. Empty text means the height is allowed.
    std::string refusal = OpeningAboveWall(model_, s.CurrentZone, s.CurrentWall, height);
    if (refusal.empty() && s.OtherZone >= 1 && s.OtherZone <= model_.ZoneCount)
        refusal = OpeningAboveWall(model_, s.OtherZone, s.OtherWall, height);
    return refusal;
}

bool IntWallEditor::StoreValues() {
    // Nothing is stored, and false is returned, if either TakeThickness or HeightHoldsOpenings
    // returns false.
    if (!TakeThickness() || !HeightHoldsOpenings()) return false;
    const int material = materialstable.RecNo();
    const int insulation = insulationtable.RecNo();
    const double height = buffers_.EditWallHeight; // mm
    const PlanSelection& s = selection_;
    switch (mode_) {
    case Mode::Defaults: {
        const int level = model_.CurrentLevel;
        TLevelDefaultRec& d = model_.LevelDefaults(level);
        d.DefPartMaterial = material;
        d.DefPartInsulation = insulation;
        d.DefPartHeight = height;
        // Thickness defaults are kept only for material rows up to kMaxThicknessRecords.
        if (material <= kMaxThicknessRecords)
            model_.PartThicknessByMaterial(level, material) = buffers_.EditThickness;
        d.DefPartAddedR = buffers_.EditAddedR;
        break;
    }
    case Mode::InternalWall: {
        TIntWallRec& w = model_.ZoneIntWalls(s.CurrentZone, s.CurrentWall);
        w.Material = material;
        w.Insulation = insulation;
        w.Height = HeldOrShownMetres(w.Height, height);
        w.Thickness = buffers_.EditThickness;
        w.AddedR = buffers_.EditAddedR;
        break;
    }
    case Mode::Partition: {
        // Each side's card runs its own values: both sides take each value changed here, and keep
        // every other one, even where the two hold different ones (walls drawn under other defaults).
        const PartitionValues now = ValuesShownNow();
        // If the height changed from 2400 to 2700 and the material did not, both sides get
        // PartHeight 2.7 and each keeps its own material.
        for (TWallRec* w :
             {&model_.Walls(s.CurrentZone, s.CurrentWall), &model_.Walls(s.OtherZone, s.OtherWall)}) {
            if (now.material != shown_.material) w->PartMaterial = material;
            if (now.insulation != shown_.insulation) w->PartInsulation = insulation;
            // The buffer is in millimetres and the record in metres.
            if (now.height != shown_.height) w->PartHeight = height / 1000.0;
            if (now.thickness != shown_.thickness) w->PartThickness = buffers_.EditThickness;
            if (now.addedR != shown_.addedR) w->PartAddedR = buffers_.EditAddedR;
        }
        break;
    }
    }
    return true;
}

void IntWallEditor::CopyValues() {
    context_.clipboard.IntWall =
        IntWallCopy{materialstable.RecNo(), insulationtable.RecNo(), buffers_.EditWallHeight,
                    buffers_.EditThickness, buffers_.EditAddedR};
}

void IntWallEditor::PasteValues() {
    const IntWallCopy& copy = context_.clipboard.IntWall;
    materialstable.MoveTo(copy.Material);
    insulationtable.MoveTo(copy.Insulation);
    buffers_.EditWallHeight = copy.WallHeight;
    buffers_.EditThickness = copy.Thickness;
    buffers_.EditAddedR = copy.AddedR;
    // ShowBuffers redraws the dialog from the pasted buffers.
    ShowBuffers();
}

} // namespace pelmora
