// The readers of the material file, the glazing libraries and the climate file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>

#include "common/framed_records.h"
#include "engine/core/card_fields.h"
#include "engine/core/climate_file.h"
#include "engine/core/glazing_libraries.h"
#include "engine/core/input_files.h"
#include "engine/core/input_messages.h"
#include "engine/core/input_reader.h"
#include "engine/core/material_file.h"
#include "engine/core/run_stop.h"
#include "input_fixture.h"

namespace engine::testing {
namespace {

// Values written to the test files are 4-byte floats and are read back as doubles, so they are
// compared within 1e-6. For example, 0.3f differs from 0.3 by about 1e-8.
constexpr double kTol = 1e-6;

// Adds nothing to EngineRun. The tests use its file(), state(), console() and console_ members: a
// folder for the written files, the engine state, and the captured console text.
class MaterialFile : public EngineRun {};

TEST_F(MaterialFile, StoresPropertiesWithTheThirdDefaultingToTheSecond) {
    // Each record holds the material number, its name, three properties and a conduct flag. The
    // expectations below show how they are stored: a zero third property takes the second, but a
    // zero second property does not take the third; 'y' and 'Y' set icond to 1, while 'N' and 'X'
    // leave it 0. The file is written as MATDATA.BIN, and the reader still finds it, although its
    // not-found message names matdata.bin.
    writeMaterialFile(file("MATDATA.BIN"), {
                                               {5, "Second only", 1.0f, 0.3f, 0.0f, 'N'},
                                               {6, "Third only", 2.0f, 0.0f, 0.4f, 'y'},
                                               {7, "Both", 3.0f, 0.2f, 0.6f, 'Y'},
                                               {903, "Inside film", 0.0f, 0.12f, 0.0f, 'N'},
                                               {906, "Outside film", 0.0f, 0.04f, 0.0f, 'N'},
                                               {916, "Floor film", 0.0f, 0.10f, 0.0f, 'X'},
                                           });
    // The state is set to its input defaults first, so the reader starts from them.
    setInputDefaults(state());
    readMaterialFile(state());
    const auto& cr = state().cr;
    // Material 5 was written with a third property of 0, so crp3 takes the second, 0.3.
    EXPECT_NEAR(cr.crp3(5), 0.3, kTol);
    EXPECT_EQ(cr.icond(5), 0);
    // Material 6 shows the rule does not work the other way: its zero second property stays 0 and
    // is not filled from the 0.4 of the third.
    EXPECT_NEAR(cr.crp2(6), 0.0, kTol);
    EXPECT_NEAR(cr.crp3(6), 0.4, kTol);
    EXPECT_EQ(cr.icond(6), 1);
    EXPECT_NEAR(cr.crp3(7), 0.6, kTol);
    EXPECT_EQ(cr.icond(7), 1);
    // Record 916 was written with the flag 'X'. Like 'N', it leaves the material non-conducting.
    EXPECT_EQ(cr.icond(916), 0);
    // The name is stored with trailing padding, so it is compared after trimRight.
    EXPECT_EQ(trimRight(state().mat.matname(7)), "Both");
    // The three film resistances come from the second property of records 903, 906 and 916. For
    // 916 that is 0.10; its third property of 0 plays no part here.
    EXPECT_NEAR(state().bss.rs903, 0.12, kTol);
    EXPECT_NEAR(state().bss.rs906, 0.04, kTol);
    EXPECT_NEAR(state().bss.rs916, 0.10, kTol);
}

// Three materials are written: a conducting timber, a fixed-resistance air space, and one with
// every property zero. layerResistance is then asked for each of them at some thickness in
// millimetres.
TEST_F(MaterialFile, ConductingLayerResistanceScalesWithThickness) {
    writeMaterialFile(file("matdata.bin"), {{300, "Timber", 600.0f, 5.0f, 5.0f, 'y'},
                                            {200, "Air space", 0.0f, 0.17f, 0.15f, 'N'},
                                            {400, "Nothing", 0.0f, 0.0f, 0.0f, 'N'}});
    // Same order as the test above: defaults first, then the material file.
    setInputDefaults(state());
    readMaterialFile(state());
    // A 10 mm layer of a material with both resistivities 5.0 m K/W adds 0.05 m²K/W.
    EXPECT_NEAR(layerResistance(state(), 300, 10.0), 0.05, 1e-9);
    // A fixed resistance takes 2ab / (a + b) whatever the thickness.
    EXPECT_NEAR(layerResistance(state(), 200, 90.0), 2 * 0.17 * 0.15 / 0.32, 1e-6);
    // Both resistivities zero: no resistance, and no division by zero.
    EXPECT_EQ(layerResistance(state(), 400, 10.0), 0.0);
}

// Nothing has been written to the folder yet, so the first read finds no material file. The run
// stops with RunStopped, and the console names matdata.bin.
TEST_F(MaterialFile, MissingOrDamagedFileIsReportedByName) {
    setInputDefaults(state());
    EXPECT_THROW(readMaterialFile(state()), RunStopped);
    EXPECT_NE(console().find("File not found: matdata.bin"), std::string::npos) << console();

    // A file without its end marker.
    {
        // Two records of one integer each and no end marker. The reader reports that the file
        // ended, using kMaterialFileEnded followed by the full path.
        common::RecordWriter writer(file("matdata.bin"));
        common::Record r;
        // Each record carries only the integer 1, far less than a material record holds.
        r.put<std::int32_t>(1);
        writer.write(r);
        writer.write(r);
        writer.close();
    }
    // console_ is not cleared before this case, so the search runs over all the text written so
    // far.
    EXPECT_THROW(readMaterialFile(state()), RunStopped);
    EXPECT_NE(console().find(std::string(msg::kMaterialFileEnded) + file("matdata.bin").string()),
              std::string::npos)
        << console();

    // A record cut short.
    {
        // With a third such record, the reader reports the file as unreadable (kFileUnreadable)
        // rather than as ended.
        common::RecordWriter writer(file("matdata.bin"));
        common::Record r;
        r.put<std::int32_t>(1);
        writer.write(r);
        writer.write(r);
        writer.write(r);
        writer.close();
    }
    EXPECT_THROW(readMaterialFile(state()), RunStopped);
    EXPECT_NE(console().find(std::string(msg::kFileUnreadable) + file("matdata.bin").string()),
              std::string::npos)
        << console();

    // A property damaged into no number at all.
    console_.str("");
    // A NaN second property is refused like damage: the run stops, and the file is named as
    // unreadable.
    writeMaterialFile(file("matdata.bin"),
                      {{5, "Brick", 1500.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 'Y'}});
    EXPECT_THROW(readMaterialFile(state()), RunStopped);
    EXPECT_NE(console().find(std::string(msg::kFileUnreadable) + file("matdata.bin").string()),
              std::string::npos)
        << console();
}

// A material name goes into the text report as it stands: a control character in it is damage.
TEST_F(MaterialFile, NameWithAControlCharacterIsRefused) {
    // Defaults are set once. Each pass of the loop rewrites the file and clears the console, so
    // every name is judged on its own.
    setInputDefaults(state());
    // An escape sequence, a carriage return with line feed, and a tab. Material 5 before it is
    // valid, so each refusal comes from material 6's name.
    for (const char* name : {"Brick\x1b[2J", "Brick\r\n 2  9", "Brick\tveneer"}) {
        SCOPED_TRACE(name);
        console_.str("");
        writeMaterialFile(file("matdata.bin"),
                          {{5, "Timber", 600.0f, 5.0f, 5.0f, 'Y'}, {6, name, 1500.0f, 1.0f, 0.0f, 'Y'}});
        EXPECT_THROW(readMaterialFile(state()), RunStopped);
        EXPECT_NE(console().find(std::string(msg::kMaterialNameControl) + file("matdata.bin").string()),
                  std::string::npos)
            << console();
    }
}

// Adds nothing to EngineRun. The window and skylight library tests share its folder, state and
// console.
class GlazingLibrary : public EngineRun {};

// In reading order, a WindowSystem holds: the code, the layer count n, the description, six
// leading values (U-value first), n + 1 node resistances (glayb), n pane resistances (glayc), ten
// transmittances by angle (gangle) and, for each layer, ten absorptances by angle.
TEST_F(GlazingLibrary, SkipsSystemsThatDoNotMatchAndStoresValuesByPosition) {
    // The first system's values (an emittance of 2, for instance) would be refused if it were
    // read, so this test also shows that a system whose code does not match is skipped unchecked.
    WindowSystem first{"DOUBLE-1", 2, "Double", {2.9f, 1, 2, 3, 4, 5}, {1, 2, 3}, {4, 5}, {}, {{}, {}}};
    WindowSystem triple{"TRIPLE-1",
                        3,
                        "Triple glazing",
                        {1.8f, 0.11f, 0.12f, 0.13f, 0.14f, 0.15f},
                        {0.21f, 0.22f, 0.23f, 0.24f},
                        {0.31f, 0.32f, 0.33f},
                        {},
                        {{}, {}, {}}};
    // The transmittance falls from 0.59 at index 0 to 0.50 at index 9. The absorptance of layer k
    // is 0.02 × (k + 1) + 0.001 × i, so layer 3 at index 9 is 0.06 + 0.009 = 0.069.
    for (int i = 0; i < 10; ++i) {
        triple.gangle[static_cast<std::size_t>(i)] = 0.59f - 0.01f * static_cast<float>(i);
        for (int k = 0; k < 3; ++k)
            triple.layers[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] =
                0.02f * static_cast<float>(k + 1) + 0.001f * static_cast<float>(i);
    }
    writeWindowLibrary(file("lib.vwg"), {first, triple});
    // Codes are matched at the fixed width kGlazingCodeWidth, so the code looked up is padded with
    // blanks to that width.
    std::string code = "TRIPLE-1";
    code.resize(kGlazingCodeWidth, ' ');
    // The last argument is the slot the system is stored into; every wind41 value below is read at
    // index 12.
    readWindowSystem(state(), file("lib.vwg"), code, 12);
    const auto& w = state().wind41;
    // nglay, gug and glib2 to glib6 hold the layer count and the six leading values by position.
    // glib6 is the sixth value, 0.15.
    EXPECT_EQ(w.nglay(12), 3);
    EXPECT_NEAR(w.gug(12), 1.8, kTol);
    EXPECT_NEAR(w.glib2(12), 0.11, kTol);
    EXPECT_NEAR(w.glib6(12), 0.15, kTol);
    // glayb is indexed (node, slot) and holds n + 1 = 4 values. glayc holds n = 3.
    EXPECT_NEAR(w.glayb(4, 12), 0.24, kTol);
    EXPECT_NEAR(w.glayc(3, 12), 0.33, kTol);
    // gangle is (angle, slot) and glayang is (angle, layer, slot), all counted from 1. So
    // glayang(10, 3, 12) is index 9 of layer index 2, which is 0.069.
    EXPECT_NEAR(w.gangle(1, 12), 0.59, kTol);
    EXPECT_NEAR(w.gangle(10, 12), 0.50, kTol);
    EXPECT_NEAR(w.glayang(1, 1, 12), 0.02, kTol);
    EXPECT_NEAR(w.glayang(10, 3, 12), 0.069, kTol);
    // The description is stored in wininf.wdesc at the window's own slot.
    EXPECT_EQ(trimRight(state().wininf.wdesc(12)), "Triple glazing");
}

TEST_F(GlazingLibrary, ReadsSkylightSystems) {
    // A SkylightSystem holds the code, the description, the U-value, ten transmittances by angle,
    // then the two diffuser values p1 and p2. System a's p2 of 2.0 would be refused if it were
    // read; it is skipped because its code differs.
    SkylightSystem a{"SKY-A", "First", 5.0f, {}, 1.0f, 2.0f};
    SkylightSystem b{"SKY-B", "Second", 3.5f, {}, 2.2f, 0.55f};
    // Transmittance 0.9 at index 0 falls by 0.09 a step to 0.09 at index 9.
    for (int i = 0; i < 10; ++i) b.tau[static_cast<std::size_t>(i)] = 0.9f - 0.09f * static_cast<float>(i);
    writeSkylightLibrary(file("lib.vsg"), {a, b});
    std::string code = "SKY-B";
    code.resize(kGlazingCodeWidth, ' ');
    // readSkylightSystem returns the system's U-value, 3.5, and stores the rest at slot 4.
    EXPECT_NEAR(readSkylightSystem(state(), file("lib.vsg"), code, 4), 3.5, kTol);
    // sktau is indexed (slot, angle), with the angle counted from 1.
    EXPECT_NEAR(state().skylight.sktau(4, 1), 0.9, kTol);
    EXPECT_NEAR(state().skylight.sktau(4, 10), 0.09, kTol);
    EXPECT_NEAR(state().skylight.skp2(4), 0.55, kTol);
    // A skylight's description goes to wdesc at its slot plus 10: slot 4 gives index 14.
    EXPECT_EQ(trimRight(state().wininf.wdesc(14)), "Second");
}

// The padded code NOT-THERE is looked up first in a library file that does not exist, then in one
// that does not hold it.
TEST_F(GlazingLibrary, MissingLibraryOrSystemIsReportedByName) {
    std::string code = "NOT-THERE";
    code.resize(kGlazingCodeWidth, ' ');
    // The not-found message carries the full path given to the reader.
    EXPECT_THROW(readWindowSystem(state(), file("none.vwg"), code, 1), RunStopped);
    EXPECT_NE(console().find("File not found: " + file("none.vwg").string()), std::string::npos) << console();

    // The library's only system is OTHER, so the lookup reads to the end without a match.
    writeWindowLibrary(file("lib.vwg"), {{"OTHER", 1, "Single", {5.8f}, {0.1f, 0.1f}, {0.1f}, {}, {{}}}});
    // The message holds the padded code as given, then " in " and the library path.
    EXPECT_THROW(readWindowSystem(state(), file("lib.vwg"), code, 1), RunStopped);
    EXPECT_NE(
        console().find(std::string(msg::kGlazingSystemNotFound) + code + " in " + file("lib.vwg").string()),
        std::string::npos)
        << console();
    // Slot 1 still has no layers, so nothing of OTHER was stored while it was passed over.
    EXPECT_EQ(state().wind41.nglay(1), 0) << "nothing of the other system was stored";

    // A value damaged into no number at all.
    console_.str("");
    // This time the code looked up is OTHER, so the system matches and its values are read. The
    // infinite U-value is reported as an unreadable file.
    writeWindowLibrary(
        file("lib.vwg"),
        {{"OTHER", 1, "Single", {std::numeric_limits<float>::infinity()}, {0.1f, 0.1f}, {0.1f}, {}, {{}}}});
    std::string other = "OTHER";
    other.resize(kGlazingCodeWidth, ' ');
    EXPECT_THROW(readWindowSystem(state(), file("lib.vwg"), other, 1), RunStopped);
    EXPECT_NE(console().find(std::string(msg::kFileUnreadable) + file("lib.vwg").string()), std::string::npos)
        << console();

    // A damaged record length of 4 GB is the library's fault, named.
    {
        // Opening with both in and out, and without truncation, keeps the file's bytes. The write
        // then overwrites only its first four bytes, which the comment above calls the record
        // length.
        std::fstream f(file("lib.vwg"), std::ios::in | std::ios::out | std::ios::binary);
        const char huge[4] = {'\xf0', '\xff', '\xff', '\xff'};
        f.write(huge, 4);
    }
    // The code looked up is NOT-THERE again. The run still stops on the damaged first record and
    // names the file as unreadable, not the system as missing.
    EXPECT_THROW(readWindowSystem(state(), file("lib.vwg"), code, 1), RunStopped);
    EXPECT_NE(console().find(std::string(msg::kFileUnreadable) + file("lib.vwg").string()), std::string::npos)
        << console();
}

// A library value no glazing can have stops the run naming the value, the system and the file, and
// nothing of the system is stored.
TEST_F(GlazingLibrary, RefusesValuesNoGlazingCanHave) {
    // A valid double glazing: n = 2, three node resistances, two pane resistances, ten
    // transmittances from 0.7 at normal incidence to 0 at grazing incidence, and absorptances
    // given only for the first two angles. At index 0 the shares add up to 0.7 + 0.1 + 0.05 =
    // 0.85.
    const WindowSystem good{"GOOD-1",
                            2,
                            "Double",
                            {2.9f, 0.84f, 0.84f, 20.0f, 8.0f, 0.75f},
                            {0.05f, 0.17f, 0.12f},
                            {0.004f, 0.004f},
                            {0.7f, 0.7f, 0.69f, 0.68f, 0.66f, 0.62f, 0.55f, 0.42f, 0.22f, 0.0f},
                            {{0.1f, 0.1f}, {0.05f, 0.05f}}};
    struct Case {
        const char* what;
        std::function<void(WindowSystem&)> damage;
        std::string expected;
    };
    // Every range message starts with kGlazingValueRange. The expected texts below are searched as
    // parts of the console text, not matched whole.
    const std::string range(msg::kGlazingValueRange);
    const Case cases[] = {
        {"no U-value", [](WindowSystem& w) { w.first[0] = 0.0f; },
         range + "centre-of-glass U-value 0 outside 0 to 20, system GOOD-1 in "},
        {"a negative U-value", [](WindowSystem& w) { w.first[0] = -2.9f; },
         range + "centre-of-glass U-value"},
        {"a U-value of 25", [](WindowSystem& w) { w.first[0] = 25.0f; },
         range + "centre-of-glass U-value 25"},
        {"an emittance of 1.2", [](WindowSystem& w) { w.first[2] = 1.2f; }, range + "emittance 1.2"},
        {"no film", [](WindowSystem& w) { w.first[3] = 0.0f; }, range + "film coefficient 0"},
        {"a negative inside film", [](WindowSystem& w) { w.first[4] = -8.0f; },
         range + "film coefficient -8"},
        {"no solar reference", [](WindowSystem& w) { w.first[5] = 0.0f; },
         range + "solar heat gain coefficient 0"},
        {"a solar reference of 1.5", [](WindowSystem& w) { w.first[5] = 1.5f; },
         range + "solar heat gain coefficient 1.5"},
        {"a negative node resistance", [](WindowSystem& w) { w.glayb[1] = -0.17f; },
         range + "resistance between nodes -0.17"},
        {"a negative pane resistance", [](WindowSystem& w) { w.glayc[1] = -0.004f; },
         range + "pane resistance -0.004"},
        {"a transmittance of 1.5", [](WindowSystem& w) { w.gangle[0] = 1.5f; },
         range + "transmittance or absorptance 1.5"},
        // What the glazing passes and what its panes absorb at one angle leave less than no sun to
        // reflect: 0.7 + 0.3 + 0.05 at normal incidence, 0.001 more than all the sun at 90 degrees.
        {"a transmittance and absorptances above 1", [](WindowSystem& w) { w.layers[0][0] = 0.3f; },
         range + "solar transmittance 0.7 and absorptances 0.35 at 0 degrees add up to 1.05, more than 1, "
                 "system GOOD-1"},
        {"shares 0.001 above 1 at grazing incidence",
         [](WindowSystem& w) {
             // Index 9 is 90 degrees, so the ten entries run in 10-degree steps. Here 0.991 + 0 +
             // 0.01 = 1.001, just more than 1.
             w.gangle[9] = 0.991f;
             w.layers[1][9] = 0.01f;
         },
         range + "solar transmittance 0.991 and absorptances 0.01 at 90 degrees add up to 1.001"},
        {"a negative absorptance", [](WindowSystem& w) { w.layers[1][3] = -0.2f; },
         range + "transmittance or absorptance -0.2"},
        {"an escape in the description", [](WindowSystem& w) { w.description = "Double\x1b[2J"; },
         range + "control character 27 in the description, system GOOD-1"},
        {"no glass layers", [](WindowSystem& w) { w.n = 0; }, std::string(msg::kFileUnreadable)},
        {"seven glass layers", [](WindowSystem& w) { w.n = 7; }, std::string(msg::kFileUnreadable)},
    };
    // Each damaged system keeps the code GOOD-1, so the lookup always matches and reaches the
    // checks.
    std::string code = "GOOD-1";
    code.resize(kGlazingCodeWidth, ' ');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a copy of the valid system with exactly one value changed. The
        // failure can therefore only come from that value.
        WindowSystem bad = good;
        c.damage(bad);
        writeWindowLibrary(file("lib.vwg"), {bad});
        console_.str("");
        // Slot 3 is read each time. Because nglay(3) and gug(3) stay 0 after every refusal, the
        // checks run before anything of the system is stored. Layer counts of 0 and 7 are refused
        // as an unreadable file rather than with a range message.
        EXPECT_THROW(readWindowSystem(state(), file("lib.vwg"), code, 3), RunStopped);
        EXPECT_NE(console().find(c.expected), std::string::npos) << console();
        EXPECT_NE(console().find(file("lib.vwg").string()), std::string::npos) << console();
        EXPECT_EQ(state().wind41.nglay(3), 0);
        EXPECT_EQ(state().wind41.gug(3), 0.0);
    }
    // The same system undamaged is read.
    writeWindowLibrary(file("lib.vwg"), {good});
    // Read after all the refusals, the valid system fills slot 3 with its two layers.
    readWindowSystem(state(), file("lib.vwg"), code, 3);
    EXPECT_EQ(state().wind41.nglay(3), 2);
}

TEST_F(GlazingLibrary, RefusesSkylightValuesNoSkylightCanHave) {
    // A valid skylight: U 4.0, transmittance falling from 0.7 by 0.07 a step, diffuser U-value 4.6
    // and diffuser transmittance 0.8.
    SkylightSystem good{"SKY-1", "Dome", 4.0f, {}, 4.6f, 0.8f};
    for (int i = 0; i < 10; ++i) good.tau[static_cast<std::size_t>(i)] = 0.7f - 0.07f * static_cast<float>(i);
    struct Case {
        const char* what;
        std::function<void(SkylightSystem&)> damage;
        std::string expected;
    };
    const std::string range(msg::kGlazingValueRange);
    const Case cases[] = {
        {"no U-value", [](SkylightSystem& s) { s.u = 0.0f; }, range + "centre-of-glass U-value 0"},
        {"a U-value of 50", [](SkylightSystem& s) { s.u = 50.0f; }, range + "centre-of-glass U-value 50"},
        {"a transmittance of 1.2", [](SkylightSystem& s) { s.tau[4] = 1.2f; },
         range + "transmittance or absorptance 1.2"},
        {"a negative diffuser U-value", [](SkylightSystem& s) { s.p1 = -4.6f; },
         range + "diffuser U-value -4.6"},
        {"a diffuser transmittance of 2", [](SkylightSystem& s) { s.p2 = 2.0f; },
         range + "transmittance or absorptance 2"},
        {"a tab in the description", [](SkylightSystem& s) { s.description = "Do\tme"; },
         range + "control character 9 in the description, system SKY-1"},
    };
    std::string code = "SKY-1";
    code.resize(kGlazingCodeWidth, ' ');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkylightSystem bad = good;
        c.damage(bad);
        // The file is rewritten with the single damaged system, and the console is cleared before
        // each read.
        writeSkylightLibrary(file("lib.vsg"), {bad});
        console_.str("");
        EXPECT_THROW(readSkylightSystem(state(), file("lib.vsg"), code, 2), RunStopped);
        EXPECT_NE(console().find(c.expected), std::string::npos) << console();
        // skp1 and sktau of slot 2 stay 0 after a refusal, so a refused skylight leaves its slot
        // untouched.
        EXPECT_EQ(state().skylight.skp1(2), 0.0) << "nothing of the system was stored";
        EXPECT_EQ(state().skylight.sktau(2, 1), 0.0);
    }
    writeSkylightLibrary(file("lib.vsg"), {good});
    // After the refusals, the valid skylight reads and returns its U-value.
    EXPECT_NEAR(readSkylightSystem(state(), file("lib.vsg"), code, 2), 4.0, kTol);
}

// A table real glazings can have is taken as it stands: a coated glazing's transmittance rises near
// normal incidence, and a glazing may pass and absorb all the sun at an angle, reflecting none.
TEST_F(GlazingLibrary, TakesEveryTableARealGlazingCanHave) {
    // The first pass uses the coated glazing as built. The second sets its normal-incidence
    // transmittance to 0.7 and its absorptances to 0.25 and 0.05, which add up to 1. That is not
    // more than 1, so it is accepted.
    std::string code = "COATED-2";
    code.resize(kGlazingCodeWidth, ' ');
    WindowSystem allTaken = coatedDoubleGlazing("COATED-2");
    allTaken.gangle[0] = 0.7f;
    allTaken.layers[0][0] = 0.25f;
    allTaken.layers[1][0] = 0.05f;
    for (const WindowSystem& system : {coatedDoubleGlazing("COATED-2"), allTaken}) {
        // The transmittance at index 0 tells the two passes apart in a failure message.
        SCOPED_TRACE(system.gangle[0]);
        writeWindowLibrary(file("lib.vwg"), {system});
        console_.str("");
        ASSERT_NO_THROW(readWindowSystem(state(), file("lib.vwg"), code, 3)) << console();
        for (int a = 1; a <= 10; ++a) {
            // The values are compared exactly: each table is stored as read, without being
            // smoothed or made to fall with angle.
            EXPECT_EQ(state().wind41.gangle(a, 3), system.gangle[static_cast<std::size_t>(a - 1)]);
            EXPECT_EQ(state().wind41.glayang(a, 2, 3), system.layers[1][static_cast<std::size_t>(a - 1)]);
        }
    }
    // A skylight glazing whose transmittance rises from 0.70 at normal incidence to 0.71 at 10 degrees.
    SkylightSystem sky{"SKY-1", "Coated dome",
                       4.0f,    {0.70f, 0.71f, 0.69f, 0.66f, 0.61f, 0.53f, 0.42f, 0.28f, 0.12f, 0.0f},
                       4.6f,    0.8f};
    // This skylight transmittance rises from index 0 to index 1, a shape the reader must accept.
    writeSkylightLibrary(file("lib.vsg"), {sky});
    code = "SKY-1";
    code.resize(kGlazingCodeWidth, ' ');
    ASSERT_NO_THROW(readSkylightSystem(state(), file("lib.vsg"), code, 2)) << console();
    for (int a = 1; a <= 10; ++a)
        EXPECT_EQ(state().skylight.sktau(2, a), sky.tau[static_cast<std::size_t>(a - 1)]);
}

// Every system of the shipped glazing libraries is read without complaint.
TEST_F(GlazingLibrary, EveryShippedSystemIsReadable) {
    // PROGRAM_FOLDER names the program folder. The shipped window and skylight libraries lie under
    // its Data/WindowData.
    const std::filesystem::path data = std::filesystem::path(PROGRAM_FOLDER) / "Data/WindowData";
    struct Library {
        std::filesystem::path file;
        bool windows;
    };
    for (const Library& library :
         {Library{data / "VORTwindows.VWG", true}, Library{data / "VORTskylights.VSG", false}}) {
        // The library is walked with the record reader directly to find every system's code. Each
        // system's header record begins with the code at kGlazingCodeWidth characters.
        common::RecordReader reader(library.file);
        common::Record header;
        int systems = 0;
        while (reader.next(header)) {
            const std::string code = header.getText(kGlazingCodeWidth);
            int skip = 3;
            // A window header then holds the layer count, and a system takes that count + 4
            // records after its header (6 for a double glazing). Every skylight system takes 3.
            if (library.windows) skip = header.get<std::int32_t>() + 4;
            // Each record to skip must exist, so a library cut off inside a system fails here, not
            // later.
            for (int i = 0; i < skip; ++i) ASSERT_TRUE(reader.next(header));
            SCOPED_TRACE(code);
            // Each system is then looked up by its code through the engine's own reader, from the
            // start of the file.
            if (library.windows)
                EXPECT_NO_THROW(readWindowSystem(state(), library.file, code, 1)) << console();
            else
                EXPECT_NO_THROW(readSkylightSystem(state(), library.file, code, 1)) << console();
            ++systems;
        }
        // Each library must hold more than ten systems, so an empty or near-empty library also
        // fails.
        EXPECT_GT(systems, 10) << library.file;
    }
}

// The glazing card here is card type 2 for section 3. It holds five material and thickness pairs
// (300 10, 300 10, 200 0, 300 20, 200 0), the integer 1, the code GGG-05-001a, and seven values,
// of which 3.0 and 0.3 are the frame U and frame fraction.
TEST_F(GlazingLibrary, GlazingSectionWithFivePairsGetsTheGlazingLayerSixth) {
    writeStandardData();
    auto cards = projectCards();
    cards.push_back(card(
        "(A2,I3,3X,5(I3,F4.0),I7,A11,7F7.2)",
        {std::string(" 2"),          3LL, 300LL, 10.0, 300LL, 10.0, 200LL, 0.0, 300LL, 20.0, 200LL, 0.0, 1LL,
         std::string("GGG-05-001a"), 3.0, 0.3,   0.5,  0.0,   0.0,  0.0,   0.0}));
    cards.push_back(layerCard(51));
    cards.push_back(zoneDefinition(1, "A", 50.0, "Normal"));
    cards.push_back(zoneCardLine(1, 51, {10.0, 0.5, 0, 0.0}));
    cards.push_back(" 9");
    writeScratch(cards);
    // run() returns 0 when the whole run ends normally; the console is printed if it does not.
    ASSERT_EQ(run(), 0) << console();
    const auto& b = state().bss;
    // The five pairs from the card fill layers 1 to 5, and the glazing is appended as layer 6 with
    // material 901.
    EXPECT_EQ(b.nlay(3), 6);
    EXPECT_EQ(b.matlay(3, 5), 200);
    EXPECT_EQ(b.matlay(3, 6), 901);
    // R = 0.16 (film) + 40 mm of timber at 5 m K/W (0.2) + two air spaces of 2ab/(a+b) each.
    const double air = 2 * 0.17 * 0.15 / 0.32;
    // The 0.16 for the films, 40 mm of timber at 5 m K/W (0.2), and two air spaces of 2 × 0.17 ×
    // 0.15 / 0.32 = 0.159375 each.
    const double r = 0.16 + 0.2 + 2 * air;
    // The section's U-value weights the glass and the frame by area: 5.8 × 0.7 + 3.0 × 0.3 = 4.96.
    const double u = 5.8 * 0.7 + 3.0 * 0.3;
    // Layer 6's thickness in millimetres is whatever brings the section's total resistance to 1/u
    // once r is taken off.
    EXPECT_NEAR(b.thklay(3, 6), (1.0 / u - r) * 1000.0, 1e-3);
}

// A glazing card whose frame or skylight type no glazing can have is illegal input: the run ends
// after the input instead of rating a window of more than all glass or a skylight that gains no sun.
TEST_F(GlazingLibrary, GlazingCardsWithImpossibleFramesOrSkylightTypesAreIllegal) {
    // Only the frame U and frame fraction of a window card for section 3 vary. The glass fraction
    // is 1 minus the frame fraction, so a frame fraction of -0.5 gives 1.5.
    const auto windowCard = [](double frameU, double frameF) {
        return windowSectionCard(3, "GGG-05-001a", {frameU, frameF, 0.5, 0.0, 0.0, 0.0, 0.0});
    };
    // A skylight card for section 13, with its type and frame values as the varying parts.
    const auto skylightCard = [](long long type, double frameU, double frameF) {
        return skylightSectionCard(13, type, "GEN-04-001a", {frameU, frameF, 0.0, 0.0, 0.0, 0.0, 0.0});
    };
    struct Case {
        const char* what;
        std::string card;
        std::string_view error; // empty: the card is legal
    };
    const Case cases[] = {
        {"a window", windowCard(3.0, 0.3), {}},
        {"a window of glass fraction 1.5", windowCard(3.0, -0.5), msg::kFrameValueRange},
        {"a window of frame fraction 1.2", windowCard(3.0, 1.2), msg::kFrameValueRange},
        {"a window frame of negative U", windowCard(-3.0, 0.3), msg::kFrameValueRange},
        // No frame insulates perfectly; the product libraries refuse such a frame too.
        {"a window frame of U 0", windowCard(0.0, 0.3), msg::kFrameValueRange},
        {"a window frame of U 0.01", windowCard(0.01, 0.3), {}},
        {"a skylight frame of U 0", skylightCard(1, 0.0, 0.2), msg::kFrameValueRange},
        {"a rectangular light well", skylightCard(1, 4.0, 0.2), {}},
        {"a tubular light well", skylightCard(2, 4.0, 0.2), {}},
        {"skylight type 0", skylightCard(0, 4.0, 0.2), msg::kSkylightTypeRange},
        {"skylight type 4", skylightCard(4, 4.0, 0.2), msg::kSkylightTypeRange},
        {"skylight type 17", skylightCard(17, 4.0, 0.2), msg::kSkylightTypeRange},
        {"a skylight of glass fraction 1.5", skylightCard(1, 4.0, -0.5), msg::kFrameValueRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in a fresh fixture, so one run's files and state cannot reach the next.
        TearDown();
        SetUp();
        writeStandardData();
        auto cards = projectCards();
        cards.push_back(c.card);
        cards.push_back(layerCard(51));
        cards.push_back(zoneDefinition(1, "A", 50.0, "Normal"));
        cards.push_back(zoneCardLine(1, 51, {10.0, 0.5, 0, 0.0}));
        cards.push_back(" 9");
        writeScratch(cards);
        // A legal card only has to let the run end normally.
        if (c.error.empty()) {
            EXPECT_EQ(run(), 0) << console();
            continue;
        }
        EXPECT_NE(run(), 0);
        // The refused card is echoed after a blank, cut to 80 columns, and the error line follows
        // it on the next line.
        EXPECT_NE(console().find(" " + c.card.substr(0, 80) + "\n" + std::string(c.error) + "\n"),
                  std::string::npos)
            << console();
    }
}

// Adds nothing to EngineRun. ClimateFile is used directly here, apart from the run-level tests
// below.
class ClimateFileTest : public EngineRun {};

TEST_F(ClimateFileTest, ReadsRecordsWithImpliedOrWrittenDecimals) {
    // Columns: 5-6 month, 7-8 day, 11-14 dry bulb, 15-17 moisture, 22-24 wind, 25-26 direction code,
    // 27 cloud, 38-40 diffuse, 41-44 direct.
    const std::string skip10(10, ' ');
    // The first record writes every decimal point. The second writes none: " 215" reads as 21.5, "
    // 80" as 8.0 and " 35" as 3.5, so those three fields imply one decimal, while the irradiance
    // fields do not.
    writeText("c.txt", {
                           "9999"
                           "01"
                           "01"
                           "00"
                           "21.5"
                           "8.0"
                           "    "
                           "3.5"
                           "16"
                           "0" +
                               skip10 +
                               "120"
                               " 850",
                           "9999"
                           "01"
                           "01"
                           "01"
                           " 215"
                           " 80"
                           "    "
                           " 35"
                           "15"
                           "1" +
                               skip10 +
                               "12 "
                               " 85 ",
                           "9999"
                           "01"
                           "01"
                           "02"
                           " 100"
                           " 50"
                           "    "
                           "  0"
                           " 1"
                           "0" +
                               skip10 +
                               "  0"
                               "   0",
                       });
    // A ClimateFile is opened on a path, and next() then returns Record for each record until it
    // returns EndOfFile.
    ClimateFile f;
    ASSERT_TRUE(f.open(file("c.txt")));
    ClimateRecord r;
    ASSERT_EQ(f.next(r), ClimateRead::Record);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 1);
    EXPECT_NEAR(r.tair, 21.5, kTol);
    EXPECT_NEAR(r.wmoist, 8.0, kTol);
    EXPECT_NEAR(r.wspeed, 3.5, kTol);
    // The direction is the code × 22.5 degrees, with 16 giving 360, which is read as 0 (north).
    EXPECT_NEAR(r.wdir, 0.0, kTol) << "code 16 is north";
    EXPECT_EQ(r.cloud, 0);
    EXPECT_NEAR(r.difrad, 120.0, kTol);
    EXPECT_NEAR(r.dirrad, 850.0, kTol);
    ASSERT_EQ(f.next(r), ClimateRead::Record);
    EXPECT_NEAR(r.tair, 21.5, kTol);
    // 15 × 22.5 = 337.5.
    EXPECT_NEAR(r.wdir, 337.5, kTol) << "code 15";
    EXPECT_EQ(r.cloud, 1);
    // "12 " reads as 120 and " 85 " as 850: a blank after the digits counts as a zero digit.
    EXPECT_NEAR(r.difrad, 120.0, kTol) << "blanks inside a field read as zeros";
    EXPECT_NEAR(r.dirrad, 850.0, kTol);
    ASSERT_EQ(f.next(r), ClimateRead::Record);
    // Code 1 gives 22.5 degrees.
    EXPECT_NEAR(r.wdir, 22.5, kTol);
    EXPECT_EQ(r.wspeed, 0.0) << "a wind speed of 0 is calm";
    EXPECT_EQ(f.next(r), ClimateRead::EndOfFile);
}

TEST_F(ClimateFileTest, LetterInAFieldIsIllegal) {
    // The same layout as the first record above, with the diffuse irradiance in columns 38-40
    // written as "12A".
    writeText("c.txt", {"9999"
                        "01"
                        "01"
                        "00"
                        "21.5"
                        "8.0"
                        "    "
                        "3.5"
                        "16"
                        "0" +
                        std::string(10, ' ') +
                        "12A"
                        " 850"});
    ClimateFile f;
    ASSERT_TRUE(f.open(file("c.txt")));
    ClimateRecord r;
    EXPECT_EQ(f.next(r), ClimateRead::IllegalData);
    // The letter stands in column 40, but the message names column 38, where the field begins.
    EXPECT_EQ(climateFaultText(f), "record 1: illegal data in field, column 38");
}

// A year is the file's year: 8760 records, or 8784 when the file holds 29 February; any other count
// names the record where the file parts from the year.
TEST_F(ClimateFileTest, YearIsExactlyTheRecordsOfTheFile) {
    // Hour h of every day at 10 + h / 2 °C: the mean of whole days is 15.75 °C.
    const auto hourly = [](int m, int d, int h) { return climateLine(m, d, h, 10.0 + h / 2.0); };
    // climateYear writes one line for each hour of a 365-day year, 8760 in all, or 8784 with true
    // for a year holding 29 February. With 10 + h / 2, the mean hour 11.5 gives a mean of 15.75
    // °C.
    const std::vector<std::string> year = climateYear(hourly);
    const std::vector<std::string> leap = climateYear(hourly, true);
    // Takes its first vector by value, so the year vectors themselves are never changed.
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        std::string what;
        std::vector<std::string> lines;
        long records;
        std::string fault;
    };
    // records counts what readClimateYear read before stopping. Two years stop at 8785, one record
    // past a leap year, while 8784 lines of 366 days without 29 February are all counted, although
    // the fault is reported at record 8761.
    const Case cases[] = {
        {"a year", year, 8760, ""},
        {"a year with 29 February", leap, 8784, ""},
        {"cut in half",
         {year.begin(), year.begin() + 4380},
         4380,
         "ends after record 4380: a year of 365 days has 8760 records"},
        {"two years", join(year, year), 8785,
         "record 8761: more records than a year of 365 days (8760 records)"},
        {"29 February and a day short",
         {leap.begin(), leap.begin() + 8760},
         8760,
         "ends after record 8760: a year of 366 days has 8784 records"},
        {"366 days without 29 February", join(year, {year.begin(), year.begin() + 24}), 8784,
         "record 8761: more records than a year of 365 days (8760 records)"},
        // Blank lines after the last hour end the file, as in every other reader of the programs.
        {"a year and blank lines after it", join(year, {"", "  ", ""}), 8760, ""},
        {"a year with a blank line in it",
         join(join({year.begin(), year.begin() + 100}, {""}), {year.begin() + 100, year.end()}), 100,
         "record 101: a blank line"},
    };
    // Each case rewrites c.txt and reads it with a new ClimateFile from its first record.
    for (const Case& c : cases) {
        writeText("c.txt", c.lines);
        ClimateFile f;
        ASSERT_TRUE(f.open(file("c.txt")));
        const ClimateYear y = readClimateYear(f);
        EXPECT_EQ(y.records, c.records) << c.what;
        EXPECT_EQ(y.fault, c.fault) << c.what;
        // The mean is checked only for a whole year: a fault leaves it unspecified here.
        if (c.fault.empty()) {
            EXPECT_NEAR(y.mean, 15.75, 1e-9) << c.what;
        }
    }
}

// A record outside the calendar is refused before the sun position or the day store index with it.
TEST_F(ClimateFileTest, RecordOutsideTheCalendarIsRefusedNamingTheRecord) {
    // Record 1 is always valid. Only record 2 varies, so every fault must name record 2 and its
    // kind.
    struct Case {
        int month, day, hour;
        ClimateFault fault;
        std::string text;
    };
    const Case cases[] = {
        {0, 1, 0, ClimateFault::Month, "record 2: month 0 outside 1 to 12"},
        {13, 1, 0, ClimateFault::Month, "record 2: month 13 outside 1 to 12"},
        {1, 0, 0, ClimateFault::Day, "record 2: day 0 outside 1 to 31 of month 1"},
        {1, 32, 0, ClimateFault::Day, "record 2: day 32 outside 1 to 31 of month 1"},
        {2, 30, 0, ClimateFault::Day, "record 2: day 30 outside 1 to 29 of month 2"},
        {4, 31, 0, ClimateFault::Day, "record 2: day 31 outside 1 to 30 of month 4"},
        {1, 1, 24, ClimateFault::Hour, "record 2: hour 24 outside 0 to 23"},
        {1, 1, -1, ClimateFault::Hour, "record 2: hour -1 outside 0 to 23"},
    };
    for (const Case& c : cases) {
        // February is allowed 29 days, and April 30. The hour runs from 0 to 23.
        writeText("c.txt", {climateLine(1, 1, 0, 10.0), climateLine(c.month, c.day, c.hour, 10.0)});
        ClimateFile f;
        ASSERT_TRUE(f.open(file("c.txt")));
        ClimateRecord r;
        ASSERT_EQ(f.next(r), ClimateRead::Record);
        EXPECT_EQ(f.next(r), ClimateRead::IllegalData) << c.text;
        EXPECT_EQ(f.fault(), c.fault) << c.text;
        EXPECT_EQ(climateFaultText(f), c.text);
    }
    // 29 February and the last days of the other months are in the calendar.
    writeText("c.txt",
              {climateLine(2, 29, 23, 10.0), climateLine(4, 30, 0, 10.0), climateLine(12, 31, 23, 10.0)});
    ClimateFile f;
    ASSERT_TRUE(f.open(file("c.txt")));
    ClimateRecord r;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.next(r), ClimateRead::Record) << i;
}

// A climate day is 24 records read from state().unit10 into state().clim, indexed by hour from 1.
// In its first day, tair is 10 + h % 7, which is highest at h = 6 (index 7) at 16.
TEST_F(ClimateFileTest, DaysAreCountedByRecordsAndTheLastRecordNamesTheDay) {
    std::vector<std::string> lines;
    for (int h = 0; h < 24; ++h)
        lines.push_back(climateLine(1, 31, h, 10.0 + h % 7, 8.0, 2.0, 8, 3, 50.0, 400.0));
    // A month that changes in the middle of the second day takes effect only from its 24th record.
    for (int h = 0; h < 24; ++h) lines.push_back(climateLine(h < 12 ? 1 : 2, h < 12 ? 31 : 1, h, 5.0));
    // A third day of 10 records only.
    for (int h = 0; h < 10; ++h) lines.push_back(climateLine(2, 29, h, 5.0));
    writeText("c.txt", lines);
    // readClimateDay reads from the unit10 climate file of the state, so that file is opened here
    // directly instead of through a run.
    ASSERT_TRUE(state().unit10.open(file("c.txt")));
    ClimateDay day;
    readClimateDay(state(), day);
    ASSERT_EQ(day.status, ClimateRead::Record);
    EXPECT_EQ(day.records, 24);
    EXPECT_NEAR(day.tmax, 16.0, kTol);
    EXPECT_NEAR(day.hour(24), 23.0, kTol);
    EXPECT_NEAR(state().clim.tair(7), 16.0, kTol);
    // Direction code 8 gives 8 × 22.5 = 180 degrees.
    EXPECT_NEAR(state().clim.wdir(1), 180.0, kTol);
    EXPECT_NEAR(state().clim.dirrad(3), 400.0, kTol);
    EXPECT_EQ(state().clim.cloud(24), 3);
    EXPECT_EQ(day.lastMonth, 1);
    EXPECT_EQ(day.lastDay, 31);
    readClimateDay(state(), day);
    // In the second day, lastMonth and lastDay come from its 24th record (month 2, day 1), while
    // the 12th record, month(12), still has month 1.
    EXPECT_EQ(day.month(12), 1);
    EXPECT_EQ(day.lastMonth, 2);
    EXPECT_EQ(day.lastDay, 1);
    // The third day has 10 records only. It ends with EndOfFile, and its records count tells how
    // many it read.
    readClimateDay(state(), day);
    EXPECT_EQ(day.status, ClimateRead::EndOfFile) << "the unfinished last day is dropped";
    EXPECT_EQ(day.records, 10);
}

// cards() is the smallest project this fixture runs: the project cards, a layer card for section
// 51, zone 1 and its line, and a closing " 9" card.
class ClimatePrepass : public EngineRun {
  protected:
    std::vector<std::string> cards() {
        auto c = projectCards();
        c.push_back(layerCard(51));
        c.push_back(zoneDefinition(1, "A", 50.0, "Normal"));
        c.push_back(zoneCardLine(1, 51, {10.0, 0.5, 0, 0.0}));
        c.push_back(" 9");
        return c;
    }
};

// Standard data includes climat01.TXT, which is removed here so that the run's climate check finds
// no file.
TEST_F(ClimatePrepass, MissingClimateFileIsReportedByName) {
    writeStandardData();
    std::filesystem::remove(file("climat01.TXT"));
    writeScratch(cards());
    EXPECT_NE(run(), 0);
    EXPECT_NE(console().find("File not found: " + file("climat01.TXT").string()), std::string::npos)
        << console();
    // The check only reads: the failed lookup does not create the file.
    EXPECT_FALSE(std::filesystem::exists(file("climat01.TXT"))) << "no empty file is created in its place";
}

// A climate file with no lines at all.
TEST_F(ClimatePrepass, EmptyClimateFileStopsTheRunNamingTheFile) {
    writeStandardData();
    writeText("climat01.TXT", {});
    writeScratch(cards());
    EXPECT_NE(run(), 0);
    // The same line must appear both on the console and in output.txt.
    const std::string expected =
        " Calculation of outdoor mean temperature failed: " + file("climat01.TXT").string() +
        " is empty: it holds no record\n";
    EXPECT_NE(console().find(expected), std::string::npos) << console();
    EXPECT_NE(fileText("output.txt").find(expected), std::string::npos) << fileText("output.txt");
}

// A climate file that is not one whole year of readable records makes card 1/2 illegal: the card is
// echoed with a line naming the file and the record, on the console and in the text report.
TEST_F(ClimatePrepass, ClimateFileThatIsNotAWholeYearIsIllegalInput) {
    // Each line is 10 + h / 2 °C for its hour h, which is enough to build whole years and then
    // damage them.
    const auto hourly = [](int m, int d, int h) { return climateLine(m, d, h, 10.0 + h / 2.0); };
    const std::vector<std::string> year = climateYear(hourly);
    std::vector<std::string> twoYears = year;
    twoYears.insert(twoYears.end(), year.begin(), year.end());
    std::vector<std::string> month13 = year, letter = year;
    // Index 100 is record 101 of the message.
    month13[100] = climateLine(13, 5, 4, 10.0);
    // Columns 12 to 14 of record 3, inside the dry bulb field. The message names column 11, the
    // field's first.
    letter[2].replace(11, 3, "1X5");
    struct Case {
        std::string what;
        std::vector<std::string> lines;
        std::string_view head;
        std::string fault;
    };
    const Case cases[] = {
        {"cut in half",
         {year.begin(), year.begin() + 4380},
         msg::kClimateRecord,
         ", ends after record 4380: a year of 365 days has 8760 records"},
        {"two years", twoYears, msg::kClimateRecord,
         ", record 8761: more records than a year of 365 days (8760 records)"},
        {"month 13", month13, msg::kClimateRecord, ", record 101: month 13 outside 1 to 12"},
        {"a letter in the dry bulb", letter, msg::kIllegalField,
         ": climate file %, record 3: illegal data in field, column 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        writeStandardData();
        writeText("climat01.TXT", c.lines);
        const auto all = cards();
        writeScratch(all);
        EXPECT_NE(run(), 0);
        // The message is the head, the file path and the fault. When the fault holds '%', the path
        // takes its place there instead of following the head.
        std::string why(c.head);
        std::string fault = c.fault;
        if (const auto at = fault.find('%'); at != std::string::npos)
            fault.replace(at, 1, file("climat01.TXT").string());
        else
            why += file("climat01.TXT").string();
        // all[2] is card 1/2, the card echoed before the reason.
        const std::string expected = " " + all[2].substr(0, 80) + "\n" + why + fault + "\n";
        EXPECT_NE(console().find(expected), std::string::npos) << console();
        // The run also ends with the abnormal-end message.
        EXPECT_NE(console().find(msg::kAbnormalEnd), std::string::npos);
        EXPECT_NE(fileText("output.txt").find(expected), std::string::npos) << fileText("output.txt");
    }
}

// Blank lines after the last hour end the climate file as they end every other file: the year runs.
TEST_F(ClimatePrepass, BlankLinesAfterTheYearEndTheFile) {
    // 365 days at a constant 15 °C, followed by empty lines and a line of 44 blanks.
    std::vector<std::string> lines =
        climateYear([](int m, int d, int h) { return climateLine(m, d, h, 15.0); });
    lines.insert(lines.end(), {"", std::string(44, ' '), ""});
    writeStandardData();
    writeText("climat01.TXT", lines);
    writeScratch(cards());
    EXPECT_EQ(run(), 0) << console();
}

// A record whose measured values no weather brings, or a year whose records do not run hour by hour
// from 1 January, was simulated and rated: now card 1/2 is illegal input naming the file, the record
// and the field or the dates.
TEST_F(ClimatePrepass, ClimateRecordsOutsideWeatherOrTheCalendarAreIllegalInput) {
    // The same 10 + h / 2 °C year, damaged in one way for each case below.
    const auto hourly = [](int m, int d, int h) { return climateLine(m, d, h, 10.0 + h / 2.0); };
    const std::vector<std::string> year = climateYear(hourly);
    // Columns `first`.. of record `index` (0-based) replaced by `text`.
    const auto with = [&](std::size_t index, std::size_t first, const std::string& text) {
        std::vector<std::string> lines = year;
        lines[index].replace(first - 1, text.size(), text);
        return lines;
    };
    // Columns 5-6 hold the month. Dropping February and repeating the last line keeps 8760
    // records, and 31 × 24 + 1 = 745 is the first record after January.
    std::vector<std::string> noFebruary;
    for (const std::string& line : year)
        if (std::stoi(line.substr(4, 2)) != 2) noFebruary.push_back(line);
    while (noFebruary.size() < year.size()) noFebruary.push_back(noFebruary.back());
    // Every day repeats 1 January, so record 25 goes back to hour 0.
    std::vector<std::string> firstOfJanuary;
    for (int d = 1; d <= 365; ++d)
        for (int h = 0; h < 24; ++h) firstOfJanuary.push_back(hourly(1, 1, h));
    // The year rotated by one day, so that it begins on 2 January.
    std::vector<std::string> fromSecondOfJanuary(year.begin() + 24, year.end());
    fromSecondOfJanuary.insert(fromSecondOfJanuary.end(), year.begin(), year.begin() + 24);
    // Index 30 is 2 January hour 6. The last line is appended again to keep 8760 records, so only
    // the order is at fault.
    std::vector<std::string> hourMissing = year;
    hourMissing.erase(hourMissing.begin() + 30);
    hourMissing.push_back(year.back());
    // Every July record cut to its first 10 columns: the month, day and hour, and no weather.
    std::vector<std::string> julyCut = year;
    // January to June add up to 181 days, or 4344 records, so July begins at record 4345.
    for (std::string& line : julyCut)
        if (line.substr(4, 2) == " 7") line.resize(10);
    // Record 20 loses its last column, 44.
    std::vector<std::string> oneShort = year;
    oneShort[19].pop_back();
    // Every dry bulb a dash: read as 0 °C, it gave 45 times the heating.
    std::vector<std::string> dashedDryBulb = year;
    // Columns 11-14 become three blanks and a dash.
    for (std::string& line : dashedDryBulb) line.replace(10, 4, "   -");
    // Every July record without its irradiance: read as zeros, a dark July nearly doubled the heating.
    std::vector<std::string> julyDark = year;
    // Columns 38-44, the diffuse and direct irradiance, become blanks.
    for (std::string& line : julyDark)
        if (line.substr(4, 2) == " 7") line.replace(37, 7, std::string(7, ' '));

    struct Case {
        std::string what;
        std::vector<std::string> lines;
        std::string fault;
    };
    // Dry bulb, moisture and wind speed imply one decimal even with an exponent: "9E03" is 9000 /
    // 10 = 900, and "-10" is -1. The irradiance fields imply none, so "-50" is -50.
    const Case cases[] = {
        {"dry bulb 999.9", with(5, 11, "9999"),
         "record 6: dry bulb (columns 11-14) 999.9 outside -70 to 60 °C"},
        {"dry bulb -70.1", with(6, 11, "-701"),
         "record 7: dry bulb (columns 11-14) -70.1 outside -70 to 60 °C"},
        {"an exponent in the dry bulb", with(7, 11, "9E03"),
         "record 8: dry bulb (columns 11-14) 900 outside -70 to 60 °C"},
        {"a huge exponent in the dry bulb", with(8, 11, "9E99"),
         "record 9: dry bulb (columns 11-14) 9e+98 outside -70 to 60 °C"},
        {"moisture 51 g/kg", with(9, 15, "510"),
         "record 10: moisture (columns 15-17) 51 outside 0 to 50 g/kg"},
        {"negative wind speed", with(10, 22, "-10"),
         "record 11: wind speed (columns 22-24) -1 outside 0 to 60 m/s"},
        {"wind direction code 99", with(11, 25, "99"),
         "record 12: wind direction code (columns 25-26) 99 outside 0 to 16 sixteenths of a circle"},
        {"negative diffuse", with(13, 38, "-50"),
         "record 14: diffuse irradiance (columns 38-40) -50 outside 0 to 1420 W/m²"},
        {"negative direct", with(14, 41, " -50"),
         "record 15: direct irradiance (columns 41-44) -50 outside 0 to 1420 W/m²"},
        {"direct 9999", with(15, 41, "9999"),
         "record 16: direct irradiance (columns 41-44) 9999 outside 0 to 1420 W/m²"},
        {"8760 records without February", noFebruary,
         "record 745: 1 March hour 0 does not follow 31 January hour 23"},
        {"365 copies of 1 January", firstOfJanuary,
         "record 25: 1 January hour 0 does not follow 1 January hour 23"},
        {"a year from 2 January", fromSecondOfJanuary,
         "record 1: the first record is 2 January hour 0, not 1 January hour 0"},
        {"an hour missing", hourMissing, "record 31: 2 January hour 7 does not follow 2 January hour 5"},
        {"July cut to its first 10 columns", julyCut,
         "record 4345: the record ends after column 10; its fields run to column 44"},
        {"a record one column short", oneShort,
         "record 20: the record ends after column 43; its fields run to column 44"},
        {"a blank dry bulb", with(20, 11, "    "),
         "record 21: the dry bulb (columns 11-14) is blank: no reading"},
        {"a blank moisture", with(21, 15, "   "),
         "record 22: the moisture (columns 15-17) is blank: no reading"},
        {"July without its irradiance", julyDark,
         "record 4345: the diffuse irradiance (columns 38-40) and the direct irradiance (columns 41-44) are "
         "blank: no reading"},
        {"a blank wind speed", with(30, 22, "   "),
         "record 31: the wind speed (columns 22-24) is blank: no reading"},
        {"a blank wind direction and cloud cover", with(31, 25, "   "),
         "record 32: the wind direction code (columns 25-26) and the cloud cover (column 27) are blank: no "
         "reading"},
        {"a blank month, day and hour", with(32, 5, "      "),
         "record 33: the month (columns 5-6), the day (columns 7-8) and the hour (columns 9-10) are blank: "
         "no "
         "reading"},
        // A sign, a point or an exponent letter without a digit is a gap mark, no reading, in every
        // numeric field of the record.
        {"every dry bulb a dash", dashedDryBulb,
         "record 1: the dry bulb (columns 11-14) holds no digit: no reading"},
        {"a point for the moisture", with(41, 15, "  ."),
         "record 42: the moisture (columns 15-17) holds no digit: no reading"},
        {"a plus sign for the wind speed", with(42, 22, " + "),
         "record 43: the wind speed (columns 22-24) holds no digit: no reading"},
        {"a dash for the wind direction code", with(43, 25, " -"),
         "record 44: the wind direction code (columns 25-26) holds no digit: no reading"},
        {"a point for the cloud cover", with(44, 27, "."),
         "record 45: the cloud cover (column 27) holds no digit: no reading"},
        {"a dash for the month", with(45, 5, " -"),
         "record 46: the month (columns 5-6) holds no digit: no reading"},
        {"an exponent letter alone for the direct", with(46, 41, "   E"),
         "record 47: the direct irradiance (columns 41-44) holds no digit: no reading"},
        {"a blank diffuse and a dash for the direct", with(47, 38, "      -"),
         "record 48: the diffuse irradiance (columns 38-40) and the direct irradiance (columns 41-44) hold "
         "no "
         "digit: no reading"},
        {"a line of blanks among the records", with(100, 1, std::string(44, ' ')),
         "record 101: a blank line"},
    };
    // Each case runs a fresh fixture with its own climate file. The echo of card 1/2, then
    // kClimateRecord, the path, ", " and the fault must appear on the console.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        writeStandardData();
        writeText("climat01.TXT", c.lines);
        const auto all = cards();
        writeScratch(all);
        EXPECT_NE(run(), 0);
        const std::string expected = " " + all[2].substr(0, 80) + "\n" + std::string(msg::kClimateRecord) +
                                     file("climat01.TXT").string() + ", " + c.fault + "\n";
        EXPECT_NE(console().find(expected), std::string::npos) << console();
        EXPECT_NE(console().find(msg::kAbnormalEnd), std::string::npos);
    }
}

// Every shipped climate file is a year that the engine takes whole.
TEST(ShippedClimate, EveryShippedClimateFileIsAWholeYearWithinTheRanges) {
    // The 69 shipped climate files, climat01.TXT to climat69.TXT, lie under the program folder's
    // Data/Climate.
    const std::filesystem::path folder = std::filesystem::path(PROGRAM_FOLDER) / "Data/Climate";
    for (int zone = 1; zone <= 69; ++zone) {
        char name[16];
        // %02d pads the zone number to two digits: zone 5 gives climat05.TXT.
        std::snprintf(name, sizeof name, "climat%02d.TXT", zone);
        ClimateFile f;
        ASSERT_TRUE(f.open(folder / name)) << name;
        const ClimateYear year = readClimateYear(f);
        EXPECT_EQ(year.fault, "") << name;
        // Each file must be read whole, with no fault, at kYearRecords records.
        EXPECT_EQ(year.records, kYearRecords) << name;
    }
}

// The standard climate file is renamed with the case of every letter changed.
TEST_F(ClimatePrepass, CaseOfTheClimateFileNameDoesNotMatterAndTheFileIsReopenedAtItsStart) {
    writeStandardData();
    std::filesystem::rename(file("climat01.TXT"), file("CLIMAT01.txt"));
    writeScratch(cards());
    ASSERT_EQ(run(), 0) << console();
    // reader.tmean holds the mean that the run's climate check worked out from the year.
    EXPECT_NEAR(state().reader.tmean, 15.75, 1e-9);
    ClimateDay day;
    // After the run, reading one day gives 1 January at 10 °C for hour 1. The climate file was
    // therefore left at its first record.
    readClimateDay(state(), day);
    EXPECT_EQ(day.status, ClimateRead::Record);
    EXPECT_EQ(day.lastDay, 1);
    EXPECT_NEAR(state().clim.tair(1), 10.0, kTol);
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// Adds nothing to EngineRun. Its dir_ folder is where relative card paths are looked for.
class InputFiles : public EngineRun {};

// findInputFile finds the file whatever the case of the name, with either slash or backslash as
// the separator and with trailing blanks dropped, given relative to dir_ or as a full path.
TEST_F(InputFiles, PathsOfCardsAreFoundWhateverTheirCaseAndSeparators) {
    std::filesystem::create_directories(file("Data/Climate"));
    writeText("Data/Climate/climat05.TXT", {climateLine(1, 1, 0, 10.0)});
    const auto expected = file("Data/Climate/climat05.TXT");
    EXPECT_EQ(findInputFile(state(), "data\\climate\\CLIMAT05.txt   "), expected);
    EXPECT_EQ(findInputFile(state(), dir_.string() + "\\DATA\\Climate\\climat05.TXT"), expected);
    EXPECT_EQ(findInputFile(state(), dir_.string() + "/Data/Climate/climat05.TXT"), expected);
    // An absent file, a folder, and a name of blanks only each give an empty result.
    EXPECT_FALSE(findInputFile(state(), "Data/Climate/climat06.TXT"));
    EXPECT_FALSE(findInputFile(state(), "Data/Climate")) << "a folder is not a file";
    EXPECT_FALSE(findInputFile(state(), "    "));
}

// A card that names an input or a shipped data file as a result file stops the run before any result
// file is opened: the file keeps every byte, and the console names the card's file and what it is.
TEST_F(InputFiles, AResultFileNamedOverAnInputOrShippedFileIsRefusedBeforeAnythingIsWritten) {
    // A full path into the fixture folder, used to name input files the way a card may.
    const std::string folder = dir_.string() + "/";
    // A type 1 card: card number, three blanks, and a 120-column file name.
    const auto fileCard = [](long long number, const std::string& name) {
        return card("(A2,I3,3X,A120)", {std::string(" 1"), number, name});
    };
    // Card 11 has a one-character field before its name, which here holds "1".
    const auto flowCard = [](const std::string& name) {
        return card("(A2,I3,2X,A1,A120)", {std::string(" 1"), 11LL, std::string("1"), name});
    };
    struct Case {
        std::size_t index; // of the card in the project cards
        std::string card;
        std::string name;
        std::string what;
    };
    // Each case puts the card at its index in the project cards. The climate file is reached by a
    // full path, another case, a path through sub/.., and a symbolic link. Glazing libraries are
    // recognised by their extension in either case, and anything under Data is refused too.
    const Case cases[] = {
        {7, fileCard(7, folder + "climat01.TXT"), folder + "climat01.TXT", "it is the climate file"},
        {8, fileCard(9, "CLIMAT01.txt"), "CLIMAT01.txt", "it is the climate file"},
        {8, fileCard(9, folder + "sub/../climat01.TXT"), folder + "sub/../climat01.TXT",
         "it is the climate file"},
        {7, fileCard(7, "link.txt"), "link.txt", "it is the climate file"},
        {7, fileCard(7, "SCRATCH"), "SCRATCH", "it is the card file"},
        {8, fileCard(9, "matdata.bin"), "matdata.bin", "it is the program folder's matdata.bin"},
        {7, fileCard(7, "tape52"), "tape52", "it is the program folder's tape52"},
        {8, fileCard(9, folder + "WINDOWS.VWG"), folder + "WINDOWS.VWG", "it is a glazing library"},
        {10, flowCard("sky.vsg"), "sky.vsg", "it is a glazing library"},
        {7, fileCard(7, "Data/Climate/climat02.TXT"), "Data/Climate/climat02.TXT",
         "it lies in the program folder's shipped data"},
        {8, fileCard(9, "DATA/new.TEM"), "DATA/new.TEM", "it lies in the program folder's shipped data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // sub must exist for the sub/../climat01.TXT path to lead back to the climate file.
        writeStandardData();
        std::filesystem::create_directories(file("sub"));
        std::filesystem::create_directories(file("Data/Climate"));
        writeText("Data/Climate/climat02.TXT", {climateLine(1, 1, 0, 10.0)});
        // link.txt points at the climate file, so naming it is refused as the climate file itself.
        std::filesystem::create_symlink(file("climat01.TXT"), file("link.txt"));
        auto cards = projectCards();
        ASSERT_LT(c.index, cards.size());
        cards[c.index] = c.card;
        cards.push_back(layerCard(51));
        cards.push_back(zoneDefinition(1, "A", 50.0, "Normal"));
        cards.push_back(zoneCardLine(1, 51, {10.0, 0.5, 0, 0.0}));
        cards.push_back(" 9");
        writeScratch(cards);
        // Every input's content is taken before the run, so that the comparison after the refused
        // run covers each byte.
        const std::vector<std::string> inputs = {"climat01.TXT", "SCRATCH", "matdata.bin",
                                                 "WINDOWS.VWG",  "SKY.VSG", "Data/Climate/climat02.TXT"};
        std::vector<std::string> before;
        for (const std::string& name : inputs) before.push_back(fileText(name));

        EXPECT_NE(run(), 0);
        // The line names the card's file exactly as the card wrote it, followed by what that file
        // is.
        const std::string expected =
            " RESULT FILE WOULD OVERWRITE AN INPUT OR SHIPPED DATA FILE: " + c.name + " (" + c.what + ")\n";
        EXPECT_NE(console().find(expected), std::string::npos) << console();
        for (std::size_t i = 0; i < inputs.size(); ++i)
            EXPECT_EQ(fileText(inputs[i]), before[i]) << inputs[i];
        // Neither casing of the refused result file under Data was created.
        EXPECT_FALSE(std::filesystem::exists(file("DATA/new.TEM")));
        EXPECT_FALSE(std::filesystem::exists(file("Data/new.TEM")));
    }
}

} // namespace
} // namespace engine::testing
