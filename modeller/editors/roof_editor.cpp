#include "modeller/editors/roof_editor.h"

#include "modeller/model/building_physics.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/simulated_surfaces.h"

#include <algorithm>

namespace pelmora {

RoofEditor::RoofEditor(EditorContext& context)
    : SlopedEditor(context, EditorKind::Roof, context.tables.RoofForm.materialstable,
                   context.tables.RoofForm.insulationtable, PaletteKeys{"RM", "RI", 0}) {
    Caption = std::string(roof_text::kDesignCaption);
    RoofVentRG.OnClick([this] { RoofVentRGClick(); });
    RoofShapeRG.OnClick([this] { RoofShapeRGClick(); });
}

std::vector<int> RoofEditor::GroupZones() const {
    std::vector<int> zones;
    const SharedZoneList& shared = model_.ZoneCeilings(selection_.CurrentZone).SharedZones;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot) {
        const int z = shared(slot);
        if (z >= 1 && z <= model_.ZoneCount) zones.push_back(z);
    }
    return zones;
}

void RoofEditor::FindZonesAndAreas() {
    GroupText.clear();
    GroupArea = 0.0;
    for (int z : GroupZones()) {
        GroupText += " " + std::to_string(z);
        GroupArea += model_.Zones(z).FloorArea;
    }
}

void RoofEditor::ReadShowData() {
    CalcAllCommonArea(model_);
    if (!DefaultsMode()) FindZonesAndAreas();
    SlopedEditor::ReadShowData();
}

void RoofEditor::SetValues() {
    if (DefaultsMode()) {
        const TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        ShowDefaultsFrame();
        AreaLabelVisible = false;
        VolumeLabelVisible = false;
        materialstable.MoveTo(d.DefRoofMaterial);
        insulationtable.MoveTo(d.DefRoofInsulation);
        buffers_.EditAddedR = d.DefRoofAddedR;
        EditRoofShape = d.DefRoofShape;
        RoofVentRG.SetItemIndex(d.DefCeilingRoofSpace);
        TakeColour(d.DefRoofColour);
        buffers_.EditSlope = d.DefRoofSlope;
    } else {
        const int zone = selection_.CurrentZone;
        // Over a roof space the roof the card file runs, which every zone sharing the space shows.
        const TRoofRec& r = model_.ZoneRoofs(RoofOfZone(model_, zone));
        FindZonesAndAreas();
        // The caption lists every zone of the roof space, one blank before each number but the first.
        ShowElementFrame("Roof for Zone " + GroupText.substr(GroupText.empty() ? 0 : 1) + "  " +
                         model_.Zones(zone).Name);
        AreaLabelVisible = true;
        VolumeLabelVisible = true;
        materialstable.MoveTo(r.Material);
        insulationtable.MoveTo(r.Insulation);
        buffers_.EditAddedR = r.AddedR;
        EditRoofShape = r.RoofShape;
        RoofVentRG.SetItemIndex(model_.ZoneCeilings(zone).RoofSpace);
        TakeColour(r.RoofColour);
        buffers_.EditSlope = r.Slope;
    }
    ShowBuffers();
}

void RoofEditor::ShowBuffers() {
    ShowWhetherRoofActs();
    ShowShape();
    ShowAddedR();
    PaintBoxTilt.ShowSlope(); // ends with CalcRvalue
}

void RoofEditor::ShowShape() {
    RoofShapeRG.SetItemIndex(EditRoofShape);
    RoofPicture = RoofShapeLines(EditRoofShape);
}

void RoofEditor::ShowWhetherRoofActs() {
    // Under a neighbour's roof nothing of the roof changes what is simulated: its values are shown
    // read-only, and kept for a roof of the house's own chosen again.
    RoofReadOnly = RoofVentRG.ItemIndex() == kRoofNeighbourNoRoof;
    RoofNote = RoofReadOnly ? std::string(roof_text::kNotSimulatedNote) : std::string();
    PaintBoxTilt.ReadOnly = RoofReadOnly;
    PaintBoxTilt.ReadOnlyNote = std::string(roof_text::kNotSimulatedNote);
    PaintBoxTilt.Dragging = false;
}

void RoofEditor::CalcGeometry() {
    // The roof the engine is given over the group: over the zones whose ceilings the level above
    // leaves uncovered, on the plan they leave, less their skylights.  A group wholly under the level
    // above has none.
    SharedZoneList roofed{};
    int count = 0;
    HorizontalArea = 0.0;
    double perZoneRoof = 0.0; // m2, a roof without a roof space over each zone's ceiling
    const double slope = buffers_.EditSlope;
    // The zone's own ceiling is under its roof even where a stored list leaves it out.
    std::vector<int> zones = GroupZones();
    if (std::find(zones.begin(), zones.end(), selection_.CurrentZone) == zones.end())
        zones.insert(zones.begin(), selection_.CurrentZone);
    for (int z : zones) {
        const double plan = ExposedCeilingPlan(model_, z); // m2
        if (plan == 0.0) continue;
        roofed(++count) = z;
        HorizontalArea += plan;
        perZoneRoof += NetCeilingArea(plan, slope, CeilingSkylightsArea(model_, z));
    }
    HasRoof = count > 0;
    EffectiveWidth = 0.0;
    RoofArea = 0.0;
    RoofSpaceVolume = 0.0;
    if (!HasRoof) return;
    const int shape = RoofShapeRG.ItemIndex();
    if (RoofVentRG.ItemIndex() == kRoofUnventedNoCavity || shape < 0 || shape >= kRoofShapeCount) {
        RoofArea = perZoneRoof;
        return;
    }
    const RoofOverSpace roof =
        RoofOverZones(model_, roofed, HorizontalArea, static_cast<RoofShapeKind>(shape), slope);
    EffectiveWidth = roof.Width;
    RoofArea = std::max(0.0, roof.Roof());
    RoofSpaceVolume = roof.Volume;
}

void RoofEditor::CalcRvalue() {
    if (!materialstable.Active() || !insulationtable.Active()) return;
    if (!DefaultsMode()) CalcGeometry();

    const double rm = LayerResistance(materialstable.Float("R1"), materialstable.Float("D1"));
    RumLabel = SlopedLabel("Ru  ", rm);
    RdmLabel = SlopedLabel("Rd  ", rm);

    const SlopedInsulationRow insulation = ReadSlopedInsulation(insulationtable);
    // Under a roofing that gathers dust ("Gd") the first gap is a plain one whatever its code.
    const bool dusty = materialstable.Boolean("Gd");
    const long long firstCode = dusty && insulation.G0 >= 2 && insulation.G0 <= 4 ? 1 : insulation.G0;
    const GapResistances g0 = Gap(firstCode, kRoofFirstGap);
    const GapResistances g1 = Gap(insulation.G1, kRoofSecondGap);
    const double bulk = BulkResistance(insulation.AddR, rpanelVisible, buffers_.EditAddedR);
    // A roof without a roof space lies on its ceiling over a 40 mm gap faced by its lining ("GR").
    GapResistances lining;
    const double liningEmittance = RoofLiningEmittance(insulation.GR);
    if (RoofVentRG.ItemIndex() == kRoofUnventedNoCavity && liningEmittance > 0.0) {
        AirGapResistance(model_, 0, kRoofSecondGap, kPlainEmittance, liningEmittance, buffers_.EditSlope);
        lining = {model_.AirGapResistanceUp, model_.AirGapResistanceDown};
    }
    RuiLabel = SlopedLabel("Ru  ", g0.Up + g1.Up + bulk + lining.Up);
    RdiLabel = SlopedLabel("Rd  ", g0.Down + g1.Down + bulk + lining.Down);
    RTotUpLabel = SlopedLabel("Rtu  ", rm + g0.Up + g1.Up + bulk + lining.Up);
    RTotDnLabel = SlopedLabel("Rtd  ", rm + g0.Down + g1.Down + bulk + lining.Down);

    // A zone with no roof over it shows no roof and no roof space.
    if (DefaultsMode() || !HasRoof) {
        AreaLabel.clear();
        VolumeLabel.clear();
    } else {
        AreaLabel = "A  " + FixedText(RoofArea, 2);
        VolumeLabel = "V  " + FixedText(RoofSpaceVolume, 2);
    }
    NoRoofLabel = !DefaultsMode() && !HasRoof ? std::string(roof_text::kNoRoof) : std::string();
    if (RoofVentRG.ItemIndex() == kRoofNeighbourNoRoof) {
        AreaLabel.clear();
        VolumeLabel.clear();
        RTotUpLabel.clear();
        RTotDnLabel.clear();
        NoRoofLabel = std::string(roof_text::kNeighbourRoof);
    }
}

void RoofEditor::RoofVentRGClick() {
    ClosePalette();
    ShowWhetherRoofActs();
    PaintBoxTilt.ShowSlope(); // ends with CalcRvalue
}

void RoofEditor::RoofShapeRGClick() {
    ClosePalette();
    // A shape that is not simulated is kept as it was.
    if (!RoofReadOnly) EditRoofShape = RoofShapeRG.ItemIndex();
    ShowShape();
    CalcRvalue();
}

void RoofEditor::TakeColour(std::int32_t colour) {
    EditRoofColour = colour;
    ALabel = AbsorptanceLabel(colour);
}

void RoofEditor::colourpanelClick() {
    ClosePalette();
    if (RoofReadOnly || !ColorDialog1) return;
    if (const auto chosen = ColorDialog1(EditRoofColour)) TakeColour(*chosen);
}

void RoofEditor::DarkPClick() {
    ClosePalette();
    if (!RoofReadOnly) TakeColour(kDarkRoofColour);
}

void RoofEditor::MedPClick() {
    ClosePalette();
    if (!RoofReadOnly) TakeColour(kMediumRoofColour);
}

void RoofEditor::LightPClick() {
    ClosePalette();
    if (!RoofReadOnly) TakeColour(kLightRoofColour);
}

void RoofEditor::ChangeRoofValues(int z) {
    if (z < 1 || z > model_.ZoneCount) return;
    TRoofRec& roof = model_.ZoneRoofs(z);
    roof.Material = materialstable.RecNo();
    roof.Insulation = insulationtable.RecNo();
    // The gap code is the insulation's: every roof given the insulation takes it.
    roof.RoofGapCode = static_cast<std::int32_t>(insulationtable.Integer("GR"));
    roof.RoofColour = EditRoofColour;
    roof.Absorptance = ColourToAbsorptance(EditRoofColour);
    roof.AddedR = buffers_.EditAddedR;
    roof.Slope = buffers_.EditSlope;
    roof.RoofShape = EditRoofShape;
    model_.ZoneCeilings(z).RoofSpace = RoofVentRG.ItemIndex();
}

bool RoofEditor::StoreValues() {
    const int vent = RoofVentRG.ItemIndex();
    if (DefaultsMode()) {
        TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        d.DefRoofMaterial = materialstable.RecNo();
        d.DefRoofInsulation = insulationtable.RecNo();
        d.DefRoofGapCode = static_cast<std::int32_t>(insulationtable.Integer("GR"));
        d.DefRoofColour = EditRoofColour;
        d.DefRoofAddedR = buffers_.EditAddedR;
        d.DefRoofSlope = buffers_.EditSlope;
        d.DefRoofShape = EditRoofShape;
        d.DefCeilingRoofSpace = vent;
        return true;
    }
    const int zone = selection_.CurrentZone;
    const std::vector<CeilingAsBuilt> before = CeilingsAsBuilt(model_);
    ChangeRoofValues(zone);
    for (int z : GroupZones()) ChangeRoofValues(z);
    KeepOneKindPerRoofSpace(model_, before);
    storedNotice_ = ChangedZonesText(roof_text::kGroupChanged, CeilingChangeLines(model_, before, zone));
    return true;
}

void RoofEditor::CopyValues() {
    context_.clipboard.Roof =
        RoofCopy{materialstable.RecNo(), insulationtable.RecNo(), EditRoofColour, buffers_.EditAddedR,
                 buffers_.EditSlope,     RoofVentRG.ItemIndex(),  EditRoofShape};
}

void RoofEditor::PasteValues() {
    const RoofCopy& copy = context_.clipboard.Roof;
    materialstable.MoveTo(copy.Material);
    insulationtable.MoveTo(copy.Insulation);
    buffers_.EditAddedR = copy.AddedR;
    EditRoofShape = copy.Shape;
    RoofVentRG.SetItemIndex(copy.Ventilation);
    TakeColour(copy.Colour);
    buffers_.EditSlope = copy.Slope;
    ShowBuffers();
}

} // namespace pelmora
