// The cost of one frame of a heavy play screen drawn through the kit (a background, four large
// foregrounds with alpha, a text box full of lines), against a plain per-pixel blend of the
// same layers onto a 5:6:5 screen written here.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"

namespace {

constexpr int foreground_width = 200;
constexpr int foreground_height = 252;
constexpr int text_lines = 16;
constexpr int line_height = 16;
// The text box starts at 10, 11 and is 460 wide and 16 * 16 = 256 high, so it ends at 470, 267.
// blendByHand does not clip it, so a larger box must still fit the screen.
constexpr int text_width = 460;

// The formats the callers pass are tied to blendByHand, which reads the background with row16 and
// the foregrounds with row32: check one when changing the other.
ImageHandle noisyImage(int width, int height, int format, uint32_t seed) {
    const std::vector<uint8_t> rgba = bench::noisyPixels(width, height, true, seed);
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    for (int y = 0; y < height; ++y) {
        store_rgba_row(*image, y, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    }
    return image;
}

struct Scene {
    Scene() : background(noisyImage(screen_width, screen_height, pixel_format_5650, 1)) {
        for (int index = 0; index < 4; ++index) {
            ImageHandle foreground =
                noisyImage(foreground_width, foreground_height, pixel_format_5551, index + 2);
            // Each figure overlaps the one before by half, 100 of its 200 columns. Their order
            // here is the order in which both ways of drawing lay them.
            foreground->x = index * 100;
            foreground->y = screen_height - foreground_height;
            foregrounds.push_back(std::move(foreground));
        }
        for (int line = 0; line < text_lines; ++line) {
            text.push_back("Line " + std::to_string(line) +
                           ": the rain had been falling since dawn, soft and steady.");
        }
    }

    ImageHandle background;
    std::vector<ImageHandle> foregrounds;
    std::vector<std::string> text;
};

// Lays the layers from back to front between start_drawing and end_drawing, in the same order as
// blendByHand, so that the two times compare.
void drawThroughKit(const Scene& scene) {
    start_drawing();
    clear_screen(0xff000080);
    draw_image(scene.background.get());
    for (const ImageHandle& foreground : scene.foregrounds) {
        draw_image(foreground.get());
    }
    for (int line = 0; line < text_lines; ++line) {
        draw_text(10, 11 + line * line_height, scene.text[static_cast<std::size_t>(line)]);
    }
    end_drawing();
}

// Widens each channel of the 5:6:5 pixel to 0-255, mixes it by alpha and cuts it back. In 0x8000
// red is 16, or 131 widened; white at alpha 128 gives (255 * 128 + 131 * 127) / 255 = 193, stored
// as 24. Alpha 0 returns the pixel unchanged, as the widened values cut back to the bits they came
// from.
uint16_t blend565(uint16_t under, uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    const uint32_t red = (under >> 11) * 255 / 31;
    const uint32_t green = (under >> 5 & 63) * 255 / 63;
    const uint32_t blue = (under & 31) * 255 / 31;
    const uint32_t r = ((argb >> 16 & 255) * alpha + red * (255 - alpha)) / 255;
    const uint32_t g = ((argb >> 8 & 255) * alpha + green * (255 - alpha)) / 255;
    const uint32_t b = ((argb & 255) * alpha + blue * (255 - alpha)) / 255;
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// The reference: every layer blended pixel by pixel; the text box as a coverage layer of the
// same area in white.
void blendByHand(const Scene& scene, std::vector<uint16_t>& screen, const std::vector<uint8_t>& textCover) {
    // The background then covers this fill completely; it is the counterpart of the clear in
    // drawThroughKit.
    std::fill(screen.begin(), screen.end(), static_cast<uint16_t>(0x8000));
    const ImagePixels& background = *scene.background->pixels;
    for (int y = 0; y < screen_height; ++y) {
        const uint16_t* row = background.row16(y);
        for (int x = 0; x < screen_width; ++x) {
            screen[static_cast<std::size_t>(y) * screen_width + x] = row[x];
        }
    }
    for (const ImageHandle& foreground : scene.foregrounds) {
        for (int y = 0; y < foreground_height; ++y) {
            const uint32_t* row = foreground->pixels->row32(y);
            // Clips at the right edge: on a screen 480 wide, the figure at x 300 stops after 180
            // of its 200 columns. Without this the rest would land at the start of the next row.
            for (int x = 0; x < foreground_width && foreground->x + x < screen_width; ++x) {
                uint16_t& under =
                    screen[static_cast<std::size_t>(foreground->y + y) * screen_width + foreground->x + x];
                under = blend565(under, row[x]);
            }
        }
    }
    for (int y = 0; y < text_lines * line_height; ++y) {
        for (int x = 0; x < text_width; ++x) {
            uint16_t& under = screen[static_cast<std::size_t>(11 + y) * screen_width + 10 + x];
            // Coverage becomes the alpha of white: 255 gives 0xFFFF and 0 leaves the pixel as it
            // was, yet both go through the whole blend.
            under = blend565(
                under, static_cast<uint32_t>(textCover[static_cast<std::size_t>(y) * text_width + x]) << 24 |
                           0xFFFFFF);
        }
    }
}

void BM_FrameCostHeavyScene(benchmark::State& state) {
    init_kit(0);
    init_graphics(pixel_format_5650, 1);
    init_font_kit(0x8000);
    const FontHandle font = load_font("flash0:/font/ltn8.pgf");
    set_font(font.get());
    const Scene scene;
    std::vector<uint16_t> screen(static_cast<std::size_t>(screen_width) * screen_height);
    const std::vector<uint8_t> rgba = bench::noisyPixels(text_width, text_lines * line_height, true, 9);
    std::vector<uint8_t> textCover(static_cast<std::size_t>(text_width) * text_lines * line_height);
    // Only the red byte of each pixel decides: above 200 the place is fully covered, otherwise not
    // at all.
    for (std::size_t index = 0; index < textCover.size(); ++index) {
        textCover[index] = rgba[index * 4] > 200 ? 255 : 0;
    }

    using Clock = std::chrono::steady_clock;
    double kitSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        drawThroughKit(scene);
        const Clock::time_point drawn = Clock::now();
        blendByHand(scene, screen, textCover);
        benchmark::DoNotOptimize(screen.data());
        const Clock::time_point blended = Clock::now();
        const double kit = std::chrono::duration<double>(drawn - start).count();
        kitSeconds += kit;
        referenceSeconds += std::chrono::duration<double>(blended - drawn).count();
        state.SetIterationTime(kit);
    }
    // The kit was given a bare pointer, so it is taken back before font is destroyed at the end of
    // the function.
    set_font(nullptr);
    const double frames = static_cast<double>(state.iterations());
    state.counters["value_ms"] = kitSeconds * 1000 / frames;
    state.counters["reference_ms"] = referenceSeconds * 1000 / frames;
    // Reference over kit, so a figure above 1 means the kit is the faster of the two.
    state.counters["ratio"] = referenceSeconds / kitSeconds;
}

}  // namespace

BENCHMARK(BM_FrameCostHeavyScene)->UseManualTime()->Unit(benchmark::kMillisecond);
