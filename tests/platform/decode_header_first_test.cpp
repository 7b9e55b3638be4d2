// The decoders check a file's signature and the size its header claims from its first bytes:
// refusing a file costs its header, not its size, however large the file behind it.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/decode/picture_decoder.h"
#include "platform/kit.h"

namespace {

using fixtures::Bytes;

// A file of `start` and then zeros up to its size, made as it is read, that counts what the
// decoder takes of it.
class GiantInput final : public PictureInput {
public:
    GiantInput(Bytes start, uint64_t size) : start(std::move(start)), size(size) {}

    uint64_t taken = 0;

private:
    std::size_t readSome(void* data, std::size_t count) override {
        const auto given = static_cast<std::size_t>(std::min<uint64_t>(count, size - taken));
        auto* out = static_cast<uint8_t*>(data);
        for (std::size_t at = 0; at < given; ++at) {
            out[at] = taken + at < start.size() ? start[static_cast<std::size_t>(taken + at)] : 0;
        }
        taken += given;
        return given;
    }
    uint64_t skipSome(uint64_t count) override {
        const uint64_t passed = std::min(count, size - taken);
        taken += passed;
        return passed;
    }

    Bytes start;
    uint64_t size;
};

Bytes text_bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A JPEG whose frame header claims width x height.
Bytes jpeg_claiming(uint16_t width, uint16_t height) {
    const std::string path = fixtures::temp_path("header_first.jpg");
    fixtures::JpegPicture picture;
    picture.pixel = {10, 20, 30};
    fixtures::write_jpeg(path, picture);
    Bytes bytes = fixtures::read_bytes(path);
    for (std::size_t at = 0; at + 8 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC0) {
            bytes[at + 5] = static_cast<uint8_t>(height >> 8);
            bytes[at + 6] = static_cast<uint8_t>(height);
            bytes[at + 7] = static_cast<uint8_t>(width >> 8);
            bytes[at + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    bytes.resize(bytes.size() - 2);
    return bytes;
}

// A GIF's signature and logical screen, without a colour table.
Bytes gif_claiming(uint16_t width, uint16_t height) {
    Bytes bytes = text_bytes("GIF89a");
    bytes.insert(bytes.end(), {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                               static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 0, 0, 0});
    return bytes;
}

struct GiantCase {
    const char* name;
    const PictureFormat* format;
    Bytes (*start)();
    Fault fault;
};

constexpr uint64_t giant = uint64_t{255} << 20;
// libjpeg's source reads a buffer at a time; the others read no more than they parse.
constexpr uint64_t header_cost = 64 * 1024;

const GiantCase giant_cases[] = {
    {"png_over_the_limits", &png_format, [] { return fixtures::png_claiming(9000, 10); },
     Fault::overPictureLimits},
    {"png_signature_only", &png_format, [] { return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; },
     Fault::broken},
    {"gif_named_png", &png_format, [] { return gif_claiming(100, 75); }, Fault::notItsFormat},
    {"jpeg_over_the_limits", &jpeg_format, [] { return jpeg_claiming(9000, 10); }, Fault::overPictureLimits},
    {"png_named_jpeg", &jpeg_format, [] { return fixtures::png_claiming(10, 10); }, Fault::notItsFormat},
    {"gif_over_the_limits", &gif_format, [] { return gif_claiming(9000, 10); }, Fault::overPictureLimits},
    {"jpeg_named_gif", &gif_format, [] { return jpeg_claiming(10, 10); }, Fault::notItsFormat},
};

class GiantFile : public ::testing::TestWithParam<GiantCase> {};

TEST_P(GiantFile, IsRefusedFromItsHeaderUnreadPastIt) {
    const GiantCase& test = GetParam();
    GiantInput decoded(test.start(), giant);
    const DecodedPicture picture = test.format->decode(decoded, DecodeRequest{});
    EXPECT_EQ(picture.image, nullptr);
    EXPECT_EQ(picture.failure.fault, test.fault) << picture.failure.text;
    EXPECT_LE(decoded.taken, header_cost);
    GiantInput sized(test.start(), giant);
    const PictureSize size = test.format->read_size(sized);
    EXPECT_EQ(size.failure.fault, test.fault) << size.failure.text;
    EXPECT_LE(sized.taken, header_cost);
}

INSTANTIATE_TEST_SUITE_P(, GiantFile, ::testing::ValuesIn(giant_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checker asks the decoders' own signature tests what a file's bytes are.
TEST(PictureSignatures, AreTheDecodersOwn) {
    const auto starts = [](const std::string& text, const PictureFormat& format) {
        return format.has_signature(
            std::string_view(text).substr(0, std::min(text.size(), format.signature_size)));
    };
    EXPECT_TRUE(starts("GIF87a", gif_format));
    EXPECT_TRUE(starts("GIF89a", gif_format));
    EXPECT_FALSE(starts("GIF8xa", gif_format));
    EXPECT_TRUE(starts("\x89PNG\r\n\x1a\n", png_format));
    EXPECT_FALSE(starts("\x89PNG\r\n\x1a", png_format));
    EXPECT_TRUE(starts("\xFF\xD8", jpeg_format));
    EXPECT_FALSE(starts("\xFF\xD9", jpeg_format));
}

}  // namespace
