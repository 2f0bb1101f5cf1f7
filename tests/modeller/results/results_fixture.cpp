/*
 * Builds the inputs of the results tests in memory: a house model with named zones, hourly
 * energy-file rows and whole files with their header, star band rows and limits for a climate, and
 * a record pushed in front of a history. energyFile fills the given rows out to a calendar year
 * with zero rows from energyRow, then hands the year to energyFileOfRows, which writes the header.
 * pdfText reads a printed PDF back as text through the pdftotext command.
 */
#include "results_fixture.h"

#include "../model/model_fixture.cpp"
#include "../platform/qt_application_fixture.cpp"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace results_test {

void makeHouse(pelmora::HouseModel& model, const std::filesystem::path& root, std::vector<ZoneSpec> zones,
               int climate) {
    model.RootDir = root.string();
    model.ProjectName = "House";
    model.RunNumber = 3;
    char file[16];
    std::snprintf(file, sizeof file, "climat%02d.TXT", climate);
    model.ClimateFileName = file;
    model.ClimateZone = climate;
    // Zones are added to an emptied count, each spec in turn at the index AddZone returns.
    model.ZoneCount = 0;
    for (const ZoneSpec& spec : zones) {
        const int z = model.AddZone().index;
        pelmora::TZoneRec& zone = model.Zones(z);
        zone.Name = spec.name;
        zone.FloorArea = spec.area;
        zone.Heated = spec.heated;
        zone.Cooled = spec.cooled;
        zone.Colour = spec.colour;
    }
}

std::string energyRow(int month, int day, int hour, const std::vector<double>& values) {
    char text[64];
    // For example, energyRow(6, 1, 1, {22500, 0, 0}) gives "     6   1    1  22500.0      0.0
    // 0.0": date fields of width 2, then each value right-aligned in nine characters.
    std::snprintf(text, sizeof text, "    %2d  %2d   %2d", month, day, hour);
    std::string row = text;
    for (double v : values) {
        std::snprintf(text, sizeof text, "%9.1f", v);
        row += text;
    }
    return row;
}

std::string energyFileOfRows(const std::vector<std::string>& rows) {
    // The header counts the zones of the first row: three values each after month, day and hour.
    std::size_t values = 0;
    if (!rows.empty()) {
        std::istringstream first(rows.front());
        std::string token;
        while (first >> token) ++values;
    }
    char count[64];
    std::snprintf(count, sizeof count, " Total number of conditioned zones = %3d\r\n\r\n",
                  static_cast<int>(values > 3 ? (values - 3) / 3 : 0));
    std::string text = "Test house\r\n" + std::string(count) +
                       "                 Living      Bed\r\n Mo  Dy  Hr     Heat    CoolS    CoolL\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

std::string energyFile(const std::vector<std::string>& rows) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::size_t values = 0;
    if (!rows.empty()) {
        std::istringstream first(rows.front());
        std::string token;
        while (first >> token) ++values;
        // The zero rows that fill the year take this many values, so they match the width of the
        // first row.
        values = values > 3 ? values - 3 : 0; // after month, day and hour
    }
    // Every hour of the year in calendar order; a given row takes the place of the hour it is dated.
    std::vector<std::string> year;
    std::size_t next = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= kDays[m - 1]; ++d)
            for (int h = 0; h < 24; ++h) {
                int month = 0, day = 0, hour = 0;
                // Each calendar hour is checked only against the next unused row; a row with the
                // wrong date or out of order is never used, so `next` stops there and the check
                // below throws.
                std::istringstream date(next < rows.size() ? rows[next] : std::string());
                if (next < rows.size() && date >> month >> day >> hour && month == m && day == d && hour == h)
                    year.push_back(rows[next++]);
                else
                    year.push_back(energyRow(m, d, h, std::vector<double>(values, 0.0)));
            }
    if (next != rows.size()) throw std::invalid_argument("energy rows not in calendar order: " + rows[next]);
    return energyFileOfRows(year);
}

std::vector<std::string> energyRowsInCalendar(int count, const std::vector<double>& values) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> rows;
    // The outer loop runs the calendar again while rows are short, so 8761 rows end with a second
    // 1 January hour 0; the hour condition stops partway through a day.
    while (static_cast<int>(rows.size()) < count)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= kDays[m - 1]; ++d)
                for (int h = 0; h < 24 && static_cast<int>(rows.size()) < count; ++h)
                    rows.push_back(energyRow(m, d, h, values));
    return rows;
}

void rateableClimate(pelmora::RatingTables& tables, int climate) {
    // Band 1 gets 200 and each later band is 10 lower.
    for (int j = 1; j <= pelmora::kStarBandCount; ++j) tables.StarBands(climate, j) = 200.0 - 10.0 * (j - 1);
    tables.StarBandRow(climate) = true;
    tables.AreaCorrectionRow(climate) = true;
}

pelmora::StarType& pushRecord(pelmora::SimulationHistory& history) {
    auto& records = history.SimulationRecords;
    // Records are copied from the oldest end, so each is moved before it is overwritten. The
    // record in the last slot is not moved, and the one before it overwrites it: with a full
    // history the oldest is dropped.
    for (int k = history.SimulationRecordCount; k >= 1; --k)
        if (k < pelmora::kMaxSimulationRecords) records(k + 1) = records(k);
    records(1) = pelmora::StarType{};
    if (history.SimulationRecordCount < pelmora::kMaxSimulationRecords) ++history.SimulationRecordCount;
    return records(1);
}

std::string pdfText(const std::filesystem::path& pdf) {
    // The path is single-quoted, and "-" sends pdftotext's text to standard output, which the pipe
    // reads.
    const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    std::string text;
    // If popen fails, the text stays empty.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

std::string starBandRow(int climate, double first, double step) {
    std::string row = std::to_string(climate);
    char text[32];
    for (int j = 0; j < 20; ++j) {
        // Limits j = 0 to 19 run from `first` downward: first 200 and step 10 give 200.0, 190.0 …
        // 10.0.
        std::snprintf(text, sizeof text, " %.1f", first - step * j);
        row += text;
    }
    return row;
}

} // namespace results_test
