/*
 * Pins how a Novel builds file paths and how it loads, keeps and frees its thumbnail. The path
 * cases run from a table of plain joins. The thumbnail tests share a fixture that gives each one a
 * fresh working folder holding novels/n and notes how many images were alive at its start, so a
 * leak or a double delete shows as a difference from that number. Most of them put a file at
 * novels/n/thumbnail.png, ask for it through getThumbnail and compare the pointer, the image count
 * or the captured log. Paths are relative, so the scratch folder has to be in place before a file
 * is written.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "library/novel.h"
#include "novel_tree.h"
#include "platform/kit.h"

namespace {

struct PathCase {
    const char* name;
    std::string folder;
    std::string subfolder;
    std::string fileName;
    std::string expected;
};

// The expected text is folder, slash, subfolder, slash, name, with nothing dropped or resolved. In
// the third case "novels/n", "../foreground" and "/x//y.png" keep the ".." and gain a double slash
// before x. With both later parts empty the two joining slashes still stand, which gives
// "novels/n//".
const PathCase pathCases[] = {
    {"start script", "novels/n", "script", "main.scr", "novels/n/script/main.scr"},
    {"spaces and UTF-8 kept", "novels/a b", "background", "\xc3\xa9t\xc3\xa9 1.png",
     "novels/a b/background/\xc3\xa9t\xc3\xa9 1.png"},
    {"nothing normalised", "novels/n", "../foreground", "/x//y.png", "novels/n/../foreground//x//y.png"},
    {"empty parts still joined", "novels/n", "", "", "novels/n//"},
};

// A PNG of one grey, through libpng's simplified writer.
void writeGreyPng(const std::string& path, int width, int height) {
    // Zeroed first because libpng wants the opaque pointer null and unused fields clear before the
    // version is set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GRAY;
    // The width is widened before the multiplication, so the product is computed in size_t. One
    // byte a pixel suits the grey format: 900 by 700 needs 630000 bytes.
    const std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height, 0x80);
    // A row stride of 0 tells libpng that the rows are packed. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

class NovelThumbnail : public ::testing::Test {
protected:
    void SetUp() override {
        makeFolder("novels/n");
        writeFile("novels/n/info.txt", "title=T\n");
        // The count is compared relative to this start, so images that were already alive do not
        // disturb a test.
        imagesBefore = live_image_count();
    }

    // Constructed before SetUp runs, which is why the relative paths there land in the scratch
    // folder.
    ScratchWorkingFolder scratch;
    int imagesBefore = 0;
};

}  // namespace

TEST(NovelFilePath, JoinsFolderSubfolderAndNameAsTheyStand) {
    ScratchWorkingFolder scratch;
    for (const PathCase& pathCase : pathCases) {
        SCOPED_TRACE(pathCase.name);
        const Novel novel(pathCase.folder);
        EXPECT_EQ(novel.filePath(pathCase.subfolder, pathCase.fileName), pathCase.expected);
    }
}

// Reads the field itself, since getThumbnail would start the very load that must not have happened
// yet.
TEST_F(NovelThumbnail, IsNotLoadedBeforeItIsAskedFor) {
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    const Novel novel("novels/n");
    EXPECT_EQ(novel.thumbnailImage, nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore);
}

TEST_F(NovelThumbnail, LoadsAtItsOwnSizeOnceAndKeepsIt) {
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    Novel novel("novels/n");
    Image* first = novel.getThumbnail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 64);
    EXPECT_EQ(first->height, 48);
    EXPECT_EQ(novel.getThumbnail(), first);
    // An explicit load with an image already held must neither replace it nor add a second one:
    // the pointer stays the same and the count stays one above the start.
    novel.loadThumbnail();
    EXPECT_EQ(novel.getThumbnail(), first);
    EXPECT_EQ(live_image_count(), imagesBefore + 1);
}

// A missing thumbnail is looked for again at every request, and is no fault to log.
TEST_F(NovelThumbnail, MissingThenAddedIsLoadedAtTheNextRequest) {
    // Capturing starts before the Novel exists, so the empty log also covers its construction.
    CapturedOutput log;
    Novel novel("novels/n");
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    ASSERT_NE(novel.getThumbnail(), nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore + 1);
    EXPECT_EQ(log.text(), "");
}

// The selection screen asks at every frame; a broken file is read again only once it changes,
// and its failure is logged once for each version of it.
TEST_F(NovelThumbnail, BrokenIsTriedAgainOnlyWhenItsFileChanges) {
    const std::string failed = "Couldn't load thumbnail: novels/n/thumbnail.png (truncated)\n";
    // Serves only as the source of bytes for the cut versions; the novel looks for thumbnail.png.
    copyFixture("thumbnail_64x48.png", "novels/n/whole.png");
    std::ifstream whole("novels/n/whole.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), {}};
    writeFile("novels/n/thumbnail.png", bytes.substr(0, bytes.size() / 2));
    Novel novel("novels/n");
    {
        CapturedOutput log;
        // Three requests against the same bytes give one log line, so the failed attempt has to be
        // remembered.
        EXPECT_EQ(novel.getThumbnail(), nullptr);
        EXPECT_EQ(novel.getThumbnail(), nullptr);
        EXPECT_EQ(novel.getThumbnail(), nullptr);
        EXPECT_EQ(log.text(), failed);
    }
    {
        CapturedOutput log;
        // A third of the bytes instead of half gives the file a new length as well as a new write,
        // so the change does not hang on the clock's resolution. The fresh capture then holds one
        // failure line, not two.
        writeFile("novels/n/thumbnail.png", bytes.substr(0, bytes.size() / 3));
        EXPECT_EQ(novel.getThumbnail(), nullptr);
        EXPECT_EQ(novel.getThumbnail(), nullptr);
        EXPECT_EQ(log.text(), failed);
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    EXPECT_NE(novel.getThumbnail(), nullptr);
}

// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
// here does, so a plain open would hang the test. Two requests again log one line.
TEST_F(NovelThumbnail, AFifoIsRefusedWithoutWaitingForAWriter) {
    ASSERT_EQ(mkfifo("novels/n/thumbnail.png", 0600), 0);
    Novel novel("novels/n");
    CapturedOutput log;
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    EXPECT_EQ(log.text(), "Couldn't load thumbnail: novels/n/thumbnail.png (not a regular file)\n");
}

// Its slots start at x 10 and, at the highest, y -72: no more of a thumbnail ever shows.
TEST_F(NovelThumbnail, IsKeptOnlyAsLargeAsTheSelectionScreenShowsIt) {
    writeGreyPng("novels/n/thumbnail.png", 900, 700);
    Novel novel("novels/n");
    const Image* thumbnail = novel.getThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    // From x 10, 470 columns end at 480; from y -72, 344 rows end at 272. Each side is bounded by
    // itself: a fit that kept the 900 by 700 proportions would be about 442 by 344.
    EXPECT_EQ(thumbnail->width, 470);
    EXPECT_EQ(thumbnail->height, 344);
}

TEST_F(NovelThumbnail, ReleaseDeletesTheImageAndAllowsALaterLoad) {
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    Novel novel("novels/n");
    ASSERT_NE(novel.getThumbnail(), nullptr);
    novel.releaseThumbnail();
    EXPECT_EQ(novel.thumbnailImage, nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore);
    // A second release with nothing loaded must change nothing; a repeated delete would upset the
    // count.
    novel.releaseThumbnail();
    EXPECT_EQ(live_image_count(), imagesBefore);
    EXPECT_NE(novel.getThumbnail(), nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore + 1);
}

TEST_F(NovelThumbnail, DestroyingTheNovelDeletesItsLoadedImageOnce) {
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    auto novel = std::make_unique<Novel>("novels/n");
    ASSERT_NE(novel->getThumbnail(), nullptr);
    // Runs the destructor inside the test, so the count can be read straight afterwards.
    novel.reset();
    EXPECT_EQ(live_image_count(), imagesBefore);
}

TEST_F(NovelThumbnail, DestroyingANovelWithoutThumbnailTouchesNoImage) {
    auto novel = std::make_unique<Novel>("novels/n");
    // The failed request comes first, so the destructor is tested after an attempt that left no
    // image.
    EXPECT_EQ(novel->getThumbnail(), nullptr);
    novel.reset();
    EXPECT_EQ(live_image_count(), imagesBefore);
}
