/*
 * Counts how many hourly temperatures fall in each temperature bin, for either the curves shown in
 * the temperature display or every series of an hourly temperature file the user opens. It builds
 * the table lines for them, each tagged with a font. The BinCounts rows serve both modes: in
 * display mode rows 1..kCurveSlots hold the curve slots, and in file mode row 0 holds the outdoor
 * series and rows 1..ZoneCount the zones. Histogram reads these rows through its bins and maps its
 * combo item to a row by the same rule.
 */
#include "modeller/results/temperature_bins.h"

#include "common/file_lookup.h"
#include "modeller/model/file_names.h"
#include "modeller/model/house_model.h"
#include "modeller/model/model_error.h"
#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/message_service.h"

#include <algorithm>
#include <filesystem>

namespace pelmora {

namespace fs = std::filesystem;
using namespace bin_data_text;

namespace {

// Tags each table line as title, file name, column heading or data row.
enum Font { kTitleFont = 0, kFileFont = 1, kHeadingFont = 2, kRowFont = 3 };

} // namespace

TemperatureBins::TemperatureBins(const HouseModel& model, platform::MessageService& messages,
                                 platform::FileDialogService& files, const TemperatureDisplay& display)
    : model_(model), messages_(messages), files_(files), display_(display) {}

// Resets to display mode and zeroes rows 1..kCurveSlots before CurrentInfo counts again; without
// the zeroing, a second showing would count every hour twice.
void TemperatureBins::FormShow() {
    fileMode_ = false;
    folder_.clear();
    name_.clear();
    for (int k = 1; k <= kCurveSlots; ++k) BinCounts[static_cast<std::size_t>(k)].fill(0);
    CurrentInfo();
}

// row picks the BinCounts row and TemperatureBin the column; each call adds one hour.
void TemperatureBins::BinTemp(int row, double temperature) {
    ++BinCounts[static_cast<std::size_t>(row)][static_cast<std::size_t>(TemperatureBin(temperature))];
}

// Starts the table afresh with title, blank line, file line, blank line and column heading; each
// caller appends its data rows after it.
void TemperatureBins::heading(const std::string& fileLine) {
    lines_.clear();
    lines_.push_back({kTitleFont, kBinTableTitle});
    lines_.push_back({kTitleFont, ""});
    lines_.push_back({kFileFont, fileLine});
    lines_.push_back({kFileFont, ""});
    lines_.push_back({kHeadingFont, BinTableHeading()});
}

void TemperatureBins::CurrentInfo() {
    const TempDisplayState& shown = display_.state();
    // Every hour a curve holds counts: a year of 8760 hours, or 8784 in a leap year.
    for (int k = 1; k <= kCurveSlots; ++k)
        for (const TTempPoint& point : shown.Curves[static_cast<std::size_t>(k - 1)].Points)
            BinTemp(k, point.Temp);
    heading("");
    for (int k = 1; k <= kCurveSlots; ++k) {
        const CurveSlot& curve = shown.Curves[static_cast<std::size_t>(k - 1)];
        // Hours are counted for every curve, but only visible curves get a row.
        if (curve.Visible) lines_.push_back({kRowFont, BinTableRow(curve.Label, counts(k))});
    }
}

// A file that fails to read is reported and leaves the previous mode, file and counts in place.
void TemperatureBins::SBOpenP1Click() {
    platform::FileDialogRequest request;
    request.title = temp_display_text::kOpenTemperatureTitle;
    // The dialog proposes the hourly file of the house's last run, once the engine has written it.
    const fs::path folder = fs::path(model_.RootDir) / kTemperatureFolder;
    const std::string lastRun = HourlyTemperatureFileName(model_.ProjectName, model_.RunNumber);
    request.folder = QString::fromStdString(folder.string());
    if (const auto found = common::findCaseInsensitive(folder, lastRun))
        request.fileName = QString::fromStdString(found->filename().string());
    request.filter = kFilter;
    request.mustExist = true;
    const auto chosen = files_.openFile(request);
    if (!chosen) return;
    const fs::path file = chosen->toStdString();
    try {
        file_ = ReadTemperatureFile(file);
    } catch (const ModelError& e) {
        messages_.error(QString::fromStdString(e.what()));
        return;
    }
    fileMode_ = true;
    folder_ = file.parent_path().string();
    name_ = file.filename().string();
    // Zeroes and refills rows 0..ZoneCount only: series 0 is outdoor, then one per zone.
    for (int j = 0; j <= file_->ZoneCount; ++j) {
        BinCounts[static_cast<std::size_t>(j)].fill(0);
        for (const TTempPoint& point : file_->Series[static_cast<std::size_t>(j)]) BinTemp(j, point.Temp);
    }
    DisplayInfo();
}

void TemperatureBins::DisplayInfo() {
    if (!file_) return;
    heading(file_->File.string());
    std::string outdoor(kOutdoorSeriesName);
    // Pads the outdoor name on the left to kNameFieldWidth so that it lines up with the zones'
    // name fields.
    outdoor.insert(0, kNameFieldWidth - outdoor.size(), ' ');
    lines_.push_back({kRowFont, BinTableRow(outdoor, counts(0))});
    for (int j = 1; j <= file_->ZoneCount; ++j)
        lines_.push_back(
            {kRowFont, BinTableRow(file_->NameFields[static_cast<std::size_t>(j - 1)], counts(j))});
}

// Without a file, the outdoor name is the only one offered.
std::vector<std::string> TemperatureBins::BinSeriesNames() const {
    return file_ ? file_->SeriesNames : std::vector<std::string>{kOutdoorSeriesName};
}

// In file mode item 0 is row 0, the outdoor series; in display mode item 0 is curve 1, so the row
// is the item plus 1.
void Histogram::FormShow() {
    names_.clear();
    if (bins_.BinFileMode()) {
        names_ = bins_.BinSeriesNames();
        item_ = 0;
        row_ = 0;
    } else {
        const TempDisplayState& shown = bins_.display().state();
        for (int k = 1; k <= shown.CurveCount; ++k)
            names_.push_back(shown.Curves[static_cast<std::size_t>(k - 1)].Label);
        item_ = 0;
        row_ = 1;
    }
}

// An item outside the names, such as -1 for no choice, is ignored.
void Histogram::ComboBox1Change(int item) {
    if (item < 0 || item >= static_cast<int>(names_.size())) return;
    item_ = item;
    row_ = bins_.BinFileMode() ? item : item + 1;
}

std::string Histogram::caption() const {
    return kHistogramCaption + (names_.empty() ? std::string() : names_[static_cast<std::size_t>(item_)]);
}

std::string Histogram::title() const {
    return kHistogramTitle + (names_.empty() ? std::string() : names_[static_cast<std::size_t>(item_)]) +
           kHistogramTitleEnd;
}

// Lists the bins whose count exceeds the axis top maximum_, so their bars run past the chart.
std::vector<int> Histogram::OffAxisBins() const {
    std::vector<int> off;
    const BinRow& row = bars();
    for (std::size_t bin = 0; bin < row.size(); ++bin)
        if (row[bin] > maximum_) off.push_back(static_cast<int>(bin));
    return off;
}

// Above 1000 hours the large step is taken, otherwise the small one. For example, 1000 goes down
// by the small step, while DownGraphSBClick adds the large step at 1000.
void Histogram::UpGraphSBClick() {
    // Taller bars; the axis keeps at least one small step of hours.
    maximum_ = std::max(maximum_ - (maximum_ > 1000.0 ? kHistogramLargeStep : kHistogramSmallStep),
                        kHistogramSmallStep);
}

void Histogram::DownGraphSBClick() {
    maximum_ += maximum_ >= 1000.0 ? kHistogramLargeStep : kHistogramSmallStep;
}

} // namespace pelmora
