#pragma once
// The counters every timed figure of bench/run reports: the mean and the worst of the measured
// times, the mean of the reference's, and how many times faster the figure is.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/reader_backend.h"

namespace bench {

inline void reportAgainstReference(benchmark::State& state, const std::vector<double>& milliseconds,
                                   const std::vector<double>& referenceMilliseconds) {
    state.counters["value_ms"] = mean(milliseconds);
    state.counters["worst_ms"] = largest(milliseconds);
    state.counters["reference_ms"] = mean(referenceMilliseconds);
    state.counters["ratio"] = mean(referenceMilliseconds) / mean(milliseconds);
}

}  // namespace bench
