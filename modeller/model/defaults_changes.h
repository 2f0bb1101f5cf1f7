// What the level defaults dialog does with the defaults of the current level: copy those of chosen
// element kinds to every level, set the elements of the chosen kinds on the current level to them,
// and check the values of a defaults file before they replace the model's.
#pragma once

#include "modeller/model/defaults_file.h"
#include "modeller/model/element_judge.h"
#include "modeller/model/house_model.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace pelmora {

// The element kinds of the defaults dialog, in the order of its buttons and check boxes.
enum class DefaultKind {
    ExtWall = 1,
    IntWall,
    ExtFloor,
    IntCeiling,
    FloorCover,
    Ceiling,
    Roof,
    Door,
    Window,
    Skylight,
};
inline constexpr int kDefaultKinds = 10;

// The kinds ticked in the dialog: entry k - 1 for kind k.
using DefaultKindSet = std::array<bool, kDefaultKinds>;

inline bool ticked(const DefaultKindSet& kinds, DefaultKind kind) {
    return kinds[static_cast<std::size_t>(kind) - 1];
}

// Copies the stored defaults of the ticked kinds from the current level to every level.  A level
// above the ground has no open under-floor space of its own: its floor ventilation becomes 0 ("Very
// Open") when the floor defaults are copied.
void CopyDefaultsToAllLevels(HouseModel& model, const DefaultKindSet& kinds);

// Sets the elements of the ticked kinds in every zone of the current level to the current level's
// defaults.  Sizes and positions stay; a door keeps its size and a window its size and place.  A roof
// space holds one kind: where the change gives some of its zones another one, all of them take it.  A
// change that adds a fault the judge finds, whatever other faults the house holds, is taken back whole:
// the message (kChangeRefused and the faults added) is returned and no element has changed.  Without a
// judge nothing is judged.
std::string ChangeLevelElementsToDefaults(HouseModel& model, const DefaultKindSet& kinds,
                                          const ElementJudge& judge = {});

// The question asked before a change of elements to the defaults that changes a zone's ceiling: what
// stands above it, or the slope it is simulated at.  It names each such zone (kDefaultChangesCeilings,
// a line for each zone, kChangeThem); empty when the change leaves every ceiling as it is.
inline constexpr std::string_view kDefaultChangesCeilings =
    "This default changes the ceilings of these zones:";
inline constexpr std::string_view kChangeThem = "Change them?";
std::string LevelDefaultsCeilingsQuestion(const HouseModel& model, const DefaultKindSet& kinds);

// The number of records of a material table by its name (table_name::k...); raises ModelError when
// the table cannot be read.
using TableRecordCount = std::function<int(std::string_view table)>;

// Checks the new-zone options and level defaults read from a defaults file: every record number lies
// within its table and every value within the range its element allows.  Raises ModelError naming
// `file`, the level and the value of the first one that does not.
void CheckDefaults(const TNewZoneOptions& options, const LevelDefaultArray& defaults,
                   const TableRecordCount& recordCount, const std::filesystem::path& file);

} // namespace pelmora

namespace pelmora {

// The choices of the "Change Element to Current Default" dialog, as the items of its three groups.
struct DefaultChangeChoice {
    // 0 "All elements of this type", 1 "Only those having default values".
    int elements = 0;
    // 0 "Apply to all levels", 1 "Apply to this level only".
    int levels = 0;
    // 0 "Main properties only", 1 "Most properties".
    int properties = 0;
};

// What the open element editor shows in defaults mode: the level default its OK would store, the
// wall thickness in its thickness box (mm), and whether its added-R panel is shown.
struct ShownDefaults {
    TLevelDefaultRec values;
    double thickness = 0.0;
    bool addedRShown = true;
};

// Changes the elements of `kind` to the default the open editor shows.  An element "has default
// values" when its fields equal the stored level defaults of the current level as they are now (the
// editor's own OK has not stored anything yet); with "Most properties" its sizes must match too.  The
// zones sharing a roof space have one roof, the roof the card file runs: it has default values or
// not for all of them, and they change together.  What stands above the ceilings is one kind in a roof
// space: where the change gives some of its zones another one, all of them take it.  The zones over one
// under-floor space have its values as the card file runs them, their founding zone's: a floor has
// default values when its own values (construction, covering, added R) and its space's do, and where
// some floors of a space take the default, every floor of the space takes its under-floor values and
// keeps its own.  An external floor above level 1 is "Very Open".  A change that adds a fault the judge finds
// (a wall lowered under its door, a ceiling made flat under a skylight larger than it), whatever other faults
// the house holds, is taken back whole: the message is returned and no element has changed.  Without a judge
// nothing is judged.
std::string ChangeElementsToDefault(HouseModel& model, DefaultKind kind, const ShownDefaults& shown,
                                    const DefaultChangeChoice& choice, const ElementJudge& judge = {});
// The question to ask before that change: for roofs and ceilings as LevelDefaultsCeilingsQuestion; for
// external floors, where zones whose floors do not have default values change with an under-floor space
// that does, it names each of them and what changes (kDefaultChangesFloorSpaces, a line for each zone,
// kChangeThem).  Empty when there is nothing to ask.
inline constexpr std::string_view kDefaultChangesFloorSpaces =
    "These zones share an under floor space with floors this default changes, and change with them:";
std::string ElementsToDefaultQuestion(const HouseModel& model, DefaultKind kind, const ShownDefaults& shown,
                                      const DefaultChangeChoice& choice);

// The entry of HouseModel::ApplyDefaultRequest that an editor of `kind` sets.
int ApplyDefaultRequestOf(DefaultKind kind);

} // namespace pelmora
