// @file The clock and the statistic the Wine benchmarks share.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace glyphora::bench {

inline double microsecondsNow() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER counter{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    // The counter becomes a double before it is scaled, so the multiplication cannot overflow 64
    // bits and fractions of a microsecond survive.
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy, leaving the caller's samples in run order. Needs at least one sample; four
// give the mean of sorted positions 1 and 2.
inline double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

} // namespace glyphora::bench
