// The ceiling editor's logic: the ceiling of one zone below a roof space or another apartment (its
// construction, insulation with added bulk R, slope and what lies above it), the zones of its level
// that share one roof space with it, and the R values for heat flowing up and down with the ceiling's
// area and UA; or the current level's default ceiling in defaults mode.
//
// OK writes the ceiling and what stands above it (the zone's one value, which its roof editor shows
// too), rewrites the roof-space lists of the zones of the level from the ticked share rows, and hands
// the zone's roof and what stands above its ceiling to every zone of its roof space, naming the other
// zones whose ceilings that changes.  A roof space holds one kind: a zone with something else above
// its ceiling than the current zone's choice is not ticked into it, by Combine or by hand, and is named.
//
// The share rows list at most 50 zones, as many as a roof-space list holds.  On a level with more
// zones the current zone and the zones already sharing its roof space are always listed, the others
// in zone order as room allows, and the share panel says how many zones are not listed.
#pragma once

#include "modeller/editors/sloped_editor.h"
#include "modeller/model/above_ceiling.h"

#include <array>
#include <vector>

namespace pelmora {

namespace ceiling_text {
inline constexpr std::string_view kDesignCaption = "Ceiling";
inline constexpr AboveCeilingNames kAboveItems = kAboveCeilingNames;
inline constexpr std::string_view kAboveCaption = "Above the Ceiling";
inline constexpr std::string_view kShareCaption = "Zones Sharing the same Roof Space";
inline constexpr std::string_view kSlopeCaption = "Slope           Deg";
inline constexpr std::string_view kCombineCaption = "Combine";
// The space the share rows group, as Combine's messages name it.
inline constexpr std::string_view kSpaceName = "roof space";
inline constexpr std::string_view kGroupFull = "Only 50 zones can share one roof space";
inline constexpr std::string_view kCombineHint = "Create a single roof space";
inline constexpr std::string_view kSeparateCaption = "Separate";
inline constexpr std::string_view kSeparateHint = "Separate into individual roof spaces";
inline constexpr std::string_view kChangeAllHint = "Change external ceilings to current default";
// Opens the lines naming the other zones whose ceilings OK changed with the roof space they share.
inline constexpr std::string_view kGroupChanged = "The other zones of this roof space change with it:";
// Beside the slope box where the roof is the ceiling ("Roof, no Cavity"), which shows the roof's slope.
inline constexpr std::string_view kRoofSlopeNote = "The roof's slope: change it in the roof editor.";
// The text of a zone type 0..5 in a share row; other types show none.
inline constexpr std::array<std::string_view, 6> kZoneTypes = {"Living",   "Living/Kitchen", "Sleeping",
                                                               "Wet Area", "Corridor",       "Garage"};
} // namespace ceiling_text

// The index of "Another Apartment" in "Above the Ceiling", and the roof-space code it stands for.
inline constexpr int kAboveAnotherApartment = 4;
// Surface resistances of the ceiling's U and UA, Rsi + Rse, m2K/W.
inline constexpr double kCeilingSurfaceR = 0.109 + 0.05;
// The air gap between the two layers of a two-layer ceiling, mm.
inline constexpr double kCeilingLayerGap = 40.0;
// The reflective gaps of a ceiling insulation, mm.
inline constexpr double kCeilingInsulationGap = 40.0;

// The text under which the share panel says how many zones of the level it cannot list.
std::string ShareLimitText(int unlisted);

// One row of "Zones Sharing the same Roof Space".
struct ShareRow {
    int Zone = 0;
    std::string Number; // the zone's number
    std::string Name;   // the zone's name
    bool Checked = false;
    bool CheckVisible = true; // the current zone's own box is hidden
    std::int32_t Colour = 0;  // 0x00BBGGRR
    std::string Type;         // the zone type's text
};

class CeilingEditor : public SlopedEditor {
  public:
    explicit CeilingEditor(EditorContext& context);

    RadioChoice AboveRG{static_cast<int>(ceiling_text::kAboveItems.size())};
    std::string RmUpLabel, RmDnLabel, RuiLabel, RdiLabel, RTotUpLabel, RTotDnLabel, UAUpLabel, UADnLabel;
    std::string AreaLabel;
    bool AreaLabelVisible = false;
    bool SharePanelVisible = false;
    std::vector<ShareRow> ShareRows; // at most 50
    int ShareRowsVersion = 0;        // counts rebuilds of the rows, for the dialog
    std::string ShareLimitLabel;     // empty unless some zones of the level are not listed

    double CeilingArea = 0.0;       // m2, the part of the zone's floor not under a zone above
    double SlopedCeilingArea = 0.0; // m2, CeilingArea / cos(slope) less the skylights
    // The ceiling's own slope (degrees), which OK stores.  The slope box shows the slope that acts:
    // this one, or where the roof is the ceiling ("Roof, no Cavity") the roof's, read-only.
    double OwnSlope = 0.0;

    // ---- Handlers ------------------------------------------------------------------------------
    void CalcRvalue() override;
    void AboveRGClick();
    void InstallCheckbox();
    void InitCB();
    // Ticks or unticks a row; a zone with something else above its ceiling is not ticked, and the
    // user is told why.
    void ShareCheckClick(int row, bool checked);
    // Ticks every row whose zone has what the current zone's ceiling has above it; the zones left out
    // are named, and when there is none to tick it says why, each with a beep and a message.
    void CombineButtonClick();
    void SeparateButtonClick();
    // Rewrites the roof-space lists of the zones of the current zone's level from the share rows.
    void ProcessCB();
    // Gives zone z the current zone's roof (all but its shape) and what is chosen above the ceiling.
    void ChangeRoofValues(int z);
    // Why `zone` cannot share the current zone's roof space: something else stands above its ceiling
    // than the choice of "Above the Ceiling".  Empty when it can.
    std::string SharingRefusal(int zone) const;

  protected:
    void SetValues() override;
    bool StoreValues() override;
    void CopyValues() override;
    void PasteValues() override;

  private:
    // The ceiling area (m2) of the current zone; with `refresh` the shared areas of its level and the
    // level above are computed again first.
    double ComputeCeilingArea(bool refresh);
    // Shows the buffers in the controls and draws the slope box.
    void ShowBuffers();
    // Puts the slope box on the slope that acts for the choice of "Above the Ceiling".
    void ShowActingSlope();
    // The slope of the roof that the zone's ceiling is where it has no cavity (degrees): the zone's
    // roof, or in defaults mode the level's default roof.
    double RoofSlope() const;
};

} // namespace pelmora
