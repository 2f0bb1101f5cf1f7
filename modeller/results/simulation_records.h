// The simulation records: the result of every run read from the engine's hourly energy file, per
// zone and month, with its star ratings and area adjustment.  The last nine runs stay in memory,
// newest first.
#pragma once

#include "common/arrays.h"
#include "common/value_range.h"
#include "modeller/model/house_model.h"
#include "modeller/results/star_rating.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace pelmora {

constexpr int kMaxSimulationRecords = 9;
constexpr int kMonths = 12;

// The energy file the engine writes in the program folder.
inline constexpr std::string_view kEnergyFile = "ENERGY.TXT";
constexpr int kEnergyFileHeaderLines = 5;
// The energy file holds one row for every hour of the year; the star bands rate a year's energy.
constexpr int kEnergyFileRows = 8760;

// What a figure of a run can be.  The energy file's hourly values, and every figure a simulation
// record holds, lie within these ranges; the rating history keeps no other (its writer refuses a
// record outside them and its reader takes such a figure for damage), so that every record the
// history holds is written back readable and every rating of an energy file is kept.
namespace record_range {
// An hour's heating, sensible or latent cooling of one zone (MJ).  The engine writes each in nine
// characters with one decimal: 999999.9 is the largest that keeps a blank before it, and one more
// runs into the value before it.  No hour of the largest zone the plan holds comes near it: 100 m
// square with walls 100 m high, 60 000 m2 of envelope at 10 W/m2K and a million m3 of air at two air
// changes an hour, 60 K from its thermostat, needs about 270 000 MJ.  Energies are never negative.
inline constexpr common::ValueRange kHourEnergy{"the hourly energy", 0.0, 999999.9}; // MJ
// Any energy of a record, of a zone or the house, a month or the year: at most every hour of a year
// of 100 zones at the hourly limit, 8.76e11 MJ, and room.
inline constexpr common::ValueRange kEnergy{"the energy", 0.0, 1.0e12}; // MJ
// A total of the three energies.
inline constexpr common::ValueRange kTotalEnergy{"the total energy", 0.0, 3.0e12}; // MJ
// A zone's floor lies on the plan, 100.1 m each way (10 020 m2), and a house has at most 100 zones.
inline constexpr common::ValueRange kZoneArea{"the zone area", 0.0, 11000.0};     // m2
inline constexpr common::ValueRange kHouseArea{"the house area", 0.0, 1100000.0}; // m2
// The area adjustment is a factor, 1 / area correction: any finite number not below 0.
inline constexpr common::ValueRange kAreaAdjust{"the area adjustment", 0.0,
                                                std::numeric_limits<double>::max()};
// The climate number of the run's climate file, 0 when it has none.
inline constexpr common::ValueRange kClimate{"the climate number", 0.0, 99.0};
} // namespace record_range

// True when `stars` lies on the rating scale: 0 to 10 in half stars, or kNoRating.
bool OnRatingScale(double stars);

// The result of one run.  Only the first `Zones` entries of the zone arrays are meaningful.
struct StarType {
    using ZoneMonths = common::FixedArray2<double, 1, kMaxZones, 1, kMonths>;
    using PerZone = common::FixedArray1<double, 1, kMaxZones>;
    using PerMonth = common::FixedArray1<double, 1, kMonths>;

    std::string Name;            // project name, "_" and run number
    std::int32_t Climate = 0;    // climate number 1..99 of the run
    std::int32_t Zones = 0;      // zones of the house at the time of the run, 0..100
    ZoneMonths ZoneMonthHeat{};  // MJ
    ZoneMonths ZoneMonthCoolS{}; // MJ, sensible cooling
    ZoneMonths ZoneMonthCoolL{}; // MJ, latent cooling
    PerMonth MonthHeat{};        // MJ, house
    PerMonth MonthCoolS{};       // MJ
    PerMonth MonthCoolL{};       // MJ
    double Heat = 0.0;           // MJ, house, year
    double CoolS = 0.0;          // MJ
    double CoolL = 0.0;          // MJ
    double Total = 0.0;          // MJ, Heat + CoolS + CoolL
    double Area = 0.0;           // m2, floor area of the zones both heated and cooled
    double Stars = 0.0;          // stars, 0..10 in halves, or kNoRating
    PerZone ZoneTotal{};         // MJ
    PerZone ZoneHeat{};          // MJ, year
    PerZone ZoneCoolS{};         // MJ
    PerZone ZoneCoolL{};         // MJ
    PerZone ZoneArea{};          // m2
    PerZone ZoneStars{};         // stars
    common::FixedArray1<std::string, 1, kMaxZones> ZoneName{};
    common::FixedArray1<std::int32_t, 1, kMaxZones> ZoneColour{}; // 0x00BBGGRR
    common::FixedArray1<bool, 1, kMaxZones> ZoneConditioned{};    // heated or cooled or both
    double AreaAdjust = 1.0;                                      // 1 / AreaCorrection(climate zone, Area)
    // What the run was made from: the digest (RatingInputsDigest) of the rating inputs of its card
    // file, the site and everything else the engine was given.  Empty when it is not known, as for
    // the runs that a history file kept before the digest was.
    std::string RatingInputs;
};

// The digest of the rating inputs of a card file: 16 lower-case hexadecimal digits.
constexpr std::size_t kRatingInputsDigits = 16;
std::string RatingInputsDigest(std::string_view ratingInputs);

// The kept runs: record 1 the newest, record k + 1 always the run made before record k.
struct SimulationHistory {
    SimulationHistory() : SimulationRecords(1, kMaxSimulationRecords) {}
    common::Array1<StarType> SimulationRecords; // 1..9
    std::int32_t SimulationRecordCount = 0;     // 0..9
};

// The climate number of a climate file name: its characters 7 and 8 ("climat05.TXT" gives 5), 0 when
// they are not a climate number 1..99.
int climateNumber(std::string_view climateFileName);

// Fills `record` from the house model and from the energy file in the program folder: names, colours,
// areas and conditioned flags of the zones, and the hourly heating, sensible and latent cooling of
// every heated or cooled zone summed per zone, month and house.  A house with no heated or cooled
// zone has no columns in the file and reads nothing (the engine writes no file for it).  Raises
// ModelError naming the file (and line) when it is missing, holds a value that is not a number or
// lies outside record_range::kHourEnergy, or holds other than one row for each hour of the year.
void ReadEnergyFile(StarType& record, const HouseModel& model);

// Builds the record of the run that has just ended and puts it in front of the history; the oldest of
// nine falls out.  A house in a climate that the star band or area correction table has no row for
// gets no rating (kNoRating).  The history moves down only after the energy file was read completely:
// when ReadEnergyFile raises, or the rating history could not keep the record (KeepingFault), the
// history is left as it was.  The record enters the history with its figures as the history file
// keeps them (KeptRecord): what is shown of it, and written of it at every rewrite of the file, is
// what the file reads back.
void StoreSimulationRecord(SimulationHistory& history, const HouseModel& model, const RatingTables& tables);

// Recomputes the house's monthly sums of `record` from its zones' monthly values.
void SumMonthlyTotals(StarType& record);

// True when `record` is a run of the house `model` holds, as it stands: the run name (project and run
// number), the climate number of its climate file, and its zones in order (those the pre-simulation
// pass would keep, with a floor area) with their names, their floor areas to 0.01 m2 as the rating
// history keeps them, whether each is heated or cooled, and the rating area of the zones both heated
// and cooled; and the rating inputs it was made from are the house's: `ratingInputsOfHouse` gives the
// digest of the card file the house would be simulated with now (empty when it cannot be), and is
// asked only when everything else agrees.  A run of the same name made with another site, another
// construction or another plan is not the house's, nor is a run whose rating inputs are not known.
bool RecordOfHouse(const StarType& record, const HouseModel& model,
                   const std::function<std::string()>& ratingInputsOfHouse);

// The area-adjusted star rating of a record: its total energy times the area adjustment factor of its
// climate at its rating area, rated on that area.  It is worked from the figures as the rating
// history keeps them (the total to the whole MJ, the area to 0.01 m2) with the factor taken from the
// area correction table, not from the factor's two-decimal copy in the history, so that a record
// shows after the history is read again the rating it showed when it was made.  kNoRating when the
// record has no rating or the area correction table has no row for its climate.
double AdjustedStarRating(const RatingTables& tables, const StarType& record);

} // namespace pelmora
