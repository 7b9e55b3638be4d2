#pragma once
// The bottom layers of a screen, composed once and kept between frames: a frame that draws them
// unchanged copies the kept pixels instead of blending every picture, so it costs the same
// however many pictures are piled. Their drawing calls still reach the trace, one line each.

#include <cstdint>
#include <functional>
#include <vector>

class ComposedPage {
public:
    // Draws onto the screen the layers that drawLayers makes, bottom first, with draw_image and
    // draw_filled_rect alone: composed where they changed since the last draw, else copied as
    // kept. The page is kept only where its first layer covers the whole screen with opaque
    // pixels, so that nothing drawn beneath it can show through.
    void draw(const std::function<void()>& drawLayers);
    // The layers changed: the next draw composes them anew.
    void changed() { kept = false; }

private:
    std::vector<uint16_t> pixels;
    bool kept = false;
};
