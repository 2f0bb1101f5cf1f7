/*
 * Lists the rows of one editor table as a grid of pictures, and works out the size of each cell,
 * the size of the window and where the window stands left of the editor. Open looks the key up in
 * kKeys, takes the anchor's picture size and places the palette. It then runs FormShow, which
 * reads the rows through the cursor's table and keeps the offered ones in Records, lbmaterials and
 * Pictures, all three in step. The hover and click handlers turn a cell index back into those
 * vectors. cursor_ is held only from Open until Close.
 */
#include "modeller/editors/material_palette.h"

#include <algorithm>
#include <stdexcept>

namespace pelmora {

namespace {

using E = PaletteEntry;

// Each row gives the key, the table, the caption, the number of picture columns and the entry kind
// whose stored record number FormShow moves the cursor to; lookup scans the rows in order and
// stops at the first matching key.
constexpr PaletteKeyInfo kKeys[] = {
    {"WM", "Wallmaterial", "External Wall Type", 5, E::Material},
    {"WI", "WallInsulation", "External Wall Insulation", 3, E::Insulation},
    {"IM", "IntWallmaterial", "Internal Wall Type", 4, E::Material},
    {"II", "InWallInsulation", "Internal Wall Insulation", 3, E::Insulation},
    {"FM", "ExtFloormaterial", "External Floor Type", 1, E::Material},
    {"FI", "ExtFloorInsulation", "External Floor Insulation", 3, E::Insulation},
    {"FC", "FloorCovering", "Floor Covering", 1, E::FloorCovering},
    {"IFM", "IntFloorMaterial", "Ceiling Type", 1, E::Material},
    {"IFI", "IntCeilInsulation", "Internal Ceiling Insulation", 2, E::Insulation},
    {"IFK", "FloorCovering", "Floor Covering", 1, E::FloorCovering},
    {"CM", "Ceilingmaterial", "Ceiling Type", 1, E::Material},
    {"CI", "CeilingInsulation", "Ceiling Insulation", 3, E::Insulation},
    {"RM", "Roofmaterial", "Roof Type", 1, E::Material},
    {"RI", "RoofInsulation", "Roof Insulation", 3, E::Insulation},
    {"SM", "Skylight", "Skylight Type", 2, E::Material},
    {"SU", "Windowfurnishing", "Furnishing", 4, E::SkylightFurnishing},
    {"SG", "Windowglass", "Window Glass", 3, E::Glass},
    {"SF", "Windowframe", "Window Frame", 2, E::Frame},
    {"SR", "SkyFrame", "Skylight Frame", 2, E::SkylightFrame},
    {"SS", "Windowstyle", "Window Style", 3, E::Style},
    {"DM", "DoorMaterial", "Door Type", 2, E::Door},
    {"WS", "Windowstyle", "Window Style", 3, E::Style},
    {"WU", "Windowfurnishing", "Window Furnishings", 4, E::WindowFurnishing},
    {"WG", "Windowglass", "Window Glass", 3, E::Glass},
    {"WF", "Windowframe", "Window Frame", 2, E::Frame},
    {"WH", "Windowshading", "Window Shading", 3, E::Shading},
};

// Spacing of the grid around a picture and of the window around the grid, in pixels.
constexpr int kCellExtraWidth = 11;
// With a 64 x 48 picture a cell is 75 x 61 px; a 5-column grid then needs a window 5 x 75 + 33 =
// 408 px wide.
constexpr int kCellExtraHeight = 13;
constexpr int kWindowExtraWidth = 33;
constexpr int kWindowExtraHeight = 46;
// A grid of exactly one row takes this in place of kWindowExtraHeight, for example 61 + 51 = 112
// px high.
constexpr int kOneRowWindowExtraHeight = 51;
// Subtracted together with the grid's width from the editor's left to find the palette's left.
constexpr int kLeftOfEditor = 18;

} // namespace

std::span<const PaletteKeyInfo> paletteKeys() {
    // The span covers the whole constant table, which lives for the whole program.
    return kKeys;
}

const PaletteKeyInfo* paletteKeyInfo(std::string_view key) {
    for (const auto& info : kKeys)
        if (info.key == key) return &info;
    // An unknown key gives null; Open turns that into std::invalid_argument.
    return nullptr;
}

void MaterialPalette::Open(std::string_view key, TableCursor& cursor, const PictureAnchor& at) {
    const PaletteKeyInfo* info = paletteKeyInfo(key);
    // Thrown before Close, so an unknown key leaves a palette that is already open as it was.
    if (!info) throw std::invalid_argument("The material palette has no table of key " + std::string(key));
    // Closing first drops the previous table's cursor and hides the view before the new table is
    // listed.
    Close();
    PaletteKey = std::string(key);
    PaletteCaption = std::string(info->caption);
    PaletteColumns = info->columns;
    PictureWidth = at.PictureWidth;
    PictureHeight = at.PictureHeight;
    topOffset_ = at.PaletteTopOffset;
    // Editor left 600, 3 columns, picture 40 px wide: 600 - 3 x 51 - 18 = 429. The result is not
    // clamped and may be negative.
    Left = at.FormLeft - PaletteColumns * (PictureWidth + kCellExtraWidth) - kLeftOfEditor;
    Top = at.FormTop + topOffset_;
    cursor_ = &cursor;
    try {
        FormShow();
    } catch (...) {
        cursor_ = nullptr;
        throw;
    }
    // Set only once the rows were listed, so the view is shown only for a complete grid.
    visible_ = true;
    if (view_) view_->showPalette();
}

void MaterialPalette::FollowEditor(int formLeft, int formTop) {
    if (!visible_) return;
    // Same formula as Open, using the columns and picture width kept from it and the top offset
    // stored there.
    Left = formLeft - PaletteColumns * (PictureWidth + kCellExtraWidth) - kLeftOfEditor;
    Top = formTop + topOffset_;
    if (view_) view_->placePalette();
}

void MaterialPalette::Close() {
    // Closing a closed palette returns without calling the view.
    if (!visible_) return;
    visible_ = false;
    cursor_ = nullptr;
    if (view_) view_->hidePalette();
}

void MaterialPalette::FormShow() {
    StatusText.clear();
    CellWidth = PictureWidth + kCellExtraWidth;
    CellHeight = PictureHeight + kCellExtraHeight;
    lbmaterials.clear();
    Pictures.clear();
    Records.clear();
    // The rows are listed on the table itself, round the editor's data-change handler: listing them
    // is no choice of the user and must not reset what the editor shows.
    const PaletteKeyInfo& info = *paletteKeyInfo(PaletteKey);
    const std::string_view descriptionField =
        info.entry == PaletteEntry::Insulation ? "Insulation Description" : "Material Description";
    MaterialTable& table = cursor_->Table();
    // The row the table stood on is put back on both the normal and the failing path, so listing
    // does not move the table.
    const int current = table.RecNo();
    const bool choosesRows = table.HasField(kOfferedField);
    try {
        const int records = table.RecordCount();
        for (int record = 1; record <= records; ++record) {
            table.SetRecNo(record);
            // Rows are numbered from 1. Rows that are not offered are skipped before any push, so
            // index i names the same row in all three vectors.
            if (choosesRows && !table.FieldAsBoolean(kOfferedField)) continue;
            Records.push_back(record);
            lbmaterials.push_back(table.FieldAsString(descriptionField));
            Pictures.push_back(table.FieldAsBytes("Graphic"));
        }
    } catch (...) {
        table.SetRecNo(current);
        throw;
    }
    table.SetRecNo(current);
    RowCount = static_cast<int>(Records.size());
    // The cursor goes to the row the editor stored for this entry kind, not to the row just put
    // back on the table.
    cursor_->MoveTo(RecNoOf(info.entry));
    CellGrid();
}

void MaterialPalette::CellGrid() {
    // Rounds up: 7 rows in 3 columns give 3 grid rows; no rows give 0.
    GridRows = (RowCount + PaletteColumns - 1) / PaletteColumns;
    WindowWidth = PaletteColumns * CellWidth + kWindowExtraWidth;
    WindowHeight = GridRows * CellHeight + (GridRows == 1 ? kOneRowWindowExtraHeight : kWindowExtraHeight);
}

int MaterialPalette::SelectedCell() const {
    if (!visible_ || !cursor_) return -1;
    // A row kept for stored files but no longer offered has no cell: none is drawn chosen.
    const auto found = std::find(Records.begin(), Records.end(), cursor_->RecNo());
    // The index into Records is also the cell index, because cells follow Records' order.
    return found == Records.end() ? -1 : static_cast<int>(found - Records.begin());
}

void MaterialPalette::imagegridMouseMove(int x, int y) {
    if (!visible_ || CellWidth <= 0 || CellHeight <= 0) return;
    // Division truncates toward zero, so x = -5 with 75 px cells still gives column 0. That is why
    // negative coordinates are refused separately below.
    const int column = x / CellWidth;
    const int row = y / CellHeight;
    // A point right of the last column belongs to no cell (it would name a cell of the next row).
    const int index = column + row * PaletteColumns;
    // With 3 columns, x in column 3 of row 0 would give index 3, the first cell of row 1, so
    // column >= PaletteColumns is refused first.
    if (x < 0 || y < 0 || column >= PaletteColumns || index >= static_cast<int>(lbmaterials.size()))
        StatusText.clear();
    else
        StatusText = lbmaterials[static_cast<std::size_t>(index)];
    if (view_) view_->refreshPalette();
}

void MaterialPalette::ChooseCell(int index) {
    // An index outside the listed cells is ignored, as is a click while closed.
    if (!visible_ || !cursor_ || index < 0 || index >= static_cast<int>(Records.size())) return;
    // Cell index to record number: the cursor moves to that table row.
    cursor_->MoveTo(Records[static_cast<std::size_t>(index)]);
    if (view_) view_->refreshPalette();
}

} // namespace pelmora
