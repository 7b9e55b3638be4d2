// The cache of finished pictures: load_scaled_image serves a picture asked for again from the
// cache (its hit count says so) with the pixels a fresh decode gives, never the old pixels of a
// file changed since, and keeps no more than its budget.

#include <gtest/gtest.h>

#include <string>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"

namespace {

using namespace fixtures;

// The size is captured by value because the returned function outlives this call. It ignores the
// picture's own size, which it is passed.
ScaledSizeFor fixedSize(int width, int height) {
    return [width, height](int, int) { return ScaledSize{width, height}; };
}

// Asks for the decode and the copy in one format and drops the reported source size. The result is
// null when the picture is refused.
ImageHandle finished(const std::string& path, int width, int height, int format = pixel_format_5650) {
    ScaledSize source;
    return load_scaled_image(path, 0, format, format, fixedSize(width, height), &source);
}

// The copy scale_image_copy makes of a fresh decode, past every cache.
ImageHandle decodedAndScaled(const std::string& path, int width, int height, int format = pixel_format_5650) {
    // Lookahead is off for this one load only, so that the pixels come from the file as it is now,
    // and is on again for whatever follows.
    set_image_lookahead(false);
    const ImageHandle loaded = load_image(path, 0, format);
    set_image_lookahead(true);
    return scale_image_copy(loaded.get(), 0, width, height, format);
}

class PictureCache : public ::testing::Test {
protected:
    // The hits and misses since the last call.
    std::pair<int, int> counted() {
        // The kit's counters are running totals, so each call takes the difference from the last
        // one and moves the mark. A check therefore covers just the requests made since the check
        // before it.
        const std::pair<int, int> now{picture_cache_hits(), picture_cache_misses()};
        const std::pair<int, int> since{now.first - seen.first, now.second - seen.second};
        seen = now;
        return since;
    }

    // Starts at the totals found when the fixture is made, which leaves out the requests of
    // earlier tests.
    std::pair<int, int> seen{picture_cache_hits(), picture_cache_misses()};
};

TEST_F(PictureCache, APictureShownBeforeIsServedFromTheCacheWithTheSamePixels) {
    const std::string path = temp_path("cache_seen.png");
    write_png(path, rgbGradient(300, 200, 1));
    // Path and size stay the same, so the miss at the start of each round also shows that a copy
    // in one format does not answer for another.
    for (const int format : {pixel_format_5650, pixel_format_5551, pixel_format_8888}) {
        SCOPED_TRACE(format);
        // Released before it is asked for again, so that no image shares its pixels.
        EXPECT_TRUE(finished(path, 120, 90, format));
        EXPECT_EQ(counted(), std::make_pair(0, 1));
        // Counted after the first copy is gone, so the one image more is the copy that the hit
        // hands out.
        const int imagesBefore = live_image_count();
        const ImageHandle again = finished(path, 120, 90, format);
        EXPECT_EQ(counted(), std::make_pair(1, 0));
        EXPECT_EQ(live_image_count(), imagesBefore + 1);
        ASSERT_TRUE(again);
        EXPECT_TRUE(samePixels(*again, *decodedAndScaled(path, 120, 90, format)));
    }
}

TEST_F(PictureCache, TheSizeOfTheCopyIsAskedOfThePicturesOwnSize) {
    const std::string path = temp_path("cache_size.png");
    write_png(path, rgbGradient(300, 200, 2));
    const ScaledSizeFor half = [](int width, int height) { return ScaledSize{width / 2, height / 2}; };
    // The first pass misses and the second hits. A hit must still report the source as 300 x 200
    // and ask the function for the size, giving 150 x 100 both times.
    for (int pass = 0; pass < 2; ++pass) {
        ScaledSize source;
        const ImageHandle copy =
            load_scaled_image(path, 0, pixel_format_5551, pixel_format_5551, half, &source);
        ASSERT_TRUE(copy);
        EXPECT_EQ(source.width, 300);
        EXPECT_EQ(source.height, 200);
        EXPECT_EQ(copy->width, 150);
        EXPECT_EQ(copy->height, 100);
    }
    EXPECT_EQ(counted(), std::make_pair(1, 1));
}

TEST_F(PictureCache, AnotherSizeOrAChangedFileIsMadeAnew) {
    const std::string path = temp_path("cache_changed.png");
    write_png(path, rgbGradient(64, 48, 1));
    finished(path, 32, 24);
    finished(path, 40, 24);
    EXPECT_EQ(counted(), std::make_pair(0, 2));
    // Same path, new content: the 32 x 24 copy made above would answer the next request if the
    // cache looked only at path and size.
    write_png(path, rgbGradient(80, 40, 3));
    const ImageHandle changed = finished(path, 32, 24);
    EXPECT_EQ(counted(), std::make_pair(0, 1));
    ASSERT_TRUE(changed);
    EXPECT_TRUE(samePixels(*changed, *decodedAndScaled(path, 32, 24)));
}

TEST_F(PictureCache, TheLeastRecentlyUsedGoesFirstAndABudgetOfZeroKeepsNone) {
    const std::string a = temp_path("cache_a.png");
    const std::string b = temp_path("cache_b.png");
    const std::string c = temp_path("cache_c.png");
    for (const std::string& path : {a, b, c}) {
        // The three names are equally long, so the seed and the pixels are the same; the copies
        // differ only in the file they come from.
        write_png(path, rgbGradient(64, 64, static_cast<int>(path.size())));
    }
    // Room for two 64 x 64 5:6:5 copies.
    KitSettings settings = desktop_kit_settings();
    // One copy takes 64 * 64 * 2 = 8192 bytes, so the budget is 16384 and a third copy pushes one
    // out.
    settings.picture_cache_budget = 2 * 64 * 64 * 2;
    const KitSettingsScope twoPictures(settings);
    finished(a, 64, 64);
    finished(b, 64, 64);
    finished(a, 64, 64);  // a is now the most recently used
    finished(c, 64, 64);  // so b goes
    EXPECT_EQ(counted(), std::make_pair(1, 3));
    // a and c are asked for before b, since making b anew pushes out the older of the two.
    finished(a, 64, 64);
    finished(c, 64, 64);
    EXPECT_EQ(counted(), std::make_pair(2, 0));
    finished(b, 64, 64);
    EXPECT_EQ(counted(), std::make_pair(0, 1));

    settings.picture_cache_budget = 0;
    const KitSettingsScope none(settings);
    // A size not asked of b before, so the first miss is certain and the second shows that nothing
    // was kept.
    finished(b, 48, 48);
    finished(b, 48, 48);
    EXPECT_EQ(counted(), std::make_pair(0, 2));
}

TEST_F(PictureCache, AFileThatCannotBeShownIsRefusedWithItsReason) {
    const std::string broken = temp_path("cache_broken.png");
    // The start of a PNG signature followed by bytes that do not continue it, so the decoder is
    // chosen by name and then fails.
    write_bytes(broken, Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EQ(finished(broken, 32, 24), nullptr);
    EXPECT_EQ(finished(temp_path("cache_missing.png"), 32, 24), nullptr);
    const std::string large = temp_path("cache_large.png");
    write_png(large, rgbGradient(16, 16, 4));
    // The file itself is good; the width asked for is what gets it refused. The reason is read
    // straight after, before another load can replace it.
    EXPECT_EQ(finished(large, 5000, 16), nullptr);
    EXPECT_EQ(image_load_failure(), "too large to scale to 5000 x 16");
}

}  // namespace
