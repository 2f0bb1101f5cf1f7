// Air leakage, ventilation openings, internal gains, thermostats, controls and ceiling fans.
#include "modeller/engine_input/zone_openings_gains.h"

#include "common/engine_capacities.h"
#include "common/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelmora {
namespace {

using zone_type::kSleeping;

std::string Label(const HouseModel& model, int zone) {
    return ZoneText(model, zone);
}

// Sleeping zones take the sleeping control set and every other zone type takes the day set.
// WriteControlCards reads all its card values from the set chosen here.
const TOccupancyControlSet& Controls(const ZoneWriterRun& run, int zone) {
    return run.model.Zones(zone).ZoneType == kSleeping ? run.Occupancy.SleepingControls
                                                       : run.Occupancy.DayControls;
}

// Card 300: floor and ceiling heights, no mechanical ventilation.
void WriteHeightsCard(ZoneWriterRun& run, int zone) {
    const HouseModel& model = run.model;
    const ZoneFloorHeights heights = FloorHeightsOf(run.scratch);
    run.Line("C General ventilation data");
    run.Line("C        FlrHtCeilHtMecSupMechEx");
    // Both heights go in six-wide fields with two decimals. The two mechanical supply and exhaust
    // fields are always written as 0.0. This card is 300, just below the first opening card, 301.
    run.Card(ZoneCard(zone, 300, "the heights of " + Label(model, zone))
                 .R(heights.AboveGround(zone), 6, 2)
                 .R(heights.Ceiling(zone), 6, 2)
                 .Text("   0.0   0.0"));
}

// Holds the fields of one opening card. A writer leaves untouched any field that does not apply to
// its opening. For example, doors keep Low at 0, so their opening runs from 0 up to the door
// height.
struct Opening {
    double Width = 0.0; // m
    int Percent = 100;
    double Low = 0.0;  // m
    double High = 0.0; // m
    int CpIndex = -1;
    int Type = 1;
    int AdjacentZone = 0;
    int ConnectionType = 0;
};

// Numbers opening cards in sequence across every group of openings in a zone. Because card_ starts
// at 300 and is raised before each card is written, the first card is 301.
class OpeningCards {
  public:
    OpeningCards(ZoneWriterRun& run, int zone) : run_(run), zone_(zone) {}

    void Write(const Opening& o, const std::string& element) {
        // Opening k is card 300 + k: a 101st would be read as the zone's internal gains.
        if (card_ == kFirstCard + common::kEngineOpeningsPerZone) {
            throw ScratchError("Cannot write " + Label(run_.model, zone_) + ": it has more than " +
                               std::to_string(common::kEngineOpeningsPerZone) +
                               " ventilation openings (its windows, outside and inside doors and stair "
                               "voids), and the simulation engine holds at most " +
                               std::to_string(common::kEngineOpeningsPerZone) +
                               " a zone. Remove windows or doors of the zone, or divide it into smaller "
                               "zones.");
        }
        ++card_;
        // Field order follows the column header written in WriteOpeningCards. The 0.6 and 0.5 fall
        // under the Cd and Expon columns, and the trailing text fills MidHt, Contrl and Louvre
        // with zeros.
        run_.Card(ZoneCard(zone_, card_, element)
                      .R(o.Width, 6, 2)
                      .R(0.6, 6, 1)
                      .I(o.Percent, 6)
                      .R(o.Low, 6, 2)
                      .R(o.High, 6, 2)
                      .I(o.CpIndex, 6)
                      .I(o.Type, 6)
                      .R(0.5, 6, 1)
                      .I(o.AdjacentZone, 6)
                      .I(o.ConnectionType, 6)
                      .Text("  0.00     0     0"));
    }

  private:
    static constexpr int kFirstCard = 300; // opening k is card 300 + k
    ZoneWriterRun& run_;
    int zone_;
    int card_ = kFirstCard;
};

// The groups are written in a fixed order: stair voids, windows, external doors, then internal
// doors. One OpeningCards object numbers them all, so an opening's card number depends on how many
// openings come before it in this order.
void WriteOpeningCards(ZoneWriterRun& run, int zone) {
    HouseModel& model = run.model;
    const TZoneRec& z = model.Zones(zone);
    const std::string label = Label(model, zone);
    // Insect screens halve the open percentage of outside windows and doors only. Internal doors
    // and stair voids keep the default of 100.
    const int screenedPercent = z.InsectScreens ? 50 : 100;
    OpeningCards cards(run, zone);
    run.Line("C Data for each ventilation opening");
    run.Line("C    No. Width    Cd  Perc   Low  HighCpIndx  Type ExponAdjZonConTyp MidHtContrlLouvre");

    run.Line("C Stair void ventilation");
    const auto stair = [&](const TStairRec& s, int type, const std::string& what) {
        // A stairwell that leads to no other zone of the house (a house file may hold one) opens into
        // nothing: it has no void and no card.
        if (s.Zone < 1 || s.Zone > model.ZoneCount || s.Zone == zone) return;
        Opening o;
        // The width is the side of a square with the void's area; for example, an area of 4 gives
        // a width of 2. Negative areas are clamped to 0 so that the square root never yields NaN.
        o.Width = std::sqrt(std::max(0.0, model.VoidArea(zone, s.Zone)));
        // For example, a stair of length 3000 and width 1000 gives sqrt(3,000,000) / 1000 = 1.73.
        // Low stays 0.
        o.High = std::sqrt(s.Length * s.Width) / 1000.0;
        // Voids going up get type 3 and voids going down get type 2. Neither sets a CpIndex or a
        // screen percentage.
        o.Type = type;
        o.AdjacentZone = s.Zone;
        cards.Write(o, what);
    };
    for (int i = 1; i <= z.StairUpCount; ++i)
        stair(model.StairsUp(zone, i), 3, "stair void " + std::to_string(i) + " up from " + label);
    for (int i = 1; i <= z.StairDownCount; ++i)
        stair(model.StairsDown(zone, i), 2, "stair void " + std::to_string(i) + " down from " + label);

    run.Line("C Window ventilation");
    MaterialTable& styles = run.tables.GlazingForm.styletable;
    // Walls are indexed from 0, and labels show w + 1. Windows are counted only on walls with
    // AdjZone 0.
    for (int w = 0; w < z.NodeCount; ++w) {
        const TWallRec& wall = model.Walls(zone, w);
        if (wall.AdjZone != 0) continue;
        for (int i = 1; i <= wall.WindowCount; ++i) {
            const TWindowRec& window = model.WallWindows(zone, w, i);
            const std::string element =
                "window " + std::to_string(i) + " of wall " + std::to_string(w + 1) + " of " + label;
            // FieldAsFloat reads from the record the table is positioned on, so this seek must
            // come before the "Opening" lookup below.
            SeekElementRecord(styles, window.Style, element);
            Opening o;
            // "Opening" scales the window width as a percentage. For example, 50 × 1.2 / 100 gives
            // 0.6.
            o.Width = styles.FieldAsFloat("Opening") * window.Width / 100.0;
            o.Percent = screenedPercent;
            // The opening spans from the sill to the head; for example, head 2.1 minus height 1.2
            // gives Low 0.9.
            o.Low = window.HeadHeight - window.Height;
            o.High = window.HeadHeight;
            o.CpIndex = wall.CpSetIndex;
            cards.Write(o, element);
        }
    }

    run.Line("C External door ventilation");
    for (int w = 0; w < z.NodeCount; ++w) {
        const TWallRec& wall = model.Walls(zone, w);
        if (wall.AdjZone != 0) continue;
        for (int i = 1; i <= wall.DoorCount; ++i) {
            const TDoorRec& door = model.WallDoors(zone, w, i);
            Opening o;
            o.Width = door.Width;
            o.Percent = screenedPercent;
            o.High = door.Height;
            o.CpIndex = wall.CpSetIndex;
            cards.Write(o,
                        "door " + std::to_string(i) + " of wall " + std::to_string(w + 1) + " of " + label);
        }
    }

    run.Line("C Internal door ventilation");
    for (int w = 0; w < z.NodeCount; ++w) {
        const TWallRec& wall = model.Walls(zone, w);
        // Only walls shared with another zone get internal doors. Their cards name that zone and
        // use connection type 1, with no CpIndex and an open percentage of 100.
        if (wall.AdjZone == 0) continue;
        const auto door = [&](double width, double height, const std::string& what) {
            Opening o;
            o.Width = width;
            o.High = height;
            o.AdjacentZone = wall.AdjZone;
            o.ConnectionType = 1;
            cards.Write(o, what);
        };
        for (int i = 1; i <= wall.DoorCount; ++i) {
            const TDoorRec& d = model.WallDoors(zone, w, i);
            door(d.Width, d.Height,
                 "door " + std::to_string(i) + " of wall " + std::to_string(w) + " of " + label);
        }
        // Interzone door records on the wall get a card each, in addition to the wall's own doors.
        for (int i = 1; i <= wall.InterzoneDoorCount; ++i) {
            const TInterzoneDoorRec& d = model.InterzoneDoors(zone, w, i);
            door(d.Width, d.Height,
                 "mirrored door " + std::to_string(i) + " of wall " + std::to_string(w) + " of " + label);
        }
    }
}

// Writes 24 hourly values as two cards, firstCard and firstCard + 1. Each card holds 12 six-wide
// values and is preceded by its own comment line. values must point at 24 doubles, one per hour.
void WriteHourCards(ZoneWriterRun& run, int zone, int firstCard, std::string_view what, const double* values,
                    int decimals, const std::string& element) {
    for (int half = 0; half < 2; ++half) {
        run.Line("C       " + std::string(what) + (half == 0 ? " [hours 1-12]" : " [hours 13-24]"));
        ZoneCard card(zone, firstCard + half, element);
        for (int h = 0; h < 12; ++h) card.R(values[half * 12 + h], 6, decimals);
        run.Card(card);
    }
}

void WriteGainCards(ZoneWriterRun& run, int zone) {
    const HouseModel& model = run.model;
    const int type = model.Zones(zone).ZoneType;
    // Zone types without internal gains write neither card pair, so cards 401 to 404 are absent
    // for them.
    if (!HasInternalGains(type)) return;
    const double f = AreaFactor(model, zone);
    std::array<double, 24> sensible{}, latent{}; // W
    for (int h = 1; h <= 24; ++h) {
        // Hours run from 1 to 24 and are stored at index h - 1. The zone's area factor is passed
        // on to scale the gain.
        const THourGain gain = ZoneHourGain(run.Occupancy.Profiles, run.Occupants, type, f, h);
        sensible[h - 1] = gain.Sensible;
        latent[h - 1] = gain.Latent;
    }
    const std::string element = "the internal gains of " + Label(model, zone);
    // Gains are rounded to whole watts. Sensible gains take cards 401 and 402, and latent gains
    // take 403 and 404.
    WriteHourCards(run, zone, 401, "Sensible internal heat gain (watts),", sensible.data(), 0, element);
    WriteHourCards(run, zone, 403, "Latent internal heat gain (watts),", latent.data(), 0, element);
}

void WriteThermostatCards(ZoneWriterRun& run, int zone) {
    const HouseModel& model = run.model;
    const TZoneRec& z = model.Zones(zone);
    using namespace occupancy_profile;
    const bool sleeping = z.ZoneType == kSleeping;
    const std::string element = "the thermostats of " + Label(model, zone);
    // Copies row k of the occupancy profile table into a 24-hour array, the form WriteHourCards
    // expects.
    const auto profile = [&](int k) {
        std::array<double, 24> values{};
        for (int h = 1; h <= 24; ++h) values[h - 1] = run.Occupancy.Profiles(k, h);
        return values;
    };
    // Heating cards 501 and 502 and cooling cards 503 and 504 are written independently. A zone
    // that is neither heated nor cooled gets no thermostat cards at all.
    if (z.Heated) {
        const auto values = profile(sleeping ? kSleepingHeating : kDayHeating);
        WriteHourCards(run, zone, 501, "Heating thermostat settings", values.data(), 1, element);
    }
    if (z.Cooled) {
        const auto values = profile(sleeping ? kSleepingCooling : kDayCooling);
        WriteHourCards(run, zone, 503, "Cooling thermostat settings", values.data(), 1, element);
    }
}

void WriteControlCards(ZoneWriterRun& run, int zone) {
    const TOccupancyControlSet& c = Controls(run, zone);
    const std::string element = "the controls of " + Label(run.model, zone);
    run.Line("C   Indoor covering closing & opening times, drawing temp, drawing solar for windows");
    // Card 602 is never written. The hours are integers, the temperatures have one decimal and the
    // solar values are whole numbers.
    run.Card(ZoneCard(zone, 601, element)
                 .I(c.CoveringClosingHour, 6)
                 .I(c.CoveringOpeningHour, 6)
                 .R(c.CoveringDrawingTemperature, 6, 1)
                 .R(c.CoveringDrawingSolar, 6, 0));
    run.Line("C   External blind drawing temp, drawing solar for windows");
    // The window card 603 and the skylight card 604 carry the same blind values.
    run.Card(ZoneCard(zone, 603, element).R(c.BlindDrawingTemperature, 6, 1).R(c.BlindDrawingSolar, 6, 0));
    run.Line("C   External blind drawing temp, drawing solar for skylights");
    run.Card(ZoneCard(zone, 604, element).R(c.BlindDrawingTemperature, 6, 1).R(c.BlindDrawingSolar, 6, 0));
    run.Line("C   Ventilation on & off times, on & off temps, A factor, B factor");
    // The A and B factor fields are always 0.0.
    run.Card(ZoneCard(zone, 605, element)
                 .I(c.VentilationOnHour, 6)
                 .I(c.VentilationOffHour, 6)
                 .R(c.VentilationOnTemperature, 6, 1)
                 .R(c.VentilationOffTemperature, 6, 1)
                 .Text("   0.0   0.0"));
}

void WriteFanCard(ZoneWriterRun& run, int zone) {
    // Zones without fans skip CalcCeilingFan entirely, so an unsupported fan diameter only raises
    // an error when the zone has fans.
    if (run.model.Zones(zone).CeilingFanCount <= 0) return;
    const CeilingFan fan = CalcCeilingFan(run.model, zone);
    run.Line("C   Ceiling fan data: air speed in zone, total fan power, cooling benefit flag");
    run.Card(ZoneCard(zone, 701, "the ceiling fans of " + Label(run.model, zone))
                 .R(fan.AirSpeed, 6, 2)
                 .R(fan.Power, 6, 0)
                 .Text("     0"));
}

} // namespace

void CalcZoneLeakage(ZoneWriterRun& run, int zone) {
    const HouseModel& model = run.model;
    const TZoneRec& z = model.Zones(zone);
    const double volume = ZoneVolume(run.scratch, zone);
    // The negated test also rejects a NaN volume, not just zero or negative ones.
    if (!(volume > 0.0))
        throw ScratchError("Cannot write " + Label(model, zone) +
                           ": it has no volume (its walls have no height or no length)");
    const double af = z.FloorArea;
    const bool sealed = z.DraughtSeals;
    double windowArea = 0.0; // m2
    double da = 0.0, db = 0.0;
    // Only walls with AdjZone 0 add window area and doors. Each such door adds 1.776343 to da
    // unsealed, or 0.282073 sealed, and 0.592115 or 0.094025 to db.
    for (int w = 0; w < z.NodeCount; ++w) {
        const TWallRec& wall = model.Walls(zone, w);
        if (wall.AdjZone != 0) continue;
        for (int i = 1; i <= wall.WindowCount; ++i) windowArea += model.WallWindows(zone, w, i).ElementArea;
        for (int i = 1; i <= wall.DoorCount; ++i) {
            da += (sealed ? 0.25434 : 1.74861) + 0.027733;
            db += (sealed ? 0.08478 : 0.58287) + 0.009245;
        }
    }
    // The windows' shares of their total area add up to 1, so windows of some area give Af x c.
    const double wa = windowArea > 0.0 ? af * (sealed ? 0.032354 : 0.073954) : 0.0;
    const double wb = windowArea > 0.0 ? af * (sealed ? 0.010785 : 0.024651) : 0.0;
    // For example, a 100 m2 zone with nothing else gives sumA = 1.1554 + 1.5 × 3.5759 = 6.51925. A
    // gas heater vent adds 7.367 to sumA and 10.503284 to sumB.
    const double sumA = 0.011554 * af + 1.00909 * z.DownlightCount + 5.6 * z.ExhaustFanCount +
                        (z.UnsealedChimney ? 16.7 : 0.0) + (z.GasHeaterVent ? 5.3 * 1.39 : 0.0) +
                        1.39 * z.VentCount + 1.5 * wa + 1.5 * 0.035759 * af + 1.5 * da;
    const double sumB = 0.003851 * af + (z.UnsealedChimney ? 72.41294 : 0.0) +
                        (z.GasHeaterVent ? 8.8 * 1.193555 : 0.0) + 1.193555 * z.VentCount + 1.5 * wb +
                        1.5 * 0.01192 * af + 1.5 * db;
    // Each sum is divided by the zone volume and multiplied by 3.6. For example, 3.6 × 6.51925 /
    // 250 gives 0.0939.
    run.ZoneLeakageA(zone) = 3.6 * sumA / volume;
    run.ZoneLeakageB(zone) = 3.6 * sumB / volume;
}

CeilingFan CalcCeilingFan(const HouseModel& model, int zone) {
    const TZoneRec& z = model.Zones(zone);
    double ratedSpeed = 0.0; // m/s
    double coverage = 0.0;   // m2
    // Diameters must match one of the three values exactly. Any other value, including 0, throws.
    if (z.FanDiameter == 900.0) {
        ratedSpeed = 0.5;
        coverage = 2.54;
    } else if (z.FanDiameter == 1200.0) {
        ratedSpeed = 0.66;
        coverage = 4.52;
    } else if (z.FanDiameter == 1400.0) {
        ratedSpeed = 0.77;
        coverage = 6.16;
    } else {
        throw ScratchError("Cannot write the ceiling fans of " + Label(model, zone) + ": a fan diameter of " +
                           std::to_string(z.FanDiameter) + " mm is none of 900, 1200 and 1400 mm");
    }
    // For a 1200 fan, the excess is 0.46 and the effect is 2.76 - 1.6 × 0.2116 = 2.42144.
    const double excess = ratedSpeed - 0.2; // m/s
    const double effect = std::max(0.0, 6.0 * excess - 1.6 * excess * excess);
    // A zero floor area gives x = 0. The cap keeps x no larger than effect, which keeps the
    // square-root argument below positive for all three sizes.
    double x = z.FloorArea == 0.0 ? 0.0 : z.CeilingFanCount * effect * coverage / z.FloorArea;
    x = std::min(x, effect);
    // With x = 0 the air speed is 2.075 - 1.875 = 0.2. For example, one 1200 fan in 20 m2 gives x
    // = 0.547 and a speed of about 0.29. Power is 60 per fan.
    return {std::max(0.0, 2.075 - std::sqrt(3.5156 - 0.625 * x)), z.CeilingFanCount * 60.0};
}

// Each writer appends its cards, so this call order puts the cards in ascending number order.
void WriteZoneVentilationAndControls(ZoneWriterRun& run, int zone) {
    WriteHeightsCard(run, zone);
    WriteOpeningCards(run, zone);
    WriteGainCards(run, zone);
    WriteThermostatCards(run, zone);
    WriteControlCards(run, zone);
    WriteFanCard(run, zone);
}

void ReadOccupancyFile(ZoneWriterRun& run) {
    // The gain, thermostat and control writers read run.Occupancy, which this call fills from the
    // model's occupancy file.
    run.Occupancy = ReadOccupancyData(OccupancyFilePath(run.model));
}

} // namespace pelmora
