// The star panel's logic: what a record shows, stepping through the kept records, deleting them, the
// start-up and the road after a run.
#include "modeller/results/rating_panel.h"

#include "common/text_values.h"
#include "modeller/results/rating_history.h"
#include "results_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace {

using namespace pelmora;
using namespace results_test;
namespace text = star_panel_text;

struct RecordedAnalysis : AnalysisLink {
    void ratingTexts(const AnalysisRatingTexts& t) override { texts = t; }
    void followRecord(int shown, bool newest, const std::string& backCaption) override {
        followed.push_back({shown, newest, backCaption});
    }
    struct Step {
        int shown;
        bool newest;
        std::string caption;
    };
    AnalysisRatingTexts texts;
    std::vector<Step> followed;
};

// The rating inputs of the card files, standing for the card file the engine was given for a run
// and the one the house as it stands would be simulated with.
struct StandInCardFiles : RatingInputsSource {
    std::optional<std::string> ratingInputsOfRun() override { return run; }
    std::optional<std::string> ratingInputsOfHouse() override { return house; }
    std::optional<std::string> run, house;
};

// The question before the rating of a run of the house of RatingPanelTest (2400 MJ of heating on 80 m2)
// is deleted while the history file does not hold it.
constexpr const char* kUnkeptRunQuestion = "Delete the rating \"House_3\", rating 1 of 1 (climat05.TXT, 30.0 "
                                           "MJ/m², 9 stars)? It is shown but not kept in the rating history; "
                                           "the other ratings stay.";

class RatingPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Data");
        makeHouse(model, folder.path(), {{"Living", 80.0, true, true}});
        // Climate 5: limits falling by 10 from 200 MJ/m2.
        rateableClimate(tables, 5);
        panel.setAnalysis(&analysis);
        panel.setRatingInputs(&cards);
    }
    std::string historyBytes() const {
        std::ifstream in(folder.path() / "Data" / "PASTRATE.TXT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The run names of the history file, newest first.
    std::vector<std::string> keptNames() const {
        auto kept = std::make_unique<SimulationHistory>();
        ReadPastRatings(*kept, folder.path());
        std::vector<std::string> names;
        for (int k = 1; k <= kept->SimulationRecordCount; ++k)
            names.push_back(kept->SimulationRecords(k).Name);
        return names;
    }
    // Puts a record in front of the history, as a run would.
    void addRecord(const std::string& name, double stars, double area = 80.0, int climate = 5) {
        StarType& r = pushRecord(*history);
        r.Name = name;
        r.Climate = climate;
        r.Area = area;
        r.Stars = stars;
        r.Heat = 1234.4;
        r.CoolS = 567.5;
        r.CoolL = 88.5;
        r.Total = 1890.4;
        r.AreaAdjust = 0.8;
    }
    // What a run says while the history could not be read at start-up.
    std::string notKept() const {
        return std::string(text::kHistoryNotKept) + (folder.path() / "Data" / "PASTRATE.TXT").string() +
               std::string(text::kHistoryNotKeptEnd);
    }
    int fullStars() const {
        int n = 0;
        for (int i = 1; i <= kStarImages; ++i) n += panel.state().star(i) ? 1 : 0;
        return n;
    }
    int halfStar() const {
        for (int i = 1; i <= kStarImages; ++i)
            if (panel.state().halfstar(i)) return i;
        return 0;
    }

    TempFolder folder;
    HouseModel model;
    RatingTables tables;
    std::unique_ptr<SimulationHistory> history = std::make_unique<SimulationHistory>();
    RecordedMessages messages;
    RecordedAnalysis analysis;
    StandInCardFiles cards;
    RatingPanel panel{model, *history, tables, messages};
};

TEST_F(RatingPanelTest, StarImagesAndFigureFollowTheRating) {
    const struct {
        double stars;
        int full, half;
        bool lemon;
        const char* figure;
    } cases[] = {
        {3.5, 3, 4, false, "3.5"},    {0.5, 0, 1, false, "0.5"},  {10.0, 10, 0, false, "10"},
        {4.0, 4, 0, false, "4"},      {9.5, 9, 10, false, "9.5"}, {0.0, 0, 0, true, "0"},
        {kNoRating, 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        addRecord("House_1", c.stars);
        panel.DisplayRating(1);
        EXPECT_EQ(fullStars(), c.full) << c.stars;
        EXPECT_EQ(halfStar(), c.half) << c.stars;
        EXPECT_EQ(panel.state().lemon, c.lemon) << c.stars;
        EXPECT_EQ(panel.state().StarLabel, c.figure);
        EXPECT_EQ(panel.ShownStars, c.stars);
    }
}

TEST_F(RatingPanelTest, EnergiesPerSquareMetreAndTheAdjustedRating) {
    // Climate 5's area correction is 1.25 at every area: a factor of 0.8.
    tables.AreaCorrectionCoeffs(5, 6) = 0.25;
    addRecord("House_3", 8.5);
    panel.DisplayRating(1);
    const StarPanelState& s = panel.state();
    EXPECT_EQ(s.FileLabel, "House_3");
    EXPECT_EQ(s.HeatLabel, "15.4");  // 1234.4 / 80 = 15.43
    EXPECT_EQ(s.CoolLabel, "8.2");   // (567.5 + 88.5) / 80 = 8.2
    EXPECT_EQ(s.TotalLabel, "23.6"); // 1890.4 / 80 = 23.63
    EXPECT_EQ(s.ClimNameLabel, "climat05.TXT");
    EXPECT_TRUE(s.Label1Visible && s.StarLabelVisible && s.AnalysisSBVisible);
    EXPECT_EQ(analysis.texts.TotalLabel, "23.6");
    EXPECT_EQ(analysis.texts.AdjustLabel, "0.80");
    // 1890.4 x 0.8 / 80 = 18.9 MJ/m2: L19 = 20 -> 9.5 stars.
    EXPECT_EQ(analysis.texts.AdjustStarLabel, "9.5");
    addRecord("House_4", 8.5, 80.0, 12);
    panel.DisplayRating(1);
    EXPECT_EQ(panel.state().ClimNameLabel, "climat12.TXT");
    addRecord("House_5", 8.5, 80.0, 7);
    panel.DisplayRating(1);
    EXPECT_EQ(panel.state().ClimNameLabel, "climat07.TXT");
}

// A run shows right after it what it shows once the history has been read again at the next start:
// the history keeps the energies to the whole MJ and the area to 0.01 m2, and the figures are worked
// from those.  Each case lies at a rounding boundary of the label; the figure is worked by hand.
TEST_F(RatingPanelTest, ARunShowsTheSameFiguresAfterARestart) {
    const struct {
        double area;               // m2
        double heat, coolS, coolL; // MJ in the year
        const char *heatShown, *totalShown;
    } cases[] = {
        // kept 74625 / 100 = 746.25 exactly, and the half goes to the even 2
        {100.0, 74625.3, 0.0, 0.0, "746.2", "746.2"},
        // kept 74626 (the half to the even 6): 746.26
        {100.0, 74625.5, 0.0, 0.0, "746.3", "746.3"},
        // kept 74624: 746.24
        {100.0, 74624.5, 0.0, 0.0, "746.2", "746.2"},
        // kept 74635: 746.35 lies above its decimal, 746.35000000000002
        {100.0, 74634.9, 0.0, 0.0, "746.4", "746.4"},
        // kept area 9.99: 7462 / 9.99 = 746.947
        {9.9949, 7462.0, 0.0, 0.0, "746.9", "746.9"},
        // the total is the sum of the kept energies, 1000 + 500 + 0 = 1500, not the 1501 of the exact
        // 1501.2 MJ
        {10.0, 1000.4, 500.4, 0.4, "100.0", "150.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heat);
        makeHouse(model, folder.path(), {{"Living", c.area, true, true}});
        history->SimulationRecordCount = 0;
        std::filesystem::remove(folder.path() / "Data" / "PASTRATE.TXT");
        folder.write("ENERGY.TXT", energyFile({energyRow(7, 1, 1, {c.heat, c.coolS, c.coolL})}));
        panel.ProcessSimulation();
        EXPECT_EQ(panel.state().HeatLabel, c.heatShown) << "right after the run";
        EXPECT_EQ(panel.state().TotalLabel, c.totalShown) << "right after the run";

        auto restarted = std::make_unique<SimulationHistory>();
        RatingPanel started(model, *restarted, tables, messages);
        started.ReadRatingHistory();
        EXPECT_EQ(started.state().HeatLabel, c.heatShown) << "after a restart";
        EXPECT_EQ(started.state().TotalLabel, c.totalShown) << "after a restart";
        EXPECT_EQ(started.state().CoolLabel, panel.state().CoolLabel);
    }
}

// A kept run's lines stand in the history as they were first written, through a restart and the next
// run's rewrite of the file.  The energies lie at the file's rounding: the house's 3000.4 MJ of
// heating, 800.4 of sensible and 0.4 of latent cooling are kept as 3000 + 800 + 0 = 3800 MJ, which
// over its 20 m2 is the 190.0 MJ/m2 shown; their exact sum, 3801.2 MJ, would read 190.1.  The Living's
// 1000.4 + 500.4 + 0.4 MJ are kept as 1500 MJ in the same way.
TEST_F(RatingPanelTest, AKeptRunIsWrittenAgainAsItWasFirstWritten) {
    makeHouse(model, folder.path(), {{"Living", 10.0, true, true}, {"Bed", 10.0, true, true}});
    const auto run = [this](RatingPanel& on) {
        folder.write("ENERGY.TXT",
                     energyFile({energyRow(6, 1, 1, {1000.4, 500.4, 0.4, 2000.0, 300.0, 0.0})}));
        on.ProcessSimulation();
    };
    const auto historyLines = [this] {
        std::ifstream in(folder.path() / "Data" / "PASTRATE.TXT", std::ios::binary);
        return common::splitLines(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    run(panel);
    EXPECT_EQ(panel.state().TotalLabel, "190.0");
    const std::vector<std::string> first = historyLines();
    ASSERT_GT(first.size(), 1u);
    const auto holds = [](const std::vector<std::string>& lines, std::string_view line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(holds(first, "           3800 House Energy Total, MJ"));
    EXPECT_TRUE(holds(first, "           1500 Zone Energy Total, MJ"));

    // The next start reads the history back, and the next run writes it again behind its own record.
    auto restarted = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *restarted, tables, messages);
    started.ReadRatingHistory();
    EXPECT_EQ(started.state().TotalLabel, "190.0");
    model.RunNumber = 4;
    run(started);
    const std::vector<std::string> second = historyLines();
    const std::size_t recordLines = 25 + 23 * 2;
    ASSERT_EQ(second.size(), first.size() + recordLines);
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_EQ(second[recordLines + i], first[i]) << "line " << i + 1 << " of the kept run";
}

TEST_F(RatingPanelTest, RecordWithoutRatingAreaShowsFreeRunningMode) {
    addRecord("House_2", kNoRating, 0.0);
    panel.DisplayRating(1);
    const StarPanelState& s = panel.state();
    EXPECT_EQ(s.CoolLabel + " " + s.HeatLabel + " " + s.TotalLabel, "Free running mode");
    EXPECT_EQ(s.FileLabel, "House_2");
    EXPECT_FALSE(s.StarLabelVisible);
    EXPECT_FALSE(s.Label1Visible || s.Label2Visible || s.Label3Visible);
    EXPECT_EQ(fullStars() + halfStar(), 0);
    EXPECT_FALSE(s.lemon);
    EXPECT_TRUE(s.ForwardSBVisible && s.BackSBVisible) << "the buttons stay";
}

TEST_F(RatingPanelTest, BackStepsToTheOldestAndStaysThere) {
    addRecord("House_1", 1.0);
    addRecord("House_2", 2.0);
    addRecord("House_3", 3.0);
    panel.ForwardSBClick();
    const std::pair<int, const char*> expected[] = {{2, "2"}, {3, "3"}, {3, "3"}};
    for (const auto& [shown, caption] : expected) {
        panel.BackSBClick();
        EXPECT_EQ(panel.ShownRecord, shown);
        EXPECT_EQ(panel.state().BackSBCaption, caption);
        EXPECT_TRUE(panel.state().BackSBDown);
        EXPECT_FALSE(panel.state().ForwardSBDown);
    }
    EXPECT_EQ(panel.state().FileLabel, "House_1");
    ASSERT_EQ(analysis.followed.size(), 3u) << "the newest on Forward, then two steps back";
    EXPECT_EQ(analysis.followed[2].shown, 3);
    EXPECT_FALSE(analysis.followed[2].newest);
    panel.ForwardSBClick();
    EXPECT_EQ(panel.ShownRecord, 1);
    EXPECT_EQ(panel.state().BackSBCaption, "2");
    EXPECT_EQ(panel.state().FileLabel, "House_3");
    EXPECT_TRUE(analysis.followed.back().newest);
}

TEST_F(RatingPanelTest, BackWithOneRecordSpringsUpAndPressesForward) {
    addRecord("House_1", 1.0);
    panel.DisplayRating(1);
    panel.BackSBClick();
    EXPECT_EQ(panel.ShownRecord, 1);
    EXPECT_FALSE(panel.state().BackSBDown);
    EXPECT_TRUE(panel.state().ForwardSBDown);
    EXPECT_TRUE(analysis.followed.empty());
}

// Delete removes the kept rating shown and no other, and only after Yes to a question that names it;
// the history file then keeps every other rating, in order.
TEST_F(RatingPanelTest, DeleteRemovesOnlyTheRatingShownAfterAQuestionThatNamesIt) {
    addRecord("Other_1", 2.0);
    addRecord("House_1", 3.0);
    addRecord("Other_2", 1.0);
    addRecord("House_2", 6.5);
    WritePastRatings(*history, folder.path());
    panel.ForwardSBClick();
    panel.BackSBClick();
    ASSERT_EQ(panel.state().FileLabel, "Other_2");
    ASSERT_TRUE(panel.state().DelRecSBVisible);
    const std::string kept = historyBytes();

    messages.answers = {false};
    EXPECT_FALSE(panel.DelRecSBClick());
    ASSERT_EQ(messages.questions.size(), 1u);
    // 1890.4 MJ over 80 m2, as the panel shows it.
    EXPECT_EQ(messages.questions[0], "Delete the kept rating \"Other_2\", rating 2 of 4 (climat05.TXT, 23.6 "
                                     "MJ/m², 1 star), from the rating history? The other kept ratings stay.");
    EXPECT_EQ(historyBytes(), kept) << "No deletes nothing";
    EXPECT_EQ(history->SimulationRecordCount, 4);
    EXPECT_EQ(panel.state().FileLabel, "Other_2");

    messages.answers = {true};
    EXPECT_TRUE(panel.DelRecSBClick());
    EXPECT_EQ(keptNames(), (std::vector<std::string>{"House_2", "House_1", "Other_1"}));
    ASSERT_EQ(history->SimulationRecordCount, 3);
    EXPECT_EQ(history->SimulationRecords(2).Name, "House_1");
    EXPECT_EQ(history->SimulationRecords(2).Stars, 3.0);
    // None of the kept runs is a run of the house as it stands: no rating is shown, and none offered
    // for deleting.
    EXPECT_EQ(panel.state().FileLabel, "");
    EXPECT_FALSE(panel.state().DelRecSBVisible);
    EXPECT_TRUE(panel.state().ForwardSBVisible) << "the kept ratings stay reachable";

    // A free-running run and one in a climate without a row are named as such.
    addRecord("House_3", kNoRating, 0.0, 7);
    addRecord("House_4", kNoRating, 80.0, 12);
    WritePastRatings(*history, folder.path());
    messages.answers = {true, true};
    panel.ForwardSBClick();
    EXPECT_TRUE(panel.DelRecSBClick());
    panel.ForwardSBClick();
    EXPECT_TRUE(panel.DelRecSBClick());
    ASSERT_EQ(messages.questions.size(), 4u);
    EXPECT_EQ(messages.questions[2],
              "Delete the kept rating \"House_4\", rating 1 of 5 (climat12.TXT, 23.6 "
              "MJ/m², no star rating), from the rating history? The other kept ratings "
              "stay.");
    EXPECT_EQ(messages.questions[3], "Delete the kept rating \"House_3\", rating 1 of 4 (climat07.TXT, free "
                                     "running), from the rating history? The other kept ratings stay.");
    EXPECT_EQ(keptNames(), (std::vector<std::string>{"House_2", "House_1", "Other_1"}));
}

// After Open or New no kept run may be the house's: then no rating is shown, Delete is not offered,
// and its handler deletes nothing and asks nothing.  The history file keeps the runs of other houses.
TEST_F(RatingPanelTest, WithNoRatingShownNothingCanBeDeleted) {
    for (int run = 1; run <= 4; ++run) addRecord("Other_" + std::to_string(run), 2.0);
    WritePastRatings(*history, folder.path());
    panel.DisplayRating(1);
    const std::string kept = historyBytes();
    panel.ShowHouseRating();
    EXPECT_EQ(panel.state().StarLabel, "");
    EXPECT_FALSE(panel.state().DelRecSBVisible);
    EXPECT_FALSE(panel.recordShown());
    EXPECT_FALSE(panel.DelRecSBClick());
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_EQ(historyBytes(), kept);
    EXPECT_EQ(history->SimulationRecordCount, 4);
}

// A deletion that cannot be written (the Data folder is gone) is reported and changes nothing; the
// newest rating, which the results of the house stand for while they are current, ends them when it
// goes.
TEST_F(RatingPanelTest, DeletingTheNewestEndsTheResultsAndAFileThatCannotBeWrittenChangesNothing) {
    addRecord("House_1", 2.0);
    addRecord("House_2", 3.0);
    WritePastRatings(*history, folder.path());
    panel.DisplayRating(1);
    model.ResultsCurrent = true;

    const std::string kept = historyBytes();
    std::filesystem::remove_all(folder.path() / "Data");
    messages.answers = {true};
    EXPECT_NE(modelErrorOf([&] { panel.DelRecSBClick(); }), "no error");
    EXPECT_EQ(history->SimulationRecordCount, 2);
    EXPECT_EQ(history->SimulationRecords(1).Name, "House_2");
    EXPECT_EQ(panel.state().FileLabel, "House_2");
    EXPECT_TRUE(model.ResultsCurrent);

    std::filesystem::create_directories(folder.path() / "Data");
    folder.write("Data/PASTRATE.TXT", kept);
    messages.answers = {true};
    EXPECT_TRUE(panel.DelRecSBClick());
    EXPECT_EQ(keptNames(), std::vector<std::string>{"House_1"});
    EXPECT_FALSE(model.ResultsCurrent) << "the short report would print another run";
}

// A kept run is shown for the house whose rating inputs it was made from, and for no other: two runs
// of one plan under one name, its site the only difference, each show for their own site only; a run
// kept without its rating inputs, and a house that cannot be simulated as it stands, show none.
TEST_F(RatingPanelTest, AKeptRunIsShownOnlyForTheHouseWhoseRatingInputsItWasMadeFrom) {
    makeHouse(model, folder.path(), {{"Living", 100.0, true, true}});
    // The Living drawn 10 m square, at 20 px/m.
    model.Magnification = 1.0;
    model.Zones(1).NodeCount = 4;
    const TPlanPoint corners[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    for (int n = 0; n < 4; ++n) model.ZoneNodes(1, n) = corners[n];
    const std::string toowoomba = " 1  3 -27.56 151.95 Toowoomba 4350\n 3  1 Living\n";
    const std::string warwick = " 1  3 -28.22 152.03 Warwick 4370\n 3  1 Living\n";
    const auto run = [this](const std::string& card, double heat) {
        cards.run = card;
        folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {heat, 0.0, 0.0})}));
        panel.ProcessSimulation();
    };
    run(toowoomba, 24820.0);
    run(warwick, 24840.0);
    const struct {
        std::optional<std::string> house;
        const char* heatShown; // MJ/m2, empty for no rating
        int shownRecord;
    } cases[] = {
        {toowoomba, "248.2", 2},
        {warwick, "248.4", 1},
        {" 1  3 -28.22 152.03 Warwick 4370\n 3  1 Lounge\n", "", 1},
        {std::nullopt, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heatShown);
        cards.house = c.house;
        panel.ShowHouseRating();
        EXPECT_EQ(panel.state().HeatLabel, c.heatShown);
        EXPECT_EQ(panel.ShownRecord, c.shownRecord);
        EXPECT_EQ(panel.state().DelRecSBVisible, *c.heatShown != '\0');
    }

    // The history read again keeps what each run was made from.
    auto restarted = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *restarted, tables, messages);
    started.setRatingInputs(&cards);
    started.ReadRatingHistory();
    cards.house = toowoomba;
    started.ShowHouseRating();
    EXPECT_EQ(started.state().HeatLabel, "248.2");

    // A run whose card file was not there to be read is no house's.
    cards.run.reset();
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {24860.0, 0.0, 0.0})}));
    panel.ProcessSimulation();
    EXPECT_EQ(history->SimulationRecords(1).RatingInputs, "");
    panel.ShowHouseRating();
    EXPECT_EQ(panel.state().HeatLabel, "248.2") << "the older run with its rating inputs";
}

TEST_F(RatingPanelTest, StartUpWithoutHistoryShowsAnEmptyPanel) {
    panel.ReadRatingHistory();
    const StarPanelState& s = panel.state();
    EXPECT_FALSE(s.DelRecSBVisible || s.ForwardSBVisible || s.BackSBVisible || s.AnalysisSBVisible);
    EXPECT_FALSE(s.StarLabelVisible || s.ClimNameLabelVisible);
    EXPECT_EQ(history->SimulationRecordCount, 0);
}

TEST_F(RatingPanelTest, StartUpWithHistoryShowsItsNewestRecord) {
    addRecord("House_1", 1.0);
    addRecord("House_2", 6.5);
    WritePastRatings(*history, folder.path());
    auto fresh = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *fresh, tables, messages);
    started.ReadRatingHistory();
    EXPECT_EQ(fresh->SimulationRecordCount, 2);
    EXPECT_EQ(started.state().FileLabel, "House_2");
    EXPECT_EQ(started.state().StarLabel, "6.5");
    EXPECT_TRUE(started.state().DelRecSBVisible && started.state().BackSBVisible);
}

TEST_F(RatingPanelTest, StartUpWithAFreeRunningNewestRecordKeepsTheOlderRatingsReachable) {
    addRecord("House_1", 6.5);
    addRecord("House_2", kNoRating, 0.0);
    WritePastRatings(*history, folder.path());
    auto fresh = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *fresh, tables, messages);
    started.ReadRatingHistory();
    EXPECT_EQ(started.state().CoolLabel, "Free");
    EXPECT_TRUE(started.state().BackSBVisible && started.state().ForwardSBVisible &&
                started.state().AnalysisSBVisible);
    started.BackSBClick();
    EXPECT_EQ(started.state().FileLabel, "House_1");
    EXPECT_EQ(started.state().StarLabel, "6.5");
}

TEST_F(RatingPanelTest, RunShowsTheNewRecordFirstAndRewritesTheHistory) {
    for (int run = 1; run <= 5; ++run) addRecord("House_" + std::to_string(run), 1.0);
    panel.ForwardSBClick();
    for (int i = 0; i < 3; ++i) panel.BackSBClick();
    ASSERT_EQ(panel.ShownRecord, 4);
    model.RunNumber = 6;
    // 2400 MJ heating on 80 m2 = 30 MJ/m2: L18 = 30 -> 9 stars.
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
    panel.ProcessSimulation();
    EXPECT_EQ(panel.ShownRecord, 1);
    EXPECT_EQ(panel.state().BackSBCaption, "2");
    EXPECT_TRUE(panel.state().ForwardSBDown);
    EXPECT_EQ(panel.state().FileLabel, "House_6");
    EXPECT_EQ(panel.state().StarLabel, "9");
    EXPECT_EQ(fullStars(), 9);
    EXPECT_TRUE(messages.shown.empty());
    auto written = std::make_unique<SimulationHistory>();
    ReadPastRatings(*written, folder.path());
    EXPECT_EQ(written->SimulationRecordCount, 6);
    EXPECT_EQ(written->SimulationRecords(1).Name, "House_6");
}

TEST_F(RatingPanelTest, HouseWithoutRatingAreaIsToldSo) {
    makeHouse(model, folder.path(), {{"Living", 80.0, false, false}});
    panel.ProcessSimulation();
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(text::kNoConditionedZone)});
    EXPECT_EQ(panel.state().CoolLabel, "Free");
    EXPECT_EQ(history->SimulationRecordCount, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Data" / "PASTRATE.TXT"));

    messages.shown.clear();
    makeHouse(model, folder.path(), {{"Living", 80.0, true, false}});
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {100.0, 0.0, 0.0})}));
    panel.ProcessSimulation();
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(text::kNoRatingArea)});
    EXPECT_EQ(history->SimulationRecords(1).Heat, 100.0) << "its energy is still kept";
}

// A house in a climate that a rating table has no row for is told it cannot be rated: its energies
// are shown, with no star figure, no stars and no lemon.
TEST_F(RatingPanelTest, HouseInAClimateWithoutARowOfARatingTableIsToldItCannotBeRated) {
    const struct {
        int climate;
        bool areaCorrectionRow;
        std::string told;
    } cases[] = {
        {6, true, "The star band table Data/STARS/STARS.TXT has no row for climate 6"},
        {5, false, "The area correction table Data/areacorrection.txt has no row for climate 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.climate);
        messages.shown.clear();
        makeHouse(model, folder.path(), {{"Living", 80.0, true, true}}, c.climate);
        tables.AreaCorrectionRow(5) = c.areaCorrectionRow;
        folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
        panel.ProcessSimulation();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], c.told + ", so the house cannot be rated.");
        EXPECT_EQ(history->SimulationRecords(1).Stars, kNoRating);
        EXPECT_EQ(panel.state().HeatLabel, "30.0") << "the energies are shown";
        EXPECT_EQ(panel.state().StarLabel, "");
        EXPECT_FALSE(panel.state().lemon);
        EXPECT_EQ(fullStars(), 0);
        EXPECT_EQ(panel.analysisTexts().AdjustStarLabel, "");
    }
}

// The area adjustment factor is kept to two decimals in the history (0.8685 is kept as 0.87), but the
// adjusted rating of a kept record is the one it showed after its run, at start-up too, where the area
// correction table is read after the history is shown.
TEST_F(RatingPanelTest, AKeptRecordShowsTheAdjustedRatingItShowedAfterItsRun) {
    // A correction of 1 / 0.8685 at every area.
    const std::string correction = "5 0 0 0 0 0 0.151410477835349\n";
    folder.write("Data/areacorrection.txt", correction);
    tables.AreaCorrectionCoeffs(5, 6) = 0.151410477835349;
    // 2762 MJ of heating on 80 m2: 2762 x 0.8685 / 80 = 29.985 MJ/m2, within L18 = 30: 9 stars
    // (with the kept 0.87 it would be 30.04 MJ/m2: 8.5 stars).
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2762.0, 0.0, 0.0})}));
    panel.ProcessSimulation();
    EXPECT_EQ(panel.state().StarLabel, "8.5") << "34.5 MJ/m2 unadjusted";
    EXPECT_EQ(panel.analysisTexts().AdjustLabel, "0.87");
    EXPECT_EQ(panel.analysisTexts().AdjustStarLabel, "9.0");

    // Start-up: the bands, the history, then the area correction from its file.
    RatingTables startTables;
    rateableClimate(startTables, 5);
    startTables.AreaCorrectionRow(5) = false;
    auto kept = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *kept, startTables, messages);
    started.ReadRatingHistory();
    ASSERT_EQ(kept->SimulationRecordCount, 1);
    started.ReadAreaCorrection();
    EXPECT_EQ(started.analysisTexts().AdjustLabel, "0.87");
    EXPECT_EQ(started.analysisTexts().AdjustStarLabel, "9.0");
}

TEST_F(RatingPanelTest, RunWhoseEnergyFileCannotBeReadChangesNothing) {
    addRecord("House_1", 2.0);
    panel.DisplayRating(1);
    WritePastRatings(*history, folder.path());
    const std::string error = modelErrorOf([&] { panel.ProcessSimulation(); });
    EXPECT_NE(error.find("File not found"), std::string::npos) << error;
    EXPECT_EQ(history->SimulationRecordCount, 1);
    EXPECT_EQ(panel.state().FileLabel, "House_1");
    auto written = std::make_unique<SimulationHistory>();
    ReadPastRatings(*written, folder.path());
    EXPECT_EQ(written->SimulationRecordCount, 1);
}

// A history file that cannot be read at start-up is reported there and is never written over nor
// deleted, which would lose every rating it keeps: no rating of it is offered for deleting, a run is
// shown and told it is not kept, and deleting that run leaves the file as it is.
TEST_F(RatingPanelTest, AHistoryThatCannotBeReadIsNeverOverwritten) {
    addRecord("House_1", 2.0);
    addRecord("House_2", 3.0);
    WritePastRatings(*history, folder.path());
    std::string damaged = historyBytes();
    const auto at = damaged.find("House Heating");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(damaged.rfind('\n', at) + 1, at - damaged.rfind('\n', at) - 1, "           12x4 ");
    folder.write("Data/PASTRATE.TXT", damaged);

    auto fresh = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *fresh, tables, messages);
    EXPECT_NE(modelErrorOf([&] { started.ReadRatingHistory(); }), "no error");
    EXPECT_FALSE(started.state().DelRecSBVisible) << "no rating is shown";
    EXPECT_FALSE(started.DelRecSBClick());
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
    started.ProcessSimulation();
    EXPECT_EQ(started.state().StarLabel, "9") << "the run is shown";
    EXPECT_EQ(historyBytes(), damaged);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], notKept());

    messages.answers = {true};
    EXPECT_TRUE(started.DelRecSBClick());
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0], kUnkeptRunQuestion);
    EXPECT_EQ(fresh->SimulationRecordCount, 0);
    EXPECT_EQ(historyBytes(), damaged);
    messages.shown.clear();
    started.ProcessSimulation();
    EXPECT_EQ(messages.shown, std::vector<std::string>{notKept()});
    EXPECT_EQ(historyBytes(), damaged);
}

// A history the reader refuses (a count one short of its records, a whole-MJ figure of 1234.5, a second
// value before a caption) lost what the reader did not take at the next rewrite.  It is refused at
// start-up, named as it stands on disk with what becomes of it and of new ratings, and every later run
// and deletion leaves it byte for byte as it was.
TEST_F(RatingPanelTest, ARefusedHistoryIsLeftByteForByteByEveryLaterRun) {
    addRecord("House_1", 2.0);
    addRecord("House_2", 3.0);
    WritePastRatings(*history, folder.path());
    const std::string good = historyBytes();
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string damaged[] = {
        replaced("2\r\nHouse_2", "1\r\nHouse_2"),
        replaced("           1234 House Heating", "         1234.5 House Heating"),
        replaced("           1234 House Heating", "           1234 1 House Heating"),
    };
    for (const std::string& text : damaged) {
        folder.write("Data/PASTRATE.TXT", text);
        auto fresh = std::make_unique<SimulationHistory>();
        RecordedMessages said;
        RatingPanel started(model, *fresh, tables, said);
        const std::string error = modelErrorOf([&] { started.ReadRatingHistory(); });
        EXPECT_TRUE(error.starts_with("The rating history cannot be read: ")) << error;
        EXPECT_NE(error.find((folder.path() / "Data" / "PASTRATE.TXT").string() + ", line "),
                  std::string::npos)
            << error;
        EXPECT_EQ(error.find("/DATA/"), std::string::npos) << error;
        EXPECT_TRUE(
            error.ends_with(". It is left as it is, with every rating it keeps, and the ratings of new "
                            "runs are shown but not kept. Mend that file or move it out of the Data "
                            "folder, and start the program again, to keep new ratings."))
            << error;
        folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
        started.ProcessSimulation();
        EXPECT_EQ(said.shown, std::vector<std::string>{notKept()});
        said.answers = {true};
        EXPECT_TRUE(started.DelRecSBClick());
        EXPECT_EQ(historyBytes(), text);
    }
}

// A history file that cannot be written is told with what was and was not changed: after a run the
// rating is shown and not kept, and the run is still current (only the keeping failed, so nothing is
// raised that would stop the road after the run); the delete question then does not call it kept; a
// deletion that cannot be written deletes nothing, and says so.  The file is made unwritable by a
// folder standing in its place, which no user, the superuser included, can write a file over.
TEST_F(RatingPanelTest, AHistoryThatCannotBeWrittenSaysWhatWasAndWasNotChanged) {
    const std::filesystem::path file = folder.path() / "Data" / "PASTRATE.TXT";
    std::filesystem::create_directories(file);
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
    EXPECT_EQ(modelErrorOf([&] { panel.ProcessSimulation(); }), "no error");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].starts_with("Cannot write " + file.string())) << messages.shown[0];
    EXPECT_TRUE(messages.shown[0].ends_with(". The rating of \"House_3\" is shown, but it is not kept: the "
                                            "rating history stays as it was."))
        << messages.shown[0];
    EXPECT_EQ(panel.state().FileLabel, "House_3");
    EXPECT_EQ(panel.state().StarLabel, "9");
    EXPECT_EQ(history->SimulationRecordCount, 1);
    EXPECT_FALSE(panel.RecordKept(1));
    messages.answers = {false};
    EXPECT_FALSE(panel.DelRecSBClick());
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0], kUnkeptRunQuestion);

    // Once the history is written again the run is kept with it.
    std::filesystem::remove(file);
    messages.shown.clear();
    panel.ProcessSimulation();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(keptNames(), (std::vector<std::string>{"House_3", "House_3"}));
    panel.BackSBClick();
    messages.answers = {true};
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    const std::string refused = modelErrorOf([&] { panel.DelRecSBClick(); });
    EXPECT_TRUE(refused.starts_with("Cannot write " + file.string())) << refused;
    EXPECT_TRUE(
        refused.ends_with(". Nothing was deleted: the rating \"House_3\" and the rating history stay as "
                          "they were."))
        << refused;
    EXPECT_EQ(messages.questions[1],
              "Delete the kept rating \"House_3\", rating 2 of 2 (climat05.TXT, 30.0 "
              "MJ/m², 9 stars), from the rating history? The other kept ratings stay.");
    EXPECT_EQ(history->SimulationRecordCount, 2);
}

// A history the user has made read-only is not written, whoever runs the program (the superuser too:
// its mode is judged): the run is shown and said not kept, and the file keeps its bytes and its mode.
// A history that is replaced keeps its mode.
TEST_F(RatingPanelTest, ALockedHistoryIsNotWrittenAndAReplacedOneKeepsItsMode) {
    using std::filesystem::perms;
    const std::filesystem::path file = folder.path() / "Data" / "PASTRATE.TXT";
    addRecord("House_1", 2.0);
    WritePastRatings(*history, folder.path());
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
    const struct {
        const char* what;
        perms mode;
        bool kept;
    } cases[] = {
        {"0444", perms::owner_read | perms::group_read | perms::others_read, false},
        {"0400", perms::owner_read, false},
        {"0640", perms::owner_read | perms::owner_write | perms::group_read, true},
        {"0460, writable by its group", perms::owner_read | perms::group_read | perms::group_write, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::permissions(file, c.mode);
        const std::string before = historyBytes();
        messages.shown.clear();
        panel.ProcessSimulation();
        EXPECT_EQ(panel.state().FileLabel, "House_3") << "the run is shown";
        EXPECT_EQ(std::filesystem::status(file).permissions(), c.mode);
        if (c.kept) {
            EXPECT_TRUE(messages.shown.empty());
            // The file holds every rating the history holds, the runs it could not keep before included.
            EXPECT_EQ(keptNames().size(), static_cast<std::size_t>(history->SimulationRecordCount));
            EXPECT_EQ(keptNames().front(), "House_3");
            continue;
        }
        EXPECT_EQ(historyBytes(), before);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0],
                  "Cannot write " + file.string() +
                      ": the file is read-only. The rating of \"House_3\" is shown, but it "
                      "is not kept: the rating history stays as it was.");
        EXPECT_FALSE(panel.RecordKept(1));
    }
    // Deleting a rating from a locked history deletes nothing.
    std::filesystem::permissions(file, perms::owner_read);
    const std::string before = historyBytes();
    const int count = history->SimulationRecordCount;
    messages.answers = {true};
    EXPECT_EQ(modelErrorOf([&] { panel.DelRecSBClick(); }),
              "Cannot write " + file.string() +
                  ": the file is read-only. Nothing was deleted: the rating \"House_3\" and the rating "
                  "history stay as they were.");
    EXPECT_EQ(historyBytes(), before);
    EXPECT_EQ(history->SimulationRecordCount, count);
}

// The history is named as it is spelt on disk, wherever a message names it: a file that cannot be read
// at start-up, spelt in small letters, is named so when a run is shown and not kept.
TEST_F(RatingPanelTest, TheHistoryIsNamedAsItIsSpeltOnDisk) {
    addRecord("House_1", 2.0);
    WritePastRatings(*history, folder.path());
    std::string damaged = historyBytes();
    damaged.replace(0, 1, "x");
    std::filesystem::remove(folder.path() / "Data" / "PASTRATE.TXT");
    folder.write("Data/pastrate.txt", damaged);
    const std::string onDisk = (folder.path() / "Data" / "pastrate.txt").string();

    auto fresh = std::make_unique<SimulationHistory>();
    RatingPanel started(model, *fresh, tables, messages);
    const std::string error = modelErrorOf([&] { started.ReadRatingHistory(); });
    EXPECT_NE(error.find(onDisk + ", line 1"), std::string::npos) << error;
    folder.write("ENERGY.TXT", energyFile({energyRow(6, 1, 1, {2400.0, 0.0, 0.0})}));
    started.ProcessSimulation();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "The rating history " + onDisk +
                                     " could not be read at start-up and is left as it is, with every rating "
                                     "it keeps, so this rating is not kept. Mend that file or move it out of "
                                     "the Data folder, and start the program again, to keep new ratings.");
    EXPECT_EQ(messages.shown[0].find("PASTRATE"), std::string::npos);
}

} // namespace
