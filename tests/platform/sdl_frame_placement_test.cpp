/*
 * Checks where placeFrame puts the 480 x 272 screen in an output of a given size, one table row
 * for each kind of fit.
 */
#include "platform/sdl/frame_placement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    int outputWidth;
    int outputHeight;
    FramePlacement expected;
};

// For 1920 x 1080 the width allows 4 and the height 3, so the scale is 3: 1440 x 816, with margins
// of 480 / 2 = 240 and 264 / 2 = 132. The scale never drops below 1, so a 400 wide window gets x =
// (400 - 480) / 2 = -40 and the edges are cut off evenly.
TEST(PlaceFrame, TheLargestWholeMultipleThatFitsIsCentred) {
    const PlacementCase cases[] = {
        {"exactly the screen", 480, 272, {0, 0, 480, 272}},
        {"the default window of scale 2", 960, 544, {0, 0, 960, 544}},
        {"a little wider and taller than scale 2", 1000, 600, {20, 28, 960, 544}},
        {"full HD fits scale 3", 1920, 1080, {240, 132, 1440, 816}},
        {"a tall window is limited by its width", 500, 1000, {10, 364, 480, 272}},
        {"a wide window is limited by its height", 2000, 300, {760, 14, 480, 272}},
        {"a window smaller than the screen shows its middle", 400, 200, {-40, -36, 480, 272}},
    };
    for (const PlacementCase& placement : cases) {
        FramePlacement actual = placeFrame(placement.outputWidth, placement.outputHeight);
        EXPECT_EQ(actual.x, placement.expected.x) << placement.name;
        EXPECT_EQ(actual.y, placement.expected.y) << placement.name;
        EXPECT_EQ(actual.width, placement.expected.width) << placement.name;
        EXPECT_EQ(actual.height, placement.expected.height) << placement.name;
    }
}

}  // namespace
