#pragma once
// The headless pad script: a text of steps (wait, press, hold, stick, home), read into the
// pad states that consecutive frames see. Steps keep their frame counts instead of one entry
// per frame, so a long wait costs no memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

// One pad state held for `frames` consecutive frames. A HOME step holds pad_home for one
// frame; the back end ends the run at that frame.
struct PadStep {
    RawPad pad;
    uint64_t frames = 1;
};

struct PadScript {
    std::vector<PadStep> steps;
    // Empty when the whole text was read; otherwise "line N: ..." for the first bad line,
    // and steps is empty.
    std::string error;
};

// Reads a pad script. A pure function of the text: no files, no global state.
PadScript parsePadScript(std::string_view text);
