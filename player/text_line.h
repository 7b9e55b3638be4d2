#pragma once

#include <string>

#include "script/line_kind.h"

// One screen line of the text box.
struct TextLine {
    std::string text;
    LineKind kind;
};
