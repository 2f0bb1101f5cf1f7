// The skylight editor's logic: the up to six skylights of one zone, or the current level's default
// skylight in defaults mode.  A skylight is either a roof skylight (a skylight type and frame, which
// name a generic skylight code, or a skylight product, with its size, slope, plan orientation and
// light shaft) or, with "Clerestory Window" ticked, a window in a roof-top wall (generic glass and
// frame or a window product, style and furnishing, the window's size and the wall's size and eaves).
//
// Unlike the other editors it works on the zone's list directly: switching to another skylight,
// adding one and deleting one write to the model at once, a skylight inserted from the plan is saved
// with the level defaults as soon as the editor opens, and OK writes the skylight shown.  Cancel is
// offered in defaults mode only; Escape drops the values typed since the last save.
//
// A skylight saved straight after it was filled (inserted, added) is saved with what was filled: its
// shaft values and the products its codes name.  Saving keeps the code of the kind not shown (the
// window product of a roof skylight, the skylight product of a clerestory window), and an empty
// library entry never replaces a code.
//
// Beside the controls it shows the thermal figures of the product, a drawing of the skylight or of
// the clerestory wall with its window, the zone's total skylight area, the slope as a line that the
// mouse can drag, and the orientation buttons labelled with true bearings (skylight_figures.h).
#pragma once

#include "modeller/editors/element_editor.h"
#include "modeller/editors/skylight_figures.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

namespace skylight_text {
inline constexpr std::string_view kDesignCaption = "Skylight";
inline constexpr std::string_view kNoSkylights = "No Skylights for Zone ";
inline constexpr std::string_view kChangeAllHint = "Change all skylights to current default";
inline constexpr std::string_view kAddHint = "Add a skylight";
inline constexpr std::string_view kDeleteHint = "Delete current skylight";
inline constexpr std::string_view kFindHint = "Display Details";
inline constexpr std::string_view kClerestoryCaption = "Clerestory Window";
inline constexpr std::string_view kDiffuserCaption = "Diffuser";
inline constexpr std::string_view kVentedCaption = "Vented";
inline constexpr std::string_view kShaftCaption = "Skylight Shaft ";
inline constexpr std::string_view kGenericPage = "Generic";
inline constexpr std::string_view kCustomPage = "Custom";
inline constexpr std::string_view kWindowTooHigh = "Window height can not be greater than wall height.";
inline constexpr std::string_view kWindowTooWide = "Window width can not be greater than wall width.";
inline constexpr std::string_view kWallRaised = "Wall height has been increased to Window height.";
inline constexpr std::string_view kWallWidened = "Wall width has been increased to Window width.";
// The refusal of a size whose skylights would cover more than the ceiling under the zone's own roof:
// "The skylights of Zone 3 would cover 120.00 m², more than its ceiling of 35.00 m²."
std::string LargerThanCeiling(int zone, double skylightsArea, double ceilingArea);
// The same where the roof is the ceiling ("Roof, no Cavity"), which the skylights would leave none of:
// "The skylights of Zone 3 would cover 20.00 m² and leave none of its roof of 20.00 m²."
std::string LeavingNoRoof(int zone, double skylightsArea, double roofArea);
// The refusal of a skylight or clerestory window in a zone with no roof over it: "Zone 1 has no roof
// over it: the level above covers the zone. A skylight stands only under a roof."
std::string NoRoofOver(int zone, const std::string& reason);
} // namespace skylight_text

// "Skylight 2 for Zone 3".
std::string SkylightCaption(int skylight, int zone);

// The values of the shaft controls: length 0..5000 mm in steps of 50, reflectance 5..95 % in steps of
// 5, and the shaft R of the scroll bar, 0..15 m2K/W in steps of 0.1.
inline constexpr int kMaxShaftLength = static_cast<int>(platform::kLongestShaft); // mm
inline constexpr int kShaftLengthStep = 50;                                       // mm
inline constexpr int kMinShaftReflectance = 5;
inline constexpr int kMaxShaftReflectance = 95;
inline constexpr int kShaftReflectanceStep = 5;
inline constexpr int kMaxShaftRscroll = 150;
// The sizes a skylight's width and height boxes take (mm), and those of the clerestory wall, from the
// table of box limits.  A roof skylight is further bounded by its zone's ceiling, a clerestory window
// by its wall.
inline constexpr const NumberLimits& kSkylightSizeLimits = LimitsOf(Box::SkylightSize);
inline constexpr const NumberLimits& kClereWallHeightLimits = LimitsOf(Box::ClerestoryWallHeight);
inline constexpr const NumberLimits& kClereWallWidthLimits = LimitsOf(Box::ClerestoryWallWidth);
inline constexpr const NumberLimits& kClereEavesLimits = LimitsOf(Box::ClerestoryEavesWidth);
inline constexpr const NumberLimits& kClereOffsetLimits = LimitsOf(Box::ClerestoryEavesOffset);
// The slope a skylight's box takes (degrees); 0 is kept as the flattest slope, 0.0001.
inline constexpr const NumberLimits& kSkylightSlopeLimits = LimitsOf(Box::SkylightSlope);
// What the shaft's spin boxes take: whole millimetres and percentages within their ranges.
inline constexpr const NumberLimits& kShaftLengthLimits = LimitsOf(Box::ShaftLength);
inline constexpr NumberLimits kShaftReflectanceLimits{kMinShaftReflectance, kMaxShaftReflectance, false, true,
                                                      " %"};

// The paint box of the skylight or clerestory wall drawing, in pixels.
inline constexpr int kDrawingWidth = 300;
inline constexpr int kDrawingHeight = 180;

// The skylight clipboard group: everything a skylight record holds but its azimuth.
struct SkylightCopy {
    TSkylightRec Values;
};

class SkylightEditor : public ElementEditor {
  public:
    explicit SkylightEditor(EditorContext& context);

    // ---- Tables ---------------------------------------------------------------------------------
    TableCursor materialstable; // "Skylight.DB", the skylight type
    TableCursor SkyFrameTable;  // "SkyFrame.DB"
    TableCursor glasstable;     // "Windowglass.DB", clerestory window
    TableCursor frametable;     // "Windowframe.DB", clerestory window
    TableCursor styletable;     // "Windowstyle.DB", clerestory window
    TableCursor furnishingstable;

    // ---- Edit state beside the shared buffers (EditSkyWidth, EditSkyHeight, EditSlope,
    // EditSkyOrientation, EditShaftR, SkylightArea, the two codes and SkylightProductIndex) ---------
    int CurrentSkylight = 0;           // 1..6, 0 when the zone has none
    int EditShaftLength = 0;           // mm
    int EditSkyOpening = 0;            // %
    int EditSkyShading = 0;            // %
    int EditShaftReflectance = 0;      // %
    double EditClereWallWidth = 0.0;   // mm
    double EditClereWallHeight = 0.0;  // mm
    double EditClereEavesWidth = 0.0;  // mm
    double EditClereEavesOffset = 0.0; // mm, the window head below the top of the wall
    int WindowProductIndex = 0;        // entry of WindowProducts shown for a clerestory window
    double WholeWindowU = 0.0;         // W/m2K, of the product last shown
    double WholeWindowSHGC = 0.0;      // of the window product last shown

    // ---- Controls --------------------------------------------------------------------------------
    EditText HEdit, WEdit;                   // skylight or window height and width, mm
    EditText WWEdit, WHEdit, EWEdit, EOEdit; // clerestory wall width and height, eaves width, offset
    EditText AngleEdit;                      // slope, degrees
    PresetChoice HeightRG{{600.0, 900.0, 1200.0, 1500.0, 1800.0, 2100.0, 2400.0, 2700.0}};
    PresetChoice WidthRG{{600.0, 900.0, 1200.0, 1500.0, 1800.0, 2100.0, 2400.0, 2700.0}};
    RadioChoice OpeningRG{6}, ShadingRG{6}; // 0, 20, .., 100 %; their panels are never shown
    bool RoofWindowCB = false;              // "Clerestory Window"
    bool DiffuserCB = false;
    bool VentedCB = false;             // never shown
    int LengthSE = 0;                  // mm
    int ReflSE = kMinShaftReflectance; // %
    int Rscroll = 0;                   // 0..150
    std::string RLabel;                // the shaft R, one decimal

    enum class Page { Generic, Custom };
    Page ActivePage = Page::Custom; // of PageControl1

    // What is shown.
    bool NumPanelVisible = false, OrientPanelVisible = false;
    bool PageControl1Visible = false, CoveringPanelVisible = false, StylePanelVisible = false,
         DimPanelVisible = false;
    bool ShaftPanelVisible = true, SkylightPanelVisible = true, PanelTiltVisible = true;
    bool pbfindVisible = false;
    bool CancelSBVisible = false, ResetButtonVisible = false;
    std::string TotalAreaLabel;
    std::array<std::string, 8> OrientationCaptions;                // SpeedButton0..SpeedButton7
    int OrientationDown = 0;                                       // the orientation button that is down
    GlazingFigures Figures;                                        // the labels of the product's figures
    ElevationPicture PaintBox1{kDrawingWidth, kDrawingHeight, {}}; // the skylight or the clerestory wall
    TiltDrawing PaintBoxTilt;                                      // the slope line

    // The number buttons SB1..SB6: button k is shown for k up to SkylightCount and down for
    // CurrentSkylight.
    int NumberButtonCount() const;

    // The custom window chooser, run modally from pbfind: it may change WindowProductIndex and
    // CurrentWindowCode.  Empty while the program has none.
    std::function<void()> CustWinForm;

    // ---- Published operations ---------------------------------------------------------------------
    void AssignValues();
    void AssignDefaults();
    void SaveProperties();
    void SaveDefaultProperties();
    void ChangeNumber();
    void ChangeSkylights();
    void WindowSkylightChange();
    // The item of OpeningRG and ShadingRG for a percentage of 0, 20, .., 100, or -1.
    static int SkyOpen(int percent);
    static int Shading(int percent) { return SkyOpen(percent); }
    void AlterHeight();
    void AlterWidth();
    void IDWindowNumber();
    void IDSkyNumber();
    void ConvertGenToCustom();
    void ConvertCustomToGen();
    void ConvertSkyGenToCustom();
    // Figures and drawings.
    void DisplaySkylightData();
    void DisplayWindowData();
    // The clerestory or skylight figures, whichever "Clerestory Window" says.
    void DisplayFigures();
    void DeleteAndDrawArea();
    void DisplayTotalArea();
    void DisplayBearings();
    void SelectOrientionButton();
    void DrawNew();
    void EraseOld();

    // ---- Handlers ------------------------------------------------------------------------------
    void NumberButtonClick(int k); // SB1Click .. SB6Click
    void SBAddClick();
    void SBDeleteClick();
    void OrientationButtonClick(int k); // SpeedButton0Click .. SpeedButton7Click
    void HeightRGClick();
    void WidthRGClick();
    void HEditChange();
    void WEditChange();
    // A typed wall lower or narrower than its window is refused.
    void WHEditChange();
    void WWEditChange();
    void EOEditChange();
    void EWEditChange();
    void AngleEditChange();
    void PaintBoxTiltMouseDown(int x, int y);
    void PaintBoxTiltMouseMove(int x, int y);
    void PaintBoxTiltMouseUp();
    void RscrollChange(int position);
    void LengthSEChange(int value);
    void ReflSEChange(int value);
    void OpeningRGClick();
    void ShadingRGClick();
    void RoofWindowCBClick(bool checked);
    void DiffuserCBClick(bool checked);
    void VentedCBClick(bool checked);
    void pbfindClick();
    // A page chosen by the user (a page set by the editor's code does not count).
    void PageControl1Change(Page page);
    void dbmaterialpictureClick(const PictureAnchor& at);
    void DBSkyFrameClick(const PictureAnchor& at);
    void dbglasspicClick(const PictureAnchor& at);
    void dbframepicClick(const PictureAnchor& at);
    void dbstylepicClick(const PictureAnchor& at);
    void DBImage1Click(const PictureAnchor& at);

  protected:
    void ReadShowData() override;
    void SetValues() override;
    bool StoreValues() override;
    void CopyValues() override;
    void PasteValues() override;

  private:
    int Zone() const { return selection_.CurrentZone; }
    bool ZoneValid() const;
    TSkylightRec ShownRecord() const;
    void Load(const TSkylightRec& values);
    void SetClerestory(bool checked);
    void ShowShaftR();
    void IdentifyProducts();
    // A clerestory wall lower or narrower than its window (a skylight read so, or one turned into a
    // clerestory window) is raised or widened to it, with the message of each; true when it was.
    bool FitWallToWindow();
    // The drawing of the skylight or of the clerestory wall, and the figures, as the values stand.
    void DrawArea();
    // Why a window or skylight of `width` x `height` mm cannot be built: in a zone with no roof over
    // it, wider or higher than its clerestory wall, or a roof skylight that with the zone's others
    // would not fit the ceiling under the zone's own roof, or one that adds any other fault the
    // simulate command finds.  Empty when it can.
    std::string SizeRefusal(double width, double height) const;
    // The zone's skylights other than the one shown (m2).
    double OtherSkylightsArea() const;
    // Why the zone cannot take another skylight of the level's default: no roof is over the zone, or
    // a roof skylight of that size would, with the zone's skylights as stored, not fit its ceiling,
    // or it adds any other fault the simulate command finds.  Empty when it can.
    std::string NewSkylightRefusal() const;
    // The faults the simulate command finds that skylight `shown` adds to the house in place of the
    // zone's skylight `slot` (a new skylight when `slot` is past the zone's), judged on a copy of the
    // model: the editor's refusal naming them, empty when it adds none or nothing is judged.
    std::string JudgedRefusal(const TSkylightRec& shown, int slot) const;
    // Saves the skylight shown, judged: false when it would add a fault (the model is as it was and
    // the editor has said why).
    bool SaveJudged();
    // The refusal of a skylight or clerestory window where no roof is over the zone; empty when one is.
    std::string NoRoofRefusal() const;
    // The refusal of skylights covering `covered` m2 of the ceiling under the zone's own roof (no roof
    // over the zone included), empty when they fit it.
    std::string CeilingRefusal(double covered) const;

    SkylightCopy copy_;
};

} // namespace pelmora
