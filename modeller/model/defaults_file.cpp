#include "modeller/model/defaults_file.h"

#include "modeller/model/level_default_record.h"
#include "modeller/model/level_defaults.h"
#include "modeller/model/product_codes.h"

namespace pelmora {

void writeNewZoneOptions(ValueLineWriter& out, const TNewZoneOptions& options) {
    out.record(options, storedNewZoneOptionFields());
}

void writeLevelDefaults(ValueLineWriter& out, const LevelDefaultArray& defaults) {
    for (int level = 1; level <= kMaxLevels; ++level) out.record(defaults(level), storedLevelDefaultFields());
}

void readNewZoneOptions(ValueLineReader& in, TNewZoneOptions& options) {
    in.record(options, storedNewZoneOptionFields());
}

void readLevelDefaults(ValueLineReader& in, LevelDefaultArray& defaults) {
    for (int level = 1; level <= kMaxLevels; ++level) {
        // What stands above a new zone's ceiling is stored twice, as DefCeilingRoofSpace and as
        // DefRoofSpace, written alike; where a file's two differ the ceiling's holds, as in the zones'
        // records.  The roof's is only checked.
        in.record(defaults(level), storedLevelDefaultFields());
        defaults(level).DefGroundSlabVentilation = -1; // the file's floor, not one a level moved with
        // A default skylight's code names the type and frame that a new skylight shows.
        MatchSkylightCode(defaults(level));
    }
}

void WriteDefaultsFile(const HouseModel& model, const std::filesystem::path& file) {
    ValueLineWriter out;
    writeNewZoneOptions(out, model.NewZoneOptions);
    writeLevelDefaults(out, model.LevelDefaults);
    out.save(file);
}

void ReadDefaultsFile(HouseModel& model, const std::filesystem::path& file, const DefaultsCheck& check) {
    ValueLineReader in = ValueLineReader::open(file);
    TNewZoneOptions options = model.NewZoneOptions;
    LevelDefaultArray defaults = model.LevelDefaults;
    readNewZoneOptions(in, options);
    readLevelDefaults(in, defaults);
    in.end();
    SuspendSlabsAboveGround(defaults);
    if (check) check(options, defaults);
    model.NewZoneOptions = options;
    model.LevelDefaults = defaults;
    // The file gives all six levels their defaults; none set aside earlier comes back over them.
    model.LevelRecordsSetAside.clear();
}

} // namespace pelmora
