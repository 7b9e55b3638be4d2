/*
 * Copies frames to the window surface by software. show fetches the surface, blackens it when it
 * is new or resized, has drawFrame write the scaled rows, then sends either the whole window or
 * just the frame's rectangle. The cleared surface and size kept between calls decide which, and
 * forgetBorders resets them to force the whole path.
 */
#include "platform/sdl/window_surface_view.h"

#include <algorithm>
#include <cstring>

#include "platform/kit.h"
#include "platform/sdl/frame_colours.h"

bool WindowSurfaceView::show(SDL_Window* window, const uint16_t* pixels) {
    // Fetched anew for each frame, because SDL owns the surface and a resize makes an older
    // pointer invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return false;
    }
    const FramePlacement placement = placeFrame(surface->w, surface->h);
    const bool freshSurface =
        surface != clearedSurface || surface->w != clearedWidth || surface->h != clearedHeight;
    // Leaving here keeps the cleared surface unrecorded, so the next show still blackens the
    // borders.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    if (freshSurface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    drawFrame(surface, placement, pixels);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (freshSurface) {
        clearedSurface = surface;
        clearedWidth = surface->w;
        clearedHeight = surface->h;
        return SDL_UpdateWindowSurface(window) == 0;
    }
    // The placed frame can reach past a small window, so the rectangle is clipped to the surface
    // before SDL gets it.
    SDL_Rect frame{placement.x, placement.y, placement.width, placement.height};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_IntersectRect(&frame, &whole, &frame);
    return SDL_UpdateWindowSurfaceRects(window, &frame, 1) == 0;
}

// Each frame row is widened and repeated across once, turned into the surface's format once,
// and copied to every surface row it covers. A window smaller than the frame shows its middle.
void WindowSurfaceView::drawFrame(SDL_Surface* surface, const FramePlacement& placement,
                                  const uint16_t* pixels) {
    // The placement's width is a whole multiple of the frame's: 960 across gives a scale of 2.
    const int scale = placement.width / screen_width;
    const int bytesPerPixel = surface->format->BytesPerPixel;
    wideRow.resize(static_cast<std::size_t>(placement.width));
    convertedRow.resize(static_cast<std::size_t>(placement.width) * bytesPerPixel);
    // The part of the placed frame inside the surface, in surface columns and rows.
    const int left = std::max(0, placement.x);
    const int right = std::min(surface->w, placement.x + placement.width);
    const int top = std::max(0, placement.y);
    const int bottom = std::min(surface->h, placement.y + placement.height);
    if (left >= right || top >= bottom) {
        return;
    }
    const std::size_t visibleBytes = static_cast<std::size_t>(right - left) * bytesPerPixel;
    const int rowPitch = placement.width * bytesPerPixel;
    auto* target = static_cast<uint8_t*>(surface->pixels);
    for (int row = 0; row < screen_height; ++row) {
        const int firstLine = std::max(top, placement.y + row * scale);
        const int endLine = std::min(bottom, placement.y + (row + 1) * scale);
        if (firstLine >= endLine) {
            continue;
        }
        const uint16_t* source = pixels + row * screen_width;
        uint32_t* wide = wideRow.data();
        for (int x = 0; x < screen_width; ++x, wide += scale) {
            std::fill(wide, wide + scale, widenPixel(source[x]));
        }
        SDL_ConvertPixels(placement.width, 1, SDL_PIXELFORMAT_XRGB8888, wideRow.data(), placement.width * 4,
                          surface->format->format, convertedRow.data(), rowPitch);
        // The whole row was converted, so columns left of the window are skipped here: with
        // placement.x -40 and 4 bytes per pixel, copying starts 160 bytes in.
        const uint8_t* visible =
            convertedRow.data() + static_cast<std::size_t>(left - placement.x) * bytesPerPixel;
        // Lines are stepped by the surface's pitch, which may exceed the width in bytes because of
        // padding.
        for (int line = firstLine; line < endLine; ++line) {
            std::memcpy(target + static_cast<std::size_t>(line) * surface->pitch +
                            static_cast<std::size_t>(left) * bytesPerPixel,
                        visible, visibleBytes);
        }
    }
}
