// Text chunks are skipped unread: the kit holds a picture file's bytes once, as the file reader
// read them, and neither a second copy of a chunk nor the length it claims is ever allocated.

#include <string>

#include <gtest/gtest.h>

#include "child_probe.h"
#include "picture_fixtures.h"
#include "platform/kit.h"

namespace {

using fixtures::Bytes;

// Far less than the text the picture below carries.
constexpr long allowed_growth_kilobytes = 8 * 1024;
constexpr uint32_t large_text_bytes = 32'000'000;

// A 2 x 2 picture whose first chunk after IHDR is a tEXt chunk of text_bytes letters.
Bytes png_with_text_chunk(uint32_t text_bytes) {
    const std::string path = fixtures::temp_path("text_chunk.png");
    fixtures::PngPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = Bytes(2 * 2 * 3, 0x80);
    fixtures::write_png(path, picture);
    const Bytes plain = fixtures::read_bytes(path);

    Bytes chunk{'t', 'E', 'X', 't', 'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    chunk.resize(chunk.size() + text_bytes, 'a');
    Bytes bytes(plain.begin(), plain.begin() + 8 + 25);
    fixtures::append_big_endian(bytes, static_cast<uint32_t>(chunk.size() - 4));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    fixtures::append_big_endian(
        bytes, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    bytes.insert(bytes.end(), plain.begin() + 8 + 25, plain.end());
    return bytes;
}

TEST(PngTextChunk, ALargeTextChunkIsSkippedAndThePictureStillLoads) {
    const std::string path = fixtures::temp_path("large_text_chunk.png");
    fixtures::write_bytes(path, png_with_text_chunk(large_text_bytes));
    const probe::Outcome outcome = probe::run_in_child([&] {
        const ImageHandle image = load_image(path, 0, pixel_format_8888);
        return image != nullptr && image->width == 2 && image->height == 2 ? 0 : 1;
    });
    ASSERT_TRUE(outcome.exited) << "the loader ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0) << "the picture did not load";
    EXPECT_LT(outcome.peak_growth_kilobytes, large_text_bytes / 1024 + allowed_growth_kilobytes);
}

// Found by fuzz_png: a 1 x 1 file whose tEXt chunk claims 1.3 GB and ends after a few bytes.
TEST(PngTextChunk, ATextChunkClaimingGigabytesInATinyFileGivesNull) {
    const std::string path =
        std::string(HANASHI_TESTS_DIR) + "/platform/malformed/png/text_chunk_claiming_1_3_gigabytes.png";
    const probe::Outcome outcome =
        probe::run_in_child([&] { return load_image(path, 0, pixel_format_8888) == nullptr ? 0 : 1; });
    ASSERT_TRUE(outcome.exited) << "the loader ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0) << "a picture came from a broken file";
    EXPECT_LT(outcome.peak_growth_kilobytes, allowed_growth_kilobytes);
}

}  // namespace
