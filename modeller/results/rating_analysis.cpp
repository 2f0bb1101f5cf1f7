/*
 * Drives the rating analysis dialog. It keeps the dialog's whole display in state_ and hands it to
 * an optional AnalysisView through refresh after each change. Ratings come from SimulationHistory.
 * The shown record, and the stepping and deleting of records, belong to the RatingPanel: this
 * object registers with the panel for its lifetime, and followRecord and ratingTexts are its entry
 * points on the panel's side. The house view shows a record's totals and its monthly heating and
 * cooling per square metre; the zone view shows one zone of the shown record, chosen through
 * model_.DisplayZone. The chart axis comes from Rescale or Reset, which find the largest monthly
 * figure per square metre and pass it to setChartMaximum.
 */
#include "modeller/results/rating_analysis.h"

#include "common/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pelmora {

namespace {

// The monthly heating and cooling (sensible plus latent) of the house or of one zone, in MJ.
struct MonthlyEnergy {
    // Index 0 holds month 1; the record's accessors count months from 1.
    std::array<double, kMonths> heat{}, cool{};
};

MonthlyEnergy houseMonths(const StarType& r) {
    MonthlyEnergy e;
    for (int m = 1; m <= kMonths; ++m) {
        e.heat[static_cast<std::size_t>(m - 1)] = r.MonthHeat(m);
        // Cooling combines sensible and latent, so the chart shows the whole cooling load.
        e.cool[static_cast<std::size_t>(m - 1)] = r.MonthCoolS(m) + r.MonthCoolL(m);
    }
    return e;
}

MonthlyEnergy zoneMonths(const StarType& r, int z) {
    MonthlyEnergy e;
    for (int m = 1; m <= kMonths; ++m) {
        e.heat[static_cast<std::size_t>(m - 1)] = r.ZoneMonthHeat(z, m);
        e.cool[static_cast<std::size_t>(m - 1)] = r.ZoneMonthCoolS(z, m) + r.ZoneMonthCoolL(z, m);
    }
    return e;
}

// The largest monthly heating or cooling per square metre of `e` over `area` (m2), at least `from`.
double largestPerArea(const MonthlyEnergy& e, double area, double from) {
    // Callers check that the area is not zero first; 600 MJ of heating in a month over 150 m²
    // gives 4 MJ/m², which replaces from when larger.
    for (std::size_t m = 0; m < kMonths; ++m) from = std::max({from, e.heat[m] / area, e.cool[m] / area});
    return from;
}

double zoneEnergy(const StarType& r, int z) {
    // Heating plus sensible and latent cooling, used to compare a zone with the other zones and
    // with the house total.
    return r.ZoneHeat(z) + r.ZoneCoolS(z) + r.ZoneCoolL(z); // MJ
}

} // namespace

double FittedChartMaximum(double largest) {
    // Gives the next multiple of kChartStep strictly above largest, so the tallest month never
    // touches the axis top; with a step of 10, 23 gives 30, 30 gives 40 and 0 gives 10.
    return (std::floor(largest / kChartStep) + 1.0) * kChartStep;
}

int ZoneBarHeight(int panelHeight, double zoneEnergy, double largestEnergy) {
    // The negated test means a zero, negative or NaN maximum gives an empty bar.
    if (!(largestEnergy > 0.0)) return 0;
    // Rounded half to even, then clamped to the panel: a panel 100 high with zone energy 125 and
    // largest 1000 gives 12.5, which rounds to 12.
    const double height = common::roundHalfEven(panelHeight * zoneEnergy / largestEnergy);
    return static_cast<int>(std::clamp(height, 0.0, static_cast<double>(panelHeight)));
}

RatingAnalysis::RatingAnalysis(HouseModel& model, SimulationHistory& history, const RatingTables& tables,
                               RatingPanel& panel)
    : model_(model), history_(history), tables_(tables), panel_(panel) {
    // Registers with the panel so it can reach the dialog; the destructor withdraws this, so the
    // panel is never left pointing at a destroyed object.
    panel_.setAnalysis(this);
}

RatingAnalysis::~RatingAnalysis() {
    panel_.setAnalysis(nullptr);
}

void RatingAnalysis::setView(AnalysisView* view) {
    view_ = view;
    // Refreshed at once, so a new view starts with the current state.
    refresh();
}

void RatingAnalysis::refresh() {
    // With no view, the state still changes and is shown at the next setView.
    if (view_) view_->showAnalysis(state_);
}

// ---- Handlers -----------------------------------------------------------------------------------

void RatingAnalysis::FormShow() {
    // Each opening starts in the house view, with the star panel and the zone panel hidden.
    state_.StarPanelVisible = false;
    state_.HouseSBDown = true;
    state_.ZonesSBDown = false;
    state_.ShownPart = analysis_text::kHouseAllZones;
    state_.ZonePanelVisible = false;
    // The dialog shows the rating the star panel shows, and none when the panel shows none.
    if (history_.SimulationRecordCount <= 0 || !panel_.recordShown()) {
        refresh();
        return;
    }
    // The step buttons stand as the star panel's do, which may have moved while the dialog was shut.
    state_.ForwardSBDown = panel_.ShownRecord == 1;
    state_.BackSBDown = !state_.ForwardSBDown;
    state_.BackSBCaption = panel_.state().BackSBCaption;
    // The labels come first, then the panel is shown, then the axis is fitted to this record
    // before the charts are filled.
    DisplayRating(panel_.ShownRecord);
    state_.StarPanelVisible = true;
    Rescale();
    DrawGraphs();
    refresh();
}

void RatingAnalysis::showHouseLabels(bool visible) {
    // These labels belong to the house view only; the zone view hides them.
    state_.Label6Visible = state_.Label7Visible = state_.Label8Visible = state_.Label10Visible = visible;
    state_.AdjustLabelVisible = state_.AdjustStarLabelVisible = visible;
    state_.ScrollBox1Visible = visible;
}

void RatingAnalysis::HouseSBClick() {
    state_.HouseSBDown = true;
    state_.ZonesSBDown = false;
    // With no records only the button states change.
    if (history_.SimulationRecordCount <= 0) {
        refresh();
        return;
    }
    state_.ZonePanelVisible = false;
    showHouseLabels(true);
    DisplayRating(panel_.ShownRecord);
    // The house axis is fitted over every record, not just the shown one, so stepping through
    // records keeps one scale.
    Reset();
    DrawGraphs();
    refresh();
}

void RatingAnalysis::ZonesSBClick() {
    // Also needs at least one zone in the shown record.
    if (history_.SimulationRecordCount <= 0 || shown().Zones < 1) {
        // Nothing to show per zone: the house view stays.
        refresh();
        return;
    }
    state_.HouseSBDown = false;
    state_.ZonesSBDown = true;
    state_.ZonePanelVisible = true;
    showHouseLabels(false);
    state_.ZoneNumUpDownMax = shown().Zones;
    // ChangeZoneDetails reads model_.DisplayZone, so zone 1 is set before it runs.
    model_.DisplayZone = 1;
    ChangeZoneDetails();
    state_.ZoneNumUpDownPosition = 1;
    // Reset fits the axis over all zones; if the maximum moves, setChartMaximum redraws the charts
    // that ChangeZoneDetails drew with the old one.
    Reset();
    refresh();
}

void RatingAnalysis::ZoneNumUpDownClick(int position) {
    if (history_.SimulationRecordCount <= 0 || shown().Zones < 1) return;
    state_.ZoneNumUpDownMax = shown().Zones;
    // Kept within the shown record's zones: with 4 zones, a position of 7 becomes 4.
    state_.ZoneNumUpDownPosition = std::clamp(position, 1, state_.ZoneNumUpDownMax);
    model_.DisplayZone = state_.ZoneNumUpDownPosition;
    ChangeZoneDetails();
    refresh();
}

void RatingAnalysis::BackSBClick() {
    // The click puts BackSB down; the star panel steps and has this dialog follow the record.
    state_.BackSBDown = true;
    state_.ForwardSBDown = false;
    panel_.BackSBClick();
    // With fewer than two records there is nothing older, so Forward goes back down.
    if (history_.SimulationRecordCount < 2) {
        state_.BackSBDown = false;
        state_.ForwardSBDown = true;
    }
    refresh();
}

void RatingAnalysis::ForwardSBClick() {
    state_.ForwardSBDown = true;
    state_.BackSBDown = false;
    // Forward steps the panel only when a record exists.
    if (history_.SimulationRecordCount > 0) panel_.ForwardSBClick();
    refresh();
}

void RatingAnalysis::DelRecSBClick() {
    // The rating shown is deleted as with the star panel's own button, after the same question; the
    // dialog stays as it was when it is not.
    if (!panel_.DelRecSBClick()) return;
    state_.HouseSBDown = true;
    state_.ZonesSBDown = false;
    state_.ShownPart = analysis_text::kHouseAllZones;
    state_.BackSBCaption = star_panel_text::kFirstOlderRecord;
    // The cleared charts and reset captions reach the view before it is asked to close.
    state_.Series1.clear();
    state_.BarSeries1.clear();
    refresh();
    if (view_) view_->closeAnalysis();
}

void RatingAnalysis::YScaleSBChange() {
    // The axis label has no decimals; the charts are then redrawn against the new maximum.
    state_.YScaleLb = fixedText(ChartMaximum, 0);
    DrawGraphs();
    refresh();
}

// ---- Display ------------------------------------------------------------------------------------

void RatingAnalysis::DisplayRating(int k) {
    const StarType& r = history_.SimulationRecords(k);
    const double a = r.Area; // m2
    // The star images are cleared first, so a rating without stars shows none left over from the
    // last one.
    state_.images = StarImages{};
    state_.FileLabel = r.Name;
    state_.ShownPart = analysis_text::kHouseAllZones;
    // A record with zero area is shown as free running, with no energy figures, stars or charts.
    if (a == 0.0) {
        state_.CoolLabel = analysis_text::kFreeRunningMode;
        state_.HeatLabel.clear();
        state_.TotalLabel.clear();
        state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = false;
        showHouseLabels(false);
        state_.StarLabelVisible = false;
        state_.Series1.clear();
        state_.BarSeries1.clear();
        state_.CoolChartVisible = state_.HeatChartVisible = false;
    } else {
        state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = true;
        showHouseLabels(true);
        state_.ClimNameLabelVisible = state_.StarLabelVisible = true;
        const EnergyTexts energies = energyTexts(r.Heat, r.CoolS, r.CoolL, r.Total, a);
        state_.TotalLabel = energies.Total;
        state_.CoolLabel = energies.Cool;
        state_.HeatLabel = energies.Heat;
        state_.StarLabel = starFigure(r.Stars);
        state_.images = starImagesFor(r.Stars);
        state_.CoolChartVisible = state_.HeatChartVisible = true;
    }
    std::string limits;
    char field[32];
    // One field per star band of the record's climate, 5 wide with no decimals, joined into one
    // line: a limit of 123.4 MJ/m² gives "  123". A climate outside 1..kMaxClimates gives 0 in
    // every field.
    for (int j = 1; j <= kStarBandCount; ++j) {
        const int c = r.Climate;
        const double limit = c >= 1 && c <= kMaxClimates ? tables_.StarBands(c, j) : 0.0; // MJ/m2
        std::snprintf(field, sizeof field, "%5.0f", limit);
        limits += field;
    }
    state_.StarMJLabel = limits;
    state_.ClimNameLabel = climateFileLabel(r.Climate);
    refresh();
}

void RatingAnalysis::DrawGraphs() {
    if (history_.SimulationRecordCount <= 0) return;
    const StarType& r = shown();
    MonthlyEnergy e;
    double area = 0.0; // m2
    // In the zone view the figures are the displayed zone's over its own area; otherwise they are
    // the house's.
    if (zoneView()) {
        const int z = model_.DisplayZone;
        if (z < 1 || z > r.Zones || r.ZoneArea(z) == 0.0) return; // the charts keep what they showed
        e = zoneMonths(r, z);
        area = r.ZoneArea(z);
    } else {
        // A house with zero area also leaves the charts as they were.
        if (r.Area == 0.0) return;
        e = houseMonths(r);
        area = r.Area;
    }
    // Uses the ChartMaximum last set by Rescale or Reset; drawing does not refit it.
    state_.EnergyAxisMaximum = ChartMaximum;
    state_.Series1.clear();
    state_.BarSeries1.clear();
    for (std::size_t m = 0; m < kMonths; ++m) {
        // Cooling fills Series1 and heating fills BarSeries1, one value per month in MJ/m².
        state_.Series1.push_back(e.cool[m] / area);
        state_.BarSeries1.push_back(e.heat[m] / area);
    }
    refresh();
}

void RatingAnalysis::setChartMaximum(double largest) {
    ChartMaximum = FittedChartMaximum(largest);
    // The label is updated even when the maximum has not moved.
    state_.YScaleLb = fixedText(ChartMaximum, 0);
    // The hidden scroll bar mirrors the axis; moving it redraws the charts with the new limit.
    const int position = static_cast<int>(common::roundHalfEvenToInt(ChartMaximum));
    if (position == YScaleSBPosition) return;
    YScaleSBPosition = position;
    YScaleSBChange();
}

void RatingAnalysis::Rescale() {
    if (history_.SimulationRecordCount <= 0) return;
    const StarType& r = shown();
    double largest = 0.0; // MJ/m2
    if (zoneView()) {
        const int z = model_.DisplayZone;
        // An unusable zone leaves largest at 0, which gives an axis of one step.
        if (z >= 1 && z <= r.Zones && r.ZoneArea(z) != 0.0)
            largest = largestPerArea(zoneMonths(r, z), r.ZoneArea(z), largest);
    } else {
        // A house with zero area keeps the scale it had.
        if (r.Area == 0.0) return;
        largest = largestPerArea(houseMonths(r), r.Area, largest);
    }
    setChartMaximum(largest);
}

void RatingAnalysis::Reset() {
    double largest = 0.0; // MJ/m2
    if (zoneView()) {
        if (history_.SimulationRecordCount > 0) {
            // The zone axis is fitted over all zones of the shown record, so stepping through
            // zones keeps one scale.
            const StarType& r = shown();
            for (int z = 1; z <= r.Zones; ++z)
                if (r.ZoneArea(z) != 0.0) largest = largestPerArea(zoneMonths(r, z), r.ZoneArea(z), largest);
        }
    } else {
        for (int k = 1; k <= history_.SimulationRecordCount; ++k) {
            const StarType& r = history_.SimulationRecords(k);
            if (r.Area != 0.0) largest = largestPerArea(houseMonths(r), r.Area, largest);
        }
    }
    setChartMaximum(largest);
}

void RatingAnalysis::ChangeZoneDetails() {
    const StarType& r = shown();
    const int z = model_.DisplayZone;
    // A zone outside the record's zones leaves everything as it was.
    if (z < 1 || z > r.Zones) return;
    double largest = 0.0; // MJ, the largest zone energy
    // The largest over all zones, so the energy bar is scaled to the largest zone rather than to
    // the house.
    for (int other = 1; other <= r.Zones; ++other) largest = std::max(largest, zoneEnergy(r, other));
    const double ez = zoneEnergy(r, z); // MJ
    const double area = r.ZoneArea(z);  // m2

    // The history keeps a zone's name right-aligned in its field: the blanks before it are no part
    // of the name.
    std::string name = r.ZoneName(z);
    // For an all-blank name find_first_not_of gives npos and the whole string is erased, so the
    // zone is labelled by number only.
    name.erase(0, name.find_first_not_of(' '));
    state_.ZNum = "Zone " + std::to_string(z);
    state_.ZoneNameLb = name;
    // The figures, stars and charts now shown are the zone's: say so wherever they stand.
    state_.ShownPart = std::string(analysis_text::kZone) + std::to_string(z) +
                       (name.empty() ? std::string() : std::string(analysis_text::kZoneNameGap) + name);
    state_.ZoneColourPanelColour = r.ZoneColour(z);
    // Unconditioned zones show free running, with no stars, share bar or charts.
    const bool conditioned = r.ZoneConditioned(z);
    if (conditioned) {
        state_.StarLabel = starFigure(r.ZoneStars(z));
        state_.images = starImagesFor(r.ZoneStars(z));
        DrawGraphs();
        // A zone's cooling is its sensible and latent cooling together over its area.
        const EnergyTexts energies =
            energyTexts(r.ZoneHeat(z), r.ZoneCoolS(z) + r.ZoneCoolL(z), 0.0, ez, area);
        // The cooling passed in is already sensible plus latent, and latent is given as 0 so it is
        // not added twice.
        state_.CoolLabel = energies.Cool;
        state_.HeatLabel = energies.Heat;
        state_.TotalLabel = energies.Total;
    } else {
        state_.images = StarImages{};
        state_.CoolLabel = analysis_text::kFreeRunningMode;
        state_.HeatLabel.clear();
        state_.TotalLabel.clear();
    }
    state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = conditioned;
    state_.StarLabelVisible = state_.PercentLabelVisible = state_.EPanelVisible = conditioned;
    state_.CoolChartVisible = state_.HeatChartVisible = conditioned;

    // Area with one decimal, energy with none.
    state_.AreaLabel = "Area " + fixedText(area, 1) + " m²";
    state_.EnergyLabel = "Energy " + fixedText(ez, 0) + " MJ ";
    if (r.Total != 0.0) {
        // The zone's share of the house total: 2500 MJ of a 10000 MJ total reads "25 %".
        state_.PercentLabel = fixedText(ez * 100.0 / r.Total, 0) + " %";
        // Scaled by the largest zone, not the house total: a zone of 2500 MJ when the largest has
        // 5000 MJ fills half of kZoneColourPanelHeight.
        state_.EPanelHeight = ZoneBarHeight(kZoneColourPanelHeight, ez, largest);
    } else {
        // Without house energy there is no share to show; the last zone's share must not stay.
        state_.PercentLabel.clear();
        state_.EPanelHeight = 0;
    }
    refresh();
}

// ---- The star panel's side ------------------------------------------------------------------------

void RatingAnalysis::ratingTexts(const AnalysisRatingTexts& texts) {
    // The panel's texts replace the dialog's as they are, with no recalculation.
    state_.FileLabel = texts.FileLabel;
    state_.TotalLabel = texts.TotalLabel;
    state_.CoolLabel = texts.CoolLabel;
    state_.HeatLabel = texts.HeatLabel;
    state_.AdjustLabel = texts.AdjustLabel;
    state_.AdjustStarLabel = texts.AdjustStarLabel;
    refresh();
}

void RatingAnalysis::followRecord(int shownRecord, bool newest, const std::string& backCaption) {
    DisplayRating(shownRecord);
    state_.BackSBCaption = backCaption;
    state_.ForwardSBDown = newest;
    state_.BackSBDown = !newest;
    // Returns to the house view whichever view was open; HouseSBClick itself refits the axis and
    // redraws.
    HouseSBClick();
    Reset();
    DrawGraphs();
    refresh();
}

} // namespace pelmora
