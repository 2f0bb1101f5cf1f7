/*
 * Picks a custom window product from the model's product table and holds the dialog's whole state
 * as plain fields, which the form copies into its widgets. FormShow fills the brand menu, resets
 * the U and SHGC limits, shows the product at buffers_.WindowProductIndex and lists that product's
 * brand. Later handlers change the limits, the search mode or the chosen product, and relist
 * through SearchRGClick. The product index in the shared EditorBuffers is the selection: OKSBClick
 * turns it into CurrentWindowCode, and CancelSBClick puts back SavedWindowProductIndex.
 */
#include "modeller/editors/cust_win_chooser.h"

#include "modeller/editors/editor_controls.h"
#include "modeller/model/product_codes.h"
#include "modeller/platform/message_service.h"

#include <QString>

#include <algorithm>

namespace pelmora {

namespace {

// Each curve has ten points. Point i (1..10) is drawn at (i - 1) * 10 degrees, so the points span
// 0 to 90.
constexpr int kCurvePoints = 10;    // angles 0, 10, .., 90 degrees
constexpr double kAngleStep = 10.0; // degrees
constexpr double kPercent = 100.0;

} // namespace

CustWinChooser::CustWinChooser(HouseModel& model, EditorBuffers& buffers, platform::MessageService& messages)
    : model_(model), buffers_(buffers), messages_(messages) {}

// A product passes only when both its whole-window U and its SHGC lie within the limits, ends
// included. The figures are computed from the product again on every call.
bool CustWinChooser::InsideLimits(int index) const {
    const WholeWindowFigures w = WholeWindowValues(model_.WindowProducts(index));
    return UMin <= w.U && w.U <= UMax && SMin <= w.SHGC && w.SHGC <= SMax;
}

void CustWinChooser::FormShow() {
    PopulateBrands();
    UMax = kChooserUMax;
    UMin = kChooserUMin;
    SMax = kChooserSMax;
    SMin = kChooserSMin;
    ShowMaxMin();
    DisplayData();
    ListManufacturer();
    SelectListItem(buffers_.CurrentWindowCode);
}

// Brands are gathered over every product slot, empty names included, each name once in first-seen
// order. The menu then keeps only the non-empty names, sorted: makers B, A, "", B give the items
// A, B.
void CustWinChooser::PopulateBrands() {
    ManufacturerNames.clear();
    for (int i = 1; i <= kMaxWindowProducts; ++i) {
        const std::string& maker = model_.WindowProducts(i).Manufacturer;
        if (std::find(ManufacturerNames.begin(), ManufacturerNames.end(), maker) == ManufacturerNames.end())
            ManufacturerNames.push_back(maker);
    }
    ManufacturerItems.clear();
    for (const std::string& maker : ManufacturerNames)
        if (!maker.empty()) ManufacturerItems.push_back(maker);
    std::sort(ManufacturerItems.begin(), ManufacturerItems.end());
}

void CustWinChooser::ShowMaxMin() {
    UMaxCB = FixedText(UMax, 2);
    UMinCB = FixedText(UMin, 2);
    SMaxCB = FixedText(SMax, 2);
    SMinCB = FixedText(SMin, 2);
}

void CustWinChooser::DisplayData() {
    // An index outside 1..kMaxWindowProducts falls back to product 1, and the buffer keeps that
    // fallback.
    if (buffers_.WindowProductIndex < 1 || buffers_.WindowProductIndex > kMaxWindowProducts)
        buffers_.WindowProductIndex = 1;
    const CustWinType& p = model_.WindowProducts(buffers_.WindowProductIndex);
    const WholeWindowFigures w = WholeWindowValues(p);
    WindowNameEB = p.ProductCode;
    ManufacturerCB = p.Manufacturer;
    FrameEB = FrameDescription(p);
    FrameUEB = FixedText(w.FrameU, 2);
    // The frame share is the part that is not glass, shown as a whole percent: a GlassFraction of
    // 0.75 shows 25.
    FrameAEB = FixedText((1.0 - p.GlassFraction) * kPercent, 0);
    GlassEB = GlassDescription(p);
    PanesEB = std::to_string(p.PaneCount);
    GlassUEB = FixedText(p.GlassU, 2);
    SHGCEB = FixedText(p.GlassSHGC, 2);
    SCEB = FixedText(p.SC, 2);
    VTEB = FixedText(p.VT, 2);
    UVTEB = FixedText(p.UVT, 2);
    // The whole-window figures also go to the buffers. pbfindClick falls back on them when a box
    // does not read as a number.
    buffers_.WholeWindowU = w.U;
    buffers_.WholeWindowSHGC = w.SHGC;
    WinUEB = FixedText(w.U, 2);
    WinSHGCEB = FixedText(w.SHGC, 2);
    DisplayGraphs();
}

void CustWinChooser::DisplayGraphs() {
    const CustWinType& p = model_.WindowProducts(buffers_.WindowProductIndex);
    Transmittance.clear();
    PaneAbsorptances.clear();
    for (int i = 1; i <= kCurvePoints; ++i)
        Transmittance.emplace_back((i - 1) * kAngleStep, kPercent * p.AngleTransmittance(i));
    // Absorptance curves are drawn only for one to three panes; any other pane count draws none.
    // The transmittance curve is drawn for every product.
    const int panes = p.PaneCount >= 1 && p.PaneCount <= 3 ? p.PaneCount : 0;
    for (int pane = 1; pane <= panes; ++pane) {
        ChartCurve curve;
        for (int i = 1; i <= kCurvePoints; ++i)
            curve.emplace_back((i - 1) * kAngleStep, kPercent * p.PaneAbsorptance(pane, i));
        PaneAbsorptances.push_back(std::move(curve));
    }
}

void CustWinChooser::ListManufacturer() {
    ProductLB.clear();
    // Relisting drops the list selection. FormShow and SearchRGClick select the shown product
    // again through SelectListItem.
    ProductLBIndex = -1;
    for (int i = 1; i <= kMaxWindowProducts; ++i) {
        const CustWinType& p = model_.WindowProducts(i);
        // Only products of the brand held in ManufacturerCB that also pass the limits are listed.
        if (p.Manufacturer == ManufacturerCB && InsideLimits(i)) ProductLB.push_back(p.ProductCode);
    }
}

void CustWinChooser::SelectListItem(const std::string& code) {
    const auto at = std::find(ProductLB.begin(), ProductLB.end(), code);
    // The index is -1 when the code is not in the current list, for example when the limits hide
    // the shown product.
    ProductLBIndex = at == ProductLB.end() ? -1 : static_cast<int>(at - ProductLB.begin());
}

void CustWinChooser::ProductLBClick(int item) {
    if (item < 0 || item >= static_cast<int>(ProductLB.size())) return;
    ProductLBIndex = item;
    // The list holds codes, so the product is found again by its code. An index of 0 means no
    // product has that code; the shown product then stays as it was, though the row is marked.
    const int index = WindowProductIndexOf(model_, ProductLB[static_cast<std::size_t>(item)]);
    if (index == 0) return;
    buffers_.WindowProductIndex = index;
    DisplayData();
}

void CustWinChooser::ManufacturerCBChange(const std::string& maker) {
    ManufacturerCB = maker;
    ListManufacturer();
    // Choosing a brand also switches the search to that brand.
    SearchRG = SearchMode::Manufacturer;
}

void CustWinChooser::ListAll() {
    ProductLB.clear();
    ProductLBIndex = -1;
    for (int i = 1; i <= kMaxWindowProducts; ++i) {
        const CustWinType& p = model_.WindowProducts(i);
        // In All mode a product of any brand is listed if it has a code and passes the limits.
        if (!p.ProductCode.empty() && InsideLimits(i)) ProductLB.push_back(p.ProductCode);
    }
}

void CustWinChooser::SearchRGClick() {
    if (SearchRG == SearchMode::Manufacturer)
        ManufacturerCBChange(ManufacturerCB);
    else
        ListAll();
    // The product shown in the name box is selected again if it is still in the new list.
    SelectListItem(WindowNameEB);
}

void CustWinChooser::SetSearchMode(SearchMode mode) {
    SearchRG = mode;
    SearchRGClick();
}

void CustWinChooser::LimitChange(ChooserLimit limit, const std::string& text) {
    // A U-value limit lies within the chooser's widest U range, an SHGC limit within 0..1; a refused
    // limit leaves the limit, its box and the list as they were.
    const bool u = limit == ChooserLimit::UMax || limit == ChooserLimit::UMin;
    const platform::NumberLimits limits =
        u ? platform::NumberLimits{kChooserUMin, kChooserUMax, false, false, " W/m²K"}
          : platform::NumberLimits{kChooserSMin, kChooserSMax, false, false, ""};
    const platform::JudgedNumber judged = platform::judgeNumber(text, limits);
    if (!judged.value) {
        messages_.warn(platform::Utf8(judged.refusal));
        return;
    }
    const double value = *judged.value;
    switch (limit) {
    case ChooserLimit::UMax:
        UMax = value;
        UMaxCB = text;
        break;
    case ChooserLimit::UMin:
        UMin = value;
        UMinCB = text;
        break;
    case ChooserLimit::SMax:
        SMax = value;
        SMaxCB = text;
        break;
    case ChooserLimit::SMin:
        SMin = value;
        SMinCB = text;
        break;
    }
    // The accepted limit applies at once to the list, in the current search mode.
    SearchRGClick();
}

void CustWinChooser::ResetButtonClick() {
    UMax = kChooserUMax;
    UMin = kChooserUMin;
    SMax = kChooserSMax;
    SMin = kChooserSMin;
    ShowMaxMin();
    SearchRGClick();
}

void CustWinChooser::pbfindClick() {
    // The shown two-decimal values, as the boxes read.
    const double u = ReadNumber(WinUEB).value_or(buffers_.WholeWindowU);
    const double shgc = ReadNumber(WinSHGCEB).value_or(buffers_.WholeWindowSHGC);
    buffers_.WholeWindowU = u;
    buffers_.WholeWindowSHGC = shgc;
    // The limits become a band of kSimilarMargin on either side of the shown figures, cut to the
    // chooser's widest range. The search then switches to All, so similar products of any brand
    // are listed.
    UMax = std::min(u + kSimilarMargin, kChooserUMax);
    UMin = std::max(u - kSimilarMargin, kChooserUMin);
    SMax = std::min(shgc + kSimilarMargin, kChooserSMax);
    SMin = std::max(shgc - kSimilarMargin, kChooserSMin);
    ShowMaxMin();
    SetSearchMode(SearchMode::All);
}

void CustWinChooser::OKSBClick() {
    // An empty name box accepts no product: the index saved before the dialog opened is put back.
    // An index below 1 then becomes product 1 before its code is taken.
    if (WindowNameEB.empty()) buffers_.WindowProductIndex = buffers_.SavedWindowProductIndex;
    if (buffers_.WindowProductIndex < 1) buffers_.WindowProductIndex = 1;
    buffers_.CurrentWindowCode = model_.WindowProducts(buffers_.WindowProductIndex).ProductCode;
}

void CustWinChooser::CancelSBClick() {
    // Cancel only restores the saved index. CurrentWindowCode keeps whatever it held.
    buffers_.WindowProductIndex = buffers_.SavedWindowProductIndex;
}

} // namespace pelmora
