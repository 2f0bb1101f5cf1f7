/*
 * Turns the recorded reference-house runs into the star-band and area-correction tables, checks
 * them as the modeller reads them, and only then replaces the output files. writeTables reads the
 * runs with readRuns and puts each climate's runs into climateHouses order with housesOfClimate.
 * It then takes star limits from the poor, typical and well houses at the reference area, and an
 * area-correction fit from the typical house at the fitted sizes. Both tables are written to a
 * scratch folder, read back into RatingTables, and checked climate by climate with checkClimate.
 * The returned checks summarise what the tables give the typical house.
 */
#include "data/ratings/calibration_tables.h"

#include "modeller/model/model_error.h"
#include "modeller/results/simulation_records.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace calibration {

namespace {

std::string climateText(int climate) {
    return "climate " + std::to_string(climate);
}

// For example, house "typical" at 150 m2 gives "typical house of 150 m2".
std::string houseText(const HouseRun& house) {
    char text[64];
    std::snprintf(text, sizeof text, "%s house of %g m2", house.house.c_str(), house.nominalArea);
    return text;
}

std::string starsText(double stars) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", stars);
    return text;
}

// Creates missing parent folders and tests the stream after close, so a failed final flush still
// throws.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + file.string());
}

// A record of a run as the modeller keeps it, rated as it rates it.
struct Rated {
    double stars;    // on the record's total
    double adjusted; // area-adjusted, from the figures the rating history keeps
};
// Rates a total as the modeller does: raw stars from the total, then adjusted stars from a
// StarType record holding the climate, area, total and those stars.
Rated rated(const pelmora::RatingTables& tables, int climate, double area, double total) {
    auto record = std::make_unique<pelmora::StarType>();
    record->Climate = climate;
    record->Area = area;
    record->Total = total;
    record->Stars = pelmora::StarRating(tables, climate, area, total);
    return {record->Stars, pelmora::AdjustedStarRating(tables, *record)};
}

// The checks of the tables as the modeller read them back, for one climate whose runs are `houses`
// (in the order of climateHouses()).
ClimateCheck checkClimate(const pelmora::RatingTables& tables, int climate,
                          const std::vector<RecordedRun>& houses) {
    const auto fail = [&](const std::string& what) {
        throw std::runtime_error(climateText(climate) + ": " + what);
    };
    // An exact comparison is possible because the correction is written with 17 significant
    // digits, which read back to the same double.
    if (pelmora::AreaCorrection(tables, climate, kReferenceArea) != 1.0)
        fail("the area correction as read back is not exactly 1 at the reference area");

    // The star ratings the three reference houses define, keyed by the house names used in the
    // runs.
    const std::map<std::string, double> defines{
        {"poor", kPoorStars}, {"typical", kTypicalStars}, {"well", kWellStars}};
    const std::vector<HouseRun> plan = climateHouses();
    double typicalAtReference = 0.0; // MJ/m2
    double typicalStars = 0.0;       // adjusted, at the reference area
    // Only houses at the reference area are checked here. Each must rate exactly its defined
    // stars, raw and adjusted, even at the largest total its rounded record allows.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].nominalArea != kReferenceArea) continue;
        const RecordedRun& run = houses[i];
        // The largest energy the record may stand for: its last digit rounded down.
        const double worst = (run.perArea + kRecordedHalfDigit) * run.area; // MJ
        const Rated r = rated(tables, climate, run.area, worst);
        const double stars = defines.at(run.house);
        if (r.stars != stars || r.adjusted != stars)
            fail("the " + houseText(plan[i]) + " rates " + starsText(r.stars) + " stars, adjusted " +
                 starsText(r.adjusted) + ", not the " + starsText(stars) + " it defines");
        // The typical house's energy per m2 is the base of every departure below, and its adjusted
        // stars are the baseline that the fitted sizes are held to.
        if (run.house == "typical") {
            typicalAtReference = run.perArea;
            typicalStars = r.adjusted;
        }
    }

    ClimateCheck check;
    // The range starts at the reference house's stars, so it always includes the reference area.
    check.smallestFittedStars = check.largestFittedStars = typicalStars;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].nominalArea == kReferenceArea) continue;
        const RecordedRun& run = houses[i];
        // Sized houses are rated on their recorded total, not on the rounded-up worst case.
        const double adjusted = rated(tables, climate, run.area, run.perArea * run.area).adjusted;
        // Zero when the correction matches the run exactly. For example, energy per m2 10% above
        // the reference with a correction of 1.1 gives ln 1.1 − ln 1.1 = 0.
        const double departure = std::log(run.perArea / typicalAtReference) -
                                 std::log(pelmora::AreaCorrection(tables, climate, run.area));
        const bool fitted = plan[i].nominalArea >= kSmallestArea && plan[i].nominalArea <= kLargestArea;
        // Held sizes outside the fitted range are only recorded, keyed by nominal area, and never
        // fail the check.
        if (!fitted) {
            check.heldStars[plan[i].nominalArea] = adjusted;
            check.heldDeparture[plan[i].nominalArea] = departure;
            continue;
        }
        // Every fitted size must rate within one star step of the typical house's adjusted stars
        // at the reference area.
        if (std::abs(adjusted - typicalStars) > pelmora::kStarStep)
            fail("the " + houseText(plan[i]) + " rates " + starsText(adjusted) + " stars adjusted, against " +
                 starsText(typicalStars) + " at the reference area");
        check.smallestFittedStars = std::min(check.smallestFittedStars, adjusted);
        check.largestFittedStars = std::max(check.largestFittedStars, adjusted);
        check.largestFittedDeparture = std::max(check.largestFittedDeparture, std::abs(departure));
    }
    return check;
}

} // namespace

// Order matters: writeTables takes h[0], h[1] and h[2] as the poor, typical and well houses at the
// reference area, and checkClimate matches runs to this plan by index.
std::vector<HouseRun> climateHouses() {
    std::vector<HouseRun> houses{
        {"poor", kReferenceArea}, {"typical", kReferenceArea}, {"well", kReferenceArea}};
    for (double area : kFittedAreas) houses.push_back({"typical", area});
    for (double area : kHeldAreas) houses.push_back({"typical", area});
    return houses;
}

// Fixed-width columns for reading by eye; readRuns splits on whitespace, so the widths do not
// matter when reading back.
std::string runLine(const RecordedRun& run) {
    char line[96];
    std::snprintf(line, sizeof line, "%2d %-8s %7.2f %10.*f", run.climate, run.house.c_str(), run.area,
                  kRecordedDecimals, run.perArea);
    return line;
}

std::vector<RecordedRun> readRuns(const std::filesystem::path& runsFile) {
    std::ifstream in(runsFile);
    if (!in) throw std::runtime_error("Cannot read " + runsFile.string());
    std::vector<RecordedRun> runs;
    std::string line;
    // Line numbers count every line, skipped ones included, so messages point at the file's own
    // lines. Blank lines, lines starting with '#' and a lone "\r" are skipped.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#' || line == "\r") continue;
        std::istringstream fields(line);
        RecordedRun run;
        std::string rest;
        // A run needs exactly four fields, with a finite, positive area and energy; a fifth field
        // rejects the line. The climate range is checked by writeTables.
        if (!(fields >> run.climate >> run.house >> run.area >> run.perArea) || (fields >> rest) ||
            !(std::isfinite(run.area) && run.area > 0.0 && std::isfinite(run.perArea) && run.perArea > 0.0))
            throw std::runtime_error(runsFile.string() + " line " + std::to_string(number) +
                                     " is not a run: " + line);
        runs.push_back(run);
    }
    return runs;
}

// How far a house's rating area may lie from the area it was drawn for: 1 m2, or a thousandth of the
// area for the largest houses.  The sizes lie 3 m2 apart where they are closest.
bool drawnFor(double area, double nominalArea) {
    // For example, a nominal 150 m2 allows 149 to 151, and a nominal 2000 m2 allows 1998 to 2002.
    return std::abs(area - nominalArea) <= std::max(1.0, 1e-3 * nominalArea);
}

// Places each of the climate's runs into the plan slot it matches by house name and area, and
// returns them in plan order. It throws on a run matching no slot, on a second run for a slot, and
// on a slot left without a run.
std::vector<RecordedRun> housesOfClimate(const std::vector<RecordedRun>& runs, int climate) {
    const std::vector<HouseRun> plan = climateHouses();
    std::vector<RecordedRun> found(plan.size());
    std::vector<bool> seen(plan.size(), false);
    for (const RecordedRun& run : runs) {
        if (run.climate != climate) continue;
        bool matched = false;
        // The search stops at the first matching slot, so one run never fills two slots.
        for (std::size_t i = 0; i < plan.size() && !matched; ++i) {
            if (run.house != plan[i].house || !drawnFor(run.area, plan[i].nominalArea)) continue;
            if (seen[i])
                throw std::runtime_error(climateText(climate) + ": the " + houseText(plan[i]) +
                                         " is recorded twice");
            found[i] = run;
            seen[i] = matched = true;
        }
        if (!matched)
            throw std::runtime_error(climateText(climate) + ": the run \"" + runLine(run) +
                                     "\" is of no house of the calibration");
    }
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (!seen[i])
            throw std::runtime_error(climateText(climate) + ": no run of the " + houseText(plan[i]));
    return found;
}

std::map<int, ClimateCheck> writeTables(const std::filesystem::path& runsFile,
                                        const std::filesystem::path& outFolder) {
    const std::vector<RecordedRun> runs = readRuns(runsFile);
    for (const RecordedRun& run : runs)
        if (run.climate < 1 || run.climate > kClimates)
            throw std::runtime_error(runsFile.string() + " holds a run of climate " +
                                     std::to_string(run.climate) + ", outside 1.." +
                                     std::to_string(kClimates));
    const std::vector<HouseRun> plan = climateHouses();
    std::map<int, std::vector<RecordedRun>> houses;
    std::ostringstream stars, correction;
    for (int climate = 1; climate <= kClimates; ++climate) {
        // h refers into the map, whose elements stay in place as later climates are added;
        // checkClimate uses these runs after the read-back.
        const std::vector<RecordedRun>& h = houses[climate] = housesOfClimate(runs, climate);
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error(climateText(climate) + ": " + what);
        };
        // h[0], h[1] and h[2] are the poor, typical and well houses at the reference area, by
        // climateHouses order.
        const auto limits = starLimits(h[0].perArea, h[1].perArea, h[2].perArea);
        if (!limits) fail("the reference houses' energies do not fall poor > typical > well");
        const auto written = writtenLimits(*limits);
        if (!written) fail("two limits come out equal when written to 0.01 MJ/m2");
        char text[64];
        std::snprintf(text, sizeof text, "%2d", climate);
        stars << text;
        for (double limit : *written) {
            std::snprintf(text, sizeof text, " %.*f", kLimitDecimals, limit);
            stars << text;
        }
        stars << '\n';

        // The reference area has ratio 1; each fitted size adds its energy per m2 over the
        // reference's, so 220 against 200 MJ/m2 gives 1.1.
        std::vector<SizeRatio> sizes{{h[1].area, 1.0}};
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (plan[i].house == "typical" && plan[i].nominalArea >= kSmallestArea &&
                plan[i].nominalArea <= kLargestArea && plan[i].nominalArea != kReferenceArea)
                sizes.push_back({h[i].area, h[i].perArea / h[1].perArea});
        // The correction may move against the runs by no more than a quarter of the climate's
        // narrower half-star band at the typical house's stars.
        const auto band = [&](double stars) {
            // definingBand's result is 1-based, hence the −1 when indexing the limits.
            return (*limits)[static_cast<std::size_t>(definingBand(stars) - 1)];
        };
        const double against = 0.25 * std::min(std::log(band(kTypicalStars - 0.5) / band(kTypicalStars)),
                                               std::log(band(kTypicalStars) / band(kTypicalStars + 0.5)));
        const CorrectionFit fit = areaCorrection(sizes, against);
        if (!fit.k) fail("no sound area correction: " + fit.fault);
        std::snprintf(text, sizeof text, "%2d", climate);
        correction << text;
        // Seventeen digits read back as the same double, so the value at the reference area stays 1.
        for (double value : *fit.k) {
            std::snprintf(text, sizeof text, " %.16e", value);
            correction << text;
        }
        correction << '\n';
    }

    // Read back as the modeller reads them, and rate every reference house.
    std::string pattern = (std::filesystem::temp_directory_path() / "calibrate_stars_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `pattern` then names the folder it made.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("Cannot make a folder like " + pattern);
    const std::filesystem::path scratch = pattern;
    const auto removeScratch = [](const std::filesystem::path* folder) {
        std::error_code ignored;
        std::filesystem::remove_all(*folder, ignored);
    };
    // The deleter removes the scratch folder on every exit, including throws from the read-back
    // and the checks.
    const std::unique_ptr<const std::filesystem::path, decltype(removeScratch)> removed(&scratch,
                                                                                        removeScratch);
    writeText(scratch / std::filesystem::path(pelmora::kStarBandFile), stars.str());
    writeText(scratch / std::filesystem::path(pelmora::kAreaCorrectionFile), correction.str());
    pelmora::RatingTables tables;
    try {
        // The tables are read with the modeller's own readers, and its ModelError is rethrown as a
        // runtime_error.
        pelmora::ReadStarBands(tables, scratch);
        pelmora::ReadAreaCorrection(tables, scratch);
    } catch (const pelmora::ModelError& error) {
        throw std::runtime_error(std::string("the modeller refuses the tables: ") + error.what());
    }
    std::map<int, ClimateCheck> checks;
    // The first climate that fails its check throws, and then no output file is written.
    for (int climate = 1; climate <= kClimates; ++climate)
        checks[climate] = checkClimate(tables, climate, houses.at(climate));

    // Both files replace the old ones only once both were written whole.
    const std::filesystem::path starsFile = outFolder / "STARS.TXT";
    const std::filesystem::path correctionFile = outFolder / "areacorrection.txt";
    // Both tables are written in full to ".new" files before either rename replaces an output.
    writeText(starsFile.string() + ".new", stars.str());
    writeText(correctionFile.string() + ".new", correction.str());
    std::filesystem::rename(starsFile.string() + ".new", starsFile);
    std::filesystem::rename(correctionFile.string() + ".new", correctionFile);
    return checks;
}

} // namespace calibration
