// Files a reader can get wrong: each gives a null picture with the reason, leaks nothing and
// prints nothing.

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"

namespace {

using fixtures::Bytes;

// Eight bytes make two opaque RGBA pixels in one row. Each call writes the file again and returns
// its path.
std::string good_png() {
    const std::string path = fixtures::temp_path("good.png");
    fixtures::write_rgba_png(path, {1, 2, 3, 255, 4, 5, 6, 255});
    return path;
}

std::string good_jpeg() {
    const std::string path = fixtures::temp_path("good.jpg");
    fixtures::JpegPicture picture;
    picture.pixel = {10, 20, 30};
    fixtures::write_jpeg(path, picture);
    return path;
}

std::string good_gif() {
    const std::string path = fixtures::temp_path("good.gif");
    fixtures::GifPicture picture;
    picture.width = 4;
    picture.height = 4;
    picture.colours = {{0, 0, 0}, {255, 255, 255}};
    picture.frame.width = 4;
    picture.frame.height = 4;
    // One index for each of the 4 by 4 pixels, all pointing at the second colour, white.
    picture.frame.indexes = Bytes(16, 1);
    fixtures::write_gif(path, picture);
    return path;
}

// A copy of the file under another name, cut to its first `keep` bytes (all of it when negative).
std::string copy_of(const std::string& from, const std::string& name, long keep = -1) {
    Bytes bytes = fixtures::read_bytes(from);
    if (keep >= 0) {
        // keep should not exceed the file's size, because resize would then pad with zeros instead
        // of cutting.
        bytes.resize(static_cast<std::size_t>(keep));
    }
    const std::string path = fixtures::temp_path(name);
    fixtures::write_bytes(path, bytes);
    return path;
}

// Halves round down, so 101 bytes become 50. The cut copy has its own name and the source stays
// whole.
std::string half_of(const std::string& from, const std::string& name) {
    return copy_of(from, name, static_cast<long>(fixtures::read_bytes(from).size() / 2));
}

// The file with its bytes at `offset` replaced by the big-endian or little-endian value.
std::string patched(const std::string& from, const std::string& name, std::size_t offset, Bytes value) {
    Bytes bytes = fixtures::read_bytes(from);
    // Overwrites in place, so the length stays the same. There is no bounds check: offset plus the
    // length of value must lie within the file.
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(offset));
    const std::string path = fixtures::temp_path(name);
    fixtures::write_bytes(path, bytes);
    return path;
}

// A JPEG whose frame header claims the size: the SOF0 marker's height and width fields.
std::string jpeg_claiming(uint16_t width, uint16_t height, const std::string& name) {
    const std::string from = good_jpeg();
    const Bytes bytes = fixtures::read_bytes(from);
    std::size_t marker = 0;
    // Looks for the bytes FF C0 and has no end test, so it relies on the fixture being a baseline
    // JPEG that contains this marker.
    while (!(bytes[marker] == 0xFF && bytes[marker + 1] == 0xC0)) {
        ++marker;
    }
    // After the marker's two bytes come a two-byte length and one byte of precision, which puts
    // the height at offset 5 and the width behind it, both high byte first. A width of 8193 is
    // 0x2001 and is written as 20 01. The compressed data stays that of the small picture, so the
    // claimed size alone must cause the refusal.
    return patched(from, name, marker + 5,
                   {static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                    static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width)});
}

// A GIF whose logical screen claims the size (little-endian, after the 6-byte signature).
std::string gif_claiming(uint16_t width, uint16_t height, const std::string& name) {
    // Width sits at offset 6 and height at 8, low byte first, so 8193 is written as 01 20.
    return patched(good_gif(), name, 6,
                   {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                    static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8)});
}

// Writes a header without a picture behind it, so a huge size costs no disk space and the refusal
// has to come from the header.
std::string png_claiming(uint32_t width, uint32_t height, const std::string& name) {
    const std::string path = fixtures::temp_path(name);
    fixtures::write_bytes(path, fixtures::png_header_only(width, height));
    return path;
}

struct BadFile {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    // Called inside the test, so building the table writes no files.
    std::function<std::string()> make;  // writes the file and gives its path
    const char* failure;                // what image_load_failure says
};

// Groups of causes: missing or empty files, truncated ones, contents that do not match the
// extension, names without a usable extension, and sizes over the limits. The size cases sit close
// to the edges: 8193 is one past the longest side, while 8192 x 4883 keeps both sides within 8192
// but has 40001536 pixels; one row fewer would give 39993344. A size of zero is reported with the
// same words as one that is too large.
const BadFile bad_files[] = {
    {"missing_file", [] { return fixtures::temp_path("no_such_picture.png"); }, "no such file"},
    {"empty_png", [] { return copy_of(good_png(), "empty.png", 0); }, "not a PNG file"},
    {"empty_jpeg", [] { return copy_of(good_jpeg(), "empty.jpg", 0); }, "not a JPEG file"},
    {"empty_gif", [] { return copy_of(good_gif(), "empty.gif", 0); }, "not a GIF file"},
    {"truncated_png", [] { return half_of(good_png(), "truncated.png"); }, "truncated"},
    {"truncated_jpeg", [] { return half_of(good_jpeg(), "truncated.jpg"); }, "truncated"},
    {"truncated_gif", [] { return half_of(good_gif(), "truncated.gif"); }, "truncated"},
    {"jpeg_named_png", [] { return copy_of(good_jpeg(), "jpeg_inside.png"); }, "not a PNG file"},
    {"png_named_jpg", [] { return copy_of(good_png(), "png_inside.jpg"); }, "not a JPEG file"},
    {"png_named_gif", [] { return copy_of(good_png(), "png_inside.gif"); }, "not a GIF file"},
    {"unknown_extension", [] { return copy_of(good_png(), "picture.bmp"); }, "not a .png, .jpg or .gif file"},
    {"png_extension_not_last", [] { return copy_of(good_png(), "picture.png.txt"); },
     "not a .png, .jpg or .gif file"},
    {"no_extension", [] { return copy_of(good_png(), "picture"); }, "not a .png, .jpg or .gif file"},
    {"dot_only_in_folder_name",
     [] {
         // The only dot is in the folder's name, so a search for the extension that ran past the
         // last slash would wrongly find .png here.
         std::filesystem::create_directories(fixtures::temp_path("pictures.png"));
         return copy_of(good_png(), "pictures.png/picture");
     },
     "not a .png, .jpg or .gif file"},
    {"png_100000_square", [] { return png_claiming(100000, 100000, "huge.png"); },
     "100000 x 100000 pixels, over the picture limits"},
    {"png_wider_than_8192", [] { return png_claiming(8193, 1, "wide.png"); },
     "8193 x 1 pixels, over the picture limits"},
    {"png_taller_than_8192", [] { return png_claiming(1, 8193, "tall.png"); },
     "1 x 8193 pixels, over the picture limits"},
    {"png_over_40_million_pixels", [] { return png_claiming(8192, 4883, "large_area.png"); },
     "8192 x 4883 pixels, over the picture limits"},
    {"jpeg_wider_than_8192", [] { return jpeg_claiming(8193, 16, "wide.jpg"); },
     "8193 x 16 pixels, over the picture limits"},
    {"jpeg_over_40_million_pixels", [] { return jpeg_claiming(8000, 8000, "large_area.jpg"); },
     "8000 x 8000 pixels, over the picture limits"},
    {"gif_wider_than_8192", [] { return gif_claiming(8193, 4, "wide.gif"); },
     "8193 x 4 pixels, over the picture limits"},
    {"gif_over_40_million_pixels", [] { return gif_claiming(8000, 8000, "large_area.gif"); },
     "8000 x 8000 pixels, over the picture limits"},
    {"gif_zero_size_screen", [] { return gif_claiming(0, 4, "zero_screen.gif"); },
     "0 x 4 pixels, over the picture limits"},
};

class BadPictureFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPictureFiles, GiveNullQuietlyAndLeakNoImage) {
    // The file is made before the count is taken and the capture begins, so nothing the fixtures
    // do is held against the loader.
    const std::string path = GetParam().make();
    const int images_before = live_image_count();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(load_image(path, 0, pixel_format_8888), nullptr);
    // Read straight after the load, because a later load replaces the reason.
    EXPECT_EQ(image_load_failure(), GetParam().failure);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(live_image_count(), images_before);
}

// The empty prefix leaves the suite's name bare, and the generator ends each test's name with the
// table entry's name instead of an index.
INSTANTIATE_TEST_SUITE_P(, BadPictureFiles, ::testing::ValuesIn(bad_files),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLoading, AFifoOrADeviceIsRefusedWithoutWaitingForIt) {
    const std::string fifo = fixtures::temp_path("waiting.png");
    // mkfifo fails where the path already exists, so a leftover of that name would stop the test
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(load_image(fifo, 0, pixel_format_8888), nullptr);
    EXPECT_EQ(image_load_failure(), "not a regular file");
    int width = 0;
    int height = 0;
    EXPECT_FALSE(read_image_size(fifo, &width, &height));
    // The device has no extension for load_image to go by, so load_png is called directly. Reading
    // /dev/zero never reaches an end, so it must be refused by its file type and not by its
    // contents.
    EXPECT_EQ(load_png("/dev/zero", 0, pixel_format_8888), nullptr);
    EXPECT_EQ(image_load_failure(), "not a regular file");
}

TEST(PictureLoading, AFileOverThePictureFileLimitIsRefusedUnread) {
    KitSettings settings = desktop_kit_settings();
    // Even the shortest PNG is longer than this: its signature takes 8 bytes and its header chunk
    // 25. The other settings keep their desktop values, so this limit alone can cause the refusal.
    settings.largest_picture_file = 16;
    const KitSettingsScope limits(settings);
    EXPECT_EQ(load_image(good_png(), 0, pixel_format_8888), nullptr);
    EXPECT_EQ(image_load_failure(), "larger than 16 bytes");
}

TEST(PictureLoading, ALoadThatGivesAPictureLeavesNoFailure) {
    // Fails on purpose to leave a reason behind, which the successful load after it has to clear.
    EXPECT_EQ(load_image(fixtures::temp_path("absent.png"), 0, pixel_format_8888), nullptr);
    EXPECT_NE(load_image(good_png(), 0, pixel_format_8888), nullptr);
    EXPECT_EQ(image_load_failure(), "");
}

// The counterpart to load_image: load_png goes by the contents, so a PNG named .gif loads and a
// valid JPEG is refused.
TEST(PictureLoading, LoadPngReadsOnlyPngWhateverTheName) {
    EXPECT_NE(load_png(copy_of(good_png(), "png_named.gif"), 0, pixel_format_8888), nullptr);
    EXPECT_EQ(load_png(good_jpeg(), 0, pixel_format_8888), nullptr);
}

TEST(PictureLoading, PicksTheDecoderByExtensionInAnyCase) {
    EXPECT_NE(load_image(copy_of(good_png(), "upper.PNG"), 0, pixel_format_8888), nullptr);
    EXPECT_NE(load_image(copy_of(good_jpeg(), "mixed.JpG"), 0, pixel_format_8888), nullptr);
    EXPECT_NE(load_image(copy_of(good_gif(), "upper.GIF"), 0, pixel_format_8888), nullptr);
}

// The files are good ones, so only the format number can be at fault. Both entry points are tried,
// with numbers above and below the valid ones.
TEST(PictureLoading, UnknownFormatGivesNull) {
    EXPECT_EQ(load_image(good_png(), 0, 2), nullptr);
    EXPECT_EQ(load_png(good_png(), 0, 4), nullptr);
    EXPECT_EQ(load_image(good_jpeg(), 0, -1), nullptr);
}

TEST(PictureLoading, PicturesAtTheSideLimitLoad) {
    const std::string path = fixtures::temp_path("side_limit.png");
    // 32768 bytes are one row of 8192 white pixels, exactly the longest side allowed. Together
    // with the refused 8193 this fixes the limit as inclusive.
    fixtures::write_rgba_png(path, Bytes(8192 * 4, 0xFF));
    const ImageHandle image = load_png(path, 0, pixel_format_5650);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 8192);
}

TEST(PictureLoading, LiveImageCountReturnsToItsStart) {
    const int images_before = live_image_count();
    {
        ImageHandle png = load_image(good_png(), 0, pixel_format_8888);
        ImageHandle jpeg = load_image(good_jpeg(), 0, pixel_format_5551);
        ImageHandle gif = load_image(good_gif(), 0, pixel_format_5650);
        // The scaled copy is an image of its own beside its source, which makes four alive with
        // the three loaded ones.
        ImageHandle scaled = scale_image_copy(png.get(), 0, 30, 30, pixel_format_5551);
        EXPECT_EQ(live_image_count(), images_before + 4);
        // release() gives up ownership first; otherwise the handle would delete the image again at
        // the end of the block. The other three handles free theirs there.
        delete_image(scaled.release());
        EXPECT_EQ(live_image_count(), images_before + 3);
    }
    EXPECT_EQ(live_image_count(), images_before);
    // Deleting null is allowed and must not lower the count.
    delete_image(nullptr);
    EXPECT_EQ(live_image_count(), images_before);
}

}  // namespace
