// The handlers of the card file's data types, called by the card loop of readat.
#pragma once

#include <string_view>

namespace engine {

struct EngineState;

// What the card loop does after a card.
enum class CardResult {
    Next,   // read the next card
    Unknown // a section or card number the reader does not handle: illegal input
};

// Data type 1: project cards.
CardResult projectCard(EngineState& state, std::string_view card);
// Data type 2: material change, glazing system, layer and name cards.
CardResult constructionCard(EngineState& state, std::string_view card);
// Data type 3: zone, surface, ventilation, gain and control cards.
CardResult zoneDataCard(EngineState& state, std::string_view card);
// Data type 3 cards numbered 300 and above, for zone z (1..150).
CardResult zoneControlCard(EngineState& state, int z, int c, std::string_view card);

// Refuses a second copy of a card that the card file, or a zone, holds once: the card of data type
// `dataType`, index `index` (the zone for data type 3; a library, set, curtain, blind, scheme or
// material number, or 0) and number `card`, which `place` names as the error line says it.  A second
// copy would replace the first without a word.  Throws IllegalCard naming both lines.
void requireFirstCopy(EngineState& state, int dataType, int index, int card, std::string_view place);

// Marks driver row `row` in use by zone z.
void markDriverRow(EngineState& state, int row, int z);
// The zone's own gain row, 451 + z.
int gainRow(int z);

// The checks made when the end card (data type 9) ends the input.
void endOfInputChecks(EngineState& state);

// Names every card the file left out whose absence changes the result, with the values taken in its
// place, as ignoreCard names a card: on the console and for the text report.
void nameOmittedCards(EngineState& state);

// A card whose number the input does not use: the card is echoed with the warning line `why`, on the
// console and for the text report, and the input goes on without it.
void ignoreCard(EngineState& state, std::string_view card, std::string_view why);

} // namespace engine
