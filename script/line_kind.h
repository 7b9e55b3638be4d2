#pragma once

#include <cstdint>

// How a line of the text box is drawn.
enum class LineKind : int32_t {
    Text = 0,
    Gap = 1,           // draws nothing; 3 pixels of space
    Unrecognized = 2,  // drawn like Text
};
