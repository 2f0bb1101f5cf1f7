/*
 * The ceiling editor of the sloped editors. SetValues loads either the level's defaults or the
 * current zone's ceiling into the material and insulation tables, the roof-space choice, the added
 * R and the slope, and CalcRvalue shows the up and down R and the U or UA values. For a zone it
 * also lists the zones of the same level that may share its roof space. InstallCheckbox builds
 * these rows, InitCB ticks them from the model, and ShareCheckClick, CombineButtonClick and
 * SeparateButtonClick change only the rows. StoreValues writes the ceiling, rewrites every sharing
 * list of the level through ProcessCB, and copies the current zone's roof onto each member of the
 * group.
 */
#include "modeller/editors/ceiling_editor.h"

#include "modeller/model/common_floor_area.h"
#include "modeller/model/simulated_surfaces.h"
#include "modeller/platform/message_service.h"

#include <algorithm>

namespace pelmora {

namespace {

// A type outside the text table gives an empty string, so an unknown zone type shows blank instead
// of reading past the table.
std::string ZoneTypeText(std::int32_t type) {
    if (type < 0 || type >= static_cast<std::int32_t>(ceiling_text::kZoneTypes.size())) return {};
    return std::string(ceiling_text::kZoneTypes[static_cast<std::size_t>(type)]);
}

} // namespace

// One unlisted zone reads "...: 1 zone of this level is not listed"; any other count takes the
// plural noun and "are".
std::string ShareLimitText(int unlisted) {
    return "Only " + std::to_string(kSharedZoneSlots) +
           " zones can share a roof space: " + std::to_string(unlisted) +
           (unlisted == 1 ? " zone" : " zones") + " of this level " + (unlisted == 1 ? "is" : "are") +
           " not listed";
}

// The redraw handler keeps OwnSlope apart from EditSlope. Choosing "Roof, no Cavity" shows the
// roof's slope without losing the ceiling's own, and choosing another kind restores it.
CeilingEditor::CeilingEditor(EditorContext& context)
    : SlopedEditor(context, EditorKind::Ceiling, context.tables.CeilingForm.materialstable,
                   context.tables.CeilingForm.insulationtable, PaletteKeys{"CM", "CI", 10}) {
    Caption = std::string(ceiling_text::kDesignCaption);
    AboveRG.OnClick([this] { AboveRGClick(); });
    // A slope typed or dragged is the ceiling's own; one shown read-only is the roof's.
    PaintBoxTilt.OnRedraw = [this] {
        if (!PaintBoxTilt.ReadOnly) OwnSlope = buffers_.EditSlope;
        CalcRvalue();
    };
}

// The common area between this level and the one above is recomputed only when asked and only when
// a level above exists.
double CeilingEditor::ComputeCeilingArea(bool refresh) {
    const int zone = selection_.CurrentZone;
    const int level = model_.Zones(zone).Level;
    if (refresh && level < model_.LevelCount) CommonArea(model_, level, level + 1);
    // The ceiling as the card file holds it: what the level above leaves, none below the threshold.
    return ExposedCeilingPlan(model_, zone);
}

// Whenever the share rows are replaced, ShareRowsVersion is increased. In element mode
// InstallCheckbox must run before InitCB, because InitCB ticks the rows that InstallCheckbox
// builds.
void CeilingEditor::SetValues() {
    if (DefaultsMode()) {
        const TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        ShowDefaultsFrame();
        AreaLabelVisible = false;
        SharePanelVisible = false;
        ShareRows.clear();
        ++ShareRowsVersion;
        ShareLimitLabel.clear();
        CeilingArea = 0.0;
        materialstable.MoveTo(d.DefCeilingMaterial);
        insulationtable.MoveTo(d.DefCeilingInsulation);
        AboveRG.SetItemIndex(d.DefCeilingRoofSpace);
        buffers_.EditAddedR = d.DefCeilingAddedR;
        OwnSlope = d.DefCeilingSlope;
    } else {
        const int zone = selection_.CurrentZone;
        const TCeilingRec& c = model_.ZoneCeilings(zone);
        CeilingArea = ComputeCeilingArea(true);
        ShowElementFrame("Ceiling for Zone " + std::to_string(zone) + "  " + model_.Zones(zone).Name);
        AreaLabelVisible = true;
        SharePanelVisible = true;
        materialstable.MoveTo(c.Material);
        insulationtable.MoveTo(c.Insulation);
        AboveRG.SetItemIndex(c.RoofSpace);
        buffers_.EditAddedR = c.AddedR;
        OwnSlope = c.Slope;
        InstallCheckbox();
        InitCB();
    }
    // This ends in ShowSlope, which calls CalcRvalue, so every load leaves the labels computed.
    ShowBuffers();
}

void CeilingEditor::ShowBuffers() {
    ShowAddedR();
    ShowActingSlope();
}

double CeilingEditor::RoofSlope() const {
    if (DefaultsMode()) return model_.LevelDefaults(model_.CurrentLevel).DefRoofSlope;
    return model_.ZoneRoofs(selection_.CurrentZone).Slope;
}

// The slope that acts is the roof's when the roof is the ceiling and OwnSlope otherwise. Any drag
// in progress is cleared before the slope is shown again.
void CeilingEditor::ShowActingSlope() {
    const bool isRoof = AboveRG.ItemIndex() == kRoofNoCavity;
    PaintBoxTilt.ReadOnly = isRoof;
    PaintBoxTilt.ReadOnlyNote = std::string(ceiling_text::kRoofSlopeNote);
    PaintBoxTilt.Dragging = false;
    buffers_.EditSlope = isRoof ? RoofSlope() : OwnSlope;
    PaintBoxTilt.ShowSlope(); // ends with CalcRvalue
}

// Nothing is shown until both tables are open. With a count of 1 the layer resists the same up and
// down. With a count of 2 the gap between the layers adds a different R in each direction.
void CeilingEditor::CalcRvalue() {
    if (!materialstable.Active() || !insulationtable.Active()) return;
    // A row of one or two layers; with any other count the labels keep their text and count 0.
    const long long layers = materialstable.Integer("L");
    UpDownR material;
    switch (layers) {
    case 1: {
        const double r = LayerResistance(materialstable.Float("R1"), materialstable.Float("D1"));
        material = {r, r};
        break;
    }
    case 2: {
        // The two layers enclose a plain air gap.
        const double r = LayerResistance(materialstable.Float("R1"), materialstable.Float("D1")) +
                         LayerResistance(materialstable.Float("R2"), materialstable.Float("D2"));
        const GapResistances gap = Gap(1, kCeilingLayerGap);
        material = {r + gap.Up, r + gap.Down};
        break;
    }
    default:
        material = {};
        break;
    }
    if (layers == 1 || layers == 2) {
        RmUpLabel = SlopedLabel("Ru  ", material.Up);
        RmDnLabel = SlopedLabel("Rd  ", material.Down);
    }

    // The insulation's R is its two gap codes G0 and G1 plus the bulk R. Example: a material with
    // Ru 0.2, gaps with Ru 0.3 in all and a bulk of 2.5 give Rtu 3.0, and U is 1/(3.0 +
    // kCeilingSurfaceR).
    const SlopedInsulationRow insulation = ReadSlopedInsulation(insulationtable);
    const GapResistances g0 = Gap(insulation.G0, kCeilingInsulationGap);
    const GapResistances g1 = Gap(insulation.G1, kCeilingInsulationGap);
    const double bulk = BulkResistance(insulation.AddR, rpanelVisible, buffers_.EditAddedR);
    RuiLabel = SlopedLabel("Ru  ", g0.Up + g1.Up + bulk);
    RdiLabel = SlopedLabel("Rd  ", g0.Down + g1.Down + bulk);
    const double rtu = material.Up + g0.Up + g1.Up + bulk;
    const double rtd = material.Down + g0.Down + g1.Down + bulk;
    RTotUpLabel = SlopedLabel("Rtu  ", rtu);
    RTotDnLabel = SlopedLabel("Rtd  ", rtd);

    // Defaults have no zone and so no area, which is why a U value is shown instead of UA.
    if (DefaultsMode()) {
        UAUpLabel = SlopedLabel("Uu  ", 1.0 / (rtu + kCeilingSurfaceR));
        UADnLabel = SlopedLabel("Ud  ", 1.0 / (rtd + kCeilingSurfaceR));
        AreaLabel.clear();
        return;
    }
    // The ceiling as it is simulated, at the slope that acts (the roof's where the roof is the ceiling,
    // "Roof, no Cavity"), less the zone's skylights that open through it.
    const int zone = selection_.CurrentZone;
    SlopedCeilingArea = NetCeilingArea(CeilingArea, buffers_.EditSlope, CeilingSkylightsArea(model_, zone));
    AreaLabel = "Area   " + FixedText(SlopedCeilingArea, 2);
    UAUpLabel = SlopedLabel("UAu  ", SlopedCeilingArea / (rtu + kCeilingSurfaceR));
    UADnLabel = SlopedLabel("UAd  ", SlopedCeilingArea / (rtd + kCeilingSurfaceR));
    // The sharing panel is hidden when another apartment is above the ceiling.
    SharePanelVisible = AboveRG.ItemIndex() != kAboveAnotherApartment;
}

void CeilingEditor::AboveRGClick() {
    ShowActingSlope();
}

void CeilingEditor::InstallCheckbox() {
    ShareRows.clear();
    ++ShareRowsVersion;
    ShareLimitLabel.clear();
    const int current = selection_.CurrentZone;
    const int level = model_.Zones(current).Level;
    std::vector<int> onLevel;
    for (int z = 1; z <= model_.ZoneCount; ++z)
        if (model_.Zones(z).Level == level) onLevel.push_back(z);

    std::vector<int> listed;
    // Suppose a level has two more zones than there are slots. The current zone and the zones
    // already sharing are kept, the two highest-numbered of the others are left out, and the label
    // reads "2 zones ... are not listed".
    if (static_cast<int>(onLevel.size()) <= kSharedZoneSlots) {
        listed = onLevel;
    } else {
        // The current zone and the zones already sharing its roof space first, so that every one of
        // them can be unticked; then the others in zone order while there is room.
        const auto take = [&](int z) {
            if (static_cast<int>(listed.size()) < kSharedZoneSlots &&
                std::find(listed.begin(), listed.end(), z) == listed.end())
                listed.push_back(z);
        };
        take(current);
        const SharedZoneList& shared = model_.ZoneCeilings(current).SharedZones;
        for (int z : onLevel)
            if (Lists(shared, z)) take(z);
        for (int z : onLevel) take(z);
        std::sort(listed.begin(), listed.end());
        ShareLimitLabel = ShareLimitText(static_cast<int>(onLevel.size() - listed.size()));
    }
    for (int z : listed) {
        const TZoneRec& zone = model_.Zones(z);
        ShareRows.push_back(
            ShareRow{z, std::to_string(z), zone.Name, false, true, zone.Colour, ZoneTypeText(zone.ZoneType)});
    }
}

// The current zone's row has no check box, because ProcessCB always puts the current zone into its
// own group.
void CeilingEditor::InitCB() {
    const int current = selection_.CurrentZone;
    const SharedZoneList& shared = model_.ZoneCeilings(current).SharedZones;
    for (ShareRow& row : ShareRows) {
        row.Checked = Lists(shared, row.Zone);
        row.CheckVisible = row.Zone != current;
    }
}

// An empty string allows the tick. Only a zone whose roof-space kind differs from the current
// choice is refused, and the current zone itself never is.
std::string CeilingEditor::SharingRefusal(int zone) const {
    const int chosen = AboveRG.ItemIndex();
    const int kind = model_.ZoneCeilings(zone).RoofSpace;
    if (zone == selection_.CurrentZone || kind == chosen) return {};
    return ZoneNameText(model_, zone) + " has \"" + AboveCeilingName(kind) +
           "\" above its ceiling. Only zones with \"" + AboveCeilingName(chosen) +
           "\" above their ceilings share this roof space";
}

// Only the ticking of an unticked row is judged, so unticking is always allowed. A refused tick is
// warned about and leaves the row unticked, and a row index out of range is ignored.
void CeilingEditor::ShareCheckClick(int row, bool checked) {
    if (row < 0 || row >= static_cast<int>(ShareRows.size())) return;
    ShareRow& r = ShareRows[static_cast<std::size_t>(row)];
    if (checked && !r.Checked) {
        if (const std::string refusal = SharingRefusal(r.Zone); !refusal.empty()) {
            messages_.warn(platform::Utf8(refusal));
            return;
        }
    }
    r.Checked = checked;
}

// The rows carry pointers into ShareRows, so the list must not be rebuilt while CombineIntoSpace
// runs. The current zone goes in as the fixed row, marked by its hidden check box.
void CeilingEditor::CombineButtonClick() {
    std::vector<SpaceShareRow> rows;
    for (ShareRow& row : ShareRows) rows.push_back({row.Zone, !row.CheckVisible, &row.Checked});
    CombineIntoSpace(model_, selection_.CurrentZone, messages_, rows,
                     [this](int zone) { return SharingRefusal(zone); },
                     {ceiling_text::kSpaceName, ceiling_text::kGroupFull});
}

// Only the ticks are cleared here; the model changes when StoreValues runs ProcessCB.
void CeilingEditor::SeparateButtonClick() {
    for (ShareRow& row : ShareRows) row.Checked = false;
}

// Example: the old group is {1,2,3} and rows 1 and 3 are ticked, so the new group is {1,3}. Zones
// 1 and 3 take {1,3}. Zone 2 loses 1, 2 and 3 from its list and takes 2 in slot 1. Every other
// zone of the level loses 1 and 3 from its list.
void CeilingEditor::ProcessCB() {
    const int current = selection_.CurrentZone;
    const int level = model_.Zones(current).Level;
    const SharedZoneList old = model_.ZoneCeilings(current).SharedZones;
    SharedZoneList added{};
    int count = 0;
    for (const ShareRow& row : ShareRows) {
        // There are never more rows than slots.
        if ((row.Checked || row.Zone == current) && count < kSharedZoneSlots) added(++count) = row.Zone;
    }
    // The current zone is added only when no row already put it in and a slot is free.
    if (!Lists(added, current) && count < kSharedZoneSlots) added(++count) = current;

    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != level) continue;
        SharedZoneList& p = model_.ZoneCeilings(z).SharedZones;
        if (Lists(added, z)) {
            p = added;
        } else if (Lists(old, z)) {
            for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
                if (p(slot) != 0 && Lists(old, p(slot))) p(slot) = 0;
            p(1) = z;
        } else {
            for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
                if (p(slot) != 0 && Lists(added, p(slot))) p(slot) = 0;
        }
    }
}

// A zone number out of range is ignored. The ceiling takes the chosen roof-space kind, and the
// roof takes all of the current zone's roof values, including the current zone itself, where the
// copy changes nothing.
void CeilingEditor::ChangeRoofValues(int z) {
    if (z < 1 || z > model_.ZoneCount) return;
    model_.ZoneCeilings(z).RoofSpace = AboveRG.ItemIndex();
    const TRoofRec& from = model_.ZoneRoofs(selection_.CurrentZone);
    TRoofRec& to = model_.ZoneRoofs(z);
    to.Material = from.Material;
    to.Insulation = from.Insulation;
    to.RoofGapCode = from.RoofGapCode; // the insulation's, which goes with it
    to.RoofColour = from.RoofColour;
    to.Absorptance = from.Absorptance;
    to.AddedR = from.AddedR;
    to.Slope = from.Slope;
}

bool CeilingEditor::StoreValues() {
    const int above = AboveRG.ItemIndex();
    if (DefaultsMode()) {
        TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        d.DefCeilingMaterial = materialstable.RecNo();
        d.DefCeilingInsulation = insulationtable.RecNo();
        d.DefCeilingAddedR = buffers_.EditAddedR;
        d.DefCeilingSlope = OwnSlope;
        d.DefCeilingRoofSpace = above;
        return true;
    }
    const int zone = selection_.CurrentZone;
    // This snapshot is taken before anything is written, so KeepOneKindPerRoofSpace and the list
    // of changed zones compare against the model as it was.
    const std::vector<CeilingAsBuilt> before = CeilingsAsBuilt(model_);
    TCeilingRec& c = model_.ZoneCeilings(zone);
    c.Material = materialstable.RecNo();
    c.Insulation = insulationtable.RecNo();
    c.AddedR = buffers_.EditAddedR;
    c.Slope = OwnSlope;
    c.RoofSpace = above;
    ProcessCB();
    // The group is read after ProcessCB, so the roof values go to the new members and not the old
    // ones.
    const SharedZoneList group = model_.ZoneCeilings(zone).SharedZones;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (group(slot) != 0) ChangeRoofValues(group(slot));
    KeepOneKindPerRoofSpace(model_, before);
    storedNotice_ = ChangedZonesText(ceiling_text::kGroupChanged, CeilingChangeLines(model_, before, zone));
    return true;
}

// The copy holds OwnSlope, the ceiling's own slope, and not the roof slope that may be acting.
void CeilingEditor::CopyValues() {
    context_.clipboard.Ceiling = CeilingCopy{materialstable.RecNo(), insulationtable.RecNo(),
                                             AboveRG.ItemIndex(), buffers_.EditAddedR, OwnSlope};
}

void CeilingEditor::PasteValues() {
    const CeilingCopy& copy = context_.clipboard.Ceiling;
    materialstable.MoveTo(copy.Material);
    insulationtable.MoveTo(copy.Insulation);
    OwnSlope = copy.Slope;
    // The roof-space choice is set before ShowBuffers, so the acting slope and the recalculation
    // follow the pasted choice.
    AboveRG.SetItemIndex(copy.Above);
    buffers_.EditAddedR = copy.AddedR;
    ShowBuffers();
}

} // namespace pelmora
