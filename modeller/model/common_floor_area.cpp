#include "modeller/model/common_floor_area.h"

#include "common/rounding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelmora {

namespace {

bool onEither(const HouseModel& model, int zone, int levelA, int levelB) {
    const int level = model.Zones(zone).Level;
    return level == levelA || level == levelB;
}

bool inBox(const PlanLimits& limits, int zone, TPlanPoint p) {
    const TPlanPoint low = limits.ZoneMin(zone);
    const TPlanPoint high = limits.ZoneMax(zone);
    return low.X <= p.X && p.X <= high.X && low.Y <= p.Y && p.Y <= high.Y;
}

long long nearest(double x) {
    return common::roundHalfEvenToInt(x);
}

// 0.1 m in pixels (2 at magnification 1); each sample stands for a cell of 0.01 m2.
long long sampleStep(const HouseModel& model) {
    return std::max(1LL, nearest(2.0 * model.Magnification));
}

// The first and last sample index along an axis from the plan's lowest to its highest pixel.
std::pair<long long, long long> sampleRange(long long step, std::int32_t low, std::int32_t high) {
    const auto index = [step](std::int32_t v) {
        return nearest(static_cast<double>(v) / static_cast<double>(step));
    };
    return {index(low), index(high)};
}

} // namespace

int SampleColumns(const HouseModel& model, const PlanLimits& limits) {
    const auto [first, last] = sampleRange(sampleStep(model), limits.ZoneMin(0).X, limits.ZoneMax(0).X);
    return static_cast<int>(std::max(0LL, last - first + 1));
}

void CalcAllCommonArea(HouseModel& model, const ProgressReport& progress) {
    const PlanLimits limits = PlanLimit(model);
    for (int i = 1; i <= model.ZoneCount; ++i)
        for (int j = 1; j <= model.ZoneCount; ++j) model.CommonFloorArea(i, j) = 0.0;
    const int total = SampleColumns(model, limits) * std::max(0, model.LevelCount - 1);
    int done = 0;
    const std::function<void()> columnDone = [&] {
        if (progress) progress(++done, total);
    };
    for (int level = 1; level < model.LevelCount; ++level)
        ComArea(model, limits, level, level + 1, columnDone);
    if (progress && done != total) progress(total, total);
}

void CommonArea(HouseModel& model, int levelA, int levelB) {
    const PlanLimits limits = PlanLimit(model);
    for (int i = 1; i <= model.ZoneCount; ++i) {
        for (int j = 1; j <= model.ZoneCount; ++j) {
            if (model.Zones(i).Level != levelA || model.Zones(j).Level != levelB) continue;
            model.CommonFloorArea(i, j) = 0.0;
            model.CommonFloorArea(j, i) = 0.0;
        }
    }
    for (int k = 0; k <= model.ZoneCount; ++k)
        model.CommonFloorArea(0, k) = model.CommonFloorArea(k, 0) = 0.0;
    ComArea(model, limits, levelA, levelB);
}

void ComArea(HouseModel& model, const PlanLimits& limits, int levelA, int levelB,
             const std::function<void()>& columnDone) {
    const long long step = sampleStep(model);
    const double cellSide = static_cast<double>(step) / PixelsPerMetre(model); // m
    const double cellArea = cellSide * cellSide;                               // m2
    const auto [firstX, lastX] = sampleRange(step, limits.ZoneMin(0).X, limits.ZoneMax(0).X);
    const auto [firstY, lastY] = sampleRange(step, limits.ZoneMin(0).Y, limits.ZoneMax(0).Y);

    // The zones that contain the sample point, found once per point; every ordered pair of them
    // gains one cell.  Each entry sums its cells in the order of the sample points.
    std::array<int, kMaxZones> containing{};
    for (long long x = firstX; x <= lastX; ++x) {
        for (long long y = firstY; y <= lastY; ++y) {
            const TPlanPoint p{static_cast<std::int32_t>(x * step), static_cast<std::int32_t>(y * step)};
            int count = 0;
            for (int z = 1; z <= model.ZoneCount; ++z) {
                if (onEither(model, z, levelA, levelB) && inBox(limits, z, p) && PointInRegion(model, p, z))
                    containing[static_cast<std::size_t>(count++)] = z;
            }
            for (int a = 0; a < count; ++a)
                for (int b = 0; b < count; ++b)
                    if (a != b)
                        model.CommonFloorArea(containing[static_cast<std::size_t>(a)],
                                              containing[static_cast<std::size_t>(b)]) += cellArea;
        }
        if (columnDone) columnDone();
    }
    for (int i = 1; i <= model.ZoneCount; ++i) {
        for (int j = 1; j <= model.ZoneCount; ++j) {
            if (i == j || !onEither(model, i, levelA, levelB) || !onEither(model, j, levelA, levelB))
                continue;
            double& entry = model.CommonFloorArea(i, j);
            entry = static_cast<double>(nearest(entry * 10.0)) / 10.0;
        }
    }
}

} // namespace pelmora
