// Calibration tool of the star rating tables.
//
//   calibrate_stars run <program folder> <climate normals> <runs file> [first] [last] [--processes N]
//     simulates the reference houses of each climate from first to last (every climate when not
//     given) and writes the runs file, one line per run: climate, house, rating area (m2), energy
//     (MJ/m2).  Each climate runs in a process of its own, N at a time (1 when not given); the file
//     is replaced only once every climate has run;
//   calibrate_stars tables <runs file> <output folder>
//     writes STARS.TXT and areacorrection.txt from a runs file that holds every climate, and prints
//     what they give the typical house at every size, or writes nothing and says why.
//
// The work folders lie under /tmp with short names: the engine reads each path as a field of 120
// characters.
#include "data/ratings/calibration_tables.h"
#include "data/ratings/reference_houses.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace calibration;

Standard standardOf(const std::string& house) {
    for (Standard s : {Standard::PoorlyInsulated, Standard::Typical, Standard::WellInsulated})
        if (house == standardName(s)) return s;
    throw std::logic_error("no standard " + house);
}

// The runs of one climate into `runsFile`; 0 when every house ran.
int runClimate(const std::filesystem::path& programFolder, const ClimateSite& site,
               const std::filesystem::path& runsFile) {
    const std::filesystem::path work = std::filesystem::path("/tmp") / ("cal_" + std::to_string(::getpid()) +
                                                                        "_" + std::to_string(site.zone));
    try {
        std::ofstream out(runsFile);
        if (!out) throw std::runtime_error("Cannot write " + runsFile.string());
        std::filesystem::remove_all(work);
        prepareWorkFolder(programFolder, work, site.zone);
        for (const HouseRun& house : climateHouses()) {
            const RunResult result =
                simulateReferenceHouse(work, site, standardOf(house.house), house.nominalArea);
            const std::string line = runLine({site.zone, house.house, result.area, result.perArea()});
            out << line << '\n';
            std::cout << line << std::endl;
        }
        out.close();
        if (!out) throw std::runtime_error("Cannot write " + runsFile.string());
        std::filesystem::remove_all(work);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "calibrate_stars: climate " << site.zone << ": " << error.what() << std::endl;
        std::error_code ignored;
        std::filesystem::remove_all(work, ignored);
        return 1;
    }
}

int runHouses(const std::filesystem::path& programFolder, const std::filesystem::path& normals,
              const std::filesystem::path& runsFile, int first, int last, int processes) {
    const auto sites = readClimateSites(normals);
    if (first < 1 || last > kClimates || first > last || processes < 1)
        throw std::runtime_error("Climates " + std::to_string(first) + " to " + std::to_string(last) +
                                 " with " + std::to_string(processes) + " processes cannot be run");
    for (int climate = first; climate <= last; ++climate)
        if (!sites.count(climate)) throw std::runtime_error("No site for climate " + std::to_string(climate));

    const std::filesystem::path parts =
        std::filesystem::temp_directory_path() / ("calibrate_stars_runs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(parts);
    std::filesystem::create_directories(parts);
    const auto partOf = [&](int climate) { return parts / ("climate" + std::to_string(climate) + ".txt"); };

    std::map<pid_t, int> running; // process: climate
    std::vector<int> failed;
    for (int next = first; next <= last || !running.empty();) {
        if (next <= last && static_cast<int>(running.size()) < processes) {
            std::cout.flush();
            std::cerr.flush();
            const pid_t child = ::fork();
            if (child < 0)
                throw std::runtime_error("Cannot start a process for climate " + std::to_string(next));
            if (child == 0) ::_exit(runClimate(programFolder, sites.at(next), partOf(next)));
            running[child] = next++;
            continue;
        }
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0) throw std::runtime_error("Lost the processes of the climates");
        const auto climate = running.find(ended);
        if (climate == running.end()) continue;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed.push_back(climate->second);
        running.erase(climate);
    }
    if (!failed.empty()) {
        std::sort(failed.begin(), failed.end());
        std::string list;
        for (int climate : failed) list += (list.empty() ? "" : ", ") + std::to_string(climate);
        std::filesystem::remove_all(parts);
        throw std::runtime_error("Climates " + list + " did not run; " + runsFile.string() +
                                 " is left as it was");
    }

    // Joined in climate order; the file is replaced whole.
    const std::filesystem::path joined = runsFile.string() + ".new";
    {
        std::ofstream out(joined, std::ios::binary);
        out << kRunsHeading;
        for (int climate = first; climate <= last; ++climate) {
            std::ifstream part(partOf(climate), std::ios::binary);
            out << part.rdbuf();
        }
        out.close();
        if (!out) throw std::runtime_error("Cannot write " + joined.string());
    }
    std::filesystem::rename(joined, runsFile);
    std::filesystem::remove_all(parts);
    return 0;
}

// What the written tables give the typical house at its sizes, for data/README.md.
void printChecks(const std::map<int, ClimateCheck>& checks) {
    double worst = 0.0;
    int worstClimate = 0;
    double fewest = 99.0, most = 0.0;
    for (const auto& [climate, check] : checks) {
        if (check.largestFittedDeparture > worst) {
            worst = check.largestFittedDeparture;
            worstClimate = climate;
        }
        fewest = std::min(fewest, check.smallestFittedStars);
        most = std::max(most, check.largestFittedStars);
    }
    std::printf("Typical house, %g-%g m2: adjusted stars %.1f to %.1f; its adjusted energy per m2 within "
                "%.3f in ln of that at %g m2 (climate %d)\n",
                kSmallestArea, kLargestArea, fewest, most, worst, kReferenceArea, worstClimate);
    std::printf(
        "Held ends: area, adjusted stars of the typical house (fewest, median, most), ln of its adjusted "
        "energy per m2 over that at %g m2 (lowest, median, highest; climates of the extremes)\n",
        kReferenceArea);
    for (double area : kHeldAreas) {
        std::vector<std::pair<double, int>> departures;
        std::vector<double> stars;
        for (const auto& [climate, check] : checks) {
            departures.emplace_back(check.heldDeparture.at(area), climate);
            stars.push_back(check.heldStars.at(area));
        }
        std::sort(departures.begin(), departures.end());
        std::sort(stars.begin(), stars.end());
        std::printf("%6g m2  stars %.1f %.1f %.1f   ln %+.3f (climate %d) %+.3f %+.3f (climate %d)\n", area,
                    stars.front(), stars[stars.size() / 2], stars.back(), departures.front().first,
                    departures.front().second, departures[departures.size() / 2].first,
                    departures.back().first, departures.back().second);
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        int processes = 1;
        if (const auto option = std::find(args.begin(), args.end(), "--processes"); option != args.end()) {
            if (option + 1 == args.end()) throw std::runtime_error("--processes needs a number");
            processes = std::stoi(*(option + 1));
            args.erase(option, option + 2);
        }
        if (args.size() >= 4 && args.size() <= 6 && args[0] == "run")
            return runHouses(args[1], args[2], args[3], args.size() > 4 ? std::stoi(args[4]) : 1,
                             args.size() > 5 ? std::stoi(args[5]) : kClimates, processes);
        if (args.size() == 3 && args[0] == "tables") {
            printChecks(writeTables(args[1], args[2]));
            return 0;
        }
        std::cerr
            << "usage: calibrate_stars run <program folder> <climate normals> <runs file> [first] [last] "
               "[--processes N]\n"
               "       calibrate_stars tables <runs file> <output folder>\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "calibrate_stars: " << error.what() << '\n';
        return 1;
    }
}
