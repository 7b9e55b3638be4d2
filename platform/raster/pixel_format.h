#pragma once
// The kit's pixel formats as stored here, and the conversion of 8-bit RGBA rows into them.
//   5:6:5     PIXMAN_r5g6b5; alpha is dropped.
//   5:5:5:1   PIXMAN_a8r8g8b8 holding only what 5:5:5:1 can hold: colour channels of 5 bits
//             expanded back to 8, alpha 0 or 255, colour zero where transparent.
//   8:8:8:8   PIXMAN_a8r8g8b8, premultiplied.

#include <cstdint>

#include <pixman.h>

struct Image;

bool is_pixel_format(int format);
// The pixman format an image of the kit's format is stored in (8:8:8:8 for an unknown one).
pixman_format_code_t storage_format(int format);

// A channel times its alpha, both 0 to 255, rounded to the nearest: the one premultiplication
// of the kit, for pictures, rectangles and text alike.
uint32_t premultiply(uint8_t channel, uint8_t alpha);
// A 0xAABBGGRR colour as pixman takes a solid colour: premultiplied, 16 bits a channel.
pixman_color_t premultiplied_colour(uint32_t colour);

// Writes row y of the image from width straight (not premultiplied) RGBA pixels, 4 bytes each.
void store_rgba_row(Image& image, int y, const uint8_t* rgba);
// Turns premultiplied a8r8g8b8 pixels into straight RGBA, 4 bytes each.
void unpremultiply_row(const uint32_t* argb, int width, uint8_t* rgba);
// A 5:6:5 pixel as 0x00RRGGBB, each channel widened by repeating its top bits so that white
// stays 255: the one widening behind both screenshots and the window.
uint32_t widen_5650(uint16_t pixel);
