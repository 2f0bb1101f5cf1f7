// The consistency checks of the shipped construction data: every code has its record, every record
// position the programs rely on holds the right kind of row, every value lies in its physical range.
#include "shipped_data_fixture.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace shipped {

namespace {

using Faults = std::vector<std::string>;

// Codes the input writer puts into layer lists itself, and the films and pseudo-layers the engine
// takes from the material file.
const int kSpecialCodes[] = {25,  36,  44,  49,  209, 508, 510, 512, 513, 515, 529,
                             531, 533, 534, 536, 541, 901, 902, 903, 904, 905, 906,
                             907, 908, 909, 910, 911, 912, 913, 914, 915, 916, 999};
constexpr int kGlazingPseudoLayer = 901; // carries resistance only, no mass
// The empty-layer code, exempt from the range check on materials that are not flagged 'Y'.
constexpr int kNoLayer = 999;

// Each layer's material code column paired with its resistance column, for the three layers
// checkLayerCodes compares.
const char* const kLayerFields[][2] = {{"M1", "R1"}, {"M2", "R2"}, {"M3", "R3"}};

// Formats up to two doubles into a fault message through snprintf, so integer arguments must be
// passed as doubles; output longer than the buffer is cut off. Formats with one conversion ignore
// the default second argument.
std::string text(const char* format, double a, double b = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// An absolute tolerance; callers that need a relative one add a term proportional to the value.
bool near(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// A record flagged 'Y' is checked as a material with resistivities p2 and p3 and capacity p1,
// where 901 may have no capacity; any other record is checked as fixed resistances, with 999
// exempt.
void checkMaterials(const ShippedData& d, Faults& faults) {
    for (int code : kSpecialCodes)
        if (!d.materials.count(code))
            faults.push_back("special material " + std::to_string(code) + " has no record");
    for (const auto& [code, m] : d.materials) {
        const std::string name = "material " + std::to_string(code);
        if (m.flag == 'Y') {
            if (m.p2 <= 0 || m.p3 <= 0)
                faults.push_back(name + ": resistivity (1/conductivity) not positive");
            if (code != kGlazingPseudoLayer && m.p1 <= 0)
                faults.push_back(name + ": density x specific heat not positive");
        } else if (code != kNoLayer && (m.p1 < 0 || m.p2 <= 0 || m.p3 <= 0)) {
            faults.push_back(name + ": fixed resistances must be positive and the capacity not negative");
        }
    }
    // A missing code yields NaN, and near() with NaN is false, so a missing 906 or 907 is also
    // reported here as a mismatch.
    const auto p2 = [&](int code) { return d.materials.count(code) ? d.materials.at(code).p2 : NAN; };
    if (!near(p2(906), p2(907), 1e-6))
        faults.push_back("material 907 (window outside film) differs from 906 (outside film)");
}

// Returns null after recording the fault, so callers skip their checks with if; a table looked up
// twice, as RoofInsulation is, is reported missing twice.
const Table* table(const ShippedData& d, const std::string& name, Faults& faults) {
    const auto found = d.tables.find(name);
    if (found != d.tables.end()) return &found->second;
    faults.push_back("table " + name + " is missing");
    return nullptr;
}

// Every table that has an M1, M2 or M3 column is scanned. The code is the double cut to int, so
// 25.0 gives 25. Code 0 is an empty layer and skipped. Record numbers in messages count from 1.
void checkLayerCodes(const ShippedData& d, Faults& faults) {
    for (const auto& [name, t] : d.tables)
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            for (const auto& [m, rField] : kLayerFields) {
                if (t.column(m) < 0) continue;
                const int code = static_cast<int>(t.number(r, m));
                if (code == 0) continue;
                const std::string where = name + " record " + std::to_string(r + 1) + " " + m;
                const auto found = d.materials.find(code);
                if (found == d.materials.end()) {
                    faults.push_back(where + ": material " + std::to_string(code) + " has no record");
                    continue;
                }
                // The row's R must match the material's resistivity within 0.002 plus 0.1 percent;
                // for R 0.5 that is 0.0025. Only 'Y' materials are compared, since the others hold
                // fixed resistances.
                const double rho = t.number(r, rField);
                if (found->second.flag == 'Y' && !near(rho, found->second.p2, 0.002 + 0.001 * rho))
                    faults.push_back(where + text(": R %.4f differs from the material's resistivity %.4f",
                                                  rho, found->second.p2));
            }
}

// Records the fault only when the condition fails, so the checks read as stated expectations.
void expect(bool ok, const std::string& fault, Faults& faults) {
    if (!ok) faults.push_back(fault);
}

void checkRecordPositions(const ShippedData& d, Faults& faults) {
    if (const Table* t = table(d, "ExtFloormaterial", faults)) {
        // The first four ExtFloormaterial records have fixed meanings: record 1 the slab on
        // ground, records 2 to 4 suspended floors.
        expect(t->rows.size() >= 4, "ExtFloormaterial has fewer than 4 records", faults);
        expect(
            t->number(0, "Material Number") == 1 && t->number(0, "UF") == 0 && t->number(0, "UB") == 0,
            "ExtFloormaterial record 1 is not the slab on ground (Material Number 1, no under-floor space)",
            faults);
        for (std::size_t r = 1; r < 4; ++r)
            expect(t->number(r, "UF") == 1 && t->number(r, "UB") == 0,
                   "ExtFloormaterial record " + std::to_string(r + 1) + " is not a suspended floor", faults);
    }
    // The rows whose first gap turns foil-faced when the insulation brings a fixed R: two-leaf walls.
    for (const auto& [name, record] :
         {std::pair<const char*, std::size_t>{"Wallmaterial", 6}, {"IntWallmaterial", 4}})
        if (const Table* t = table(d, name, faults)) {
            // Record numbers are counted from 1, so record 6 of Wallmaterial is row index 5.
            expect(t->rows.size() >= record && t->rows.size() <= 50,
                   std::string(name) + " needs " + std::to_string(record) + " to 50 records", faults);
            expect(t->number(record - 1, "TI") == 3 && t->number(record - 1, "AS") == 1,
                   std::string(name) + " record " + std::to_string(record) + " is not a two-leaf cavity wall",
                   faults);
        }
    if (const Table* t = table(d, "RoofInsulation", faults))
        expect(t->number(0, "AddR") == 0 && t->number(0, "ShowR") == 0 && t->number(0, "G0") == 0 &&
                   t->number(0, "G1") == 0,
               "RoofInsulation record 1 is not the uninsulated roof", faults);
    if (const Table* t = table(d, "Windowfurnishing", faults))
        expect(t->text(0, "Material Description") == "None" && t->number(0, "AddR") == 0 &&
                   t->number(0, "Trans") == 1 && t->number(0, "Absorp") == 0,
               "Windowfurnishing record 1 is not \"None\" without a curtain", faults);
    if (const Table* t = table(d, "Windowshading", faults))
        expect(t->text(0, "Material Description") == "No Shading" && t->number(0, "Schedule") == 0 &&
                   t->number(0, "Shade") == 0,
               "Windowshading record 1 is not \"No Shading\"", faults);
    if (const Table* t = table(d, "DoorMaterial", faults)) {
        for (std::size_t r = 0; r < t->rows.size(); ++r) {
            const std::string record = "DoorMaterial record " + std::to_string(r + 1);
            // Material Number must equal the 1-based position, so row r holds number r + 1.
            expect(t->number(r, "Material Number") == static_cast<double>(r + 1),
                   record + " has another Material Number", faults);
            // The run takes no sun through a door: a door the palette offers holds no glass.
            if (t->number(r, "Offered") == 0) continue;
            for (const char* layer : {"M1", "M2"}) {
                const int code = static_cast<int>(t->number(r, layer));
                const auto m = d.materials.find(code);
                // A code of 0 or one without a material record passes here; unknown codes are
                // reported by checkLayerCodes. A layer counts as glass when its material name
                // starts with "Glass".
                expect(code == 0 || m == d.materials.end() || m->second.name.rfind("Glass", 0) != 0,
                       record +
                           " is offered with a layer of glass, which the run does not let the sun through",
                       faults);
            }
        }
        // The factory default door is one the palette offers.
        expect(!t->rows.empty() && t->number(0, "Offered") != 0, "DoorMaterial record 1 is not offered",
               faults);
    }
    // These tables must have exactly these row counts, not just at least.
    const std::pair<const char*, std::size_t> exactRows[] = {
        {"Windowglass", 15}, {"Windowframe", 4}, {"Skylight", 5}, {"SkyFrame", 2}};
    for (const auto& [name, rows] : exactRows)
        if (const Table* t = table(d, name, faults))
            expect(t->rows.size() == rows,
                   std::string(name) + " needs exactly " + std::to_string(rows) + " records", faults);
    // Factory defaults start from record 2 of these, record 1 of every other table.
    for (const char* name : {"IntWallmaterial", "FloorCovering"})
        if (const Table* t = table(d, name, faults))
            expect(t->rows.size() >= 2, std::string(name) + " lacks its default record 2", faults);
    // The catch-all: every table read, named above or not, needs at least one record.
    for (const auto& [name, t] : d.tables) expect(!t.rows.empty(), name + " has no records", faults);
}

// Every gap code column present in a table must hold 0 to 4; RoofInsulation's GR must be 1 or 2.
void checkGapCodes(const ShippedData& d, Faults& faults) {
    for (const auto& [name, t] : d.tables)
        for (const char* field : {"G0", "G1", "G2", "G"})
            if (t.column(field) >= 0)
                for (std::size_t r = 0; r < t.rows.size(); ++r) {
                    const double g = t.number(r, field);
                    expect(g >= 0 && g <= 4,
                           name + " record " + std::to_string(r + 1) + " " + field + " outside 0..4", faults);
                }
    if (const Table* t = table(d, "RoofInsulation", faults))
        for (std::size_t r = 0; r < t->rows.size(); ++r)
            expect(t->number(r, "GR") == 1 || t->number(r, "GR") == 2,
                   "RoofInsulation record " + std::to_string(r + 1) + " GR is neither 1 nor 2", faults);
}

// Allows a rise of up to 1e-6 between neighbours as rounding noise; an empty or one-element list
// passes.
bool nonIncreasing(const std::vector<double>& v) {
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i] > v[i - 1] + 1e-6) return false;
    return true;
}

void checkWindowSystem(const WindowSystem& s, Faults& faults) {
    const std::string name = "window glazing " + s.code;
    // first holds U at 0, the two emittances at 1 and 2, the two film coefficients at 3 and 4 and
    // SHGC at 5, as the messages name them.
    const double u = s.first[0];
    expect(u >= 0.5 && u <= 7.0, name + text(": U %.3f outside 0.5..7 W/m2K", u), faults);
    expect(s.first[5] >= 0.1 && s.first[5] <= 0.9, name + text(": SHGC %.3f outside 0.1..0.9", s.first[5]),
           faults);
    for (int k : {1, 2})
        expect(s.first[k] > 0 && s.first[k] <= 1, name + ": emittance outside (0, 1]", faults);
    for (int k : {3, 4}) expect(s.first[k] > 0, name + ": film coefficient not positive", faults);
    expect(s.transmittance.size() == 10 && nonIncreasing(s.transmittance),
           name + ": transmittance rises with the angle of incidence", faults);
    double sumR = 0;
    for (double r : s.nodeR) sumR += r;
    // The node resistances must add to 1 / U within 0.1 percent; for U 2 the sum must lie within
    // 0.0005 of 0.5.
    expect(near(sumR * u, 1.0, 1e-3), name + ": node resistances do not add up to 1/U", faults);
    // The solar heat gain at normal incidence: transmitted plus the inward-flowing absorbed part.
    double shgc = s.transmittance[0], outside = 0, absorbed = 0;
    // Each pane's absorbed fraction counts in the share of the total resistance that lies outward
    // of the pane, up to and including its own node. With node resistances 0.1, 0.2 and 0.2 (sum
    // 0.5), pane 1 passes 0.1 / 0.5 = 0.2 of its absorbed part inward and pane 2 passes 0.3 / 0.5
    // = 0.6.
    for (int k = 0; k < s.panes; ++k) {
        outside += s.nodeR[static_cast<std::size_t>(k)];
        shgc += outside / sumR * s.absorptance[static_cast<std::size_t>(k)][0];
    }
    expect(near(shgc, s.first[5], 2e-3), name + text(": SHGC %.4f differs from %.4f", s.first[5], shgc),
           faults);
    // At each of the ten angles, each pane's absorptance lies in 0..1 and transmittance plus all
    // absorptances cannot exceed the incident radiation.
    for (std::size_t a = 0; a < 10; ++a) {
        absorbed = 0;
        for (const auto& pane : s.absorptance) {
            absorbed += pane[a];
            expect(pane[a] >= 0 && pane[a] <= 1, name + ": absorptance outside 0..1", faults);
        }
        expect(s.transmittance[a] >= 0 && s.transmittance[a] + absorbed <= 1.0 + 1e-6,
               name + ": transmitted and absorbed exceed the incident radiation", faults);
    }
}

// The same ranges as for windows, with the diffuser's U and transmittance checked as well.
void checkSkylightSystem(const SkylightSystem& s, Faults& faults) {
    const std::string name = "skylight glazing " + s.code;
    expect(s.u >= 0.5 && s.u <= 7.0, name + text(": U %.3f outside 0.5..7 W/m2K", s.u), faults);
    expect(nonIncreasing(s.transmittance), name + ": transmittance rises with the angle of incidence",
           faults);
    expect(s.transmittance[0] > 0 && s.transmittance[0] <= 1, name + ": transmittance outside (0, 1]",
           faults);
    expect(s.diffuserU >= 0.5 && s.diffuserU <= 7.0, name + ": diffuser U outside 0.5..7 W/m2K", faults);
    expect(s.diffuserT > 0 && s.diffuserT <= 1, name + ": diffuser transmittance outside (0, 1]", faults);
}

std::string twoDigits(int n) {
    return text("%02.0f", n);
}

// Glazing records are indexed by code; for a duplicate the first stays indexed and the second is
// reported. Each product must then match its glazing record: panes exactly, U and SHGC within
// 6e-4, angular values within 6e-5.
void checkWindowProducts(const ShippedData& d, Faults& faults) {
    std::map<std::string, const WindowSystem*> systems;
    for (const WindowSystem& s : d.windowSystems) {
        if (!systems.emplace(s.code, &s).second) faults.push_back("window glazing " + s.code + " twice");
        checkWindowSystem(s, faults);
    }
    std::set<std::string> codes;
    for (const WindowProduct& p : d.windowProducts) {
        codes.insert(p.code);
        const auto found = systems.find(p.code);
        if (found == systems.end()) {
            faults.push_back("window product " + p.code + " has no glazing record");
            continue;
        }
        const WindowSystem& s = *found->second;
        const std::string name = "window product " + p.code;
        expect(p.panes == s.panes, name + ": pane count differs from its glazing record", faults);
        expect(near(p.glassU, s.first[0], 6e-4), name + ": GlassU differs from its glazing record", faults);
        expect(near(p.shgc, s.first[5], 6e-4), name + ": GlassSHGC differs from its glazing record", faults);
        expect(p.shgc >= 0.1 && p.shgc <= 0.9, name + text(": SHGC %.3f outside 0.1..0.9", p.shgc), faults);
        expect(p.frameU > 0 && p.glassFraction > 0 && p.glassFraction <= 1,
               name + ": frame values out of range", faults);
        // same becomes false at the first size or value mismatch, and both loops stop there.
        bool same = p.transmittance.size() == 10 && p.absorptance.size() == s.absorptance.size();
        for (std::size_t a = 0; same && a < 10; ++a) {
            same = near(p.transmittance[a], s.transmittance[a], 6e-5);
            for (std::size_t k = 0; same && k < p.absorptance.size(); ++k)
                same = p.absorptance[k].size() == 10 && near(p.absorptance[k][a], s.absorptance[k][a], 6e-5);
        }
        expect(same, name + ": angular values differ from its glazing record", faults);
    }
    // The generic codes GGG-05-001a to GGG-05-060a must each be present; codes is a set, so the
    // count is 0 or 1.
    for (int nn = 1; nn <= 60; ++nn) {
        const std::string code = "GGG-05-0" + twoDigits(nn) + "a";
        expect(codes.count(code) == 1, "generic window " + code + " is missing from the product library",
               faults);
    }
}

// Like checkWindowProducts, with the generic codes GEN-04-001a to GEN-04-010a.
void checkSkylightProducts(const ShippedData& d, Faults& faults) {
    std::map<std::string, const SkylightSystem*> systems;
    for (const SkylightSystem& s : d.skylightSystems) {
        if (!systems.emplace(s.code, &s).second) faults.push_back("skylight glazing " + s.code + " twice");
        checkSkylightSystem(s, faults);
    }
    std::set<std::string> codes;
    for (const SkylightProduct& p : d.skylightProducts) {
        codes.insert(p.code);
        const std::string name = "skylight product " + p.code;
        const auto found = systems.find(p.code);
        if (found == systems.end()) {
            faults.push_back(name + " has no glazing record");
            continue;
        }
        expect(near(p.glassU, found->second->u, 6e-4), name + ": GlassU differs from its glazing record",
               faults);
        // Light wells only: the input writer never names a roof-window glazing library.
        expect(p.systemNumber == 1 || p.systemNumber == 2,
               name + ": system number is not a light well (1 or 2)", faults);
        // fourth is checked against the SHGC range.
        expect(p.fourth >= 0.1 && p.fourth <= 0.9, name + text(": SHGC %.3f outside 0.1..0.9", p.fourth),
               faults);
    }
    for (int nn = 1; nn <= 10; ++nn) {
        const std::string code = "GEN-04-0" + twoDigits(nn) + "a";
        expect(codes.count(code) == 1, "generic skylight " + code + " is missing from the product library",
               faults);
    }
}

// The engine builds a glazing section from the outside film, the pane layers and a pseudo-layer
// that brings it to 1 / U of the whole opening; that layer must have a positive thickness.
void checkGlazingSections(const ShippedData& d, Faults& faults) {
    // The opening's U weighs glass and frame by the glass fraction. With glassU 2.8, frameU 3.2
    // and fraction 0.75, u = 2.1 + 0.8 = 2.9, so films and panes must stay under 1 / 2.9, about
    // 0.345. Pane thickness in mm is divided by 1000 before it multiplies the resistivity.
    const auto p2 = [&](int code) { return d.materials.count(code) ? d.materials.at(code).p2 : NAN; };
    for (const WindowProduct& p : d.windowProducts) {
        const double u = p.glassU * p.glassFraction + p.frameU * (1 - p.glassFraction);
        // Windows count the 907 film and 4 mm panes of material 25; skylights below count the 906
        // film and 3 mm panes of 36. A missing material makes start NaN, the comparison fails and
        // the fault is raised.
        const double start = p2(907) + p.panes * 4 * p2(25) / 1000;
        expect(1 / u - start > 0, "window product " + p.code + ": films and panes exceed 1/U of the window",
               faults);
    }
    for (const SkylightProduct& p : d.skylightProducts) {
        const double u = p.glassU * p.glassFraction + p.frameU * (1 - p.glassFraction);
        const double start = p2(906) + p.panes * 3 * p2(36) / 1000;
        expect(1 / u - start > 0,
               "skylight product " + p.code + ": films and panes exceed 1/U of the skylight", faults);
    }
}

// Checks 36 combinations of width, emittance and tilt; each returned resistance, one per heat-flow
// direction, must lie strictly between 0.05 and 3 m2K/W.
void checkAirGaps(const ShippedData& d, Faults& faults) {
    for (double width : {13.0, 20.0, 40.0, 90.0})
        for (double e : {0.05, 0.2, 0.9})
            for (double tilt : {0.0, 45.0, 90.0}) {
                const auto [up, down] = airGapResistance(d, width, 0.9, e, tilt);
                expect(up > 0.05 && up < 3 && down > 0.05 && down < 3,
                       text("air gap of %.0f mm: resistance outside 0.05..3 m2K/W at tilt %.0f", width, tilt),
                       faults);
            }
}

// Each calculator material must be positive and match its material record: resistivity within 1e-4
// plus 0.01 percent, capacity within 0.06.
void checkCalculatorMaterials(const ShippedData& d, Faults& faults) {
    for (const CalculatorMaterial& m : d.calculatorMaterials) {
        const std::string name = "calculator material " + std::to_string(m.code);
        expect(m.capacity > 0 && m.resistivity > 0, name + ": capacity and resistivity must be positive",
               faults);
        const auto found = d.materials.find(m.code);
        expect(found != d.materials.end() &&
                   near(found->second.p2, m.resistivity, 1e-4 + 1e-4 * m.resistivity) &&
                   near(found->second.p1, m.capacity, 0.06),
               name + ": differs from the material file", faults);
    }
}

} // namespace

// Runs every check into one list, in this order; an empty result means the data passed all checks.
std::vector<std::string> consistencyFaults(const ShippedData& d) {
    Faults faults;
    checkMaterials(d, faults);
    checkLayerCodes(d, faults);
    checkRecordPositions(d, faults);
    checkGapCodes(d, faults);
    checkWindowProducts(d, faults);
    checkSkylightProducts(d, faults);
    checkGlazingSections(d, faults);
    checkAirGaps(d, faults);
    checkCalculatorMaterials(d, faults);
    return faults;
}

} // namespace shipped
