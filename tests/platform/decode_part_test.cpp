// A part of a picture: only its top left part is kept, with the pixels the whole picture has
// there, and a decode can be stopped between its rows or scans.

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/decode/picture_decoder.h"
#include "platform/kit.h"

namespace {

using fixtures::Bytes;

// Builds small pictures of noise as PNG, JPEG and GIF, writes each to a temporary file, reads the
// bytes back and decodes them from memory. The six cases of one table run through the same three
// tests, which differ only in the DecodeRequest they give: size limits below the picture, limits
// above it, or a question that cancels. The uncut decode serves as the reference for the cut one,
// so lossy JPEG pixels need no known values. The last test works on a file path instead and shows
// that a cut file still yields its upper rows.
constexpr int picture_width = 40;
constexpr int picture_height = 30;
// Each limit is one more than a multiple of 8 (17 = 2 * 8 + 1, 9 = 8 + 1), so the cut falls inside
// a JPEG block and inside an interlacing tile rather than on their edges.
constexpr int part_width = 17;
constexpr int part_height = 9;

// Different colours at every pixel, from a fixed seed.
Bytes noise(std::size_t count) {
    Bytes bytes;
    uint32_t seed = 99;
    for (std::size_t at = 0; at < count; ++at) {
        // The product wraps modulo 2^32, which unsigned arithmetic allows, so each run gives the
        // same bytes. The byte is taken from bits 16 to 23 because the low bits of such a
        // generator repeat after a short cycle. From seed 99 the first step gives 1873839200, and
        // so the byte 176.
        seed = seed * 1103515245 + 12345;
        bytes.push_back(static_cast<uint8_t>(seed >> 16));
    }
    return bytes;
}

Bytes png_bytes(bool interlaced) {
    fixtures::PngPicture picture;
    picture.width = picture_width;
    picture.height = picture_height;
    picture.interlaced = interlaced;
    // Three bytes for each of the 40 * 30 pixels, 3600 in all.
    picture.pixels = noise(picture_width * picture_height * 3);
    const std::string path = fixtures::temp_path(interlaced ? "part_interlaced.png" : "part.png");
    fixtures::write_png(path, picture);
    return fixtures::read_bytes(path);
}

Bytes jpeg_bytes(bool progressive) {
    fixtures::JpegPicture picture;
    picture.width = picture_width;
    picture.height = picture_height;
    picture.pixel = {0, 0, 0};
    picture.pixels = noise(picture_width * picture_height * 3);
    picture.progressive = progressive;
    const std::string path = fixtures::temp_path(progressive ? "part_progressive.jpg" : "part.jpg");
    fixtures::write_jpeg(path, picture);
    return fixtures::read_bytes(path);
}

// The noise bytes serve as palette indexes here, one byte a pixel. The palette therefore needs all
// 256 entries, or some indexes would point past its end.
Bytes gif_bytes(bool interlaced) {
    fixtures::GifPicture picture;
    picture.width = picture_width;
    picture.height = picture_height;
    for (int index = 0; index < 256; ++index) {
        // Red equals the index, so no two entries share a colour and a wrong index shows in the
        // pixels. The cast wraps blue modulo 256: index 37 gives 37, 218 and 259 - 256 = 3.
        picture.colours.push_back({static_cast<GifByteType>(index), static_cast<GifByteType>(255 - index),
                                   static_cast<GifByteType>(index * 7)});
    }
    picture.frame.width = picture_width;
    picture.frame.height = picture_height;
    picture.frame.interlaced = interlaced;
    picture.frame.indexes = noise(picture_width * picture_height);
    const std::string path = fixtures::temp_path(interlaced ? "part_interlaced.gif" : "part.gif");
    fixtures::write_gif(path, picture);
    return fixtures::read_bytes(path);
}

// The bytes come from a function, so the picture files are written when a test runs and not while
// the static table is built.
struct PartCase {
    const char* name;
    const PictureFormat* format;
    std::function<Bytes()> bytes;
};

// The interlaced and progressive rows matter because those files spread the picture over several
// passes, so the top rows are not complete once the first nine have arrived.
const PartCase part_cases[] = {
    {"png", &png_format, [] { return png_bytes(false); }},
    {"interlaced_png", &png_format, [] { return png_bytes(true); }},
    {"jpeg", &jpeg_format, [] { return jpeg_bytes(false); }},
    {"progressive_jpeg", &jpeg_format, [] { return jpeg_bytes(true); }},
    {"gif", &gif_format, [] { return gif_bytes(false); }},
    {"interlaced_gif", &gif_format, [] { return gif_bytes(true); }},
};

DecodedPicture decode(const PictureFormat& format, const Bytes& bytes, const DecodeRequest& request) {
    // A new input for each call lets a test decode the same bytes twice, both times from the first
    // byte.
    BytesInput input({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return format.decode(input, request);
}

class PicturePart : public ::testing::TestWithParam<PartCase> {};

TEST_P(PicturePart, KeepsTheTopLeftPartWithThePixelsOfTheWhole) {
    const Bytes bytes = GetParam().bytes();
    DecodeRequest request;
    // The request still has its defaults here. The limits must be set after this decode, or the
    // reference would be cut as well.
    const DecodedPicture whole = decode(*GetParam().format, bytes, request);
    ASSERT_NE(whole.image, nullptr) << whole.failure.text;
    request.largest_width = part_width;
    request.largest_height = part_height;
    const DecodedPicture part = decode(*GetParam().format, bytes, request);
    ASSERT_NE(part.image, nullptr) << part.failure.text;
    ASSERT_EQ(part.image->width, part_width);
    ASSERT_EQ(part.image->height, part_height);
    for (int y = 0; y < part_height; ++y) {
        for (int x = 0; x < part_width; ++x) {
            // ASSERT stops at the first differing pixel, where EXPECT could report up to 17 * 9 =
            // 153 of them.
            ASSERT_EQ(fixtures::word_at(*part.image, x, y), fixtures::word_at(*whole.image, x, y))
                << x << ", " << y;
        }
    }
}

TEST_P(PicturePart, APartLargerThanThePictureIsTheWholePicture) {
    const Bytes bytes = GetParam().bytes();
    DecodeRequest request;
    // The limits are upper bounds, not a size to reach: 80 x 60 must neither stretch nor pad the
    // 40 x 30 picture.
    request.largest_width = picture_width * 2;
    request.largest_height = picture_height * 2;
    const DecodedPicture part = decode(*GetParam().format, bytes, request);
    ASSERT_NE(part.image, nullptr) << part.failure.text;
    EXPECT_EQ(part.image->width, picture_width);
    EXPECT_EQ(part.image->height, picture_height);
}

TEST_P(PicturePart, ADecodeStopsWhenItIsCancelled) {
    const Bytes bytes = GetParam().bytes();
    // With 0 the first question already cancels. With 3 the first three answers are false and the
    // fourth is true, so the decode stops after it has begun.
    for (const int questions_before_cancel : {0, 3}) {
        int questions = 0;
        DecodeRequest request;
        request.cancelled = [&] { return questions++ >= questions_before_cancel; };
        const DecodedPicture decoded = decode(*GetParam().format, bytes, request);
        EXPECT_EQ(decoded.image, nullptr);
        EXPECT_EQ(decoded.failure.fault, Fault::cancelled);
        EXPECT_EQ(decoded.failure.text, "cancelled");
        // The count includes the question that was answered with true, hence the + 1. A decoder
        // that went on asking after that answer would exceed it.
        EXPECT_LE(questions, questions_before_cancel + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(, PicturePart, ::testing::ValuesIn(part_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A thumbnail cut after the rows it keeps still gives them: the rest of the file is never read.
TEST(ThumbnailPart, ThePartOfAPlainPngIsReadWithoutTheRestOfTheFile) {
    const std::string path = fixtures::temp_path("part_of_cut.png");
    fixtures::PngPicture picture;
    picture.width = 600;
    picture.height = 600;
    // Noise hardly compresses, so the file's length grows almost evenly with its rows. Losing the
    // last tenth then leaves roughly 540 of the 600 rows, well beyond the 344 asked for below.
    picture.pixels = noise(600 * 600 * 3);
    fixtures::write_png(path, picture);
    Bytes bytes = fixtures::read_bytes(path);
    bytes.resize(bytes.size() * 9 / 10);
    fixtures::write_bytes(path, bytes);
    // The whole load has to fail first, which proves that the cut reached picture data. Its reason
    // is read before the next load is made.
    EXPECT_EQ(load_png(path, 0, pixel_format_8888), nullptr);
    EXPECT_EQ(image_load_failure(), "truncated");
    const ImageHandle part = load_png_part(path, 0, pixel_format_8888, 470, 344);
    ASSERT_NE(part, nullptr) << image_load_failure();
    EXPECT_EQ(part->width, 470);
    EXPECT_EQ(part->height, 344);
}

}  // namespace
