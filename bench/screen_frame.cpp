/*
 * Draws two screens in turn within one benchmark loop, timing each frame on the steady clock. The
 * loop adds up both sums of seconds and divides by the iterations only after it ends.
 */
#include "bench/screen_frame.h"

#include <chrono>

#include "core/state.h"
#include "platform/kit.h"

namespace bench {

double secondsToDraw(State& screen) {
    const auto start = std::chrono::steady_clock::now();
    start_drawing();
    clear_screen(0xff000080);
    screen.draw();
    end_drawing();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measureFramesAgainst(benchmark::State& state, State& measured, State& reference) {
    double measuredSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const double frame = secondsToDraw(measured);
        measuredSeconds += frame;
        referenceSeconds += secondsToDraw(reference);
        // The reference's frame stays out of this time, provided the benchmark is registered with
        // UseManualTime.
        state.SetIterationTime(frame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["value_ms"] = measuredSeconds * 1000 / frames;
    state.counters["reference_ms"] = referenceSeconds * 1000 / frames;
    state.counters["ratio"] = measuredSeconds / referenceSeconds;
}

}  // namespace bench
