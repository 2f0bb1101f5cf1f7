/*
 * Builds the input of one engine test run. `card` and its helpers turn a Fortran-style format and
 * a value list into one fixed-width card line. The writer functions put the binary material file
 * and the two glazing libraries as framed records through `common::RecordWriter`, and the climate
 * helpers produce hour-by-hour text lines. `EngineRun` gives each test its own temporary directory
 * and a fresh `EngineState` that points at that directory and at a captured console stream. A test
 * calls `SetUp`, writes its data and SCRATCH cards, calls `run`, and `TearDown` removes the
 * directory. `withCards` merges a test's cards into a base list so that a card kind held only once
 * is not written twice.
 */
#include "input_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "common/framed_records.h"
#include "engine/core/main_program.h"

namespace engine::testing {

// Only the first formatted line is kept, so anything the format writes past its first record is
// dropped; when `writeFormatted` returns no lines the card is the empty string.
std::string card(std::string_view format, std::vector<fw::Value> values) {
    const auto lines = fw::writeFormatted(fw::parseFormat(format), values, fw::Overflow::Refuse);
    return lines.empty() ? std::string() : lines.front();
}

namespace {

// Section, five empty layers, the given middle values, the system's code and the seven values.
std::vector<fw::Value> glazingValues(long long section, std::vector<fw::Value> middle,
                                     const std::string& code, const std::array<double, 7>& values) {
    // The order matches the glazing formats field for field: " 2" (A2), section (I3), five zero
    // material/thickness pairs filling `5(I3,F4.0)`, then the `middle` integers (I7 each), the
    // code (A11) and the seven values (7F7.2).
    std::vector<fw::Value> v = {std::string(" 2"), section};
    for (int layer = 0; layer < 5; ++layer) {
        v.emplace_back(0LL);
        v.emplace_back(0.0);
    }
    v.insert(v.end(), middle.begin(), middle.end());
    v.emplace_back(code);
    v.insert(v.end(), values.begin(), values.end());
    return v;
}

} // namespace

// One I7 middle field, the library number; a value of 2 makes the card name a glazing library that
// the standard project cards leave empty.
std::string windowSectionCard(long long section, const std::string& code, const std::array<double, 7>& values,
                              long long record) {
    return card("(A2,I3,3X,5(I3,F4.0),I7,A11,7F7.2)", glazingValues(section, {record}, code, values));
}

// Two I7 middle fields: `kind`, then a fixed 1 for the skylight library number.
std::string skylightSectionCard(long long section, long long kind, const std::string& code,
                                const std::array<double, 7>& values) {
    return card("(A2,I3,3X,5(I3,F4.0),I7,I7,A11,7F7.2)", glazingValues(section, {kind, 1LL}, code, values));
}

// A single `(I3,F4.0)` group, so the section has exactly one layer.
std::string layerCard(long long section, long long material, double thickness) {
    return card("(A2,I3,3X,I3,F4.0)", {std::string(" 2"), section, material, thickness});
}

// The repeat count of the layer group is the number of pairs, e.g. three layers give
// "(A2,I3,3X,3(I3,F4.0))"; each material is widened to `long long` so that it fills an I3 field.
std::string layersCard(long long section, const std::vector<std::pair<int, double>>& layers) {
    std::vector<fw::Value> v = {std::string(" 2"), section};
    for (const auto& [m, t] : layers) {
        v.emplace_back(static_cast<long long>(m));
        v.emplace_back(t);
    }
    return card("(A2,I3,3X," + std::to_string(layers.size()) + "(I3,F4.0))", v);
}

// Two identical 40-column title records come first, then one record per material with the fields
// in the order written here, and finally a record holding only -1, which ends the list.
void writeMaterialFile(const std::filesystem::path& file, const std::vector<Material>& materials) {
    common::RecordWriter writer(file);
    common::Record header;
    header.putText("MATERIAL FILE OF THE TESTS", 40);
    writer.write(header);
    writer.write(header);
    for (const Material& m : materials) {
        common::Record r;
        r.put<std::int32_t>(m.code);
        r.putText(m.name, 60);
        r.putText("text one", 15);
        r.putText("text two", 15);
        r.put<float>(m.p1);
        r.put<float>(m.p2);
        r.put<float>(m.p3);
        r.putText(std::string(1, m.flag), 1);
        writer.write(r);
    }
    common::Record end;
    end.put<std::int32_t>(-1);
    writer.write(end);
    writer.close();
}

namespace {
// All `count` floats go into one record, so each array becomes one record whose length follows the
// container's size.
void putFloats(common::RecordWriter& writer, const float* values, std::size_t count) {
    common::Record r;
    for (std::size_t i = 0; i < count; ++i) r.put<float>(values[i]);
    writer.write(r);
}
} // namespace

// Each system is a header (11-column code, `n`, 80-column description) followed by the `first`,
// `glayb`, `glayc` and `gangle` records and one record per entry of `layers`. Nothing here checks
// the vector sizes against `n`.
void writeWindowLibrary(const std::filesystem::path& file, const std::vector<WindowSystem>& systems) {
    common::RecordWriter writer(file);
    for (const WindowSystem& s : systems) {
        common::Record header;
        header.putText(s.code, 11);
        header.put<std::int32_t>(s.n);
        header.putText(s.description, 80);
        writer.write(header);
        putFloats(writer, s.first.data(), s.first.size());
        putFloats(writer, s.glayb.data(), s.glayb.size());
        putFloats(writer, s.glayc.data(), s.glayc.size());
        putFloats(writer, s.gangle.data(), s.gangle.size());
        for (const auto& layer : s.layers) putFloats(writer, layer.data(), layer.size());
    }
    writer.close();
}

// Unlike windows, the header holds no count: code and description, then a one-float record for
// `u`, the ten `tau` values, and `p1`/`p2` together in one record.
void writeSkylightLibrary(const std::filesystem::path& file, const std::vector<SkylightSystem>& systems) {
    common::RecordWriter writer(file);
    for (const SkylightSystem& s : systems) {
        common::Record header;
        header.putText(s.code, 11);
        header.putText(s.description, 80);
        writer.write(header);
        putFloats(writer, &s.u, 1);
        putFloats(writer, s.tau.data(), s.tau.size());
        const float p[2] = {s.p1, s.p2};
        putFloats(writer, p, 2);
    }
    writer.close();
}

// The line starts with the literal "9999" in A4, then month, day and hour in I2 each, so every
// value must fit its column width.
std::string climateLine(int month, int day, int hour, double tair, double moisture, double wind,
                        int direction, int cloud, double diffuse, double direct) {
    return card("(A4,3I2,F4.1,F3.1,4X,F3.1,I2,I1,10X,F3.0,F4.0)",
                {std::string("9999"), static_cast<long long>(month), static_cast<long long>(day),
                 static_cast<long long>(hour), tair, moisture, wind, static_cast<long long>(direction),
                 static_cast<long long>(cloud), diffuse, direct});
}

// Produces one line per hour, hours 0 to 23, for every day of every month in calendar order.
std::vector<std::string> climateYear(const std::function<std::string(int month, int day, int hour)>& line,
                                     bool leap) {
    std::vector<std::string> lines;
    for (int month = 1; month <= 12; ++month) {
        // February is forced to 28 days unless `leap`; every other month, and February in a leap
        // year, takes its count from `engine::daysInMonth`.
        const int days = month == 2 && !leap ? 28 : engine::daysInMonth(month);
        for (int day = 1; day <= days; ++day)
            for (int hour = 0; hour < 24; ++hour) lines.push_back(line(month, day, hour));
    }
    return lines;
}

// A fresh state is built on each call, so a test may call `TearDown` and then `SetUp` again to get
// a clean directory and state within one test body.
void EngineRun::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Short enough for the 120 columns of the path fields of the card file.
    const std::size_t key =
        std::hash<std::string>{}(std::string(info->test_suite_name()) + "." + info->name());
    // The pid separates processes running at the same time; `% 100000000` caps the hash suffix at
    // eight digits, which keeps the folder short enough for the 120-column path fields.
    dir_ = std::filesystem::temp_directory_path() /
           ("ei_" + std::to_string(::getpid()) + "_" + std::to_string(key % 100000000));
    // Clears anything left under the same name by an earlier run, so no stale file can be read as
    // this test's input.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // `str("")` empties the captured text and `clear` resets the stream's error flags, so output
    // from a previous case cannot leak into `console()`.
    console_.str("");
    console_.clear();
    // Replacing the pointer frees any previous state; `workdir` and `console` are set before
    // `setTimeConstants` runs on the new state.
    state_ = std::make_unique<EngineState>();
    state_->workdir = dir_;
    state_->console = &console_;
    setTimeConstants(*state_);
}

// The engine's unit 10 stream is closed before its directory is removed. The `error_code` overload
// makes a missing directory or a failed removal pass silently instead of throwing.
void EngineRun::TearDown() {
    state_->unit10.close();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

// The file is opened in binary mode so that every line, the last one included, ends with CR LF
// exactly as written; an existing file of that name is truncated.
void EngineRun::writeText(std::string_view name, const std::vector<std::string>& lines) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
}

// `getline` splits at LF and the trailing CR is removed, so each line comes back with a single
// "\n". A file that cannot be opened yields the empty string.
std::string EngineRun::fileText(std::string_view name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::string text, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\n";
    }
    return text;
}

// `first` starts with the U value 1.9 and ends with the SHGC 0.434. There are two `glayc` entries
// and two `layers` rows for the two panes, and each ten-value angular table falls to 0 in its last
// slot.
WindowSystem coatedDoubleGlazing(const std::string& code) {
    // Films 23 and 8 W/m2K, 6 mm panes (0.006 m2K/W each) and a gas space of 0.3458 m2K/W: the node
    // resistances add up to 1 / 1.9.  At normal incidence the SHGC is 0.394 + 0.0883 x 0.200 + 0.7568 x
    // 0.030, the panes' absorptances weighted by their inward-flowing fractions.
    return {code,
            2,
            "Coated double glazing",
            {1.9f, 0.84f, 0.84f, 23.0f, 8.0f, 0.434f},
            {0.0465f, 0.3518f, 0.128f},
            {0.006f, 0.006f},
            {0.394f, 0.397f, 0.391f, 0.382f, 0.366f, 0.338f, 0.287f, 0.205f, 0.098f, 0.0f},
            {{0.200f, 0.201f, 0.206f, 0.212f, 0.219f, 0.226f, 0.230f, 0.220f, 0.160f, 0.0f},
             {0.030f, 0.030f, 0.030f, 0.030f, 0.029f, 0.028f, 0.025f, 0.019f, 0.010f, 0.0f}}};
}

// Seven materials with codes 100, 200, 300, 903, 906, 907 and 916; the flag characters are kept
// exactly as given, including the lower-case 'y'.
std::vector<Material> standardMaterials() {
    return {{100, "Brick", 1500.0f, 1.0f, 0.0f, 'Y'},       {200, "Air space", 0.0f, 0.17f, 0.15f, 'N'},
            {300, "Timber frame", 600.0f, 5.0f, 5.0f, 'y'}, {903, "Inside film", 0.0f, 0.12f, 0.0f, 'N'},
            {906, "Outside film", 0.0f, 0.04f, 0.0f, 'N'},  {907, "Window film", 0.0f, 0.16f, 0.0f, 'N'},
            {916, "Floor film", 0.0f, 0.10f, 0.0f, 'N'}};
}

// Writes the four files that `projectCards` names by these exact file names. WINDOWS.VWG holds
// OTHER-02 first and GGG-05-001a second; OTHER-02 keeps all-zero angular tables because `{}`
// value-initialises the arrays.
void EngineRun::writeStandardData() const {
    writeMaterialFile(file("matdata.bin"), standardMaterials());
    WindowSystem other{"OTHER-02",
                       2,
                       "Double glazing",
                       {2.9f, 0.84f, 0.84f, 20.0f, 8.0f, 1.0f},
                       {0.05f, 0.17f, 0.12f},
                       {0.004f, 0.004f},
                       {},
                       {{}, {}}};
    WindowSystem single{"GGG-05-001a",
                        1,
                        "Clear single glazing",
                        {5.8f, 0.84f, 0.84f, 20.0f, 8.0f, 0.87f},
                        {0.05f, 0.12f},
                        {0.003f},
                        {},
                        {{}}};
    for (int i = 0; i < 10; ++i) {
        // The single glazing's angular values fall from 0.8 at i = 0 to 0.35 at i = 9, while its
        // pane values rise from 0.10 to 0.19.
        single.gangle[static_cast<std::size_t>(i)] = 0.8f - 0.05f * static_cast<float>(i);
        single.layers[0][static_cast<std::size_t>(i)] = 0.1f + 0.01f * static_cast<float>(i);
    }
    writeWindowLibrary(file("WINDOWS.VWG"), {other, single});
    SkylightSystem sky{"GEN-04-001a", "Generic skylight", 4.0f, {}, 2.5f, 0.6f};
    // The skylight transmittances run from 0.70 down to 0.25 in steps of 0.05.
    for (int i = 0; i < 10; ++i) sky.tau[static_cast<std::size_t>(i)] = 0.7f - 0.05f * static_cast<float>(i);
    writeSkylightLibrary(file("SKY.VSG"), {sky});
    // `h / 2.0` is a floating division, so hour 23 gives 21.5 °C; `h / 2` would have truncated it
    // to 21.
    writeText("climat01.TXT",
              climateYear([](int m, int d, int h) { return climateLine(m, d, h, 10.0 + h / 2.0); }));
}

// Returns only the project cards; callers append their own cards and the " 9" end card. Climate,
// libraries and the test1.TEM file are given as absolute paths inside `dir_`, while the output
// files are bare names. Card 13 defines pressure coefficient set 7, which the limit tests'
// openings refer to.
std::vector<std::string> EngineRun::projectCards() const {
    const std::string folder = dir_.string() + "/";
    return {
        "C Project data",
        card("(A2,I3,3X,A36,A10,A12,I4,10I1)",
             {std::string(" 1"), 1LL, std::string("Test house"), std::string("10/12/2026"), std::string(""),
              2026LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL, 0LL}),
        card("(A2,I3,3X,A120)", {std::string(" 1"), 2LL, folder + "climat01.TXT"}),
        card("(A2,I3,3X,3F6.1)", {std::string(" 1"), 3LL, -34.5, 151.2, 150.0}),
        card("(A2,I3,I3,A120)", {std::string(" 1"), 4LL, 1LL, folder + "WINDOWS.VWG"}),
        card("(A2,I3,I3,A120)", {std::string(" 1"), 5LL, 1LL, folder + "WINDOWS.VWG"}),
        card("(A2,I3,I3,A120)", {std::string(" 1"), 6LL, 1LL, folder + "SKY.VSG"}),
        card("(A2,I3,3X,A120)", {std::string(" 1"), 7LL, std::string("output.txt")}),
        card("(A2,I3,3X,A120)", {std::string(" 1"), 9LL, folder + "test1.TEM"}),
        card("(A2,I3,3X,A120)", {std::string(" 1"), 10LL, std::string("energy.txt")}),
        card("(A2,I3,2X,A1,A120)", {std::string(" 1"), 11LL, std::string(" "), std::string("airflow.txt")}),
        card("(A2,I3,3X,11F8.3)",
             {std::string(" 1"), 12LL, 100.0, 100.0, 0.001, 0.01, 0.2, 5.0, 100.0, 0.1, 100.0, 0.001, 0.2}),
        card("(A2,I3,I3,8F6.2)", {std::string(" 1"), 13LL, 7LL, 0.6, 0.4, -0.3, -0.5, -0.4, -0.5, -0.3, 0.4}),
        card("(A2,I3,3X,F6.2)", {std::string(" 1"), 14LL, 0.85}),
        card("(A2,I3,3X,8F6.1)", {std::string(" 1"), 15LL, 0.2, 120.0, 44.0, 0.0, 0.0, 0.0, 0.0, 100.0}),
        card("(A2,I3,3X,5F6.1)", {std::string(" 1"), 23LL, 10.0, 0.0, -99.0, 0.0, 0.0}),
        card("(A2,I3,3X,2F6.1)", {std::string(" 1"), 26LL, 3.0, 2.5}),
    };
}

// Zone number and card number take I3 each. Every field is written as F6.2, including integer
// codes, so 7 becomes "  7.00"; with no fields the format has no trailing real group.
std::string zoneCardLine(int z, int c, const std::vector<double>& fields) {
    std::vector<fw::Value> values = {std::string(" 3"), static_cast<long long>(z), static_cast<long long>(c)};
    for (double f : fields) values.emplace_back(f);
    const std::string format =
        fields.empty() ? "(A2,2I3)" : "(A2,2I3," + std::to_string(fields.size()) + "F6.2)";
    return card(format, values);
}

// Card number 0 marks the zone definition. Columns three and four of the real group are fixed at
// 0.0 and 0.5. `tail.at` throws `std::out_of_range` when fewer than four tail values are given.
std::string zoneDefinition(int z, std::string_view name, double volume, std::string_view type, double a,
                           const std::vector<double>& tail, int outputFlag) {
    return card("(A2,2I3,A15,4F6.2,A6,4F6.2,I6)",
                {std::string(" 3"), static_cast<long long>(z), 0LL, std::string(name), volume, a, 0.0, 0.5,
                 std::string(type), tail.at(0), tail.at(1), tail.at(2), tail.at(3),
                 static_cast<long long>(outputFlag)});
}

namespace {

// What names a card of a kind held once, or nothing for a card that may stand many times: the data
// type and card number with the zone or index, and a material change card's material.
std::string heldOnceKey(const std::string& card) {
    // Cards shorter than five columns, comment cards ('C' or 'c' in column one), and cards with
    // 'N' or 'n' in column three get no key, so they are never replaced.
    if (card.size() < 5 || card[0] == 'C' || card[0] == 'c' || card[2] == 'N' || card[2] == 'n') return {};
    // The default key is columns 1 to 8: the data type, the card number and the next three
    // columns. For project card 13 with index 7 that is " 1 13  7", so each index keeps its own
    // key.
    const std::string head = card.substr(0, std::min<std::size_t>(card.size(), 8));
    // A material change card (" 2" with card 0) is keyed by its first 14 columns, which reach
    // through its I6 material code, so changes for different materials never replace each other.
    if (card.starts_with(" 2  0")) return card.substr(0, std::min<std::size_t>(card.size(), 14));
    // A zone card's number sits in columns 6 to 8; numbers 1 to 200 (windows, skylights and
    // surfaces) may repeat, so they get no key.
    if (card.starts_with(" 3") && card.size() >= 8) {
        const int c = std::atoi(card.substr(5, 3).c_str());
        if (c >= 1 && c <= 200) return {};
    }
    return head;
}

} // namespace

// Only cards of `base` are removed; two cards with the same key inside `extra` both stay. For
// example, the limit case with shading grid 101 removes the project cards' card 23 and appends its
// own at the end.
std::vector<std::string> withCards(std::vector<std::string> base, const std::vector<std::string>& extra) {
    for (const std::string& c : extra) {
        const std::string key = heldOnceKey(c);
        if (key.empty()) continue;
        std::erase_if(base, [&key](const std::string& b) { return heldOnceKey(b) == key; });
    }
    base.insert(base.end(), extra.begin(), extra.end());
    return base;
}

// Returns `runInput`'s exit status; a non-zero status is what the limit cases expect.
int EngineRun::run() {
    return runInput(*state_);
}

} // namespace engine::testing
