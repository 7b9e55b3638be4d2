/*
 * Checks which rendered lines a LineCache holds on to under its two limits, a number of lines and
 * a total of mask bytes. line_of() makes lines of a known size, so each test can work out when the
 * oldest has to go. Both keep() and find() count as a use of the line.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include <pixman.h>

#include "platform/font/line_cache.h"
#include "platform/font/rendered_line.h"

namespace {

// A line of one layer whose mask holds width x height bytes (width a multiple of 4).
std::unique_ptr<RenderedLine> line_of(int width, int height) {
    auto line = std::make_unique<RenderedLine>();
    // Null bits and a stride of 0 let pixman allocate the rows, which it pads to 4 bytes; hence
    // the rule on the width.
    line->layers.push_back(
        {0, 0, PixmanImageHandle(pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, 0))});
    return line;
}

TEST(LineCache, KeptLineIsFoundByItsText) {
    LineCache cache(4, 1 << 20);
    const RenderedLine* kept = cache.keep("hello", line_of(16, 4));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cache.find("hello"), kept);
    EXPECT_EQ(cache.find("hell"), nullptr);
    EXPECT_EQ(cache.byteCount(), 64u);
}

TEST(LineCache, LineDrawnLongestAgoIsDroppedPastTheCount) {
    LineCache cache(3, 1 << 20);
    cache.keep("a", line_of(4, 1));
    cache.keep("b", line_of(4, 1));
    cache.keep("c", line_of(4, 1));
    // This lookup makes "a" newer than "b", so "d" pushes out "b".
    cache.find("a");
    cache.keep("d", line_of(4, 1));
    EXPECT_EQ(cache.lineCount(), 3u);
    EXPECT_NE(cache.find("a"), nullptr);
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_NE(cache.find("c"), nullptr);
    EXPECT_NE(cache.find("d"), nullptr);
}

TEST(LineCache, OldestLinesAreDroppedPastTheBytes) {
    LineCache cache(10, 100);
    cache.keep("a", line_of(8, 5));
    cache.keep("b", line_of(8, 5));
    cache.keep("c", line_of(8, 5));
    // Each line takes 8 x 5 = 40 bytes. Three would take 120, over the limit of 100, so "a" goes
    // and 80 remain.
    EXPECT_EQ(cache.lineCount(), 2u);
    EXPECT_EQ(cache.byteCount(), 80u);
    EXPECT_EQ(cache.find("a"), nullptr);
}

TEST(LineCache, LineOverTheBytesAloneIsNotKept) {
    LineCache cache(10, 100);
    cache.keep("a", line_of(8, 5));
    // At 120 bytes the line could not fit even in an empty cache, so it is refused without
    // dropping "a".
    EXPECT_EQ(cache.keep("huge", line_of(12, 10)), nullptr);
    EXPECT_EQ(cache.lineCount(), 1u);
    EXPECT_NE(cache.find("a"), nullptr);
}

TEST(LineCache, NullLineIsNotKept) {
    LineCache cache(10, 100);
    EXPECT_EQ(cache.keep("a", nullptr), nullptr);
    EXPECT_EQ(cache.lineCount(), 0u);
}

TEST(LineCache, ClearDropsEveryLine) {
    LineCache cache(10, 100);
    cache.keep("a", line_of(8, 5));
    cache.clear();
    EXPECT_EQ(cache.lineCount(), 0u);
    EXPECT_EQ(cache.byteCount(), 0u);
    EXPECT_EQ(cache.find("a"), nullptr);
}

}  // namespace
