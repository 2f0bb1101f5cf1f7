/*
 * Implements the model's storage and its checked growth. The constructor sizes each array to the
 * capacities and index ranges the header declares. Every adder passes its own count, capacity and
 * limit message to one helper, which either refuses or raises the count and reports the new
 * entry's index. The free functions at the end cut text to a field's length and build the zone
 * names and change summaries that messages show.
 */
#include "modeller/model/house_model.h"

namespace pelmora {

HouseModel::HouseModel() {
    Zones.allocate(1, kMaxZones);
    ZoneNodes.allocate(1, kMaxZones, 0, kMaxWallIndex);
    Walls.allocate(1, kMaxZones, 0, kMaxWallIndex);
    WallWindows.allocate(1, kMaxZones, 0, kMaxWallIndex, 1, kMaxWindowsPerWall);
    WallDoors.allocate(1, kMaxZones, 0, kMaxWallIndex, 1, kMaxDoorsPerWall);
    InterzoneDoors.allocate(1, kMaxZones, 0, kMaxWallIndex, 1, kMaxInterzoneDoorsPerWall);
    ZoneIntWalls.allocate(1, kMaxZones, 1, kMaxIntWalls);
    ZoneSkylights.allocate(1, kMaxZones, 1, kMaxSkylights);
    StairsDown.allocate(1, kMaxZones, 1, kMaxStairsDown);
    StairsUp.allocate(1, kMaxZones, 1, kMaxStairsUp);
    ZoneRoofs.allocate(1, kMaxZones);
    ZoneCeilings.allocate(1, kMaxZones);
    ZoneExtFloors.allocate(1, kMaxZones);
    ZoneIntCeilings.allocate(1, kMaxZones);
    ZoneFloorCovers.allocate(1, kMaxZones);
    // CommonFloorArea alone starts at index 0 on both axes, matching the zone 0..100 range in its
    // declaration; it and VoidArea are allocated with an explicit fill of 0.0.
    CommonFloorArea.allocate(0, kMaxZones, 0, kMaxZones, 0.0);
    VoidArea.allocate(1, kMaxZones, 1, kMaxZones, 0.0);
    FloorSpaceGroups.allocate(1, kMaxSpaceGroups);
    RoofSpaceGroups.allocate(1, kMaxSpaceGroups);
    WindowProducts.allocate(1, kMaxWindowProducts);
    SkylightProducts.allocate(1, kMaxSkylightProducts);
}

namespace {

// Raises `count` by one when it is below `capacity`; the new entry's index is count + offset.
AddResult raise(std::int32_t& count, int capacity, std::string_view message, int offset = 0) {
    // A refusal returns index 0 and leaves the count untouched, so the caller must test `added`
    // before using the index.
    if (count >= capacity) return AddResult{false, 0, message};
    ++count;
    return AddResult{true, count + offset, {}};
}

} // namespace

AddResult HouseModel::AddZone() {
    return raise(ZoneCount, kMaxZones, limit_text::kZones);
}

AddResult HouseModel::AddLevel() {
    return raise(LevelCount, kMaxLevels, limit_text::kLevels);
}

AddResult HouseModel::AddNode(int zone) {
    // Nodes are indexed from 0, so the offset of -1 turns the new count into the new last node:
    // with NodeCount 3, the count becomes 4 and the index is 3.
    return raise(Zones(zone).NodeCount, kMaxNodes, limit_text::kNodes, -1);
}

AddResult HouseModel::AddEavesPoint(int level) {
    return raise(Eaves(level).Count, kMaxEavesPoints, limit_text::kEavesPoints, -1);
}

AddResult HouseModel::AddWindow(int zone, int wall) {
    // Windows, doors and the other per-zone elements are indexed from 1, so with no offset the new
    // count is the new index: WindowCount 2 becomes 3, and the new window is 3.
    return raise(Walls(zone, wall).WindowCount, kMaxWindowsPerWall, limit_text::kWindows);
}

AddResult HouseModel::AddDoor(int zone, int wall) {
    return raise(Walls(zone, wall).DoorCount, kMaxDoorsPerWall, limit_text::kDoors);
}

AddResult HouseModel::AddInterzoneDoor(int zone, int wall) {
    return raise(Walls(zone, wall).InterzoneDoorCount, kMaxInterzoneDoorsPerWall,
                 limit_text::kInterzoneDoors);
}

AddResult HouseModel::AddIntWall(int zone) {
    return raise(Zones(zone).IntWallCount, kMaxIntWalls, limit_text::kIntWalls);
}

AddResult HouseModel::AddSkylight(int zone) {
    return raise(Zones(zone).SkylightCount, kMaxSkylights, limit_text::kSkylights);
}

AddResult HouseModel::AddStairDown(int zone) {
    return raise(Zones(zone).StairDownCount, kMaxStairsDown, limit_text::kStairsDown);
}

AddResult HouseModel::AddStairUp(int zone) {
    return raise(Zones(zone).StairUpCount, kMaxStairsUp, limit_text::kStairsUp);
}

AddResult HouseModel::AddFloorSpaceGroup() {
    return raise(FloorSpaceGroupCount, kMaxSpaceGroups, limit_text::kFloorSpaceGroups);
}

AddResult HouseModel::AddRoofSpaceGroup() {
    return raise(RoofSpaceGroupCount, kMaxSpaceGroups, limit_text::kRoofSpaceGroups);
}

std::string cutToLength(std::string_view text, std::size_t length) {
    // For example, a 20-character name cut to kZoneNameLength keeps its first 15 characters;
    // shorter text is returned whole.
    return std::string(text.substr(0, std::min(text.size(), length)));
}

std::string ZoneNameText(const HouseModel& model, int zone) {
    const std::string& name = model.Zones(zone).Name;
    return "Zone " + std::to_string(zone) + (name.empty() ? "" : " (" + name + ")");
}

std::string ChangedZonesText(std::string_view opening, const std::vector<std::string>& lines,
                             std::string_view closing) {
    // With no lines the result is empty, even when an opening is given, so callers can test for an
    // empty string to show nothing.
    if (lines.empty()) return {};
    std::string text(opening);
    for (const std::string& line : lines) text += "\n" + line;
    // Pieces are joined with "\n" and no newline is added after the last one.
    if (!closing.empty()) text += "\n" + std::string(closing);
    return text;
}

} // namespace pelmora
