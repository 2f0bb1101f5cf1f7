#include "modeller/results/rating_panel.h"

#include "common/file_lookup.h"
#include "modeller/model/model_error.h"
#include "modeller/results/rating_history.h"
#include "modeller/results/text_tokens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace pelmora {

std::string climateFileLabel(int climate) {
    char text[32];
    std::snprintf(text, sizeof text, "climat%02d.TXT", climate);
    return text;
}

EnergyTexts energyTexts(double heat, double coolS, double coolL, double total, double area) {
    if (area == 0.0) return {};
    return {fixedText(heat / area, 1), fixedText(coolS / area + coolL / area, 1), fixedText(total / area, 1)};
}

std::string adjustedStarText(double stars) {
    return stars == kNoRating ? std::string() : fixedText(stars, 1);
}

StarImages starImagesFor(double stars) {
    StarImages images;
    if (stars == kNoRating || stars < 0.0 || stars > kStarImages) return images;
    if (stars == 0.0) {
        images.lemon = true;
        return images;
    }
    const int full = static_cast<int>(std::floor(stars));
    for (int n = 1; n <= full; ++n) images.star(n) = true;
    if (stars - full == kStarStep) images.halfstar(full + 1) = true;
    return images;
}

std::string starFigure(double stars) {
    if (stars == kNoRating) return "";
    return fixedText(stars, stars == std::floor(stars) ? 0 : 1);
}

std::string DeleteRatingQuestion(const StarType& r, int k, int count, bool kept) {
    namespace text = star_panel_text;
    // The figures the panel shows of it: the total energy per square metre and the stars.
    std::string rating(text::kFreeRunning);
    if (r.Area != 0.0) {
        rating =
            energyTexts(r.Heat, r.CoolS, r.CoolL, r.Total, r.Area).Total + std::string(text::kPerSquareMetre);
        if (r.Stars == kNoRating)
            rating += text::kNoStarRating;
        else
            rating += starFigure(r.Stars) + std::string(r.Stars == 1.0 ? text::kStar : text::kStars);
    }
    return std::string(kept ? text::kDeleteRating : text::kDeleteUnkeptRating) + r.Name +
           std::string(text::kRatingOf) + std::to_string(k) + std::string(text::kOf) + std::to_string(count) +
           " (" + climateFileLabel(r.Climate) + ", " + rating +
           std::string(kept ? text::kFromTheHistory : text::kShownNotKept);
}

void RatingPanel::setView(StarPanelView* view) {
    view_ = view;
    refresh();
}

void RatingPanel::refresh() {
    if (view_) view_->showPanel(state_);
}

// ---- Start-up ---------------------------------------------------------------------------------

void RatingPanel::ReadStarBands() {
    pelmora::ReadStarBands(tables_, model_.RootDir);
    CheckStarBandRows(tables_, model_.RootDir);
}

void RatingPanel::ReadRatingHistory() {
    ShownRecord = 1;
    showEmptyPanel();
    refresh();
    if (!common::findCaseInsensitive(model_.RootDir, kPastRatingsFile)) return;
    // Until the file has been read whole, it holds ratings that this session does not: it is never
    // written over.
    historyUnread_ = true;
    try {
        ReadPastRatings(history_, model_.RootDir);
    } catch (const ModelError& error) {
        throw ModelError(std::string(star_panel_text::kHistoryUnreadable) + error.what() +
                         std::string(star_panel_text::kHistoryLeftAsItIs));
    }
    historyUnread_ = false;
    unkeptRecords_ = 0;
    if (history_.SimulationRecordCount > 0) {
        // The kept ratings stay reachable even when the newest is a free-running house, whose
        // display shows no buttons of its own.
        state_.AnalysisSBVisible = state_.ForwardSBVisible = state_.BackSBVisible = true;
        DisplayRating(1);
    }
    refresh();
}

void RatingPanel::ReadAreaCorrection() {
    pelmora::ReadAreaCorrection(tables_, model_.RootDir);
    // The kept record shown before the table was read gets its adjusted rating now.
    if (recordShown_ && ShownRecord >= 1 && ShownRecord <= history_.SimulationRecordCount)
        DisplayRating(ShownRecord);
    CheckAreaCorrectionRows(tables_, model_.RootDir);
}

// ---- After every engine run -------------------------------------------------------------------

void RatingPanel::ProcessSimulation() {
    StoreSimulationRecord(history_, model_, tables_);
    // The run is told by the rating inputs it was made from: the card file the engine was given.
    const std::optional<std::string> inputs = inputs_ ? inputs_->ratingInputsOfRun() : std::nullopt;
    history_.SimulationRecords(1).RatingInputs = inputs ? RatingInputsDigest(*inputs) : std::string();
    state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = true;
    state_.StarLabelVisible = true;
    state_.AnalysisSBVisible = state_.ForwardSBVisible = state_.BackSBVisible = true;
    ShownRecord = 1;
    DisplayRating(1);
    if (ShownRecord < history_.SimulationRecordCount && history_.SimulationRecordCount > 1)
        state_.BackSBCaption = star_panel_text::kFirstOlderRecord;
    state_.ForwardSBDown = true;
    state_.BackSBDown = false;
    refresh();
    const StarType& newest = history_.SimulationRecords(1);
    if (newest.Area == 0.0) {
        bool conditioned = false;
        for (int z = 1; z <= newest.Zones; ++z) conditioned = conditioned || newest.ZoneConditioned(z);
        messages_.information(conditioned ? star_panel_text::kNoRatingArea
                                          : star_panel_text::kNoConditionedZone);
    } else if (const std::string gap = RatingTableGap(tables_, newest.Climate, model_.ClimateZone);
               !gap.empty()) {
        messages_.information(gap);
    }
    // The run is complete whether or not the history keeps it: a failure here is told, not raised.
    if (historyUnread_) {
        messages_.information(std::string(star_panel_text::kHistoryNotKept) +
                              resultFilePath(model_.RootDir, kPastRatingsFile).string() +
                              std::string(star_panel_text::kHistoryNotKeptEnd));
        return;
    }
    try {
        WritePastRatings(history_, model_.RootDir);
    } catch (const ModelError& error) {
        // The file keeps what it held; the new record, and any the file missed before, are not in it.
        unkeptRecords_ = std::min(unkeptRecords_ + 1, history_.SimulationRecordCount);
        messages_.information(error.what() + std::string(star_panel_text::kRunShownNotKept) + newest.Name +
                              std::string(star_panel_text::kRunShownNotKeptEnd));
        return;
    }
    unkeptRecords_ = 0;
}

void RatingPanel::ShowDelRecSB() {
    state_.DelRecSBVisible = true;
    refresh();
}

// ---- A house opened or started ----------------------------------------------------------------

void RatingPanel::ShowHouseRating() {
    // The house's card file is made (on a copy) only when a kept run agrees with the house in all else.
    std::optional<std::string> houseInputs;
    const auto ratingInputsOfHouse = [this, &houseInputs] {
        if (!houseInputs) {
            const std::optional<std::string> inputs = inputs_ ? inputs_->ratingInputsOfHouse() : std::nullopt;
            houseInputs = inputs ? RatingInputsDigest(*inputs) : std::string();
        }
        return *houseInputs;
    };
    for (int k = 1; k <= history_.SimulationRecordCount; ++k) {
        if (!RecordOfHouse(history_.SimulationRecords(k), model_, ratingInputsOfHouse)) continue;
        ShownRecord = k;
        state_.AnalysisSBVisible = state_.ForwardSBVisible = state_.BackSBVisible = true;
        DisplayRating(k);
        const bool newest = k == 1;
        state_.ForwardSBDown = newest;
        state_.BackSBDown = !newest;
        state_.BackSBCaption = newest ? std::string(star_panel_text::kFirstOlderRecord) : std::to_string(k);
        followOnAnalysis(newest);
        refresh();
        return;
    }
    // No kept run is the house's: none is shown as its own, no star figure stays from the last, and
    // there is no rating shown to delete.
    ShownRecord = 1;
    showEmptyPanel();
    state_.StarLabel.clear();
    state_.BackSBCaption = star_panel_text::kFirstOlderRecord;
    state_.ForwardSBDown = state_.BackSBDown = false;
    state_.ForwardSBVisible = history_.SimulationRecordCount > 0;
    refresh();
}

// ---- Display ----------------------------------------------------------------------------------

void RatingPanel::DisplayRating(int k) {
    // A kept record holds its figures as the history keeps them: the same before and after the history
    // is read again.
    const StarType& r = history_.SimulationRecords(k);
    const double a = r.Area; // m2
    recordShown_ = true;
    state_.DelRecSBVisible = true;
    state_.FileLabel = r.Name;
    if (a == 0.0) {
        state_.CoolLabel = star_panel_text::kFree;
        state_.HeatLabel = star_panel_text::kRunning;
        state_.TotalLabel = star_panel_text::kMode;
        state_.StarLabelVisible = false;
        DeleteStars();
        state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = false;
    } else {
        const EnergyTexts energies = energyTexts(r.Heat, r.CoolS, r.CoolL, r.Total, a);
        state_.TotalLabel = energies.Total;
        state_.CoolLabel = energies.Cool;
        state_.HeatLabel = energies.Heat;
        analysisTexts_.FileLabel = state_.FileLabel;
        analysisTexts_.TotalLabel = state_.TotalLabel;
        analysisTexts_.CoolLabel = state_.CoolLabel;
        analysisTexts_.HeatLabel = state_.HeatLabel;
        analysisTexts_.AdjustLabel = fixedText(r.AreaAdjust, 2);
        analysisTexts_.AdjustStarLabel = adjustedStarText(AdjustedStarRating(tables_, r));
        if (analysis_) analysis_->ratingTexts(analysisTexts_);
        state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = true;
        state_.AnalysisSBVisible = state_.ForwardSBVisible = state_.BackSBVisible = true;
        state_.FileLabelVisible = state_.ClimNameLabelVisible = state_.StarLabelVisible = true;
    }
    state_.ClimNameLabel = climateFileLabel(r.Climate);
    DeleteStars();
    ShownStars = r.Stars;
    state_.StarLabel = starFigure(ShownStars);
    showStarImages(ShownStars);
    refresh();
}

void RatingPanel::DeleteStars() {
    state_.lemon = false;
    state_.star.fill(false);
    state_.halfstar.fill(false);
}

void RatingPanel::showStarImages(double stars) {
    const StarImages images = starImagesFor(stars);
    state_.lemon = images.lemon;
    state_.star = images.star;
    state_.halfstar = images.halfstar;
}

void RatingPanel::showEmptyPanel() {
    recordShown_ = false;
    state_.DelRecSBVisible = false;
    state_.CoolLabel.clear();
    state_.HeatLabel.clear();
    state_.TotalLabel.clear();
    state_.FileLabel.clear();
    DeleteStars();
    state_.Label1Visible = state_.Label2Visible = state_.Label3Visible = false;
    state_.ClimNameLabelVisible = state_.StarLabelVisible = false;
    state_.AnalysisSBVisible = state_.ForwardSBVisible = state_.BackSBVisible = false;
}

// ---- Handlers ---------------------------------------------------------------------------------

void RatingPanel::followOnAnalysis(bool newest) {
    if (analysis_) analysis_->followRecord(ShownRecord, newest, state_.BackSBCaption);
}

void RatingPanel::BackSBClick() {
    // The click itself puts BackSB down and ForwardSB up (one group).
    state_.BackSBDown = true;
    state_.ForwardSBDown = false;
    const int count = history_.SimulationRecordCount;
    if (ShownRecord < count && count > 1) {
        ++ShownRecord;
        DisplayRating(ShownRecord);
        state_.BackSBCaption = std::to_string(ShownRecord);
        followOnAnalysis(false);
    }
    if (count < 2) {
        state_.BackSBDown = false;
        state_.ForwardSBDown = true;
    }
    refresh();
}

void RatingPanel::ForwardSBClick() {
    state_.ForwardSBDown = true;
    state_.BackSBDown = false;
    if (history_.SimulationRecordCount <= 0) {
        refresh();
        return;
    }
    ShownRecord = 1;
    // The panel may have shown no record (no kept run was the house's): the kept runs are shown again.
    state_.AnalysisSBVisible = state_.ForwardSBVisible = state_.BackSBVisible = true;
    DisplayRating(1);
    if (1 < history_.SimulationRecordCount) state_.BackSBCaption = star_panel_text::kFirstOlderRecord;
    followOnAnalysis(true);
    refresh();
}

bool RatingPanel::DelRecSBClick() {
    const int count = history_.SimulationRecordCount;
    const int k = ShownRecord;
    if (!recordShown_ || k < 1 || k > count) return false;
    const StarType& shown = history_.SimulationRecords(k);
    if (!messages_.confirm(DeleteRatingQuestion(shown, k, count, RecordKept(k)))) return false;
    // The history without the rating shown: the file first, so that a file that cannot be written
    // leaves the history as it was.
    auto remaining = std::make_unique<SimulationHistory>(history_);
    auto& records = remaining->SimulationRecords;
    for (int older = k; older < count; ++older) records(older) = records(older + 1);
    remaining->SimulationRecordCount = count - 1;
    if (!historyUnread_) {
        try {
            WritePastRatings(*remaining, model_.RootDir);
        } catch (const ModelError& error) {
            throw ModelError(error.what() + std::string(star_panel_text::kNothingDeleted) + shown.Name +
                             std::string(star_panel_text::kNothingDeletedEnd));
        }
        // The file now holds every record the history holds.
        unkeptRecords_ = 0;
    }
    history_ = std::move(*remaining);
    // The newest record is the run the results of the house stand for while they are current.
    if (k == 1) model_.ResultsCurrent = false;
    ShowHouseRating();
    return true;
}

} // namespace pelmora
