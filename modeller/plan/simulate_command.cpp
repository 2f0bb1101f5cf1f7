// The main window's simulate button: the run's road (checks, pre-simulation pass, card file, engine)
// is the simulation commands' own; the main window gives them its plan, its message boxes, the
// engine's console window and the star panel that takes a completed run.
#include "common/file_lookup.h"
#include "modeller/engine_input/engine_console_form.h"
#include "modeller/engine_input/house_card_file.h"
#include "modeller/engine_input/scratch_writer.h"
#include "modeller/engine_input/simulation_run.h"
#include "modeller/engine_input/text_file_form.h"
#include "modeller/plan/main_form.h"
#include "modeller/platform/message_service.h"
#include "modeller/results/analysis_form.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace pelmora {

namespace {

// A completed run goes to the star panel: its record is stored and shown, and the delete button
// appears.  Then the analysis dialog shows the run; the results count as current once it closes.
class RatingHandOver : public SimulationHandOver {
  public:
    explicit RatingHandOver(TMainForm& main) : main_(main) {}
    void ProcessSimulation() override { main_.ProcessSimulation(); }
    void ShowDelRecSB() override { main_.ShowDelRecSB(); }
    void ShowAnalysis() override {
        if (main_.Dialogs.AnalysisForm) main_.Dialogs.AnalysisForm->exec();
    }

  private:
    TMainForm& main_;
};

// The star panel tells a kept run of the house by the card files: the one the engine ran on, which
// the simulate command leaves in the program folder, and the one the house as it stands would be
// simulated with, made aside by the same writer.
class CardFileRatingInputs : public RatingInputsSource {
  public:
    CardFileRatingInputs(const HouseModel& model, MaterialTables& tables, platform::MessageService& messages)
        : model_(model), tables_(tables), messages_(messages) {}

    std::optional<std::string> ratingInputsOfRun() override {
        const auto file = common::findCaseInsensitive(model_.RootDir, kScratchFileName);
        if (!file) return std::nullopt;
        std::ifstream in(*file, std::ios::binary);
        if (!in) return std::nullopt;
        const std::string card{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return RatingInputsText(card, model_.RootDir);
    }
    std::optional<std::string> ratingInputsOfHouse() override {
        // The pass's long steps show their progress, as they do before a run.
        const auto progress = [this](const std::string& text, int done, int total) {
            messages_.progress(QString::fromStdString(text), done, total);
        };
        const std::optional<std::string> card = CardFileOfHouse(model_, tables_, progress);
        if (!card) return std::nullopt;
        return RatingInputsText(*card, model_.RootDir);
    }

  private:
    const HouseModel& model_;
    MaterialTables& tables_;
    platform::MessageService& messages_;
};

} // namespace

// What the engine input writer reads, kept for the program's life, and the commands of the last click.
// The writer's working buffers are the element editors' own.
struct SimulationParts {
    SimulationParts(TMainForm& main, HouseModel& model, MaterialTables& tables, EditorBuffers& buffers,
                    platform::MessageService& messages)
        : tables(tables), buffers(buffers), question(messages), handOver(main),
          ratingInputs(model, tables, messages) {}

    MaterialTables& tables;
    EditorBuffers& buffers;
    MessageStairwellQuestion question;
    RatingHandOver handOver;
    CardFileRatingInputs ratingInputs;
    std::optional<SimulationCommands> commands;
};

void TMainForm::createSimulation() {
    simulation_ = std::make_shared<SimulationParts>(*this, model_, workspace_.tables, workspace_.buffers,
                                                    services_.messages);
    engineConsole_ = new TEngineConsoleForm(this);
    Engine = engineConsole_;
    // The card file of the house it is given: the commands give it the house as the pass leaves it.
    CardWriter = [parts = simulation_.get()](HouseModel& house) {
        Scratch scratch(house, parts->tables, parts->buffers);
        WriteScratchFile(scratch);
    };
    ratingPanel_->setRatingInputs(&simulation_->ratingInputs);
}

const SimulationCommands* TMainForm::lastSimulation() const {
    return simulation_->commands ? &*simulation_->commands : nullptr;
}

void TMainForm::SimulateSBClick() {
    if (!Engine || !CardWriter || !Dialogs.TextFileForm) return;
    SimulationParts& parts = *simulation_;
    parts.commands.emplace(SimulationServices{model_, services_.messages, *this, parts.question, CardWriter,
                                              *Engine, *Dialogs.TextFileForm, parts.handOver});
    parts.commands->SimulateSBClick();
}

void TMainForm::ScratchSBClick() {
    if (!Engine || !CardWriter || !Dialogs.TextFileForm) return;
    SimulationParts& parts = *simulation_;
    parts.commands.emplace(SimulationServices{model_, services_.messages, *this, parts.question, CardWriter,
                                              *Engine, *Dialogs.TextFileForm, parts.handOver});
    parts.commands->ScratchSBClick();
}

} // namespace pelmora
