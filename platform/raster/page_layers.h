#pragma once
// The drawing calls of a composed page's layers (platform/raster/composed_page.h): while the page
// draws them, draw_image and draw_filled_rect write their trace lines and hand their layers here
// instead of drawing them, so that the page composes them as a whole.

#include <cstdint>

struct Image;

// A picture at (x0, y0), its position, or where image is null a rectangle of colour over
// [x0, x1) x [y0, y1).
struct PageLayer {
    const Image* image = nullptr;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    uint32_t colour = 0;
};

// Takes the layer for the page being drawn; false where no page is, and the call draws it.
bool take_page_layer(const PageLayer& layer);
// Draws the layer's pixels onto the screen as its drawing call would, without a trace line.
void draw_page_layer(const PageLayer& layer);
