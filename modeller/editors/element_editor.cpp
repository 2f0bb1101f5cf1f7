/*
 * This is the shared logic of the element editors. It holds the table of each kind's form name,
 * defaults caption, apply-default entry and clipboard group, the label helpers of the R, U and UA
 * displays, and the Combine step for shared spaces. It also holds the ElementEditor lifecycle:
 * FormShow opens the registered tables and fills the controls; OK stores through JudgedStore,
 * tells any stored notice and clears ElementDeleted; Cancel only sets ElementDeleted. Copy, Paste,
 * Reset and Change-all each close the palette first.
 */
#include "modeller/editors/element_editor.h"

#include "modeller/model/building_physics.h"
#include "modeller/platform/message_service.h"

#include <cassert>

namespace pelmora {

namespace {

using C = ClipboardEntry;

// Rows must follow the order of EditorKind, since EditorInfo indexes by the enumerator's value:
// Door, value 8, gives "DoorForm" with request entry 9.
constexpr EditorKindInfo kKinds[] = {
    {"RoofForm", "Default Roof", 1, C::Roof},
    {"CeilingForm", "Default Ceiling", 2, C::Ceiling},
    {"ExtWallForm", "External Wall Default", 3, C::ExternalWall},
    {"IntWallForm", "Internal Wall Default", 4, C::InternalWall},
    {"IntCeilingForm", "Default Internal Ceiling", 5, C::IntCeiling},
    {"FloorCoverForm", "Default Internal Floor Covering", 6, C::FloorCover},
    {"ExtFloorForm", "Default External Floor", 7, C::ExternalFloor},
    {"GlazingForm", "Default Window", 8, C::Window},
    {"DoorForm", "Default Door", 9, C::Door},
    {"SkylightForm", "Default Skylight", 10, C::Skylight},
};

} // namespace

const EditorKindInfo& EditorInfo(EditorKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

std::string ValueLabel(std::string_view prefix, double value) {
    return std::string(prefix) + FixedText(value, 2);
}

// For example, with Rt 0.5, surfaces 0.159 and area 1.8 m2 this gives "UA  2.73" (1.8 / 0.659); in
// defaults mode it gives "U  1.52" (1 / 0.659).
std::string TransmittanceLabel(bool defaultsMode, double rt, double surfaces, double area) {
    if (defaultsMode) return ValueLabel("U  ", 1.0 / (rt + surfaces));
    return ValueLabel("UA  ", area / (rt + surfaces));
}

GapResistances ReflectiveGap(HouseModel& model, long long code, double width, double tilt) {
    if (code < 1 || code > 4) return {};
    // The helper leaves its results in the model's AirGapResistanceUp and AirGapResistanceDown,
    // which are read back at once.
    AirGapResistance(model, 0, width, kPlainEmittance, GapCodeEmittance(code), tilt);
    return {model.AirGapResistanceUp, model.AirGapResistanceDown};
}

std::string AbsorptanceLabel(std::int32_t colour) {
    return FixedText(ColourToAbsorptance(colour), 2);
}

std::string RowText(const TableCursor& cursor, int record, std::string_view field, std::string_view missing) {
    MaterialTable& table = cursor.Table();
    // Records count from 1: a table of 5 rows asked for record 7 gives "record 7". Otherwise the
    // table is moved to the record and back, so the row shown stays current.
    if (record < 1 || record > table.RecordCount()) return std::string(missing) + std::to_string(record);
    const int shown = table.RecNo();
    table.SetRecNo(record);
    std::string text = table.FieldAsString(field);
    table.SetRecNo(shown);
    return text;
}

std::string LeftOutText(const std::string& firstReason, const std::vector<std::string>& othersNamed) {
    std::string text = firstReason;
    if (othersNamed.empty()) return text;
    text += ". Left out as well: ";
    // For example, "Too thin" with Zone 2 and Zone 5 gives "Too thin. Left out as well: Zone 2,
    // Zone 5".
    for (std::size_t i = 0; i < othersNamed.size(); ++i) text += (i == 0 ? "" : ", ") + othersNamed[i];
    return text;
}

std::string NothingToCombineText(const HouseModel& model, int zone, bool othersListed,
                                 std::string_view space) {
    if (!othersListed)
        return ZoneNameText(model, zone) + " is the only zone on its level: no other zone can share its " +
               std::string(space);
    return "Every zone listed already shares this " + std::string(space);
}

void CombineIntoSpace(const HouseModel& model, int zone, platform::MessageService& messages,
                      const std::vector<SpaceShareRow>& rows,
                      const std::function<std::string(int zone)>& refusal, const SpaceTexts& texts) {
    // The count starts from the zones already in the space: the current zone's own row plus every
    // row already ticked.
    std::size_t members = 0;
    for (const SpaceShareRow& row : rows)
        if (row.own || *row.ticked) ++members;
    const std::size_t before = members;
    bool full = false;
    bool othersListed = false;
    std::string refused;               // why the first zone that cannot share the space was left out
    std::vector<std::string> alsoLeft; // the other zones left out, each for a reason of its own
    for (const SpaceShareRow& row : rows) {
        if (row.own) continue;
        othersListed = true;
        if (*row.ticked) continue;
        // Only the first reason is told in full. A later zone refused for that same reason goes
        // unnamed, while one refused for a different reason is named in alsoLeft.
        if (const std::string why = refusal(row.zone); !why.empty()) {
            if (refused.empty())
                refused = why;
            else if (why != refused)
                alsoLeft.push_back(ZoneNameText(model, row.zone));
            continue;
        }
        // Once the space holds kSharedZoneSlots zones, every further zone that could share it is
        // skipped, and "full" is told once.
        if (members >= static_cast<std::size_t>(kSharedZoneSlots)) {
            full = true;
            continue;
        }
        *row.ticked = true;
        ++members;
    }
    if (full) messages.warn(platform::Utf8(texts.full));
    if (!refused.empty()) messages.warn(platform::Utf8(LeftOutText(refused, alsoLeft)));
    // Nothing ticked and nothing left out: the user is told why the rows stay as they are.
    if (members == before && !full && refused.empty())
        messages.warn(platform::Utf8(NothingToCombineText(model, zone, othersListed, texts.space)));
}

ElementEditor::ElementEditor(EditorContext& context, EditorKind kind)
    : context_(context), model_(context.model), buffers_(context.buffers), selection_(context.selection),
      messages_(context.messages), kind_(kind) {}

void ElementEditor::addTable(TableCursor& cursor, std::function<void()> onDataChange) {
    // Every move to another row runs the editor's handler and then redraws the dialog.
    cursor.OnDataChange([this, handler = std::move(onDataChange)] {
        handler();
        refresh();
    });
    tables_.push_back(&cursor);
}

void ElementEditor::FormShow() {
    try {
        for (TableCursor* table : tables_) table->Open();
        PasteButtonVisible = context_.clipboard.Valid(Info().clipboard);
        ReadShowData();
        SetValues();
    } catch (...) {
        CloseTables();
        throw;
    }
    refresh();
}

void ElementEditor::CloseTables() {
    for (TableCursor* table : tables_) table->Close();
}

void ElementEditor::FormClose() {
    ClosePalette();
    CloseTables();
    if (ReleaseDefaultsButton) ReleaseDefaultsButton();
}

bool ElementEditor::ReportsDeletion() const {
    return kind_ == EditorKind::Window || kind_ == EditorKind::Door || kind_ == EditorKind::InternalWall;
}

bool ElementEditor::JudgedStore(const std::function<bool()>& change) {
    // Defaults mode changes no element, so StoreValues runs unjudged.
    if (DefaultsMode()) return change();
    const JudgedResult result = JudgedChange(model_, context_.judge, kEditRefused, change);
    if (!result.refusal.empty()) messages_.warn(platform::Utf8(result.refusal));
    return result.changed;
}

bool ElementEditor::OKSBClick() {
    // Cleared first, so only a notice set by this OK's StoreValues is told.
    storedNotice_.clear();
    if (!JudgedStore([this] { return StoreValues(); })) {
        // The refusal leaves the dialog open, showing the values as they stand.
        refresh();
        return false;
    }
    if (!storedNotice_.empty()) messages_.information(platform::Utf8(storedNotice_));
    // Only the window, door and internal wall editors report deletion, false here and true on
    // Cancel.
    if (ReportsDeletion()) selection_.ElementDeleted = false;
    ClearStatusOnClose();
    return true;
}

void ElementEditor::CancelSBClick() {
    if (ReportsDeletion()) selection_.ElementDeleted = true;
    ClearStatusOnClose();
}

void ElementEditor::ClearStatusOnClose() {
    // The internal wall and window tools leave their prompts in the status bar while the editor is
    // open; the skylight editor empties the bar on OK and Cancel as well.
    const bool clears =
        kind_ == EditorKind::InternalWall || kind_ == EditorKind::Window || kind_ == EditorKind::Skylight;
    if (clears && context_.main.ClearStatus) context_.main.ClearStatus();
}

void ElementEditor::ResetButtonClick() {
    ClosePalette();
    SetValues();
    refresh();
}

void ElementEditor::CopyButtonClick() {
    ClosePalette();
    CopyValues();
    context_.clipboard.Valid(Info().clipboard) = true;
    PasteButtonVisible = true;
    refresh();
}

void ElementEditor::PasteButtonClick() {
    ClosePalette();
    // Nothing happens when this editor's group was never copied.
    if (!context_.clipboard.Valid(Info().clipboard)) return;
    PasteValues();
    refresh();
}

void ElementEditor::ChangeAllToDefaultSBClick() {
    if (!DefaultsMode()) return;
    ClosePalette();
    bool& request = model_.ApplyDefaultRequest(Info().applyDefaultRequest);
    // The request stays set only while the warning dialog runs; if the dialog throws, it is
    // cleared before the error goes on.
    request = true;
    try {
        if (ShowDefaultWarning) ShowDefaultWarning();
    } catch (...) {
        request = false;
        throw;
    }
    request = false;
    refresh();
}

std::optional<ShownDefaults> ElementEditor::ShownDefaultValues() {
    if (!DefaultsMode()) return std::nullopt;
    // StoreValues writes the level default and the thickness lists; they are put back at once, so
    // that only the editor's own OK stores them.
    const int level = model_.CurrentLevel;
    const TLevelDefaultRec stored = model_.LevelDefaults(level);
    const auto extThickness = model_.ExtThicknessByMaterial;
    const auto partThickness = model_.PartThicknessByMaterial;
    const bool ok = StoreValues();
    // The values are read after StoreValues and before the level default and thickness lists are
    // put back, so the model ends as it began even when the check fails.
    ShownDefaults shown{model_.LevelDefaults(level), ShownThickness(), AddedRShown()};
    model_.LevelDefaults(level) = stored;
    model_.ExtThicknessByMaterial = extThickness;
    model_.PartThicknessByMaterial = partThickness;
    if (!ok) return std::nullopt;
    return shown;
}

void ElementEditor::ShowDefaultsFrame() {
    Caption = std::string(Info().defaultsCaption);
    ChangeAllToDefaultSBVisible = true;
    ZoneColourPanelVisible = false;
}

void ElementEditor::ShowElementFrame(const std::string& caption) {
    if (!caption.empty()) Caption = caption;
    ChangeAllToDefaultSBVisible = false;
    ZoneColourPanelVisible = true;
    // An element editor needs CurrentZone within 1..ZoneCount to read its colour.
    assert(selection_.CurrentZone >= 1 && selection_.CurrentZone <= model_.ZoneCount);
    ZoneColourPanel = model_.Zones(selection_.CurrentZone).Colour;
}

bool ElementEditor::PlaceOnWall(WallOpening which, double widthMm, double& position) {
    const PlanSelection& s = selection_;
    const OpeningPlacement placed =
        PlaceOpening(model_, s.CurrentZone, s.CurrentWall, which, widthMm, position);
    // When no place of the wall holds the opening, position is left unchanged and the warning
    // names the widest free stretch of the wall.
    if (!placed.found) {
        const std::string_view element = which.kind == WallOpening::Kind::Door ? "door" : "window";
        messages_.warn(
            platform::Utf8(NoPlaceOnWall(element, s.CurrentWall, widthMm,
                                         WidestFreeStretch(model_, s.CurrentZone, s.CurrentWall, which))));
        return false;
    }
    position = placed.position;
    // The opening was moved to the nearest free place, and its new centre is told.
    if (placed.moved)
        messages_.information(platform::Utf8(OpeningPlacedText(which, s.CurrentWall, position)));
    return true;
}

void ElementEditor::OpenPalette(std::string_view key, TableCursor& cursor, const PictureAnchor& at) {
    const PaletteKeyInfo* info = paletteKeyInfo(key);
    assert(info);
    context_.palette.RecNoOf(info->entry) = cursor.RecNo();
    context_.palette.Open(key, cursor, at);
}

} // namespace pelmora
