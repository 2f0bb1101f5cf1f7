/*
 * Scales one array of doubles into another, either adding to it or overwriting it, kLanes elements
 * at a time through Lanes values moved with memcpy, then finishing the leftover elements singly.
 */
#include "engine/core/vector_lanes.h"

#include <cstring>

namespace engine {

__attribute__((target_clones("avx2", "default"))) void addScaled(double* __restrict y, double a,
                                                                 const double* x, int n) {
    // Rounds n down to a multiple of kLanes (a power of two): n = 11 gives 8, leaving 3 for the
    // tail loop.
    const int whole = n & ~(kLanes - 1);
    for (int i = 0; i < whole; i += kLanes) {
        Lanes sum, v;
        // memcpy loads from arrays that need not meet the vector type's 32-byte alignment.
        std::memcpy(&sum, y + i, sizeof sum);
        std::memcpy(&v, x + i, sizeof v);
        sum = sum + a * v;
        std::memcpy(y + i, &sum, sizeof sum);
    }
    for (int i = whole; i < n; ++i) y[i] += a * x[i];
}

__attribute__((target_clones("avx2", "default"))) void setScaled(double* __restrict y, double a,
                                                                 const double* x, int n) {
    const int whole = n & ~(kLanes - 1);
    for (int i = 0; i < whole; i += kLanes) {
        Lanes v;
        std::memcpy(&v, x + i, sizeof v);
        v = v * a;
        std::memcpy(y + i, &v, sizeof v);
    }
    for (int i = whole; i < n; ++i) y[i] = x[i] * a;
}

} // namespace engine
