// The pass that brings the drawn house into the state the engine input writer expects, before every
// run, before the input file is shown and before the building details report.  It changes the model
// in place: it removes what cannot be simulated (internal walls that leave their zone, zones of zero
// floor area, levels without zones, stairwells that two zones cannot share) and recomputes every
// derived plan value (walls, neighbours, directions, eaves depths, floor areas, shared floor areas,
// stairwell void areas and doors mirrored between zones).
#pragma once

#include "modeller/model/house_model.h"
#include "modeller/model/plan_view.h"
#include "modeller/model/wall_values.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// What the pass asks and tells the user: the one question it may ask, about stairwells, which the
// main window shows with Yes and No buttons, and the windows it had to delete, which it shows in an
// information box.  Tests answer and record.
class StairwellQuestion {
  public:
    virtual ~StairwellQuestion() = default;
    // True for Yes.
    virtual bool ConfirmStairwellDeletion(const std::string& text) = 0;
    virtual void ReportDeletedWindows(const std::string& text) = 0;
    // How far a step of the pass that can take long has got: `done` of `total`, and a last call with
    // `done` equal to `total` when it ends.  A caller without a screen shows nothing.
    virtual void ShowProgress(const std::string& text, int done, int total) {
        (void)text, (void)done, (void)total;
    }
};

namespace presimulation_text {
inline constexpr std::string_view kStairwellCannotBeShared = " can not share a specified stairwell.";
inline constexpr std::string_view kStairwellsWillBeDeleted =
    " All stairwells to these zones will be deleted if you procede. Do you wish to procede?";
inline constexpr std::string_view kDeletingInternalWall = "Deleting Internal wall ";
inline constexpr std::string_view kWorkingOutSharedFloors = "Working out the floor areas the levels share";
inline constexpr std::string_view kWindowsOnSharedWallsDeleted =
    "Windows cannot stand on a wall between two zones. These windows were deleted:";
} // namespace presimulation_text

// "Zone 4 and Zone 1 can not share a specified stairwell. All stairwells to these zones ..."
std::string StairwellQuestionText(int upperZone, int lowerZone);

// "Windows cannot stand on ...:" and a line for each window, such as
// "Window 1 of Wall 3 of Zone 1 (Living), 1.20 m wide" (walls counted from 1).
std::string DeletedWindowsText(const HouseModel& model, const std::vector<RemovedWindow>& windows);

// Works out the walls of every level again, splitting a wall where another zone meets part of it, and
// deletes the windows left on walls between two zones.  Returns those windows named by the wall and
// number the user knew before the split.
std::vector<RemovedWindow> SplitWallsAndDeleteSharedWindows(HouseModel& model, PlanView& view);

// The whole pass.  Windows on walls between two zones of the current level are deleted and reported;
// the working out of the floor areas the levels share, which takes seconds on a big plan of several
// levels, shows its progress.
// Returns RunCancelled: true when the user declined to delete stairwells; the pass
// has then run to its end all the same and its changes stay.
[[nodiscard]] bool ScratchCalcs(HouseModel& model, PlanView& view, StairwellQuestion& question);

// A copy of the house brought through the whole pass without a screen and without asking: a stairwell
// that two zones cannot share is kept, and nothing is told.  What the checks before a run judge, for a
// caller that must leave the house itself as it is.
std::unique_ptr<HouseModel> PassedHouse(const HouseModel& model);

// The pass on a copy of the house, for a command that changes the house only when it goes ahead with
// what the pass leaves (a run), and leaves it as it was when it stops (a fault, a No to the stairwell
// question, a card file that cannot be written) or only shows what the pass leaves (the input file).
// The stairwell question is asked as the pass comes to it, for its answer decides what the pass
// leaves; everything else the pass would tell the user or the plan on the screen (a beep, a status
// text, the windows it deleted, the zones, nodes and levels it removed) waits for HandOver.
class PassOnACopy {
  public:
    PassOnACopy(const HouseModel& model, StairwellQuestion& question);
    // True when the user declined to delete stairwells.
    bool RunCancelled() const { return runCancelled_; }
    // The house as the pass leaves it.
    HouseModel& House() { return *house_; }
    // The house takes the copy, and the plan and the user are told what the pass did to it.
    void HandOver(HouseModel& model, PlanView& view, StairwellQuestion& question);

  private:
    // What the pass asked of the plan, in order: a beep, a status text.
    struct Told {
        bool beep = false;
        std::string status;
    };
    class HeldPlan : public PlanView {
      public:
        void DrawAllOnCurrentLevel() override {}
        void RestoreAll() override {}
        void DeselectAll() override { renumbered = true; }
        void Beep() override { told.push_back({true, {}}); }
        void ShowStatus(const std::string& text) override { told.push_back({false, text}); }
        void NodeDestroyed(int, int) override { renumbered = true; }
        void ZoneDiscarded(int zone) override { discarded.push_back(zone); }
        void ToggleLevelOutlines() override {}
        void ShowLevelOne() override { levelOne = true; }

        std::vector<Told> told;
        std::vector<int> discarded; // the zones removed, each numbered as it was when it went
        bool renumbered = false;    // nodes went, or the selection was cleared
        bool levelOne = false;      // levels went, and level 1 is shown
    };
    class HeldQuestion : public StairwellQuestion {
      public:
        explicit HeldQuestion(StairwellQuestion& asked) : asked_(asked) {}
        bool ConfirmStairwellDeletion(const std::string& text) override {
            return asked_.ConfirmStairwellDeletion(text);
        }
        void ReportDeletedWindows(const std::string& text) override { deletedWindows = text; }
        void ShowProgress(const std::string& text, int done, int total) override {
            asked_.ShowProgress(text, done, total);
        }

        std::string deletedWindows;

      private:
        StairwellQuestion& asked_;
    };

    std::unique_ptr<HouseModel> house_;
    HeldPlan plan_;
    HeldQuestion question_;
    bool runCancelled_ = false;
};

// Removes every internal wall with an end neither on nor inside its own zone, with a beep and
// "Deleting Internal wall n of Zone z" in the status bar for each.
void DeleteUnwantedIntWall(HouseModel& model, PlanView& view);

// Eaves depths (m) of the walls, windows and doors of the level: the distance from the wall's
// midpoint (the opening's point, placed from its position at the current scale) along the outward
// normal to the nearest edge of the level's eaves outline crossed within 20 m; a window's second
// eaves width when it has one.  A wall's normal that lies exactly along the plan's x axis is first
// turned a little off it, and kept so in its PlanAzimuth (PlanAzimuthOffAxis).
// PlanAzimuth 90 becomes 89.9 and 270 becomes 269.9; every other direction stays.
double PlanAzimuthOffAxis(double planAzimuth);
// The direction the plan gives a wall whose PlanAzimuth the eaves pass turned off the axis.
double PlanAzimuthOnAxis(double planAzimuth);
void CalcEaves(HouseModel& model, int level);

// Deletes every level that holds no zone, top down, and makes level 1 current.  The last level stays.
void DeleteUntiedLevels(HouseModel& model, PlanView& view);

// Asks about every pair of zones whose stairwells down are larger than the floor area they share, or
// of which one cannot be laid out inside the plan they share; Yes removes the stairwells of both
// zones.  Returns RunCancelled: true when any answer was No.
[[nodiscard]] bool UnwantedStairs(HouseModel& model, StairwellQuestion& question);

// UnwantedStairs, then the stairwell and void area (m2) between every two zones into VoidArea.
// Returns RunCancelled.
[[nodiscard]] bool AllocateVoidArea(HouseModel& model, StairwellQuestion& question);

// Mirrors every door of a wall between two zones into the matching wall of the neighbouring zone
// (InterzoneDoors).  A door position is mirrored once, so a door that both zones hold is not doubled.
void CalculateOpenings(HouseModel& model);

} // namespace pelmora
