/*
 * Converts pixels between straight 8-bit RGBA and the stored formats, and solid colours into
 * pixman's form. Rows go in through store_rgba_row, which picks one per-pixel conversion by the
 * image's format, and premultiplied rows come back out through unpremultiply_row. Both directions
 * round, so a translucent colour may return slightly changed.
 */
#include "platform/raster/pixel_format.h"

#include <algorithm>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"

namespace {

uint16_t to_5650(const uint8_t* rgba) {
    // Keeps the top 5, 6 and 5 bits: (255, 128, 8) becomes 31, 32 and 1, packed as 0xFC01.
    return static_cast<uint16_t>((rgba[0] >> 3) << 11 | (rgba[1] >> 2) << 5 | rgba[2] >> 3);
}

// A channel cut to its top 5 bits, widened again by repeating them as the handheld shows it.
uint32_t through_5_bits(uint8_t channel) {
    // 200 keeps its top bits as 200 and gains 200 >> 5 = 6, giving 206; 255 stays 255 and 0 stays
    // 0.
    return (channel & 0xF8u) | channel >> 5;
}

uint32_t to_5551(const uint8_t* rgba) {
    // Alpha 127 becomes fully transparent and 128 fully opaque. The colour is dropped along with
    // the alpha, as a premultiplied pixel of alpha 0 must have no colour.
    if (rgba[3] < 128) {
        return 0;
    }
    return 0xFF000000u | through_5_bits(rgba[0]) << 16 | through_5_bits(rgba[1]) << 8 |
           through_5_bits(rgba[2]);
}

uint32_t to_8888(const uint8_t* rgba) {
    const uint8_t alpha = rgba[3];
    return static_cast<uint32_t>(alpha) << 24 | premultiply(rgba[0], alpha) << 16 |
           premultiply(rgba[1], alpha) << 8 | premultiply(rgba[2], alpha);
}

uint16_t widen_to_16_bits(uint32_t channel) {
    // Repeats the byte in both halves, so 255 reaches the full 65535 and 128 becomes 0x8080.
    return static_cast<uint16_t>(channel * 0x101);
}

uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    // Alpha must not be 0. The cap matters for a channel larger than its alpha, which would
    // otherwise wrap in the cast. Channel 100 at alpha 128 gives 25564 / 128 = 199.
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

uint32_t premultiply(uint8_t channel, uint8_t alpha) {
    // Adding 127 before dividing rounds to the nearest: 200 at alpha 128 is 25727 / 255 = 100.
    // Alpha 255 leaves the channel unchanged.
    return (static_cast<uint32_t>(channel) * alpha + 127) / 255;
}

pixman_color_t premultiplied_colour(uint32_t colour) {
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    const auto channel = [colour, alpha](int shift) {
        return widen_to_16_bits(premultiply(static_cast<uint8_t>(colour >> shift), alpha));
    };
    return {channel(0), channel(8), channel(16), widen_to_16_bits(alpha)};
}

bool is_pixel_format(int format) {
    return format == pixel_format_5650 || format == pixel_format_5551 || format == pixel_format_8888;
}

pixman_format_code_t storage_format(int format) {
    return format == pixel_format_5650 ? PIXMAN_r5g6b5 : PIXMAN_a8r8g8b8;
}

void store_rgba_row(Image& image, int y, const uint8_t* rgba) {
    ImagePixels& pixels = *image.pixels;
    if (image.format == pixel_format_5650) {
        uint16_t* row = pixels.row16(y);
        for (int x = 0; x < image.width; ++x) {
            row[x] = to_5650(rgba + 4 * x);
        }
        return;
    }
    uint32_t* row = pixels.row32(y);
    // A format that is neither 5:6:5 nor 5:5:5:1 is written as 8:8:8:8, matching the storage that
    // storage_format picks for it.
    const auto convert = image.format == pixel_format_5551 ? to_5551 : to_8888;
    for (int x = 0; x < image.width; ++x) {
        row[x] = convert(rgba + 4 * x);
    }
}

void unpremultiply_row(const uint32_t* argb, int width, uint8_t* rgba) {
    for (int x = 0; x < width; ++x, rgba += 4) {
        const uint32_t pixel = argb[x];
        const uint32_t alpha = pixel >> 24;
        if (alpha == 0) {
            // Nothing of the colour survives at alpha 0, and the division below would be by zero.
            std::fill(rgba, rgba + 4, static_cast<uint8_t>(0));
            continue;
        }
        // Opaque pixels, the most of any picture, hold their channels as they are.
        if (alpha == 255) {
            rgba[0] = static_cast<uint8_t>(pixel >> 16);
            rgba[1] = static_cast<uint8_t>(pixel >> 8);
            rgba[2] = static_cast<uint8_t>(pixel);
            rgba[3] = 255;
            continue;
        }
        rgba[0] = unpremultiply(pixel >> 16 & 0xFF, alpha);
        rgba[1] = unpremultiply(pixel >> 8 & 0xFF, alpha);
        rgba[2] = unpremultiply(pixel & 0xFF, alpha);
        rgba[3] = static_cast<uint8_t>(alpha);
    }
}

uint32_t widen_5650(uint16_t pixel) {
    const uint32_t red = pixel >> 11;
    const uint32_t green = pixel >> 5 & 0x3F;
    const uint32_t blue = pixel & 0x1F;
    // Green has 6 bits and so repeats only its top 2: green 32 becomes 128 | 2 = 130, while red 31
    // becomes 248 | 7 = 255.
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}
