/*
 * Keeps an upper zone's down-list and each lower zone's up-list in step while the stairs dialog
 * edits one opening at a time through the working copy Work. SetValues starts on the current zone
 * and adds a new opening when insert mode is set. ChangeStairs loads the opening CurrentStair
 * names and fixes AvailableStairArea from it. SaveStairs, RemoveShown and mirrorEntry pair each
 * down entry with the up entry that has the upper zone and the same StairId. The lists are
 * 1-based, and each zone's count marks their end.
 */
#include "modeller/plan/stair_openings.h"

#include "common/rounding.h"
#include "modeller/model/element_fit.h"
#include "modeller/platform/box_limits.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

double area(const TStairRec& stair) {
    // Dividing mm by mm by 1e6 gives m², so 1000 by 900 gives 0.9.
    return stair.Length * stair.Width / 1.0e6; // m2
}

// The area (m2) of the upper zone's openings into the lower zone.
double takenArea(const HouseModel& model, int upper, int lower) {
    double taken = 0.0; // m2
    // Counts every opening of `upper` into `lower`, including the one shown.
    for (int i = 1; i <= model.Zones(upper).StairDownCount; ++i)
        if (model.StairsDown(upper, i).Zone == lower) taken += area(model.StairsDown(upper, i));
    return taken;
}

std::string millimetres(double mm) {
    return common::fixedText(mm, 0, 0);
}

} // namespace

std::optional<std::pair<double, double>> StairOpenings::newOpeningSize(int lower) const {
    const int upper = selection_.CurrentZone;
    // This is what the two zones share less what the upper zone's openings into `lower` already
    // take, worked out before the new opening exists.
    const double available = model_.CommonFloorArea(upper, lower) - takenArea(model_, upper, lower); // m2
    const double least = platform::LimitsOf(platform::Box::StairSide).min;                           // mm
    const TNewZoneOptions& options = model_.NewZoneOptions;
    // Scales both default sides by k, floors them to whole mm and keeps each at or above the box
    // minimum. At k = 0 both sides are that minimum.
    const auto sized = [&](double k) {
        return std::pair{std::max(least, std::floor(k * options.DefStairLength)),
                         std::max(least, std::floor(k * options.DefStairWidth))};
    };
    const auto fits = [&](std::pair<double, double> size) {
        return size.first * size.second / 1.0e6 <= available + 1e-9 &&
               StairwellFits(model_, upper, lower, size.first, size.second);
    };
    const std::pair<double, double> wanted{options.DefStairLength, options.DefStairWidth};
    if (fits(wanted)) return wanted;
    // When even the smallest opening fails to fit, there is none to add.
    if (!fits(sized(0.0))) return std::nullopt;
    // The largest share of the new-stairwell size that fits: fits(sized(low)) always holds.
    double low = 0.0, high = 1.0;
    // Runs 24 halvings of [0, 1]. Ignoring layout, take defaults of 1000 by 2000 mm and 1.0 m²
    // available: k = 0.7 gives 700 by 1400 (0.98 m²) and fits, and the search settles near 0.707,
    // about 707 by 1414 mm.
    for (int i = 0; i < 24; ++i) {
        const double middle = (low + high) / 2.0;
        (fits(sized(middle)) ? low : high) = middle;
    }
    return sized(low);
}

StairOpenings::Start StairOpenings::SetValues() {
    const int upper = selection_.CurrentZone;
    Start start;
    if (selection_.InsertStairMode) {
        // The flag is cleared first so the add is tried only once; each refusal below falls
        // through to loading the zone's first opening.
        selection_.InsertStairMode = false;
        const int lower = selection_.OtherZone;
        if (lower < 1 || lower > model_.ZoneCount || lower == upper) {
            // No zone below to open into: nothing to add.
        } else if (model_.Zones(upper).StairDownCount >= kMaxStairsDown) {
            start.Message = limit_text::kStairsDown;
        } else if (model_.Zones(lower).StairUpCount >= kMaxStairsUp) {
            start.Message = limit_text::kStairsUp;
        } else if (const auto size = newOpeningSize(lower); !size) {
            start.Message = "No stairwell or void fits where Zone " + std::to_string(upper) +
                            " lies over Zone " + std::to_string(lower) + ".";
        } else {
            const AddResult down = model_.AddStairDown(upper);
            const AddResult up = model_.AddStairUp(lower);
            // Both new entries take this next id, which is how mirrorEntry later pairs them.
            ++model_.LastStairId;
            selection_.CurrentStair = down.index;
            selection_.CurrentStairUp = up.index;
            const TNewZoneOptions& options = model_.NewZoneOptions;
            if (*size != std::pair{options.DefStairLength, options.DefStairWidth}) {
                std::string told =
                    StairwellDoesNotFit(upper, lower, options.DefStairLength, options.DefStairWidth);
                told.pop_back(); // its full stop
                start.Message = told + ": the new one is " + millimetres(size->first) + " mm long and " +
                                millimetres(size->second) + " mm wide.";
            }
            // The new opening is written to both lists before computeAvailableArea, which counts
            // it through takenArea and then adds it back.
            Work = {size->first, size->second, lower, model_.LastStairId};
            model_.StairsDown(upper, down.index) = Work;
            // The mirror's Zone is the upper zone, not the lower one.
            model_.StairsUp(lower, up.index) = {Work.Length, Work.Width, upper, Work.StairId};
            computeAvailableArea();
            start.Shown = true;
            return start;
        }
    }
    // With no opening in the zone, Shown stays false.
    if (model_.Zones(upper).StairDownCount == 0) return start;
    selection_.CurrentStair = 1;
    ChangeStairs();
    start.Shown = true;
    return start;
}

void StairOpenings::ChangeStairs() {
    Work = model_.StairsDown(selection_.CurrentZone, selection_.CurrentStair);
    selection_.OtherZone = Work.Zone;
    computeAvailableArea();
}

void StairOpenings::computeAvailableArea() {
    // takenArea counts Work's stored entry, so its own area is added back. With 6 m² common and
    // 2.5 m² taken, 1.2 m² of it this opening's, 4.7 m² are available to it.
    AvailableStairArea = CommonArea() - takenArea(model_, selection_.CurrentZone, Work.Zone) + area(Work);
}

bool StairOpenings::LaidOut(double length, double width) const {
    // An out-of-range lower zone never lays out.
    return lowerZoneValid() && StairwellFits(model_, selection_.CurrentZone, Work.Zone, length, width);
}

double StairOpenings::CommonArea() const {
    return lowerZoneValid() ? model_.CommonFloorArea(selection_.CurrentZone, Work.Zone) : 0.0;
}

int StairOpenings::mirrorEntry(bool sameSize) const {
    if (!lowerZoneValid()) return 0;
    const int upper = selection_.CurrentZone;
    // Matches on the upper zone and StairId, and with `sameSize` also on equal length and width.
    // Returns the 1-based entry, or 0 when nothing matches.
    for (int k = 1; k <= model_.Zones(Work.Zone).StairUpCount; ++k) {
        const TStairRec& up = model_.StairsUp(Work.Zone, k);
        if (up.Zone != upper || up.StairId != Work.StairId) continue;
        if (sameSize && (up.Length != Work.Length || up.Width != Work.Width)) continue;
        return k;
    }
    return 0;
}

void StairOpenings::SaveStairs() {
    const int upper = selection_.CurrentZone;
    // After every stairwell was removed the opening shown no longer exists.
    if (selection_.CurrentStair < 1 || selection_.CurrentStair > model_.Zones(upper).StairDownCount) return;
    model_.StairsDown(upper, selection_.CurrentStair) = Work;
    // An opening without its mirror (a hand-edited house file) changes only its own entry.
    if (const int k = mirrorEntry(false))
        model_.StairsUp(Work.Zone, k) = {Work.Length, Work.Width, upper, Work.StairId};
}

bool StairOpenings::RemoveShown() {
    const int upper = selection_.CurrentZone;
    TZoneRec& zone = model_.Zones(upper);
    const int shown = selection_.CurrentStair;
    // With CurrentStair out of range nothing is removed, and true is returned only when the zone
    // is already empty.
    if (shown < 1 || shown > zone.StairDownCount) return zone.StairDownCount == 0;
    // Here the mirror must also match in size. The entries after it shift down one place before
    // the count drops.
    if (const int k = mirrorEntry(true)) {
        TZoneRec& lower = model_.Zones(Work.Zone);
        for (int i = k; i < lower.StairUpCount; ++i)
            model_.StairsUp(Work.Zone, i) = model_.StairsUp(Work.Zone, i + 1);
        --lower.StairUpCount;
    }
    // The down-list then closes over the removed entry the same way.
    for (int i = shown; i < zone.StairDownCount; ++i)
        model_.StairsDown(upper, i) = model_.StairsDown(upper, i + 1);
    --zone.StairDownCount;
    if (zone.StairDownCount == 0) return true;
    // When openings remain, the first is loaded as the one shown.
    selection_.CurrentStair = 1;
    ChangeStairs();
    return false;
}

std::vector<int> StairOpenings::OtherUpperZones() const {
    std::vector<int> zones;
    for (int z = 1; z <= model_.ZoneCount; ++z)
        if (z != selection_.CurrentZone && model_.Zones(z).StairDownCount > 0) zones.push_back(z);
    return zones;
}

void StairOpenings::RemoveAll() {
    for (int z = 1; z <= model_.ZoneCount; ++z) {
        // Only the counts are zeroed: the entries stay stored beyond them, and LastStairId is left
        // as it is.
        model_.Zones(z).StairDownCount = 0;
        model_.Zones(z).StairUpCount = 0;
    }
}

} // namespace pelmora
