/*
 * Builds a house for the route tests and drives it the way the program does. House creates its
 * parts in a fixed order: first the model, then the card writer over the model, then the editor
 * context over the writer's tables and buffers. Card() returns the card file the simulate command
 * would write, reduced by RatingInputsText, so two houses can be compared for rating. Run() does
 * the pre-simulation pass before writing SCRATCH. The helpers compare card files and house files
 * line by line.
 */
#include "house_routes_fixture.h"

#include "modeller/engine_input/house_card_file.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/house_file.h"
#include "modeller/model/presimulation_pass.h"

#include <algorithm>
#include <sstream>

namespace house_routes {

using namespace pelmora;
using namespace simulation_test;
namespace fs = std::filesystem;

fs::path SingleLevelSample() {
    return fs::path(PROGRAM_FOLDER) / "house" / "Sample single level_1.VOR";
}

// Without mirror the model is read straight from file and only RootDir names root. The insert-door
// and insert-window keys always report up.
House::House(const fs::path& root, const fs::path& file, bool mirror) {
    if (mirror) {
        model = houseIn(root, file);
    } else {
        model = std::make_unique<HouseModel>();
        ReadHouseFile(*model, file);
        model->RootDir = root.string();
    }
    cards = std::make_unique<CardFileWriter>(*model);
    context = std::make_unique<EditorContext>(*model, cards->tables, cards->buffers, selection, messages);
    context->judge = ElementFaultsOf;
    context->main.InsertDoorDown = [] { return false; };
    context->main.InsertWindowDown = [] { return false; };
}

std::string House::Card() {
    const std::optional<std::string> card = CardFileOfHouse(*model, cards->tables);
    // On failure the expectation is recorded and an empty string is returned, so the caller's
    // comparisons still run and fail.
    EXPECT_TRUE(card) << "the house can be simulated";
    return card ? RatingInputsText(*card, model->RootDir) : std::string();
}

void House::Run() {
    SilentPlanView view;
    platform::ScriptedMessageService asked;
    MessageStairwellQuestion question(asked);
    // If ScratchCalcs returns true, ASSERT_FALSE leaves Run early and no card file is written.
    ASSERT_FALSE(ScratchCalcs(*model, view, question));
    cards->writer()(*model);
}

ChangeAllDialog::ChangeAllDialog(House& house) : house(house) {
    warning.JudgeElements = ElementFaultsOf;
}

std::vector<NamedChoice> EveryChangeAllChoice() {
    const char* elements[] = {"all of them", "those having default values"};
    const char* levels[] = {"all levels", "this level"};
    const char* properties[] = {"main properties", "most properties"};
    std::vector<NamedChoice> choices;
    // The choice holds the three indices, with e varying slowest: 8 choices, from {0,0,0} "all of
    // them, all levels, main properties" to {1,1,1}.
    for (int e = 0; e < 2; ++e)
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 2; ++p)
                choices.push_back(
                    {std::string(elements[e]) + ", " + levels[l] + ", " + properties[p], {e, l, p}});
    return choices;
}

std::string Words(const std::string& text) {
    std::istringstream in(text);
    std::string words;
    // Extraction splits on any whitespace, tabs and line ends included: "  a \t b " gives "a b".
    for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
    return words;
}

std::vector<std::string> Texts(const std::vector<QString>& boxes) {
    std::vector<std::string> texts;
    for (const QString& box : boxes) texts.push_back(box.toStdString());
    return texts;
}

std::string FirstDifference(const std::string& card, const std::string& expected) {
    std::istringstream a(card), b(expected);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return {};
        // Lines are counted from 1, and a text that ends first shows "(end)". CR is kept, so a CR
        // LF line and an LF line differ.
        if (moreA != moreB || x != y)
            return "line " + std::to_string(line) + ": \"" + (moreA ? x : "(end)") + "\" where \"" +
                   (moreB ? y : "(end)") + "\" was expected";
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Only one trailing CR is dropped. A final line end adds no empty last line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::size_t> ChangedLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::size_t> changed;
    // Indices are zero-based. If the sizes differ, the expectation fails and only the common
    // prefix is compared.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::string text;
    // The last line also gets CR LF.
    for (const std::string& line : lines) text += line + "\r\n";
    writeFile(file, text);
}

} // namespace house_routes
