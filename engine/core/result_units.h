// The result files of a run (the hourly temperature file, energy.txt, natrep.dt2, the card-8 file and
// the air-flow report) are written under an unfinished name beside their own and take their own names
// only when the run has completed.  A run that stops, for whatever reason, leaves none of them that a
// reader would take for a whole one: the file it replaces is removed when the run starts writing, and
// the unfinished one when the run stops.  The text report is written under its own name throughout:
// it is the run's account, and a stopped run ends it with the reason.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine {

struct EngineState;

// What is added to a result file's name while the run writes it.
inline constexpr std::string_view kUnfinishedSuffix = ".part";

// The name a result file has while the run writes it.
std::filesystem::path unfinishedPath(const std::filesystem::path& file);

// Opens `out` on the unfinished name of the result file `name` (resolved as resultFilePath does),
// after removing the file of that name that an earlier run left.  A name that stands for something
// other than a regular file (a device such as /dev/null, a link, a folder) is opened where it stands
// and never removed or replaced.  Stops the run when the file cannot be created; `card` names the
// card that names the file, for a blank name.
void openResultFile(EngineState& state, std::ofstream& out, std::string_view name, std::string_view card);

// Gives every result file of the run its own name, once all are written and closed.  Stops the run,
// naming the file, when one cannot be renamed.
void commitResultFiles(EngineState& state);

// Closes and removes the unfinished result files of a run that stopped.
void discardResultFiles(EngineState& state);

} // namespace engine
