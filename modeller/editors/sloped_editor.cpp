/*
 * Holds the behaviour the ceiling and roof editors share, built over their construction and
 * insulation tables and the editor's EditSlope buffer. A change of construction row recomputes the
 * R values, and a change of insulation row first decides whether the added-R panel shows. The
 * slope box closes the palette when typing starts and recomputes R after every redraw. The added R
 * is kept in EditAddedR, mirrored in Rscroll and RLabel, while the derived editor supplies
 * CalcRvalue.
 */
#include "modeller/editors/sloped_editor.h"

#include "common/rounding.h"
#include "common/text_values.h"
#include "modeller/model/building_physics.h"

#include <algorithm>

namespace pelmora {

SlopedInsulationRow ReadSlopedInsulation(const TableCursor& table) {
    SlopedInsulationRow row;
    row.ShowR = table.Boolean("ShowR");
    row.G0 = table.Integer("G0");
    row.G1 = table.Integer("G1");
    row.GR = table.Integer("GR");
    row.AddR = table.Float("AddR");
    return row;
}

SlopedEditor::SlopedEditor(EditorContext& context, EditorKind kind, MaterialTable& material,
                           MaterialTable& insulation, const PaletteKeys& keys)
    : ElementEditor(context, kind), materialstable(material), insulationtable(insulation),
      PaintBoxTilt(context.buffers.EditSlope, context.messages), keys_(keys) {
    // The two handlers run whenever the table's current row changes.
    addTable(materialstable, [this] { CalcRvalue(); });
    addTable(insulationtable, [this] { insulationsrceDataChange(); });
    PaintBoxTilt.OnTyping = [this] { ClosePalette(); };
    PaintBoxTilt.OnRedraw = [this] { CalcRvalue(); };
}

void SlopedEditor::ReadShowData() {
    ReadBestFitFile(model_);
}

void SlopedEditor::insulationsrceDataChange() {
    rpanelVisible = insulationtable.Boolean("ShowR");
    CalcRvalue();
}

void SlopedEditor::RscrollChange(int position) {
    // While read-only, the bar is moved back to the stored added R and EditAddedR is left
    // unchanged.
    if (ConstructionReadOnly()) {
        ShowAddedR();
        return;
    }
    // A position of 37 gives an added R of 3.7, and any position above 150 is kept at 150, giving
    // 15.0.
    Rscroll = std::clamp(position, 0, kSlopedMaxRscroll);
    buffers_.EditAddedR = Rscroll / 10.0;
    RLabel = FixedText(buffers_.EditAddedR, 1);
    ClosePalette();
    CalcRvalue();
}

void SlopedEditor::ShowAddedR() {
    RLabel = FixedText(buffers_.EditAddedR, 1);
    // The label is read back, so the bar sits at the one decimal shown: a label of 2.5 puts it at
    // 25. A label that fails to parse puts it at 0.
    const double shown = common::parseReal(RLabel).value_or(0.0);
    Rscroll = static_cast<int>(
        std::clamp<long long>(common::roundHalfEvenToInt(shown * 10.0), 0, kSlopedMaxRscroll));
}

GapResistances SlopedEditor::Gap(long long code, double width) {
    return ReflectiveGap(model_, code, width, buffers_.EditSlope);
}

void SlopedEditor::dbmaterialpictureClick(const PictureAnchor& at) {
    if (ConstructionReadOnly()) return;
    PictureAnchor placed = at;
    // The palette opens topOffset pixels below the anchor's form top.
    placed.FormTop += keys_.topOffset;
    OpenPalette(keys_.material, materialstable, placed);
}

void SlopedEditor::dbinsulationpictureClick(const PictureAnchor& at) {
    if (ConstructionReadOnly()) return;
    PictureAnchor placed = at;
    placed.FormTop += keys_.topOffset;
    OpenPalette(keys_.insulation, insulationtable, placed);
}

} // namespace pelmora
