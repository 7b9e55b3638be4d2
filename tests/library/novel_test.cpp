#include <gtest/gtest.h>

#include <memory>
#include <string>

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

const PathCase pathCases[] = {
    {"start script", "novels/n", "script", "main.scr", "novels/n/script/main.scr"},
    {"spaces and UTF-8 kept", "novels/a b", "background", "\xc3\xa9t\xc3\xa9 1.png",
     "novels/a b/background/\xc3\xa9t\xc3\xa9 1.png"},
    {"nothing normalised", "novels/n", "../foreground", "/x//y.png", "novels/n/../foreground//x//y.png"},
    {"empty parts still joined", "novels/n", "", "", "novels/n//"},
};

class NovelThumbnail : public ::testing::Test {
protected:
    void SetUp() override {
        makeFolder("novels/n");
        writeFile("novels/n/info.txt", "title=T\n");
        imagesBefore = live_image_count();
    }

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
    novel.loadThumbnail();
    EXPECT_EQ(novel.getThumbnail(), first);
    EXPECT_EQ(live_image_count(), imagesBefore + 1);
}

// A failed load is not remembered: the file is tried again at every request.
TEST_F(NovelThumbnail, MissingThenAddedIsLoadedAtTheNextRequest) {
    Novel novel("novels/n");
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    ASSERT_NE(novel.getThumbnail(), nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore + 1);
}

TEST_F(NovelThumbnail, BrokenThenRepairedIsLoadedAtTheNextRequest) {
    writeFile("novels/n/thumbnail.png", "\x89PNG\r\n\x1a\n but nothing after");
    Novel novel("novels/n");
    EXPECT_EQ(novel.getThumbnail(), nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore);
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    EXPECT_NE(novel.getThumbnail(), nullptr);
}

TEST_F(NovelThumbnail, ReleaseDeletesTheImageAndAllowsALaterLoad) {
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    Novel novel("novels/n");
    ASSERT_NE(novel.getThumbnail(), nullptr);
    novel.releaseThumbnail();
    EXPECT_EQ(novel.thumbnailImage, nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore);
    novel.releaseThumbnail();
    EXPECT_EQ(live_image_count(), imagesBefore);
    EXPECT_NE(novel.getThumbnail(), nullptr);
    EXPECT_EQ(live_image_count(), imagesBefore + 1);
}

TEST_F(NovelThumbnail, DestroyingTheNovelDeletesItsLoadedImageOnce) {
    copyFixture("thumbnail_64x48.png", "novels/n/thumbnail.png");
    auto novel = std::make_unique<Novel>("novels/n");
    ASSERT_NE(novel->getThumbnail(), nullptr);
    novel.reset();
    EXPECT_EQ(live_image_count(), imagesBefore);
}

TEST_F(NovelThumbnail, DestroyingANovelWithoutThumbnailTouchesNoImage) {
    auto novel = std::make_unique<Novel>("novels/n");
    EXPECT_EQ(novel->getThumbnail(), nullptr);
    novel.reset();
    EXPECT_EQ(live_image_count(), imagesBefore);
}
