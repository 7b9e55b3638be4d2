// A composed page: its layers give the pixels and the trace lines that drawing each of them
// gives, frame after frame; where its first layer covers the screen opaquely the page is kept,
// and a frame without a trace then copies it without asking for the layers at all.

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/raster/composed_page.h"
#include "platform/raster/pixel_format.h"
#include "screen_pixels.h"

namespace {

// Straight RGBA noise; alpha from 0 to 255, or fully opaque.
ImageHandle noise_image(int width, int height, int format, unsigned seed, int x, int y) {
    std::mt19937 random(seed);
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    // One row buffer serves every line: it is refilled with noise, then converted into the image's
    // own format. The generator starts from the caller's seed, so equal arguments give equal
    // pixels on each run and a failure can be repeated.
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int line = 0; line < height; ++line) {
        for (uint8_t& byte : row) {
            byte = static_cast<uint8_t>(random());
        }
        store_rgba_row(*image, line, row.data());
    }
    image->x = x;
    image->y = y;
    return image;
}

// Another image over the pixels of one, placed elsewhere or at the same place.
ImageHandle sharing(const Image& image, int x, int y) {
    ImageHandle shared(new Image(image.width, image.height, image.format, image.pixels));
    shared->x = x;
    shared->y = y;
    return shared;
}

// What two ways of drawing are compared by: the pixels show a wrong blend or place, the trace a
// call that was dropped, repeated or reordered.
struct Drawn {
    std::vector<uint16_t> pixels;
    std::string trace;
};

// The frame after a clear to the colour, with its trace.
Drawn frame(uint32_t clearColour, const std::function<void()>& draw) {
    std::ostringstream trace;
    // Set before the clear, so the clear's own line, with its colour, is part of the trace that is
    // compared.
    set_trace(&trace);
    clear_screen(clearColour);
    draw();
    // The kit holds a pointer to the local stream, so tracing has to end before this function
    // returns.
    set_trace(nullptr);
    return {screen_pixels(), trace.str()};
}

struct PageCase {
    const char* name;
    // Makes the images the layers draw, and returns the calls that draw them.
    std::function<std::function<void()>(std::vector<ImageHandle>& images)> layers;
    // Whether an untraced frame, drawn after traced ones, is given without calling the layers.
    bool kept;
};

std::function<void()> drawing(const std::vector<const Image*>& pictures) {
    // The list is copied into the closure but the images are not: whoever calls the result must
    // still own them. In the cases below the test's `images` vector does.
    return [pictures] {
        for (const Image* picture : pictures) {
            draw_image(picture);
        }
    };
}

// In the first three cases the first layer hides the clear colour completely, so the page may be
// kept. In the last four some of the clear colour comes through, and kept pixels would be wrong
// under another clear.
const PageCase page_cases[] = {
    {"ABackgroundWithCharactersDrawnAgainAtTheirPlaceAndElsewhere",
     [](std::vector<ImageHandle>& images) {
         images.push_back(noise_image(screen_width, screen_height, pixel_format_5650, 1, 0, 0));
         images.push_back(noise_image(90, 120, pixel_format_5551, 2, 10, 10));
         images.push_back(noise_image(70, 200, pixel_format_5551, 3, 50, 20));
         // This is not a needless repeat: image 2, at 50, 20, overlaps image 1 at 10, 10 and was
         // drawn over it, so drawing image 1 again brings it back to the top. Image 4 then shifts
         // image 2's pixels by 10 and 4.
         images.push_back(sharing(*images[1], 10, 10));
         images.push_back(sharing(*images[2], 60, 24));
         images.push_back(sharing(*images[1], 10, 10));
         return drawing({images[0].get(), images[1].get(), images[2].get(), images[3].get(), images[4].get(),
                         images[5].get(), images[2].get()});
     },
     true},
    {"ABlackRectangleAndAHalfTransparentPictureBetweenTwoOfOneCharacter",
     [](std::vector<ImageHandle>& images) {
         // Both pictures run off the screen, this one past the left and bottom edges, so a kept
         // page has to clip as direct drawing does.
         images.push_back(noise_image(90, 120, pixel_format_5551, 4, -20, 200));
         images.push_back(noise_image(100, 100, pixel_format_8888, 5, 0, 210));
         images.push_back(sharing(*images[0], -20, 200));
         const std::function<void()> pictures = drawing({images[0].get(), images[1].get(), images[2].get()});
         return [pictures] {
             draw_filled_rect(0, 0, screen_width, screen_height, 0xFF000000);
             pictures();
         };
     },
     true},
    {"AHalfTransparentPictureDrawnTwiceAtOnePlaceBlendsTwice",
     [](std::vector<ImageHandle>& images) {
         images.push_back(noise_image(screen_width, screen_height, pixel_format_5650, 6, 0, 0));
         images.push_back(noise_image(100, 100, pixel_format_8888, 7, 30, 30));
         // Dropping this second drawing would change the result: white of alpha 128 over black
         // gives about 128 once and about 192 twice.
         images.push_back(sharing(*images[1], 30, 30));
         return drawing({images[0].get(), images[1].get(), images[2].get()});
     },
     true},
    {"ARectangleOverHalfTheScreenLetsTheClearColourShow",
     [](std::vector<ImageHandle>& images) {
         images.push_back(noise_image(90, 120, pixel_format_5551, 8, 200, 10));
         const std::function<void()> pictures = drawing({images[0].get()});
         return [pictures] {
             // Columns 240 to 479 keep the clear colour wherever the character does not cover
             // them.
             draw_filled_rect(0, 0, 240, screen_height, 0xFF000000);
             pictures();
         };
     },
     false},
    {"AHalfTransparentRectangleOverTheScreen",
     [](std::vector<ImageHandle>& images) {
         images.push_back(noise_image(90, 120, pixel_format_5551, 9, 0, 0));
         const std::function<void()> pictures = drawing({images[0].get()});
         return [pictures] {
             draw_filled_rect(0, 0, screen_width, screen_height, 0x80FFFFFF);
             pictures();
         };
     },
     false},
    {"ABackgroundOnePixelOffTheScreensCorner",
     [](std::vector<ImageHandle>& images) {
         // At x = 1 column 0 stays uncovered, which is enough to keep the page from being reused.
         images.push_back(noise_image(screen_width, screen_height, pixel_format_5650, 10, 1, 0));
         return drawing({images[0].get()});
     },
     false},
    {"AnOpaqueLookingPictureOfEightBitAlpha",
     [](std::vector<ImageHandle>& images) {
         // The size and place would cover the screen, but this format stores alpha for each pixel,
         // and the noise makes many of them partly transparent.
         images.push_back(noise_image(screen_width, screen_height, pixel_format_8888, 11, 0, 0));
         return drawing({images[0].get()});
     },
     false},
};

class ComposedPageLayers : public ::testing::TestWithParam<PageCase> {};

TEST_P(ComposedPageLayers, GiveThePixelsAndTheTraceOfDrawingEachOfThem) {
    const PageCase& test = GetParam();
    std::vector<ImageHandle> images;
    const std::function<void()> layers = test.layers(images);
    int asked = 0;
    // Only the page gets this counting wrapper; the expected frames call `layers` directly and
    // leave the count alone.
    const auto counted = [&] {
        ++asked;
        layers();
    };
    // One page lives through all the frames and is never told of a change, so whatever it keeps
    // from one clear colour is put to the test under the next.
    ComposedPage page;
    for (const uint32_t clearColour : {0xFF00FF00u, 0xFFFF00FFu, 0xFF123456u}) {
        SCOPED_TRACE(clearColour);
        const Drawn expected = frame(clearColour, layers);
        const Drawn drawn = frame(clearColour, [&] { page.draw(counted); });
        EXPECT_EQ(drawn.trace, expected.trace);
        EXPECT_TRUE(drawn.pixels == expected.pixels);
    }
    // One call for each traced frame, even where the page is kept, since the layers have to run to
    // write their trace lines.
    EXPECT_EQ(asked, 3);

    // No trace is set now, so a kept page can be copied: the count stays at 3. A page that cannot
    // be kept asks once more and reaches 4.
    clear_screen(0xFF0000FF);
    page.draw(counted);
    EXPECT_EQ(asked, test.kept ? 3 : 4);
    EXPECT_TRUE(screen_pixels() == frame(0xFF0000FF, layers).pixels);
}

INSTANTIATE_TEST_SUITE_P(, ComposedPageLayers, ::testing::ValuesIn(page_cases),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

TEST(ComposedPage, ALayerChangedIsDrawnAtTheNextFrame) {
    const ImageHandle background = noise_image(screen_width, screen_height, pixel_format_5650, 12, 0, 0);
    const ImageHandle character = noise_image(90, 120, pixel_format_5551, 13, 10, 10);
    std::vector<const Image*> pictures = {background.get()};
    // Captures the list by reference and reads it at each call, so a picture added later is drawn
    // without making a new function.
    const auto layers = [&] { drawing(pictures)(); };
    ComposedPage page;
    clear_screen(0xFF000000);
    // An untraced first frame gives the page the background alone to keep, which the next steps
    // then make out of date.
    page.draw(layers);

    pictures.push_back(character.get());
    page.changed();
    const Drawn drawn = frame(0xFF000000, [&] { page.draw(layers); });
    EXPECT_TRUE(drawn.pixels == frame(0xFF000000, layers).pixels);

    // The list still holds the same pointer; only the image's place differs, so `changed` is what
    // tells the page.
    character->x = 300;
    page.changed();
    const Drawn moved = frame(0xFF000000, [&] { page.draw(layers); });
    EXPECT_TRUE(moved.pixels == frame(0xFF000000, layers).pixels);
    // Guards the test itself: had the move altered no pixels, the comparison above would also pass
    // with an outdated page.
    EXPECT_FALSE(moved.pixels == drawn.pixels);
}

}  // namespace
