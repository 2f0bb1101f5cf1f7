/*
 * Reports the first reason a name cannot stand as one name in its folder, and builds the engine's
 * hourly temperature file name.
 */
#include "modeller/model/file_names.h"

namespace pelmora {

std::string FileNameFault(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos)
        return "it holds a path separator (\"/\" or \"\\\")";
    if (name.find("..") != std::string_view::npos) return "it holds \"..\"";
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "it holds a control character";
    return {};
}

std::string HourlyTemperatureFileName(std::string_view projectName, int runNumber) {
    // The name and run number are joined with nothing between them: project "Home", run 3 gives
    // "Home3.TEM".
    return std::string(projectName) + std::to_string(runNumber) + ".TEM";
}

} // namespace pelmora
