/*
 * Implements ExtWallEditor by moving values between one wall record of the model (or the current
 * level's defaults record, in defaults mode) and WallEditor's shared buffers, table cursors and
 * controls. SetValues loads those values and StoreValues checks thickness and height before
 * writing them back. CopyValues and PasteValues go through the context clipboard. Every colour
 * change passes through TakeColour, so the buffer, the swatch and the absorptance label stay in
 * step.
 */
#include "modeller/editors/ext_wall_editor.h"

#include "modeller/model/building_physics.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/simulated_surfaces.h"

namespace pelmora {

// The base class gets the ExtWallForm material and insulation tables and the external wall's
// traits; clicking the Beyond choice only closes the palette.
ExtWallEditor::ExtWallEditor(EditorContext& context)
    : WallEditor(context, EditorKind::ExternalWall, context.tables.ExtWallForm.materialstable,
                 context.tables.ExtWallForm.insulationtable,
                 WallTraits{"WM", "WI", 6, kExternalWallSurfaceR}) {
    Beyond.OnClick([this] { BeyondClick(); });
}

// The wall at the plan selection, used only outside defaults mode.
TWallRec& ExtWallEditor::wall() const {
    return model_.Walls(selection_.CurrentZone, selection_.CurrentWall);
}

void ExtWallEditor::materialsrceDataChange() {
    // The flag is set before the base handler runs, so the base class already sees it for the
    // newly chosen row.
    const long long ti = materialstable.Integer("TI");
    ExtInsCBVisible = ti == 0 || ti == 4;
    WallEditor::materialsrceDataChange();
}

void ExtWallEditor::SetValues() {
    if (DefaultsMode()) {
        const int level = model_.CurrentLevel;
        const TLevelDefaultRec& d = model_.LevelDefaults(level);
        ShowDefaultsFrame();
        materialstable.MoveTo(d.DefExtMaterial);
        insulationtable.MoveTo(d.DefExtInsulation);
        Beyond.SetItemIndex(d.DefBeyond);
        ExtInsCB = d.DefExtInsulated;
        buffers_.EditColour = d.DefExtColour;
        buffers_.EditWallHeight = d.DefExtHeight;
        // In defaults mode the thickness is looked up per level and material record rather than
        // taken from the defaults record.
        buffers_.EditThickness = ExtThicknessFor(model_, level, materialstable.RecNo());
        buffers_.EditAddedR = d.DefExtAddedR;
        buffers_.EditWallLength = kDefaultsWallLength;
    } else {
        const int zone = selection_.CurrentZone;
        const TWallRec& w = wall();
        // The wall number is shown 1-based while the zone number is shown as stored: wall 0 of
        // zone 3 reads "External Wall 1 of Zone 3".
        ShowElementFrame("External Wall " + std::to_string(selection_.CurrentWall + 1) + " of Zone " +
                         std::to_string(zone) + "  " + model_.Zones(zone).Name);
        materialstable.MoveTo(w.ExtMaterial);
        insulationtable.MoveTo(w.ExtInsulation);
        Beyond.SetItemIndex(w.Beyond);
        ExtInsCB = w.ExtInsulated;
        buffers_.EditColour = w.Colour;
        buffers_.EditWallHeight = WholeMillimetres(w.ExtHeight);
        buffers_.EditThickness = w.ExtThickness;
        buffers_.EditAddedR = w.ExtAddedR;
        buffers_.EditWallLength = w.Length;
        // Length and height are both in metres: a 5 m wall 2.4 m high gives 12 m².
        buffers_.EditWallArea = w.Length * w.ExtHeight;
    }
    // Both branches end here, so the swatch, absorptance label and controls always show the values
    // just loaded.
    TakeColour(buffers_.EditColour);
    ShowBuffers();
}

void ExtWallEditor::DeleteAndDrawArea() {
    // In defaults mode only the bare rectangle is drawn and the area label is emptied, since there
    // is no actual wall.
    DrawWallRectangle();
    if (DefaultsMode()) {
        AreaLabel.clear();
        return;
    }
    const int zone = selection_.CurrentZone;
    const TWallRec& w = wall();
    const double length = w.Length; // m
    DrawWallOpenings(PaintBox1, model_, zone, selection_.CurrentWall, length,
                     OutlineOpeningOrder(model_, zone));
    // The area the wall's card will run at the height shown, rounded as the card rounds it.
    buffers_.EditWallArea =
        NetExternalWallArea(model_, zone, selection_.CurrentWall, buffers_.EditWallHeight / 1000.0);
    // The buffer holds the height in millimetres, so 2400 is passed as 2.4 m. The label shows the
    // length to 1 decimal, the area to 2 and the azimuth in whole degrees.
    AreaLabel = "L  " + FixedText(length, 1) + " m" + "        A  " + FixedText(buffers_.EditWallArea, 2) +
                " m²" + "    Orient  " + FixedText(w.Azimuth, 0) + "°";
}

std::string ExtWallEditor::OpeningAbove(double height) const {
    // A default wall has no openings, so nothing is reported above it.
    if (DefaultsMode()) return {};
    return OpeningAboveWall(model_, selection_.CurrentZone, selection_.CurrentWall, height);
}

bool ExtWallEditor::StoreValues() {
    // Both checks run before anything is written, so a refusal leaves the model untouched.
    if (!TakeThickness() || !HeightHoldsOpenings()) return false;
    const int material = materialstable.RecNo();
    if (DefaultsMode()) {
        const int level = model_.CurrentLevel;
        TLevelDefaultRec& d = model_.LevelDefaults(level);
        d.DefExtMaterial = material;
        d.DefExtInsulation = insulationtable.RecNo();
        d.DefExtColour = buffers_.EditColour;
        d.DefExtHeight = buffers_.EditWallHeight;
        // Thickness is kept per material only for record numbers up to kMaxThicknessRecords; for
        // later materials the defaults do not keep it.
        if (material <= kMaxThicknessRecords)
            model_.ExtThicknessByMaterial(level, material) = buffers_.EditThickness;
        d.DefExtAddedR = buffers_.EditAddedR;
        d.DefBeyond = Beyond.ItemIndex();
        d.DefExtInsulated = ExtInsCB;
        return true;
    }
    TWallRec& w = wall();
    w.ExtMaterial = material;
    w.ExtInsulation = insulationtable.RecNo();
    w.Colour = buffers_.EditColour;
    // Absorptance is derived from the colour only here, when the colour is stored.
    w.Absorptance = ColourToAbsorptance(buffers_.EditColour);
    w.ExtHeight = HeldOrShownMetres(w.ExtHeight, buffers_.EditWallHeight);
    w.ExtThickness = buffers_.EditThickness;
    w.ExtAddedR = buffers_.EditAddedR;
    w.Beyond = Beyond.ItemIndex();
    w.ExtInsulated = ExtInsCB;
    return true;
}

void ExtWallEditor::CopyValues() {
    // The wall's length and area are not copied, so a paste keeps the target wall's own size.
    context_.clipboard.ExtWall = ExtWallCopy{
        materialstable.RecNo(), insulationtable.RecNo(), buffers_.EditColour, buffers_.EditWallHeight,
        buffers_.EditThickness, buffers_.EditAddedR,     Beyond.ItemIndex(),  ExtInsCB};
}

void ExtWallEditor::PasteValues() {
    const ExtWallCopy& copy = context_.clipboard.ExtWall;
    materialstable.MoveTo(copy.Material);
    insulationtable.MoveTo(copy.Insulation);
    buffers_.EditColour = copy.Colour;
    buffers_.EditWallHeight = copy.WallHeight;
    buffers_.EditThickness = copy.Thickness;
    buffers_.EditAddedR = copy.AddedR;
    Beyond.SetItemIndex(copy.Beyond);
    ExtInsCB = copy.Insulated;
    // Routed through TakeColour so the pasted colour also updates the swatch and the absorptance
    // label.
    TakeColour(buffers_.EditColour);
    ShowBuffers();
}

void ExtWallEditor::BeyondClick() {
    ClosePalette();
}

void ExtWallEditor::ExtInsCBClick(bool checked) {
    ExtInsCB = checked;
    CalcRvalue();
}

void ExtWallEditor::TakeColour(std::int32_t colour) {
    buffers_.EditColour = colour;
    colourpanel = colour;
    ALabel = AbsorptanceLabel(colour);
}

void ExtWallEditor::colourpanelClick() {
    ClosePalette();
    // With no dialog installed the click does nothing, and a cancelled dialog keeps the current
    // colour.
    if (!ColorDialog1) return;
    if (const auto chosen = ColorDialog1(buffers_.EditColour)) TakeColour(*chosen);
}

void ExtWallEditor::DarkPClick() {
    ClosePalette();
    TakeColour(kDarkWallColour);
}

void ExtWallEditor::MedPClick() {
    ClosePalette();
    TakeColour(kMediumWallColour);
}

void ExtWallEditor::LightPClick() {
    ClosePalette();
    TakeColour(kLightWallColour);
}

} // namespace pelmora
