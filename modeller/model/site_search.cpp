/*
 * Runs the handlers of the two site-search dialogs. The shared base reads a postcode's climate
 * zones into the display, picks a zone by radio item and copies the found place into the model on
 * OK. PostcodeSearch lists the localities of a typed postcode, and NameSearch lists the postcodes
 * of a typed name. FormShow must run first: startShowing resets found_ and chosen_ and sets
 * FirstChange, so the first edit change reproduces the current site, and each later change or
 * click sets chosen_. found_ holds the place OK would take, and chooseZone keeps its ClimateZone
 * in step with the radio item.
 */
#include "modeller/model/site_search.h"

#include "common/text_values.h"
#include "modeller/model/project_details.h"

#include <algorithm>
#include <limits>

namespace pelmora {

// ---- Shared --------------------------------------------------------------------------------------

void SiteSearch::readZoneNames() {
    names_ = ReadClimateZoneNames(model_.RootDir);
}

bool SiteSearch::readClimate(int postcode) {
    climate_ = ReadPostcodeClimate(model_.RootDir, postcode);
    // All three labels are cleared so that a postcode with fewer zones leaves no climate file of
    // an earlier postcode showing.
    display_.ClimLabels = {};
    if (climate_.ZoneCount == 0) {
        display_.ClimLabels[0] = kNoClimateZone;
        return false;
    }
    for (int i = 0; i < climate_.ZoneCount; ++i)
        display_.ClimLabels[static_cast<std::size_t>(i)] =
            ClimateFileNameOf(climate_.Zones[static_cast<std::size_t>(i)]);
    return true;
}

void SiteSearch::showPosition() {
    display_.LatLabel = SiteDegrees(climate_.Latitude, false);
    display_.LongLabel = SiteDegrees(climate_.Longitude, false);
}

void SiteSearch::startSearch() {
    found_.reset();
    climate_ = PostcodeClimate{};
    // The first change after showing only reproduces the site, so chosen_ stays false and OK with
    // nothing else done keeps the site.
    if (!FirstChange) chosen_ = true;
}

void SiteSearch::startShowing() {
    readZoneNames();
    found_.reset();
    chosen_ = false;
    FirstChange = true;
}

void SiteSearch::selectZone() {
    int item = 0;
    // Only the first change looks for the site's own zone, and a site zone of 0 skips the search;
    // later changes start at item 0.
    if (FirstChange && model_.ClimateZone != 0)
        for (int i = 0; i < climate_.ZoneCount; ++i)
            if (climate_.Zones[static_cast<std::size_t>(i)] == model_.ClimateZone) item = i;
    chooseZone(item);
}

void SiteSearch::ClFileRGClick(int item) {
    chosen_ = true;
    chooseZone(item);
}

void SiteSearch::chooseZone(int item) {
    // Maps the radio item onto a zone that exists. With one zone any item becomes 0. With two
    // zones item 2 becomes 0 and item 1 stays. With three zones item 5 is clamped to 2.
    switch (climate_.ZoneCount) {
    case 0:
        // Nothing to choose.
        display_.ClFileRG = -1;
        display_.ClimNameLabel.clear();
        return;
    case 1:
        item = 0;
        break;
    case 2:
        // The third item has no zone: it falls back to the first.
        if (item != 1) item = 0;
        break;
    default:
        item = std::clamp(item, 0, 2);
        break;
    }
    display_.ClFileRG = item;
    const int zone = climate_.Zones[static_cast<std::size_t>(item)];
    // Without a place found, the zone name is still shown but nothing takes the zone.
    if (found_) found_->ClimateZone = zone;
    display_.ClimNameLabel = names_(zone);
}

bool SiteSearch::OKSBClick() {
    if (!chosen_) return true;
    if (!found_) return false;
    const FoundSite& site = *found_;
    // Both states are read before the model's postcode is overwritten below, since stateBefore
    // needs the old postcode.
    const int stateBefore = StateIndexOf(ReadPostcodeState(model_.RootDir, model_.Postcode));
    const int stateFound = StateIndexOf(ReadPostcodeState(model_.RootDir, site.Postcode));
    model_.LocationName = site.LocationName;
    model_.Postcode = site.Postcode;
    model_.Longitude = site.Longitude;
    model_.Latitude = site.Latitude;
    SetClimateZone(model_, site.ClimateZone);
    model_.StateIndex = StateAfterSiteChange(model_.StateIndex, stateBefore, stateFound);
    return true;
}

// ---- By postcode ---------------------------------------------------------------------------------

std::string PostcodeSearch::FormShow() {
    // startShowing must run before PCEditChange so that FirstChange is set and the search selects
    // the site's locality and zone.
    startShowing();
    const std::string text = PostcodeText(model_.Postcode);
    PCEditChange(text);
    // Showing the dialog made the first change, even when there was no postcode to search for.
    FirstChange = false;
    return text;
}

std::string PostcodeSearch::NotFoundText() const {
    return "No place with a climate zone has been found for the postcode \"" + typed_ +
           "\". Type a postcode that is listed, or press Cancel to keep the site.";
}

// Each change clears the whole display first, so text that finds nothing leaves only "None" in the
// first zone label and an empty list.
void PostcodeSearch::PCEditChange(std::string_view text) {
    startSearch();
    typed_ = std::string(text);
    display_.LatLabel.clear();
    display_.LongLabel.clear();
    display_.ClimLabels = {};
    display_.ClimNameLabel.clear();
    display_.ClFileRG = -1;
    display_.ListBox1.clear();
    display_.ListIndex = -1;
    display_.ClimLabels[0] = kNoClimateZone;

    // Text that is not a postcode (an empty box included) finds nothing.
    const auto typed = common::parseInteger(text);
    // Negative and over-large numbers are refused before the cast below; "-5" or "99999999999"
    // find nothing.
    if (!typed || *typed < 0 || *typed > std::numeric_limits<std::int32_t>::max()) return;
    const int postcode = static_cast<int>(*typed);
    std::vector<std::string> localities = ReadPostcodeLocalities(model_.RootDir, postcode);
    // With no climate zone, chooseZone(0) sets ClFileRG to -1 and clears the zone name. found_
    // stays empty, so OK after a choice returns false.
    if (!readClimate(postcode)) {
        FirstChange = false;
        chooseZone(0);
        return;
    }

    showPosition();
    display_.ListBox1 = std::move(localities);
    // A postcode is a place only with a locality to name it.
    if (!display_.ListBox1.empty()) {
        // The zone starts at 0 and is filled by selectZone through chooseZone below.
        FoundSite site{display_.ListBox1.front(), postcode, climate_.Longitude, climate_.Latitude, 0};
        display_.ListIndex = 0;
        // On the first change the site's name is selected when the list holds it; otherwise the
        // first locality stays selected.
        if (FirstChange) {
            const auto same =
                std::find(display_.ListBox1.begin(), display_.ListBox1.end(), model_.LocationName);
            if (same != display_.ListBox1.end())
                display_.ListIndex = static_cast<int>(same - display_.ListBox1.begin());
            // The site shown again keeps its own name, listed or not.
            site.LocationName = model_.LocationName;
        }
        found_ = site;
    }
    // This runs even when no locality was listed, so the zone labels show while found_ stays
    // empty.
    selectZone();
    FirstChange = false;
}

void PostcodeSearch::ListBox1Click(int index) {
    // An index outside the list is ignored and leaves chosen_ as it was.
    if (index < 0 || index >= static_cast<int>(display_.ListBox1.size())) return;
    chosen_ = true;
    display_.ListIndex = index;
    // Only the name changes; the postcode, position and zone stay those of the typed postcode.
    if (found_) found_->LocationName = display_.ListBox1[static_cast<std::size_t>(index)];
}

// ---- By locality name ----------------------------------------------------------------------------

std::string NameSearch::FormShow() {
    // FirstChange needs no clearing here, because LocationEditChange clears it on every path.
    startShowing();
    const std::string text = model_.LocationName;
    LocationEditChange(text);
    return text;
}

std::string NameSearch::NotFoundText() const {
    return "No place with a climate zone has been found for the name \"" + typed_ +
           "\". Type a locality as it is listed, or press Cancel to keep the site.";
}

void NameSearch::Initial() {
    display_.LatLabel.clear();
    display_.LongLabel.clear();
    display_.ClimLabels = {};
    display_.ClimNameLabel.clear();
    display_.PCLabel.clear();
    display_.ClFileRG = -1;
}

void NameSearch::Final(int postcode) {
    // The zone name is shown only for a place with zones; otherwise it stays as Initial or
    // ListBox1Click cleared it.
    if (climate_.ZoneCount > 0 && found_) display_.ClimNameLabel = names_(found_->ClimateZone);
    display_.PCLabel = PostcodeText(postcode);
}

void NameSearch::LocationEditChange(std::string_view text) {
    startSearch();
    typed_ = std::string(text);
    Initial();
    display_.ListBox1.clear();
    display_.ListIndex = -1;
    postcodes_.clear();

    std::vector<int> found = FindPostcodesByName(model_.RootDir, text);
    if (!found.empty()) {
        int index = 0;
        // On the first change the site's postcode is selected when listed. If the site's postcode
        // is at found[2], index becomes 2; otherwise it is entry 0.
        if (FirstChange) {
            const auto same = std::find(found.begin(), found.end(), model_.Postcode);
            if (same != found.end()) index = static_cast<int>(same - found.begin());
        }
        postcodes_ = std::move(found);
        for (int postcode : postcodes_) display_.ListBox1.push_back(std::to_string(postcode));
        display_.ListIndex = index;
        // A zone is selected only when the postcode has zones, but Final still shows the postcode
        // either way.
        if (RefreshValues(index)) selectZone();
        Final(postcodes_[static_cast<std::size_t>(index)]);
    }
    FirstChange = false;
}

void NameSearch::ListBox1Click(int index) {
    if (index < 0 || index >= static_cast<int>(postcodes_.size())) return;
    chosen_ = true;
    // Clearing found_ first means a clicked postcode without zones leaves no place for OK to take.
    found_.reset();
    display_.LatLabel.clear();
    display_.LongLabel.clear();
    display_.ClimNameLabel.clear();
    display_.ListIndex = index;
    RefreshValues(index);
    // chooseZone(0) is called rather than selectZone, so a click always starts at the first zone
    // and never restores the site's zone.
    chooseZone(0);
    Final(postcodes_[static_cast<std::size_t>(index)]);
}

bool NameSearch::RefreshValues(int index) {
    const int postcode = postcodes_[static_cast<std::size_t>(index)];
    if (!readClimate(postcode)) return false;
    showPosition();
    // The place takes the typed text as its location name, since this search lists no localities.
    found_ = FoundSite{typed_, postcode, climate_.Longitude, climate_.Latitude, 0};
    return true;
}

} // namespace pelmora
