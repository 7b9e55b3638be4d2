// A 5:5:5:1 picture drawn onto the screen: every opaque pixel replaces the screen's, every
// transparent one leaves it, wherever the picture lies.

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/screen.h"

namespace {

constexpr int picture_width = 61;
constexpr int picture_height = 37;

// Straight RGBA noise with alpha anywhere from 0 to 255.
std::vector<uint8_t> noise(int count, unsigned seed) {
    std::srand(seed);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * 4);
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(std::rand());
    }
    return bytes;
}

// A straight RGBA pixel blended onto a 5:6:5 one as 5:5:5:1 holds it: transparent below alpha
// 128, otherwise its channels cut to 5 bits (and green widened back to 6).
uint16_t blended(const uint8_t* rgba, uint16_t under) {
    if (rgba[3] < 128) {
        return under;
    }
    const auto five = [](uint8_t value) { return static_cast<uint32_t>(value >> 3); };
    const uint32_t green = five(rgba[1]) << 1 | five(rgba[1]) >> 4;
    return static_cast<uint16_t>(five(rgba[0]) << 11 | green << 5 | five(rgba[2]));
}

struct Placement {
    const char* name;
    int x;
    int y;
};

const Placement placements[] = {
    {"inside", 100, 50},
    {"past_the_top_left", -20, -9},
    {"past_the_bottom_right", 450, 250},
    {"wholly_outside", 500, 10},
};

class OneBitAlphaDrawing : public ::testing::TestWithParam<Placement> {};

TEST_P(OneBitAlphaDrawing, CopiesOpaquePixelsAndKeepsTheScreenUnderTransparentOnes) {
    const std::vector<uint8_t> rgba = noise(picture_width * picture_height, 11);
    ImageHandle picture(new Image(picture_width, picture_height, pixel_format_5551));
    for (int y = 0; y < picture_height; ++y) {
        store_rgba_row(*picture, y, rgba.data() + static_cast<std::size_t>(y) * picture_width * 4);
    }
    picture->x = GetParam().x;
    picture->y = GetParam().y;

    // A screen of noise, so that a pixel left alone is told from any colour written.
    uint16_t* screen = screen_back_pixels();
    std::srand(5);
    for (int index = 0; index < screen_width * screen_height; ++index) {
        screen[index] = static_cast<uint16_t>(std::rand());
    }
    const std::vector<uint16_t> before(screen, screen + screen_width * screen_height);

    // Twice: the second draw uses what the first kept.
    for (int pass = 0; pass < 2; ++pass) {
        std::copy(before.begin(), before.end(), screen);
        draw_image(picture.get());
        int wrong = 0;
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                const uint16_t under = before[static_cast<std::size_t>(y) * screen_width + x];
                const int px = x - picture->x;
                const int py = y - picture->y;
                const bool covered = px >= 0 && py >= 0 && px < picture_width && py < picture_height;
                const uint16_t expected =
                    covered ? blended(rgba.data() + (static_cast<std::size_t>(py) * picture_width + px) * 4,
                                      under)
                            : under;
                wrong += screen_pixel(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(, OneBitAlphaDrawing, ::testing::ValuesIn(placements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
