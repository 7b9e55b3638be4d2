#pragma once
// Frames of a screen drawn through the kit as the frame loop draws them, timed.

#include <benchmark/benchmark.h>

class State;

namespace bench {

// The seconds from the start of the frame's drawing to its end: the clear and the screen's draw.
double secondsToDraw(State& screen);
// Each iteration draws a frame of the measured screen, then one of the reference; the
// iteration's time is the measured frame's, and the counters value_ms, reference_ms and ratio
// give the two means and their ratio.
void measureFramesAgainst(benchmark::State& state, State& measured, State& reference);

}  // namespace bench
