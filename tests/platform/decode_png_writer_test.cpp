// Screenshots: the PNG writer's pixels come back unchanged through load_png.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/decode/png_writer.h"
#include "platform/kit.h"

namespace {

// Gives arrays of 16-bit pixels to write_png_file and reads the files back with load_png, first in
// the same 5650 format and then in 8888 to see how the channels were widened. The remaining tests
// give the writer a path or picture it cannot write and expect false as the answer.
TEST(PngWriter, RoundTripsEvery565ValueThroughLoadPng) {
    constexpr int width = 256;
    constexpr int height = 256;
    // 256 * 256 is 65536, the number of values 16 bits can hold, so filling the array with its own
    // indexes covers each value once.
    std::vector<uint16_t> pixels(width * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint16_t>(i);
    }
    const std::string path = fixtures::temp_path("screenshot.png");
    ASSERT_TRUE(write_png_file(path, pixels.data(), width, height));
    const ImageHandle image = load_png(path, 0, pixel_format_5650);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each mismatch adds 1 to the count, so a broken writer gives one failure with a total
            // instead of thousands of messages. The rows lie one after another without padding.
            wrong += fixtures::pixel565_at(*image, x, y) != pixels[static_cast<std::size_t>(y * width + x)];
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, WidensChannelsSoWhiteStaysWhite) {
    // A channel is widened by repeating its top bits. In 0x8410 red and blue are 16, giving 128 +
    // 4 = 0x84, and green is 32, giving 128 + 2 = 0x82. Plain shifting would turn white's 31 into
    // 248.
    const std::vector<uint16_t> pixels{0xFFFF, 0x0000, 0x8410};
    const std::string path = fixtures::temp_path("widened.png");
    ASSERT_TRUE(write_png_file(path, pixels.data(), 3, 1));
    const ImageHandle image = load_png(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(fixtures::word_at(*image, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(fixtures::word_at(*image, 1, 0), 0xFF000000u);
    EXPECT_EQ(fixtures::word_at(*image, 2, 0), 0xFF848284u);
}

TEST(PngWriter, FailsWithoutCrashing) {
    const std::vector<uint16_t> pixels(4, 0);
    const std::string in_missing_folder = fixtures::temp_path("no_such_folder") + "/shot.png";
    // A folder left by an earlier run would let the write succeed, so it is removed first.
    std::filesystem::remove_all(fixtures::temp_path("no_such_folder"));
    EXPECT_FALSE(write_png_file(in_missing_folder, pixels.data(), 2, 2));
    EXPECT_FALSE(write_png_file(fixtures::temp_path("empty.png"), pixels.data(), 0, 2));
    EXPECT_FALSE(write_png_file(fixtures::temp_path("null.png"), nullptr, 2, 2));
}

// A write that fails once the bytes reach the disk is reported, and the file named stays: a device
// given as the output is not removed.
TEST(PngWriter, AFullDiskIsReportedAndTheFileNamedStays) {
    if (!std::filesystem::is_character_file("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    // A picture of one colour compresses to very little, so a writer that buffers its output may
    // meet the error only when it flushes or closes the file.
    const std::vector<uint16_t> pixels(480 * 272, 0x1234);
    EXPECT_FALSE(write_png_file("/dev/full", pixels.data(), 480, 272));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
