/*
 * Puts pictures on the play screen by calling its methods directly and checks what comes of it:
 * sizes and positions, the order of drawing, log lines, and the images and pixel bytes held. A
 * test writes picture files into a story folder, loads a background or adds foregrounds from them,
 * then reads the returned images, the drawing trace or the screen's pixels. The scale factors live
 * in the play screen and outlast the background that set them, so the order of the calls in a test
 * decides the numbers it expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/picture_storage.h"
#include "player/play_state.h"
#include "story_folder.h"

namespace {

// Rows give the size first and then the position, the other way round from the trace line that
// imageLine builds.
struct Placement {
    int width;
    int height;
    int32_t x;
    int32_t y;
};

void expectPlacement(const Image* image, const Placement& expected) {
    // A failure here leaves this helper, not the test that called it, and keeps the fields below
    // from being read through a null pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, expected.width);
    EXPECT_EQ(image->height, expected.height);
    EXPECT_EQ(image->x, expected.x);
    EXPECT_EQ(image->y, expected.y);
}

std::string imageLine(const Placement& placement) {
    return "image " + std::to_string(placement.x) + " " + std::to_string(placement.y) + " " +
           std::to_string(placement.width) + " " + std::to_string(placement.height);
}

class PlayPictures : public ::testing::Test {
protected:
    void SetUp() override {
        CapturedOutput scriptLog;
        play = story.play();
    }

    // Besides returning the trace, this paints the frame, which is why some tests call it for the
    // sake of screen_pixel and drop the result.
    std::vector<std::string> drawn() {
        const TraceCapture trace;
        play->draw();
        return trace.lines();
    }

    // Members are built in this order and destroyed in reverse: the settings come before the story
    // and the play screen, and the play screen goes before both.
    KitServices services{desktop_kit_settings()};
    StoryFolder story;
    std::unique_ptr<PlayState> play;
};

struct ForegroundCase {
    const char* what;
    int pictureWidth;
    int pictureHeight;
    int32_t x;
    int32_t y;
    Placement expected;
};

TEST_F(PlayPictures, ForegroundsBeforeAnyBackgroundUseTheFactorsOfA256By192Background) {
    // The factors are 480 / 256 = 1.875 and 272 / 192 = 17 / 12. Sizes round up and positions are
    // cut toward zero: a width of 100 gives 187.5 and so 188, an x of 10 gives 18.75 and so 18,
    // and -10 gives -18, not -19.
    const ForegroundCase cases[] = {
        {"100 x 60 at (10, 12)", 100, 60, 10, 12, {188, 85, 18, 17}},
        {"256 x 192 covers the screen", 256, 192, 0, 0, {480, 272, 0, 0}},
        {"negative positions truncate toward zero", 100, 60, -10, -10, {188, 85, -18, -14}},
        {"one pixel rounds up", 1, 1, 1, 1, {2, 2, 1, 1}},
    };
    for (const ForegroundCase& row : cases) {
        SCOPED_TRACE(row.what);
        story.writePicture("foreground", "p.png", row.pictureWidth, row.pictureHeight);
        expectPlacement(play->addForeground("p.png", row.x, row.y), row.expected);
        play->clearForegrounds();
    }
}

struct BackgroundCase {
    const char* what;
    int backgroundWidth;
    int backgroundHeight;
    float scaleX;
    float scaleY;
    Placement expected;  // of a 100 x 60 foreground at (10, 12)
};

TEST_F(PlayPictures, EachBackgroundSetsTheFactorsForLaterForegrounds) {
    // A factor is the screen's size over the background's: 960 x 544 gives 0.5 both ways, so 100 x
    // 60 at (10, 12) becomes 50 x 30 at (5, 6).
    const BackgroundCase cases[] = {
        {"screen-sized background", 480, 272, 1.0f, 1.0f, {100, 60, 10, 12}},
        {"twice the screen", 960, 544, 0.5f, 0.5f, {50, 30, 5, 6}},
        {"half the screen", 240, 136, 2.0f, 2.0f, {200, 120, 20, 24}},
        {"256 x 192 as at the start", 256, 192, 1.875f, 17.0f / 12.0f, {188, 85, 18, 17}},
    };
    story.writePicture("foreground", "p.png", 100, 60);
    for (const BackgroundCase& row : cases) {
        SCOPED_TRACE(row.what);
        story.writePicture("background", "bg.png", row.backgroundWidth, row.backgroundHeight);
        play->clearForegrounds();
        play->loadBackground("bg.png");
        ASSERT_NE(play->backgroundImage(), nullptr);
        EXPECT_EQ(play->backgroundImage()->width, screen_width);
        EXPECT_EQ(play->backgroundImage()->height, screen_height);
        EXPECT_EQ(play->pictureFactors().x, row.scaleX);
        EXPECT_EQ(play->pictureFactors().y, row.scaleY);
        const Image* foreground = play->addForeground("p.png", 10, 12);
        expectPlacement(foreground, row.expected);
        EXPECT_EQ(drawn(),
                  (std::vector<std::string>{"font ltn8.pgf " + std::to_string(play->textFont()->char_height),
                                            "image 0 0 480 272", imageLine(row.expected)}));
    }
}

TEST_F(PlayPictures, PicturesShownBeforeAreServedFromTheCacheOfFinishedPictures) {
    story.writePicture("background", "big.png", 960, 544, blue_565);
    story.writePicture("foreground", "p.png", 100, 60, green_565);
    play->loadBackground("big.png");
    play->addForeground("p.png", 10, 12);
    // Counted from here, after the first showing has had its chance to fill the cache; the two
    // hits expected below are one for the background and one for the foreground.
    const int hitsBefore = picture_cache_hits();
    const int missesBefore = picture_cache_misses();

    play->clearForegrounds();
    play->loadBackground("big.png");
    expectPlacement(play->addForeground("p.png", 10, 12), {50, 30, 5, 6});
    EXPECT_EQ(picture_cache_hits() - hitsBefore, 2);
    EXPECT_EQ(picture_cache_misses() - missesBefore, 0);
    // The factor comes from the file's own 960 pixels. Worked out from a finished copy 480 wide,
    // it would be 1 and the foreground would come out at full size.
    EXPECT_EQ(play->pictureFactors().x, 0.5f);
    drawn();
    EXPECT_EQ(screen_pixel(0, 0), blue_565);
    EXPECT_EQ(screen_pixel(20, 20), green_565);
}

TEST_F(PlayPictures, FactorsSurviveClearingForegroundsAndStartingAScript) {
    story.writePicture("background", "big.png", 960, 544);
    story.writePicture("foreground", "p.png", 100, 60);
    play->loadBackground("big.png");
    play->addForeground("p.png", 0, 0);

    play->clearForegrounds();
    EXPECT_TRUE(play->foregroundImages().empty());
    EXPECT_EQ(play->pictureFactors().x, 0.5f);

    CapturedOutput scriptLog;
    play->startScript("main.scr");
    // Starting a script takes the background away but not its factors: p.png still comes out at 50
    // x 30, not at the 188 x 85 of a new play screen.
    EXPECT_EQ(play->backgroundImage(), nullptr);
    EXPECT_EQ(play->pictureFactors().x, 0.5f);
    EXPECT_EQ(play->pictureFactors().y, 0.5f);
    expectPlacement(play->addForeground("p.png", 10, 12), {50, 30, 5, 6});
}

TEST_F(PlayPictures, ALaterForegroundIsDrawnOverAnEarlierOne) {
    story.writePicture("foreground", "red.png", 32, 32, red_565);
    story.writePicture("foreground", "blue.png", 32, 32, blue_565);
    play->addForeground("red.png", 0, 0);
    play->addForeground("blue.png", 8, 8);

    const std::vector<std::string> lines = drawn();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "rect 0 0 480 272 0xff000000");
    // 32 x 32 becomes 60 x 46, since 45.33 rounds up, and (8, 8) moves to (15, 11). The pixel (30,
    // 30) lies in both pictures, so its blue shows which was drawn last.
    EXPECT_EQ(lines[2], "image 0 0 60 46");
    EXPECT_EQ(lines[3], "image 15 11 60 46");
    EXPECT_EQ(screen_pixel(5, 5), red_565);
    EXPECT_EQ(screen_pixel(30, 30), blue_565);
    EXPECT_EQ(screen_pixel(100, 100), 0x0000);
}

struct UnloadableCase {
    const char* what;
    std::string fileName;
    std::string logLine;
};

TEST_F(PlayPictures, AForegroundThatCannotBeShownAddsNothingAndNamesItsPath) {
    writeFile(story.folder + "/foreground/broken.png", "not a picture");
    story.writePicture("foreground", "picture.bmp", 4, 4);
    // This file does exist where ../../outside.png leads, so the refusal can't come from its
    // absence.
    writeFile("novels/outside.png", "");
    // 4096 * 1.875 = 7680, and 8 * 17 / 12 = 11.33 rounds up to 12: the size named in the log
    // line.
    story.writePicture("foreground", "huge.png", 4096, 8);
    const UnloadableCase cases[] = {
        {"missing file", "none.png",
         "Couldn't load picture: novels/Story/foreground/none.png (no such file)"},
        {"broken file", "broken.png",
         "Couldn't load picture: novels/Story/foreground/broken.png (not a PNG file)"},
        {"extension the kit does not decode", "picture.bmp",
         "Couldn't load picture: novels/Story/foreground/picture.bmp (not a .png, .jpg or .gif file)"},
        {"scaled copy too large", "huge.png",
         "Couldn't load picture: novels/Story/foreground/huge.png (too large to scale to 7680 x 12)"},
        {"outside the novel's folder", "../../outside.png",
         "Refused picture outside the novel's folder: novels/Story/foreground/../../outside.png"},
        {"a leading slash, joined after the folder", "/etc/hostname.png",
         "Couldn't load picture: novels/Story/foreground//etc/hostname.png (no such file)"},
    };
    // One good foreground is shown before the count, so the rows can tell that a failure neither
    // adds an image nor removes the one already there.
    story.writePicture("foreground", "p.png", 10, 10);
    play->addForeground("p.png", 0, 0);
    const int imagesBefore = live_image_count();
    for (const UnloadableCase& row : cases) {
        SCOPED_TRACE(row.what);
        CapturedOutput log;
        EXPECT_EQ(play->addForeground(row.fileName, 0, 0), nullptr);
        EXPECT_EQ(log.text(), row.logLine + "\n");
        EXPECT_EQ(play->foregroundImages().size(), 1u);
        EXPECT_EQ(live_image_count(), imagesBefore);
    }
}

TEST_F(PlayPictures, ABackgroundThatCannotBeShownLeavesTheScreenBlackAndTheFactorsAsTheyWere) {
    story.writePicture("background", "big.png", 960, 544);
    writeFile(story.folder + "/background/broken.jpg", "not a picture");
    const UnloadableCase cases[] = {
        {"missing file", "none.png",
         "Couldn't load picture: novels/Story/background/none.png (no such file)"},
        {"broken file", "broken.jpg",
         "Couldn't load picture: novels/Story/background/broken.jpg (not a JPEG file)"},
        {"outside the novel's folder", "../../big.png",
         "Refused picture outside the novel's folder: novels/Story/background/../../big.png"},
    };
    for (const UnloadableCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Loaded anew for each row, because a failed load takes the previous background away. It
        // also sets the factors to 0.5, which differ from the starting ones, so a reset would
        // show.
        play->loadBackground("big.png");
        CapturedOutput log;
        play->loadBackground(row.fileName);
        EXPECT_EQ(log.text(), row.logLine + "\n");
        EXPECT_EQ(play->backgroundImage(), nullptr);
        EXPECT_EQ(play->pictureFactors().x, 0.5f);
        EXPECT_EQ(play->pictureFactors().y, 0.5f);
        EXPECT_EQ(drawn().at(1), "rect 0 0 480 272 0xff000000");
    }
}

TEST_F(PlayPictures, PositionsBeyondThe32BitRangeStopAtItsLimits) {
    story.writePicture("foreground", "p.png", 4, 4);
    // Scaled by 1.875 and 17 / 12, both values leave the range of int32_t, and converting such a
    // float to an integer is undefined in C++, so they have to be limited first. The lowest value
    // is written as a subtraction because 2147483648 doesn't fit a 32-bit int.
    const Image* image = play->addForeground("p.png", 2147483647, -2147483647 - 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->x, 2147483647);
    EXPECT_EQ(image->y, -2147483647 - 1);
}

TEST_F(PlayPictures, ThePlayScreenReleasesEveryPictureItOwns) {
    const int imagesBefore = live_image_count();
    story.writePicture("background", "bg.png", 480, 272);
    story.writePicture("foreground", "p.png", 10, 10);
    play->loadBackground("bg.png");
    play->addForeground("p.png", 0, 0);
    play->addForeground("p.png", 5, 5);
    // One background and two foregrounds: two foregrounds of one file may share pixels but count
    // as images of their own.
    EXPECT_EQ(live_image_count(), imagesBefore + 3);
    play.reset();
    EXPECT_EQ(live_image_count(), imagesBefore);
}

// Room for two 100 x 60 foregrounds shown at 188 x 85 before any background, not for three.
KitSettings desktopBudgetForTwo() {
    KitSettings settings = desktop_kit_settings();
    // The size is the kit's own measure for 188 x 85, the size on the screen, and not for the 100
    // x 60 of the file.
    settings.foreground_budget = 2 * desktop_picture_bytes(188, 85, pixel_format_5551);
    return settings;
}

TEST_F(PlayPictures, ASetimgPastTheForegroundBudgetAddsNothingAndSaysSo) {
    services.setSettings(desktopBudgetForTwo());
    // Three different files are needed: repeats of one file would share a picture and not use up
    // the budget.
    for (const char* name : {"p.png", "q.png", "r.png"}) {
        story.writePicture("foreground", name, 100, 60);
    }
    ASSERT_NE(play->addForeground("p.png", 0, 0), nullptr);
    ASSERT_NE(play->addForeground("q.png", 10, 0), nullptr);
    const int imagesBefore = live_image_count();
    CapturedOutput log;
    EXPECT_EQ(play->addForeground("r.png", 20, 0), nullptr);
    // Both figures are rounded from bytes separately, so twice 93.6 reads as 187.3.
    EXPECT_EQ(
        log.text(),
        "Couldn't load picture: novels/Story/foreground/r.png (over the foreground budget: needs 93.6 KiB, "
        "0 bytes of 187.3 KiB left)\n");
    EXPECT_EQ(play->foregroundImages().size(), 2u);
    EXPECT_EQ(live_image_count(), imagesBefore);
}

TEST_F(PlayPictures, ClearingTheForegroundsGivesTheirBudgetBack) {
    services.setSettings(desktopBudgetForTwo());
    for (const char* name : {"p.png", "q.png"}) {
        story.writePicture("foreground", name, 100, 60);
    }
    ASSERT_NE(play->addForeground("p.png", 0, 0), nullptr);
    ASSERT_NE(play->addForeground("q.png", 0, 0), nullptr);
    play->clearForegrounds();
    EXPECT_NE(play->addForeground("q.png", 0, 0), nullptr);
    EXPECT_NE(play->addForeground("p.png", 0, 0), nullptr);
}

struct SharingCase {
    const char* what;
    std::vector<const char*> setimgs;  // each at (0, 0), before any background: 188 x 85 each
    size_t shown;
    size_t picturesHeld;  // whose pixels the shown foregrounds take
};

// The desktop shows foregrounds of one file, unchanged, at one size from one picture, and its
// budget counts that picture once. No cache of finished pictures, whose copies would be counted.
TEST_F(PlayPictures, ForegroundsOfOnePictureShareItsPixelsAndTheBudgetCountsItOnce) {
    KitSettings settings = desktopBudgetForTwo();
    settings.picture_cache_budget = 0;
    services.setSettings(settings);
    for (const char* name : {"p.png", "q.png", "r.png"}) {
        story.writePicture("foreground", name, 100, 60);
    }
    // In the last row r.png finds the budget full and logs a line, while the p.png after it still
    // fits, as its pixels are already counted: four calls, three shown, two pictures held.
    const SharingCase cases[] = {
        {"one file five times", {"p.png", "p.png", "p.png", "p.png", "p.png"}, 5, 1},
        {"two files alternating", {"p.png", "q.png", "p.png", "q.png", "p.png", "q.png"}, 6, 2},
        {"a third file past the budget", {"p.png", "q.png", "r.png", "p.png"}, 3, 2},
    };
    // Measured rather than computed, so whatever the kit adds to a picture's pixels is part of the
    // unit. The lambda clears the foreground again, leaving the budget whole for the first row.
    const std::size_t onePicture = [&] {
        const std::size_t before = live_pixel_bytes();
        play->addForeground("p.png", 0, 0);
        const std::size_t bytes = live_pixel_bytes() - before;
        play->clearForegrounds();
        return bytes;
    }();
    ASSERT_GT(onePicture, 0u);
    for (const SharingCase& row : cases) {
        SCOPED_TRACE(row.what);
        const std::size_t before = live_pixel_bytes();
        CapturedOutput log;
        for (const char* name : row.setimgs) {
            play->addForeground(name, 0, 0);
        }
        EXPECT_EQ(play->foregroundImages().size(), row.shown);
        EXPECT_EQ(live_pixel_bytes() - before, row.picturesHeld * onePicture);
        EXPECT_EQ(splitLines(log.text()).size(), row.setimgs.size() - row.shown) << log.text();
        play->clearForegrounds();
        EXPECT_EQ(live_pixel_bytes(), before);
    }
}

// Rewritten between two setimg, a file shows its new pixels from a picture of their own.
TEST_F(PlayPictures, AFileRewrittenBetweenTwoSetimgIsAPictureOfItsOwn) {
    services.setSettings(desktopBudgetForTwo());
    story.writePicture("foreground", "p.png", 100, 60, red_565);
    story.writePicture("foreground", "q.png", 100, 60, red_565);
    ASSERT_NE(play->addForeground("p.png", 0, 0), nullptr);
    story.writePicture("foreground", "p.png", 100, 60, blue_565);
    // A time the clock's granularity cannot make equal to the first writing's.
    const std::string rewritten = story.folder + "/foreground/p.png";
    std::filesystem::last_write_time(rewritten,
                                     std::filesystem::last_write_time(rewritten) + std::chrono::seconds(1));
    // The x of 200 becomes 375, so the two pictures stand apart and (400, 10) lies in the second.
    // Name and size are those of the first; just the file's content and time differ.
    ASSERT_NE(play->addForeground("p.png", 200, 0), nullptr);
    EXPECT_NE(play->foregroundImages()[0]->pixels, play->foregroundImages()[1]->pixels);
    CapturedOutput log;
    // The two versions of p.png fill the budget for two. Had they shared one picture, q.png would
    // have found room.
    EXPECT_EQ(play->addForeground("q.png", 0, 100), nullptr);
    EXPECT_NE(log.text().find("q.png (over the foreground budget"), std::string::npos) << log.text();
    drawn();
    EXPECT_EQ(screen_pixel(10, 10), red_565);
    EXPECT_EQ(screen_pixel(400, 10), blue_565);
}

// A character that changes between two expressions 10,000 times on a background: every change
// is shown, the last one on top, from the pixels of two pictures; each frame still lists every
// foreground drawn.
TEST_F(PlayPictures, TenThousandAlternatingExpressionsShowTheLastAndHoldTheMemoryOfTwo) {
    story.writePicture("background", "room.png", 480, 272, blue_565);
    story.writePicture("foreground", "smile.png", 200, 400, red_565);
    story.writePicture("foreground", "frown.png", 200, 400, green_565);
    play->loadBackground("room.png");
    const std::size_t before = live_pixel_bytes();
    // Even changes show smile.png and odd ones frown.png, so an even count ends on the green
    // frown.png. With a screen-sized background the factors are 1, and each covers x 140 to 339.
    const auto setimgs = [&](int count) {
        for (int change = 0; change < count; ++change) {
            play->addForeground(change % 2 == 0 ? "smile.png" : "frown.png", 140, 0);
        }
    };
    setimgs(2);
    const std::size_t twoPictures = live_pixel_bytes() - before;
    play->clearForegrounds();
    play->loadBackground("room.png");

    CapturedOutput log;
    setimgs(10'000);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(play->foregroundImages().size(), 10'000u);
    EXPECT_EQ(live_pixel_bytes() - before, twoPictures);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<std::string> lines = drawn();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "image 140 0 200 400"), 10'000);
        EXPECT_EQ(screen_pixel(240, 100), green_565);
        EXPECT_EQ(screen_pixel(20, 100), blue_565);
    }
    // A smile.png added once more has to come out on top, though its pixels were first shown long
    // before: sharing them must not tie it to the earlier place in the drawing order.
    play->addForeground("smile.png", 140, 0);
    drawn();
    EXPECT_EQ(screen_pixel(240, 100), red_565);
}

// On the handheld a character loads into video memory at its own size: an 800 x 1000 one needs
// 1024 x 1024 x 2 bytes there, more than the 1.47 MiB its display buffers leave.
// There every setimg is a texture of its own: a 200 x 400 character takes 256 x 512 x 2 bytes of
// video memory, and needs as much again while it loads, so a fifth does not fit beside four.
TEST_F(PlayPictures, OnTheHandheldEverySetimgOfOnePictureTakesVideoMemoryOfItsOwn) {
    services.setSettings(handheld_kit_settings());
    story.writePicture("background", "room.png", 480, 272);
    story.writePicture("foreground", "smile.png", 200, 400, red_565);
    story.writePicture("foreground", "frown.png", 200, 400, green_565);
    play->loadBackground("room.png");
    CapturedOutput log;
    for (int change = 0; change < 151; ++change) {
        play->addForeground(change % 2 == 0 ? "smile.png" : "frown.png", 140, 0);
    }
    // Each takes 0.25 MiB once shown and 0.5 MiB while it loads: before the fourth, 1.47 - 0.75 =
    // 0.72 MiB are free, before the fifth 0.47. The other 147 calls log a line each.
    EXPECT_EQ(play->foregroundImages().size(), 4u);
    const std::vector<std::string> lines = splitLines(log.text());
    EXPECT_EQ(lines.size(), 147u);
    // The first one refused is change 4, an even one and so smile.png. The free 0.47 MiB is
    // printed cut to 0.4; rounded, it would read the same as the need.
    EXPECT_EQ(lines.front(),
              "Couldn't load picture: novels/Story/foreground/smile.png (over the foreground budget: needs "
              "0.5 MiB of video memory while it loads; 0.4 MiB are free)");
}

TEST_F(PlayPictures, OnTheHandheldACharacterThatCannotLoadInVideoMemoryNeverShows) {
    services.setSettings(handheld_kit_settings());
    story.writePicture("background", "screen.png", 480, 272);
    play->loadBackground("screen.png");
    story.writePicture("foreground", "small.png", 100, 100);
    story.writePicture("foreground", "tall.png", 800, 1000);
    CapturedOutput log;
    // Shown first, it tells that foregrounds do load under these settings. The 2.0 MiB for
    // tall.png is more than the whole 1.47 MiB, so clearing the foregrounds would not make room
    // for it either.
    EXPECT_NE(play->addForeground("small.png", 0, 0), nullptr);
    EXPECT_EQ(play->addForeground("tall.png", 0, 0), nullptr);
    EXPECT_EQ(
        log.text(),
        "Couldn't load picture: novels/Story/foreground/tall.png (over the foreground budget: needs 2.0 MiB "
        "of video memory while it loads; 1.4 MiB are free)\n");
    EXPECT_EQ(play->foregroundImages().size(), 1u);
}

}  // namespace
