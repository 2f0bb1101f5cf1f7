// The external floor editor's logic: the floor of a zone to the ground or to an under-floor space, or
// the current level's default external floor in defaults mode.  It chooses the floor construction,
// its insulation and its covering, describes the under-floor space of a suspended floor (ventilation,
// vent area, height, reflective upper surface), shows the R values for heat flowing up and down with
// U or UA, and groups the zones of the level that share one under-floor space.
//
// A group is kept as the SharedZones list of each member's floor (50 entries, the zone itself
// included, 0 for an empty entry).  The share rows list the zones of the level; a group never holds
// more zones than its list: a 51st member is refused with a beep and a message, and OK keeps a group
// that would not fit from being written at all.
//
// The values of an under-floor space are the space's (under_floor.h): a zone over one shows them as the
// card file runs them, its founding zone's, and OK gives them to every zone of the group, naming each
// other zone whose floor that changes.  Each zone keeps its own construction and covering.  A zone that
// was in the group before takes only the values changed in the editor: its insulation and added R run
// on its own card, and where they are not the current zone's (floors on one slab, a floor's own added
// R over a space) an OK that changed neither leaves them as they run.  A zone ticked into the group
// takes every value.
#pragma once

#include "modeller/editors/element_editor.h"
#include "modeller/editors/floor_cover_editor.h"

#include <array>

namespace pelmora {

namespace ext_floor_text {
inline constexpr std::string_view kDesignCaption = "External Floor";
inline constexpr std::string_view kChangeAllHint = "Change external floors to current default";
inline constexpr std::array<std::string_view, 2> kReflectItems = kFloorReflectiveNames;
inline constexpr std::string_view kHeightZero = "Under Floor Height can not be zero";
inline constexpr std::string_view kSlabAboveGround =
    "A floor above level 1 stands over a zone or over outside air, not on the ground: it cannot be a "
    "slab on ground";
inline constexpr std::string_view kGroupFull = "Only 50 zones can share one under floor space";
inline constexpr std::string_view kOnlySuspendedShare =
    "Only zones whose floor is suspended share an under floor space";
inline constexpr std::string_view kOnlySlabsShare =
    "Only zones on a slab on ground share the ground under it";
// The space the share rows group, as Combine's messages name it.
inline constexpr std::string_view kSpaceName = "under floor space";
// Opens the lines naming the other zones whose floors OK changed with the space they share.
inline constexpr std::string_view kGroupChanged =
    "The other zones over this under floor space change with it:";
inline constexpr std::string_view kCombineHint = "Create a single floor space";
inline constexpr std::string_view kSeparateHint = "Separate into individual under floor spaces";
// The zone type texts of the share rows, for types 0..5 (types 6 and 7 show none).
inline constexpr std::array<std::string_view, 6> kZoneTypes = {"Living",   "Living/Kitchen", "Sleeping",
                                                               "Wet Area", "Corridor",       "Garage"};
} // namespace ext_floor_text

// Limits of the typed under-floor height (mm), from the table of box limits.  A height of 0 is taken only
// under a very open floor, which has no under-floor space to measure.
inline constexpr const NumberLimits& kUnderFloorHeightLimits = LimitsOf(Box::UnderFloorHeight);
// The form's width with and without the under-floor panel (px).
inline constexpr int kWidthWithUnderFloor = 458;
inline constexpr int kWidthWithoutUnderFloor = 318;

// The R values of an external floor, m2K/W.
struct ExtFloorResistances {
    double Rf = 0.0;                                 // the floor construction
    double Fill = 0.0;                               // the fill under a slab, in a house with a garage
    double CoverUp = 0.0, CoverDown = 0.0;           // the covering on it
    double InsulationUp = 0.0, InsulationDown = 0.0; // air gaps and bulk insulation
    double TotalUp = 0.0, TotalDown = 0.0;
    double Surfaces = 0.0; // Rsi + Rse
};
struct ExtFloorInsulationRow {
    long long G0 = 0, G1 = 0;
    double AddR = 0.0;
};
// The slab on ground of a house that has a garage zone stands on 200 mm of compacted fill at
// 2.0 W/mK, m2K/W.
inline constexpr double kSlabFillR = 0.200 / 2.0;
// `floorNumber` is the construction row's "Material Number" (1, the slab on ground, has the smaller
// surface resistance and, in a house with a garage zone, the fill under it); `bulkShown` says whether
// the added-R panel is shown.
ExtFloorResistances ExtFloorRValues(long long floorNumber, double floorR,
                                    const ExtFloorInsulationRow& insulation, bool bulkShown, double addedR,
                                    const FloorCoverRow& cover, bool houseHasGarage);
// An external floor gap's resistances for gap code 0..4.
GapResistances ExtFloorGap(long long code);

// One row of the zones that may share the under-floor space.
struct SharedZoneRow {
    int Zone = 0;
    int Top = 0; // px in the scroll box: 16 k + 4 for row k
    std::string NumberText, NameText;
    std::string TypeText; // the zone's type and the floor it stands on, which decides its sharing
    std::int32_t Colour = 0;
    bool Checked = false;
    bool CheckBoxVisible = true; // hidden on the current zone's own row
};

class ExtFloorEditor : public ElementEditor {
  public:
    explicit ExtFloorEditor(EditorContext& context);

    TableCursor materialstable;
    TableCursor insulationtable;
    TableCursor FloorCoverTable;
    RadioChoice ExtFloorVent{static_cast<int>(kFloorVentilationNames.size())};
    RadioChoice VentAreaRG{static_cast<int>(kFloorVentAreas.size())};
    RadioChoice ReflectRG{static_cast<int>(ext_floor_text::kReflectItems.size())};
    EditText HEdit; // under-floor height, mm
    PresetChoice HeightRG{{2000.0, 1500.0, 1000.0, 600.0}};
    bool UFPanelVisible = false;   // the under-floor space, for a floor row whose "UF" is true
    bool VentPanelVisible = false; // vent area and height, for an open or enclosed space
    // A floor above level 1 (or the default of a level above it) has a zone or outside air under it:
    // it is offered neither the slab on ground nor an open or enclosed under-floor space.
    bool UnderFloorSpaceOffered = true;
    bool rpanelVisible = false; // the added-R panel, for an insulation row whose "ShowR" is true
    int Rscroll = 0;            // 0..150
    std::string RLabel;         // the added R, one decimal
    std::string RumLabel, RdmLabel, RuiLabel, RdiLabel, RTotUpLabel, RTotDnLabel, UAUpLabel, UADnLabel,
        AreaLabel;
    int Width = kWidthWithoutUnderFloor; // px
    bool SharePanelVisible = false;
    std::vector<SharedZoneRow> SharedZoneRows;
    // Counts the times the rows were built or freed, so that a dialog knows when to build its own.
    int SharedZoneRowsVersion = 0;

    bool AddedRShown() const override { return rpanelVisible; }

    // ---- Handlers ------------------------------------------------------------------------------
    void materialsrceDataChange();
    void insulationsrceDataChange();
    void FloorCoverDataDataChange() { CalcRvalue(); }
    void CalcRvalue();
    void AccountForUnderFloorSpace();
    void ExtFloorVentClick();
    void VentAreaRGClick() { ClosePalette(); }
    void ReflectRGClick() { ClosePalette(); }
    void HeightRGClick();
    void HEditChange();
    void AlterRadioButtons();
    void RscrollChange(int position);
    // The share rows: built for the zones of the current zone's level, ticked from its list.
    void InstallCheckbox();
    void InitCB();
    // A tick or untick of row `row` by the user; a tick that would make the group larger than its
    // list, or that would put a zone into a space its floor does not stand over, is refused with a
    // beep and a message.
    void CheckBoxClick(std::size_t row, bool checked);
    // Why `zone` cannot share the space under the floor chosen for the current zone: only suspended
    // floors share an under-floor space, and only slabs on ground the ground under them.  Empty when
    // it can; OK refuses a group that holds such a zone.
    std::string SharingRefusal(int zone) const;
    void CombineButtonClick();
    void SeparateButtonClick();
    // Frees the share rows (the dialog closes after a zone's opening).
    void FreeSharedZoneRows() {
        SharedZoneRows.clear();
        ++SharedZoneRowsVersion;
    }
    void dbmaterialpictureClick(const PictureAnchor& at);
    void dbinsulationpictureClick(const PictureAnchor& at);
    void DBFloorCoverImageClick(const PictureAnchor& at);

  protected:
    void SetValues() override;
    bool StoreValues() override;
    void CopyValues() override;
    void PasteValues() override;

  private:
    // True for a floor standing above level 1, or a default of a level above it.
    bool AboveGround() const;
    // What the floor can be where it stands: above level 1 a slab on ground is the suspended concrete
    // slab and the air under it outside air.
    std::int32_t OfferedMaterial(std::int32_t material) const;
    std::int32_t OfferedVentilation(std::int32_t ventilation) const;
    // The members the ticked rows give: the ticked zones and the current zone, in zone order.
    std::vector<int> TickedMembers() const;
    // Rewrites the lists of the level's zones for the new group (the group fits in a list).
    void ProcessCB(const std::vector<int>& members);
    // The values OK hands to the other zones of the group, as the editor holds them: the insulation
    // record, the three radio items, the under-floor height (mm) and the added R.
    struct HandedValues {
        int insulation = 0;
        int ventilation = 0;
        int ventArea = 0;
        int reflective = 0;
        double height = 0.0;
        double addedR = 0.0;
    };
    HandedValues HandedNow() const;
    // Gives a member of the group the dialog's under-floor values and added R: every one to a zone that
    // `joined` the group, to the others those changed since SetValues.  Its construction and covering
    // stay.
    void ChangeFloorValues(int zone, bool joined);
    // The "Material Description" of a row of the floor table, read around the data-change handler.
    std::string floorDescription(int record) const;
    // The "Insulation Description" of a row of the insulation table, read the same way.
    std::string insulationDescription(int record) const;
    // The label of a share row: the zone's type and the floor it stands on ("Living/Kitchen,
    // Suspended Timber Floor"), for the zone being edited the floor picked in the dialog.
    std::string shareRowText(int zone) const;
    // The floor area (m2) of the zone that does not lie over a zone of the level below.
    double ExposedFloorArea(int zone);
    void ShowAddedR();
    void ShowHeight();
    HandedValues shown_; // as SetValues showed them
};

} // namespace pelmora
