#pragma once
// One frame of a screen drawn through the kit as the frame loop draws it, timed.

class State;

namespace bench {

// The seconds from the start of the frame's drawing to its end: the clear and the screen's draw.
double secondsToDraw(State& screen);

}  // namespace bench
