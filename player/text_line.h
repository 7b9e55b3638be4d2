#pragma once

#include <cstdint>
#include <string>

enum class LineKind : int32_t {
    Text = 0,
    Gap = 1,           // draws nothing; 3 pixels of space
    Unrecognized = 2,  // drawn like Text
};

// One screen line of the text box.
struct TextLine {
    std::string text;
    LineKind kind;
};
