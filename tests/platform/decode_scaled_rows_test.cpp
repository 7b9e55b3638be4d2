// A copy scaled as the picture's rows arrive has the bytes of the picture decoded whole and then
// scaled by scale_image_copy, on the picture corpora and the demo novels' art, at several sizes
// and in each pair of formats; a file that cannot be read fails the same way either way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture_corpus.h"
#include "platform/decode/picture_file.h"
#include "platform/kit.h"
#include "platform/raster/image_pixels.h"

namespace {

constexpr int kit_formats[] = {pixel_format_5650, pixel_format_5551, pixel_format_8888};

// Copies smaller than the picture on at least one side, none larger on either.
std::vector<ScaledSize> smaller_sizes(int width, int height) {
    const ScaledSize candidates[] = {
        {480, 272},          {37, 23}, {width / 2 + 1, height / 3 + 1}, {width, height / 2},
        {width - 1, height}, {1, 1},
    };
    std::vector<ScaledSize> sizes;
    for (const ScaledSize size : candidates) {
        if (size.width >= 1 && size.height >= 1 && size.width <= width && size.height <= height &&
            (size.width < width || size.height < height)) {
            sizes.push_back(size);
        }
    }
    return sizes;
}

bool non_interlaced_png(const std::string& file) {
    if (!file.ends_with(".png")) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string start(29, '\0');
    in.read(start.data(), 29);
    return in.gcount() == 29 && start.substr(12, 4) == "IHDR" && start[28] == 0;
}

enum class Streaming { byItsHeader, always };

// Both ways for one file; `file` names it in failures. always: the file's rows arrive top down,
// so its copies must be made as they arrive.
void expect_the_same_copies(const std::string& file, Streaming streaming) {
    SCOPED_TRACE(file);
    for (const int format : kit_formats) {
        DecodeRequest whole;
        whole.format = format;
        const DecodedPicture picture = decode_picture_file(file, whole);
        if (!picture.image) {
            DecodeRequest scaled = whole;
            scaled.scaleTo = [](int, int) { return ScaleTarget{1, 1, pixel_format_8888}; };
            EXPECT_EQ(decode_picture_file(file, scaled).failure.text, picture.failure.text);
            continue;
        }
        for (const ScaledSize size : smaller_sizes(picture.image->width, picture.image->height)) {
            for (const int copy_format : kit_formats) {
                SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", formats " +
                             std::to_string(format) + " to " + std::to_string(copy_format));
                const ImageHandle expected =
                    scale_image_copy(picture.image.get(), 0, size.width, size.height, copy_format);
                ASSERT_NE(expected, nullptr);
                DecodeRequest scaled = whole;
                scaled.scaleTo = [&](int width, int height) {
                    EXPECT_EQ(width, picture.image->width);
                    EXPECT_EQ(height, picture.image->height);
                    return ScaleTarget{size.width, size.height, copy_format};
                };
                DecodedPicture decoded = decode_picture_file(file, scaled);
                ASSERT_EQ(decoded.failure.text, "");
                if (streaming == Streaming::always || non_interlaced_png(file)) {
                    EXPECT_NE(decoded.scaled, nullptr) << "not scaled as its rows arrive";
                }
                if (!decoded.scaled) {
                    ASSERT_NE(decoded.image, nullptr);
                    decoded.scaled =
                        scale_image_copy(decoded.image.get(), 0, size.width, size.height, copy_format);
                    ASSERT_NE(decoded.scaled, nullptr);
                } else {
                    EXPECT_EQ(decoded.image, nullptr);
                    EXPECT_EQ(decoded.size.width, picture.image->width);
                    EXPECT_EQ(decoded.size.height, picture.image->height);
                }
                ASSERT_EQ(decoded.scaled->width, size.width);
                ASSERT_EQ(decoded.scaled->height, size.height);
                ASSERT_EQ(decoded.scaled->format, copy_format);
                EXPECT_TRUE(decoded.scaled->pixels->bytes == expected->pixels->bytes);
            }
        }
    }
}

TEST(ScaledAsTheRowsArrive, TheCorporaGiveTheBytesOfTheWholePictureScaled) {
    const std::vector<corpus::Entry> entries = corpus::read_manifest();
    ASSERT_FALSE(entries.empty());
    for (const corpus::Entry& entry : entries) {
        expect_the_same_copies(entry.kit_file(), Streaming::byItsHeader);
    }
}

// The demo art is all plain PNG, baseline JPEG and plain GIF.
TEST(ScaledAsTheRowsArrive, TheDemoArtGivesTheBytesOfTheWholePictureScaled) {
    const std::filesystem::path novels = std::filesystem::path(HANASHI_TESTS_DIR).parent_path() / "novels";
    int files = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(novels)) {
        const std::string extension = item.path().extension().string();
        if (item.is_regular_file() && (extension == ".png" || extension == ".jpg" || extension == ".gif")) {
            expect_the_same_copies(item.path().string(), Streaming::always);
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no art under " << novels;
}

}  // namespace
