#pragma once

#include <cstddef>
#include <deque>

#include "player/text_line.h"

// Draws the lines before `end` as the text box stacks them in the current font: the last of
// them at the bottom of the screen, older ones above, as many as fit.
void drawTextLines(const std::deque<TextLine>& lines, size_t end);
