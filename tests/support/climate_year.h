// A climate year for tests whose program folder needs one: hour by hour from 1 January, hour 0, each
// record a mild, still, dark hour in the climate file's columns.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// The hourly records of a climate year: 8760, or 8784 with 29 February.  Every hour is 20.0 °C and
// 8.0 g/kg, with 3.5 m/s from the north, 4 oktas of cloud and no sun.
inline std::vector<std::string> climateYearRecords(bool leapYear = false) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> records;
    for (int month = 1; month <= 12; ++month) {
        const int days = kDays[month - 1] + (leapYear && month == 2 ? 1 : 0);
        for (int day = 1; day <= days; ++day)
            for (int hour = 0; hour < 24; ++hour) {
                char text[64];
                std::snprintf(text, sizeof text, "    %02d%02d%02d 200 80     35164            0   0", month,
                              day, hour);
                records.emplace_back(text);
            }
    }
    return records;
}

} // namespace test_support
