// What each pixel format keeps of a decoded RGBA pixel.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/raster/pixel_format.h"

namespace {

struct FormatCase {
    const char* name;
    fixtures::Bytes rgba;
    uint16_t as_5650;
    uint32_t as_5551;  // stored as a8r8g8b8
    uint32_t as_8888;  // premultiplied
};

// Traced by hand, 0x87 is 135 and 135 >> 3 is 16, so 5:6:5 stores 16 and 5:5:5:1 widens it back as
// 16 << 3 | 16 >> 2 = 132, or 0x84. Alpha 128 is the lowest that 5:5:5:1 counts as opaque; from
// 127 down the whole word becomes 0, colour included. In 8888, 200 at alpha 128 is 200 * 128 / 255
// = 100.4, stored as 0x64. The names also become PNG file names and gtest suffixes, so they must
// be unique and made of letters, digits and underscores.
const FormatCase format_cases[] = {
    {"opaque_white", {255, 255, 255, 255}, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    {"low_bits_are_cut_and_top_bits_repeated", {0x87, 0x43, 0x0F, 255}, 0x8201, 0xFF844208, 0xFF87430F},
    {"green_keeps_six_bits_in_5650", {0, 0x0C, 0, 255}, 0x0060, 0xFF000800, 0xFF000C00},
    {"alpha_128_is_opaque_in_5551", {200, 100, 50, 128}, 0xCB26, 0xFFCE6331, 0x80643219},
    {"alpha_127_is_clear_in_5551", {200, 100, 50, 127}, 0xCB26, 0x00000000, 0x7F643219},
    {"clear_pixel_keeps_its_colour_only_in_5650", {255, 0, 0, 0}, 0xF800, 0x00000000, 0x00000000},
};

class PixelFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixelFormats, StoreWhatTheFormatHolds) {
    const FormatCase& test = GetParam();
    const std::string path = fixtures::temp_path(std::string(test.name) + ".png");
    fixtures::write_rgba_png(path, test.rgba);
    const ImageHandle as_5650 = load_png(path, 0, pixel_format_5650);
    const ImageHandle as_5551 = load_png(path, 0, pixel_format_5551);
    const ImageHandle as_8888 = load_png(path, 0, pixel_format_8888);
    // A null handle has to end the test here, because the checks below dereference all three.
    ASSERT_NE(as_5650, nullptr);
    ASSERT_NE(as_5551, nullptr);
    ASSERT_NE(as_8888, nullptr);
    EXPECT_EQ(fixtures::pixel565_at(*as_5650, 0, 0), test.as_5650);
    EXPECT_EQ(fixtures::word_at(*as_5551, 0, 0), test.as_5551);
    EXPECT_EQ(fixtures::word_at(*as_8888, 0, 0), test.as_8888);
}

INSTANTIATE_TEST_SUITE_P(, PixelFormats, ::testing::ValuesIn(format_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows of an odd width are padded to whole words in 5:6:5; the padding must not shift rows.
TEST(PixelFormatRows, OddWidth5650RowsStayInPlace) {
    fixtures::PngPicture picture;
    picture.width = 3;
    picture.height = 2;
    // Three bytes a pixel: red, green, blue, then black, white, black. A row of three 16-bit
    // pixels takes 6 bytes and is padded to 8. If the second row were stored without that gap,
    // reading (0, 1) would find its white pixel instead of the black one, so the two checks on row
    // 1 catch a shift.
    picture.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0};
    const std::string path = fixtures::temp_path("odd_width.png");
    fixtures::write_png(path, picture);
    const ImageHandle image = load_png(path, 0, pixel_format_5650);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(fixtures::pixel565_at(*image, 2, 0), 0x001F);
    EXPECT_EQ(fixtures::pixel565_at(*image, 0, 1), 0x0000);
    EXPECT_EQ(fixtures::pixel565_at(*image, 1, 1), 0xFFFF);
}

struct PremultiplyCase {
    const char* name;
    uint32_t colour;  // 0xAABBGGRR
    pixman_color_t premultiplied;
};

// Multiplying by 257 repeats the byte in both halves: 0x99 becomes 0x9999 and 255 becomes 65535,
// the full 16-bit range. The channel must not exceed 255, or the cast cuts it.
constexpr uint16_t wide(uint32_t channel) {
    return static_cast<uint16_t>(channel * 257);
}

// Rounding happens in 8 bits, before widening: 1 * 128 / 255 = 0.502 gives 1 and then 257, not the
// 129 that 16-bit arithmetic would give. In the other direction 200 * 100 / 255 = 78.4 gives 78.
// The colour word has red in its low byte, so 0xFF336699 means red 0x99 and blue 0x33.
const PremultiplyCase premultiply_cases[] = {
    {"opaque_keeps_its_channels", 0xFF336699, {wide(0x99), wide(0x66), wide(0x33), wide(255)}},
    {"channel_1_at_alpha_128_rounds_up", 0x80000001, {wide(1), 0, 0, wide(128)}},
    {"channel_1_at_alpha_200_rounds_up", 0xC8010000, {0, 0, wide(1), wide(200)}},
    {"channel_255_at_alpha_128", 0x80FF00FF, {wide(128), 0, wide(128), wide(128)}},
    {"fractions_below_a_half_round_down", 0x64C8C8C8, {wide(78), wide(78), wide(78), wide(100)}},
    {"clear_is_all_zero", 0x00FFFFFF, {0, 0, 0, 0}},
};

class PremultipliedColour : public ::testing::TestWithParam<PremultiplyCase> {};

// The one premultiplication behind pictures, rectangles and text: channel times alpha, rounded to
// the nearest, widened to pixman's 16 bits.
TEST_P(PremultipliedColour, RoundsEachChannelTimesItsAlphaToTheNearest) {
    const pixman_color_t colour = premultiplied_colour(GetParam().colour);
    const pixman_color_t& expected = GetParam().premultiplied;
    EXPECT_EQ(colour.red, expected.red);
    EXPECT_EQ(colour.green, expected.green);
    EXPECT_EQ(colour.blue, expected.blue);
    EXPECT_EQ(colour.alpha, expected.alpha);
}

INSTANTIATE_TEST_SUITE_P(, PremultipliedColour, ::testing::ValuesIn(premultiply_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
