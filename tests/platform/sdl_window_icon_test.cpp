/*
 * Loads the built-in window icon and checks its size and its alpha at two points, reading single
 * pixels straight from the surface's memory.
 */
#include "platform/sdl/window_icon.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// The colour word of the icon's pixel at (x, y), as 8-bit channels.
SDL_Color pixelAt(SDL_Surface* icon, int x, int y) {
    // Rows are pitch bytes apart, which can be more than the width times the pixel size.
    const auto* row = static_cast<const uint8_t*>(icon->pixels) + y * icon->pitch;
    uint32_t word = 0;
    memcpy(&word, row + x * icon->format->BytesPerPixel, icon->format->BytesPerPixel);
    SDL_Color colour{};
    SDL_GetRGBA(word, icon->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

TEST(WindowIcon, TheBuiltInIconIsARoundedTileOf64PixelsWithATransparentCorner) {
    SdlSurfaceHandle icon = loadWindowIcon();
    ASSERT_TRUE(icon) << SDL_GetError();
    EXPECT_EQ(icon->w, 64);
    EXPECT_EQ(icon->h, 64);
    // Without an alpha mask SDL_GetRGBA reports every pixel as opaque, so the alpha checks below
    // would mean nothing.
    ASSERT_NE(icon->format->Amask, 0u) << "the icon lost its alpha";
    EXPECT_EQ(pixelAt(icon.get(), 0, 0).a, 0) << "the corner outside the rounded tile";
    EXPECT_EQ(pixelAt(icon.get(), 32, 32).a, 255) << "the middle of the tile";
}

}  // namespace
