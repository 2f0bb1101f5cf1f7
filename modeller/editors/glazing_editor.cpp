/*
 * Implements GlazingEditor, the window dialog's logic. It edits one window of a wall, or the
 * level's default window, choosing rows from five tables (glass, frame, style, furnishing,
 * shading) and keeping sizes in millimetre buffers. SetValues loads from the window record, from
 * the level defaults, or, when inserting, from the defaults fitted to the wall. Edits and preset
 * clicks are checked against head height, wall height and free wall width, then redraw the
 * preview, which refreshes the product labels through DisplayData. Glass and frame picks map to a
 * generic product code and back, guarded by placing_ and the accepted pair, while selecting_ keeps
 * preset selection from re-entering the click handlers.
 */
#include "modeller/editors/glazing_editor.h"

#include "common/rounding.h"
#include "modeller/model/element_fit.h"
#include "modeller/platform/message_service.h"

#include <QString>

#include <algorithm>

namespace pelmora {

namespace {

constexpr double kDefaultsWallLength = 4000.0; // mm, the wall of the preview in defaults mode
// SetIndicators counts any month not at this value as horizontal shading, and StoreValues resets
// every month to it when no schedule is in use.
constexpr int kFullShading = 100;              // %, a month in which the device is not in use

void warn(platform::MessageService& messages, std::string_view text) {
    messages.warn(platform::Utf8(text));
}

// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4.
int Px(double value) {
    return static_cast<int>(common::roundHalfEvenToInt(value));
}

} // namespace

// Only the wall is shown 1-based: window 2 of wall 0 in zone 3 reads "Window 2  Wall 1  Zone 3  "
// followed by the zone name.
std::string WindowCaption(int window, int wall, int zone, const std::string& zoneName) {
    return "Window " + std::to_string(window) + "  Wall " + std::to_string(wall + 1) + "  Zone " +
           std::to_string(zone) + "  " + zoneName;
}

GlazingEditor::GlazingEditor(EditorContext& context)
    : ElementEditor(context, EditorKind::Window), glasstable(context.tables.GlazingForm.glasstable),
      frametable(context.tables.GlazingForm.frametable), styletable(context.tables.GlazingForm.styletable),
      furnishingstable(context.tables.GlazingForm.furnishingstable),
      shadingtable(context.tables.GlazingForm.shadingtable) {
    Caption = std::string(glazing_text::kDesignCaption);
    // Glass and frame changes go through the generic product check, style and furnishing changes
    // only refresh the labels, and shading changes also decide whether the schedule button is
    // shown.
    addTable(glasstable, [this] { GlassOrFrameChange(); });
    addTable(frametable, [this] { GlassOrFrameChange(); });
    addTable(styletable, [this] { DisplayData(); });
    addTable(furnishingstable, [this] { DisplayData(); });
    addTable(shadingtable, [this] { ShadingDataChange(); });
    HEdit.OnChange([this] { HEditChange(); });
    WEdit.OnChange([this] { WEditChange(); });
    OEdit.OnChange([this] { OEditChange(); });
    HHEdit.OnChange([this] { HHEditChange(); });
    EAEdit.OnChange([this] { EAEditChange(); });
    HeightRG.OnClick([this] { HeightRGClick(); });
    WidthRG.OnClick([this] { WidthRGClick(); });
    OffsetRG.OnClick([this] { OffsetRGClick(); });
}

bool GlazingEditor::Inserting() const {
    // False in defaults mode, and also when the main window provides no InsertWindowDown callback.
    return !DefaultsMode() && context_.main.InsertWindowDown && context_.main.InsertWindowDown();
}

// ---- Showing --------------------------------------------------------------------------------------

void GlazingEditor::MoveTables(int glass, int frame, int style, int furnishing, int shading) {
    // placing_ stays true during the moves so that GlassOrFrameChange treats them as placement,
    // not as a user pick; it is cleared on an exception before rethrowing. Afterwards the accepted
    // pair records the rows just placed.
    placing_ = true;
    try {
        glasstable.MoveTo(glass);
        frametable.MoveTo(frame);
        styletable.MoveTo(style);
        furnishingstable.MoveTo(furnishing);
        shadingtable.MoveTo(shading);
    } catch (...) {
        placing_ = false;
        throw;
    }
    placing_ = false;
    acceptedGlass_ = glasstable.RecNo();
    acceptedFrame_ = frametable.RecNo();
}

void GlazingEditor::TakeVertShading(double lw, double rw, double lo, double ro) {
    // Indices 1 and 2 are the left and right widths, and 3 and 4 the left and right offsets.
    buffers_.EditVertShading(1) = lw;
    buffers_.EditVertShading(2) = rw;
    buffers_.EditVertShading(3) = lo;
    buffers_.EditVertShading(4) = ro;
}

void GlazingEditor::TakeDefaultWindow() {
    const TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
    MoveTables(d.DefWinGlass, d.DefWinFrame, d.DefWinStyle, d.DefWinFurnishing, d.DefWinShading);
    buffers_.CurrentWindowCode = d.DefWinCode;
    buffers_.EditWinHeight = d.DefWinHeight;
    buffers_.EditWinWidth = d.DefWinWidth;
    buffers_.EditWinOffset = d.DefWinOffset;
    buffers_.EditWin2ndEaves = d.DefWin2ndEaves;
    buffers_.EditWinHeadHeight = d.DefWinHeadHeight;
    OpenCB = d.DefWinOpen;
    buffers_.EditWinShading = d.DefWinMonthlyShading;
    TakeVertShading(d.DefVertShadeLeftWidth, d.DefVertShadeRightWidth, d.DefVertShadeLeftOffset,
                    d.DefVertShadeRightOffset);
}

void GlazingEditor::SetValues() {
    const PlanSelection& s = selection_;
    if (DefaultsMode()) {
        ShowDefaultsFrame();
        TakeDefaultWindow();
        buffers_.EditWallLength = kDefaultsWallLength;
        buffers_.EditWallHeight = model_.LevelDefaults(model_.CurrentLevel).DefExtHeight;
    } else {
        ShowElementFrame(
            WindowCaption(s.CurrentWindow, s.CurrentWall, s.CurrentZone, model_.Zones(s.CurrentZone).Name));
        const TWallRec& wall = model_.Walls(s.CurrentZone, s.CurrentWall);
        // An inserted window starts from the level defaults and is then fitted into its actual
        // wall, which may shrink it and warn.
        if (Inserting()) {
            TakeDefaultWindow();
            buffers_.EditWallLength = WallLengthMillimetres(wall);
            buffers_.EditWallHeight = WholeMillimetres(wall.ExtHeight);
            FitIntoWall();
        } else {
            const TWindowRec& w = model_.WallWindows(s.CurrentZone, s.CurrentWall, s.CurrentWindow);
            MoveTables(w.Glass, w.Frame, w.Style, w.Furnishing, w.Shading);
            buffers_.CurrentWindowCode = w.ProductCode;
            buffers_.EditWinHeight = WholeMillimetres(w.Height);
            buffers_.EditWinWidth = WholeMillimetres(w.Width);
            buffers_.EditWinOffset = WholeMillimetres(w.Offset);
            buffers_.EditWin2ndEaves = WholeMillimetres(w.SecondEaves);
            buffers_.EditWinHeadHeight = WholeMillimetres(w.HeadHeight);
            buffers_.EditWallLength = WallLengthMillimetres(wall);
            buffers_.EditWallHeight = WholeMillimetres(wall.ExtHeight);
            OpenCB = w.PermanentlyOpen;
            buffers_.EditWinShading = w.MonthlyShading;
            TakeVertShading(w.VertShadeLeftWidth, w.VertShadeRightWidth, w.VertShadeLeftOffset,
                            w.VertShadeRightOffset);
        }
    }
    // Every load ends on the custom windows page with the find button shown, whatever page was
    // open before.
    PageIndex = GlazingPage::CustomWindows;
    pbfindVisible = true;
    SetIndicators();
    ShowSizes();
    IDWindowNumber();
}

double GlazingEditor::MaxWindowWidth() const {
    if (DefaultsMode()) return kWindowWidthLimits.max;
    const PlanSelection& s = selection_;
    // The window's own opening is excluded, so the width it already takes counts as free.
    return WidestFreeStretch(model_, s.CurrentZone, s.CurrentWall,
                             {WallOpening::Kind::Window, s.CurrentWindow});
}

std::string GlazingEditor::WidthRefusal(double width) const {
    // The default window stands in no wall: the wall of its preview is no limit.
    if (DefaultsMode()) return {};
    // An empty string means the width is accepted; otherwise it is the message to show.
    return OpeningWidthRefusal(width, buffers_.EditWallLength, MaxWindowWidth(),
                               glazing_text::kWidthAboveWallWidth, "Window", selection_.CurrentWall);
}

void GlazingEditor::FitIntoWall() {
    // Height and head height are clamped in every mode; the width checks below apply only in a
    // real wall.
    if (buffers_.EditWinHeight > buffers_.EditWallHeight) {
        buffers_.EditWinHeight = buffers_.EditWallHeight;
        warn(messages_, glazing_text::kHeightAboveWall);
    }
    if (buffers_.EditWinHeadHeight > buffers_.EditWallHeight) {
        buffers_.EditWinHeadHeight = buffers_.EditWallHeight;
        warn(messages_, glazing_text::kHeadLoweredToWall);
    }
    if (DefaultsMode()) return;
    if (buffers_.EditWinWidth > buffers_.EditWallLength) {
        // The width ends 1 mm short of the wall: a 6000 mm window on a 5000 mm wall becomes 4999,
        // and the room check below may shrink it further.
        buffers_.EditWinWidth = buffers_.EditWallLength - 1.0;
        warn(messages_, glazing_text::kWidthAboveWallLength);
    }
    // Beside the wall's other windows and doors the window takes only the room they leave.
    const double room = MaxWindowWidth(); // mm
    if (buffers_.EditWinWidth > room) {
        buffers_.EditWinWidth = room;
        warn(messages_, WiderThanRoomLeft("Window", selection_.CurrentWall, room));
    }
}

void GlazingEditor::SetIndicators() {
    // Only the two widths count, so offsets without a width do not tick the vertical shading box.
    VertShadCB = buffers_.EditVertShading(1) != 0.0 || buffers_.EditVertShading(2) != 0.0;
    HorShadeCheckBox = false;
    // Any month whose shading differs from kFullShading ticks the horizontal shading box.
    for (int m = 1; m <= 12; ++m)
        if (buffers_.EditWinShading(m) != kFullShading) HorShadeCheckBox = true;
}

void GlazingEditor::SelectPresets() {
    // While selecting_ is set, the presets' click handlers return at once, so matching the presets
    // to the sizes does not change the sizes.
    selecting_ = true;
    HeightRG.SelectValue(buffers_.EditWinHeight);
    WidthRG.SelectValue(buffers_.EditWinWidth);
    OffsetRG.SelectValue(buffers_.EditWinOffset);
    selecting_ = false;
}

void GlazingEditor::ShowSizes() {
    HEdit.Show(FixedText(buffers_.EditWinHeight, 0));
    WEdit.Show(FixedText(buffers_.EditWinWidth, 0));
    OEdit.Show(FixedText(buffers_.EditWinOffset, 0));
    HHEdit.Show(FixedText(buffers_.EditWinHeadHeight, 0));
    EAEdit.Show(FixedText(buffers_.EditWin2ndEaves, 0));
    SelectPresets();
    // Redrawing also refreshes the product labels, since DeleteAndDrawArea ends in DisplayData.
    DeleteAndDrawArea();
}

// ---- Product shown --------------------------------------------------------------------------------

void GlazingEditor::DisplayData() {
    // A product index outside 1 to kMaxWindowProducts falls back to 1, so the lookup below always
    // reads a valid entry.
    if (buffers_.WindowProductIndex < 1 || buffers_.WindowProductIndex > kMaxWindowProducts)
        buffers_.WindowProductIndex = 1;
    const CustWinType& p = model_.WindowProducts(buffers_.WindowProductIndex);
    // The area the window will keep and run: its height and width as its card carries them.
    const double area = WindowAreaOfMillimetres(buffers_.EditWinWidth, buffers_.EditWinHeight); // m2
    AreaLabel = FixedText(area, 2) + " m²";
    BrandEB = p.Manufacturer;
    GlassEB = GlassDescription(p);
    FrameEB = FrameDescription(p);
    WindowNameEB = p.ProductCode;
    NameEB = p.ProductCode;
    const double addR = furnishingstable.Active() ? furnishingstable.Float("AddR") : 0.0; // m2K/W
    if (HasThermalValues(p)) {
        const WholeWindowFigures whole = WholeWindowValues(p);
        buffers_.WholeWindowU = whole.U;
        buffers_.WholeWindowSHGC = whole.SHGC;
        // For example, U 4.0 with furnishing AddR 0.15 gives Rt 0.25 + 0.15 = 0.4, and a 1.5 m²
        // window then shows UA 1.5 / 0.4 = 3.75.
        const double rt = 1.0 / whole.U + addR; // m2K/W
        SHGCLabel = ValueLabel("SHGC ", whole.SHGC);
        RtLabel = ValueLabel("Rt ", rt);
        UALabel = ValueLabel("UA ", area / rt);
        RgLabel = ValueLabel("Rglass ", 1.0 / p.GlassU);
        // A pane without a frame has no frame resistance to show.
        RfLabel = p.FrameU > 0.0 ? ValueLabel("Rframe ", 1.0 / p.FrameU) : std::string();
    } else {
        // An entry without glass or frame U (an empty library) has no resistances to show.
        buffers_.WholeWindowU = 0.0;
        // The buffered whole-window figures are zeroed here too, so no earlier product's values
        // are left behind.
        buffers_.WholeWindowSHGC = 0.0;
        SHGCLabel.clear();
        RtLabel.clear();
        UALabel.clear();
        RgLabel.clear();
        RfLabel.clear();
    }
    RfurnLl = ValueLabel("Rfurn ", addR);
    ShadeLl.clear();
    // A fixed shade percentage is shown only when the shading row has no schedule; a scheduled row
    // shows none.
    if (shadingtable.Active() && !shadingtable.Boolean("Schedule"))
        ShadeLl = "Shading " + FixedText(shadingtable.Float("Shade"), 0) + "%";
    OpeningLl.clear();
    if (styletable.Active()) OpeningLl = "Opening " + FixedText(styletable.Float("Opening"), 0) + "%";
}

void GlazingEditor::IDWindowNumber() {
    const int index = WindowProductIndexOf(model_, buffers_.CurrentWindowCode);
    // A code with no product (index 0) keeps the previous product index and labels.
    if (index == 0) return;
    buffers_.WindowProductIndex = index;
    DisplayData();
}

void GlazingEditor::GlassOrFrameChange() {
    // While the editor opens its tables the frame table is not open yet when the glass table is.
    if (!glasstable.Active() || !frametable.Active()) return;
    if (placing_) {
        ConvertGenToCustom();
        return;
    }
    // A pick in the palette moves one of the two tables away from the pair shown before; opening the
    // tables is no pick.
    const int glass = glasstable.RecNo();
    const int frame = frametable.RecNo();
    // A pick means exactly one of the two rows moved: a new glass with the same frame is a pick,
    // while both rows changing together, as when the tables are opened, is not.
    const bool picked = (glass == acceptedGlass_) != (frame == acceptedFrame_);
    const auto code = GenericWindowCode(glass, frame);
    if (picked && (!code || WindowProductIndexOf(model_, *code) == 0)) {
        // The user's pair has no product: back to the pair shown before.
        warn(messages_, glazing_text::kNoGenericProduct);
        // MoveTables sets placing_, so the change events it causes convert the restored pair
        // instead of being checked again.
        MoveTables(acceptedGlass_, acceptedFrame_, styletable.RecNo(), furnishingstable.RecNo(),
                   shadingtable.RecNo());
        return;
    }
    acceptedGlass_ = glass;
    acceptedFrame_ = frame;
    ConvertGenToCustom();
}

void GlazingEditor::ConvertGenToCustom() {
    // The tables are opened if closed, since the generic code is read from their current rows.
    if (!glasstable.Active()) glasstable.Open();
    if (!frametable.Active()) frametable.Open();
    // When the pair has no generic code, the current code is kept and IDWindowNumber looks up that
    // code instead.
    if (const auto code = GenericWindowCode(glasstable.RecNo(), frametable.RecNo()))
        buffers_.CurrentWindowCode = *code;
    IDWindowNumber();
}

void GlazingEditor::ConvertCustomToGen() {
    // A code that is not generic keeps the custom windows page, because no glass and frame pair
    // stands for it.
    if (!IsGenericWindowCode(buffers_.CurrentWindowCode)) {
        PageIndex = GlazingPage::CustomWindows;
        pbfindVisible = true;
        return;
    }
    if (const auto rows = RowsOfGenericWindowCode(buffers_.CurrentWindowCode)) {
        // The rows are moved under placing_, as in MoveTables, so the moves convert the pair
        // rather than being checked as a pick.
        placing_ = true;
        try {
            glasstable.MoveTo(rows->Glass);
            frametable.MoveTo(rows->Frame);
        } catch (...) {
            placing_ = false;
            throw;
        }
        placing_ = false;
        acceptedGlass_ = rows->Glass;
        acceptedFrame_ = rows->Frame;
    }
    PageIndex = GlazingPage::Generic;
    pbfindVisible = false;
}

void GlazingEditor::PageControl1Change(GlazingPage page) {
    // Choosing the custom page converts the current generic pair to its product before showing it.
    if (page == GlazingPage::CustomWindows) {
        PageIndex = page;
        ConvertGenToCustom();
        pbfindVisible = true;
        ClosePalette();
        return;
    }
    ConvertCustomToGen();
    // ConvertCustomToGen may leave the page on custom windows, and only then is the palette
    // closed.
    if (PageIndex == GlazingPage::CustomWindows) ClosePalette();
}

// ---- Preview --------------------------------------------------------------------------------------

void GlazingEditor::DeleteAndDrawArea() {
    // The scale is px per mm. For example, at 0.1 px/mm in a 300 px box, a head height of 2100 and
    // an offset of 400 put the eaves line at 300 − 0.1 × 2500 = 50.
    const double s = PreviewScale(model_) / 1000.0; // px per mm
    const double width = PaintBox1.Width;
    const double height = PaintBox1.Height;
    PaintBox1.Clear();
    // The default window stands in no wall: one wider than the preview's wall widens it.
    const double wallLength = DefaultsMode() ? std::max(buffers_.EditWallLength, buffers_.EditWinWidth)
                                             : buffers_.EditWallLength; // mm
    PaintBox1.DrawWall(s * wallLength, s * buffers_.EditWallHeight);
    const double ww = s * buffers_.EditWinWidth;
    const double wh = s * buffers_.EditWinHeight;
    // The window is centred across the box, with its top at the head height measured up from the
    // bottom edge.
    PaintBox1.DrawOpening(Px((width - ww) / 2.0), height - s * buffers_.EditWinHeadHeight, ww, wh,
                          preview_colour::kBlue);
    // The eaves line is measured from the higher of the head and the window height, so a head
    // entered below the window still draws above it.
    const double top = buffers_.EditWinHeadHeight < buffers_.EditWinHeight ? buffers_.EditWinHeight
                                                                           : buffers_.EditWinHeadHeight;
    EavesLineY = Px(height - s * (top + buffers_.EditWinOffset));
    DisplayData();
}

// ---- Sizes ----------------------------------------------------------------------------------------

void GlazingEditor::AlterRadioButtons1() {
    // Re-selects the preset matching the buffer without triggering its click handler, then
    // redraws; the two functions that follow do the same for width and offset.
    selecting_ = true;
    HeightRG.SelectValue(buffers_.EditWinHeight);
    selecting_ = false;
    DeleteAndDrawArea();
}

void GlazingEditor::AlterRadioButtons2() {
    selecting_ = true;
    WidthRG.SelectValue(buffers_.EditWinWidth);
    selecting_ = false;
    DeleteAndDrawArea();
}

void GlazingEditor::AlterRadioButtons3() {
    selecting_ = true;
    OffsetRG.SelectValue(buffers_.EditWinOffset);
    selecting_ = false;
    DeleteAndDrawArea();
}

void GlazingEditor::HeightRGClick() {
    // An index below 0 means no preset is selected, so there is nothing to take.
    if (selecting_ || HeightRG.ItemIndex() < 0) return;
    const double previous = buffers_.EditWinHeight;
    buffers_.EditWinHeight = HeightRG.Value(HeightRG.ItemIndex());
    if (buffers_.EditWinHeight > buffers_.EditWinHeadHeight) {
        // A refused preset restores the previous height and re-selects the preset that matches it.
        buffers_.EditWinHeight = previous;
        warn(messages_, glazing_text::kHeightAboveHead);
        AlterRadioButtons1();
    }
    HEdit.Show(FixedText(buffers_.EditWinHeight, 0));
    DeleteAndDrawArea();
}

void GlazingEditor::WidthRGClick() {
    if (selecting_ || WidthRG.ItemIndex() < 0) return;
    const double previous = buffers_.EditWinWidth;
    buffers_.EditWinWidth = WidthRG.Value(WidthRG.ItemIndex());
    // Refused widths restore the previous width and its matching preset, as height does above.
    if (const std::string refusal = WidthRefusal(buffers_.EditWinWidth); !refusal.empty()) {
        buffers_.EditWinWidth = previous;
        warn(messages_, refusal);
        AlterRadioButtons2();
    }
    WEdit.Show(FixedText(buffers_.EditWinWidth, 0));
    DeleteAndDrawArea();
}

void GlazingEditor::OffsetRGClick() {
    if (selecting_ || OffsetRG.ItemIndex() < 0) return;
    buffers_.EditWinOffset = OffsetRG.Value(OffsetRG.ItemIndex());
    OEdit.Show(FixedText(buffers_.EditWinOffset, 0));
    DeleteAndDrawArea();
}

// A typed height above the head height, width above the wall or head height above the wall is refused:
// the window keeps the size it had and the box shows it again.
void GlazingEditor::HEditChange() {
    // When TakeNumber returns nothing, the buffer stays unchanged.
    ClosePalette();
    const auto height = TakeNumber(HEdit, kWindowHeightLimits, messages_);
    if (!height) return;
    if (*height > buffers_.EditWinHeadHeight) {
        RefuseTyping(HEdit, glazing_text::kHeightAboveHead, messages_);
        return;
    }
    buffers_.EditWinHeight = *height;
    AlterRadioButtons1();
    DisplayData();
}

void GlazingEditor::WEditChange() {
    ClosePalette();
    const auto width = TakeNumber(WEdit, kWindowWidthLimits, messages_);
    if (!width) return;
    // The typed width is checked in full before anything is stored, so a refusal leaves the
    // previous width in the buffer.
    if (const std::string refusal = WidthRefusal(*width); !refusal.empty()) {
        RefuseTyping(WEdit, refusal, messages_);
        return;
    }
    buffers_.EditWinWidth = *width;
    AlterRadioButtons2();
    DisplayData();
}

void GlazingEditor::OEditChange() {
    ClosePalette();
    const auto offset = TakeNumber(OEdit, kWindowOffsetLimits, messages_);
    if (!offset) return;
    buffers_.EditWinOffset = *offset;
    AlterRadioButtons3();
    DisplayData();
}

void GlazingEditor::HHEditChange() {
    ClosePalette();
    const auto head = TakeNumber(HHEdit, kWindowHeadLimits, messages_);
    if (!head) return;
    // The head is judged against the wall above it and the window below it.
    if (*head > buffers_.EditWallHeight) {
        RefuseTyping(HHEdit, glazing_text::kHeadAboveWall, messages_);
        return;
    }
    if (*head < buffers_.EditWinHeight) {
        RefuseTyping(HHEdit, glazing_text::kHeightAboveHead, messages_);
        return;
    }
    buffers_.EditWinHeadHeight = *head;
    DeleteAndDrawArea();
}

void GlazingEditor::EAEditChange() {
    ClosePalette();
    const auto eaves = TakeNumber(EAEdit, kWindowEavesLimits, messages_);
    if (!eaves) return;
    // The eaves distance does not appear in the preview, so nothing is redrawn.
    buffers_.EditWin2ndEaves = *eaves;
}

bool GlazingEditor::HHEditMouseMove() {
    // Returns true only when it moved the head. For example, on a 2400 mm wall with a 1200 mm
    // window, a 2600 head is lowered to 2400, and a 1000 head is also set to 2400, with a
    // different message.
    if (buffers_.EditWinHeadHeight >= buffers_.EditWinHeight &&
        buffers_.EditWinHeadHeight <= buffers_.EditWallHeight)
        return false;
    // The message says which way the head went.
    const bool lowered = buffers_.EditWinHeadHeight > buffers_.EditWallHeight;
    buffers_.EditWinHeadHeight = buffers_.EditWallHeight;
    HHEdit.Show(FixedText(buffers_.EditWinHeadHeight, 0));
    warn(messages_, lowered ? glazing_text::kHeadLoweredToWall : glazing_text::kHeadSetToWall);
    DeleteAndDrawArea();
    return true;
}

// ---- Other dialogs --------------------------------------------------------------------------------

void GlazingEditor::pbfindClick() {
    ClosePalette();
    // The product index is saved before the custom windows dialog opens, so that dialog can tell
    // whether the choice changed.
    buffers_.SavedWindowProductIndex = buffers_.WindowProductIndex;
    if (ShowCustomWindows) ShowCustomWindows();
    DisplayData();
}

void GlazingEditor::ShadingDataChange() {
    // The schedule flag decides both the button here and, through DisplayData, whether a fixed
    // shade percentage is shown.
    HorizShadSchedButtonVisible = shadingtable.Boolean("Schedule");
    DisplayData();
}

void GlazingEditor::HorizShadSchedButtonClick() {
    ClosePalette();
    if (ShowSchedule) ShowSchedule(buffers_.EditWinShading);
    SetIndicators();
}

void GlazingEditor::VertSButtonClick() {
    ClosePalette();
    if (ShowVerticalShading) ShowVerticalShading();
    SetIndicators();
}

void GlazingEditor::PictureClick(std::string_view key, const PictureAnchor& at) {
    TableCursor* table = nullptr;
    // An unknown key leaves table null, and no palette opens.
    if (key == "WG") table = &glasstable;
    if (key == "WF") table = &frametable;
    if (key == "WS") table = &styletable;
    if (key == "WU") table = &furnishingstable;
    if (key == "WH") table = &shadingtable;
    if (table) OpenPalette(key, *table, at);
}

// ---- OK, copy and paste ---------------------------------------------------------------------------

bool GlazingEditor::StoreValues() {
    // The head height is checked here too: Enter reaches OK without passing the mouse over it.  A
    // window taller than its wall is lowered first, so that the head height can then sit at the wall.
    if (buffers_.EditWinHeight > buffers_.EditWallHeight) {
        buffers_.EditWinHeight = buffers_.EditWallHeight;
        warn(messages_, glazing_text::kHeightAboveWall);
        ShowSizes();
        return false;
    }
    // A head height that had to be moved keeps the dialog open so the user sees the new value.
    if (HHEditMouseMove()) return false;
    // A wall whose other windows and doors have grown since the window was placed: the window is
    // fitted to the room they leave, and the dialog stays open to show it.
    if (buffers_.EditWinWidth > MaxWindowWidth()) {
        // Fitting may also clamp the height and head height, and the redrawn sizes are shown
        // before the user tries OK again.
        FitIntoWall();
        ShowSizes();
        return false;
    }
    // A width below the minimum after fitting means the wall has no room left for a window at all.
    if (!DefaultsMode() && buffers_.EditWinWidth < kWindowWidthLimits.min) {
        const PlanSelection& s = selection_;
        warn(messages_, NoRoomOnWall("window", s.CurrentZone, s.CurrentWall, MaxWindowWidth()));
        return false;
    }
    // The code stored is at most kProductCodeLength characters of the shown name; a shorter name
    // is taken whole.
    buffers_.CurrentWindowCode = WindowNameEB.substr(0, kProductCodeLength);
    // Without a schedule, every month is stored as full shading, whatever the buffer held.
    if (!HorizShadSchedButtonVisible)
        for (int m = 1; m <= 12; ++m) buffers_.EditWinShading(m) = kFullShading;
    const auto& v = buffers_.EditVertShading;
    if (DefaultsMode()) {
        TLevelDefaultRec& d = model_.LevelDefaults(model_.CurrentLevel);
        d.DefWinGlass = glasstable.RecNo();
        d.DefWinFrame = frametable.RecNo();
        d.DefWinStyle = styletable.RecNo();
        d.DefWinFurnishing = furnishingstable.RecNo();
        d.DefWinShading = shadingtable.RecNo();
        d.DefWinCode = buffers_.CurrentWindowCode;
        d.DefWinHeight = buffers_.EditWinHeight;
        d.DefWinWidth = buffers_.EditWinWidth;
        d.DefWinOffset = buffers_.EditWinOffset;
        d.DefWin2ndEaves = buffers_.EditWin2ndEaves;
        d.DefWinHeadHeight = buffers_.EditWinHeadHeight;
        d.DefWinOpen = OpenCB;
        d.DefWinMonthlyShading = buffers_.EditWinShading;
        d.DefVertShadeLeftWidth = v(1);
        d.DefVertShadeRightWidth = v(2);
        d.DefVertShadeLeftOffset = v(3);
        d.DefVertShadeRightOffset = v(4);
        return true;
    }
    const PlanSelection& s = selection_;
    TWindowRec& w = model_.WallWindows(s.CurrentZone, s.CurrentWall, s.CurrentWindow);
    // The window stands where it is, or at the nearest place of its wall that holds it.
    double position = w.Position; // m
    // PlaceOnWall may change position; when it fails, nothing in the record has been written yet.
    if (!PlaceOnWall({WallOpening::Kind::Window, s.CurrentWindow}, buffers_.EditWinWidth, position))
        return false;
    w.Position = position;
    w.Glass = glasstable.RecNo();
    w.Frame = frametable.RecNo();
    w.Style = styletable.RecNo();
    w.Furnishing = furnishingstable.RecNo();
    w.Shading = shadingtable.RecNo();
    w.ProductCode = buffers_.CurrentWindowCode;
    w.Height = HeldOrShownMetres(w.Height, buffers_.EditWinHeight);
    w.Width = HeldOrShownMetres(w.Width, buffers_.EditWinWidth);
    // The area is recomputed from the stored metre values rather than from the millimetre buffers.
    w.ElementArea = WindowArea(w.Width, w.Height);
    w.Offset = HeldOrShownMetres(w.Offset, buffers_.EditWinOffset);
    w.SecondEaves = HeldOrShownMetres(w.SecondEaves, buffers_.EditWin2ndEaves);
    w.HeadHeight = HeldOrShownMetres(w.HeadHeight, buffers_.EditWinHeadHeight);
    w.PermanentlyOpen = OpenCB;
    w.MonthlyShading = buffers_.EditWinShading;
    w.VertShadeLeftWidth = v(1);
    w.VertShadeRightWidth = v(2);
    w.VertShadeLeftOffset = v(3);
    w.VertShadeRightOffset = v(4);
    return true;
}

void GlazingEditor::CopyValues() {
    // The selection of all five tables, the sizes and both shading settings are copied, but the
    // window's position is not.
    WindowCopy& c = context_.clipboard.Window;
    c.Glass = glasstable.RecNo();
    c.Frame = frametable.RecNo();
    c.Style = styletable.RecNo();
    c.Furnishing = furnishingstable.RecNo();
    c.Shading = shadingtable.RecNo();
    c.ProductCode = buffers_.CurrentWindowCode;
    c.PermanentlyOpen = OpenCB;
    c.Height = buffers_.EditWinHeight;
    c.Width = buffers_.EditWinWidth;
    c.Offset = buffers_.EditWinOffset;
    c.SecondEaves = buffers_.EditWin2ndEaves;
    c.HeadHeight = buffers_.EditWinHeadHeight;
    c.MonthlyShading = buffers_.EditWinShading;
    c.VertShading = buffers_.EditVertShading;
}

void GlazingEditor::PasteValues() {
    const WindowCopy& c = context_.clipboard.Window;
    MoveTables(c.Glass, c.Frame, c.Style, c.Furnishing, c.Shading);
    buffers_.CurrentWindowCode = c.ProductCode;
    OpenCB = c.PermanentlyOpen;
    buffers_.EditWinHeight = c.Height;
    buffers_.EditWinWidth = c.Width;
    buffers_.EditWinOffset = c.Offset;
    buffers_.EditWin2ndEaves = c.SecondEaves;
    buffers_.EditWinHeadHeight = c.HeadHeight;
    // Fitting comes before the shading is restored, so pasted sizes are fitted to this window's
    // wall, possibly with warnings.
    FitIntoWall();
    buffers_.EditWinShading = c.MonthlyShading;
    buffers_.EditVertShading = c.VertShading;
    SetIndicators();
    ShowSizes();
    IDWindowNumber();
}

} // namespace pelmora
