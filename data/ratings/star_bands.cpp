#include "data/ratings/star_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace calibration {

namespace {

constexpr int kTerms = pelmora::kAreaCorrectionCoeffCount - 1; // powers of the area, 1..5

// Solves the n x n system m x = m[.][n] by Gauss-Jordan elimination with partial pivoting; empty
// when it is singular.
template <int n> std::optional<std::array<double, n>> solved(double (&m)[n][n + 1]) {
    for (int p = 0; p < n; ++p) {
        int pivot = p;
        for (int r = p + 1; r < n; ++r)
            if (std::abs(m[r][p]) > std::abs(m[pivot][p])) pivot = r;
        if (!(std::abs(m[pivot][p]) > 1e-300)) return std::nullopt;
        for (int c = 0; c <= n; ++c) std::swap(m[p][c], m[pivot][c]);
        for (int r = 0; r < n; ++r) {
            if (r == p) continue;
            const double factor = m[r][p] / m[p][p];
            for (int c = p; c <= n; ++c) m[r][c] -= factor * m[p][c];
        }
    }
    std::array<double, n> x{};
    for (int p = 0; p < n; ++p) x[static_cast<std::size_t>(p)] = m[p][n] / m[p][p];
    return x;
}

// +1, -1 or 0 as `to` lies above, below or at `from`.
int direction(double from, double to) {
    return to > from ? 1 : to < from ? -1 : 0;
}

// The ratio of the runs, sorted by area, at `a`: linear between the neighbouring sizes.
double runsAt(const std::vector<SizeRatio>& runs, double a) {
    std::size_t upper = 1;
    while (upper + 1 < runs.size() && runs[upper].area < a) ++upper;
    const SizeRatio& low = runs[upper - 1];
    const SizeRatio& high = runs[upper];
    if (high.area == low.area) return high.ratio;
    return low.ratio + (high.ratio - low.ratio) * (a - low.area) / (high.area - low.area);
}

// Why the correction is no sound adjustment over kSmallestArea..kLargestArea, or empty: a value that
// is not a positive number at some whole m2, or a turn where the runs, sorted by area, do not turn.
// A smooth curve through runs that step with the household turns where their trend turns, which the
// steps let it find only to within some tens of m2.  So the correction is taken piece by piece,
// between the areas where it turns: a piece over which it rises or falls by more than `against` (in
// the logarithm) must be one over which the runs, taken at the piece's ends, rise or fall too.
std::string correctionFault(const Coefficients& k, const std::vector<SizeRatio>& runs, double against) {
    double pieceStart = kSmallestArea;
    double previous = pelmora::CorrectionPolynomial(k, kSmallestArea);
    int heading = 0;
    const auto pieceFault = [&](double pieceEnd) -> std::string {
        const double moved = std::log(pelmora::CorrectionPolynomial(k, pieceEnd) /
                                      pelmora::CorrectionPolynomial(k, pieceStart));
        const double runsMoved = std::log(runsAt(runs, pieceEnd) / runsAt(runs, pieceStart));
        if (std::abs(moved) <= against || moved * runsMoved > 0.0) return {};
        char text[160];
        std::snprintf(text, sizeof text,
                      "the correction %s by %.4f in ln from %g to %g m2, where its runs %s by %.4f",
                      moved > 0 ? "rises" : "falls", std::abs(moved), pieceStart, pieceEnd,
                      runsMoved > 0 ? "rise" : "fall", std::abs(runsMoved));
        return text;
    };
    for (double a = kSmallestArea; a <= kLargestArea; a += 1.0) {
        const double value = pelmora::CorrectionPolynomial(k, a);
        if (!(std::isfinite(value) && value > 0.0)) {
            char text[96];
            std::snprintf(text, sizeof text, "the correction is %g at %g m2, not a positive number", value,
                          a);
            return text;
        }
        const int d = direction(previous, value);
        if (d != 0 && heading != 0 && d != heading) {
            if (std::string fault = pieceFault(a - 1.0); !fault.empty()) return fault;
            pieceStart = a - 1.0;
        }
        if (d != 0) heading = d;
        previous = value;
    }
    return pieceFault(kLargestArea);
}

} // namespace

std::optional<std::array<double, kBands>> starLimits(double poor, double typical, double well) {
    if (!(poor > typical && typical > well && well > 0.0)) return std::nullopt;
    const double lp = std::log(poor), lt = std::log(typical), lw = std::log(well);
    std::array<double, kBands> limits{};
    for (int j = 1; j <= kBands; ++j) {
        const double stars = 0.5 * j;
        const double logEnergy =
            stars <= kTypicalStars ? lp + (stars - kPoorStars) / (kTypicalStars - kPoorStars) * (lt - lp)
                                   : lt + (stars - kTypicalStars) / (kWellStars - kTypicalStars) * (lw - lt);
        limits[static_cast<std::size_t>(j - 1)] = std::exp(logEnergy);
    }
    // exp(log(e)) may land a hair beside e: the defining houses' limits are their energies exactly.
    limits[definingBand(kPoorStars) - 1] = poor;
    limits[definingBand(kTypicalStars) - 1] = typical;
    limits[definingBand(kWellStars) - 1] = well;
    return limits;
}

std::optional<std::array<double, kBands>> writtenLimits(const std::array<double, kBands>& limits) {
    const double scale = std::pow(10.0, kLimitDecimals);
    std::array<double, kBands> written{};
    for (int j = 1; j <= kBands; ++j) {
        double limit = limits[static_cast<std::size_t>(j - 1)];
        if (j == definingBand(kPoorStars) || j == definingBand(kTypicalStars) ||
            j == definingBand(kWellStars))
            limit += kRecordedHalfDigit;
        // Up to the next hundredth; a limit that lies on one, but for the last bit of its product
        // with the scale, stays there.
        const double scaled = limit * scale;
        const double nearest = std::nearbyint(scaled);
        const double units =
            std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, scaled) ? nearest : std::ceil(scaled);
        written[static_cast<std::size_t>(j - 1)] = units / scale;
        if (j > 1 && !(written[static_cast<std::size_t>(j - 1)] < written[static_cast<std::size_t>(j - 2)]))
            return std::nullopt;
    }
    return written;
}

CorrectionFit areaCorrection(std::vector<SizeRatio> runs, double against) {
    if (runs.size() < static_cast<std::size_t>(kTerms) + 1)
        return {std::nullopt, "fewer sizes than the polynomial has terms"};
    for (SizeRatio& run : runs) {
        if (!(std::isfinite(run.area) && run.area > 0.0 && std::isfinite(run.ratio) && run.ratio > 0.0))
            return {std::nullopt, "a size whose area or ratio is not a positive number"};
        run.area = std::clamp(run.area, kSmallestArea, kLargestArea);
    }
    std::sort(runs.begin(), runs.end(),
              [](const SizeRatio& x, const SizeRatio& y) { return x.area < y.area; });

    // The correction written as 1 + sum of c_i (t^i - t0^i), t = a / kLargestArea and t0 that of
    // kReferenceArea, is 1 at kReferenceArea whatever the c_i; they are fitted unconstrained, each
    // size's departure taken relative to its ratio.  The scaled area keeps the normal equations well
    // conditioned.
    const auto basis = [](double a, int i) {
        return std::pow(a / kLargestArea, i) - std::pow(kReferenceArea / kLargestArea, i);
    };
    double m[kTerms][kTerms + 1] = {};
    for (const SizeRatio& run : runs) {
        double row[kTerms];
        for (int i = 1; i <= kTerms; ++i) row[i - 1] = basis(run.area, i) / run.ratio;
        const double target = (run.ratio - 1.0) / run.ratio;
        for (int r = 0; r < kTerms; ++r) {
            for (int c = 0; c < kTerms; ++c) m[r][c] += row[r] * row[c];
            m[r][kTerms] += row[r] * target;
        }
    }
    const auto c = solved(m);
    if (!c) return {std::nullopt, "the sizes do not determine the polynomial"};

    Coefficients k{}; // k1 multiplies a^5, k5 multiplies a, k6 is the constant besides 1
    for (int i = 1; i <= kTerms; ++i) {
        const double ci = (*c)[static_cast<std::size_t>(i - 1)];
        k[static_cast<std::size_t>(kTerms - i)] = ci / std::pow(kLargestArea, i);
    }
    // k6 is minus the sum of c_i t0^i.  It is taken as 1 minus the other terms' sum at
    // kReferenceArea as the modeller adds them, which makes the modeller's value there exactly 1
    // (1 - s is exact for s between 0.5 and 2).
    k[kTerms] = 1.0 - pelmora::CorrectionPolynomial(k, kReferenceArea);
    if (pelmora::CorrectionPolynomial(k, kReferenceArea) != 1.0)
        return {std::nullopt, "the correction cannot be made exactly 1 at the reference area"};
    if (std::string fault = correctionFault(k, runs, against); !fault.empty()) return {std::nullopt, fault};
    return {k, {}};
}

} // namespace calibration
