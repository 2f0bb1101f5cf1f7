// The card file of the house as it stands, made aside, and the part of a card file that a rating
// depends on.  A kept run is told to belong to a house by these: the card file the run was made from
// against the one the house would be simulated with now.
#pragma once

#include "modeller/model/house_model.h"
#include "modeller/model/material_catalogue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// How far a step of the pass that can take long has got, as StairwellQuestion::ShowProgress tells it.
using PassProgress = std::function<void(const std::string& text, int done, int total)>;

// The card file the simulate command would hand the engine for the house `model` holds, worked out on
// a copy: the pre-simulation pass and every card, in memory.  The house, the program folder's SCRATCH
// and the element editors' buffers stay as they are; the pass's long steps report to `progress` when
// it is given.  None when the house cannot be simulated as it stands: the pass would have to delete
// stairwells (it asks first), or the writer refuses an element, a table or a data file.
std::optional<std::string> CardFileOfHouse(const HouseModel& model, MaterialTables& tables,
                                           const PassProgress& progress = {});

// What a rating depends on of a card file: every card but the run card (card 1/1, which carries only
// the day the file was written and the writer's fixed switches), with the program folder taken out of
// the paths it names, each line without its trailing blanks and ended by LF alone.  Two card files
// that differ only in the day and the program folder give the same text.
std::string RatingInputsText(std::string_view cardFile, std::string_view programFolder);

} // namespace pelmora
