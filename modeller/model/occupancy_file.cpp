// Reading the occupancy file line by line, each value where the format puts it.
#include "modeller/model/occupancy_file.h"

#include "common/file_lookup.h"
#include "common/text_values.h"
#include "common/value_range.h"
#include "modeller/model/model_error.h"

#include <array>
#include <cctype>
#include <charconv>
#include <exception>
#include <limits>
#include <string>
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

constexpr Bound kHour{{"hour", 0.0, 24.0}, ""};
constexpr Bound kControlTemperature{{"control temperature", kNeverHeat, kNeverCool}, " °C"};
constexpr Bound kDrawingSolar{{"drawing solar level", 0.0, kNeverDrawSolar}, " W/m2"};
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

// What profile k (1..13) holds, as a message names one of its values.
std::string ProfileName(int profile) {
    static constexpr std::array<std::string_view, kOccupancyProfileCount + 1> kNames = {
        "",
        "profile 1 value",
        "profile 2 value",
        "kitchen sensible gain",
        "day-zone base gain",
        "day-zone occupant gain",
        "sleeping-zone base gain",
        "sleeping-zone occupant gain",
        "kitchen latent gain",
        "profile 9 value",
        "day-zone heating set-point",
        "day-zone cooling set-point",
        "sleeping-zone heating set-point",
        "sleeping-zone cooling set-point"};
    return std::string(kNames[static_cast<std::size_t>(profile)]);
}

// One value the file holds: its name as a message gives it, and its bound.
struct Quantity {
    std::string name;
    const Bound& bound;
};

// The file's lines, each read where the format puts its values: a value line holds its value first,
// a profile line its twelve values.  A line without them is an error that names the line and what it
// holds: read on into the next line, the value of one quantity would be taken for another's, and
// every later value with it.
class OccupancyLines {
  public:
    OccupancyLines(std::filesystem::path file, std::vector<std::string> lines)
        : file_(std::move(file)), lines_(std::move(lines)) {}

    // The value of value line `line` (1-based).
    double Real(int line, const Quantity& what) {
        const std::string_view token = ValueToken(line, what);
        const auto value = common::parseReal(token);
        if (!value) Fail(line, "the " + what.name + " is \"" + std::string(token) + "\", not a number");
        Require(line, what, *value, 0);
        return *value;
    }

    int Integer(int line, const Quantity& what) {
        const std::string_view token = ValueToken(line, what);
        int value = 0;
        const char* first = token.data() + (token.front() == '+' ? 1 : 0);
        const char* last = token.data() + token.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || first == last)
            Fail(line, "the " + what.name + " is \"" + std::string(token) + "\", not a whole number");
        Require(line, what, value, 0);
        return value;
    }

    // Hours first..first + 11 of `profile` from profile line `line`.
    void Profile(int line, TOccupantProfiles& profiles, int profile, int firstHour) {
        const Quantity what{ProfileName(profile), ProfileBound(profile)};
        const std::vector<std::string_view> tokens = Tokens(line, what);
        if (tokens.size() < kValuesPerProfileLine)
            Fail(line, "the line holds " + std::to_string(tokens.size()) + " values where the " + what.name +
                           " of hours " + std::to_string(firstHour) + " to " +
                           std::to_string(firstHour + kValuesPerProfileLine - 1) +
                           " stands: a profile line holds " + std::to_string(kValuesPerProfileLine));
        if (const auto more = FurtherValue(line, tokens, kValuesPerProfileLine))
            Fail(line, "the line holds \"" + std::string(*more) + "\" after the " +
                           std::to_string(kValuesPerProfileLine) + " values of the " + what.name +
                           " of hours " + std::to_string(firstHour) + " to " +
                           std::to_string(firstHour + kValuesPerProfileLine - 1));
        for (int i = 0; i < kValuesPerProfileLine; ++i) {
            const int hour = firstHour + i;
            const std::string_view token = tokens[static_cast<std::size_t>(i)];
            const auto value = common::parseReal(token);
            if (!value)
                Fail(line, "the " + what.name + " of hour " + std::to_string(hour) + " is \"" +
                               std::string(token) + "\", not a number");
            Require(line, what, *value, hour);
            profiles(profile, hour) = *value;
        }
    }

    // Lines after line 51 hold nothing: a line of values there would be taken for none of them.
    void NothingAfterLastLine() const {
        if (const auto after = common::lineAfterLast(lines_, kOccupancyLinesRead))
            Fail(static_cast<int>(*after) + 1, "the file goes on after line " +
                                                   std::to_string(kOccupancyLinesRead) +
                                                   ", the last of its profiles");
    }

  private:
    // The blank-separated texts of line `line`.
    std::vector<std::string_view> Tokens(int line, const Quantity& what) const {
        if (line > static_cast<int>(lines_.size()))
            Fail(line, "the file ends before this line, which holds the " + what.name);
        const std::string& text = lines_[static_cast<std::size_t>(line - 1)];
        std::vector<std::string_view> tokens;
        std::size_t at = 0;
        for (;;) {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            if (at >= text.size()) return tokens;
            const std::size_t start = at;
            while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            tokens.push_back(std::string_view(text).substr(start, at - start));
        }
    }

    // The value of a value line: the words after it are its caption, a second value is refused.
    std::string_view ValueToken(int line, const Quantity& what) const {
        const std::vector<std::string_view> tokens = Tokens(line, what);
        if (tokens.empty()) Fail(line, "the line holds no value where the " + what.name + " stands");
        if (const auto more = FurtherValue(line, tokens, 1))
            Fail(line,
                 "the line holds a second value, \"" + std::string(*more) + "\", after the " + what.name);
        return tokens.front();
    }

    // The further value of line `line` after its first `count` tokens (common::furtherValue).
    std::optional<std::string_view> FurtherValue(int line, const std::vector<std::string_view>& tokens,
                                                 std::size_t count) const {
        if (tokens.size() <= count) return std::nullopt;
        const std::string& text = lines_[static_cast<std::size_t>(line - 1)];
        return common::furtherValue(
            std::string_view(text).substr(static_cast<std::size_t>(tokens[count].data() - text.data())));
    }

    // `hour` (1..24) names a profile's hour, 0 none.
    void Require(int line, const Quantity& what, double value, int hour) const {
        if (what.bound.range.contains(value)) return;
        const common::ValueRange& r = what.bound.range;
        const std::string unit(what.bound.unit);
        Fail(line, "the " + what.name + (hour > 0 ? " of hour " + std::to_string(hour) : "") + ", " +
                       common::numberText(value) + unit + ", lies outside " + common::numberText(r.low) +
                       " to " + common::numberText(r.high) + unit +
                       ", the range the simulation engine takes");
    }

    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw ModelError("Cannot read the occupancy file " + file_.string() + ", line " +
                         std::to_string(line) + ": " + what);
    }

    std::filesystem::path file_;
    std::vector<std::string> lines_;
};

OccupancyLines OpenLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    try {
        lines = common::readTextLines(file);
    } catch (const std::exception&) {
        throw ModelError("Cannot open the occupancy file " + file.string());
    }
    OccupancyLines in(file, std::move(lines));
    in.NothingAfterLastLine();
    return in;
}

// Profile k on its two lines from `line` on: hours 1-12, then hours 13-24.
void ReadProfile(OccupancyLines& in, int line, TOccupantProfiles& profiles, int profile) {
    in.Profile(line, profiles, profile, 1);
    in.Profile(line + 1, profiles, profile, 1 + kValuesPerProfileLine);
}

// A control set on its eleven lines from `line` on; `kind` ("day-zone", "sleeping-zone") names it.
TOccupancyControlSet ReadControlSet(OccupancyLines& in, int line, const std::string& kind) {
    const auto named = [&](std::string_view what, const Bound& bound) {
        return Quantity{kind + " " + std::string(what), bound};
    };
    const Bound &hour = kHour, &temperature = kControlTemperature, &solar = kDrawingSolar;
    TOccupancyControlSet set;
    set.CoveringClosingHour = in.Integer(line, named("covering closing hour", hour));
    set.CoveringOpeningHour = in.Integer(line + 1, named("covering opening hour", hour));
    set.CoveringDrawingTemperature = in.Real(line + 2, named("covering drawing temperature", temperature));
    set.CoveringDrawingSolar = in.Real(line + 3, named("covering drawing solar level", solar));
    set.BlindDrawingTemperature = in.Real(line + 4, named("blind drawing temperature", temperature));
    set.BlindDrawingSolar = in.Real(line + 5, named("blind drawing solar level", solar));
    set.VentilationOnHour = in.Integer(line + 6, named("ventilation on hour", hour));
    set.VentilationOffHour = in.Integer(line + 7, named("ventilation off hour", hour));
    set.VentilationOnTemperature = in.Real(line + 8, named("ventilation on temperature", temperature));
    set.VentilationOffTemperature = in.Real(line + 9, named("ventilation off temperature", temperature));
    set.Unused = in.Real(line + 10, named("controls' eleventh value", kAnyNumber));
    return set;
}

// The profiles of lines 13-20, 33-40 and 42-51, in file order, with the line each starts on.
struct ProfileAt {
    int line, profile;
};
constexpr std::array<ProfileAt, 13> kProfileLines = {{{13, 1},
                                                      {15, occupancy_profile::kKitchenLatent},
                                                      {17, occupancy_profile::kDayHeating},
                                                      {19, occupancy_profile::kDayCooling},
                                                      {33, 2},
                                                      {35, 9},
                                                      {37, occupancy_profile::kSleepingHeating},
                                                      {39, occupancy_profile::kSleepingCooling},
                                                      {42, occupancy_profile::kKitchenSensible},
                                                      {44, occupancy_profile::kDayBase},
                                                      {46, occupancy_profile::kDayOccupants},
                                                      {48, occupancy_profile::kSleepingBase},
                                                      {50, occupancy_profile::kSleepingOccupants}}};

void ReadProfiles(OccupancyLines& in, TOccupantProfiles& profiles) {
    for (const ProfileAt& at : kProfileLines) ReadProfile(in, at.line, profiles, at.profile);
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
    OccupancyLines in = OpenLines(file);
    TOccupancyData data;
    // Line 1 is the title.  The values are read in file order, so that the first fault is named.
    data.DayControls = ReadControlSet(in, 2, "day-zone"); // lines 2-12
    for (const ProfileAt& at : kProfileLines) {
        if (at.line == 33) {
            data.Line21 = in.Real(21, Quantity{"value of line 21", kAnyNumber});
            data.SleepingControls = ReadControlSet(in, 22, "sleeping-zone"); // lines 22-32
        }
        if (at.line == 42) data.Line41 = in.Real(41, Quantity{"value of line 41", kAnyNumber});
        ReadProfile(in, at.line, data.Profiles, at.profile);
    }
    return data;
}

void ReadOccupancyProfiles(const HouseModel& model, TOccupantProfiles& profiles) {
    OccupancyLines in = OpenLines(OccupancyFilePath(model));
    TOccupantProfiles read = profiles;
    ReadProfiles(in, read);
    profiles = read;
}

} // namespace pelmora
