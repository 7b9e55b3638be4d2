// JPEG decoding: the colour spaces and codings libjpeg-turbo reads, to the colour written.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/kit.h"

namespace {

using fixtures::JpegPicture;

struct JpegCase {
    const char* name;
    JpegPicture picture;
    uint32_t expected;  // a8r8g8b8, within a step or two of JPEG's rounding
};

JpegPicture jpeg(J_COLOR_SPACE space, fixtures::Bytes pixel, bool progressive = false,
                 bool arithmetic = false) {
    JpegPicture picture;
    picture.colour_space = space;
    picture.pixel = std::move(pixel);
    picture.progressive = progressive;
    picture.arithmetic = arithmetic;
    return picture;
}

// libjpeg marks its CMYK files as Adobe's, whose inks are stored inverted: 255 is no ink.
const JpegCase jpeg_cases[] = {
    {"baseline_rgb", jpeg(JCS_RGB, {200, 100, 50}), fixtures::opaque(200, 100, 50)},
    {"grey", jpeg(JCS_GRAYSCALE, {90}), fixtures::opaque(90, 90, 90)},
    {"progressive", jpeg(JCS_RGB, {20, 220, 120}, true), fixtures::opaque(20, 220, 120)},
    {"arithmetic", jpeg(JCS_RGB, {20, 40, 240}, false, true), fixtures::opaque(20, 40, 240)},
    {"adobe_cmyk_cyan_ink", jpeg(JCS_CMYK, {0, 255, 255, 255}), fixtures::opaque(0, 255, 255)},
    {"adobe_cmyk_half_black", jpeg(JCS_CMYK, {255, 255, 255, 128}), fixtures::opaque(128, 128, 128)},
};

class JpegColourSpaces : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegColourSpaces, DecodeToTheWrittenColour) {
    const JpegCase& test = GetParam();
    const std::string path = fixtures::temp_path(std::string(test.name) + ".jpg");
    fixtures::write_jpeg(path, test.picture);
    const ImageHandle image = load_image(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, test.picture.width);
    ASSERT_EQ(image->height, test.picture.height);
    const uint32_t pixel = fixtures::word_at(*image, 5, 7);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    for (const int shift : {16, 8, 0}) {
        EXPECT_LE(std::abs(int(pixel >> shift & 0xFF) - int(test.expected >> shift & 0xFF)), 2)
            << std::hex << pixel << " for " << test.expected;
    }
}

INSTANTIATE_TEST_SUITE_P(, JpegColourSpaces, ::testing::ValuesIn(jpeg_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegDecoding, AcceptsTheLongExtensionInAnyCase) {
    const std::string path = fixtures::temp_path("long_extension.JPEG");
    fixtures::write_jpeg(path, jpeg(JCS_RGB, {1, 2, 3}));
    EXPECT_NE(load_image(path, 0, pixel_format_5650), nullptr);
}

}  // namespace
