// The internal wall editor's logic.  It edits one of three things:
// - an internal wall drawn inside one zone (IntWallMode set; CurrentWall is its number 1..10), which
//   starts from the level default when it has just been drawn (NewIntWall);
// - a partition wall, the wall two zones share (IntWallMode clear): wall CurrentWall of CurrentZone
//   and its partner OtherWall of OtherZone.  Each zone's card runs its own side, so the editor shows
//   CurrentZone's and names what the other side runs where it differs; OK gives both sides each value
//   changed in the editor and leaves every other value of each side as it was, so that OK with
//   nothing changed changes nothing, and on a partition whose sides agree it keeps them equal;
// - the current level's default internal wall in defaults mode.
#pragma once

#include "modeller/editors/wall_editor.h"

namespace pelmora {

namespace int_wall_text {
inline constexpr std::string_view kDesignCaption = "Internal Wall";
inline constexpr std::string_view kChangeAllHint = "Change internal walls to current default";
inline constexpr std::string_view kOtherSideKeeps = " is simulated with its own ";
inline constexpr std::string_view kOnlyChangesGiven = ". OK gives it only the values changed here.";
} // namespace int_wall_text

class IntWallEditor : public WallEditor {
  public:
    enum class Mode { Defaults, InternalWall, Partition };

    explicit IntWallEditor(EditorContext& context);

    // The mode SetValues took from DefaultsMode and IntWallMode.
    Mode CurrentMode() const { return mode_; }
    bool ZoneColourPanel2Visible = false;
    std::int32_t ZoneColourPanel2 = 0; // colour of OtherZone in partition mode

    void DeleteAndDrawArea() override;

    // In partition mode, where the other side holds values of its own that OK leaves it (those not
    // changed in the editor) and that differ from the values shown, what its card runs:
    //   Wall 4 of Zone 2 is simulated with its own insulation "Batts R1.5" and height 2700 mm. OK gives
    //   it only the values changed here.
    // Empty otherwise.
    std::string OtherSideNote() const;

  protected:
    void SetValues() override;
    bool StoreValues() override;
    void CopyValues() override;
    void PasteValues() override;
    // A partition holds the doors of both its zones.
    std::string OpeningAbove(double height) const override;

  private:
    // The level default's construction, as defaults mode and a new internal wall show it.
    void TakeLevelDefault();
    // A partition's values as the editor shows them: the table rows, the height (whole mm), the
    // thickness (mm) and the added R.
    struct PartitionValues {
        int material = 0;
        int insulation = 0;
        double height = 0.0;
        double thickness = 0.0;
        double addedR = 0.0;
    };
    PartitionValues ValuesShownNow() const;
    static PartitionValues ValuesOf(const TWallRec& wall);
    Mode mode_ = Mode::Defaults;
    // What SetValues showed of CurrentZone's side: OK gives both sides only the values that differ
    // from it.
    PartitionValues shown_;
};

} // namespace pelmora
