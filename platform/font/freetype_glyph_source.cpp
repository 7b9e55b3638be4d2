/*
 * Turns single characters of a scalable face into a8 masks placed against the top of a line.
 * open() builds a source, sizes it at scale 1 and hands it out only if that gave a positive line
 * height. setScale() fixes the face's pixel size, lineHeight and baseline together, and render()
 * relies on all of them agreeing. The size is state inside the FreeType face, so a new scale
 * affects later glyphs, while masks already rendered are copies and stay as they were.
 */
#include "platform/font/freetype_glyph_source.h"

#include <cstdint>
#include <cstring>

namespace {

// The largest pixel size tried when fitting a face to a line.
constexpr int largest_fitted_pixel_size = 256;

// FreeType's 26.6 fixed point has 64 units to a pixel, and adding 32 first rounds to the nearest:
// 95 gives 1, 96 gives 2.
int whole_pixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// Copies a rendered FreeType bitmap (grey or one-bit) into an a8 coverage mask.
PixmanImageHandle coverage_mask(const FT_Bitmap& bitmap) {
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    PixmanImageHandle mask(pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, 0));
    if (!mask) {
        return mask;
    }
    auto* coverage = reinterpret_cast<uint8_t*>(pixman_image_get_data(mask.get()));
    // Pixman chose the row length itself and pads rows to whole 32-bit words, so a mask 5 wide has
    // a stride of 8.
    const int stride = pixman_image_get_stride(mask.get());
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = bitmap.buffer + y * bitmap.pitch;
        uint8_t* target = coverage + y * stride;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < width; ++x) {
                // One-bit rows pack eight pixels to a byte, the leftmost in the highest bit: pixel
                // 10 is bit 5 of byte 1.
                target[x] = (source[x / 8] >> (7 - x % 8)) & 1 ? 0xFF : 0x00;
            }
        } else {
            std::memcpy(target, source, width);
        }
    }
    return mask;
}

}  // namespace

std::unique_ptr<FreeTypeGlyphSource> FreeTypeGlyphSource::open(const std::string& path, LineRule rule,
                                                               int measure, int faceIndex) {
    std::unique_ptr<FreeTypeGlyphSource> source(new FreeTypeGlyphSource(path, rule, measure, faceIndex));
    if (!source->face.get() || !FT_IS_SCALABLE(source->face.get())) {
        return nullptr;
    }
    // lineHeight is 0 until this call, so the check below also catches a face that could not be
    // sized.
    source->setScale(1.0f);
    if (source->lineHeight <= 0) {
        return nullptr;
    }
    return source;
}

FreeTypeGlyphSource::FreeTypeGlyphSource(const std::string& path, LineRule rule, int measure, int faceIndex)
    : face(library.get(), path, faceIndex), rule(rule), baseMeasure(measure) {}

bool FreeTypeGlyphSource::sizeTo(int pixels) {
    return FT_Set_Pixel_Sizes(face.get(), 0, pixels) == 0;
}

void FreeTypeGlyphSource::setScale(float size) {
    const int measure = scaled_pixels(baseMeasure, size);
    if (rule == LineRule::faceMetrics) {
        // When sizing fails, lineHeight and baseline keep their earlier values.
        if (sizeTo(measure)) {
            lineHeight = whole_pixels(face.get()->size->metrics.height);
            baseline = whole_pixels(face.get()->size->metrics.ascender);
        }
        return;
    }

    // Line spacing grows with the pixel size, so the first size whose line is too tall
    // ends the search; the one before it is kept.
    int fitted = 1;
    for (int pixels = 1; pixels <= largest_fitted_pixel_size && sizeTo(pixels); ++pixels) {
        if (whole_pixels(face.get()->size->metrics.height) > measure) {
            break;
        }
        fitted = pixels;
    }
    // The search usually ends with the face at the size that was too tall, so the kept size has to
    // be set again.
    sizeTo(fitted);
    lineHeight = measure;
    baseline = measure / 2 + 1;
}

int FreeTypeGlyphSource::charHeight() const {
    return lineHeight;
}

bool FreeTypeGlyphSource::hasGlyph(char32_t character) const {
    return FT_Get_Char_Index(face.get(), character) != 0;
}

// A character the face lacks maps to glyph index 0, the face's own missing-glyph box.
Glyph FreeTypeGlyphSource::render(char32_t character) const {
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face.get(), character);
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face.get()->glyph;
    glyph.advance = whole_pixels(slot->advance.x);
    glyph.left = slot->bitmap_left;
    // bitmap_top counts up from the baseline and top counts down from the line's top: baseline 9
    // and bitmap_top 7 give 2.
    glyph.top = baseline - slot->bitmap_top;
    // A space has an empty bitmap: its mask stays null, but its advance still moves the pen.
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
        glyph.mask = coverage_mask(slot->bitmap);
    }
    return glyph;
}
