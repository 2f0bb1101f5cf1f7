#include "modeller/model/level_insertion.h"

#include "modeller/model/level_defaults.h"
#include "modeller/model/model_error.h"

#include <string>

namespace pelmora {

namespace {

TLevelRecords recordsOf(const HouseModel& model, int level) {
    TLevelRecords records;
    records.Eaves = model.Eaves(level);
    records.EavesDefined = model.EavesDefined(level);
    for (int p = 0; p < kMaxEavesPoints; ++p)
        records.EavesNodes[static_cast<std::size_t>(p)] = model.EavesNodes(level, p);
    records.Picture = model.LevelPictures(level);
    records.Defaults = model.LevelDefaults(level);
    for (int m = 1; m <= kMaxThicknessRecords; ++m) {
        records.ExtThickness[static_cast<std::size_t>(m - 1)] = model.ExtThicknessByMaterial(level, m);
        records.PartThickness[static_cast<std::size_t>(m - 1)] = model.PartThicknessByMaterial(level, m);
    }
    return records;
}

void placeRecords(HouseModel& model, int level, const TLevelRecords& records) {
    model.Eaves(level) = records.Eaves;
    model.EavesDefined(level) = records.EavesDefined;
    for (int p = 0; p < kMaxEavesPoints; ++p)
        model.EavesNodes(level, p) = records.EavesNodes[static_cast<std::size_t>(p)];
    model.LevelPictures(level) = records.Picture;
    model.LevelDefaults(level) = records.Defaults;
    FitFloorDefaultToLevel(model.LevelDefaults(level), level);
    for (int m = 1; m <= kMaxThicknessRecords; ++m) {
        model.ExtThicknessByMaterial(level, m) = records.ExtThickness[static_cast<std::size_t>(m - 1)];
        model.PartThicknessByMaterial(level, m) = records.PartThickness[static_cast<std::size_t>(m - 1)];
    }
}

// Opens an empty level at number `level`: the zones from that level up and the records of the
// levels from it up move one level higher, and the new level has no eaves, no picture and the
// factory defaults.
void openLevel(HouseModel& model, int level) {
    if (model.LevelCount >= kMaxLevels) throw ModelError(std::string(limit_text::kLevels));
    // A zone moved up keeps its floor record: when the empty level under it is removed again (the
    // pre-simulation pass removes levels without zones), it stands on its own slab as before.  Above
    // level 1 it is simulated and reported as FloorAsSimulated gives it.
    for (int z = 1; z <= model.ZoneCount; ++z)
        if (model.Zones(z).Level >= level) ++model.Zones(z).Level;
    ShiftLevelRecordsUp(model, level);
    ++model.LevelCount;
    model.EavesDefined(level) = false;
    model.Eaves(level) = TEavesOutline{};
    for (int p = 0; p < kMaxEavesPoints; ++p) model.EavesNodes(level, p) = TPlanPoint{};
    // The picture record is emptied but keeps its place settings' defaults: a level's bitmap is its
    // own and never shared with the level it was moved from.
    TLevelPictureRec& picture = model.LevelPictures(level);
    picture = TLevelPictureRec{};
    picture.ScalePos = 500.0;
    SetDefaultDefaults(model, level);
}

} // namespace

void MoveLevelRecords(HouseModel& model, int destination, int source) {
    placeRecords(model, destination, recordsOf(model, source));
}

void ShiftLevelRecordsUp(HouseModel& model, int level) {
    model.LevelRecordsSetAside.push_back(recordsOf(model, kMaxLevels));
    for (int l = kMaxLevels - 1; l >= level; --l) MoveLevelRecords(model, l + 1, l);
}

void ShiftLevelRecordsDown(HouseModel& model, int level) {
    for (int l = level; l < kMaxLevels; ++l) MoveLevelRecords(model, l, l + 1);
    if (model.LevelRecordsSetAside.empty()) return;
    placeRecords(model, kMaxLevels, model.LevelRecordsSetAside.back());
    model.LevelRecordsSetAside.pop_back();
}

void AddLevelAbove(HouseModel& model) {
    // The level defaults move with their levels, as they do when a level is added below or deleted.
    openLevel(model, model.CurrentLevel + 1);
    ++model.CurrentLevel;
}

void AddLevelBelow(HouseModel& model) {
    openLevel(model, model.CurrentLevel);
}

} // namespace pelmora
