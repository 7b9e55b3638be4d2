/*
 * Compares widenPixel, which gives the window's colours, with what the screenshot writer stores
 * and libpng reads back, over all 16-bit pixel values. A second test pins the end points as plain
 * numbers, independent of the writer.
 */
#include "platform/sdl/frame_colours.h"

#include <vector>

#include <png.h>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/decode/png_writer.h"

namespace {

// Every one of the 65536 5:6:5 colours, written by the screenshot writer and read back, is
// the colour the window shows for it.
TEST(FrameColours, TheWindowShowsEveryColourAsTheScreenshotHoldsIt) {
    constexpr int width = 256;
    constexpr int height = 256;
    std::vector<uint16_t> pixels(width * height);
    for (size_t index = 0; index < pixels.size(); ++index) {
        // 256 x 256 pixels give each value one place, its own index: the pixel at x 3, y 2 holds 2
        // * 256 + 3 = 515.
        pixels[index] = static_cast<uint16_t>(index);
    }
    const std::string path = fixtures::temp_path("frame-colours.png");
    ASSERT_TRUE(write_png_file(path, pixels.data(), width, height));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set after the header is read, because that call fills in the file's own format; libpng then
    // converts to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));

    long differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(y) * width + x;
            const uint8_t* saved = &rgb[index * 3];
            uint32_t savedColour = static_cast<uint32_t>(saved[0]) << 16 | saved[1] << 8 | saved[2];
            // Counted rather than expected one by one, so a wrong formula gives one failure
            // instead of thousands.
            differing += widenPixel(pixels[index]) != savedColour;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Full channels must reach 255. Shifting alone would stop at 31 * 8 = 248 for red and blue and 63
// * 4 = 252 for green.
TEST(FrameColours, BlackAndWhiteAndEachPrimaryAreFull) {
    EXPECT_EQ(widenPixel(0x0000), 0x000000u);
    EXPECT_EQ(widenPixel(0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(widenPixel(0xF800), 0xFF0000u);
    EXPECT_EQ(widenPixel(0x07E0), 0x00FF00u);
    EXPECT_EQ(widenPixel(0x001F), 0x0000FFu);
}

}  // namespace
