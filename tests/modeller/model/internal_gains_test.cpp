// The occupancy dialog's values: each zone type's defaults from a fixture occupancy file worked by
// hand, the bar drag, typed values, the buttons, the daily totals and the schedule files.
#include "model_fixture.h"

#include "common/text_values.h"
#include "modeller/model/internal_gains.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace pelmora;
using model_test::modelErrorOf;

// The fixture file's profiles: kitchen 100 W sensible and 60 W latent, day base 200 + h W, day
// occupants 400 W, sleeping base 50 W, sleeping occupants 300 W; day set-points 18 °C heating in the
// morning hours and 21 °C in the afternoon, 25 and 24.5 °C cooling; sleeping 16/17 and 26/27 °C.
//
// The house has 90 m2 of floor besides its garage: Round((90 - 40) / 30) = 2 occupants, so the
// household factor is 0.165 x 2 + 0.33 = 0.66 and the occupant factor 2 / 4 = 0.5.
class InternalGainsTest : public ::testing::Test {
  protected:
    // Copies the fixture occupancy file into the temporary folder; showDefaults reads profiles
    // from it, so it must be in place before any test runs.
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Data/Occupant");
        std::filesystem::copy_file(std::filesystem::path(TEST_SOURCE_DIR) / "occupancy_fixture.DAT",
                                   folder.path() / "Data/Occupant/OCCUP07.DAT");
        model->ClimateFileName = "climat07.TXT";
        // The floor areas outside the garage add up to 40 + 20 + 12 + 8 + 10 = 90 m2, the figure
        // the occupant count is worked from.
        living = addZone("Living", zone_type::kLiving, 40.0);          // area factor 0.5
        kitchen = addZone("Kitchen", zone_type::kLivingKitchen, 20.0); // 0.25
        bedroom = addZone("Bed", zone_type::kSleeping, 12.0);          // 0.15
        bathroom = addZone("Bath", zone_type::kWetArea, 8.0);
        garage = addZone("Garage", zone_type::kGarage, 36.0);
        study = addZone("Study", zone_type::kOtherDayTime, 10.0);
        // The dialog operations in these tests (dragging, typing, the buttons, schedule files) act
        // on the shown zone.
        model->DisplayZone = living;
    }

    // Bumps ZoneCount and returns the new index, so the zones are numbered 1 to 6 in the order
    // SetUp adds them.
    int addZone(const char* name, int type, double area) {
        const int z = ++model->ZoneCount;
        model->Zones(z).Name = name;
        model->Zones(z).ZoneType = type;
        model->Zones(z).FloorArea = area;
        return z;
    }

    // The order matters: profiles are read before gains are computed, and thermostats are
    // allocated last. Every test that checks defaults calls this first.
    void showDefaults() {
        gains.ReadOccupancyProfiles();
        gains.CalcIntGain();
        gains.AllocateThermostats();
    }

    // Members are initialised in declaration order: the folder exists before the model is made in
    // it, and gains takes the model only after it is built.
    model_test::TempFolder folder;
    std::unique_ptr<HouseModel> model = model_test::modelIn(folder.path());
    InternalGains gains{*model};
    int living = 0, kitchen = 0, bedroom = 0, bathroom = 0, garage = 0, study = 0;
};

TEST_F(InternalGainsTest, EachZoneTypeTakesItsDefaultsFromTheOccupancyFile) {
    gains.SensibleGains(study, 5) = 999; // a value left from an earlier house must not survive
    showDefaults();
    EXPECT_EQ(gains.Occupants.OccupantCount, 2);
    EXPECT_NEAR(gains.Occupants.HouseholdFactor, 0.66, 1e-12);
    EXPECT_NEAR(gains.Occupants.OccupantFactor, 0.5, 1e-12);

    struct Case {
        int zone, hour;
        int sensible, latent; // W, worked by hand
    };
    const Case cases[] = {
        // Living: (200 + h) x 0.5 x 0.66 + 400 x 0.5 x 0.5 = 166 + 0.33 h; latent 0.5 x 400 x 0.25 = 50.
        {living, 1, 166, 50},
        {living, 12, 170, 50}, // 169.96
        {living, 24, 174, 50}, // 173.92
        // Living/Kitchen: 100 + (200 + h) x 0.165 + 400 x 0.125 = 183 + 0.165 h; latent
        // 0.5 x 400 x (0.125 - 1) + 60 = -115, not clipped.
        {kitchen, 1, 183, -115},
        {kitchen, 24, 187, -115}, // 186.96
        // Sleeping: 50 x 0.099 + 300 x 0.075 = 27.45; latent 0.5 x 300 x 0.075 = 11.25.
        {bedroom, 1, 27, 11},
        {bedroom, 24, 27, 11},
        {bathroom, 8, 0, 0},
        {garage, 20, 0, 0},
        {study, 5, 0, 0},
    };
    // Each case checks both the default and the current arrays, because computing the defaults
    // also fills the current values.
    for (const Case& c : cases) {
        EXPECT_EQ(gains.DefaultSensibleGains(c.zone, c.hour), c.sensible) << c.zone << " " << c.hour;
        EXPECT_EQ(gains.DefaultLatentGains(c.zone, c.hour), c.latent) << c.zone << " " << c.hour;
        EXPECT_EQ(gains.SensibleGains(c.zone, c.hour), c.sensible) << "current = default";
        EXPECT_EQ(gains.LatentGains(c.zone, c.hour), c.latent);
    }

    struct Setpoint {
        int zone, hour;
        double heating, cooling; // °C
    };
    // Hours 12 and 13 fall on either side of the morning and afternoon split: the living zone
    // heats to 18 °C at hour 1 and to 21 °C at hour 13.
    for (const Setpoint& s : {Setpoint{living, 1, 18.0, 25.0}, Setpoint{living, 13, 21.0, 24.5},
                              Setpoint{kitchen, 24, 21.0, 24.5}, Setpoint{bedroom, 12, 16.0, 26.0},
                              Setpoint{bedroom, 13, 17.0, 27.0}, Setpoint{bathroom, 1, 0.0, 0.0},
                              Setpoint{garage, 13, 0.0, 0.0}, Setpoint{study, 13, 0.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(gains.DefaultHeatingSetpoints(s.zone, s.hour), s.heating) << s.zone << " " << s.hour;
        EXPECT_DOUBLE_EQ(gains.DefaultCoolingSetpoints(s.zone, s.hour), s.cooling) << s.zone << " " << s.hour;
        EXPECT_DOUBLE_EQ(gains.HeatingSetpoints(s.zone, s.hour), s.heating);
        EXPECT_DOUBLE_EQ(gains.CoolingSetpoints(s.zone, s.hour), s.cooling);
    }
}

TEST_F(InternalGainsTest, DraggingABarRewritesTheDayInStepsOfAHundredthOfTheScale) {
    showDefaults();
    gains.ScaleRGClick(kShownScaleItem); // 2 kW: steps of 20 W
    EXPECT_EQ(gains.BarPercent(5), 8) << "166 + 1.65 W of 2000 W";
    // The bar's top is 2 pixels per percent above row 210, so 8 % puts the grip at row 194.
    EXPECT_EQ(gains.BarTop(5), 210 - 16);

    EXPECT_FALSE(gains.MouseDown(50, 100)) << "far from the grip";
    EXPECT_FALSE(gains.MouseMove(50, 110));
    // Row 196 is 2 pixels below the grip at 194, inside the 5-pixel reach; row 100 is far from it.
    ASSERT_TRUE(gains.MouseDown(52, 196)) << "within 5 pixels of bar 5's grip";
    EXPECT_EQ(gains.DragHour, 5);
    EXPECT_TRUE(gains.MouseMove(200, 110)) << "the pointer's column plays no part";
    // Row 110 is (210 − 110) / 2 = 50 %, which on the 2 kW scale is 1000 W.
    EXPECT_EQ(gains.BarPercent(5), 50);
    EXPECT_EQ(gains.SensibleGains(living, 5), 1000);
    // The drag rewrites every hour from its bar: hour 1's 166 W shows as 8 % and is stored back as
    // 8 × 20 = 160 W.
    EXPECT_EQ(gains.SensibleGains(living, 1), 160) << "166 W shown as 8 % comes back as 160 W";
    EXPECT_EQ(gains.SensibleGains(living, 24), 180) << "174 W, 9 %";
    for (int h = 1; h <= 24; ++h) EXPECT_EQ(gains.SensibleGains(living, h) % 20, 0) << h;
    EXPECT_EQ(gains.SensibleGains(kitchen, 5), 184) << "only the shown zone changes";

    // The held bar runs from 1 % to 100 %; rows outside 9 < y < 210 are ignored.
    EXPECT_TRUE(gains.MouseMove(0, 10));
    // Row 10 gives (210 − 10) / 2 = 100 %, the full 2000 W.
    EXPECT_EQ(gains.SensibleGains(living, 5), 2000);
    EXPECT_TRUE(gains.MouseMove(0, 209));
    // Row 209 is half a percent, held at the 1 % floor, which is 20 W.
    EXPECT_EQ(gains.SensibleGains(living, 5), 20);
    EXPECT_FALSE(gains.MouseMove(0, 9));
    EXPECT_FALSE(gains.MouseMove(0, 210));
    EXPECT_EQ(gains.SensibleGains(living, 5), 20);
    gains.MouseUp();
    // Once the bar is released, moves are ignored until the next grab.
    EXPECT_FALSE(gains.MouseMove(0, 100));
}

TEST_F(InternalGainsTest, ATypedValueGoesToItsHourOfTheShownZone) {
    showDefaults();
    gains.ScaleRGClick(kShownScaleItem);
    // 1000 W typed on the 2 kW scale is half of it, which is why bar 3 reads 50 %.
    gains.TakeHourValue(HourBox::Sensible, 3, 1000);
    gains.TakeHourValue(HourBox::Latent, 1, 35);
    gains.TakeHourValue(HourBox::Heating, 2, 21.5);
    // A negative cooling set-point is stored as typed, with no clipping.
    gains.TakeHourValue(HourBox::Cooling, 24, -3);
    EXPECT_EQ(gains.SensibleGains(living, 3), 1000);
    EXPECT_EQ(gains.LatentGains(living, 1), 35);
    EXPECT_EQ(gains.HeatingSetpoints(living, 2), 21.5);
    EXPECT_EQ(gains.CoolingSetpoints(living, 24), -3.0);
    EXPECT_EQ(gains.BarPercent(3), 50) << "a typed gain moves its bar";
    // Set-points show one decimal and gains show whole watts; hour 1's untouched cooling shows its
    // default of 25.0.
    EXPECT_EQ(gains.HourText(HourBox::Heating, 2), "21.5");
    EXPECT_EQ(gains.HourText(HourBox::Cooling, 1), "25.0");
    EXPECT_EQ(gains.HourText(HourBox::Latent, 1), "35");
}

TEST_F(InternalGainsTest, MakeSameCopiesHourOneOfTheShownZoneAndResetRestoresEveryZone) {
    showDefaults();
    gains.SensibleGains(kitchen, 3) = 5;
    // Copies hour 1 (166 W sensible, 50 W latent) into all 24 hours of the shown zone only; the
    // kitchen's altered hour 3 is kept.
    gains.MakeSameGains();
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(gains.SensibleGains(living, h), 166) << h;
        EXPECT_EQ(gains.LatentGains(living, h), 50) << h;
    }
    EXPECT_EQ(gains.SensibleGains(kitchen, 24), 187) << "other zones keep their hours";
    // The reset restores every zone, so the kitchen's hour 3 goes from 5 back to 183 + 0.165 × 3,
    // rounded to 183.
    gains.ResetGains();
    EXPECT_EQ(gains.SensibleGains(living, 24), 174);
    EXPECT_EQ(gains.SensibleGains(kitchen, 3), 183) << "183.495";

    // Hour 1's 18 °C heating and 25 °C cooling fill the day; the reset then brings back 21 °C at
    // hour 24 and the bedroom's 26 °C.
    gains.MakeSameSetpoints();
    EXPECT_DOUBLE_EQ(gains.HeatingSetpoints(living, 24), 18.0);
    EXPECT_DOUBLE_EQ(gains.CoolingSetpoints(living, 24), 25.0);
    gains.CoolingSetpoints(bedroom, 1) = 30.0;
    gains.ResetSetpoints();
    EXPECT_DOUBLE_EQ(gains.HeatingSetpoints(living, 24), 21.0);
    EXPECT_DOUBLE_EQ(gains.CoolingSetpoints(bedroom, 1), 26.0);
}

TEST_F(InternalGainsTest, TheShareOfTheDailyGainsNeedsSomeGainInTheBuilding) {
    // Defaults were not computed, so every gain is zero and no share can be taken.
    EXPECT_FALSE(gains.ZonePercentBar().SharePercent) << "no gains at all: no share";
    gains.SensibleGains(living, 1) = 300;
    gains.LatentGains(kitchen, 2) = 100;
    const TDailyGains totals = gains.ZonePercentBar();
    EXPECT_EQ(totals.Zone, 300);
    // The building total sums sensible and latent gains over all zones, 300 + 100, so the living
    // zone's 300 is 75 % of it.
    EXPECT_EQ(totals.Building, 400);
    ASSERT_TRUE(totals.SharePercent);
    EXPECT_DOUBLE_EQ(*totals.SharePercent, 75.0);
}

TEST_F(InternalGainsTest, ScheduleFilesKeepOneZoneAndOpenIntoTheShownZone) {
    showDefaults();
    model->DisplayZone = kitchen;
    const auto igs = folder.path() / "Kitchen.IGS";
    const auto hcs = folder.path() / "Kitchen.HCS";
    gains.WriteGainSchedule(igs);
    gains.WriteComfortSchedule(hcs);
    const auto gainLines = common::readTextLines(igs);
    ASSERT_EQ(gainLines.size(), 48u);
    EXPECT_EQ(gainLines[0], "183");
    EXPECT_EQ(gainLines[23], "187");
    EXPECT_EQ(gainLines[24], "-115");
    const auto comfortLines = common::readTextLines(hcs);
    ASSERT_EQ(comfortLines.size(), 48u);
    // The comfort file holds 24 heating set-points and then 24 cooling set-points, written in this
    // fixed-width exponent form.
    EXPECT_EQ(comfortLines[0], " 1.80000000000000E+0001");
    EXPECT_EQ(comfortLines[47], " 2.45000000000000E+0001");
    // Opened in binary so the line ends are read as stored, not translated.
    std::ifstream raw(igs, std::ios::binary);
    std::stringstream text;
    text << raw.rdbuf();
    EXPECT_EQ(text.str().substr(0, 5), "183\r\n") << "lines end in CR LF";

    model->DisplayZone = garage;
    // The file's zone name plays no part; the values go into the shown zone, here the garage.
    gains.ReadGainSchedule(igs);
    gains.ReadComfortSchedule(hcs);
    EXPECT_EQ(gains.SensibleGains(garage, 24), 187);
    EXPECT_EQ(gains.LatentGains(garage, 1), -115);
    EXPECT_DOUBLE_EQ(gains.HeatingSetpoints(garage, 13), 21.0);
    EXPECT_DOUBLE_EQ(gains.CoolingSetpoints(garage, 24), 24.5);
}

TEST_F(InternalGainsTest, AScheduleFileThatCannotBeReadIsReportedAndChangesNothing) {
    showDefaults();
    std::vector<std::string> good;
    // Each good line carries trailing text after its number; the final read shows that it is
    // ignored.
    for (int i = 1; i <= 48; ++i) good.push_back(std::to_string(i) + " watts");
    const auto write = [&](const std::vector<std::string>& lines, const char* name) {
        common::TextFileWriter out;
        for (const auto& line : lines) out.line(line);
        out.save(folder.path() / name);
        return folder.path() / name;
    };
    auto shortFile = good;
    shortFile.pop_back();
    auto realGain = good;
    realGain[2] = "12.5";
    auto empty = good;
    empty[9] = "";
    struct Case {
        std::filesystem::path file;
        const char* names;
    };
    for (const Case& c : {Case{write(shortFile, "Short.IGS"), "Short.IGS, line 48"},
                          Case{write(realGain, "Real.IGS"), "Real.IGS, line 3"},
                          Case{write(empty, "Empty.IGS"), "Empty.IGS, line 10"},
                          Case{folder.path() / "Missing.IGS", "Missing.IGS"}}) {
        const std::string what = modelErrorOf([&] { gains.ReadGainSchedule(c.file); });
        EXPECT_NE(what.find(c.names), std::string::npos) << what;
        // After every refusal the living zone still holds its defaults, so a failed read stores no
        // value.
        EXPECT_EQ(gains.SensibleGains(living, 1), 166) << c.names;
        EXPECT_EQ(gains.LatentGains(living, 24), 50) << c.names;
    }
    auto badComfort = good;
    badComfort[29] = "warm";
    const std::string what = modelErrorOf([&] { gains.ReadComfortSchedule(write(badComfort, "Bad.HCS")); });
    EXPECT_NE(what.find("Bad.HCS, line 30"), std::string::npos) << what;
    EXPECT_DOUBLE_EQ(gains.HeatingSetpoints(living, 1), 18.0);

    gains.ReadGainSchedule(write(good, "Good.IGS"));
    EXPECT_EQ(gains.SensibleGains(living, 1), 1) << "the rest of each line is dropped";
    EXPECT_EQ(gains.LatentGains(living, 24), 48);
}

// A schedule holds one value a line on its 48 lines: a second value on a line (taken, it was dropped
// unread) or a line after the 48th is refused naming the line, and the shown zone keeps its values.
TEST_F(InternalGainsTest, AScheduleWithAValueOrLineMoreIsRefused) {
    showDefaults();
    std::vector<std::string> good;
    for (int i = 1; i <= 48; ++i) good.push_back(std::to_string(i));
    const auto write = [&](std::vector<std::string> lines, std::size_t index, const std::string& text,
                           const char* name) {
        if (index >= lines.size()) lines.resize(index + 1);
        lines[index] = text;
        common::TextFileWriter out;
        for (const auto& line : lines) out.line(line);
        out.save(folder.path() / name);
        return folder.path() / name;
    };
    struct Case {
        std::filesystem::path file;
        bool gains; // an .IGS file, else an .HCS file
        const char* names;
    };
    for (const Case& c : {Case{write(good, 5, "6 7", "Two.IGS"), true,
                               "Two.IGS, line 6: a second value, \"7\", follows the value"},
                          Case{write(good, 48, "49", "Long.IGS"), true,
                               "Long.IGS, line 49: the file goes on after its 48 values"},
                          Case{write(good, 29, "21.0 22.0", "Two.HCS"), false,
                               "Two.HCS, line 30: a second value, \"22.0\", follows the value"},
                          Case{write(good, 50, "x", "Long.HCS"), false,
                               "Long.HCS, line 51: the file goes on after its 48 values"}}) {
        const std::string what = modelErrorOf(
            [&] { c.gains ? gains.ReadGainSchedule(c.file) : gains.ReadComfortSchedule(c.file); });
        EXPECT_NE(what.find(c.names), std::string::npos) << what;
        EXPECT_EQ(gains.SensibleGains(living, 1), 166) << c.names;
        EXPECT_DOUBLE_EQ(gains.HeatingSetpoints(living, 1), 18.0) << c.names;
    }
}

} // namespace
