#include "engine/core/input_reader.h"

#include <string>

#include "common/text_values.h"
#include "engine/core/card_fields.h"
#include "engine/core/card_handlers.h"
#include "engine/core/card_ranges.h"
#include "engine/core/input_completion.h"
#include "engine/core/input_files.h"
#include "engine/core/input_messages.h"
#include "engine/core/material_file.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"
#include "engine/core/work_file_dump.h"
#include "engine/solar_airflow/ventilation_openings.h"

namespace engine {
namespace {

constexpr std::string_view kCardFileName = "scratch";
constexpr std::size_t kCardWidth = 200; // characters of a card that are read
constexpr std::size_t kEchoWidth = 80;  // characters of an illegal card that are echoed
constexpr std::size_t kFileNameWidth = 120;
constexpr double kLowestStartingTemperature = -50.0; // °C; below it the climate file decides

const fw::Format kDataType = fw::parseFormat("(I2)");

constexpr int kBannerIndent = 14;
constexpr std::size_t kBannerInside = 48;

std::string framed(std::string_view inside) {
    std::string line(kBannerIndent, ' ');
    line += '*';
    line += inside;
    line.append(kBannerInside - inside.size(), ' ');
    line += '*';
    return line;
}

std::string echoed(std::string_view card) {
    return " " + std::string(card.substr(0, std::min(card.size(), kEchoWidth)));
}

// Echoes a card the input cannot take with the line that says why, and marks the input as faulty.
void echoIllegalCard(EngineState& state, std::string_view card, std::string_view why) {
    errorLine(state, echoed(card));
    errorLine(state, why);
    state.bss.ierrin = 1;
}

// A line of blanks, tabs and stray line-end characters holds no card.
bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// Handles one card; returns false when the card ends the input.  A card the reader does not know
// is illegal input (IllegalCard).
bool handleCard(EngineState& state, std::string_view card) {
    const int dataType = CardFields(card, kDataType).integer(1);
    switch (dataType) {
    case 1:
        projectCard(state, card);
        return true;
    case 2:
        if (constructionCard(state, card) == CardResult::Unknown)
            throw IllegalCard(std::string(msg::kSectionNumberRange));
        return true;
    case 3:
        if (zoneDataCard(state, card) == CardResult::Unknown)
            throw IllegalCard(std::string(msg::kUnknownCardNumber));
        return true;
    case 9:
        return false;
    default:
        throw IllegalCard(std::string(msg::kUnknownDataType));
    }
}

// Reads one line of the card file as a card: without its line end (every CR before the LF: CR LF, or
// CR CR LF as some programs write it), cut to the columns that are read.
bool nextCard(EngineState& state, std::string& line, long& lineNumber) {
    if (!std::getline(state.unit60, line)) return false;
    ++lineNumber;
    common::dropLineEnd(line);
    if (line.size() > kCardWidth) line.resize(kCardWidth);
    return true;
}

bool isComment(std::string_view line) {
    return !line.empty() && (line[0] == 'C' || line[0] == 'c');
}

// After the end card only comments and blank lines may follow: a card there would be lost without
// a word (an end card before a zone's cards would rate the house without that zone).
void endCard(EngineState& state, long endLine) {
    std::string line;
    long lineNumber = endLine;
    while (nextCard(state, line, lineNumber)) {
        if (isComment(line) || isBlank(line)) continue;
        errorLine(state, std::string(msg::kCardsAfterEndCard) + std::to_string(endLine) + ", card at line " +
                             std::to_string(lineNumber) + ": " + state.reader.cardfile.string());
        state.bss.ierrin = 1;
        return;
    }
    endOfInputChecks(state);
}

} // namespace

void requireFirstCopy(EngineState& state, int dataType, int index, int card, std::string_view place) {
    auto& first = state.reader.firstcopy;
    const long line = state.reader.cardline;
    const auto [at, isNew] = first.try_emplace({dataType, index, card}, line);
    if (isNew) return;
    throw IllegalCard(std::string(msg::kSecondCopy) + std::string(place) + " at line " +
                      std::to_string(line) + " repeats the card at line " + std::to_string(at->second));
}

namespace {

// The card number of data types 1 and 2, a name card's section, a zone card's zone and number.
const fw::Format kCardNumber = fw::parseFormat("(2X,I3)");
const fw::Format kNameHeader = fw::parseFormat("(3X,I3)");
const fw::Format kZoneHeader = fw::parseFormat("(2X,I3,I3)");

// A card as an error line names it, with the data it belongs to: "zone 3, card 605 of the zone data
// (data type 3)".  A card whose header cannot be read is named by its data type alone, or as "the card".
std::string cardWithItsData(std::string_view card) {
    static constexpr std::string_view kData[] = {"project data", "construction data", "zone data"};
    try {
        const int dataType = CardFields(card, kDataType).integer(1);
        if (dataType < 1 || dataType > 3) return "the card of data type " + std::to_string(dataType);
        std::string place;
        if (dataType == 1) {
            place = placeText({1, 0, CardFields(card, kCardNumber).integer(1)});
        } else if (dataType == 2 && card.size() >= 3 && (card[2] == 'N' || card[2] == 'n')) {
            place = "the name card of section " + std::to_string(CardFields(card, kNameHeader).integer(1));
        } else if (dataType == 2) {
            place = placeText({2, 0, CardFields(card, kCardNumber).integer(1)});
        } else {
            const CardFields header(card, kZoneHeader);
            place = placeText({3, header.integer(1), header.integer(2)});
        }
        return place + " of the " + std::string(kData[dataType - 1]) + " (data type " +
               std::to_string(dataType) + ")";
    } catch (const IllegalCard&) {
        return "the card";
    }
}

// The file ended where its end card was due: nothing read can be trusted whole, whether the file ends
// right after a card or in lines that hold none (blank lines, comments).  The line names the card after
// which the end card was due and the lines that follow it.
void refuseFileWithoutEndCard(EngineState& state, std::string_view lastCard, long lastLine, long lines) {
    std::string text = std::string(msg::kNoEndCard) + state.reader.cardfile.string();
    if (lastLine == 0) {
        text += ": it holds no card";
    } else {
        text += ": the end card was due after " + cardWithItsData(lastCard) + " at line " +
                std::to_string(lastLine);
        if (lines == lastLine + 1) text += "; line " + std::to_string(lines) + " holds no card";
        if (lines > lastLine + 1)
            text +=
                "; lines " + std::to_string(lastLine + 1) + " to " + std::to_string(lines) + " hold no card";
    }
    errorLine(state, text);
    state.bss.ierrin = 1;
}

void readCards(EngineState& state) {
    std::string line;
    long lineNumber = 0;
    // Only the end card ends the input.  A blank line before more cards would end it there in the
    // card format and lose the cards after it (a blank line before a zone's cards would rate the house
    // without that zone); blank lines at the end would make a file cut short look whole.
    long blankLine = 0;
    std::string lastCard;
    long lastLine = 0;
    while (nextCard(state, line, lineNumber)) {
        if (isComment(line)) continue;
        if (isBlank(line)) {
            if (blankLine == 0) blankLine = lineNumber;
            continue;
        }
        if (blankLine != 0) {
            errorLine(state, std::string(msg::kBlankLineBeforeCards) + std::to_string(blankLine) +
                                 ", before line " + std::to_string(lineNumber) + ": " +
                                 state.reader.cardfile.string());
            state.bss.ierrin = 1;
            return;
        }
        lastCard = line;
        lastLine = lineNumber;
        try {
            state.reader.cardline = lineNumber;
            if (!handleCard(state, line)) {
                endCard(state, lineNumber);
                return;
            }
        } catch (const IllegalCard& illegal) {
            echoIllegalCard(state, line, illegal.what());
        }
    }
    refuseFileWithoutEndCard(state, lastCard, lastLine, lineNumber);
}

// What the end of the cards leaves to settle before the input is completed.
void finishCards(EngineState& state) {
    if (state.bss.ierrin != 0) return;
    if (trimRight(state.reader.wxfile).empty()) stopRun(state, {msg::kNoClimateFile});
    // Without its site card the house would be rated at latitude 0, for no place at all.
    if (state.reader.sitecard == 0) stopRun(state, {msg::kNoSiteCard});
    if (state.zn.tstart < kLowestStartingTemperature) state.zn.tstart = 0.7 * state.reader.tmean + 7.2;
    nameOmittedCards(state);
}

} // namespace

void ignoreCard(EngineState& state, std::string_view card, std::string_view why) {
    errorLine(state, echoed(card));
    errorLine(state, why);
}

void setInputDefaults(EngineState& state) {
    allocateInputBlocks(state);
    for (int z = 1; z <= kMaxZones; ++z) {
        auto& v = state.var;
        v.covtw(z) = v.covts(z) = v.blndtw(z) = v.blndts(z) = v.ventton(z) = v.venttoff(z) = 99.0;
        v.covsw(z) = v.covss(z) = v.blndsw(z) = v.blndss(z) = 9999.0;
    }
    state.shad.pergf.fill(1.0);
    state.shad.scrf.fill(1.0);
    state.wind41.blindw.fill(1.0);
    state.wind41.blinds.fill(1.0);
    state.type.ifixop.fill(1);
    state.zones.nzones = 1;
    state.prin2.c8file = "None";
    state.prin2.c8file.resize(kFileNameWidth, ' ');
    state.additionalcontrol = AdditionalcontrolBlock{};
    state.additionalcontrol.iacfl1.fill(1);
    state.additionalcontrol.iacfl2.fill(1);
    state.reader.zmidmin = 1.0e6;
}

void readat(EngineState& state) {
    setInputDefaults(state);
    readMaterialFile(state);
    readCards(state);
    finishCards(state);
    checkventinput(state);
    completeInput(state);
}

int readin(EngineState& state) {
    const std::filesystem::path cards = requireInputFile(state, kCardFileName);
    state.reader.cardfile = cards;
    state.unit60.open(cards, std::ios::binary);
    if (!state.unit60.is_open()) stopRun(state, {msg::kFileUnreadable, cards.string()});
    readat(state);
    state.unit60.close();
    if (state.bss.ierrin != 0) {
        errorLine(state, "");
        errorLine(state, "");
        errorLine(state, msg::kAbnormalEnd);
        return state.bss.ierrin;
    }
    for (const std::string& line : bannerLines()) consoleLine(state, line);
    if (state.blank.iprnt6 != 0) dumpWorkFile(state);
    return 0;
}

std::vector<std::string> bannerLines() {
    const std::string frame = std::string(kBannerIndent, ' ') + std::string(kBannerInside + 2, '*');
    return {"",
            "",
            "",
            frame,
            framed(""),
            framed("           Varonell Engine Version 2.13"),
            framed("     CALCULATIONS IN PROGRESS.  PLEASE WAIT"),
            framed(""),
            framed("   Developed with funding from the national"),
            framed("   house energy rating scheme and the state"),
            framed("   and territory energy agencies that take"),
            framed("   part in it."),
            framed(""),
            frame};
}

} // namespace engine
