// Decoding the next page's pictures ahead changes nothing the reader sees: the same log and
// the same pixels on every page as without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/novel.h"
#include "log_lines.h"
#include "platform/decode/png_writer.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/picture_storage.h"
#include "player/play_state.h"
#include "story_folder.h"

namespace {

// A picture whose every pixel differs from its neighbours, so that any change of scaling shows.
void writeGradient(const std::string& path, int width, int height, int seed) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y * width + x)] =
                static_cast<uint16_t>((x * 7 + y * 13 + seed * 101) * 37);
        }
    }
    ASSERT_TRUE(write_png_file(path, pixels.data(), width, height));
}

// What the kit did for each page's turn: the most decodes asked for and not yet handed out at
// one moment, and the decodes a worker made against those the program's thread made.
struct PageDecodes {
    int mostAskedAtOnce = 0;
    uint64_t byWorkers = 0;
    uint64_t byTheProgram = 0;
};

struct Reading {
    std::vector<std::string> log;
    std::vector<std::vector<uint16_t>> pages;
    std::vector<PageDecodes> decodes;
};

class PageDecodeCount {
public:
    PageDecodeCount() : before(lookahead_decodes()) { take_most_decodes_asked_at_once(); }

    PageDecodes counted() const {
        const LookaheadCount after = lookahead_decodes();
        return {take_most_decodes_asked_at_once(), after.hits - before.hits, after.misses - before.misses};
    }

private:
    LookaheadCount before;
};

// The durations in ticks differ from run to run; everything else of the log must not.
std::vector<std::string> withoutTicks(const std::string& log) {
    std::vector<std::string> lines = splitLines(log);
    for (std::string& line : lines) {
        if (isTicksLine(line)) {
            line = any_ticks;
        }
    }
    return lines;
}

std::vector<uint16_t> screen() {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            pixels.push_back(screen_pixel(x, y));
        }
    }
    return pixels;
}

Reading readEveryPage(StoryFolder& story, bool lookahead, int pages) {
    set_image_lookahead(lookahead);
    Reading reading;
    CapturedOutput log;
    const PageDecodeCount firstPage;
    auto play = story.play();
    reading.decodes.push_back(firstPage.counted());
    for (int page = 0; page < pages; ++page) {
        start_drawing();
        play->draw();
        end_drawing();
        reading.pages.push_back(screen());
        const PageDecodeCount turn;
        keys.pressed = pad_cross;
        play->update();
        reading.decodes.push_back(turn.counted());
    }
    keys.pressed = 0;
    play.reset();
    reading.log = withoutTicks(log.text());
    set_image_lookahead(true);
    return reading;
}

void expectSameReading(const Reading& reading, const Reading& reference) {
    EXPECT_EQ(reading.log, reference.log);
    ASSERT_EQ(reading.pages.size(), reference.pages.size());
    for (size_t page = 0; page < reading.pages.size(); ++page) {
        EXPECT_TRUE(reading.pages[page] == reference.pages[page]) << "page " << page + 1 << " differs";
    }
}

TEST(PageLookahead, GivesTheSameLogAndPixelsOnEveryPageAsWithout) {
    StoryFolder story;
    writeGradient(story.folder + "/background/wide.png", 1000, 600, 1);
    writeGradient(story.folder + "/background/small.png", 240, 136, 2);
    writeGradient(story.folder + "/foreground/left.png", 120, 200, 3);
    writeGradient(story.folder + "/foreground/right.png", 90, 150, 4);
    story.writeScript(
        "bgload small.png\ntext First page\n"
        "bgload wide.png\nsetimg left.png 40 20\nsetimg right.png 500 100\ntext Second page\n"
        "setimg left.png 300 0\ntext @goes on\nbgload small.png\nsetimg right.png 10 10\ntext Third page\n"
        "setimg missing.png 0 0\nsetimg ../../../outside.png 0 0\nbgload broken.jpg\ntext Fourth page\n");
    ASSERT_TRUE(std::ofstream(story.folder + "/background/broken.jpg") << "not a picture");

    expectSameReading(readEveryPage(story, true, 5), readEveryPage(story, false, 5));
}

// The foregrounds are scaled ahead by the factors the walk reads from the headers of the
// backgrounds before them; a background whose header reads but whose pixels do not leaves the
// play screen's factors as they were, and the pages must still come out the same.
TEST(PageLookahead, ScalesForegroundsByTheBackgroundBeforeThemAsWithout) {
    StoryFolder story;
    writeGradient(story.folder + "/background/odd.png", 333, 187, 5);
    writeGradient(story.folder + "/background/cut.png", 640, 360, 6);
    std::filesystem::resize_file(story.folder + "/background/cut.png",
                                 std::filesystem::file_size(story.folder + "/background/cut.png") / 2);
    writeGradient(story.folder + "/foreground/a.png", 101, 77, 7);
    writeGradient(story.folder + "/foreground/b.png", 64, 200, 8);
    story.writeScript(
        "setimg a.png 1 2\ntext First page\n"
        "bgload odd.png\nsetimg a.png 7 9\nsetimg b.png 250 30\ntext Second page\n"
        "bgload cut.png\nsetimg b.png 30 40\ntext Third page\n"
        "bgload odd.png\nsetimg a.png -10 -10\nbgload odd.png\nsetimg b.png 400 200\ntext Fourth page\n");

    expectSameReading(readEveryPage(story, true, 5), readEveryPage(story, false, 5));
}

// With the look-ahead off, a page turned asks the workers for all its pictures before its first
// command loads one, each decoded once (by a worker, or by the program's thread where it comes
// to one that no worker has started yet); a single worker leaves the page to decode them one
// after another on the program's thread. A foreground that the budget refuses is not asked for.
TEST(PageLookahead, ATurnedPageDecodesItsPicturesSideBySideWithTheSameLogAndPixels) {
    StoryFolder story;
    writeGradient(story.folder + "/background/first.png", 960, 544, 1);
    writeGradient(story.folder + "/background/second.png", 1440, 816, 2);
    writeGradient(story.folder + "/foreground/left.png", 200, 400, 3);
    writeGradient(story.folder + "/foreground/right.png", 240, 300, 4);
    writeGradient(story.folder + "/foreground/third.png", 200, 400, 5);
    story.writeScript(
        "bgload first.png\nsetimg left.png 10 20\nsetimg right.png 700 40\nsetimg third.png 0 0\n"
        "text First page\n"
        "bgload second.png\nsetimg right.png 30 30\nsetimg left.png 500 60\ntext Second page\n"
        "setimg third.png 0 0\ntext Third page\n");
    // The first page's first two foregrounds, 100 x 200 and 120 x 150 on the screen, and no third.
    // No cache of finished pictures, which would serve the later readings without decoding.
    KitSettings settings = desktop_kit_settings();
    settings.picture_cache_budget = 0;
    settings.foreground_budget =
        picture_bytes(100, 200, pixel_format_5551) + picture_bytes(120, 150, pixel_format_5551);
    KitSettings oneWorker = settings;
    oneWorker.decode_workers = 1;
    Reading oneByOne;
    {
        const KitSettingsScope scope(oneWorker);
        oneByOne = readEveryPage(story, false, 4);
    }
    const KitSettingsScope scope(settings);
    const Reading sideBySide = readEveryPage(story, false, 4);
    expectSameReading(sideBySide, oneByOne);
    expectSameReading(readEveryPage(story, true, 4), oneByOne);
    EXPECT_EQ(std::count_if(oneByOne.log.begin(), oneByOne.log.end(),
                            [](const std::string& line) {
                                return line.find("third.png (over the foreground budget") !=
                                       std::string::npos;
                            }),
              1);

    const std::vector<int> picturesOfEachTurn = {3, 3, 1, 0, 0};
    ASSERT_EQ(sideBySide.decodes.size(), picturesOfEachTurn.size());
    for (size_t turn = 0; turn < picturesOfEachTurn.size(); ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const auto pictures = static_cast<uint64_t>(picturesOfEachTurn[turn]);
        EXPECT_EQ(sideBySide.decodes[turn].mostAskedAtOnce, picturesOfEachTurn[turn]);
        EXPECT_EQ(sideBySide.decodes[turn].byWorkers + sideBySide.decodes[turn].byTheProgram, pictures);
        EXPECT_EQ(oneByOne.decodes[turn].mostAskedAtOnce, 0);
        EXPECT_EQ(oneByOne.decodes[turn].byWorkers, 0u);
        EXPECT_EQ(oneByOne.decodes[turn].byTheProgram, pictures);
    }
}

TEST(PageLookahead, LeavesNoImageBehindWhenThePlayScreenGoes) {
    StoryFolder story;
    writeGradient(story.folder + "/background/wide.png", 1000, 600, 1);
    story.writeScript("text First page\nbgload wide.png\ntext Second page\n");
    const int imagesBefore = live_image_count();
    {
        CapturedOutput log;
        const auto play = story.play();
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
}

// The pictures a script's lines name, one for each bgload and setimg line.
int pictureLines(const std::string& scriptPath) {
    std::ifstream script(scriptPath);
    int pictures = 0;
    for (std::string line; std::getline(script, line);) {
        pictures += line.starts_with("bgload ") || line.starts_with("setimg ") ? 1 : 0;
    }
    return pictures;
}

// A look-ahead is proved by what it serves, not by the pixels, which a look-ahead that does
// nothing gives too: once the first page is shown, every picture of every page of a demo novel
// is a decode and a scaled copy made ahead, or a finished picture the kit kept from an earlier
// page, and none is decoded or scaled at the page turn.
TEST(PageLookahead, ServesEveryPictureAfterTheFirstPageOfADemoNovel) {
    const std::string folder = std::string(HANASHI_TESTS_DIR) + "/../novels/01-the-borrowed-umbrella";
    Novel novel(folder);
    PlayerTestScreens screens;
    CapturedOutput log;
    const LookaheadCount decodedBefore = lookahead_decodes();
    const int cachedBefore = picture_cache_hits();
    auto play = std::make_unique<PlayState>(nullptr, &novel, screens, load_font(play_screen_font));
    const uint64_t firstPagePictures = lookahead_decodes().misses - decodedBefore.misses +
                                       lookahead_decodes().hits - decodedBefore.hits +
                                       static_cast<uint64_t>(picture_cache_hits() - cachedBefore);

    uint64_t servedAhead = 0;
    uint64_t servedFromTheCache = 0;
    for (int page = 2; !log.text().ends_with("-- Reached the end of the script!\n"); ++page) {
        ASSERT_LT(page, 100) << "the script never ends";
        SCOPED_TRACE("page " + std::to_string(page));
        wait_for_image_lookahead();
        const LookaheadCount decodes = lookahead_decodes();
        const LookaheadCount scales = lookahead_scales();
        const int cached = picture_cache_hits();
        keys.pressed = pad_cross;
        play->update();
        keys.pressed = 0;
        EXPECT_EQ(lookahead_decodes().misses, decodes.misses);
        EXPECT_EQ(lookahead_scales().misses, scales.misses);
        EXPECT_EQ(lookahead_scales().hits - scales.hits, lookahead_decodes().hits - decodes.hits);
        servedAhead += lookahead_decodes().hits - decodes.hits;
        servedFromTheCache += static_cast<uint64_t>(picture_cache_hits() - cached);
    }
    EXPECT_GT(firstPagePictures, 0u);
    EXPECT_GT(servedAhead, 0u);
    EXPECT_EQ(firstPagePictures + servedAhead + servedFromTheCache,
              static_cast<uint64_t>(pictureLines(folder + "/script/main.scr")));
}

}  // namespace
