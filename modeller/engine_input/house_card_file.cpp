#include "modeller/engine_input/house_card_file.h"

#include "modeller/engine_input/scratch_writer.h"
#include "modeller/model/editor_buffers.h"
#include "modeller/model/plan_view.h"
#include "modeller/model/presimulation_pass.h"

#include <cctype>
#include <exception>
#include <memory>

namespace pelmora {

namespace {

// The pass without a screen: it asks nobody, so a stairwell that two zones cannot share is kept, and
// the house cannot be simulated as it stands.
class NoStairwellDeleted : public StairwellQuestion {
  public:
    explicit NoStairwellDeleted(const PassProgress& progress) : progress_(progress) {}
    bool ConfirmStairwellDeletion(const std::string&) override { return false; }
    void ReportDeletedWindows(const std::string&) override {}
    void ShowProgress(const std::string& text, int done, int total) override {
        if (progress_) progress_(text, done, total);
    }

  private:
    const PassProgress& progress_;
};

// The run card: data type 1, card 1 (" 1  1" and blanks), not card 10 to 19 of the same data type.
bool isRunCard(std::string_view line) {
    constexpr std::string_view kRunCard = " 1  1";
    if (line.substr(0, kRunCard.size()) != kRunCard) return false;
    return line.size() == kRunCard.size() || !std::isdigit(static_cast<unsigned char>(line[kRunCard.size()]));
}

} // namespace

std::optional<std::string> CardFileOfHouse(const HouseModel& model, MaterialTables& tables,
                                           const PassProgress& progress) {
    try {
        auto house = std::make_unique<HouseModel>(model);
        SilentPlanView view;
        NoStairwellDeleted question(progress);
        if (ScratchCalcs(*house, view, question)) return std::nullopt;
        auto buffers = std::make_unique<EditorBuffers>();
        Scratch scratch(*house, tables, *buffers);
        MakeScratchCards(scratch);
        return ScratchText(scratch);
    } catch (const std::exception&) {
        // A house the writer refuses is simulated as it stands by no run.
        return std::nullopt;
    }
}

std::string RatingInputsText(std::string_view cardFile, std::string_view programFolder) {
    std::string text;
    while (!cardFile.empty()) {
        const std::size_t end = cardFile.find('\n');
        std::string line(cardFile.substr(0, end));
        cardFile.remove_prefix(end == std::string_view::npos ? cardFile.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isRunCard(line)) continue;
        if (!programFolder.empty())
            for (std::size_t at = line.find(programFolder); at != std::string::npos;
                 at = line.find(programFolder, at))
                line.erase(at, programFolder.size());
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace pelmora
