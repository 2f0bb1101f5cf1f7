/*
 * Implements the external floor editor. It sets the material, insulation and covering tables and
 * the ventilation, vent area and reflective groups either from the level defaults or from the
 * zone's simulated floor and its under-floor space, and it recomputes the resistance and UA labels
 * after each change. For a zone on level 1, it also keeps one row per zone on that level, whose
 * checkboxes choose the zones that share the under-floor space. StoreValues checks the choice and
 * writes the floor, and ProcessCB rewrites the share lists of every zone on the level. SetValues
 * records a snapshot in shown_, so existing group members receive only the values the user
 * changed, while newly joined members receive all of them.
 */
#include "modeller/editors/ext_floor_editor.h"

#include "common/rounding.h"
#include "modeller/editors/wall_editor.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/occupancy_gains.h"
#include "modeller/model/simulated_surfaces.h"
#include "modeller/model/under_floor.h"
#include "modeller/platform/message_service.h"

#include <QString>

#include <algorithm>

namespace pelmora {

namespace {

// Surface resistances of an external floor: the slab on ground has no outside surface film of its
// own (m2K/W).
constexpr double kSlabSurfaceR = kInsideSurfaceR;
constexpr double kSuspendedSurfaceR = 0.159;
// Compared with the table's "Material Number" column; it selects the slab surface resistance and
// the fill.
constexpr long long kSlabFloorNumber = 1;

void warn(platform::MessageService& messages, std::string_view text) {
    messages.warn(platform::Utf8(text));
}

// The selected item, or `stored` when none is selected (a stored value outside the group).
std::int32_t itemOr(const RadioChoice& choice, std::int32_t stored) {
    // A negative ItemIndex means nothing is selected, and the stored value is then kept.
    return choice.ItemIndex() >= 0 ? choice.ItemIndex() : stored;
}

// The floor editor's palettes stand 5 px below its top.
PictureAnchor belowTop(PictureAnchor at) {
    at.PaletteTopOffset = 5;
    return at;
}

bool lists(const SharedZoneList& list, int zone) {
    // Slots are numbered from 1 to kSharedZoneSlots.
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (list(slot) == zone) return true;
    return false;
}

// What a floor stands over and may share with the zones beside it: the ground under a slab on ground
// or the air of the space under a suspended floor.  A floor to a neighbour shares nothing.
enum class Under { Ground, Space, Nothing };
Under underFloor(int record) {
    // The slab record stands on ground, other suspended records stand over a space, and every
    // other record stands over nothing.
    if (record == kSlabOnGroundFloor) return Under::Ground;
    return IsSuspendedFloorRecord(record) ? Under::Space : Under::Nothing;
}

} // namespace

GapResistances ExtFloorGap(long long code) {
    // Gap codes 1 to 4 give fixed up and down resistances; any other code gives a
    // default-constructed GapResistances.
    switch (code) {
    case 1:
        return {0.149, 0.192};
    case 2:
        return {0.461, 1.514};
    case 3:
        return {0.407, 1.051};
    case 4:
        return {0.242, 0.38};
    default:
        return {};
    }
}

ExtFloorResistances ExtFloorRValues(long long floorNumber, double floorR,
                                    const ExtFloorInsulationRow& insulation, bool bulkShown, double addedR,
                                    const FloorCoverRow& cover, bool houseHasGarage) {
    ExtFloorResistances r;
    // Only the slab floor number takes the slab surface resistance; every other floor takes the
    // suspended one.
    r.Surfaces = floorNumber == kSlabFloorNumber ? kSlabSurfaceR : kSuspendedSurfaceR;
    r.Rf = floorR;
    // The fill counts only for a slab in a house that has a garage; otherwise Fill keeps the value
    // ExtFloorResistances starts with.
    if (floorNumber == kSlabFloorNumber && houseHasGarage) r.Fill = kSlabFillR;
    const GapResistances gap0 = ExtFloorGap(insulation.G0);
    const GapResistances gap1 = ExtFloorGap(insulation.G1);
    const double bulk = BulkResistance(insulation.AddR, bulkShown, addedR);
    // The two gaps and the bulk are added. For example, G0=1, G1=4 and bulk 0.5 give
    // 0.149+0.242+0.5 = 0.891 up and 0.192+0.38+0.5 = 1.072 down.
    r.InsulationUp = gap0.Up + gap1.Up + bulk;
    r.InsulationDown = gap0.Down + gap1.Down + bulk;
    // The covering lies on the floor below it, construction and insulation together (the fill under a
    // slab is not counted in the covering's share).
    r.CoverUp = CoverResistance(cover, r.Rf + r.InsulationUp);
    r.CoverDown = CoverResistance(cover, r.Rf + r.InsulationDown);
    // The totals leave out Surfaces, which CalcRvalue adds before taking U or UA.
    r.TotalUp = r.Rf + r.Fill + r.CoverUp + r.InsulationUp;
    r.TotalDown = r.Rf + r.Fill + r.CoverDown + r.InsulationDown;
    return r;
}

ExtFloorEditor::ExtFloorEditor(EditorContext& context)
    : ElementEditor(context, EditorKind::ExternalFloor),
      materialstable(context.tables.ExtFloorForm.materialstable),
      insulationtable(context.tables.ExtFloorForm.insulationtable),
      FloorCoverTable(context.tables.ExtFloorForm.FloorCoverTable) {
    Caption = std::string(ext_floor_text::kDesignCaption);
    addTable(materialstable, [this] { materialsrceDataChange(); });
    addTable(insulationtable, [this] { insulationsrceDataChange(); });
    addTable(FloorCoverTable, [this] { FloorCoverDataDataChange(); });
    ExtFloorVent.OnClick([this] { ExtFloorVentClick(); });
    VentAreaRG.OnClick([this] { VentAreaRGClick(); });
    ReflectRG.OnClick([this] { ReflectRGClick(); });
    HEdit.OnChange([this] { HEditChange(); });
    HeightRG.OnClick([this] { HeightRGClick(); });
}

bool ExtFloorEditor::AboveGround() const {
    // In defaults mode the current level decides; otherwise the level the zone stands on decides.
    // Anything above level 1 counts as above ground.
    if (DefaultsMode()) return model_.CurrentLevel > 1;
    return StandingLevel(model_, selection_.CurrentZone) > 1;
}

std::int32_t ExtFloorEditor::OfferedMaterial(std::int32_t material) const {
    // Above ground the slab on ground is replaced by the suspended concrete slab; every other
    // record is passed unchanged.
    return AboveGround() && material == kSlabOnGroundFloor ? kSuspendedConcreteFloor : material;
}

std::int32_t ExtFloorEditor::OfferedVentilation(std::int32_t ventilation) const {
    // Above ground the ventilation is always the very open floor.
    return AboveGround() ? kVeryOpenFloor : ventilation;
}

double ExtFloorEditor::ExposedFloorArea(int zone) {
    const TZoneRec& z = model_.Zones(zone);
    // At level 1 or below, the whole floor is exposed. Higher up, the area over the zones below is
    // subtracted, so 60 m2 with 40 m2 below leaves 20 m2.
    if (z.Level <= 1) return z.FloorArea;
    CommonArea(model_, z.Level, z.Level - 1);
    return z.FloorArea - FloorAreaBelow(model_, zone);
}

void ExtFloorEditor::SetValues() {
    // This is set before the tables move, because materialsrceDataChange and the share panel both
    // read it.
    UnderFloorSpaceOffered = !AboveGround();
    if (DefaultsMode()) {
        const TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        ShowDefaultsFrame();
        materialstable.MoveTo(OfferedMaterial(d.DefFloorMaterial));
        insulationtable.MoveTo(d.DefFloorInsulation);
        FloorCoverTable.MoveTo(d.DefFloorCovering);
        ExtFloorVent.SetItemIndex(OfferedVentilation(d.DefFloorVentilation));
        VentAreaRG.SetItemIndex(d.DefFloorVentArea);
        ReflectRG.SetItemIndex(d.DefFloorReflective);
        buffers_.EditUnderFloorHeight = d.DefUnderFloorHeight;
        buffers_.EditFloorAddedR = d.DefFloorAddedR;
        SharePanelVisible = false;
        FreeSharedZoneRows();
    } else {
        const int zone = selection_.CurrentZone;
        ShowElementFrame("External Floor of Zone " + std::to_string(zone) + "  " + model_.Zones(zone).Name);
        buffers_.EditFloorArea = ExposedFloorArea(zone);
        // A zone standing above level 1 shows the floor it is simulated with, never a slab on ground.
        const TExtFloorRec floor = FloorAsSimulated(model_, zone);
        // Over an under-floor space, the space's values as the card file runs them, which every zone
        // over it shows: its founding zone's.
        const UnderFloorValues space =
            UnderFloorValuesOf(FloorAsSimulated(model_, UnderFloorOfZone(model_, zone)));
        materialstable.MoveTo(floor.Material);
        // Insulation, ventilation, vent area, reflective and height come from the space's founding
        // zone, while material, covering and added R come from the zone's own floor.
        insulationtable.MoveTo(space.Insulation);
        FloorCoverTable.MoveTo(floor.FloorCovering);
        ExtFloorVent.SetItemIndex(space.FloorVentilation);
        VentAreaRG.SetItemIndex(space.FloorVentArea);
        ReflectRG.SetItemIndex(space.FloorReflective);
        buffers_.EditUnderFloorHeight = space.UnderFloorHeight;
        buffers_.EditFloorAddedR = floor.AddedR;
        // Only a floor on the ground stands on a floor space that other zones may share.
        SharePanelVisible = UnderFloorSpaceOffered;
        if (SharePanelVisible) {
            InstallCheckbox();
            InitCB();
        } else {
            FreeSharedZoneRows();
        }
    }
    ShowHeight();
    ShowAddedR();
    // The vent panel is shown only for ventilation items after the very open floor.
    VentPanelVisible = ExtFloorVent.ItemIndex() > kVeryOpenFloor;
    CalcRvalue();
    // This snapshot is what ChangeFloorValues compares against to find the values the user
    // changed.
    shown_ = HandedNow();
}

ExtFloorEditor::HandedValues ExtFloorEditor::HandedNow() const {
    return {insulationtable.RecNo(), ExtFloorVent.ItemIndex(),      VentAreaRG.ItemIndex(),
            ReflectRG.ItemIndex(),   buffers_.EditUnderFloorHeight, buffers_.EditFloorAddedR};
}

void ExtFloorEditor::ShowHeight() {
    HEdit.Show(FixedText(buffers_.EditUnderFloorHeight, 0));
    HeightRG.SelectValue(buffers_.EditUnderFloorHeight);
}

void ExtFloorEditor::ShowAddedR() {
    RLabel = FixedText(buffers_.EditFloorAddedR, 1);
    // The scroll counts tenths: 1.26 becomes 12.6 and rounds to 13, and the result is clamped to 0
    // through kMaxRscroll.
    const long long position = common::roundHalfEvenToInt(buffers_.EditFloorAddedR * 10.0);
    Rscroll = static_cast<int>(std::clamp<long long>(position, 0, kMaxRscroll));
}

void ExtFloorEditor::materialsrceDataChange() {
    // The palette is where the user picks a floor: the slab on ground picked for a floor above level 1
    // is refused, and the floor stays the suspended concrete slab it is simulated with.
    if (!UnderFloorSpaceOffered && context_.palette.Visible() &&
        materialstable.RecNo() == kSlabOnGroundFloor) {
        warn(messages_, ext_floor_text::kSlabAboveGround);
        materialstable.MoveTo(kSuspendedConcreteFloor);
        return;
    }
    AccountForUnderFloorSpace();
    CalcRvalue();
    // The zone's own share row names the floor now picked.
    for (SharedZoneRow& row : SharedZoneRows) {
        if (row.Zone != selection_.CurrentZone) continue;
        const std::string text = shareRowText(row.Zone);
        if (text == row.TypeText) continue;
        row.TypeText = text;
        ++SharedZoneRowsVersion;
    }
}

void ExtFloorEditor::insulationsrceDataChange() {
    // The ShowR column decides whether the typed added R counts as bulk insulation.
    rpanelVisible = insulationtable.Boolean("ShowR");
    CalcRvalue();
}

void ExtFloorEditor::AccountForUnderFloorSpace() {
    UFPanelVisible = materialstable.Boolean("UF");
    Width = UFPanelVisible ? kWidthWithUnderFloor : kWidthWithoutUnderFloor;
}

void ExtFloorEditor::CalcRvalue() {
    // While any table is inactive, the labels keep their previous text.
    if (!materialstable.Active() || !insulationtable.Active() || !FloorCoverTable.Active()) return;
    ExtFloorInsulationRow insulation;
    insulation.G0 = insulationtable.Integer("G0");
    insulation.G1 = insulationtable.Integer("G1");
    insulation.AddR = insulationtable.Float("AddR");
    const double floorR = LayerResistance(materialstable.Float("R1"), materialstable.Float("D1"));
    bool houseHasGarage = false;
    // A garage anywhere in the house, not only in this zone, adds the slab fill.
    for (int z = 1; z <= model_.ZoneCount; ++z)
        if (model_.Zones(z).ZoneType == zone_type::kGarage) houseHasGarage = true;
    const ExtFloorResistances r =
        ExtFloorRValues(materialstable.Integer("Material Number"), floorR, insulation, rpanelVisible,
                        buffers_.EditFloorAddedR, ReadFloorCover(FloorCoverTable), houseHasGarage);
    RuiLabel = ValueLabel("Ru  ", r.InsulationUp);
    RdiLabel = ValueLabel("Rd  ", r.InsulationDown);
    RumLabel = ValueLabel("Ru  ", r.Rf + r.Fill + r.CoverUp);
    RdmLabel = ValueLabel("Rd  ", r.Rf + r.Fill + r.CoverDown);
    RTotUpLabel = ValueLabel("Rtu  ", r.TotalUp);
    RTotDnLabel = ValueLabel("Rtd  ", r.TotalDown);
    // U is 1/(total + surfaces) and UA is area/(total + surfaces). For example, a total of 2.0,
    // surfaces of 0.159 and 20 m2 give UA 20/2.159 ≈ 9.26.
    const double up = r.TotalUp + r.Surfaces;
    const double down = r.TotalDown + r.Surfaces;
    // Defaults have no area, so U per square metre is shown and the area label is emptied.
    if (DefaultsMode()) {
        UAUpLabel = ValueLabel("Uu  ", 1.0 / up);
        UADnLabel = ValueLabel("Ud  ", 1.0 / down);
        AreaLabel.clear();
        return;
    }
    AreaLabel = "Area   " + FixedText(buffers_.EditFloorArea, 2);
    UAUpLabel = ValueLabel("UAu  ", buffers_.EditFloorArea / up);
    UADnLabel = ValueLabel("UAd  ", buffers_.EditFloorArea / down);
}

void ExtFloorEditor::ExtFloorVentClick() {
    ClosePalette();
    VentPanelVisible = ExtFloorVent.ItemIndex() > kVeryOpenFloor;
    CalcRvalue();
}

void ExtFloorEditor::HeightRGClick() {
    // A negative index, meaning no height button is selected, is ignored.
    if (HeightRG.ItemIndex() < 0) return;
    const double height = HeightRG.Value(HeightRG.ItemIndex()); // mm
    buffers_.EditUnderFloorHeight = height;
    // The text is rewritten only when its number differs, so an equal value already typed is left
    // as it is.
    if (ReadNumber(HEdit.Text()) != height) HEdit.SetText(FixedText(height, 0));
}

void ExtFloorEditor::HEditChange() {
    ClosePalette();
    // No height is taken only where OK takes it: under a very open floor, or one that is not suspended.
    if (ReadNumber(HEdit.Text()) == 0.0) {
        if (ExtFloorVent.ItemIndex() != kVeryOpenFloor && IsSuspendedFloorRecord(materialstable.RecNo())) {
            RefuseTyping(HEdit, ext_floor_text::kHeightZero, messages_);
            return;
        }
        buffers_.EditUnderFloorHeight = 0.0;
        AlterRadioButtons();
        return;
    }
    // An out-of-limits number is refused by TakeNumber and leaves the stored height unchanged.
    const auto height = TakeNumber(HEdit, kUnderFloorHeightLimits, messages_);
    if (!height) return;
    buffers_.EditUnderFloorHeight = *height;
    AlterRadioButtons();
}

void ExtFloorEditor::AlterRadioButtons() {
    HeightRG.SelectValue(buffers_.EditUnderFloorHeight);
}

void ExtFloorEditor::RscrollChange(int position) {
    // Each step is 0.1 m2K/W, so position 25 gives 2.5.
    Rscroll = std::clamp(position, 0, kMaxRscroll);
    buffers_.EditFloorAddedR = Rscroll / 10.0;
    RLabel = FixedText(buffers_.EditFloorAddedR, 1);
    ClosePalette();
    CalcRvalue();
}

// ---- The zones sharing the under-floor space ------------------------------------------------------

void ExtFloorEditor::InstallCheckbox() {
    // The rows are rebuilt from scratch, listing every zone on the current zone's level, including
    // the current zone itself.
    FreeSharedZoneRows();
    const int level = model_.Zones(selection_.CurrentZone).Level;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        const TZoneRec& zone = model_.Zones(z);
        if (zone.Level != level) continue;
        SharedZoneRow row;
        row.Zone = z;
        // Rows are 16 px apart starting at 4, so the third row's top is 36.
        row.Top = 16 * static_cast<int>(SharedZoneRows.size()) + 4;
        row.NumberText = std::to_string(z);
        row.NameText = zone.Name;
        row.Colour = zone.Colour;
        row.TypeText = shareRowText(z);
        SharedZoneRows.push_back(row);
    }
    ++SharedZoneRowsVersion;
}

void ExtFloorEditor::InitCB() {
    const int current = selection_.CurrentZone;
    const SharedZoneList& list = model_.ZoneExtFloors(current).SharedZones;
    for (SharedZoneRow& row : SharedZoneRows) {
        row.Checked = lists(list, row.Zone);
        // The current zone has no checkbox; TickedMembers always counts it as a member.
        row.CheckBoxVisible = row.Zone != current;
    }
}

std::vector<int> ExtFloorEditor::TickedMembers() const {
    std::vector<int> members;
    for (const SharedZoneRow& row : SharedZoneRows)
        if (row.Checked || row.Zone == selection_.CurrentZone) members.push_back(row.Zone);
    return members;
}

std::string ExtFloorEditor::floorDescription(int record) const {
    return RowText(materialstable, record, "Material Description", "floor record ");
}

std::string ExtFloorEditor::insulationDescription(int record) const {
    return RowText(insulationtable, record, "Insulation Description", "insulation record ");
}

std::string ExtFloorEditor::shareRowText(int zone) const {
    const int type = model_.Zones(zone).ZoneType;
    std::string text;
    // A zone type outside the list gives the floor description with no prefix.
    if (type >= 0 && type < static_cast<int>(ext_floor_text::kZoneTypes.size()))
        text = std::string(ext_floor_text::kZoneTypes[static_cast<std::size_t>(type)]) + ", ";
    const int floor =
        zone == selection_.CurrentZone ? materialstable.RecNo() : FloorAsSimulated(model_, zone).Material;
    return text + floorDescription(floor);
}

std::string ExtFloorEditor::SharingRefusal(int zone) const {
    const int record = materialstable.RecNo();
    const Under under = underFloor(record);
    const int other = FloorAsSimulated(model_, zone).Material;
    // Only ground shares with ground and space with space; an empty string means sharing is
    // allowed.
    if (under != Under::Nothing && underFloor(other) == under) return {};
    const int current = selection_.CurrentZone;
    if (under == Under::Nothing)
        return "The floor of " + ZoneNameText(model_, current) + ", a " + floorDescription(record) +
               ", has no under floor space to share";
    return ZoneNameText(model_, zone) + " has a " + floorDescription(other) + ". " +
           std::string(under == Under::Space ? ext_floor_text::kOnlySuspendedShare
                                             : ext_floor_text::kOnlySlabsShare);
}

void ExtFloorEditor::CheckBoxClick(std::size_t row, bool checked) {
    // Clicks on rows out of range, or on the current zone's row, are ignored.
    if (row >= SharedZoneRows.size() || !SharedZoneRows[row].CheckBoxVisible) return;
    SharedZoneRow& r = SharedZoneRows[row];
    // The count includes the current zone. If ticking a new zone is refused, refresh shows the
    // checkbox unticked again.
    if (checked && !r.Checked && TickedMembers().size() >= static_cast<std::size_t>(kSharedZoneSlots)) {
        warn(messages_, ext_floor_text::kGroupFull);
        refresh();
        return;
    }
    if (checked && !r.Checked) {
        if (const std::string refusal = SharingRefusal(r.Zone); !refusal.empty()) {
            warn(messages_, refusal);
            refresh();
            return;
        }
    }
    r.Checked = checked;
    refresh();
}

void ExtFloorEditor::CombineButtonClick() {
    std::vector<SpaceShareRow> rows;
    // Each entry points into SharedZoneRows so that CombineIntoSpace can set Checked; the vector
    // is not resized while those pointers are in use.
    for (SharedZoneRow& row : SharedZoneRows) rows.push_back({row.Zone, !row.CheckBoxVisible, &row.Checked});
    CombineIntoSpace(model_, selection_.CurrentZone, messages_, rows,
                     [this](int zone) { return SharingRefusal(zone); },
                     {ext_floor_text::kSpaceName, ext_floor_text::kGroupFull});
    refresh();
}

void ExtFloorEditor::SeparateButtonClick() {
    // The current zone remains a member through TickedMembers.
    for (SharedZoneRow& row : SharedZoneRows) row.Checked = false;
    refresh();
}

void ExtFloorEditor::ProcessCB(const std::vector<int>& members) {
    const int current = selection_.CurrentZone;
    const SharedZoneList old = model_.ZoneExtFloors(current).SharedZones;
    SharedZoneList group{};
    // Members fill slots from 1 in order; StoreValues has already refused a group larger than the
    // list.
    for (std::size_t i = 0; i < members.size(); ++i) group(static_cast<int>(i) + 1) = members[i];
    const int level = model_.Zones(current).Level;
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        if (model_.Zones(z).Level != level) continue;
        SharedZoneList& list = model_.ZoneExtFloors(z).SharedZones;
        // For example, when old {1,2,3} becomes {1,2}, zone 3 has slots 1, 2 and 3 cleared and
        // then stands alone as {3,0,0}.
        if (lists(group, z)) {
            list = group;
        } else if (lists(old, z)) {
            // Left the group: the old members go from its list and it stands on a space of its own.
            for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
                if (list(slot) != 0 && lists(old, list(slot))) list(slot) = 0;
            list(1) = z;
        } else {
            // Another group: the new members leave it, their entries emptied where they stood.
            for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
                if (list(slot) != 0 && lists(group, list(slot))) list(slot) = 0;
        }
    }
}

void ExtFloorEditor::ChangeFloorValues(int zone, bool joined) {
    TExtFloorRec& floor = model_.ZoneExtFloors(zone);
    const HandedValues now = HandedNow();
    // A newly joined zone takes every value, while an existing member takes only the values that
    // differ from the shown_ snapshot.
    if (joined || now.insulation != shown_.insulation) floor.Insulation = insulationtable.RecNo();
    if (joined || now.addedR != shown_.addedR) floor.AddedR = buffers_.EditFloorAddedR;
    if (joined || now.ventilation != shown_.ventilation)
        floor.FloorVentilation = itemOr(ExtFloorVent, floor.FloorVentilation);
    if (joined || now.ventArea != shown_.ventArea)
        floor.FloorVentArea = itemOr(VentAreaRG, floor.FloorVentArea);
    if (joined || now.height != shown_.height) floor.UnderFloorHeight = buffers_.EditUnderFloorHeight;
    if (joined || now.reflective != shown_.reflective)
        floor.FloorReflective = itemOr(ReflectRG, floor.FloorReflective);
}

bool ExtFloorEditor::StoreValues() {
    // A zero height is refused for a suspended floor unless its ventilation is the very open
    // floor.
    if (buffers_.EditUnderFloorHeight <= 0.0 && ExtFloorVent.ItemIndex() != kVeryOpenFloor &&
        IsSuspendedFloorRecord(materialstable.RecNo())) {
        warn(messages_, ext_floor_text::kHeightZero);
        return false;
    }
    if (DefaultsMode()) {
        TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        d.DefFloorMaterial = materialstable.RecNo();
        d.DefFloorInsulation = insulationtable.RecNo();
        d.DefFloorCovering = FloorCoverTable.RecNo();
        d.DefUnderFloorHeight = buffers_.EditUnderFloorHeight;
        d.DefFloorAddedR = buffers_.EditFloorAddedR;
        d.DefFloorVentilation = itemOr(ExtFloorVent, d.DefFloorVentilation);
        d.DefFloorVentArea = itemOr(VentAreaRG, d.DefFloorVentArea);
        d.DefFloorReflective = itemOr(ReflectRG, d.DefFloorReflective);
        return true;
    }
    // A group larger than its list is not written at all.  Above level 1 no floor space is shared,
    // and the groups of the level stay as they are stored.
    const std::vector<int> members = UnderFloorSpaceOffered ? TickedMembers() : std::vector<int>{};
    if (members.size() > static_cast<std::size_t>(kSharedZoneSlots)) {
        warn(messages_, ext_floor_text::kGroupFull);
        return false;
    }
    // The floor chosen last decides which zones can stay in its space.
    for (const int member : members) {
        if (member == selection_.CurrentZone) continue;
        if (const std::string refusal = SharingRefusal(member); !refusal.empty()) {
            warn(messages_, refusal);
            return false;
        }
    }
    const int current = selection_.CurrentZone;
    // This captures the under-floor state before any write, so FloorChangeLines can report what
    // changed.
    const UnderFloorsBefore before(model_);
    TExtFloorRec& floor = model_.ZoneExtFloors(current);
    floor.Material = materialstable.RecNo();
    floor.Insulation = insulationtable.RecNo();
    floor.FloorCovering = FloorCoverTable.RecNo();
    floor.FloorVentilation = itemOr(ExtFloorVent, floor.FloorVentilation);
    floor.FloorVentArea = itemOr(VentAreaRG, floor.FloorVentArea);
    floor.FloorReflective = itemOr(ReflectRG, floor.FloorReflective);
    floor.UnderFloorHeight = buffers_.EditUnderFloorHeight;
    floor.AddedR = buffers_.EditFloorAddedR;
    // Above level 1 only the zone's own floor is written, and the level's share lists stay as
    // stored.
    if (!UnderFloorSpaceOffered) return true;
    // The old list is read before ProcessCB overwrites it; the loop below uses it to tell joined
    // zones from existing members.
    const SharedZoneList old = model_.ZoneExtFloors(current).SharedZones;
    ProcessCB(members);
    const SharedZoneList group = model_.ZoneExtFloors(current).SharedZones;
    for (int slot = 1; slot <= kSharedZoneSlots; ++slot)
        if (group(slot) != 0) ChangeFloorValues(group(slot), !lists(old, group(slot)));
    // The notice lists the changed floors of zones other than the current one.
    storedNotice_ =
        ChangedZonesText(ext_floor_text::kGroupChanged,
                         FloorChangeLines(
                             model_, before, [current](int zone) { return zone != current; },
                             [this](std::int32_t record) { return insulationDescription(record); }));
    return true;
}

void ExtFloorEditor::CopyValues() {
    context_.clipboard.ExtFloor =
        ExtFloorCopy{materialstable.RecNo(),       insulationtable.RecNo(), FloorCoverTable.RecNo(),
                     ExtFloorVent.ItemIndex(),     VentAreaRG.ItemIndex(),  buffers_.EditFloorAddedR,
                     buffers_.EditUnderFloorHeight};
}

void ExtFloorEditor::PasteValues() {
    const ExtFloorCopy& copy = context_.clipboard.ExtFloor;
    // Pasting goes through the offered values, so a floor above ground never receives a slab or a
    // ventilation other than very open.
    materialstable.MoveTo(OfferedMaterial(copy.Material));
    insulationtable.MoveTo(copy.Insulation);
    FloorCoverTable.MoveTo(copy.FloorCovering);
    ExtFloorVent.SetItemIndex(OfferedVentilation(copy.FloorVentilation));
    VentAreaRG.SetItemIndex(copy.FloorVentArea);
    buffers_.EditFloorAddedR = copy.AddedR;
    buffers_.EditUnderFloorHeight = copy.UnderFloorHeight;
    ShowHeight();
    ShowAddedR();
    CalcRvalue();
}

void ExtFloorEditor::dbmaterialpictureClick(const PictureAnchor& at) {
    // The material and covering palettes use taller pictures; the insulation palette does not.
    OpenPalette("FM", materialstable, WithTallerPictures(belowTop(at)));
}

void ExtFloorEditor::dbinsulationpictureClick(const PictureAnchor& at) {
    OpenPalette("FI", insulationtable, belowTop(at));
}

void ExtFloorEditor::DBFloorCoverImageClick(const PictureAnchor& at) {
    OpenPalette("FC", FloorCoverTable, WithTallerPictures(belowTop(at)));
}

} // namespace pelmora
