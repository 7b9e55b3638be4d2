#pragma once
// A line of text rendered once into coverage masks, so that drawing it again takes one
// composite per layer and colour instead of one for every glyph.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/raster/pixman_handle.h"

struct FontFace;

// Glyphs of the line that share no covered pixel, in one a8 mask whose top left corner lies at
// (left, top) from the line's first pen, where the pen's y is the top of the line.
struct LineLayer {
    int left = 0;
    int top = 0;
    PixmanImageHandle mask;
};

// Blending one summed mask is not blending its glyphs one after another where they overlap,
// so a glyph that covers a pixel an earlier glyph covers goes into a later layer than that
// glyph: drawn layer by layer, every pixel takes its glyphs' coverage in the order of the text.
struct RenderedLine {
    int lastPen = 0;  // the pen of the line's last character, from its first
    std::vector<LineLayer> layers;

    // The bytes its masks hold.
    std::size_t bytes() const;
};

// The text rendered into layers from the face's glyphs. Null for a line too long for the
// screen to show all of it (a line height of margin either side), or with glyphs piled so
// deep that layers would cost more than drawing them one by one.
std::unique_ptr<RenderedLine> render_line(FontFace& face, std::string_view text);
