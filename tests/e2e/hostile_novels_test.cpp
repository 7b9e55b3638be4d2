// Novels that try to break the player: names leaving the novel's folder, folders where files
// should be, pictures in the wrong format, a huge thumbnail, a 50 MB line, odd bytes in names.
// Each run plays what can be played, logs what it refuses and ends with status 0.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/player_e2e.h"
#include "platform/picture_corpus.h"

namespace e2e {
namespace {

std::string corpusPicture(const std::string& relative) {
    return corpus::images_folder() + "/" + relative;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Picks the only novel, reads on a few pages, and lets the run end.
const std::string pickAndReadOn = "press cross\npress cross\npress cross\npress cross\n";

RunResult play(const FixtureRoot& root, const std::string& padScript = pickAndReadOn) {
    return runHanashi({"--headless", "--root", root.path(), "--input", "-", "--trace", root.file("t.txt")},
                      padScript);
}

size_t imagesDrawnInLastFrame(const FixtureRoot& root) {
    const std::vector<std::string> trace = readLines(root.file("t.txt"));
    int lastFrame = 0;
    for (const std::string& line : trace) {
        if (line.rfind("frame ", 0) == 0) {
            lastFrame = std::stoi(line.substr(6));
        }
    }
    const std::vector<std::string> frame = traceOfFrame(trace, lastFrame);
    return static_cast<size_t>(std::count_if(
        frame.begin(), frame.end(), [](const std::string& line) { return line.rfind("image ", 0) == 0; }));
}

struct EscapingName {
    const char* name;
    const char* command;
    const char* refusedPath;
};

class PictureNameLeavingTheNovel : public ::testing::TestWithParam<EscapingName> {};

TEST_P(PictureNameLeavingTheNovel, IsRefusedWithALogLineAndTheNovelPlaysOn) {
    const EscapingName& escape = GetParam();
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    // Real pictures wait where the names lead, so only the refusal keeps them off the screen.
    root.writeFile("secret.png", pngBytes(8, 8, 255, 0, 0));
    root.writeFile("novels/secret.png", pngBytes(8, 8, 255, 0, 0));
    root.writeFile("novels/Story/secret.png", pngBytes(8, 8, 255, 0, 0));
    root.writeScript("Story", std::string(escape.command) + "\ntext Still here\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(
        holdsLine(log, std::string("Refused picture outside the novel's folder: ") + escape.refusedPath))
        << run.out;
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 2 of 2...")) << run.out;
    EXPECT_EQ(imagesDrawnInLastFrame(root), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , PictureNameLeavingTheNovel,
    ::testing::Values(EscapingName{"BackgroundTwoLevelsUp", "bgload ../../secret.png",
                                   "novels/Story/background/../../secret.png"},
                      EscapingName{"BackgroundThreeLevelsUp", "bgload ../../../secret.png",
                                   "novels/Story/background/../../../secret.png"},
                      EscapingName{"ForegroundTwoLevelsUp", "setimg ../../secret.png 0 0",
                                   "novels/Story/foreground/../../secret.png"},
                      EscapingName{"ForegroundUpThroughASubfolder", "setimg a/../../../secret.png 0 0",
                                   "novels/Story/foreground/a/../../../secret.png"},
                      EscapingName{"LeadingSlashThenUpAndOut", "bgload /../../secret.png",
                                   "novels/Story/background//../../secret.png"}),
    [](const ::testing::TestParamInfo<EscapingName>& info) { return info.param.name; });

TEST(HostileNovel, APictureNameOneLevelUpStaysInsideTheNovelAndIsShown) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/secret.png", pngBytes(8, 8, 255, 0, 0));
    std::filesystem::create_directories(root.file("novels/Story/foreground"));
    root.writeScript("Story", "setimg ../secret.png 0 0\ntext Shown\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(holdsLineEndingWith(splitLines(run.out), "secret.png")) << run.out;
    EXPECT_EQ(imagesDrawnInLastFrame(root), 1u);
}

// filePath joins the name after the picture folder, so a leading '/' is one more separator.
TEST(HostileNovel, APictureNameWithALeadingSlashIsJoinedAfterThePictureFolder) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/foreground/etc/f.png", pngBytes(8, 8, 255, 0, 0));
    root.writeScript("Story", "setimg /etc/f.png 0 0\ntext Shown\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(holdsLineEndingWith(splitLines(run.out), "f.png")) << run.out;
    EXPECT_EQ(imagesDrawnInLastFrame(root), 1u);
}

TEST(HostileNovel, FoldersWherePicturesShouldBeAreLoggedAndSkipped) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    std::filesystem::create_directories(root.file("novels/Story/background/bg.png"));
    std::filesystem::create_directories(root.file("novels/Story/foreground/fg.png"));
    std::filesystem::create_directories(root.file("novels/Story/thumbnail.png"));
    root.writeScript("Story", "bgload bg.png\nsetimg fg.png 0 0\ntext Still here\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(
        holdsLine(log, "Couldn't load picture: novels/Story/background/bg.png (a folder, not a file)"))
        << run.out;
    EXPECT_TRUE(
        holdsLine(log, "Couldn't load picture: novels/Story/foreground/fg.png (a folder, not a file)"))
        << run.out;
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 3 of 3...")) << run.out;
}

TEST(HostileNovel, AFolderWhereTheScriptShouldBeGivesAnEmptyScript) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    std::filesystem::create_directories(root.file("novels/Story/script/main.scr"));
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(holdsLine(log, "-- Reached the end of the script!")) << run.out;
    EXPECT_FALSE(holdsLineEndingWith(log, "...")) << run.out;
}

struct DisguisedPicture {
    const char* name;
    const char* fileName;
    std::string (*bytes)();
    const char* reason;
};

class PictureInAnotherFormat : public ::testing::TestWithParam<DisguisedPicture> {};

TEST_P(PictureInAnotherFormat, IsLoggedAsUnloadableAndTheNovelPlaysOn) {
    const DisguisedPicture& picture = GetParam();
    const std::string bytes = picture.bytes();
    ASSERT_FALSE(bytes.empty()) << picture.name << ": its picture is missing";
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile(std::string("novels/Story/background/") + picture.fileName, bytes);
    root.writeFile(std::string("novels/Story/foreground/") + picture.fileName, bytes);
    root.writeFile("novels/Story/thumbnail.png", bytes);
    root.writeScript("Story", std::string("bgload ") + picture.fileName + "\nsetimg " + picture.fileName +
                                  " 0 0\ntext Still here\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(holdsLine(log, std::string("Couldn't load picture: novels/Story/background/") +
                                   picture.fileName + " (" + picture.reason + ")"))
        << run.out;
    EXPECT_TRUE(holdsLine(log, std::string("Couldn't load picture: novels/Story/foreground/") +
                                   picture.fileName + " (" + picture.reason + ")"))
        << run.out;
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 3 of 3...")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    , PictureInAnotherFormat,
    ::testing::Values(DisguisedPicture{"JpegNamedPng", "photo.png",
                                       [] {
                                           return fileBytes(corpusPicture("jpeg-wuffs/peacock.default.jpeg"));
                                       },
                                       "not a PNG file"},
                      DisguisedPicture{"GifNamedPng", "anim.png",
                                       [] { return fileBytes(corpusPicture("gif-giflib/pic/treescap.gif")); },
                                       "not a PNG file"},
                      DisguisedPicture{"PngNamedJpg", "drawing.jpg", [] { return pngBytes(8, 8, 0, 255, 0); },
                                       "not a JPEG file"},
                      DisguisedPicture{"PngNamedGif", "drawing.gif", [] { return pngBytes(8, 8, 0, 255, 0); },
                                       "not a GIF file"},
                      DisguisedPicture{"TextNamedPng", "notes.png",
                                       [] { return std::string("title=not a picture\n"); }, "not a PNG file"},
                      DisguisedPicture{"EmptyNamedJpg", "empty.jpg",
                                       [] { return std::string("\xFF\xD8", 2); }, "truncated"}),
    [](const ::testing::TestParamInfo<DisguisedPicture>& info) { return info.param.name; });

TEST(HostileNovel, AThumbnailOf8000x8000IsRefusedAndTheNovelStillListed) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/thumbnail.png", pngBytes(8000, 8000, 10, 20, 30));
    root.writeScript("Story", "text Still here\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(holdsLine(log, "Adding: novels/Story")) << run.out;
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 1 of 1...")) << run.out;
    // Refused from its header, the thumbnail's 256 MB of pixels are never taken.
    EXPECT_LT(run.peakResidentKilobytes, 200 * 1024);
}

TEST(HostileNovel, AScriptOf50MegabytesOnOneLineIsReadAndShown) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text " + std::string(50 * 1024 * 1024, 'a') + "\ntext After\n");
    // Without a trace, which would hold the line once a frame.
    const RunResult run = runHanashi({"--headless", "--root", root.path(), "--input", "-"}, pickAndReadOn);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 2 of 2...")) << run.out.substr(0, 2000);
}

TEST(HostileNovel, NamesWithSpacesUtf8AndStrayBytesAreUsedAsTheyAre) {
    FixtureRoot root;
    const std::string novel = "My Novel \xC3\xBC \xFF\xFE";
    const std::string picture = "bild-\xC3\xA9-\xE9\xFF.png";
    root.writeInfo(novel, "title=Caf\xC3\xA9 \xE9\n");
    root.writeFile("novels/" + novel + "/thumbnail.png", pngBytes(16, 16, 1, 2, 3));
    root.writeFile("novels/" + novel + "/background/" + picture, pngBytes(48, 27, 0, 0, 255));
    root.writeFile("novels/" + novel + "/foreground/" + picture, pngBytes(8, 8, 0, 255, 0));
    root.writeScript(novel,
                     "bgload " + picture + "\nsetimg " + picture + " 4 4\ntext \xE3\x81\x82 \xFF\xFE\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_TRUE(holdsLine(log, "Adding: novels/" + novel)) << run.out;
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 3 of 3...")) << run.out;
    EXPECT_FALSE(holdsLineEndingWith(log, picture)) << run.out;
    EXPECT_EQ(imagesDrawnInLastFrame(root), 2u);
}

}  // namespace
}  // namespace e2e
