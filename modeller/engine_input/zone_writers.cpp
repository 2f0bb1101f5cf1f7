// The zone writers on the card writer's state: the section of each element found by positioning and
// building it as the construction writer did and looking its text up in the list of its kind.
#include "modeller/engine_input/zone_writers.h"

#include "modeller/engine_input/construction_sections.h"
#include "modeller/engine_input/layer_texts.h"

#include "common/fixed_width.h"

#include <algorithm>
#include <set>
#include <utility>

namespace pelmora {

// Answers the zone writers' questions about section numbers and list entries from the card
// writer's Scratch, and keeps one run's zone-writer state there. Most section methods first
// position the element or require its product, then build its layer text into s_.CurrentLayers or
// s_.CurrentLayersReversed, and only then look that text up, so each build reads what the step
// before it set. ZoneWriterState pairs this lookup with the ZoneWriterRun that uses it, held in
// scratch.ZoneWriters as a shared pointer. ReadOccupancyFile starts a fresh state, and each later
// writer reaches it through Run, which rebuilds it only when it is absent or bound to another
// Scratch.
class ScratchSections : public ZoneSectionLookup {
  public:
    explicit ScratchSections(Scratch& scratch) : s_(scratch) {}

    // A window's glazing is built by the window builder and looked up in the window-system list,
    // the same list ClerestorySection uses for clerestories.
    int WindowSection(int zone, int wall, int window) override {
        RequireWindowProduct(s_, zone, wall, window);
        BuildWindowGlazing(s_);
        return Section(ConstructionKind::WindowSystem, s_.CurrentLayers);
    }
    int ClerestorySection(int zone, int skylight) override {
        RequireClerestoryProduct(s_, zone, skylight);
        BuildWindowGlazing(s_);
        return Section(ConstructionKind::WindowSystem, s_.CurrentLayers);
    }
    // A skylight has its own glazing builder and its own list, so equal layer text gives a
    // skylight and a window different section numbers.
    int SkylightSection(int zone, int skylight) override {
        RequireSkylightProduct(s_, zone, skylight);
        BuildSkylightGlazing(s_);
        return Section(ConstructionKind::SkylightSystem, s_.CurrentLayers);
    }
    int ExtWallSection(int zone, int wall) override {
        PositionExtWall(s_, zone, wall);
        BuildExtWall(s_);
        return Section(ConstructionKind::ExternalWall, s_.CurrentLayers);
    }
    // The default wall is positioned without a zone or wall number, then built and looked up like
    // any external wall.
    int DefaultExtWallSection() override {
        PositionDefaultExtWall(s_);
        BuildExtWall(s_);
        return Section(ConstructionKind::ExternalWall, s_.CurrentLayers);
    }
    // A door is built by its own builder but looked up in the external-wall list, so a door and a
    // wall with the same layer text share one section number.
    int DoorSection(int zone, int wall, int door) override {
        PositionDoor(s_, zone, wall, door);
        BuildDoor(s_);
        return Section(ConstructionKind::ExternalWall, s_.CurrentLayers);
    }
    // A roof that is the ceiling is built straight from the zone, with no separate positioning
    // call, and shares the roof list with roofs over roof spaces.
    int RoofWithCeilingSection(int zone) override {
        BuildRoofWithCeiling(s_, zone);
        return Section(ConstructionKind::Roof, s_.CurrentLayers);
    }
    int RoofSection(int zone) override {
        PositionRoof(s_, zone);
        BuildRoof(s_);
        return Section(ConstructionKind::Roof, s_.CurrentLayers);
    }
    int ExtFloorSection(int zone) override {
        PositionExtFloor(s_, zone);
        BuildExtFloor(s_);
        // When s_.WriterUB is set, the floor goes to the floor-to-neighbour list whatever its vent
        // or material; the checks below apply only otherwise.
        if (s_.WriterUB) return Section(ConstructionKind::FloorToNeighbour, s_.CurrentLayers);
        // A floor counts as very open only when its vent is kVeryOpenFloor and it is not slab on
        // ground; a slab with that vent setting still goes to the enclosed list.
        const bool veryOpen =
            s_.WriterFloorVent == kVeryOpenFloor && s_.WriterFloorMaterial != kSlabOnGroundFloor;
        return Section(veryOpen ? ConstructionKind::ExtFloorVeryOpen : ConstructionKind::ExtFloorEnclosed,
                       s_.CurrentLayers);
    }
    int ReverseCeilingSection(int zone) override {
        PositionCeiling(s_, zone);
        BuildCeiling(s_);
        // The reverse ceiling, the intermediate floor and the reverse external floor look up the
        // reversed layer text, the built layers in the other order, not the text the forward
        // lookups use.
        return Section(ConstructionKind::ReverseExtCeiling, s_.CurrentLayersReversed);
    }
    int IntFloorSection(int lowerZone, int upperZone) override {
        PositionIntCeiling(s_, lowerZone, upperZone);
        BuildIntCeiling(s_);
        return Section(ConstructionKind::InternalFloor, s_.CurrentLayersReversed);
    }
    int ReverseExtFloorSection(int zone) override {
        PositionExtFloor(s_, zone);
        BuildExtFloor(s_);
        return Section(ConstructionKind::ReverseExtFloor, s_.CurrentLayersReversed);
    }
    int CeilingSection(int zone) override {
        PositionCeiling(s_, zone);
        BuildCeiling(s_);
        // A ceiling with another apartment above goes to the ceiling-to-neighbour list; every
        // other kind above goes to the external-ceiling list.
        return Section(s_.WriterRoofSpace == kAnotherApartment ? ConstructionKind::CeilingToNeighbour
                                                               : ConstructionKind::ExtCeiling,
                       s_.CurrentLayers);
    }
    int IntCeilingSection(int zone, int upperZone) override {
        PositionIntCeiling(s_, zone, upperZone);
        BuildIntCeiling(s_);
        return Section(ConstructionKind::IntCeiling, s_.CurrentLayers);
    }
    int PartitionSection(int zone, int wall) override {
        PositionPartitionWall(s_, zone, wall);
        BuildIntWall(s_);
        return Section(ConstructionKind::InterzoneWall, s_.CurrentLayers);
    }
    int IntWallSection(int zone, int intWall) override {
        PositionIntWall(s_, zone, intWall);
        BuildIntWall(s_);
        return Section(ConstructionKind::IntrazoneWall, s_.CurrentLayers);
    }
    int NeighbourWallSection(int zone, int wall) override {
        // A wall to a neighbour is positioned and built exactly as an external wall; only the list
        // its text is looked up in differs.
        PositionExtWall(s_, zone, wall);
        BuildExtWall(s_);
        return Section(ConstructionKind::WallToNeighbour, s_.CurrentLayers);
    }

    int HorizontalScheme(const std::string& key) override {
        return Entry(s_.HorizontalSchemes, key, "horizontal shading scheme");
    }
    int VerticalScheme(const std::string& key) override {
        return Entry(s_.VerticalSchemes, key, "vertical shading scheme");
    }
    int Screen(const std::string& key) override { return Entry(s_.Screens, key, "screen"); }
    int Curtain(const std::string& name) override { return Entry(s_.Curtains, name, "curtain"); }
    int Blind(const std::string& name) override { return Entry(s_.Blinds, name, "outdoor blind"); }

  private:
    int Section(ConstructionKind kind, const std::string& layers) {
        return SectionNumber(s_, kind, layers, s_.Element);
    }
    // The project writer lists every key a zone card looks up; a key it missed would give the card
    // the number of another entry, so it stops the writing instead.
    static int Entry(const NumberedList& list, const std::string& key, std::string_view what) {
        // Position gives a negative number for a key that is not in the list; any position of 0 or
        // more is returned as it stands.
        const int position = list.Position(key);
        if (position >= 0) return position;
        throw ScratchError("The " + std::string(what) + " \"" + key + "\" is not in the project's list");
    }

    Scratch& s_;
};

struct ZoneWriterState {
    // sections is declared before run, so it is constructed first and the reference run keeps to
    // it names a built object; swapping the two members would hand run a lookup not yet
    // constructed.
    explicit ZoneWriterState(Scratch& scratch) : sections(scratch), run(scratch, sections) {}
    ScratchSections sections;
    ZoneWriterRun run;
};

namespace {

ZoneWriterRun& Run(Scratch& scratch) {
    // The state is also rebuilt when its run refers to a different Scratch, such as one this
    // Scratch was copied from, whose shared pointer still holds the original's state; without this
    // the writers would add cards to the other object.
    if (!scratch.ZoneWriters || &scratch.ZoneWriters->run.scratch != &scratch)
        scratch.ZoneWriters = std::make_shared<ZoneWriterState>(scratch);
    return scratch.ZoneWriters->run;
}

} // namespace

void ReadOccupancyFile(Scratch& scratch) {
    // This always replaces the state, dropping any occupancy values and leakage kept by an earlier
    // run, so the writers called after it start from what this read sets.
    scratch.ZoneWriters = std::make_shared<ZoneWriterState>(scratch);
    ReadOccupancyFile(Run(scratch));
}

void CheckEngineZoneCount(Scratch& scratch) {
    CheckEngineZoneCount(Run(scratch));
}

void WriteZoneData(Scratch& scratch) {
    WriteZoneData(Run(scratch));
}

void GroupFloorSpaces(Scratch& scratch) {
    GroupFloorSpaces(Run(scratch));
}

void WriteFloorSpaces(Scratch& scratch) {
    WriteFloorSpaces(Run(scratch));
}

void GroupRoofSpaces(Scratch& scratch) {
    GroupRoofSpaces(Run(scratch));
}

void WriteRoofSpaces(Scratch& scratch) {
    WriteRoofSpaces(Run(scratch));
}

void CheckEngineWallPaths(const Scratch& scratch) {
    // Only data type 3 cards, which begin with this text, are examined.
    constexpr std::string_view kZoneData = " 3";
    constexpr int kFirstWallSection = 21, kLastWallSection = 30;
    // What the engine compares of two wall cards, by their columns (0-based first column, width):
    // height and width, azimuth and outside absorptance, and emittance with the five shading schemes.
    constexpr std::pair<std::size_t, std::size_t> kSunAndShade[] = {{8, 12}, {26, 12}, {44, 36}};
    std::set<std::string> paths;
    for (const std::string& line : scratch.Lines) {
        // A line shorter than 8 characters cannot hold the section number field in columns 5 to 7.
        if (!line.starts_with(kZoneData) || line.size() < 8) continue;
        int section = 0;
        // A field that does not read as an integer skips the line, as does any section outside the
        // external-wall range 21..30.
        if (!fw::readInteger(std::string_view(line).substr(5, 3), section) || section < kFirstWallSection ||
            section > kLastWallSection)
            continue;
        std::string padded = line;
        // Padding to 80 columns lets each field be cut at its full width, so a short line's
        // missing columns compare as blanks rather than shortening the key.
        padded.resize(std::max<std::size_t>(padded.size(), 80), ' ');
        std::string key;
        // The key joins the three fields into 60 characters (12 + 12 + 36); the section number is
        // not part of it, so two walls of different constructions with equal sun and shade columns
        // count once.
        for (const auto& [first, width] : kSunAndShade) key += padded.substr(first, width);
        paths.insert(key);
    }
    const int needed = static_cast<int>(paths.size());
    // A house that needs exactly the engine's number of paths passes; only a larger count throws.
    if (needed <= common::kEngineWallPaths) return;
    throw ScratchError("The house needs " + std::to_string(needed) +
                       " different sunlit walls in the simulation engine (its outside walls, doors and "
                       "clerestory walls and the walls around enclosed spaces under its floors, one for each "
                       "height, length, orientation, colour and shading among them), and the engine holds at "
                       "most " +
                       std::to_string(common::kEngineWallPaths) +
                       ". Give more walls and doors that face one way the same height, length, colour and "
                       "shading, or join zones.");
}

} // namespace pelmora
