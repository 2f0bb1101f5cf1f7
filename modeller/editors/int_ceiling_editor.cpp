/*
 * Computes and shows the R values of a floor between levels, and stores the chosen construction,
 * insulation and added R on a zone's ceiling record or on the current level's defaults. SetValues
 * moves the two table cursors and loads the added R and, for a zone, the area under the level
 * above; ShowAddedR and CalcRvalue then fill the labels. Table changes, the scroll bar and paste
 * each rerun CalcRvalue. IntCeilingRValues takes plain values only, and every label's figures come
 * from it. StoreValues, CopyValues and PasteValues move the same three values: the two row numbers
 * and EditIntCeilingAddedR.
 */
#include "modeller/editors/int_ceiling_editor.h"

#include "common/rounding.h"
#include "modeller/editors/wall_editor.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/simulated_surfaces.h"

namespace pelmora {

namespace {

// The fixed resistances of the air gap of an insulation code, heat flowing up and down (m2K/W).
GapResistances IntCeilingGap(long long code) {
    // Any code other than 1 to 4 returns a default-constructed GapResistances.
    switch (code) {
    case 1:
        return {0.149, 0.192};
    case 2:
        return {0.461, 1.514};
    case 3:
        return {0.145, 0.180};
    case 4:
        return {0.422, 1.0};
    default:
        return {};
    }
}

// A construction of one of these kinds under an insulation of one of these codes adds no gap.
bool specialKind(long long code) {
    return code == 3 || code == 4;
}

} // namespace

IntCeilingResistances IntCeilingRValues(const IntCeilingMaterialRow& material, long long insulationGap,
                                        bool showR, double addedR) {
    IntCeilingResistances r;
    // Both layers count the same whichever way the heat flows, so Rm goes unchanged into both
    // totals.
    r.Rm = LayerResistance(material.R1, material.D1) + LayerResistance(material.R2, material.D2);
    // A construction without a cavity (its "G" 0) still takes the reflective foil on battens, a 40 mm
    // gap of code 4 laid over it.
    const bool onBattens = material.G == 0 && insulationGap == 4;
    // Material G 1 with code 2 counts the gap, giving 0.461 up and 1.514 down; with Rm 0.3 and no
    // bulk, TotalUp is 0.761 and TotalDown is 1.814. Material G 3 with code 4 counts no gap, and
    // neither does G 0 with code 2.
    const bool gapCounts =
        onBattens || (material.G != 0 && !(specialKind(material.G) && specialKind(insulationGap)));
    if (gapCounts) {
        const GapResistances gap = IntCeilingGap(insulationGap);
        r.GapUp = gap.Up;
        r.GapDown = gap.Down;
    }
    // A hidden added R drops out of the totals, but the caller's EditIntCeilingAddedR is left as
    // it is.
    r.Bulk = showR ? addedR : 0.0;
    r.TotalUp = r.Rm + r.GapUp + r.Bulk;
    r.TotalDown = r.Rm + r.GapDown + r.Bulk;
    return r;
}

double AreaUnderLevelAbove(HouseModel& model, int zone) {
    const int level = model.Zones(zone).Level;
    // The top level has no level above it, so its area is 0.
    if (level >= model.LevelCount) return 0.0;
    // This refreshes the shared areas between the two levels before the loop reads them.
    CommonArea(model, level, level + 1);
    // The ceiling under each zone above as the card runs it: less the stairwells and voids between
    // them, none where that is below the threshold.
    double area = 0.0; // m2
    // Zones are numbered 1 to ZoneCount.
    for (int i = 1; i <= model.ZoneCount; ++i)
        if (model.Zones(i).Level == level + 1) area += BetweenLevelsAreaNow(model, i, zone);
    return area;
}

IntCeilingEditor::IntCeilingEditor(EditorContext& context)
    : ElementEditor(context, EditorKind::IntCeiling),
      materialstable(context.tables.IntCeilingForm.materialstable),
      insulationtable(context.tables.IntCeilingForm.insulationtable) {
    Caption = std::string(int_ceiling_text::kDesignCaption);
    // Both cursors rerun CalcRvalue on a data change, and the insulation cursor first rereads
    // "ShowR".
    addTable(materialstable, [this] { materialsrceDataChange(); });
    addTable(insulationtable, [this] { insulationsrceDataChange(); });
}

void IntCeilingEditor::SetValues() {
    if (DefaultsMode()) {
        const TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        ShowDefaultsFrame();
        materialstable.MoveTo(d.DefIntCeilingMaterial);
        insulationtable.MoveTo(d.DefIntCeilingInsulation);
        EditIntCeilingAddedR = d.DefIntCeilingAddedR;
        // Defaults mode has no zone, so no area is carried over from an earlier zone.
        SharedArea = 0.0;
    } else {
        const int zone = selection_.CurrentZone;
        ShowElementFrame("Internal Ceiling of Zone " + std::to_string(zone) + "  " + model_.Zones(zone).Name);
        SharedArea = AreaUnderLevelAbove(model_, zone);
        const TIntCeilingRec& ceiling = model_.ZoneIntCeilings(zone);
        materialstable.MoveTo(ceiling.Material);
        insulationtable.MoveTo(ceiling.Insulation);
        EditIntCeilingAddedR = ceiling.AddedR;
    }
    ShowAddedR();
    CalcRvalue();
}

void IntCeilingEditor::ShowAddedR() {
    RLabel = FixedText(EditIntCeilingAddedR, 1);
    // The scroll bar stands at the value the label shows.
    const long long position = common::roundHalfEvenToInt(ReadNumber(RLabel).value_or(0.0) * 10.0);
    Rscroll = static_cast<int>(position < 0 ? 0 : (position > kMaxRscroll ? kMaxRscroll : position));
}

void IntCeilingEditor::insulationsrceDataChange() {
    // The bulk R counts only while the panel shows, so the totals are recomputed.
    rpanelVisible = insulationtable.Boolean("ShowR");
    CalcRvalue();
}

void IntCeilingEditor::CalcRvalue() {
    // If either cursor is inactive, the labels keep their last text.
    if (!materialstable.Active() || !insulationtable.Active()) return;
    IntCeilingMaterialRow material;
    material.D1 = materialstable.Float("D1");
    material.R1 = materialstable.Float("R1");
    material.D2 = materialstable.Float("D2");
    material.R2 = materialstable.Float("R2");
    material.G = materialstable.Integer("G");
    const IntCeilingResistances r =
        IntCeilingRValues(material, insulationtable.Integer("G"), rpanelVisible, EditIntCeilingAddedR);
    // The construction counts the same both ways, so the up and down labels show one Rm; the
    // insulation labels show the gap plus the bulk.
    RumLabel = ValueLabel("Ru  ", r.Rm);
    RdmLabel = ValueLabel("Rd  ", r.Rm);
    RuiLabel = ValueLabel("Ru  ", r.GapUp + r.Bulk);
    RdiLabel = ValueLabel("Rd  ", r.GapDown + r.Bulk);
    RTotUpLabel = ValueLabel("Rtu  ", r.TotalUp);
    RTotDnLabel = ValueLabel("Rtd  ", r.TotalDown);
    // Defaults mode has no area, so it shows U per square metre, 1 / (total + surface R), and
    // clears the area label.
    if (DefaultsMode()) {
        UAUpLabel = ValueLabel("Uu  ", 1.0 / (r.TotalUp + kIntCeilingSurfaceR));
        UADnLabel = ValueLabel("Ud  ", 1.0 / (r.TotalDown + kIntCeilingSurfaceR));
        AreaLabel.clear();
        return;
    }
    AreaLabel = "Area   " + FixedText(SharedArea, 2);
    // For a zone, UA is SharedArea / (total + surface R); a zone with nothing above it shows UA 0.
    UAUpLabel = ValueLabel("UAu  ", SharedArea / (r.TotalUp + kIntCeilingSurfaceR));
    UADnLabel = ValueLabel("UAd  ", SharedArea / (r.TotalDown + kIntCeilingSurfaceR));
}

void IntCeilingEditor::RscrollChange(int position) {
    ClosePalette();
    // The position is clamped before it becomes the added R, so position 25 gives 2.5.
    Rscroll = position < 0 ? 0 : (position > kMaxRscroll ? kMaxRscroll : position);
    EditIntCeilingAddedR = Rscroll / 10.0;
    // The label is set here rather than through ShowAddedR, because the bar already stands at this
    // position.
    RLabel = FixedText(EditIntCeilingAddedR, 1);
    CalcRvalue();
}

// Every mode stores and returns true; the rows are kept as record numbers from RecNo.
bool IntCeilingEditor::StoreValues() {
    if (DefaultsMode()) {
        TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        d.DefIntCeilingMaterial = materialstable.RecNo();
        d.DefIntCeilingInsulation = insulationtable.RecNo();
        d.DefIntCeilingAddedR = EditIntCeilingAddedR;
        return true;
    }
    TIntCeilingRec& ceiling = model_.ZoneIntCeilings(selection_.CurrentZone);
    ceiling.Material = materialstable.RecNo();
    ceiling.Insulation = insulationtable.RecNo();
    // The added R is kept even while the insulation hides it, for a later insulation that shows it.
    ceiling.AddedR = EditIntCeilingAddedR;
    return true;
}

void IntCeilingEditor::CopyValues() {
    // The clipboard holds the rows and the added R, not the computed R values.
    context_.clipboard.IntCeiling =
        IntCeilingCopy{materialstable.RecNo(), insulationtable.RecNo(), EditIntCeilingAddedR};
}

void IntCeilingEditor::PasteValues() {
    const IntCeilingCopy& copy = context_.clipboard.IntCeiling;
    materialstable.MoveTo(copy.Material);
    insulationtable.MoveTo(copy.Insulation);
    EditIntCeilingAddedR = copy.AddedR;
    // After the paste the bar and the totals are redrawn from the pasted added R.
    ShowAddedR();
    CalcRvalue();
}

void IntCeilingEditor::dbmaterialpictureClick(const PictureAnchor& at) {
    // The material palette opens at the anchor adjusted by WithTallerPictures; the insulation
    // palette below opens at the anchor as given.
    OpenPalette("IFM", materialstable, WithTallerPictures(at));
}

void IntCeilingEditor::dbinsulationpictureClick(const PictureAnchor& at) {
    OpenPalette("IFI", insulationtable, at);
}

} // namespace pelmora
