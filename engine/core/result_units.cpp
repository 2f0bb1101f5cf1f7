/*
 * Result files are opened under a name with kUnfinishedSuffix appended, and each is recorded in
 * state.units.unfinished with the path it should finally have. Once all are written,
 * commitResultFiles renames them one by one. A stopped run calls discardResultFiles instead, which
 * closes the streams and deletes whatever was recorded. A name that already stands for something
 * other than a regular file is opened in place and never recorded, so neither commit nor discard
 * touches it.
 */
#include "engine/core/result_units.h"

#include <string>
#include <system_error>

#include "engine/core/card_fields.h"
#include "engine/core/input_completion.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"

namespace engine {
namespace {

constexpr std::string_view kCannotCreate = "Cannot create result file ";
constexpr std::string_view kCannotComplete = "Cannot give the result file its name: ";
constexpr std::string_view kNoName = "(no name on ";

} // namespace

std::filesystem::path unfinishedPath(const std::filesystem::path& file) {
    std::filesystem::path written = file;
    written += std::string(kUnfinishedSuffix);
    return written;
}

void openResultFile(EngineState& state, std::ofstream& out, std::string_view name, std::string_view card) {
    const std::string file = trimRight(name);
    out.close();
    // A blank name can only be reported by the card that should have given it, so the message
    // names the card.
    if (file.empty()) stopRun(state, {kCannotCreate, kNoName, card, ")"});
    const std::filesystem::path whole = resultFilePath(state, file);
    // Resets the error flags left by an earlier open or close, so that the later `!out` tests
    // reflect only this open.
    out.clear();
    std::error_code ec;
    // symlink_status does not follow links, so a link is treated as a link here, not as whatever
    // it points to.
    const std::filesystem::file_status status = std::filesystem::symlink_status(whole, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device (/dev/null), a link or a folder is written where it stands, never replaced.
        out.open(whole, std::ios::binary | std::ios::trunc);
        if (!out) stopRun(state, {kCannotCreate, file});
        return;
    }
    // The file an earlier run left is removed: were this run to stop, it would be taken for its result.
    // The new one takes its permissions.
    const std::filesystem::path written = unfinishedPath(whole);
    // Read before the removal, because status describes the earlier file and not the new one.
    const bool replaces = std::filesystem::is_regular_file(status);
    // An error here is not acted on directly; the existence check after recording catches a file
    // that could not be removed.
    std::filesystem::remove(whole, ec);
    out.open(written, std::ios::binary | std::ios::trunc);
    if (!out) stopRun(state, {kCannotCreate, file});
    if (replaces)
        std::filesystem::permissions(written, status.permissions(), std::filesystem::perm_options::replace,
                                     ec);
    // Recorded before the last check, so a stop at that check still lets discardResultFiles delete
    // the new unfinished file.
    state.units.unfinished.push_back({written, whole});
    if (std::filesystem::exists(std::filesystem::symlink_status(whole, ec)))
        stopRun(state, {kCannotCreate, file});
}

void commitResultFiles(EngineState& state) {
    auto& unfinished = state.units.unfinished;
    while (!unfinished.empty()) {
        // Each entry is copied and erased only after its rename succeeds, so a failure leaves it
        // and every later entry listed for discardResultFiles.
        const ResultUnits::Unfinished file = unfinished.front();
        std::error_code ec;
        std::filesystem::rename(file.written, file.whole, ec);
        if (ec) stopRun(state, {kCannotComplete, file.whole.string(), " (", ec.message(), ")"});
        unfinished.erase(unfinished.begin());
    }
}

void discardResultFiles(EngineState& state) {
    ResultUnits& u = state.units;
    // The streams are closed before their files are removed.
    for (std::ofstream* out : {&u.temperature, &u.energy, &u.natrep, &u.card8, &u.airflow})
        if (out->is_open()) out->close();
    for (const ResultUnits::Unfinished& file : u.unfinished) {
        std::error_code ec;
        std::filesystem::remove(file.written, ec);
    }
    // Emptied so that a later commit or discard finds nothing left to do.
    u.unfinished.clear();
}

} // namespace engine
