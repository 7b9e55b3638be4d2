// Clearing, rectangles and pictures on the screen being drawn, as screen_pixel reads them.

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/screen.h"

namespace {

// Clears the screen, draws rectangles and pictures on it and compares the 16-bit pixels read back
// with expected values. Colours given to the calls hold alpha in the top byte, then blue, green
// and red, while a screen pixel has red in its top five bits. The drawing buffer and the trace
// stream belong to the kit and outlast a test, so each test clears before it reads pixels, and
// those that trace switch tracing off again. Blends may differ by one step a channel; clipping and
// placement are checked exactly over the whole screen.
constexpr uint32_t opaque_black = 0xFF000000;
constexpr uint32_t opaque_white = 0xFFFFFFFF;
constexpr uint32_t opaque_blue = 0xFFFF0000;
constexpr uint16_t black565 = 0x0000;
constexpr uint16_t red565 = 0xF800;

// Each 5:6:5 channel of the two pixels within one step of the other.
void expect_near_565(uint16_t actual, uint16_t expected) {
    // Channels are compared one by one because the whole numbers can lie far apart: 0x8410 is 16,
    // 32, 16 and 0x7BEF is 15, 31, 15, each one step away, though the values differ by 0x821.
    const auto near = [&](int shift, int mask) {
        return std::abs((actual >> shift & mask) - (expected >> shift & mask)) <= 1;
    };
    EXPECT_TRUE(near(11, 0x1F) && near(5, 0x3F) && near(0, 0x1F))
        << std::hex << "0x" << actual << " is not near 0x" << expected;
}

// An image filled row by row from straight RGBA bytes.
ImageHandle image_of(int width, int height, int format, const std::vector<uint8_t>& rgba) {
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    for (int y = 0; y < height; ++y) {
        // `rgba` must hold width * height * 4 bytes, with no padding between rows; nothing here
        // checks it. Row 2 of a picture 4 wide starts at byte 32.
        store_rgba_row(*image, y, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    }
    return image;
}

TEST(ClearScreen, WritesTheColoursRgbWhateverItsAlpha) {
    // Alpha 0 here and 0x80 below both give the full colour, whereas a rectangle of alpha 0 leaves
    // the screen as it was.
    clear_screen(0x00FF0000);
    EXPECT_EQ(screen_pixel(0, 0), 0x001F);
    EXPECT_EQ(screen_pixel(479, 271), 0x001F);
    clear_screen(0x800000FF);
    EXPECT_EQ(screen_pixel(240, 136), red565);
}

struct BlendCase {
    const char* name;
    uint32_t background;
    uint32_t colour;
    uint16_t expected;
};

// Worked for the first row: alpha 128 of white over black gives about 128 a channel, which is 16
// in five bits and 32 in six, so 0x8410. Half red over blue leaves red 16 and blue 15: 0x800F.
const BlendCase blend_cases[] = {
    {"half_white_over_black", opaque_black, 0x80FFFFFF, 0x8410},
    {"half_black_over_white", opaque_white, 0x80000000, 0x7BEF},
    {"half_red_over_blue", opaque_blue, 0x800000FF, 0x800F},
    {"clear_colour_changes_nothing", opaque_blue, 0x000000FF, 0x001F},
    {"opaque_colour_replaces", opaque_blue, 0xFF00FF00, 0x07E0},
};

class RectBlending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(RectBlending, BlendsByTheColoursAlpha) {
    const BlendCase& test = GetParam();
    clear_screen(test.background);
    draw_filled_rect(100, 100, 110, 110, test.colour);
    expect_near_565(screen_pixel(105, 105), test.expected);
}

INSTANTIATE_TEST_SUITE_P(, RectBlending, ::testing::ValuesIn(blend_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether each screen pixel should be inside the rectangle [x0, x1) x [y0, y1).
void expect_filled_exactly(int x0, int y0, int x1, int y1) {
    // Wrong pixels are counted and reported once, since a check for each of the 130,560 would
    // flood the log. The caller must have cleared to black and filled with red.
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            wrong += screen_pixel(x, y) != (inside ? red565 : black565);
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct RectCase {
    const char* name;
    int x0, y0, x1, y1;
    // The part expected on screen, with the far corner exclusive; four zeros mean that no pixel is
    // filled.
    int visible_x0, visible_y0, visible_x1, visible_y1;
};

// In the row of extreme corners x1 - x0 does not fit an int, so the corners have to be cut to the
// screen before a width is taken from them.
const RectCase rect_cases[] = {
    {"far_corner_exclusive", 10, 10, 20, 15, 10, 10, 20, 15},
    {"cut_at_top_left", -10, -10, 5, 5, 0, 0, 5, 5},
    {"cut_at_bottom_right", 470, 265, 1000, 1000, 470, 265, 480, 272},
    {"extreme_corners_fill_the_screen", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 480, 272},
    {"reversed_corners_draw_nothing", 20, 20, 10, 10, 0, 0, 0, 0},
    {"wholly_off_screen_draws_nothing", 480, 0, 500, 10, 0, 0, 0, 0},
};

class RectClipping : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectClipping, FillsOnlyTheVisiblePart) {
    const RectCase& test = GetParam();
    clear_screen(opaque_black);
    draw_filled_rect(test.x0, test.y0, test.x1, test.y1, 0xFF0000FF);
    expect_filled_exactly(test.visible_x0, test.visible_y0, test.visible_x1, test.visible_y1);
}

INSTANTIATE_TEST_SUITE_P(, RectClipping, ::testing::ValuesIn(rect_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 4 x 3 opaque picture whose every pixel differs.
ImageHandle numbered_picture() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The steps of 64 in red and 96 in green are much coarser than what 5:6:5 drops, so
            // the twelve pixels still differ once stored and a shifted row or column shows.
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(64 * x + 8), static_cast<uint8_t>(96 * y + 4), 200, 255});
        }
    }
    return image_of(4, 3, pixel_format_5650, rgba);
}

struct PlacementCase {
    const char* name;
    int32_t x;
    int32_t y;
};

// At -2, -1 the screen's first pixel shows column 2 of row 1; at 478, 270 only the first two
// columns and rows remain.
const PlacementCase placement_cases[] = {
    {"at_origin", 0, 0},       {"cut_at_left_and_top", -2, -1}, {"cut_at_right_and_bottom", 478, 270},
    {"left_of_screen", -4, 0}, {"below_screen", 0, 272},        {"far_outside", INT32_MIN, INT32_MAX},
};

class ImagePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ImagePlacement, DrawsOnlyWhatFallsOnTheScreen) {
    const ImageHandle picture = numbered_picture();
    picture->x = GetParam().x;
    picture->y = GetParam().y;
    clear_screen(opaque_black);
    draw_image(picture.get());
    // The expected values come from the picture's own stored pixels, so this checks placement and
    // not the conversion to 5:6:5. The stride is in bytes, hence halved to step through 16-bit
    // pixels.
    const uint16_t* pixels = picture->pixels->row16(0);
    const int stride = picture->pixels->stride / 2;
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // Needs 64 bits: with the picture at INT32_MIN, column 0 of the screen is 2147483648
            // columns into it, one more than an int32_t holds.
            const int64_t column = static_cast<int64_t>(x) - picture->x;
            const int64_t row = static_cast<int64_t>(y) - picture->y;
            const bool inside = column >= 0 && column < 4 && row >= 0 && row < 3;
            wrong += screen_pixel(x, y) != (inside ? pixels[row * stride + column] : black565);
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(, ImagePlacement, ::testing::ValuesIn(placement_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawImage, BlendsByThePicturesAlpha) {
    const ImageHandle half_white = image_of(1, 1, pixel_format_8888, {255, 255, 255, 128});
    // The format has one bit of alpha, and 100 of 255 becomes clear, so this picture must leave
    // the grey beneath it unchanged.
    const ImageHandle clear_5551 = image_of(1, 1, pixel_format_5551, {255, 255, 255, 100});
    const ImageHandle half_white_5650 = image_of(1, 1, pixel_format_5650, {255, 255, 255, 128});
    clear_screen(opaque_black);
    draw_image(half_white.get());
    expect_near_565(screen_pixel(0, 0), 0x8410);
    draw_image(clear_5551.get());
    expect_near_565(screen_pixel(0, 0), 0x8410);
    // 5:6:5 stores no alpha: the 128 is lost and the picture replaces the grey with full white.
    draw_image(half_white_5650.get());
    EXPECT_EQ(screen_pixel(0, 0), 0xFFFF);
}

TEST(DrawImage, NullImageDrawsNothingAndTracesNothing) {
    std::ostringstream trace;
    clear_screen(opaque_blue);
    // Set after the clear, whose line would otherwise be in the trace.
    set_trace(&trace);
    draw_image(nullptr);
    set_trace(nullptr);
    EXPECT_EQ(trace.str(), "");
    EXPECT_EQ(screen_pixel(0, 0), 0x001F);
}

TEST(DrawingTrace, WritesOneLinePerCall) {
    const ImageHandle picture = numbered_picture();
    picture->x = -2;
    // Wholly below the screen, yet its line is still expected: the trace records the call as made,
    // with unclipped places and the alpha of each colour.
    picture->y = 300;
    std::ostringstream trace;
    set_trace(&trace);
    clear_screen(0x80FF0000);
    draw_filled_rect(-5, 10, 20, 30, 0x12345678);
    draw_image(picture.get());
    set_trace(nullptr);
    EXPECT_EQ(trace.str(), "clear 0x80ff0000\nrect -5 10 20 30 0x12345678\nimage -2 300 4 3\n");
}

TEST(ScreenBuffers, SwapShowsTheFinishedFrame) {
    clear_screen(0xFF0000FF);
    swap_screen_buffers();
    // Goes to the other buffer after the swap, so the red frame being shown must stay whole while
    // green is drawn.
    clear_screen(0xFF00FF00);
    EXPECT_EQ(displayed_frame()[0], red565);
    EXPECT_EQ(displayed_frame()[screen_width * screen_height - 1], red565);
    EXPECT_EQ(screen_pixel(0, 0), 0x07E0);
    EXPECT_EQ(screen_back_pixels()[0], 0x07E0);
    EXPECT_EQ(screen_front_pixels(), displayed_frame());
}

TEST(ScreenBuffers, PixelsOutsideTheScreenReadAsBlack) {
    // White, so that a read running over into a neighbouring row would not pass for black: in a
    // packed buffer 480, 0 would be the first pixel of row 1.
    clear_screen(opaque_white);
    EXPECT_EQ(screen_pixel(-1, 0), 0);
    EXPECT_EQ(screen_pixel(480, 0), 0);
    EXPECT_EQ(screen_pixel(0, 272), 0);
}

}  // namespace
