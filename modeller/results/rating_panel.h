// The star panel of the main window and the road after every engine run, as plain C++: the panel's
// visible state, the handlers of its buttons and the post-run steps.  The widget (star_panel_widget)
// only draws this state; the analysis dialog follows the shown record through a small link.
#pragma once

#include "common/arrays.h"
#include "common/rounding.h"
#include "modeller/model/house_model.h"
#include "modeller/results/simulation_records.h"
#include "modeller/results/star_rating.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// Texts the panel shows in place of the energies when a record has no rating area.
namespace star_panel_text {
inline constexpr std::string_view kFree = "Free";
inline constexpr std::string_view kRunning = "running";
inline constexpr std::string_view kMode = "mode";
inline constexpr std::string_view kFirstOlderRecord = "2"; // BackSB's caption: the record one older than 1
inline constexpr std::string_view kNoConditionedZone =
    "No zone of the house is heated or cooled, so the house gets no star rating.";
inline constexpr std::string_view kNoRatingArea =
    "No zone of the house is both heated and cooled, so the house gets no star rating.";
// After a run while the history could not be read at start-up: "The rating history <the file as it is
// spelt on disk> could not be read at start-up and is left as it is, ..."
inline constexpr std::string_view kHistoryNotKept = "The rating history ";
inline constexpr std::string_view kHistoryNotKeptEnd =
    " could not be read at start-up and is left as it is, with every rating it keeps, so this rating is "
    "not kept. Mend that file or move it out of the Data folder, and start the program again, to keep new "
    "ratings.";
// What the start-up says of a history file that cannot be read: these two around the reader's fault.
inline constexpr std::string_view kHistoryUnreadable = "The rating history cannot be read: ";
inline constexpr std::string_view kHistoryLeftAsItIs =
    ". It is left as it is, with every rating it keeps, and the ratings of new runs are shown but not "
    "kept. Mend that file or move it out of the Data folder, and start the program again, to keep new "
    "ratings.";
// What a history file that cannot be written leaves, after the writer's fault: after a run, "... The
// rating of "House_3" is shown, but it is not kept: the rating history stays as it was."; on Delete,
// "... Nothing was deleted: the rating "House_3" and the rating history stay as they were."
inline constexpr std::string_view kRunShownNotKept = ". The rating of \"";
inline constexpr std::string_view kRunShownNotKeptEnd =
    "\" is shown, but it is not kept: the rating history stays as it was.";
inline constexpr std::string_view kNothingDeleted = ". Nothing was deleted: the rating \"";
inline constexpr std::string_view kNothingDeletedEnd = "\" and the rating history stay as they were.";
// The question before the shown rating is deleted: "Delete the kept rating "House_3", rating 2 of 4
// (climat05.TXT, 23.6 MJ/m², 3.5 stars), from the rating history? The other kept ratings stay."; of a
// rating shown but not kept in the history file (the file could not be read at start-up, or not be
// written after the run): "Delete the rating "House_3", rating 1 of 1 (climat05.TXT, 30.0 MJ/m², 9
// stars)? It is shown but not kept in the rating history; the other ratings stay."
inline constexpr std::string_view kDeleteRating = "Delete the kept rating \"";
inline constexpr std::string_view kDeleteUnkeptRating = "Delete the rating \"";
inline constexpr std::string_view kRatingOf = "\", rating ";
inline constexpr std::string_view kOf = " of ";
inline constexpr std::string_view kPerSquareMetre = " MJ/m², ";
inline constexpr std::string_view kStar = " star";
inline constexpr std::string_view kStars = " stars";
inline constexpr std::string_view kNoStarRating = "no star rating";
inline constexpr std::string_view kFreeRunning = "free running";
inline constexpr std::string_view kFromTheHistory =
    "), from the rating history? The other kept ratings stay.";
inline constexpr std::string_view kShownNotKept =
    ")? It is shown but not kept in the rating history; the other ratings stay.";
} // namespace star_panel_text

constexpr int kStarImages = 10;

// Everything the star panel shows, in the components' names.  The start values are the panel's
// design-time state.
struct StarPanelState {
    std::string HeatLabel, CoolLabel, TotalLabel, FileLabel, ClimNameLabel, StarLabel;
    bool Label1Visible = true, Label2Visible = true, Label3Visible = true; // "T", "C", "H"
    bool FileLabelVisible = true, ClimNameLabelVisible = true, StarLabelVisible = true;
    bool AnalysisSBVisible = true, ForwardSBVisible = true, BackSBVisible = true, DelRecSBVisible = true;
    bool ForwardSBDown = true, BackSBDown = false;
    std::string BackSBCaption{star_panel_text::kFirstOlderRecord};
    bool lemon = false;
    common::FixedArray1<bool, 1, kStarImages> star{};     // full stars, 1-5 upper row, 6-10 lower
    common::FixedArray1<bool, 1, kStarImages> halfstar{}; // half stars at the place of the full star
};

// The texts that the rating display also writes on the analysis dialog.
struct AnalysisRatingTexts {
    std::string FileLabel, TotalLabel, CoolLabel, HeatLabel;
    std::string AdjustLabel;     // area adjustment factor, two decimals
    std::string AdjustStarLabel; // star rating of the adjusted energy, one decimal
};

// What the panel needs of the window that shows it.
class StarPanelView {
  public:
    virtual ~StarPanelView() = default;
    virtual void showPanel(const StarPanelState& state) = 0;
};

// Information boxes of the post-run road, and the question before a kept rating is deleted.
class RatingMessages {
  public:
    virtual ~RatingMessages() = default;
    virtual void information(std::string_view text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(std::string_view text) = 0;
};

// The rating inputs of a run and of the house as it stands, each the text of a card file that its
// rating depends on (without the day it was written and the program folder): the card file the
// engine was given for the run just made, and the card file the house the model holds would be
// simulated with now.  None when there is none, or when the house cannot be simulated as it stands.
class RatingInputsSource {
  public:
    virtual ~RatingInputsSource() = default;
    virtual std::optional<std::string> ratingInputsOfRun() = 0;
    virtual std::optional<std::string> ratingInputsOfHouse() = 0;
};

// The analysis dialog's side: it shows the same record and steps with the panel.
class AnalysisLink {
  public:
    virtual ~AnalysisLink() = default;
    // The rating display wrote these texts for the record shown.
    virtual void ratingTexts(const AnalysisRatingTexts& texts) = 0;
    // The panel stepped to `shownRecord` (1 after "Most Recent Rating"); the dialog shows it with
    // `backCaption` on its own BackSB and redraws its house view and charts.
    virtual void followRecord(int shownRecord, bool newest, const std::string& backCaption) = 0;
};

// The climate file name the panel shows for a climate number: climate 5 gives "climat05.TXT".
std::string climateFileLabel(int climate);
// The star figure: "3.5" with a fraction, "4" without, empty for no rating.
std::string starFigure(double stars);
// The question that names record `k` of `count` before it is deleted; `kept` when the history file
// holds it.
std::string DeleteRatingQuestion(const StarType& record, int k, int count, bool kept = true);
// A value in fixed notation with `decimals` places, as every result label shows it.
inline std::string fixedText(double value, int decimals) {
    return common::fixedText(value, 0, decimals);
}
// The heating, cooling (sensible and latent) and total energy per square metre of a house or zone,
// one decimal each, as every result screen shows them; all empty without an area.
struct EnergyTexts {
    std::string Heat, Cool, Total;
};
EnergyTexts energyTexts(double heat, double coolS, double coolL, double total, double area);
// The adjusted star rating as a label shows it, one decimal; empty for no rating.
std::string adjustedStarText(double stars);

// The star images that show a rating: the lemon for 0; full stars 1..n for n and n + 0.5, and the
// half star n + 1 for n + 0.5; none for no rating.  The star panel, the analysis dialog and the short
// report show the same images.
struct StarImages {
    bool lemon = false;
    common::FixedArray1<bool, 1, kStarImages> star{};
    common::FixedArray1<bool, 1, kStarImages> halfstar{};
};
StarImages starImagesFor(double stars);

class RatingPanel {
  public:
    RatingPanel(HouseModel& model, SimulationHistory& history, RatingTables& tables, RatingMessages& messages)
        : model_(model), history_(history), tables_(tables), messages_(messages) {}

    void setView(StarPanelView* view);
    void setAnalysis(AnalysisLink* analysis) { analysis_ = analysis; }
    // Where the rating inputs of a run and of the house come from; without it no kept run is shown as
    // a house's after Open or New.
    void setRatingInputs(RatingInputsSource* source) { inputs_ = source; }

    // ---- Start-up (each may raise ModelError naming the file; the start-up reports it) -----------
    // The two tables are loaded, and then a table without a row for a climate that the location
    // tables name is reported.
    void ReadStarBands();
    // Shows the empty panel, then, when the history file exists, reads it, shows its newest record
    // and the delete button.  A file that cannot be read raises ModelError saying so, that it is left
    // as it is and that new ratings are shown but not kept; it is never written over this session.
    void ReadRatingHistory();
    void ReadAreaCorrection();

    // ---- After every engine run ------------------------------------------------------------------
    // Stores the run's record with the digest of the rating inputs it was made from, shows it and
    // rewrites the history file.  Raises ModelError when the energy file cannot be read (nothing
    // changes then).  A history file that cannot be written (or could not be read at start-up) fails
    // only the keeping: the rating is shown, an information box says that it is not kept, and the run
    // goes on to its analysis as any completed run.  A house without a rating area, or in a climate
    // that a rating table has no row for, is told so in an information box.
    void ProcessSimulation();
    // The simulate command shows the delete button after a processed run.
    void ShowDelRecSB();

    // ---- A house opened or started ---------------------------------------------------------------
    // Shows the newest kept run of the house the model holds as it stands (RecordOfHouse: made from the
    // house's rating inputs, its site included), or no rating and no delete button when no kept run
    // is the house's: a run filed under the same name of another house or site is never shown as this
    // one's.  The kept runs stay reachable through "Most Recent Rating".
    void ShowHouseRating();

    // ---- Display and handlers --------------------------------------------------------------------
    void DisplayRating(int k);
    void DeleteStars();
    void BackSBClick();
    void ForwardSBClick();
    // Deletes the kept rating shown, and no other, after a question that names it and says whether
    // the history file keeps it: the history file is written without it first (a file that cannot be
    // written raises ModelError saying that nothing was deleted, and nothing changes; a file that could
    // not be read at start-up is left as it is), then the panel shows the
    // house's newest kept run, as after Open.  With no rating shown, or No for an answer, nothing
    // happens.  True when the rating was deleted.
    bool DelRecSBClick();

    int ShownRecord = 1;
    double ShownStars = 0.0; // stars of the shown record
    // True while the panel shows a kept rating (ShownRecord); the delete button is offered only then.
    bool recordShown() const { return recordShown_; }
    // True when the history file holds record k: it was read from the file, or written to it since.
    bool RecordKept(int k) const { return !historyUnread_ && k > unkeptRecords_; }

    const StarPanelState& state() const { return state_; }
    const AnalysisRatingTexts& analysisTexts() const { return analysisTexts_; }

  private:
    void showEmptyPanel();
    void showStarImages(double stars);
    void refresh();
    void followOnAnalysis(bool newest);

    HouseModel& model_;
    SimulationHistory& history_;
    RatingTables& tables_;
    RatingMessages& messages_;
    StarPanelView* view_ = nullptr;
    AnalysisLink* analysis_ = nullptr;
    RatingInputsSource* inputs_ = nullptr;
    StarPanelState state_;
    bool recordShown_ = false;
    AnalysisRatingTexts analysisTexts_;
    bool historyUnread_ = false; // the history file was found at start-up but could not be read
    int unkeptRecords_ = 0;      // the newest records that the history file does not hold: its writing
                                 // failed after they were made
};

} // namespace pelmora
