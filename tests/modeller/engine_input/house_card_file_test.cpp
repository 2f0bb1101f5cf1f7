// The card file of the house as it stands, made aside, and the part of a card file a rating depends
// on: a kept run is told to belong to a house by the two.
#include "modeller/engine_input/house_card_file.h"

#include "modeller/engine_input/scratch_writer.h"
#include "modeller/model/house_file.h"
#include "modeller/model/presimulation_pass.h"

#include "simulation_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pelmora;
using namespace simulation_test;
namespace fs = std::filesystem;

// The first cards of a card file as the writer lays them out, written on `day` in `folder`, with the
// site card `site`.
std::string cardFile(const std::string& day, const std::string& folder, const std::string& site,
                     const std::string& lineEnd = "\r\n") {
    return "C  Data type 1: Project data" + lineEnd + "C" + lineEnd + " 1  1" + std::string(39, ' ') + day +
           std::string(13, ' ') + "00000020000000" + lineEnd + " 1  2   " + folder +
           "/Data/Climate/climat20.TXT" + lineEnd + site + lineEnd + " 1 10   energy.txt" + lineEnd + " 9" +
           lineEnd;
}

// Two card files rate alike when they differ only in the day they were written, the program folder
// their paths name, their line ends or blanks at the ends of lines; any other card makes them differ,
// the site card and card 1/10 included.
TEST(RatingInputsText, KeepsEveryCardButTheDayAndTheProgramFolder) {
    const std::string toowoomba = " 1  3  -27.56  151.95  4350";
    const std::string base =
        RatingInputsText(cardFile("05/06/2024", "/home/a/vort", toowoomba), "/home/a/vort");
    const struct {
        std::string card, folder;
        bool alike;
        const char* what;
    } cases[] = {
        {cardFile("17/11/2025", "/home/a/vort", toowoomba), "/home/a/vort", true, "another day"},
        {cardFile("05/06/2024", "/opt/other/place", toowoomba), "/opt/other/place", true, "another folder"},
        {cardFile("05/06/2024", "/home/a/vort", toowoomba, "\n"), "/home/a/vort", true, "LF line ends"},
        {cardFile("05/06/2024", "/home/a/vort", toowoomba + "   "), "/home/a/vort", true, "trailing blanks"},
        {cardFile("05/06/2024", "/home/a/vort", " 1  3  -28.22  152.03  4370"), "/home/a/vort", false,
         "another site"},
        {cardFile("05/06/2024", "/home/a/vort", toowoomba) + " 1 10   other.txt\r\n", "/home/a/vort", false,
         "another card 1/10"},
        {cardFile("05/06/2024", "/home/a/vort", toowoomba), "/home/b/vort", false,
         "another folder not named"},
    };
    for (const auto& c : cases) EXPECT_EQ(RatingInputsText(c.card, c.folder) == base, c.alike) << c.what;
}

// The card file of a sample house made aside is the card file the simulate command writes for it
// after the pre-simulation pass, but for the day; the house, its plan and the program folder's SCRATCH
// stay as they were.  The house after the pass, as a house saved after its run holds it, gives the
// same card file again, so that its kept run is still known as its own when it is opened.
TEST(HouseCardFile, IsTheCardFileTheSimulateCommandWritesAndLeavesTheHouseAsItWas) {
    for (const char* sample : {"Sample single level_1.VOR", "Sample two storey_1.VOR"}) {
        SCOPED_TRACE(sample);
        ProgramFolder folder;
        auto model = houseIn(folder.path(), fs::path(PROGRAM_FOLDER) / "house" / sample);
        CardFileWriter cards(*model);
        writeFile(folder / "SCRATCH", "the last run's card file\r\n");
        const std::string house = houseFileText(*model);

        const std::optional<std::string> aside = CardFileOfHouse(*model, cards.tables);
        ASSERT_TRUE(aside);
        EXPECT_EQ(houseFileText(*model), house);
        EXPECT_EQ(readFile(folder / "SCRATCH"), "the last run's card file\r\n");

        SilentPlanView view;
        platform::ScriptedMessageService messages;
        MessageStairwellQuestion question(messages);
        ASSERT_FALSE(ScratchCalcs(*model, view, question));
        cards.writer()(*model);
        const std::string written = readFile(folder / "SCRATCH");
        EXPECT_NE(written.find(" 3"), std::string::npos) << "the card file holds zone cards";
        EXPECT_EQ(RatingInputsText(*aside, model->RootDir), RatingInputsText(written, model->RootDir));

        const std::optional<std::string> afterThePass = CardFileOfHouse(*model, cards.tables);
        ASSERT_TRUE(afterThePass);
        EXPECT_EQ(RatingInputsText(*afterThePass, model->RootDir), RatingInputsText(written, model->RootDir));
    }
}

} // namespace
