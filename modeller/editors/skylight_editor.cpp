/*
 * Edits the skylights of one zone, or the default skylight of the current level, through the
 * editor's tables, buffers and controls. Load puts a TSkylightRec into them, ShownRecord builds
 * one back, and SaveProperties or SaveDefaultProperties stores it in the zone's list or in the
 * level defaults. RoofWindowCB chooses between a roof skylight with a shaft and a clerestory
 * window in a wall; that choice decides which panels show, which figures are computed and what is
 * drawn. Sizes, additions and switches to another skylight are judged first: against a roof over
 * the zone, the ceiling's area and, when a judge is set, the faults a changed copy of the model
 * would add. A refused change is warned about and not stored.
 */
#include "modeller/editors/skylight_editor.h"

#include "common/rounding.h"
#include "modeller/model/common_floor_area.h"
#include "modeller/model/product_codes.h"
#include "modeller/model/product_libraries.h"
#include "modeller/model/simulated_surfaces.h"
#include "modeller/platform/message_service.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace pelmora {

namespace {

namespace t = skylight_text;

// Percentages of the items of OpeningRG and ShadingRG.
constexpr int kPercentStep = 20;
// Items 0 to 5 of each group stand for 0, 20, 40, 60, 80 and 100 %.
constexpr int kPercentItems = 6;

// The level default skylight as a skylight record, and back.
TSkylightRec DefaultSkylight(const TLevelDefaultRec& d) {
    // Copies the defaults field by field into a new record, so SkyAzimuth keeps the record's
    // default. StoreDefaultSkylight below is its mirror, and the two must list the same fields.
    TSkylightRec s;
    s.SkyProduct = d.DefSkyProduct;
    s.SkyFrame = d.DefSkyFrame;
    s.Furnishing = d.DefSkyFurnishing;
    s.Style = d.DefSkyStyle;
    s.Glass = d.DefSkyGlass;
    s.Frame = d.DefSkyWinFrame;
    s.ClereWallWidth = d.DefClereWallWidth;
    s.ClereWallHeight = d.DefClereWallHeight;
    s.ClereEavesWidth = d.DefClereEavesWidth;
    s.ClereEavesOffset = d.DefClereEavesOffset;
    s.WindowCode = d.DefSkyWindowCode;
    s.ProductCode = d.DefSkyCode;
    s.Slope = d.DefSkySlope;
    s.Height = d.DefSkyHeight;
    s.Width = d.DefSkyWidth;
    s.Orientation = d.DefSkyOrientation;
    s.ShaftLength = d.DefShaftLength;
    s.OpeningPercent = d.DefSkyOpening;
    s.ShadingPercent = d.DefSkyShading;
    s.ShaftReflectance = d.DefShaftReflectance;
    s.ShaftR = d.DefShaftR;
    s.Clerestory = d.DefClerestory;
    s.Diffuser = d.DefDiffuser;
    s.Vented = d.DefVented;
    return s;
}

void StoreDefaultSkylight(TLevelDefaultRec& d, const TSkylightRec& s) {
    d.DefSkyProduct = s.SkyProduct;
    d.DefSkyFrame = s.SkyFrame;
    d.DefSkyFurnishing = s.Furnishing;
    d.DefSkyStyle = s.Style;
    d.DefSkyGlass = s.Glass;
    d.DefSkyWinFrame = s.Frame;
    d.DefClereWallWidth = s.ClereWallWidth;
    d.DefClereWallHeight = s.ClereWallHeight;
    d.DefClereEavesWidth = s.ClereEavesWidth;
    d.DefClereEavesOffset = s.ClereEavesOffset;
    d.DefSkyWindowCode = s.WindowCode;
    d.DefSkyCode = s.ProductCode;
    d.DefSkySlope = s.Slope;
    d.DefSkyHeight = s.Height;
    d.DefSkyWidth = s.Width;
    d.DefSkyOrientation = s.Orientation;
    d.DefShaftLength = s.ShaftLength;
    d.DefSkyOpening = s.OpeningPercent;
    d.DefSkyShading = s.ShadingPercent;
    d.DefShaftReflectance = s.ShaftReflectance;
    d.DefShaftR = s.ShaftR;
    d.DefClerestory = s.Clerestory;
    d.DefDiffuser = s.Diffuser;
    d.DefVented = s.Vented;
}

// All fields of `from` but the azimuth, which the engine input writer keeps in the record.
void CopyKeepingAzimuth(TSkylightRec& to, const TSkylightRec& from) {
    // Used for saving, for the shift down on delete and for the judged copy, so each slot keeps
    // its own azimuth.
    const double azimuth = to.SkyAzimuth;
    to = from;
    to.SkyAzimuth = azimuth;
}

int ClampedShaftLength(int length) {
    // Shaft length is held between 0 and kMaxShaftLength, and reflectance between its minimum and
    // maximum constants.
    return std::clamp(length, 0, kMaxShaftLength);
}

int ClampedReflectance(int reflectance) {
    return std::clamp(reflectance, kMinShaftReflectance, kMaxShaftReflectance);
}

} // namespace

std::string skylight_text::LargerThanCeiling(int zone, double skylightsArea, double ceilingArea) {
    // Both areas are written with two decimals.
    return "The skylights of Zone " + std::to_string(zone) + " would cover " + FixedText(skylightsArea, 2) +
           " m², more than its ceiling of " + FixedText(ceilingArea, 2) + " m².";
}

std::string skylight_text::LeavingNoRoof(int zone, double skylightsArea, double roofArea) {
    return "The skylights of Zone " + std::to_string(zone) + " would cover " + FixedText(skylightsArea, 2) +
           " m² and leave none of its roof of " + FixedText(roofArea, 2) + " m².";
}

std::string skylight_text::NoRoofOver(int zone, const std::string& reason) {
    return "Zone " + std::to_string(zone) + " has no roof over it: " + reason +
           ". A skylight stands only under a roof.";
}

std::string SkylightCaption(int skylight, int zone) {
    return "Skylight " + std::to_string(skylight) + " for Zone " + std::to_string(zone);
}

SkylightEditor::SkylightEditor(EditorContext& context)
    : ElementEditor(context, EditorKind::Skylight),
      materialstable(context.tables.SkylightForm.materialstable),
      SkyFrameTable(context.tables.SkylightForm.SkyFrameTable),
      glasstable(context.tables.SkylightForm.glasstable), frametable(context.tables.SkylightForm.frametable),
      styletable(context.tables.SkylightForm.styletable),
      furnishingstable(context.tables.SkylightForm.furnishingstable) {
    Caption = std::string(t::kDesignCaption);
    // Both sky tables first look up the code held and then build the generic code of their rows;
    // the window tables do the same for the window code. The style and furnishing tables only
    // change the figures.
    addTable(materialstable, [this] {
        IDSkyNumber();
        ConvertSkyGenToCustom();
    });
    addTable(SkyFrameTable, [this] {
        IDSkyNumber();
        ConvertSkyGenToCustom();
    });
    addTable(glasstable, [this] {
        IDWindowNumber();
        ConvertGenToCustom();
    });
    addTable(frametable, [this] {
        IDWindowNumber();
        ConvertGenToCustom();
    });
    addTable(styletable, [this] { DisplayFigures(); });
    addTable(furnishingstable, [this] { DisplayFigures(); });
    HEdit.OnChange([this] { HEditChange(); });
    WEdit.OnChange([this] { WEditChange(); });
    WHEdit.OnChange([this] { WHEditChange(); });
    WWEdit.OnChange([this] { WWEditChange(); });
    EOEdit.OnChange([this] { EOEditChange(); });
    EWEdit.OnChange([this] { EWEditChange(); });
    AngleEdit.OnChange([this] { AngleEditChange(); });
    HeightRG.OnClick([this] { HeightRGClick(); });
    WidthRG.OnClick([this] { WidthRGClick(); });
    OpeningRG.OnClick([this] { OpeningRGClick(); });
    ShadingRG.OnClick([this] { ShadingRGClick(); });
}

bool SkylightEditor::ZoneValid() const {
    // A zone number from 1 to ZoneCount.
    return Zone() >= 1 && Zone() <= model_.ZoneCount;
}

int SkylightEditor::NumberButtonCount() const {
    // One number button for each skylight of the zone; none in defaults mode or for a zone out of
    // range.
    if (DefaultsMode() || !ZoneValid()) return 0;
    return model_.Zones(Zone()).SkylightCount;
}

// ---- Filling and saving -----------------------------------------------------------------------------

void SkylightEditor::ReadShowData() {
    // A library that cannot be read raises ModelError naming the file: the editor is not shown and
    // the library in memory stays as it was.
    ReadSkylightLibrary(model_);
    // The skylights are judged against what the level above leaves of the zone's ceiling as the plan
    // stands now.
    if (DefaultsMode() || !ZoneValid()) return;
    // The common area is worked out only when a level above exists, between the zone's level and
    // the next one.
    const int level = model_.Zones(Zone()).Level;
    if (level < model_.LevelCount) CommonArea(model_, level, level + 1);
}

void SkylightEditor::SetValues() {
    // In defaults mode the number and orientation panels are hidden, and Cancel and Reset are
    // shown.
    if (DefaultsMode()) {
        ShowDefaultsFrame();
        NumPanelVisible = false;
        OrientPanelVisible = false;
        AssignDefaults();
        CancelSBVisible = true;
        ResetButtonVisible = true;
    } else {
        NumPanelVisible = true;
        OrientPanelVisible = true;
        ShowElementFrame("");
        const int z = Zone();
        const int n = model_.Zones(z).SkylightCount;
        // A skylight the ceiling cannot hold is not inserted: the zone's skylights show as they are.
        const std::string noRoom =
            selection_.InsertSkylightMode && n < kMaxSkylights ? NewSkylightRefusal() : std::string();
        if (!noRoom.empty()) messages_.warn(platform::Utf8(noRoom));
        if (selection_.InsertSkylightMode && n >= kMaxSkylights) {
            messages_.warn(platform::Utf8(limit_text::kSkylights));
            CurrentSkylight = 1;
            AssignValues();
        } else if (selection_.InsertSkylightMode && noRoom.empty()) {
            // An inserted skylight takes the level defaults and is stored at once, so its slot
            // never stays empty.
            const AddResult added = model_.AddSkylight(z);
            CurrentSkylight = added.index;
            AssignDefaults();
            SaveProperties();
        } else if (n > 0) {
            CurrentSkylight = 1;
            AssignValues();
        } else {
            // Zero means that no skylight is shown: the defaults fill the controls, but
            // SaveProperties stores nothing while CurrentSkylight is below 1.
            CurrentSkylight = 0;
            AssignDefaults();
            Caption = std::string(t::kNoSkylights) + std::to_string(z);
        }
        if (CurrentSkylight > 0) Caption = SkylightCaption(CurrentSkylight, z);
        // Cleared so that a later SetValues does not insert again.
        selection_.InsertSkylightMode = false;
        CancelSBVisible = false;
        ResetButtonVisible = false;
    }
    // The rest runs in both modes, so the shaft R, the panels for the kind shown and the sizes
    // follow whatever was just loaded.
    ShowShaftR();
    WindowSkylightChange();
    ChangeNumber();
    AlterWidth();
    AlterHeight();
}

void SkylightEditor::Load(const TSkylightRec& record) {
    // Whatever made the record (the level defaults, a stored house, the clipboard), its code is the one
    // of the type and frame shown.
    TSkylightRec s = record;
    // The record's codes are written into the buffers after the table moves. Their handlers set
    // the codes from the rows, so the record's own codes are the ones kept.
    MatchSkylightCode(s);
    // Moving the tables runs their data-change handlers, which look the codes up again.
    materialstable.MoveTo(s.SkyProduct);
    SkyFrameTable.MoveTo(s.SkyFrame);
    furnishingstable.MoveTo(s.Furnishing);
    styletable.MoveTo(s.Style);
    glasstable.MoveTo(s.Glass);
    frametable.MoveTo(s.Frame);
    EditClereWallWidth = s.ClereWallWidth;
    EditClereWallHeight = s.ClereWallHeight;
    EditClereEavesWidth = s.ClereEavesWidth;
    EditClereEavesOffset = s.ClereEavesOffset;
    buffers_.CurrentWindowCode = s.WindowCode;
    buffers_.CurrentSkylightCode = s.ProductCode;
    buffers_.EditSlope = s.Slope;
    buffers_.EditSkyHeight = s.Height;
    buffers_.EditSkyWidth = s.Width;
    buffers_.EditSkyOrientation = s.Orientation;
    EditShaftLength = s.ShaftLength;
    EditSkyOpening = s.OpeningPercent;
    EditSkyShading = s.ShadingPercent;
    EditShaftReflectance = s.ShaftReflectance;
    buffers_.EditShaftR = s.ShaftR;
    // SetClerestory redoes the panels only when the kind changes.
    SetClerestory(s.Clerestory);
    DiffuserCB = s.Diffuser;
    VentedCB = s.Vented;
    // A skylight saved straight away (inserted, added) is saved with what was just loaded: the shaft
    // controls show the loaded values at once, and the products shown are those of the codes just
    // loaded, not of the codes the table moves built.
    LengthSE = ClampedShaftLength(EditShaftLength);
    ReflSE = ClampedReflectance(EditShaftReflectance);
    IdentifyProducts();
    ShowShaftR();
}

void SkylightEditor::AssignValues() {
    // CurrentSkylight must be a slot of the zone, from 1 to its SkylightCount.
    Load(model_.ZoneSkylights(Zone(), CurrentSkylight));
    ChangeNumber();
}

void SkylightEditor::AssignDefaults() {
    // The defaults are those of model_.CurrentLevel, not of the zone's level.
    Load(DefaultSkylight(model_.LevelDefaults(model_.CurrentLevel)));
}

TSkylightRec SkylightEditor::ShownRecord() const {
    TSkylightRec s;
    // Table choices are read as row numbers. The shaft length and reflectance come from the spin
    // values, and the clerestory flag from the checkbox. SkyAzimuth is left at the record's
    // default, and CopyKeepingAzimuth keeps the stored one.
    s.SkyProduct = materialstable.RecNo();
    s.SkyFrame = SkyFrameTable.RecNo();
    s.Furnishing = furnishingstable.RecNo();
    s.Style = styletable.RecNo();
    s.Glass = glasstable.RecNo();
    s.Frame = frametable.RecNo();
    s.ClereWallWidth = EditClereWallWidth;
    s.ClereWallHeight = EditClereWallHeight;
    s.ClereEavesWidth = EditClereEavesWidth;
    s.ClereEavesOffset = EditClereEavesOffset;
    s.WindowCode = buffers_.CurrentWindowCode;
    // A generic code is that of the type and frame shown, also where the library lacks the pair's
    // product and the product shown is another (the card writer then names the missing product).
    s.ProductCode = SkylightCodeOfRows(s.SkyProduct, s.SkyFrame, buffers_.CurrentSkylightCode);
    s.Slope = buffers_.EditSlope;
    s.Height = buffers_.EditSkyHeight;
    s.Width = buffers_.EditSkyWidth;
    s.Orientation = buffers_.EditSkyOrientation;
    s.ShaftLength = LengthSE;
    s.OpeningPercent = EditSkyOpening;
    s.ShadingPercent = EditSkyShading;
    s.ShaftReflectance = ReflSE;
    s.ShaftR = buffers_.EditShaftR;
    s.Clerestory = RoofWindowCB;
    s.Diffuser = DiffuserCB;
    s.Vented = VentedCB;
    return s;
}

void SkylightEditor::SaveProperties() {
    // Nothing is stored without a current skylight in a valid zone.
    if (CurrentSkylight < 1 || !ZoneValid()) return;
    // The codes are those of the products shown (an index of 0 counts as 1).  An empty library entry
    // (a library without products) names no product: the skylight keeps the code it has.
    const std::string& window = model_.WindowProducts(std::max(WindowProductIndex, 1)).ProductCode;
    const std::string& sky =
        model_.SkylightProducts(std::max<int>(buffers_.SkylightProductIndex, 1)).ProductCode;
    if (!window.empty()) buffers_.CurrentWindowCode = window;
    if (!sky.empty()) buffers_.CurrentSkylightCode = sky;
    const TSkylightRec shown = ShownRecord();
    // The buffer takes the code actually stored, so the editor and the record agree.
    buffers_.CurrentSkylightCode = shown.ProductCode;
    CopyKeepingAzimuth(model_.ZoneSkylights(Zone(), CurrentSkylight), shown);
}

void SkylightEditor::SaveDefaultProperties() {
    const TSkylightRec shown = ShownRecord();
    buffers_.CurrentSkylightCode = shown.ProductCode;
    StoreDefaultSkylight(model_.LevelDefaults(model_.CurrentLevel), shown);
}

bool SkylightEditor::StoreValues() {
    // A clerestory wall typed lower or narrower than its window is raised to it, told, and shown
    // before anything is stored.
    if (RoofWindowCB && FitWallToWindow()) {
        DrawArea();
        return false;
    }
    // The spin values become the edit fields that the stored record is built from.
    EditShaftLength = LengthSE;
    EditShaftReflectance = ReflSE;
    if (DefaultsMode()) {
        // The defaults warning dialog takes the shaft R as the scroll bar shows it.
        buffers_.EditShaftR = Rscroll / 10.0;
        SaveDefaultProperties();
    } else {
        SaveProperties();
    }
    return true;
}

void SkylightEditor::ShowShaftR() {
    // The scroll position is read back from the label's own text, so it matches the one decimal
    // shown. An R of 2.5 shows as "2.5" and sets the position to 25. Text that cannot be read
    // counts as 0, and the result is clamped to 0..kMaxShaftRscroll.
    RLabel = FixedText(buffers_.EditShaftR, 1);
    Rscroll =
        std::clamp(static_cast<int>(common::roundHalfEvenToInt(ReadNumber(RLabel).value_or(0.0) * 10.0)), 0,
                   kMaxShaftRscroll);
}

void SkylightEditor::IdentifyProducts() {
    // A lookup of 0 means the code is not in the library; the index held then stays.
    if (const int w = WindowProductIndexOf(model_, buffers_.CurrentWindowCode)) WindowProductIndex = w;
    if (const int s = SkylightProductIndexOf(model_, buffers_.CurrentSkylightCode))
        buffers_.SkylightProductIndex = s;
}

// ---- The zone's list --------------------------------------------------------------------------------

void SkylightEditor::ChangeNumber() {
    // The boxes show whole millimetres.
    HEdit.Show(FixedText(buffers_.EditSkyHeight, 0));
    WEdit.Show(FixedText(buffers_.EditSkyWidth, 0));
    EWEdit.Show(FixedText(EditClereEavesWidth, 0));
    EOEdit.Show(FixedText(EditClereEavesOffset, 0));
    WHEdit.Show(FixedText(EditClereWallHeight, 0));
    WWEdit.Show(FixedText(EditClereWallWidth, 0));
    // The presets follow the skylight shown, so that none stays selected from another skylight.
    HeightRG.SelectValue(buffers_.EditSkyHeight);
    WidthRG.SelectValue(buffers_.EditSkyWidth);
    // Both codes are looked up, so that the code of the kind not shown is kept when the skylight is
    // saved; the figures are those of the kind shown.
    IDWindowNumber();
    IDSkyNumber();
    // The tilt drawing is marked undrawn, given the loaded slope's point, and drawn again.
    EraseOld();
    PaintBoxTilt.TiltPoint = TiltPointOf(buffers_.EditSlope);
    DrawNew();
    DisplayBearings();
    SelectOrientionButton();
    // SkyOpen gives -1 for a percent that is not one of the items, leaving no item selected.
    OpeningRG.SetItemIndex(SkyOpen(EditSkyOpening));
    ShadingRG.SetItemIndex(Shading(EditSkyShading));
    // Clamping here means that a stored value outside the spin range shows, and is saved, at the
    // nearest limit.
    LengthSE = ClampedShaftLength(EditShaftLength);
    ReflSE = ClampedReflectance(EditShaftReflectance);
    DeleteAndDrawArea();
    DisplayFigures();
}

void SkylightEditor::ChangeSkylights() {
    // Loads the newly chosen skylight and redraws its caption, shaft R, controls and figures.
    EraseOld();
    AssignValues();
    ShowShaftR();
    Caption = SkylightCaption(CurrentSkylight, Zone());
    ChangeNumber();
    DisplayFigures();
}

bool SkylightEditor::SaveJudged() {
    // SaveProperties is handed to JudgedStore, whose result tells the caller whether to go on to
    // another skylight.
    return JudgedStore([this] {
        SaveProperties();
        return true;
    });
}

void SkylightEditor::NumberButtonClick(int k) {
    // Only numbers from 1 to the zone's count act.
    if (k < 1 || k > NumberButtonCount()) return;
    // The wall is fitted before the judgement, so the stored clerestory wall always holds its
    // window.
    if (RoofWindowCB) FitWallToWindow();
    // A skylight that would add a fault is not left for another: it stays shown, as it was typed.
    if (!SaveJudged()) return;
    ClosePalette();
    CurrentSkylight = k;
    ChangeSkylights();
}

void SkylightEditor::SBAddClick() {
    // The spin values are taken before any early return, so they are kept even when nothing is
    // added.
    EditShaftLength = LengthSE;
    EditShaftReflectance = ReflSE;
    if (DefaultsMode() || !ZoneValid()) return;
    const int z = Zone();
    if (model_.Zones(z).SkylightCount >= kMaxSkylights) {
        messages_.warn(platform::Utf8(limit_text::kSkylights));
        return;
    }
    // A skylight already shown is stored first. If the judge refuses it, no skylight is added.
    if (CurrentSkylight >= 1) {
        if (RoofWindowCB) FitWallToWindow();
        if (!SaveJudged()) return;
    }
    // The new skylight is judged as the level defaults would add it.
    if (const std::string refusal = NewSkylightRefusal(); !refusal.empty()) {
        messages_.warn(platform::Utf8(refusal));
        return;
    }
    EraseOld();
    const AddResult added = model_.AddSkylight(z);
    CurrentSkylight = added.index;
    // The new slot takes the defaults and is stored at once.
    AssignDefaults();
    Caption = SkylightCaption(CurrentSkylight, z);
    SaveProperties();
    ChangeNumber();
}

void SkylightEditor::SBDeleteClick() {
    if (DefaultsMode() || !ZoneValid()) return;
    const int z = Zone();
    TZoneRec& zone = model_.Zones(z);
    if (zone.SkylightCount < 1 || CurrentSkylight < 1) {
        messages_.beep();
        return;
    }
    EraseOld();
    // The values typed for the deleted skylight are not saved first.
    for (int i = CurrentSkylight; i < zone.SkylightCount; ++i)
        CopyKeepingAzimuth(model_.ZoneSkylights(z, i), model_.ZoneSkylights(z, i + 1));
    --zone.SkylightCount;
    // Afterwards skylight 1 is shown, or none when the list is empty.
    if (zone.SkylightCount == 0) {
        CurrentSkylight = 0;
        AssignDefaults();
        Caption = std::string(t::kNoSkylights) + std::to_string(z);
    } else {
        CurrentSkylight = 1;
        AssignValues();
        Caption = SkylightCaption(1, z);
    }
    ChangeNumber();
}

// ---- Controls ----------------------------------------------------------------------------------------

int SkylightEditor::SkyOpen(int percent) {
    // Example: 40 gives item 1, while 50, a negative percent or 120 (item 6, past the last) give
    // -1. The shading group uses the same mapping.
    if (percent < 0 || percent % kPercentStep != 0 || percent / kPercentStep >= kPercentItems) return -1;
    return percent / kPercentStep;
}

void SkylightEditor::OpeningRGClick() {
    // An index of -1 means no item is selected, and the percent stays as it is.
    if (OpeningRG.ItemIndex() >= 0) EditSkyOpening = OpeningRG.ItemIndex() * kPercentStep;
}

void SkylightEditor::ShadingRGClick() {
    if (ShadingRG.ItemIndex() >= 0) EditSkyShading = ShadingRG.ItemIndex() * kPercentStep;
}

void SkylightEditor::OrientationButtonClick(int k) {
    // The palette closes even for a number outside the eight buttons 0 to 7.
    ClosePalette();
    if (k < 0 || k > 7) return;
    buffers_.EditSkyOrientation = k;
    SelectOrientionButton();
}

// A preset or a typed size that the skylight cannot take is refused: the size stays and its box and
// preset show it again.
void SkylightEditor::HeightRGClick() {
    if (HeightRG.ItemIndex() < 0) return;
    const double height = HeightRG.Value(HeightRG.ItemIndex()); // mm
    // The new height is judged against the width already held.
    if (const std::string refusal = SizeRefusal(buffers_.EditSkyWidth, height); !refusal.empty()) {
        messages_.warn(platform::Utf8(refusal));
        // The preset goes back to the height still held.
        HeightRG.SelectValue(buffers_.EditSkyHeight);
        return;
    }
    buffers_.EditSkyHeight = height;
    HEdit.Show(FixedText(buffers_.EditSkyHeight, 0));
    DeleteAndDrawArea();
}

void SkylightEditor::WidthRGClick() {
    if (WidthRG.ItemIndex() < 0) return;
    const double width = WidthRG.Value(WidthRG.ItemIndex()); // mm
    // The new width is judged against the height already held.
    if (const std::string refusal = SizeRefusal(width, buffers_.EditSkyHeight); !refusal.empty()) {
        messages_.warn(platform::Utf8(refusal));
        WidthRG.SelectValue(buffers_.EditSkyWidth);
        return;
    }
    buffers_.EditSkyWidth = width;
    WEdit.Show(FixedText(buffers_.EditSkyWidth, 0));
    DeleteAndDrawArea();
}

void SkylightEditor::HEditChange() {
    // When TakeNumber gives nothing, the height stays as it is. In every case the palette closes
    // and the figures are shown again.
    if (const auto height = TakeNumber(HEdit, kSkylightSizeLimits, messages_)) {
        if (const std::string refusal = SizeRefusal(buffers_.EditSkyWidth, *height); !refusal.empty()) {
            RefuseTyping(HEdit, refusal, messages_);
        } else {
            buffers_.EditSkyHeight = *height;
            // The preset then follows the typed height, and the area is redrawn.
            AlterHeight();
        }
    }
    ClosePalette();
    DisplayFigures();
}

void SkylightEditor::WEditChange() {
    // Same as HEditChange, for the width.
    if (const auto width = TakeNumber(WEdit, kSkylightSizeLimits, messages_)) {
        if (const std::string refusal = SizeRefusal(*width, buffers_.EditSkyHeight); !refusal.empty()) {
            RefuseTyping(WEdit, refusal, messages_);
        } else {
            buffers_.EditSkyWidth = *width;
            AlterWidth();
        }
    }
    ClosePalette();
    DisplayFigures();
}

void SkylightEditor::AlterHeight() {
    HeightRG.SelectValue(buffers_.EditSkyHeight);
    DeleteAndDrawArea();
}

void SkylightEditor::AlterWidth() {
    WidthRG.SelectValue(buffers_.EditSkyWidth);
    DeleteAndDrawArea();
}

double SkylightEditor::OtherSkylightsArea() const {
    if (DefaultsMode() || !ZoneValid()) return 0.0;
    // The area CeilingSkylightsArea gives for the zone with the current skylight passed in;
    // SizeRefusal adds the size being tried to it.
    return CeilingSkylightsArea(model_, Zone(), CurrentSkylight);
}

std::string SkylightEditor::NewSkylightRefusal() const {
    const TSkylightRec added = DefaultSkylight(model_.LevelDefaults(model_.CurrentLevel));
    // A clerestory only needs a roof over the zone. A roof skylight must also fit the ceiling with
    // all the zone's skylights plus its own area.
    std::string refusal = added.Clerestory
                              ? NoRoofRefusal()
                              : CeilingRefusal(CeilingSkylightsArea(model_, Zone()) + SkylightArea(added));
    if (!refusal.empty()) return refusal;
    // Last, it is judged as a new slot one past the zone's count.
    return JudgedRefusal(added, model_.Zones(Zone()).SkylightCount + 1);
}

std::string SkylightEditor::JudgedRefusal(const TSkylightRec& shown, int slot) const {
    if (!context_.judge || DefaultsMode() || !ZoneValid()) return {};
    const int z = Zone();
    // Works on a copy, so the model itself never changes. A slot past the count is added to the
    // copy, and if that add fails nothing is refused.
    HouseModel after = model_;
    if (slot > after.Zones(z).SkylightCount) {
        const AddResult added = after.AddSkylight(z);
        if (!added) return {};
        slot = added.index;
    }
    CopyKeepingAzimuth(after.ZoneSkylights(z, slot), shown);
    // Only faults that the change would add are counted against the model as it is, so faults
    // already present refuse nothing.
    return RefusalOf(kEditRefused, AddedFaults(context_.judge(model_), context_.judge(after)));
}

std::string SkylightEditor::NoRoofRefusal() const {
    if (RoofIsOverZone(model_, Zone())) return {};
    return t::NoRoofOver(Zone(), NoRoofReason(model_, Zone()));
}

std::string SkylightEditor::CeilingRefusal(double covered) const {
    // No roof over the zone refuses first, whatever the area.
    if (std::string refusal = NoRoofRefusal(); !refusal.empty()) return refusal;
    if (SkylightsFitCeiling(model_, Zone(), covered)) return {};
    const double ceiling = CeilingUnderRoof(model_, Zone()); // m2
    // Two messages: a roof with no cavity has the skylights leaving none of the roof, while
    // otherwise they exceed the ceiling.
    if (model_.ZoneCeilings(Zone()).RoofSpace == kRoofNoCavity)
        return t::LeavingNoRoof(Zone(), covered, ceiling);
    return t::LargerThanCeiling(Zone(), covered, ceiling);
}

std::string SkylightEditor::SizeRefusal(double width, double height) const {
    // Defaults have no zone, and a zone without skylights shows the defaults without storing them.
    const bool judged = !DefaultsMode() && ZoneValid() && CurrentSkylight >= 1;
    // The wall check also applies to defaults. Example: a wall 1200 high with a window of 1500 is
    // refused as too high.
    if (RoofWindowCB) {
        if (height > EditClereWallHeight) return std::string(t::kWindowTooHigh);
        if (width > EditClereWallWidth) return std::string(t::kWindowTooWide);
    }
    if (!judged) return {};
    std::string refusal =
        RoofWindowCB ? NoRoofRefusal()
                     : CeilingRefusal(OtherSkylightsArea() + SkylightAreaOfMillimetres(width, height));
    if (!refusal.empty()) return refusal;
    // The record judged is the shown one with only the size being tried changed.
    TSkylightRec shown = ShownRecord();
    shown.Width = width;
    shown.Height = height;
    return JudgedRefusal(shown, CurrentSkylight);
}

void SkylightEditor::WHEditChange() {
    const auto value = TakeNumber(WHEdit, kClereWallHeightLimits, messages_);
    if (!value) return;
    // Example: with a window 900 high, a wall of 800 is refused and the wall stays.
    if (*value < buffers_.EditSkyHeight) {
        RefuseTyping(WHEdit, t::kWindowTooHigh, messages_);
        return;
    }
    EditClereWallHeight = *value;
    // DrawArea rather than DeleteAndDrawArea, since the wall has just been checked against the
    // window.
    DrawArea();
}

void SkylightEditor::WWEditChange() {
    const auto value = TakeNumber(WWEdit, kClereWallWidthLimits, messages_);
    if (!value) return;
    if (*value < buffers_.EditSkyWidth) {
        RefuseTyping(WWEdit, t::kWindowTooWide, messages_);
        return;
    }
    EditClereWallWidth = *value;
    DrawArea();
}

void SkylightEditor::EOEditChange() {
    if (const auto value = TakeNumber(EOEdit, kClereOffsetLimits, messages_)) {
        EditClereEavesOffset = *value;
        DeleteAndDrawArea();
    }
}

void SkylightEditor::EWEditChange() {
    // Only the held value changes; nothing is redrawn.
    if (const auto value = TakeNumber(EWEdit, kClereEavesLimits, messages_)) EditClereEavesWidth = *value;
}

void SkylightEditor::RscrollChange(int position) {
    // Example: position 25 gives R 2.5 and the label "2.5".
    Rscroll = std::clamp(position, 0, kMaxShaftRscroll);
    buffers_.EditShaftR = Rscroll / 10.0;
    RLabel = FixedText(buffers_.EditShaftR, 1);
    ClosePalette();
}

void SkylightEditor::LengthSEChange(int value) {
    LengthSE = ClampedShaftLength(value);
    EditShaftLength = LengthSE;
    ClosePalette();
}

void SkylightEditor::ReflSEChange(int value) {
    ReflSE = ClampedReflectance(value);
    EditShaftReflectance = ReflSE;
    ClosePalette();
}

void SkylightEditor::SetClerestory(bool checked) {
    // Load uses this one, so loading a skylight of the kind already shown leaves the panels and
    // page alone.
    if (checked == RoofWindowCB) return;
    RoofWindowCB = checked;
    WindowSkylightChange();
}

void SkylightEditor::RoofWindowCBClick(bool checked) {
    RoofWindowCB = checked;
    WindowSkylightChange();
    ClosePalette();
}

void SkylightEditor::DiffuserCBClick(bool checked) {
    DiffuserCB = checked;
    ClosePalette();
}

void SkylightEditor::VentedCBClick(bool checked) {
    VentedCB = checked;
    ClosePalette();
}

void SkylightEditor::WindowSkylightChange() {
    const bool clerestory = RoofWindowCB;
    // The clerestory panels and the skylight panels show as opposites. The page goes back to
    // Custom at every switch.
    PageControl1Visible = CoveringPanelVisible = StylePanelVisible = DimPanelVisible = clerestory;
    ShaftPanelVisible = SkylightPanelVisible = PanelTiltVisible = !clerestory;
    ActivePage = Page::Custom;
    pbfindVisible = clerestory;
    DeleteAndDrawArea();
    DisplayFigures();
}

void SkylightEditor::pbfindClick() {
    ClosePalette();
    // The chooser starts from the clerestory window's product and hands its choice back as the
    // current window code.
    buffers_.WindowProductIndex = buffers_.SavedWindowProductIndex = std::max(WindowProductIndex, 1);
    if (CustWinForm) CustWinForm();
    IDWindowNumber();
    DisplayWindowData();
}

void SkylightEditor::PageControl1Change(Page page) {
    ActivePage = page;
    // The Custom page builds the code from the glass and frame rows. The Generic page turns the
    // code back into rows, or stays on Custom when the code is not generic.
    if (page == Page::Custom) {
        ConvertGenToCustom();
        pbfindVisible = true;
        return;
    }
    ConvertCustomToGen();
}

void SkylightEditor::dbmaterialpictureClick(const PictureAnchor& at) {
    OpenPalette("SM", materialstable, at);
}
void SkylightEditor::DBSkyFrameClick(const PictureAnchor& at) {
    OpenPalette("SR", SkyFrameTable, at);
}
void SkylightEditor::dbglasspicClick(const PictureAnchor& at) {
    OpenPalette("SG", glasstable, at);
}
void SkylightEditor::dbframepicClick(const PictureAnchor& at) {
    OpenPalette("SF", frametable, at);
}
void SkylightEditor::dbstylepicClick(const PictureAnchor& at) {
    OpenPalette("SS", styletable, at);
}
void SkylightEditor::DBImage1Click(const PictureAnchor& at) {
    OpenPalette("SU", furnishingstable, at);
}

// ---- Product codes -------------------------------------------------------------------------------------

void SkylightEditor::IDWindowNumber() {
    // A code not in the library leaves the index as it is. The window figures are shown only for a
    // clerestory.
    const int index = WindowProductIndexOf(model_, buffers_.CurrentWindowCode);
    if (index == 0) return;
    WindowProductIndex = index;
    if (RoofWindowCB) DisplayWindowData();
}

void SkylightEditor::IDSkyNumber() {
    const int index = SkylightProductIndexOf(model_, buffers_.CurrentSkylightCode);
    if (index == 0) return;
    buffers_.SkylightProductIndex = index;
    if (!RoofWindowCB) DisplaySkylightData();
}

void SkylightEditor::ConvertGenToCustom() {
    // Nothing happens until both tables are open. A pair of rows with no generic code keeps the
    // code held, which is still looked up.
    if (!glasstable.Active() || !frametable.Active()) return;
    if (const auto code = GenericWindowCode(glasstable.RecNo(), frametable.RecNo()))
        buffers_.CurrentWindowCode = *code;
    IDWindowNumber();
}

void SkylightEditor::ConvertCustomToGen() {
    if (!IsGenericWindowCode(buffers_.CurrentWindowCode)) {
        ActivePage = Page::Custom;
        pbfindVisible = true;
        return;
    }
    if (const auto rows = RowsOfGenericWindowCode(buffers_.CurrentWindowCode)) {
        // Moving the tables runs their handlers, which set the code from the rows again.
        glasstable.MoveTo(rows->Glass);
        frametable.MoveTo(rows->Frame);
        // The code reads as the pair's own code even when the tables were there already.
        ConvertGenToCustom();
    }
    ActivePage = Page::Generic;
    pbfindVisible = false;
}

void SkylightEditor::ConvertSkyGenToCustom() {
    // The skylight counterpart of ConvertGenToCustom, for the material and frame tables.
    if (!materialstable.Active() || !SkyFrameTable.Active()) return;
    if (const auto code = GenericSkylightCode(materialstable.RecNo(), SkyFrameTable.RecNo()))
        buffers_.CurrentSkylightCode = *code;
    IDSkyNumber();
}

// ---- Figures and drawings --------------------------------------------------------------------------------

void SkylightEditor::DisplayFigures() {
    // Figures for the kind shown only.
    if (RoofWindowCB)
        DisplayWindowData();
    else
        DisplaySkylightData();
}

void SkylightEditor::DisplaySkylightData() {
    if (!furnishingstable.Active()) return;
    // An index of 0 counts as the first product.
    if (buffers_.SkylightProductIndex == 0) buffers_.SkylightProductIndex = 1;
    const CustSkyType& p = model_.SkylightProducts(buffers_.SkylightProductIndex);
    // The area the skylight runs, as its card carries it.
    buffers_.SkylightArea = SkylightAreaOfMillimetres(buffers_.EditSkyWidth, buffers_.EditSkyHeight);
    // The furnishing row's AddR goes into the figures.
    Figures = SkylightProductFigures(p, buffers_.SkylightArea, furnishingstable.Float("AddR"));
    WholeWindowU = Figures.WholeWindowU;
}

void SkylightEditor::DisplayWindowData() {
    if (!furnishingstable.Active() || !styletable.Active()) return;
    if (WindowProductIndex == 0) WindowProductIndex = 1;
    const CustWinType& p = model_.WindowProducts(WindowProductIndex);
    // Millimetres squared divided by 1e6: a wall of 1200 by 2400 gives 2.88 m².
    const double wallArea = EditClereWallHeight * EditClereWallWidth / 1.0e6; // m2
    // The area the window runs: its height and width as its card carries them.
    const double windowArea = WindowAreaOfMillimetres(buffers_.EditSkyWidth, buffers_.EditSkyHeight); // m2
    Figures = ClerestoryWindowFigures(p, wallArea, windowArea, furnishingstable.Float("AddR"),
                                      styletable.Float("Opening"));
    WholeWindowU = Figures.WholeWindowU;
    WholeWindowSHGC = Figures.WholeWindowSHGC;
}

void SkylightEditor::DeleteAndDrawArea() {
    // A clerestory wall lower or narrower than its window is raised first, with a warning, before
    // drawing.
    if (RoofWindowCB) FitWallToWindow();
    DrawArea();
}

bool SkylightEditor::FitWallToWindow() {
    // Each side is checked on its own, and both may be changed; the result is true when either
    // was.
    bool fitted = false;
    if (EditClereWallHeight < buffers_.EditSkyHeight) {
        messages_.warn(platform::Utf8(t::kWallRaised));
        EditClereWallHeight = buffers_.EditSkyHeight;
        WHEdit.Show(FixedText(EditClereWallHeight, 0));
        fitted = true;
    }
    if (EditClereWallWidth < buffers_.EditSkyWidth) {
        messages_.warn(platform::Utf8(t::kWallWidened));
        EditClereWallWidth = buffers_.EditSkyWidth;
        WWEdit.Show(FixedText(EditClereWallWidth, 0));
        fitted = true;
    }
    return fitted;
}

void SkylightEditor::DrawArea() {
    // Scale in px per mm, taken from the model's magnification.
    const double s = SkylightDrawingScale(model_.Magnification); // px per mm
    PaintBox1.Clear();
    if (!RoofWindowCB) {
        DrawBar(PaintBox1, s, buffers_.EditSkyWidth, buffers_.EditSkyHeight);
        DisplaySkylightData();
    } else {
        const double wallArea = EditClereWallHeight * EditClereWallWidth / 1.0e6; // m2
        buffers_.SkylightArea = WindowAreaOfMillimetres(buffers_.EditSkyWidth, buffers_.EditSkyHeight);
        Figures.GrossWallAreaLabel = GrossWallAreaText(wallArea);
        Figures.NettWallAreaLabel = NetWallAreaText(wallArea, buffers_.SkylightArea);
        DrawWall(PaintBox1, s, EditClereWallWidth, EditClereWallHeight);
        DrawWindow(PaintBox1, s, buffers_.EditSkyWidth, buffers_.EditSkyHeight, EditClereWallHeight,
                   EditClereEavesOffset);
        // The window's own figures (area, UA) follow its size as the wall's do.
        DisplayWindowData();
    }
    DisplayTotalArea();
}

void SkylightEditor::DisplayTotalArea() {
    double total = 0.0; // m2
    if (!DefaultsMode() && ZoneValid()) {
        const int z = Zone();
        for (int i = 1; i <= model_.Zones(z).SkylightCount; ++i) {
            // Stored areas of the zone's other skylights, plus the shown one's size from the
            // buffers. Example: with two skylights and skylight 1 shown, the total is the stored
            // area of 2 plus the shown area of 1. In a zone with no skylight (CurrentSkylight 0),
            // the defaults shown are not counted.
            if (i == CurrentSkylight) continue;
            const TSkylightRec& sky = model_.ZoneSkylights(z, i);
            total += SkylightArea(sky);
        }
    }
    if (CurrentSkylight != 0 || DefaultsMode())
        total += RoofWindowCB ? WindowAreaOfMillimetres(buffers_.EditSkyWidth, buffers_.EditSkyHeight)
                              : SkylightAreaOfMillimetres(buffers_.EditSkyWidth, buffers_.EditSkyHeight);
    TotalAreaLabel = TotalAreaText(total);
}

void SkylightEditor::DisplayBearings() {
    // Captions follow the model's north angle.
    OrientationCaptions = BearingCaptions(model_.NorthAngle);
}

void SkylightEditor::SelectOrientionButton() {
    OrientationDown = buffers_.EditSkyOrientation;
}

void SkylightEditor::DrawNew() {
    // The box reads the slope held; nothing is written back into it.
    PaintBoxTilt.Drawn = true;
    // The box shows the slope held, with the fraction typed; showing it never writes it back.
    AngleEdit.Show(AngleText(buffers_.EditSlope));
}

void SkylightEditor::EraseOld() {
    PaintBoxTilt.Drawn = false;
}

void SkylightEditor::AngleEditChange() {
    ClosePalette();
    const auto slope = TakeNumber(AngleEdit, kSkylightSlopeLimits, messages_);
    if (!slope) return;
    EraseOld();
    // A slope of 0 or below is held as 0.0001, so it is never zero or less.
    buffers_.EditSlope = *slope <= 0.0 ? 0.0001 : *slope;
    PaintBoxTilt.TiltPoint = TiltPointOf(buffers_.EditSlope);
    DrawNew();
}

void SkylightEditor::PaintBoxTiltMouseDown(int x, int y) {
    const PixelPoint& p = PaintBoxTilt.TiltPoint;
    // The point is grabbed within kGrabDistance on both axes.
    if (std::abs(x - p.X) <= TiltDrawing::kGrabDistance && std::abs(y - p.Y) <= TiltDrawing::kGrabDistance)
        PaintBoxTilt.Dragging = true;
}

void SkylightEditor::PaintBoxTiltMouseMove(int x, int y) {
    // Moves with a negative x are ignored during a drag.
    if (!PaintBoxTilt.Dragging || x < 0) return;
    EraseOld();
    PaintBoxTilt.TiltPoint = {x, y};
    // Dragged below the horizontal the slope is the flattest one; past upright, upright.
    const double slope = DraggedSlope(x, y); // degrees
    // Held between the flattest slope and kSkylightSlopeLimits.max, whatever the pointer does.
    buffers_.EditSlope = slope <= 0.0 ? 0.0001 : std::min(slope, kSkylightSlopeLimits.max);
    DrawNew();
}

void SkylightEditor::PaintBoxTiltMouseUp() {
    // Ends the drag; the slope stays at its last value.
    PaintBoxTilt.Dragging = false;
}

// ---- Copy and paste ------------------------------------------------------------------------------------

void SkylightEditor::CopyValues() {
    // The shown values are copied even when unsaved. PasteValues loads them into the shown
    // skylight without storing them.
    copy_.Values = ShownRecord();
}

void SkylightEditor::PasteValues() {
    EraseOld();
    Load(copy_.Values);
    ChangeNumber();
}

} // namespace pelmora
