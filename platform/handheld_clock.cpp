/*
 * Tallies the work of decoding and scaling pictures, and turns a tally into instructions and then
 * seconds on the handheld. addPicture only adds to the sums in a HandheldWork; the other functions
 * read them without changing them, so a tally can be priced at any point. The cost is a weighted
 * sum, with no state kept between calls.
 */
#include "platform/handheld_clock.h"

#include <algorithm>

#include "platform/handheld_clock_figures.h"

namespace {

uint64_t clockPixels(int width, int height) {
    // Each side is clamped before the cast, since a negative int would become a huge unsigned
    // number; widening before the product keeps it from overflowing int.
    return static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0));
}

}  // namespace

void HandheldWork::addPicture(PictureCoding coding, int width, int height, int pixelBits, int shownWidth,
                              int shownHeight) {
    const uint64_t pixels = clockPixels(width, height);
    ++pictures;
    switch (coding) {
        case PictureCoding::png:
            pngPixels += pixels;
            // Multiplying before dividing keeps depths below a byte: 10 x 10 pixels of 4 bits give
            // 400 / 8 = 50 bytes.
            pngSampleBytes += pixels * static_cast<uint64_t>(pixelBits) / 8;
            break;
        case PictureCoding::jpeg:
            jpegPixels += pixels;
            break;
        case PictureCoding::gif:
            gifPixels += pixels;
            break;
    }
    // One differing side is enough: 100 x 50 shown at 200 x 50 adds 5000 pixels read and 10000
    // made, on top of the decoding.
    if (shownWidth != width || shownHeight != height) {
        scaledSourcePixels += pixels;
        scaledPixels += clockPixels(shownWidth, shownHeight);
    }
}

double handheldInstructions(const HandheldWork& work) {
    return clock_instructions_per_command * static_cast<double>(work.commands) +
           clock_instructions_per_text_byte * static_cast<double>(work.textBytes) +
           clock_instructions_per_picture * static_cast<double>(work.pictures) +
           clock_instructions_per_png_pixel * static_cast<double>(work.pngPixels) +
           clock_instructions_per_png_sample_byte * static_cast<double>(work.pngSampleBytes) +
           clock_instructions_per_jpeg_pixel * static_cast<double>(work.jpegPixels) +
           clock_instructions_per_gif_pixel * static_cast<double>(work.gifPixels) +
           clock_instructions_per_scaled_source_pixel * static_cast<double>(work.scaledSourcePixels) +
           clock_instructions_per_scaled_pixel * static_cast<double>(work.scaledPixels);
}

double handheldSeconds(double instructions) {
    return instructions * handheld_cycles_per_instruction / handheld_clock_hz;
}

double handheldSeconds(const HandheldWork& work) {
    return handheldSeconds(handheldInstructions(work));
}

double handheldIdleShare() {
    // With the present figures a reading frame takes 1796106 * 1.5 / 333e6, about 8.1 ms of 16.7,
    // leaving about 0.51; a frame over its time gives 0, not a negative share.
    return std::max(0.0, 1 - handheldSeconds(clock_instructions_per_reading_frame) / handheld_frame_seconds);
}

std::string handheldWorkJson(const HandheldWork& work) {
    return "{\"commands\": " + std::to_string(work.commands) +
           ", \"text_bytes\": " + std::to_string(work.textBytes) +
           ", \"pictures\": " + std::to_string(work.pictures) +
           ", \"png_pixels\": " + std::to_string(work.pngPixels) +
           ", \"png_sample_bytes\": " + std::to_string(work.pngSampleBytes) +
           ", \"jpeg_pixels\": " + std::to_string(work.jpegPixels) +
           ", \"gif_pixels\": " + std::to_string(work.gifPixels) +
           ", \"scaled_source_pixels\": " + std::to_string(work.scaledSourcePixels) +
           ", \"scaled_pixels\": " + std::to_string(work.scaledPixels) + "}";
}
