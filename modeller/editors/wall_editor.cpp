/*
 * Works out a wall's R values from a wall type row and an insulation row, and holds the wall
 * editor handlers that keep buffers_ and the display strings in step. Each handler that changes a
 * buffer (type, insulation, height, thickness, added R) ends in CalcRvalue, which recomputes Rd,
 * Ri, Rt and UA only when both table cursors are active. Height changes also pass the OpeningAbove
 * check and redraw the preview through DeleteAndDrawArea.
 */
#include "modeller/editors/wall_editor.h"

#include "common/rounding.h"
#include "modeller/platform/message_service.h"

#include <QString>

namespace pelmora {

namespace {

// A foil-faced gap: the first gap of the foil-faced cavity when the insulation brings its own R.
constexpr double kFoilFacedGapR = 0.51; // m2K/W

} // namespace

// The fields are read by name from the current row of the cursor.
WallConstructionRow ReadWallConstruction(const TableCursor& table) {
    WallConstructionRow row;
    row.TI = table.Integer("TI");
    row.D1 = table.Float("D1");
    row.R1 = table.Float("R1");
    row.D2 = table.Float("D2");
    row.R2 = table.Float("R2");
    row.D3 = table.Float("D3");
    row.R3 = table.Float("R3");
    row.AS = table.Boolean("AS");
    return row;
}

WallInsulationRow ReadWallInsulation(const TableCursor& table) {
    WallInsulationRow row;
    row.ShowR = table.Boolean("ShowR");
    row.G0 = table.Integer("G0");
    row.G1 = table.Integer("G1");
    row.G2 = table.Integer("G2");
    row.AddR = table.Float("AddR");
    return row;
}

double WallGapResistance(long long code) {
    // A code outside 1 to 4, including 0, adds no resistance.
    switch (code) {
    case 1:
        return 0.163;
    case 2:
        return 0.625;
    case 3:
        return 0.51;
    case 4:
        return 0.28;
    default:
        return 0.0;
    }
}

double DefaultWallThickness(const WallConstructionRow& row) {
    // This matches WallRValues: types 0, 1 and 3 apply the typed thickness to layer 1, and types 2
    // and 4 apply it to layer 2, so the default fills the layer that varies.
    return (row.TI == 0 || row.TI == 1 || row.TI == 3) ? row.D1 : row.D2;
}

WallResistances WallRValues(const WallConstructionRow& wall, const WallInsulationRow& insulation,
                            double thickness, double addedR, bool foilFacedCavity) {
    const double t = thickness; // mm
    WallResistances r;
    // The thickness t replaces the depth of the layer that varies, and the other layers keep their
    // row depths; type 3 counts t twice, so a 90 mm wall is worked out over 180 mm of layer 1.
    switch (wall.TI) {
    case 0:
        r.Rd = LayerResistance(wall.R1, t);
        break;
    case 1:
        r.Rd = LayerResistance(wall.R1, t) + LayerResistance(wall.R2, wall.D2);
        break;
    case 2:
        r.Rd = LayerResistance(wall.R1, wall.D1) + LayerResistance(wall.R2, t);
        break;
    case 3: // two leaves of the wall's thickness, both of the first layer's material
        r.Rd = LayerResistance(wall.R1, 2.0 * t);
        break;
    case 4:
        r.Rd = LayerResistance(wall.R1, wall.D1) + LayerResistance(wall.R2, t) +
               LayerResistance(wall.R3, wall.D3);
        break;
    // An unknown type gives no construction resistance, but Ri is still worked out.
    default:
        r.Rd = 0.0;
        break;
    }
    double gap0 = WallGapResistance(insulation.G0);
    double gap1 = WallGapResistance(insulation.G1);
    double gap2 = WallGapResistance(insulation.G2);
    // The order matters: the AS flag drops gap 0; types 0 and 4 with no gap 0 code drop all three
    // gaps; and last the foil-faced override sets gap 0 even where the first two rules cleared it.
    if (!wall.AS) gap0 = 0.0;
    if ((wall.TI == 0 || wall.TI == 4) && insulation.G0 == 0) gap0 = gap1 = gap2 = 0.0;
    // For example, with AS true, type 1, G0 2, G1 1 and G2 0, the gaps sum to 0.625 + 0.163 =
    // 0.788 before the bulk R is added.
    if (insulation.AddR > 0.0 && foilFacedCavity) gap0 = kFoilFacedGapR;
    const double bulk = BulkResistance(insulation.AddR, insulation.ShowR, addedR);
    r.Ri = gap0 + gap1 + gap2 + bulk;
    r.Rt = r.Rd + r.Ri;
    return r;
}

WallEditor::WallEditor(EditorContext& context, EditorKind kind, MaterialTable& material,
                       MaterialTable& insulation, const WallTraits& traits)
    : ElementEditor(context, kind), materialstable(material), insulationtable(insulation), traits_(traits) {
    addTable(materialstable, [this] { materialsrceDataChange(); });
    addTable(insulationtable, [this] { insulationsrceDataChange(); });
    HEdit.OnChange([this] { HEditChange(); });
    ThickEdit.OnChange([this] { ThickEditChange(); });
    RadioGroup1.OnClick([this] { RadioGroup1Click(); });
}

void WallEditor::materialsrceDataChange() {
    // Choosing a wall type replaces any thickness typed so far with the new type's default.
    buffers_.EditThickness = DefaultWallThickness(ReadWallConstruction(materialstable));
    ThickEdit.Show(FixedText(buffers_.EditThickness, 0));
    CalcRvalue();
}

void WallEditor::insulationsrceDataChange() {
    rpanelVisible = insulationtable.Boolean("ShowR");
    CalcRvalue();
}

void WallEditor::CalcRvalue() {
    // Before both cursors have a row, the labels keep whatever they showed last.
    if (!materialstable.Active() || !insulationtable.Active()) return;
    const WallResistances r = WallRValues(
        ReadWallConstruction(materialstable), ReadWallInsulation(insulationtable), buffers_.EditThickness,
        buffers_.EditAddedR, materialstable.RecNo() == traits_.foilFacedCavityRecord);
    RdLabel = ValueLabel("R  ", r.Rd);
    RiLabel = ValueLabel("R  ", r.Ri);
    RTotLabel = ValueLabel("Rt  ", r.Rt);
    UALabel = TransmittanceLabel(DefaultsMode(), r.Rt, traits_.surfaceR, buffers_.EditWallArea);
}

void WallEditor::AlterRadioButtons() {
    ClosePalette();
    RadioGroup1.SelectValue(buffers_.EditWallHeight);
}

bool WallEditor::HeightHoldsOpenings() {
    const std::string refusal = OpeningAbove(buffers_.EditWallHeight);
    if (refusal.empty()) return true;
    messages_.warn(platform::Utf8(refusal));
    return false;
}

// A preset lower than an opening of the wall is refused: the wall keeps its height.
void WallEditor::RadioGroup1Click() {
    // An index below 0 means no preset is chosen, and nothing changes.
    if (RadioGroup1.ItemIndex() < 0) return;
    const double height = RadioGroup1.Value(RadioGroup1.ItemIndex()); // mm
    if (const std::string refusal = OpeningAbove(height); !refusal.empty()) {
        messages_.warn(platform::Utf8(refusal));
        // The preset of the kept height is chosen again, so the group does not show the refused
        // one.
        RadioGroup1.SelectValue(buffers_.EditWallHeight);
        return;
    }
    buffers_.EditWallHeight = height;
    // The box is rewritten only when it does not already say this height, so that selecting the
    // preset of a height being typed leaves the typing alone.
    if (ReadNumber(HEdit.Text()) != height) HEdit.SetText(FixedText(height, 0));
    DeleteAndDrawArea();
    CalcRvalue();
}

void WallEditor::HEditChange() {
    // An out-of-limits height is refused inside TakeNumber; a height within limits can still be
    // refused for an opening above it, and in both cases the buffer keeps its height.
    if (const auto height = TakeNumber(HEdit, kWallHeightLimits, messages_)) {
        if (const std::string refusal = OpeningAbove(*height); !refusal.empty()) {
            RefuseTyping(HEdit, refusal, messages_);
        } else {
            buffers_.EditWallHeight = *height;
            AlterRadioButtons();
        }
    }
    // The preview and R values are redrawn even after a refusal.
    DeleteAndDrawArea();
    CalcRvalue();
}

void WallEditor::ThickEditChange() {
    const auto thickness = TakeNumber(ThickEdit, kWallThicknessLimits, messages_);
    if (!thickness) return;
    buffers_.EditThickness = *thickness;
    CalcRvalue();
}

bool WallEditor::TakeThickness() {
    const platform::JudgedNumber thickness = platform::judgeNumber(ThickEdit.Text(), kWallThicknessLimits);
    // judgeNumber only checks the text; the refusal it returns is shown here, and the caller keeps
    // the editor open.
    if (!thickness.value) {
        messages_.warn(platform::Utf8(thickness.refusal));
        return false;
    }
    // A box that still shows the thickness held keeps it whole: a thickness read from a file with a
    // fraction of a millimetre is shown rounded, never written back so.
    if (ThickEdit.Text() != FixedText(buffers_.EditThickness, 0)) buffers_.EditThickness = *thickness.value;
    return true;
}

void WallEditor::RscrollChange(int position) {
    // The position is clamped to 0 to 150, and R is a tenth of it; for example position 37 gives
    // an added R of 3.7.
    Rscroll = position < 0 ? 0 : (position > kMaxRscroll ? kMaxRscroll : position);
    buffers_.EditAddedR = Rscroll / 10.0;
    RLabel = FixedText(buffers_.EditAddedR, 1);
    CalcRvalue();
}

void WallEditor::ShowBuffers() {
    RLabel = FixedText(buffers_.EditAddedR, 1);
    // Rounding half to even matches the scroll bar to the buffer; for example 2.25 × 10 = 22.5
    // rounds to 22, and an R of 20 is clamped to 150.
    const long long position = common::roundHalfEvenToInt(buffers_.EditAddedR * 10.0);
    Rscroll = static_cast<int>(position < 0 ? 0 : (position > kMaxRscroll ? kMaxRscroll : position));
    HEdit.Show(FixedText(buffers_.EditWallHeight, 0));
    ThickEdit.Show(FixedText(buffers_.EditThickness, 0));
    // The presets are matched only after HEdit shows the height, and the R values are worked out
    // last, from the buffers just shown.
    AlterRadioButtons();
    DeleteAndDrawArea();
    CalcRvalue();
}

void WallEditor::DrawWallRectangle() {
    const double s = PreviewScale(model_); // px per metre
    PaintBox1.Clear();
    // The length is already in metres, but the height is in millimetres and is divided by 1000;
    // for example 2700 mm at s px per metre is drawn 2.7 × s high.
    PaintBox1.DrawWall(s * buffers_.EditWallLength, s * buffers_.EditWallHeight / 1000.0);
}

void WallEditor::dbmaterialpictureClick(const PictureAnchor& at) {
    OpenPalette(traits_.materialKey, materialstable, at);
}

void WallEditor::dbinsulationpictureClick(const PictureAnchor& at) {
    OpenPalette(traits_.insulationKey, insulationtable, at);
}

} // namespace pelmora
