// Data type 3 cards numbered 300 and above: zone heights and mechanical ventilation, ventilation
// openings, internal gains, thermostats, schedules, ceiling fans and stated hours; and the checks of
// the end card.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/value_range.h"
#include "engine/core/card_fields.h"
#include "engine/core/card_handlers.h"
#include "engine/core/card_ranges.h"
#include "engine/core/input_messages.h"
#include "engine/core/material_file.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"

namespace engine {
namespace {

// Every card of this group: twelve or thirteen six-column reals after the header.
const fw::Format kValuesCard = fw::parseFormat("(8X,13F6.0)");

constexpr int kFirstOpeningCard = 300;      // opening k has card 300 + k
constexpr double kMidHeightUnset = 1.0e-20; // m
constexpr double kMaxFanSpeed = 1.5;        // m/s
constexpr double kFanStillAir = 0.2;        // m/s
constexpr double kFanMinimumPower = 0.001;  // W
constexpr double kNoHeating = -99.0;        // °C
constexpr double kNoCooling = 99.0;         // °C

void heightsCard(EngineState& state, int z, const CardFields& f) {
    auto& g = state.geo;
    const double floorHeight = f.real(1), ceilingHeight = f.real(2);
    g.zflht(z) = floorHeight;
    g.zceilht(z) = ceilingHeight;
    state.flow.qmsup(z) = state.flow.qmsup0(z) = f.real(3);
    state.flow.qmex(z) = state.flow.qmex0(z) = -f.real(4);
    g.ztopht(z) = floorHeight + ceilingHeight;
    g.zmidht(z) = 0.5 * ceilingHeight;
    g.zmidabs(z) = floorHeight + 0.5 * ceilingHeight;
    if (g.zmidabs(z) < state.reader.zmidmin) {
        state.reader.zmidmin = g.zmidabs(z);
        state.pressure.irefz = z;
    }
    markDriverRow(state, gainRow(z), z);
}

// Binds an opaque louvre opening to the zone's next louvre wall.
void bindLouvre(EngineState& state, int z, int k) {
    auto& r = state.reader;
    if (r.nlouvused(z) >= r.nlouvw(z))
        stopRun(state, {msg::kLouvreWithoutWall, static_cast<long long>(k), msg::kInZone,
                        static_cast<long long>(z)});
    const int i = ++r.nlouvused(z);
    auto& t = state.type;
    t.ilouv(z, k) = 1;
    t.iwplink(z, k) = r.louvwq(z, i);
    t.ilvsec(z, k) = r.louvwc(z, i);
    t.ilvdrv(z, k) = 101 + r.louvwq(z, i);
    t.iwpzone(z) = 1;
    t.ilouvz(z) = 1;
}

void openingCard(EngineState& state, int z, int c, const CardFields& f) {
    const int k = c - kFirstOpeningCard;
    auto& o = state.open1;
    if (o.nopen(z) >= kMaxOpeningsPerZone || k > kMaxOpeningsPerZone)
        stopRun(state, {msg::kTooManyOpenings, static_cast<long long>(z), msg::kTooManyOpeningsMax,
                        static_cast<long long>(kMaxOpeningsPerZone)});
    const int type = f.integerFromReal(7);
    const double top = f.real(5);
    if (type == 1 && top > state.geo.zceilht(z))
        stopRun(state, {msg::kOpeningTop, static_cast<long long>(k), msg::kInZone, static_cast<long long>(z),
                        msg::kOpeningAboveCeiling});
    const int beyond = f.integerFromReal(9);
    if (beyond < 0 || beyond > kMaxZones)
        stopRun(state,
                {msg::kIndexRange, static_cast<long long>(z), msg::kOnCard, static_cast<long long>(c)});
    requireCardRanges(RangedCard::Opening, {3, z, c}, f, kValuesCard);
    const int pressureSet = f.integerFromReal(6), connection = f.integerFromReal(10);
    const bool louvre = f.integerFromReal(13) == 1;
    if (louvre) bindLouvre(state, z, k);

    auto& v = state.ventzones;
    if (k == 1 && v.ivzon(z) == 0) {
        v.ivz(++v.nvz) = z;
        v.ivzon(z) = 1;
    }
    ++o.nopen(z);
    auto& t = state.type;
    auto& g = state.geo;
    t.iopen(z, k) = 1;
    g.owidth(z, k) = f.real(1);
    o.ocd(z, k) = f.real(2);
    o.operc(z, k) = 0.01 * f.real(3);
    g.olow(z, k) = f.real(4);
    g.ohigh(z, k) = top;
    state.outdoor.icpidx(z, k) = pressureSet;
    t.itypop(z, k) = type;
    if (type >= 2) state.horizontalopenings.ihoriz = 1;
    o.oexpon(z, k) = f.real(8);
    t.iadjz(z, k) = beyond;
    if (beyond == 0) v.iventout(z) = 1;
    t.icontyp(z, k) = connection;
    const double midHeight = f.real(11);
    g.omidht(z, k) = midHeight <= kMidHeightUnset ? g.zmidabs(z) : midHeight;
    if (f.real(12) == 0.0) {
        t.ifixop(z, k) = 1;
    } else {
        t.ifixop(z, k) = 0;
        t.ipermz(z) = 1;
    }
}

// Column of hour h (1..24) of a day row: hour 24 is the value at the start of the day.
int hourColumn(int h) {
    return h % 24 + 1;
}

void gainCard(EngineState& state, int z, int c, const CardFields& f) {
    const int firstHour = (c == 401 || c == 403) ? 1 : 13;
    const bool sensible = c <= 402;
    for (int i = 1; i <= 12; ++i) {
        const int column = hourColumn(firstHour + i - 1);
        if (sensible)
            state.blank.drive(gainRow(z), column) = f.real(i);
        else
            state.latent.latgain(z, column) = f.real(i);
    }
    state.bss.igains(z) = 1;
    markDriverRow(state, gainRow(z), z);
}

void thermostatCard(EngineState& state, int z, int c, const CardFields& f) {
    const bool heating = c <= 502;
    const int firstHour = (c == 501 || c == 503) ? 1 : 13;
    auto& table = heating ? state.sysa.theat : state.sysa.tcool;
    for (int i = 1; i <= 12; ++i) {
        const double value = f.real(i);
        table(hourColumn(firstHour + i - 1), z) = value != 0.0 ? value : (heating ? kNoHeating : kNoCooling);
    }
    (heating ? state.sysa.iheat : state.sysa.icool)(z) = 1;
    state.sysa.iconon = 1;
    markDriverRow(state, gainRow(z), z);
}

void scheduleCard(EngineState& state, int z, int c, const CardFields& f) {
    auto& v = state.var;
    switch (c) {
    case 601:
    case 602: {
        const int closing = f.integerFromReal(1), opening = f.integerFromReal(2);
        (c == 601 ? v.covclw : v.covcls)(z) = closing;
        (c == 601 ? v.covopw : v.covops)(z) = opening;
        (c == 601 ? v.covtw : v.covts)(z) = f.real(3);
        (c == 601 ? v.covsw : v.covss)(z) = f.real(4);
        if (closing != 0 || opening != 0) markDriverRow(state, gainRow(z), z);
        return;
    }
    case 603:
        v.blndtw(z) = f.real(1);
        v.blndsw(z) = f.real(2);
        return;
    case 604:
        v.blndts(z) = f.real(1);
        v.blndss(z) = f.real(2);
        return;
    case 605: {
        const int on = f.integerFromReal(1), off = f.integerFromReal(2);
        v.venon(z) = on;
        v.venoff(z) = off;
        v.ventton(z) = f.real(3);
        v.venttoff(z) = f.real(4);
        v.venta(z) = f.real(5);
        v.ventb(z) = f.real(6);
        if (on != 0 || off != 0) {
            markDriverRow(state, gainRow(z), z);
            state.zn.ibvent(z) = 1;
        }
        return;
    }
    }
}

void fanCard(EngineState& state, int z, const CardFields& f) {
    const double speed = f.real(1), power = f.real(2);
    if (speed > kMaxFanSpeed) stopRun(state, {msg::kFanSpeed, static_cast<long long>(z), msg::kFanSpeedMax});
    requireCardRanges(RangedCard::Fan, {3, z, 701}, f, kValuesCard);
    auto& fans = state.ceilingfans;
    fans.fanv(z) = speed;
    fans.fanp(z) = power;
    fans.ifanben(z) = f.integerFromReal(3) == 1 ? 1 : 0;
    if (speed > kFanStillAir && power > kFanMinimumPower) {
        const double x = speed - kFanStillAir;
        fans.ifanon(z) = 1;
        fans.fandt(z) = 6.0 * x - 1.6 * x * x;
    }
}

// Stated hours: the card's own first two values are the from-hour and the to-hour.
void statedHoursCard(EngineState& state, int z, const CardFields& f) {
    auto& b = state.blank;
    if (b.nstath >= kMaxZones) stopRun(state, {msg::kTooManyStatedHours});
    const int from = f.integerFromReal(1), to = f.integerFromReal(2);
    const int j = ++b.nstath;
    state.zn.istatz(j) = z;
    b.ihrfrom(j) = from;
    b.ihrto(j) = to == 24 ? 0 : to;
}

// The values of card c that are ranged before the card is handled.
std::optional<RangedCard> rangedKind(int c) {
    if (c == 300) return RangedCard::Heights;
    if (c == 401 || c == 402) return RangedCard::SensibleGains;
    if (c == 403 || c == 404) return RangedCard::LatentGains;
    if (c == 501 || c == 502) return RangedCard::Heating;
    if (c == 503 || c == 504) return RangedCard::Cooling;
    if (c == 601 || c == 602) return RangedCard::Coverings;
    if (c == 603 || c == 604) return RangedCard::Blinds;
    if (c == 605) return RangedCard::Ventilation;
    if (c == 801) return RangedCard::StatedHours;
    return std::nullopt;
}

} // namespace

CardResult zoneControlCard(EngineState& state, int z, int c, std::string_view card) {
    const CardFields f(card, kValuesCard);
    // Openings and fans are ranged after the checks that stop the run with their own messages.
    if (const auto kind = rangedKind(c)) requireCardRanges(*kind, {3, z, c}, f, kValuesCard);
    if (c == 300)
        heightsCard(state, z, f);
    else if (c <= 400)
        openingCard(state, z, c, f);
    else if (c <= 404)
        gainCard(state, z, c, f);
    else if (c >= 501 && c <= 504)
        thermostatCard(state, z, c, f);
    else if (c >= 601 && c <= 605)
        scheduleCard(state, z, c, f);
    else if (c == 701)
        fanCard(state, z, f);
    else if (c == 801)
        statedHoursCard(state, z, f);
    return CardResult::Next;
}

namespace {

constexpr int kLastWallPathSection = 30; // external walls, sections 21..30, each on a wall sol-air path

long long item(int n) {
    return n;
}

// A zone the input holds: one with its zone card, among the zones simulated.
bool heldZone(const EngineState& state, int m) {
    return m >= 1 && m <= state.zones.nzones && state.reader.izcard(m) != 0;
}

// What a card names and the zone and card that name it, as a refusal says them.
struct Naming {
    std::string_view who; // "WINDOW NAMES A ", ...
    int z, c;
};

// Curtain, blind or shading scheme k (0 for none) names a card that has been read.
template <class Table>
void requireCard(EngineState& state, int k, const Table& read, Naming by, std::string_view what) {
    if (k != 0 && read(k) == 0)
        stopRun(state, {by.who, what, item(by.z), msg::kOnCard, item(by.c), msg::kNumberNamed, item(k)});
}

// The horizontal, vertical and screen shading schemes of a window or a wall sol-air path.
void requireSchemes(EngineState& state, std::initializer_list<int> horizontal, int vertical,
                    std::initializer_list<int> screens, Naming by) {
    const auto& r = state.reader;
    for (int n : horizontal) requireCard(state, n, r.ihsread, by, msg::kHorizontalSchemeMissing);
    requireCard(state, vertical, r.ivsread, by, msg::kVerticalSchemeMissing);
    for (int n : screens) requireCard(state, n, r.iscread, by, msg::kScreenSchemeMissing);
}

// A pressure coefficient set of card 1/13 with this number has been read.
bool pressureSetHeld(const EngineState& state, int number) {
    for (int j = 1; j <= state.wind.ncpset; ++j)
        if (state.outdoor.icpno(j) == number) return true;
    return false;
}

// The links of a special zone name zones the input holds.
void requireLinks(EngineState& state, int z) {
    const std::string& type = state.names.ztype(z);
    const auto& links = state.specialzones;
    int linked[2] = {0, 0};
    int count = 2;
    if (type == "AirGpT") {
        linked[0] = links.igapz(z);
        count = 1;
    } else if (type == "RoofSA") {
        linked[0] = links.iceilz(z);
        linked[1] = links.iroofz(z);
    } else if (type == "SubFlA") {
        linked[0] = links.iflooz(z);
        linked[1] = links.igrouz(z);
    } else {
        return;
    }
    for (int i = 0; i < count; ++i)
        if (!heldZone(state, linked[i]))
            stopRun(state, {msg::kLinkedZoneMissing, item(z), msg::kLinkedZoneNumber, item(linked[i])});
}

// Every layer of a building section is of a material that matdata.bin or a material change card
// holds: a material held by neither would be a layer of no resistance and no mass.  Earth and the
// no-layer code take no properties; the last layer of a glazing section is the glazing pseudo-layer,
// which the card does not name.
void requireLayerMaterials(EngineState& state) {
    const auto& bss = state.bss;
    for (int s = 1; s <= kMaxSections; ++s) {
        if (bss.isecdef(s) != 1) continue;
        const int named = s <= kMaxGlazings ? bss.nlay(s) - 1 : bss.nlay(s);
        for (int k = 1; k <= named; ++k) {
            const int m = bss.matlay(s, k);
            if (m == kNoLayerMaterial || m == kEarthMaterial || state.reader.imatheld(m) == 1) continue;
            stopRun(state, {msg::kLayerMaterialMissing, item(s), msg::kLayerNumber, item(k),
                            msg::kMaterialNumber, item(m)});
        }
    }
}

// Every card names what the input holds: a layer its material; a surface its building section; a
// window or skylight its curtain and blind; a window or wall its shading schemes; a light well the
// zone it lights; a surface or an opening the zone beyond it; an opening to outdoors its pressure
// coefficient set; a special zone its linked zones.  Cards may come in any order, so this is known only at
// the end of the input.
void requireReferences(EngineState& state) {
    const auto& s = state.shad;
    const auto& bss = state.bss;
    const auto& r = state.reader;
    requireLayerMaterials(state);
    for (int z = 1; z <= state.zones.nzones; ++z) {
        for (int p = 1; p <= state.blank.npath(z); ++p) {
            const int c = bss.isectp(z, p);
            if (bss.isecdef(c) != 1)
                stopRun(state, {c <= kMaxGlazings ? msg::kSectionMissing : msg::kOpaqueSectionMissing,
                                item(z), msg::kOnCard, item(c)});
            const int beyond = bss.iadjp(z, p);
            if (c >= 51 && c <= 140 && beyond != 0 && !heldZone(state, beyond))
                stopRun(state, {msg::kSurfaceZoneMissing, item(z), msg::kOnCard, item(c), msg::kZoneBeyond,
                                item(beyond)});
            if (c > kMaxGlazings && c <= kLastWallPathSection) {
                const int q = bss.ispath(z, p);
                requireSchemes(state, {s.wphs(q)}, s.wpvs(q), {s.wpsc1(q), s.wpsc2(q), s.wpsc3(q)},
                               {msg::kWallNames, z, c});
            }
        }
        for (int w = 1; w <= s.nwin(z); ++w) {
            const Naming window{msg::kWindowNames, z, s.iwsys(z, w)};
            requireCard(state, s.wcurt(z, w), r.icurtw, window, msg::kCurtainMissing);
            requireCard(state, s.wblind(z, w), r.iblindw, window, msg::kWindowBlindMissing);
            requireSchemes(state, {s.whs1(z, w), s.whs2(z, w)}, s.wvs(z, w),
                           {s.wsc1(z, w), s.wsc2(z, w), s.wsc3(z, w)}, window);
        }
        for (int k = 1; k <= s.nsky(z); ++k) {
            const Naming skylight{msg::kSkylightNames, z, s.issys(z, k)};
            requireCard(state, s.sshadi(z, k), r.icurtrw, skylight, msg::kRoofWindowCurtainMissing);
            requireCard(state, s.sshade(z, k), r.iblinds, skylight, msg::kSkylightBlindMissing);
            if (s.igltyp(s.issys(z, k) - 10) == kRoofWindowType) continue;
            const int lit = s.szonlit(z, k);
            if (!heldZone(state, lit))
                stopRun(state, {msg::kLitZone, item(z), msg::kLitZoneSkylight, item(k), msg::kLitZoneNumber,
                                item(lit)});
        }
        for (int k = 1; k <= kMaxOpeningsPerZone; ++k) {
            if (state.type.iopen(z, k) == 0) continue;
            const int card = kFirstOpeningCard + k;
            const int beyond = state.type.iadjz(z, k);
            if (beyond != 0 && !heldZone(state, beyond))
                stopRun(state, {msg::kOpeningZoneMissing, item(z), msg::kOnCard, item(card), msg::kZoneBeyond,
                                item(beyond)});
            // An opening to outdoors takes the wind's pressure from its set; a negative number names none.
            const int set = state.outdoor.icpidx(z, k);
            if (beyond == 0 && set >= 0 && !pressureSetHeld(state, set))
                stopRun(state, {msg::kOpeningNames, msg::kPressureSetMissing, item(z), msg::kOnCard,
                                item(card), msg::kNumberNamed, item(set)});
        }
        requireLinks(state, z);
    }
}

// The line of a zone's card held once, 0 when the zone holds none.
long long cardLine(const EngineState& state, int z, int c) {
    const auto at = state.reader.firstcopy.find({3, z, c});
    return at == state.reader.firstcopy.end() ? 0 : at->second;
}

// The opening cards of zone z are 301 to 300 + n, n being how many the zone holds: a card past them
// leaves a gap that the air-flow network, which takes openings 1 to n, would pass over without a word
// (and without opening 1 the zone would join no opening flow at all).
void requireOpeningSeries(EngineState& state, int z) {
    const int n = state.open1.nopen(z);
    for (int k = n + 1; k <= kMaxOpeningsPerZone; ++k) {
        if (state.type.iopen(z, k) == 0) continue;
        int missing = 1;
        while (state.type.iopen(z, missing) != 0) ++missing;
        const int card = kFirstOpeningCard + k;
        stopRun(state, {msg::kOpeningPastCount, item(z), msg::kOnCard, item(card), msg::kAtLine,
                        cardLine(state, z, card), msg::kOpeningCount, item(n), msg::kOpeningCountEnd,
                        msg::kMissingCard, item(kFirstOpeningCard + missing)});
    }
}

// A gain or thermostat profile is a day of 24 hours on two cards: one of them alone would leave the
// other half of the day at no gain or no heating or cooling.
void requireWholeProfiles(EngineState& state, int z) {
    static constexpr int kHalves[][2] = {{401, 402}, {403, 404}, {501, 502}, {503, 504}};
    for (const auto& pair : kHalves) {
        const long long first = cardLine(state, z, pair[0]), second = cardLine(state, z, pair[1]);
        if ((first == 0) == (second == 0)) continue;
        const int held = first != 0 ? pair[0] : pair[1];
        stopRun(state,
                {msg::kHalfProfile, item(z), msg::kOnCard, item(held), msg::kAtLine, std::max(first, second),
                 msg::kMissingCard, item(held == pair[0] ? pair[1] : pair[0])});
    }
}

constexpr int kFirstLinkSection = 121; // links inside roof and subfloor spaces, sections 121-128
constexpr int kLastLinkSection = 128;
constexpr double kLinkAreaTolerance = 0.005; // m2, half the last digit of a card's area

// How many of zone z's paths are links of section c to zone m of area `area`.
int linksOf(const EngineState& state, int z, int c, int m, double area) {
    int n = 0;
    for (int p = 1; p <= state.blank.npath(z); ++p)
        if (state.bss.isectp(z, p) == c && state.bss.iadjp(z, p) == m &&
            std::fabs(state.bss.patharea(z, p) - area) <= kLinkAreaTolerance)
            ++n;
    return n;
}

// A link of a roof or subfloor space joins two of its zones, and each holds it: the zone beyond holds
// the link back, of the same section and area, so that what one side takes the other gives.  A link
// card renumbered into another section or another zone would take heat out of one zone that no other
// receives.
void requireLinkPairs(EngineState& state, int z) {
    const auto& b = state.bss;
    for (int p = 1; p <= state.blank.npath(z); ++p) {
        const int c = b.isectp(z, p);
        if (c < kFirstLinkSection || c > kLastLinkSection) continue;
        const int m = b.iadjp(z, p);
        const double area = b.patharea(z, p);
        if (m >= 1 && m <= kMaxZones && linksOf(state, z, c, m, area) == linksOf(state, m, c, z, area))
            continue;
        const std::string areaText = common::numberText(area);
        stopRun(state, {msg::kLinkOneSided, item(z), msg::kOnCard, item(c), msg::kAtLine,
                        static_cast<long long>(state.reader.pathline(z, p)), msg::kZoneBeyond, item(m),
                        msg::kLinkArea, areaText, msg::kLinkAreaEnd});
    }
}

// The zones the run simulates end at the highest zone with a surface card.  A heated or cooled zone
// past it would be left out of the run, and its energy out of the energy file, without a word; one
// before it without a surface card would be heated or cooled as its air alone.
void requireConditionedZonesSimulated(EngineState& state) {
    constexpr int kFirstThermostatCard = 501, kLastThermostatCard = 504;
    const int last = state.zones.nzones;
    for (int z = 1; z <= kMaxZones; ++z) {
        if (state.sysa.iheat(z) == 0 && state.sysa.icool(z) == 0) continue;
        if (z <= last && state.blank.npath(z) > 0) continue;
        int card = kFirstThermostatCard;
        while (card < kLastThermostatCard && cardLine(state, z, card) == 0) ++card;
        stopRun(state, {msg::kConditionedZoneWithoutSurfaces, item(z), msg::kOnCard, item(card), msg::kAtLine,
                        cardLine(state, z, card), msg::kLastSurfaceZone, item(last)});
    }
}

// Every numbered series of a zone's cards is complete: its openings, its hourly profiles and the links
// of its space.  After an illegal card the series may lack that card, and the abnormal end says why.
void requireCompleteSeries(EngineState& state) {
    if (state.bss.ierrin != 0) return;
    for (int z = 1; z <= state.zones.nzones; ++z) {
        requireOpeningSeries(state, z);
        requireWholeProfiles(state, z);
        requireLinkPairs(state, z);
    }
    requireConditionedZonesSimulated(state);
}

} // namespace

void endOfInputChecks(EngineState& state) {
    if (state.prin2.ntemp == 0) stopRun(state, {msg::kNoTemperatureOutput});
    requireReferences(state);
    requireCompleteSeries(state);
    auto& sysa = state.sysa;
    sysa.ncond = 0;
    for (int z = 1; z <= state.zones.nzones; ++z) {
        if ((state.var.venta(z) != 0.0 || state.var.ventb(z) != 0.0) && state.open1.nopen(z) >= 1)
            stopRun(state, {msg::kConflictingVentilation, static_cast<long long>(z)});
        if (sysa.iheat(z) != 0 || sysa.icool(z) != 0) sysa.icondz(++sysa.ncond) = z;
    }
    state.reader.endcard = 1;
}

} // namespace engine
