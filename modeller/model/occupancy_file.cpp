// Reading the occupancy file as a stream of values, line by line.
#include "modeller/model/occupancy_file.h"

#include "common/file_lookup.h"
#include "common/text_values.h"
#include "common/value_range.h"
#include "modeller/model/model_error.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <limits>
#include <vector>

namespace pelmora {
namespace {

constexpr std::string_view kOccupantFolder = "Data/Occupant";
constexpr int kValuesPerProfileLine = 12;

// What the simulation engine takes on the cards the writer makes of the file's values: a value
// outside it would be written to a card and refused there, as a zone's card and field, which the
// assessor cannot trace to this file.  The codes that mean "never" (-99 °C for heating, 99 °C for
// cooling and drawing temperatures, 9999 W/m2 for drawing solar levels) are ends of their ranges.
struct Bound {
    common::ValueRange range;
    std::string_view unit;
};
constexpr double kNeverHeat = -99.0;          // °C
constexpr double kNeverCool = 99.0;           // °C
constexpr double kMostRoomTemperature = 60.0; // °C, the highest heating set-point
constexpr double kNeverDrawSolar = 9999.0;    // W/m2
// A gain profile is heat or moisture given off, never taken up.  The writer scales a profile value by
// at most 2 (area factor) x 1.32 (household factor) or 2 x 1.5 (occupant factor), and a kitchen adds
// its own sensible profile, so a zone's hourly gain is at most 1 + 2.64 + 3 = 6.64 times the largest
// profile value: 664 000 W, inside the 999 999 W of a gain field.  A kitchen's latent gain falls to
// -0.5 x 0.975 x 100 000 = -48 750 W at the least, which the six-column field still holds.
constexpr double kMostProfileGain = 100000.0; // W

constexpr Bound HourBound(std::string_view what) {
    return {{what, 0.0, 24.0}, ""};
}
constexpr Bound ControlTemperatureBound(std::string_view what) {
    return {{what, kNeverHeat, kNeverCool}, " °C"};
}
constexpr Bound DrawingSolarBound(std::string_view what) {
    return {{what, 0.0, kNeverDrawSolar}, " W/m2"};
}
constexpr Bound kHeatingSetPoint{{"heating set-point", kNeverHeat, kMostRoomTemperature}, " °C"};
constexpr Bound kCoolingSetPoint{{"cooling set-point", 0.0, kNeverCool}, " °C"};
constexpr Bound kProfileGain{{"internal gain", 0.0, kMostProfileGain}, " W"};
// Profiles 1, 2 and 9 and the single reals go to no card: any number is taken.
constexpr Bound kAnyNumber{{"value", -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
                           ""};

// The bound of every value of profile k (1..13).
const Bound& ProfileBound(int profile) {
    using namespace occupancy_profile;
    switch (profile) {
    case kDayHeating:
    case kSleepingHeating:
        return kHeatingSetPoint;
    case kDayCooling:
    case kSleepingCooling:
        return kCoolingSetPoint;
    case kKitchenSensible:
    case kDayBase:
    case kDayOccupants:
    case kSleepingBase:
    case kSleepingOccupants:
    case kKitchenLatent:
        return kProfileGain;
    default:
        return kAnyNumber;
    }
}

// A cursor over the file's lines that reads as a text-file reader of the original program does:
// values skip blanks and line ends before them, and NextLine drops the rest of the current line.
class ValueStream {
  public:
    ValueStream(std::filesystem::path file, std::vector<std::string> lines)
        : file_(std::move(file)), lines_(std::move(lines)) {}

    // Drops the rest of the current line and moves to the start of the next one.
    void NextLine() {
        ++line_;
        column_ = 0;
    }

    // A real within `bound`; `hour` (1..24) names a profile's hour in the error, 0 none.
    double Real(const Bound& bound, int hour = 0) {
        const std::string_view token = Token();
        const auto value = common::parseReal(token);
        if (!value) Fail("a number was expected, not \"" + std::string(token) + "\"");
        Require(bound, *value, hour);
        return *value;
    }

    int Integer(const Bound& bound) {
        const std::string_view token = Token();
        int value = 0;
        const char* first = token.data() + (token.front() == '+' ? 1 : 0);
        const char* last = token.data() + token.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || first == last)
            Fail("a whole number was expected, not \"" + std::string(token) + "\"");
        Require(bound, value, 0);
        return value;
    }

  private:
    // The next blank-separated piece of text, on this line or a later one.  A file that ends before
    // it is an error naming the line the value was to come from: a missing value read as 0 would give
    // the zones 0 °C set-points and no gains, and a rating that looks sound.
    std::string_view Token() {
        const std::size_t expectedLine = line_;
        while (line_ < lines_.size()) {
            const std::string& text = lines_[line_];
            while (column_ < text.size() && std::isspace(static_cast<unsigned char>(text[column_])))
                ++column_;
            if (column_ < text.size()) break;
            ++line_;
            column_ = 0;
        }
        if (line_ >= lines_.size()) {
            line_ = expectedLine;
            Fail("no value is left to read: the values of the file stand on its first " +
                 std::to_string(kOccupancyLinesRead) + " lines");
        }
        const std::string& text = lines_[line_];
        const std::size_t start = column_;
        while (column_ < text.size() && !std::isspace(static_cast<unsigned char>(text[column_]))) ++column_;
        return std::string_view(text).substr(start, column_ - start);
    }

    // The value just read lies on the current line, which the error names.
    void Require(const Bound& bound, double value, int hour) const {
        if (bound.range.contains(value)) return;
        const common::ValueRange& r = bound.range;
        const std::string unit(bound.unit);
        Fail("the " + std::string(r.what) + (hour > 0 ? " of hour " + std::to_string(hour) : "") + ", " +
             common::numberText(value) + unit + ", lies outside " + common::numberText(r.low) + " to " +
             common::numberText(r.high) + unit + ", the range the simulation engine takes");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw ModelError("Cannot read the occupancy file " + file_.string() + ", line " +
                         std::to_string(line_ + 1) + ": " + what);
    }

    std::filesystem::path file_;
    std::vector<std::string> lines_;
    std::size_t line_ = 0;   // 0-based
    std::size_t column_ = 0; // 0-based
};

ValueStream OpenStream(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    try {
        lines = common::readTextLines(file);
    } catch (const std::exception&) {
        throw ModelError("Cannot open the occupancy file " + file.string());
    }
    if (lines.size() > kOccupancyLinesRead) lines.resize(kOccupancyLinesRead);
    return ValueStream(file, std::move(lines));
}

void ReadProfile(ValueStream& in, TOccupantProfiles& profiles, int profile) {
    const Bound& bound = ProfileBound(profile);
    for (int half = 0; half < 2; ++half) {
        for (int i = 1; i <= kValuesPerProfileLine; ++i) {
            const int hour = half * kValuesPerProfileLine + i;
            profiles(profile, hour) = in.Real(bound, hour);
        }
        in.NextLine();
    }
}

double ReadRealLine(ValueStream& in, const Bound& bound) {
    const double value = in.Real(bound);
    in.NextLine();
    return value;
}

int ReadIntegerLine(ValueStream& in, const Bound& bound) {
    const int value = in.Integer(bound);
    in.NextLine();
    return value;
}

TOccupancyControlSet ReadControlSet(ValueStream& in) {
    TOccupancyControlSet set;
    set.CoveringClosingHour = ReadIntegerLine(in, HourBound("covering closing hour"));
    set.CoveringOpeningHour = ReadIntegerLine(in, HourBound("covering opening hour"));
    set.CoveringDrawingTemperature =
        ReadRealLine(in, ControlTemperatureBound("covering drawing temperature"));
    set.CoveringDrawingSolar = ReadRealLine(in, DrawingSolarBound("covering drawing solar level"));
    set.BlindDrawingTemperature = ReadRealLine(in, ControlTemperatureBound("blind drawing temperature"));
    set.BlindDrawingSolar = ReadRealLine(in, DrawingSolarBound("blind drawing solar level"));
    set.VentilationOnHour = ReadIntegerLine(in, HourBound("ventilation on hour"));
    set.VentilationOffHour = ReadIntegerLine(in, HourBound("ventilation off hour"));
    set.VentilationOnTemperature = ReadRealLine(in, ControlTemperatureBound("ventilation on temperature"));
    set.VentilationOffTemperature = ReadRealLine(in, ControlTemperatureBound("ventilation off temperature"));
    set.Unused = ReadRealLine(in, kAnyNumber);
    return set;
}

void SkipLines(ValueStream& in, int count) {
    for (int i = 0; i < count; ++i) in.NextLine();
}

} // namespace

std::filesystem::path OccupancyFilePath(const HouseModel& model) {
    constexpr std::size_t kClimateNumberAt = 6; // characters 7 and 8 of "climatNN.TXT"
    if (model.ClimateFileName.size() < kClimateNumberAt + 2)
        throw ModelError("No climate file is chosen, so no occupancy file can be read");
    const std::string name = "OCCUP" + model.ClimateFileName.substr(kClimateNumberAt, 2) + ".DAT";
    const std::filesystem::path folder = model.RootDir;
    const std::string relative = std::string(kOccupantFolder) + "/" + name;
    if (const auto found = common::findCaseInsensitive(folder, relative)) return *found;
    return folder / relative;
}

TOccupancyData ReadOccupancyData(const std::filesystem::path& file) {
    ValueStream in = OpenStream(file);
    TOccupancyData data;
    using namespace occupancy_profile;
    SkipLines(in, 1);                                 // line 1, title
    data.DayControls = ReadControlSet(in);            // lines 2-12
    ReadProfile(in, data.Profiles, 1);                // 13-14
    ReadProfile(in, data.Profiles, kKitchenLatent);   // 15-16
    ReadProfile(in, data.Profiles, kDayHeating);      // 17-18
    ReadProfile(in, data.Profiles, kDayCooling);      // 19-20
    data.Line21 = ReadRealLine(in, kAnyNumber);       // 21
    data.SleepingControls = ReadControlSet(in);       // 22-32
    ReadProfile(in, data.Profiles, 2);                // 33-34
    ReadProfile(in, data.Profiles, 9);                // 35-36
    ReadProfile(in, data.Profiles, kSleepingHeating); // 37-38
    ReadProfile(in, data.Profiles, kSleepingCooling); // 39-40
    data.Line41 = ReadRealLine(in, kAnyNumber);       // 41
    for (int profile = kKitchenSensible; profile <= kSleepingOccupants; ++profile)
        ReadProfile(in, data.Profiles, profile); // 42-51
    return data;
}

void ReadOccupancyProfiles(const HouseModel& model, TOccupantProfiles& profiles) {
    ValueStream in = OpenStream(OccupancyFilePath(model));
    TOccupantProfiles read = profiles;
    using namespace occupancy_profile;
    SkipLines(in, 12);
    for (int profile : {1, kKitchenLatent, kDayHeating, kDayCooling}) ReadProfile(in, read, profile);
    SkipLines(in, 12);
    for (int profile : {2, 9, kSleepingHeating, kSleepingCooling}) ReadProfile(in, read, profile);
    SkipLines(in, 1);
    for (int profile = kKitchenSensible; profile <= kSleepingOccupants; ++profile)
        ReadProfile(in, read, profile);
    profiles = read;
}

} // namespace pelmora
