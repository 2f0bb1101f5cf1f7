/*
 * Computes surface and air-gap properties for the model: emittances from gap and lining codes,
 * solar absorptance from a packed colour, and the thermal resistance of an air gap from the
 * coefficient table in BESTFIT.DAT. ReadBestFitFile must run first, since it fills
 * model.BestFitCoefficients. AirGapResistance reads that table, evaluates a polynomial in
 * effective emittance, interpolates across gap widths and then across tilt with a quadratic fitted
 * by PolyFit, and stores the upward and downward resistances on the model. PolyFit solves its
 * least-squares normal equations with GaussJordan, which throws MathError on a singular system.
 */
#include "modeller/model/building_physics.h"

#include "common/file_lookup.h"
#include "common/rounding.h"
#include "common/text_values.h"
#include "modeller/model/model_error.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelmora {

// Codes 2, 3 and 4 give low emittances; every other code, including 0 and negatives, gives
// kPlainEmittance.
double GapCodeEmittance(long long code) {
    switch (code) {
    case 2:
        return 0.05;
    case 3:
        return 0.1;
    case 4:
        return 0.4;
    default:
        return kPlainEmittance;
    }
}

// Unlike GapCodeEmittance, an unlisted value here gives 0.0 rather than kPlainEmittance; value 1
// is the plain case.
double RoofLiningEmittance(long long gr) {
    switch (gr) {
    case 1:
        return kPlainEmittance;
    case 2:
        return 0.05;
    case 3:
        return 0.15;
    default:
        return 0.0;
    }
}

double ColourToAbsorptance(std::int32_t colour) {
    // Red is the low byte, green the next and blue the third; the top byte is ignored.
    const auto bits = static_cast<std::uint32_t>(colour);
    const int r = static_cast<int>(bits & 0xFFu);
    const int g = static_cast<int>((bits >> 8) & 0xFFu);
    const int b = static_cast<int>((bits >> 16) & 0xFFu);
    // Lightness is the mean of the largest and smallest channel, rounded half to even: pure red
    // (255, 0, 0) gives 127.5, which rounds to 128.
    const double lightness = common::roundHalfEven((std::max({r, g, b}) + std::min({r, g, b})) / 2.0);
    const double m = (255.0 - lightness) / 255.0;
    // Absorptance runs linearly from 0.24 * 0.96 = 0.2304 for white (m = 0) to 0.96 for black (m =
    // 1); a grey of lightness 128 gives m = 127/255 and about 0.594.
    return (m + (1.0 - m) * 0.24) * 0.96;
}

// ---- BESTFIT.DAT --------------------------------------------------------------------------------

namespace {

// Each block holds 24 numbers, one block for each heat-flow direction listed in AirGapResistance.
constexpr int kBlocks = 5;
constexpr int kGapColumns = 4;   // 90, 40, 20 and 13 mm
constexpr int kCoefficients = 6; // c0..c5

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

} // namespace

void ReadBestFitFile(HouseModel& model) {
    const auto file = common::findCaseInsensitive(model.RootDir, kBestFitFileName);
    // The message name is built from the expected path even when a differently cased file is
    // found, so errors name the path the program asked for.
    const std::string name = (std::filesystem::path(model.RootDir) / kBestFitFileName).string();
    if (!file) throw ModelError("Air-gap coefficient file " + name + " does not exist");
    std::vector<std::string> lines;
    try {
        lines = common::readTextLines(*file);
    } catch (const std::exception& e) {
        // A read failure is rethrown as ModelError carrying the same text.
        throw ModelError(e.what());
    }

    TBestFitCoefficients table{};
    std::size_t next = 0; // index of the next unread line
    for (int block = 0; block < kBlocks; ++block) {
        if (next >= lines.size())
            throw ModelError(name + ": the file ends before block " + std::to_string(block + 1));
        // The title line is skipped without being read, so it may hold anything, even numbers.
        ++next; // the block's title
        int count = 0;
        // A block's values may spread over any number of lines, and a line with no words adds
        // none; the block ends only once 24 values are read.
        while (count < kGapColumns * kCoefficients) {
            if (next >= lines.size())
                throw ModelError(name + ": the file ends inside block " + std::to_string(block + 1));
            const std::string_view line = lines[next];
            for (std::string_view word : words(line)) {
                if (count == kGapColumns * kCoefficients) {
                    // The rest of the line is a remark; a further value would be dropped unread.
                    const auto more = common::furtherValue(
                        line.substr(static_cast<std::size_t>(word.data() - line.data())));
                    if (!more) break;
                    throw ModelError(name + ", line " + std::to_string(next + 1) + ": \"" +
                                     std::string(*more) + "\" follows the " +
                                     std::to_string(kGapColumns * kCoefficients) + " coefficients of block " +
                                     std::to_string(block + 1));
                }
                const auto value = common::parseReal(word);
                if (!value) {
                    throw ModelError(name + ", line " + std::to_string(next + 1) + ": \"" +
                                     std::string(word) + "\" is not a number");
                }
                // Row r holds coefficient c(r) of gap columns 0..3.
                table[block][count % kGapColumns][count / kGapColumns] = *value;
                // Values are stored four to a coefficient: count 5 goes to column 1 (40 mm) as c1,
                // and count 23 to column 3 (13 mm) as c5.
                ++count;
            }
            ++next;
        }
    }
    // A line after the last block would be a block that no gap takes.
    if (const auto after = common::lineAfterLast(lines, next))
        throw ModelError(name + ", line " + std::to_string(*after + 1) + ": the file goes on after its " +
                         std::to_string(kBlocks) + " blocks");
    // The table is stored only after the whole file has parsed, so after any error the model keeps
    // its previous coefficients.
    model.BestFitCoefficients = table;
}

// ---- Air-gap resistance -------------------------------------------------------------------------

namespace {

double singleResistance(const TBestFitCoefficients& c, int block, int column, double E, double factor) {
    const auto& k = c[block][column];
    // Horner form of c0 + c1 E + c2 E^2 + c3 E^3 + c4 E^4 + c5 E^5.
    const double p = k[0] + E * (k[1] + E * (k[2] + E * (k[3] + E * (k[4] + E * k[5]))));
    // Only a polynomial that is exactly zero is replaced, by 0.00001, to avoid dividing by zero; a
    // tiny nonzero value still gives a very large resistance.
    return factor / (p == 0.0 ? 0.00001 : p);
}

// The resistance of a block at gap width d (mm, 13..90), joined linearly between tabulated widths.
double resistanceAtWidth(const TBestFitCoefficients& c, int block, double d, double E, double factor) {
    auto R = [&](int column) { return singleResistance(c, block, column, E, factor); };
    // Columns 2 and 3 are 20 and 13 mm, 7 mm apart, so d = 15 lies 5/7 of the way from R(2) to
    // R(3). At d = 20 and d = 40 the next branch starts at exactly the value this one ends at, so
    // the curve has no jumps.
    if (d < 20.0) return R(2) + (20.0 - d) * (R(3) - R(2)) / 7.0;
    if (d < 40.0) return R(1) + (40.0 - d) * (R(2) - R(1)) / 20.0;
    return R(0) + (90.0 - d) * (R(1) - R(0)) / 50.0;
}

// The value at `tilt` of the quadratic through the resistances at tilts 0, 45 and 90 degrees.
double overTilt(double at0, double at45, double at90, double tilt) {
    const double x[3] = {0.0, 45.0, 90.0};
    const double y[3] = {at0, at45, at90};
    double a[3] = {};
    // Three terms through three distinct points give the quadratic that passes through all of
    // them; the fit quality PolyFit returns is not used.
    PolyFit(x, y, 3, 3, a);
    return a[0] + a[1] * tilt + a[2] * tilt * tilt;
}

} // namespace

void AirGapResistance(HouseModel& model, int vented, double gapWidth, double e1, double e2, double tilt) {
    e1 = std::clamp(e1, 0.05, 0.9);
    e2 = std::clamp(e2, 0.05, 0.9);
    // The width is held to 13..90 mm, the span of the tabulated columns, so resistanceAtWidth
    // never extrapolates past them.
    const double d = std::clamp(gapWidth, 13.0, 90.0);
    // With e1 = e2 = 0.9 this is 1 / (1/0.9 + 1/0.9 - 1) = 1 / 1.222, about 0.818.
    const double E = 1.0 / (1.0 / e1 + 1.0 / e2 - 1.0);
    // Only vented == 1 lowers the resistances, by the factor 0.905 - 0.1112 E (about 0.814 at E =
    // 0.818); any other value leaves them unscaled.
    const double factor = vented == 1 ? 0.905 - 0.1112 * E : 1.0;
    const auto& c = model.BestFitCoefficients;
    auto R = [&](int block) { return resistanceAtWidth(c, block, d, E, factor); };
    // Blocks: 0 vertical (horizontal flow), 1 horizontal up, 2 horizontal down, 3 45 degrees up,
    // 4 45 degrees down.
    model.AirGapResistanceUp = overTilt(R(1), R(3), R(0), tilt);
    model.AirGapResistanceDown = overTilt(R(2), R(4), R(0), tilt);
}

// ---- Fitting ------------------------------------------------------------------------------------

void GaussJordan(std::span<double> a, std::span<double> b, int n) {
    // Solves a x = b in place by Gauss-Jordan elimination with full pivoting: a is n by n in
    // row-major order, b ends as the solution and a as the inverse. On a MathError, a and b are
    // left partly changed.
    const auto N = static_cast<std::size_t>(n);
    auto A = [&](std::size_t i, std::size_t j) -> double& { return a[i * N + j]; };
    // A pivot this small against the largest element is round-off of a zero: the system has no unique
    // solution, and dividing by it would return huge meaningless coefficients.
    double scale = 0.0;
    for (std::size_t k = 0; k < N * N; ++k) scale = std::max(scale, std::fabs(a[k]));
    // For an all-zero matrix both scale and negligible are 0, so the first pivot, 0, fails the
    // test below and the system is reported singular.
    const double negligible = scale * 1e-13;
    // used[j] counts how often column j has been the pivot column; a row whose index is already
    // used is not searched again.
    std::vector<int> used(N, 0);
    std::vector<std::size_t> pivotRow(N), pivotColumn(N);
    for (std::size_t step = 0; step < N; ++step) {
        double largest = -1.0;
        std::size_t row = 0, column = 0;
        for (std::size_t i = 0; i < N; ++i) {
            if (used[i] == 1) continue;
            for (std::size_t j = 0; j < N; ++j) {
                if (used[j] > 1) throw MathError(std::string(kSingularRepeatedPivot));
                if (used[j] == 0 && std::fabs(A(i, j)) > largest) {
                    largest = std::fabs(A(i, j));
                    row = i;
                    column = j;
                }
            }
        }
        ++used[column];
        if (used[column] > 1) throw MathError(std::string(kSingularRepeatedPivot));
        if (largest <= negligible) throw MathError(std::string(kSingular));
        // The row swap moves the pivot onto the diagonal at (column, column); pivotRow and
        // pivotColumn record it so the inverse's columns can be put back in order at the end.
        if (row != column) {
            for (std::size_t j = 0; j < N; ++j) std::swap(A(row, j), A(column, j));
            std::swap(b[row], b[column]);
        }
        pivotRow[step] = row;
        pivotColumn[step] = column;
        const double inverse = 1.0 / A(column, column);
        // Setting the pivot to 1 before the row is scaled leaves 1/pivot in its place, the
        // inverse's entry; zeroing A(i, column) before each subtraction likewise fills that column
        // of the inverse in place.
        A(column, column) = 1.0;
        for (std::size_t j = 0; j < N; ++j) A(column, j) *= inverse;
        b[column] *= inverse;
        for (std::size_t i = 0; i < N; ++i) {
            if (i == column) continue;
            const double factor = A(i, column);
            A(i, column) = 0.0;
            for (std::size_t j = 0; j < N; ++j) A(i, j) -= A(column, j) * factor;
            b[i] -= b[column] * factor;
        }
    }
    for (std::size_t k = 0; k < N; ++k)
        if (used[k] != 1) throw MathError(std::string(kSingular));
    // Undo the column interchanges of the reduced matrix in reverse order; the solution in b needs
    // none, the rows having been swapped onto the diagonal.
    for (std::size_t step = N; step-- > 0;) {
        if (pivotRow[step] == pivotColumn[step]) continue;
        for (std::size_t i = 0; i < N; ++i) std::swap(A(i, pivotRow[step]), A(i, pivotColumn[step]));
    }
}

double PolyFit(std::span<const double> x, std::span<const double> y, int n, int m, std::span<double> a) {
    // n is the number of terms, giving a polynomial of degree n - 1, and m is the number of
    // points; x and y must hold m values and a must hold n.
    if (n <= 0) throw MathError(std::string(kTooFewTerms));
    if (m < 2) throw MathError(std::string(kTooFewPoints));
    const auto N = static_cast<std::size_t>(n);
    const auto M = static_cast<std::size_t>(m);
    std::vector<double> X(M * N);
    for (std::size_t i = 0; i < M; ++i) {
        // Row i of X holds 1, x_i, x_i^2, up to x_i^(n-1).
        X[i * N] = 1.0;
        for (std::size_t k = 1; k < N; ++k) X[i * N + k] = X[i * N + k - 1] * x[i];
    }
    // These are the normal equations A = X^T X and b = X^T y, whose solution is the least-squares
    // coefficients.
    std::vector<double> A(N * N, 0.0), b(N, 0.0);
    for (std::size_t j = 0; j < N; ++j) {
        for (std::size_t k = 0; k < N; ++k)
            for (std::size_t i = 0; i < M; ++i) A[j * N + k] += X[i * N + j] * X[i * N + k];
        for (std::size_t i = 0; i < M; ++i) b[j] += X[i * N + j] * y[i];
    }
    GaussJordan(A, b, n);
    for (std::size_t k = 0; k < N; ++k) a[k] = b[k];

    // The return value is the correlation coefficient sqrt(1 - SSE / SST), where SST is the spread
    // of y about its mean.
    double sse = 0.0, sumY = 0.0, sumY2 = 0.0;
    for (std::size_t i = 0; i < M; ++i) {
        double fitted = 0.0;
        for (std::size_t k = 0; k < N; ++k) fitted += a[k] * X[i * N + k];
        sse += (fitted - y[i]) * (fitted - y[i]);
        sumY += y[i];
        sumY2 += y[i] * y[i];
    }
    const double sst = sumY2 - sumY * sumY / static_cast<double>(M);
    // When every y is equal, SST is 0 and q is taken as 0, so the fit reports 1; a fit no better
    // than the mean (q >= 1) reports 0.
    const double q = sst != 0.0 ? sse / sst : 0.0;
    return q >= 1.0 ? 0.0 : std::sqrt(1.0 - q);
}

} // namespace pelmora
