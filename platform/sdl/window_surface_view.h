#pragma once
// Shows finished frames on a window's own surface, without a renderer: each pixel repeated by
// the largest whole multiple that fits, centred on black, in whatever pixel format the window
// has. Only the frame's rectangle goes to the display, once the black around it is there.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/sdl/frame_placement.h"

class WindowSurfaceView {
public:
    // Shows the 480 x 272 5:6:5 frame; false with SDL's error when the window has no surface.
    bool show(SDL_Window* window, const uint16_t* pixels);
    // The window's content was lost (another window lay over it): the next show draws the black
    // around the frame again and sends the whole window to the display.
    void forgetBorders() { clearedSurface = nullptr; }

private:
    void drawFrame(SDL_Surface* surface, const FramePlacement& placement, const uint16_t* pixels);

    // The surface and the size the black around the frame was last drawn for; a resize or a
    // switch of full screen gives a new surface of undefined content.
    SDL_Surface* clearedSurface = nullptr;
    int clearedWidth = 0;
    int clearedHeight = 0;
    std::vector<uint32_t> wideRow;      // one frame row widened to 8:8:8 and repeated across
    std::vector<uint8_t> convertedRow;  // that row in the surface's format
};
