// The rating history file: the kept simulation records written after every run and read back at
// start-up, every value on a line of its own followed by a caption, so that a person can read it too.
// The line that ends a record carries the digest of the rating inputs the run was made from.
#pragma once

#include "modeller/results/simulation_records.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

inline constexpr std::string_view kPastRatingsFile = "Data/PASTRATE.TXT"; // found without regard to case

// The file's text for records 1..count (CR LF line ends).  Sets each written record's Total and
// ZoneTotal from its parts first, as the file's total lines do.
std::string pastRatingsText(SimulationHistory& history);

// Why the history could not keep `record`: "The rating of "House_3" cannot be kept in
// Data/PASTRATE.TXT: its House Total Area: the house area -80 outside 0 to 1.1e+06 m2", naming the
// first figure (as the writer works it out) outside the ranges of record_range.  Empty when it can.
std::string KeepingFault(const StarType& record);

// Rewrites the history file in the program folder.  Raises ModelError naming the file when it cannot
// be written, or with the KeepingFault of a record it cannot keep; the old file then stays as it was.
void WritePastRatings(SimulationHistory& history, const std::filesystem::path& rootDir);

// Reads the history file of the program folder, which holds what it states and nothing else.  Raises
// ModelError naming the file (as it is spelt on disk), the line and what stands there when it cannot
// be read, holds a value that is not a number, a record count outside 0..9 or one that disagrees with
// the records that follow (more or fewer), a zone count outside 0..100 or one that disagrees with the
// zones that follow, a figure outside its range of record_range (or a star rating off the scale) or
// finer than its line keeps (a whole-MJ energy of 1234.5), a line that is not the one its place holds
// (a caption, heading, month number or empty line of another line), a value or text after the last
// value of a line, or a record that ends in a line holding anything but the digest of its rating
// inputs; the history in memory is then left as it was.  A record that ends in an empty line, as every
// record of a file written before the digest was kept, is read with no rating inputs.
void ReadPastRatings(SimulationHistory& history, const std::filesystem::path& rootDir);

// The record as the history keeps it, written and read back: energies to the whole MJ, monthly
// energies to 0.1 MJ, areas to 0.01 m2, star ratings to 0.1 and the area adjustment to 0.01, and the
// totals the sums of the kept energies.  Every result screen shows a record from these figures, so that a
// record shows after the history is read again what it showed right after its run.  A record the
// history cannot keep (KeepingFault) is given back as it is.
std::unique_ptr<StarType> KeptRecord(const StarType& record);

} // namespace pelmora
