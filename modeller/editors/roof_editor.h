// The roof editor's logic: the roof above a zone and, with it, the roof of every zone that shares the
// zone's roof space (the zone's ceiling list, which only the ceiling editor changes): the roofing and
// its insulation with added bulk R, the colour and its solar absorptance, the pitch, the ventilation
// of the roof space and the roof's shape.  It shows the R values for heat flowing up and down and,
// for a zone, the roof's area and the roof-space volume estimated from the plan; or it edits the
// current level's default roof in defaults mode.
#pragma once

#include "modeller/editors/roof_shape_picture.h"
#include "modeller/editors/sloped_editor.h"
#include "modeller/model/above_ceiling.h"

#include <array>
#include <optional>

namespace pelmora {

namespace roof_text {
inline constexpr std::string_view kDesignCaption = "Roof";
inline constexpr AboveCeilingNames kVentItems = kAboveCeilingNames;
inline constexpr std::string_view kVentCaption = "Roofspace Ventilation";
inline constexpr std::array<std::string_view, 4> kShapeItems = {"Hip", "Hip and Gable", "Gable both ends",
                                                                "Skillion"};
inline constexpr std::string_view kShapeCaption = "Roof Shape";
inline constexpr std::string_view kAbsorptanceCaption = "Absorptance";
inline constexpr std::string_view kSlopeCaption = "Slope           Deg";
inline constexpr std::string_view kChangeAllHint = "Change all roofs to current default";
// Shown in place of the roof's area and volume when the level above covers every zone of the group.
inline constexpr std::string_view kNoRoof = "No roof: the level above covers the zone";
// Shown where another apartment is above, under a neighbour's roof: nothing of it is simulated, its slope
// included.
inline constexpr std::string_view kNeighbourRoof = "No roof of the house's own: another apartment is above";
// Beside each value of the roof shown read-only there: its construction, colour, shape and slope.
inline constexpr std::string_view kNotSimulatedNote = "Not simulated.";
// Opens the lines naming the other zones whose ceilings OK changed with the roof they share.
inline constexpr std::string_view kGroupChanged = "The other zones under this roof change with it:";
} // namespace roof_text

// The items of "Roofspace Ventilation" whose roof has no roof space under it, and the one with no
// roof of the house's own.
inline constexpr int kRoofUnventedNoCavity = 3;
inline constexpr int kRoofNeighbourNoRoof = 4;
// The widths of the roof insulation's reflective gaps: the first under the roofing, the second below.
inline constexpr double kRoofFirstGap = 20.0;  // mm
inline constexpr double kRoofSecondGap = 40.0; // mm

// The colour presets of the roof, 0x00BBGGRR.
inline constexpr std::int32_t kDarkRoofColour = 0x282828;   // 40, 40, 40
inline constexpr std::int32_t kMediumRoofColour = 0xA2A2A2; // 162, 162, 162
inline constexpr std::int32_t kLightRoofColour = 0xE5E5E5;  // 229, 229, 229

class RoofEditor : public SlopedEditor {
  public:
    explicit RoofEditor(EditorContext& context);

    RadioChoice RoofVentRG{static_cast<int>(roof_text::kVentItems.size())};
    RadioChoice RoofShapeRG{static_cast<int>(roof_text::kShapeItems.size())};
    std::int32_t EditRoofColour = 0; // the colour being edited, shown in colourpanel
    int EditRoofShape = 0;           // the shape being edited, shown in RoofShapeRG
    // Under a neighbour's roof nothing of the roof is simulated: its construction, colour, shape and
    // slope are shown read-only, each with the note, and kept for a roof of the zone's own.
    bool RoofReadOnly = false;
    std::string RoofNote; // the note beside each read-only value, empty while they take changes
    std::string ALabel;   // its solar absorptance
    std::string RumLabel, RdmLabel, RuiLabel, RdiLabel, RTotUpLabel, RTotDnLabel;
    std::string AreaLabel, VolumeLabel;
    bool AreaLabelVisible = false;
    bool VolumeLabelVisible = false;
    // The sketch of the chosen shape beside RoofShapeRG.
    std::vector<PictureLine> RoofPicture;
    // The colour dialog: the colour chosen starting from `current`, nothing when it was cancelled.
    std::function<std::optional<std::int32_t>(std::int32_t current)> ColorDialog1;

    // The roof-space group: each zone's number preceded by a blank, and their floor area (m2).
    std::string GroupText;
    double GroupArea = 0.0;
    // The plan figures of the last CalcRvalue in zone mode, as the card file gives them to the engine:
    // the roof over the group's ceilings that the level above leaves uncovered, less their skylights.
    bool HasRoof = false;         // some zone of the group has a roof over it
    double HorizontalArea = 0.0;  // m2, the group's floor not under the level above
    double EffectiveWidth = 0.0;  // m, of the roof space's rectangle
    double RoofArea = 0.0;        // m2
    double RoofSpaceVolume = 0.0; // m3
    std::string NoRoofLabel;      // says so where no zone of the group has a roof over it

    // ---- Handlers ------------------------------------------------------------------------------
    void CalcRvalue() override;
    void FindZonesAndAreas();
    void RoofVentRGClick();
    void RoofShapeRGClick();
    void colourpanelClick();
    void DarkPClick();
    void MedPClick();
    void LightPClick();
    // Gives zone z the roof being edited, and what stands above its ceiling.
    void ChangeRoofValues(int z);

    bool ConstructionReadOnly() const override { return RoofReadOnly; }

  protected:
    void ReadShowData() override;
    void SetValues() override;
    bool StoreValues() override;
    void CopyValues() override;
    void PasteValues() override;

  private:
    void TakeColour(std::int32_t colour);
    void ShowBuffers();
    // Shows the roof's values read-only where they are not simulated.
    void ShowWhetherRoofActs();
    // Selects the shape held in RoofShapeRG and draws its sketch.
    void ShowShape();
    void CalcGeometry();
    // The zones of the current zone's roof-space list that exist.
    std::vector<int> GroupZones() const;
};

} // namespace pelmora
