// Novels that try to break the player: names leaving the novel's folder, folders where files
// should be, pictures in the wrong format, a huge thumbnail, a 50 MB line, odd bytes in names,
// FIFOs and sparse giants where files should be, endless JPEG scans, thousands of foregrounds.
// Each run plays what can be played, logs what it refuses and ends with status 0, within the
// time and the memory the table below measured for it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/hostile_pictures.h"
#include "e2e/player_e2e.h"
#include "e2e/unprivileged_run.h"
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
    // The log shows the stray bytes as \xHH and the UTF-8 as it is.
    EXPECT_TRUE(holdsLine(log, "Adding: novels/My Novel \xC3\xBC \\xFF\\xFE")) << run.out;
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 3 of 3...")) << run.out;
    EXPECT_FALSE(holdsLineEndingWith(log, "bild-\xC3\xA9-\\xE9\\xFF.png")) << run.out;
    EXPECT_EQ(imagesDrawnInLastFrame(root), 2u);
}

TEST(HostileNovel, AJpegThatLacksOnlyItsEndMarkerIsShown) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    const std::string whole = progressiveJpegWithRepeatedScans(64, 48, 0);
    root.writeFile("novels/Story/background/b.jpg", whole.substr(0, whole.size() - 2));
    root.writeScript("Story", "bgload b.jpg\ntext Shown\n");
    const RunResult run = play(root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(holdsLineEndingWith(splitLines(run.out), "b.jpg")) << run.out;
    EXPECT_EQ(imagesDrawnInLastFrame(root), 1u);
}

// A thumbnail keeps only the part a slot can show: 470 x 344 from x 10 and, at the highest,
// y -72. With the first of three novels in that slot and the others without thumbnails, its
// last kept row and column reach the screen's bottom and right edges just as the whole did.
TEST(HostileNovel, ALargeThumbnailShowsAsItWouldWhole) {
    FixtureRoot root;
    for (const char* name : {"A", "B", "C"}) {
        root.writeInfo(name, std::string("title=") + name + "\n");
    }
    root.writeFile("novels/A/thumbnail.png", gradientPng(900, 700, false));
    const RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--input", "-", "--screenshot", "last:" + root.file("s.png")},
        "press down\npress down\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture shot = readPicture(root.file("s.png"));
    ASSERT_EQ(shot.width, 480);
    // Beside the boxes of B and C, and right of every title.
    for (const auto& [first, last] : {std::pair{110, 119}, std::pair{470, 479}}) {
        for (int y = 0; y < 272; ++y) {
            for (int x = first; x <= last; ++x) {
                const int column = x - 10;
                const int row = y + 72;
                const uint32_t colour = static_cast<uint32_t>(column & 0xFF) | (row & 0xFF) << 8 |
                                        ((column + row) & 0xFF) << 16 | 0xFF000000u;
                ASSERT_EQ(shot.colourAt(x, y), asShownOnScreen(colour)) << x << ", " << y;
            }
        }
    }
}

// The sanitizers' shadow memory and quarantine multiply a run's memory and slow it several
// times, so under them only the time is held to a bound, a looser one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_is_measured = false;
constexpr double sanitizer_slowdown = 5;
#else
constexpr bool memory_is_measured = true;
constexpr double sanitizer_slowdown = 1;
#endif

// What a novel that only shows one page takes: the ground every case's memory is measured from.
long idleResidentKilobytes() {
    static const long idle = [] {
        FixtureRoot root;
        root.writeInfo("Story", "title=Story\n");
        root.writeScript("Story", "text Still here\n");
        return runHanashi({"--headless", "--root", root.path(), "--input", "-"}, "press cross\n")
            .peakResidentKilobytes;
    }();
    return idle;
}

constexpr long megabyte = 1000 * 1000;
constexpr off_t large = off_t{2} << 30;

struct BoundedCase {
    const char* name;
    std::function<void(const FixtureRoot&)> make;  // the novel "Story", and any others
    std::string padScript;
    std::vector<std::string> logLines;  // each logged exactly once
    double seconds;                     // the bound on the processor time of the whole run
    long megabytesAboveIdle;            // the bound on its peak memory
    // Run as a user whom permissions stop (root is not stopped by them), for folders it cannot read.
    bool unprivileged = false;
};

// Lets the test's user into every folder of novels/ again, so that the fixture can be removed.
void giveBackFolders(const FixtureRoot& root) {
    const auto all = std::filesystem::perms::owner_all;
    std::filesystem::permissions(root.file("novels"), all, std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::directory_iterator(root.file("novels"))) {
        if (entry.is_directory() && !entry.is_symlink()) {
            std::filesystem::permissions(entry.path(), all, std::filesystem::perm_options::add);
        }
    }
}

void writeStory(const FixtureRoot& root, const std::string& script) {
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", script);
}

std::string repeatedLines(const std::string& line, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += line;
    }
    return text;
}

// A dialogue scene: on a 480 x 272 background a 200 x 400 character changes between a smile
// and a frown, the given number of times, starting with the smile. Their green is below 128, so
// that 5:5:5:1 keeps it as 5:6:5 does.
void writeExpressionScene(const FixtureRoot& root, int changes) {
    std::string script = "bgload room.png\n";
    for (int change = 0; change < changes; ++change) {
        script += change % 2 == 0 ? "setimg smile.png 140 0\n" : "setimg frown.png 140 0\n";
    }
    writeStory(root, script + "text Still here\n");
    root.writeFile("novels/Story/background/room.png", pngBytes(480, 272, 30, 30, 200));
    root.writeFile("novels/Story/foreground/smile.png", pngBytes(200, 400, 240, 16, 16));
    root.writeFile("novels/Story/foreground/frown.png", pngBytes(200, 400, 16, 120, 16));
}

constexpr uint32_t smile_colour = 0xFF1010F0;
constexpr uint32_t frown_colour = 0xFF107810;
constexpr uint32_t room_colour = 0xFFC81E1E;

// The 8192 x 4882 pictures are made once and shared by the cases.
const std::string& largestProgressiveJpeg(int repeats) {
    static std::map<int, std::string> made;
    auto found = made.find(repeats);
    if (found == made.end()) {
        found = made.emplace(repeats, progressiveJpegWithRepeatedScans(8192, 4882, repeats)).first;
    }
    return found->second;
}

const std::string& largestPng() {
    static const std::string made = pngBytes(8192, 4882, 90, 120, 150);
    return made;
}

std::string cutAt(const std::string& bytes, double part) {
    return bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * part));
}

// Measured on the plain build of a busy 15-core machine, in processor seconds of the run's
// threads together; each bound leaves room above it.
const BoundedCase bounded_cases[] = {
    // measured 0.03 s, 0 MB
    {"FifoAsInfoTxt",
     [](const FixtureRoot& root) {
         root.writeScript("Story", "text Still here\n");
         makeFifo(root.file("novels/Story/info.txt"));
     },
     "press cross\n",
     {"Adding: novels/Story", "Couldn't read info file: novels/Story/info.txt (not a regular file)"},
     2,
     64},
    // measured 0.03 s, 0 MB; the list asks for the thumbnail at each of its 100 frames
    {"FifoAsThumbnail",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         makeFifo(root.file("novels/Story/thumbnail.png"));
     },
     "wait 100\npress cross\n",
     {"Couldn't load thumbnail: novels/Story/thumbnail.png (not a regular file)"},
     2,
     64},
    // measured 0.02 s, 0 MB
    {"FifoAsTheScript",
     [](const FixtureRoot& root) {
         root.writeInfo("Story", "title=Story\n");
         std::filesystem::create_directories(root.file("novels/Story/script"));
         makeFifo(root.file("novels/Story/script/main.scr"));
     },
     "press cross\n",
     {"Couldn't read script: novels/Story/script/main.scr (not a regular file)",
      "-- Reached the end of the script!"},
     2,
     64},
    // measured 0.02 s, 0 MB
    {"FifoAsABackground",
     [](const FixtureRoot& root) {
         writeStory(root, "bgload b.png\ntext Still here\n");
         std::filesystem::create_directories(root.file("novels/Story/background"));
         makeFifo(root.file("novels/Story/background/b.png"));
     },
     "press cross\n",
     {"Couldn't load picture: novels/Story/background/b.png (not a regular file)",
      "-- Executing Command 2 of 2..."},
     2,
     64},
    // The page ahead has its headers read on the program's thread while page 1 shows.
    // measured 0.02 s, 0 MB
    {"FifoAsAForegroundOfTheNextPage",
     [](const FixtureRoot& root) {
         writeStory(root, "text One\nsetimg f.png 0 0\ntext Two\n");
         std::filesystem::create_directories(root.file("novels/Story/foreground"));
         makeFifo(root.file("novels/Story/foreground/f.png"));
     },
     "press cross\npress cross\n",
     {"Couldn't load picture: novels/Story/foreground/f.png (not a regular file)",
      "-- Executing Command 3 of 3..."},
     2,
     64},
    // The work limit (100 scans of 4096 x 4096) lets 41 scans of 8192 x 4882 decode before the
    // 42nd is refused, and libjpeg holds a progressive picture's coefficients whole meanwhile,
    // 8192 x 4882 x 2 bytes: the worst case under the limit. measured 1.7 to 2.5 s, 78 MB
    {"ProgressiveJpegOf10000Scans",
     [](const FixtureRoot& root) {
         writeStory(root, "bgload b.jpg\ntext Still here\n");
         root.writeFile("novels/Story/background/b.jpg", largestProgressiveJpeg(10'000));
     },
     "press cross\n",
     {"Couldn't load picture: novels/Story/background/b.jpg (42 scans of 8192 x 4882 pixels, over the "
      "decoding work limit)"},
     4,
     100},
    // measured 1.7 to 2.3 s, 78 MB, as above
    {"ProgressiveJpegOf1000Scans",
     [](const FixtureRoot& root) {
         writeStory(root, "bgload b.jpg\ntext Still here\n");
         root.writeFile("novels/Story/background/b.jpg", largestProgressiveJpeg(1'000));
     },
     "press cross\n",
     {"Couldn't load picture: novels/Story/background/b.jpg (42 scans of 8192 x 4882 pixels, over the "
      "decoding work limit)"},
     4,
     100},
    // Its data ends after the header of its first scan: refused there, no grey picture made.
    // measured 0.03 s, 0 MB
    {"JpegOf8192x4882CutAfterItsHeader",
     [](const FixtureRoot& root) {
         writeStory(root, "bgload b.jpg\ntext Still here\n");
         const std::string& whole = largestProgressiveJpeg(0);
         const std::size_t scan = whole.find("\xFF\xDA");
         const std::size_t scanHeader =
             4 + (static_cast<std::size_t>(static_cast<uint8_t>(whole[scan + 2])) << 8 |
                  static_cast<uint8_t>(whole[scan + 3]));
         root.writeFile("novels/Story/background/b.jpg", whole.substr(0, scan + scanHeader - 2));
     },
     "press cross\n",
     {"Couldn't load picture: novels/Story/background/b.jpg (truncated)"},
     2,
     64},
    // Each is refused from its first 33 bytes, unread past them. measured 0.04 s, 0 MB
    {"TwelveSparsePngsOf255MiBHoldingOnlyASignature",
     [](const FixtureRoot& root) {
         std::string script;
         std::filesystem::create_directories(root.file("novels/Story/background"));
         for (int picture = 0; picture < 12; ++picture) {
             const std::string name = "b" + std::to_string(picture) + ".png";
             script += "bgload " + name + "\n";
             writeSparseFile(root.file("novels/Story/background/" + name), "\x89PNG\r\n\x1a\n",
                             off_t{255} << 20);
         }
         writeStory(root, script + "text Still here\n");
     },
     "press cross\n",
     {"-- Executing Command 13 of 13..."},
     2,
     64},
    // A background linking to a file elsewhere on the machine is refused unread, and not decoded ahead.
    // measured 0.03 s, 0 MB
    {"BackgroundLinkedOutOfTheNovel",
     [](const FixtureRoot& root) {
         writeStory(root, "bgload x.png\ntext Still here\n");
         root.writeFile("private/x.png", pngBytes(480, 272, 200, 30, 30));
         std::filesystem::create_directories(root.file("novels/Story/background"));
         std::filesystem::create_symlink(root.file("private/x.png"),
                                         root.file("novels/Story/background/x.png"));
     },
     "press cross\n",
     {"Couldn't load picture: novels/Story/background/x.png (a link out of the novel's folder)"},
     2,
     64},
    // Refused from its first 8 bytes. measured 0.03 s, 0 MB
    {"SparseGifOf242MBNamedThumbnailPng",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         writeSparseFile(root.file("novels/Story/thumbnail.png"), "GIF89a\x00\x01\x00\x01",
                         off_t{242} * megabyte);
     },
     "wait 100\n",
     {"Couldn't load thumbnail: novels/Story/thumbnail.png (not a PNG file)"},
     2,
     64},
    // The look-ahead would decode 41 of its 250 scans of 8192 x 4882 before the work limit; HOME
    // stops that decode at once. measured 0.03 to 0.12 s, 0 to 78 MB: from the moment its decode
    // starts, libjpeg holds a progressive picture's coefficients whole, 8192 x 4882 x 2 bytes.
    // Left to run, it takes some 2.5 s and 78 MB, as above.
    {"HomeWhileTheLookAheadDecodesAJpegOf250Scans",
     [](const FixtureRoot& root) {
         writeStory(root, "text One\nbgload b.jpg\ntext Two\n");
         root.writeFile("novels/Story/background/b.jpg", largestProgressiveJpeg(244));
     },
     "press cross\nwait 2\nhome\n",
     {"-- Executing Command 1 of 3..."},
     2,
     100},
    // Only the rows a slot can show are read, so a plain file cut at 90 % still shows them.
    // measured 0.08 s, 0 MB over 300 frames of the list
    {"ThumbnailOf4000x4000CutAt90Percent",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         root.writeFile("novels/Story/thumbnail.png", cutAt(gradientPng(4000, 4000, false), 0.9));
     },
     "wait 300\n",
     {},
     2,
     64},
    // An interlaced file's last pass holds every odd row: cut inside its sixth pass, it is found
    // truncated once and not read again. measured 0.15 s, 5 MB over 300 frames of the list
    {"InterlacedThumbnailOf4000x4000CutAt40Percent",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         root.writeFile("novels/Story/thumbnail.png", cutAt(gradientPng(4000, 4000, true), 0.4));
     },
     "wait 300\n",
     {"Couldn't load thumbnail: novels/Story/thumbnail.png (truncated)"},
     2,
     64},
    // Each keeps only the 470 x 344 part a slot can show. measured 0.9 s, 12 MB
    {"TwentyNovelsWithThumbnailsOf8192x4882ScrolledPast",
     [](const FixtureRoot& root) {
         for (int novel = 0; novel < 20; ++novel) {
             const std::string name = "Story" + std::to_string(100 + novel);
             root.writeInfo(name, "title=" + name + "\n");
             root.writeFile("novels/" + name + "/thumbnail.png", largestPng());
         }
     },
     "hold down 300\n",
     {},
     2,
     64},
    // One picture shared by the 500: measured 0.1 s, 2 MB (48 MB while each was a picture of
    // its own, filling the desktop's budget of 48 MiB)
    {"FiveHundredForegroundsOf200x400",
     [](const FixtureRoot& root) {
         writeStory(root, repeatedLines("setimg f.png 0 0\n", 500) + "text Still here\n");
         root.writeFile("novels/Story/foreground/f.png", pngBytes(200, 400, 200, 30, 30));
     },
     "press cross\npress cross\n",
     {},
     2,
     64},
    // measured 0.4 s, 2 MB (0.9 s, 49 MB while each was a picture of its own)
    {"TenThousandForegroundsOf100x150",
     [](const FixtureRoot& root) {
         writeStory(root, repeatedLines("setimg f.png 0 0\n", 10'000) + "text Still here\n");
         root.writeFile("novels/Story/foreground/f.png", pngBytes(100, 150, 30, 200, 30));
     },
     "press cross\npress cross\n",
     {},
     2,
     64},
    // Each costs a header read and two log lines, flushed each. measured 1.7 s, 9 MB (1.8 s,
    // 52 MB while each was a picture of its own, and 49,790 were refused past the budget)
    {"FiftyThousandForegroundsOf100x150",
     [](const FixtureRoot& root) {
         writeStory(root, repeatedLines("setimg f.png 0 0\n", 50'000) + "text Still here\n");
         root.writeFile("novels/Story/foreground/f.png", pngBytes(100, 150, 30, 200, 30));
     },
     "press cross\npress cross\n",
     {},
     6,
     64},
    // Refused from the open file's size, unread. measured 0.02 s, 0 MB
    {"SparseInfoTxtOf2Gigabytes",
     [](const FixtureRoot& root) {
         root.writeScript("Story", "text Still here\n");
         writeSparseFile(root.file("novels/Story/info.txt"), "title=Story\n", large);
     },
     "press cross\n",
     {"Couldn't read info file: novels/Story/info.txt (larger than 1 MiB)"},
     2,
     64},
    // measured 0.02 s, 0 MB
    {"SparseScriptOf2Gigabytes",
     [](const FixtureRoot& root) {
         root.writeInfo("Story", "title=Story\n");
         std::filesystem::create_directories(root.file("novels/Story/script"));
         writeSparseFile(root.file("novels/Story/script/main.scr"), "text Still here\n", large);
     },
     "press cross\n",
     {"Couldn't read script: novels/Story/script/main.scr (larger than 256 MiB)"},
     2,
     64},
    // measured 0.02 s, 0 MB
    {"JpegOfAStartMarkerAnd2GigabytesOfZeros",
     [](const FixtureRoot& root) {
         writeStory(root, "bgload b.jpg\ntext Still here\n");
         std::filesystem::create_directories(root.file("novels/Story/background"));
         writeSparseFile(root.file("novels/Story/background/b.jpg"), "\xFF\xD8", large);
     },
     "press cross\n",
     {"Couldn't load picture: novels/Story/background/b.jpg (larger than 256 MiB)"},
     2,
     64},
    // Two pictures shared by every setimg, and the page composed once. measured 0.4 s, 3 MB
    // (9,896 refused past the budget, the old expression shown and 50 MB while each setimg was a
    // picture of its own)
    {"TenThousandAlternatingExpressionsOf200x400OnABackground",
     [](const FixtureRoot& root) { writeExpressionScene(root, 10'000); },
     "press cross\npress cross\n",
     {"-- Executing Command 10002 of 10002..."},
     2,
     64},
    // A name cannot forge a log line, nor reach the terminal as a control sequence.
    // measured 0.02 s, 0 MB
    {"FolderNamesWithALineFeedAndAnEscapeCode",
     [](const FixtureRoot& root) {
         root.writeInfo("Story\nAdding: forged", "title=Forged\n");
         root.writeInfo("\x1b[2JStory", "title=Cleared\n");
     },
     "wait 1\n",
     {"Adding: novels/Story\\x0AAdding: forged", "Adding: novels/\\x1B[2JStory"},
     2,
     64},
    // C1 controls (0x9B is CSI), raw or as UTF-8, and invalid UTF-8 are escaped too, and so is the
    // backslash, so that a literal "\x0A" in a name is told from a line feed.
    // measured 0.03 s, 0 MB
    {"FolderNamesWithC1ControlsInvalidUtf8AndABackslash",
     [](const FixtureRoot& root) {
         root.writeInfo(
             "Raw \x9B"
             "2J",
             "title=Raw\n");
         root.writeInfo(
             "Utf8 \xC2\x9B"
             "2J",
             "title=Utf8\n");
         root.writeInfo("Cut \xE6\x97", "title=Cut\n");
         root.writeInfo("lit\\x0AAdding: fake", "title=Literal\n");
         root.writeInfo("Caf\xC3\xA9", "title=Plain\n");
     },
     "wait 1\n",
     {"Adding: novels/Raw \\x9B2J", "Adding: novels/Utf8 \\xC2\\x9B2J", "Adding: novels/Cut \\xE6\\x97",
      "Adding: novels/lit\\x5Cx0AAdding: fake", "Adding: novels/Caf\xC3\xA9"},
     2,
     64},
    // A link loop is not a folder without info.txt: the line says what the system found.
    // measured 0.03 s, 0 MB
    {"NovelFoldersThatAreLinkLoops",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         std::filesystem::create_directory_symlink("Self", root.file("novels/Self"));
         std::filesystem::create_directory_symlink("Ping", root.file("novels/Pong"));
         std::filesystem::create_directory_symlink("Pong", root.file("novels/Ping"));
     },
     "press cross\n",
     {"Couldn't read folder: novels/Self (Too many levels of symbolic links)",
      "Couldn't read folder: novels/Ping (Too many levels of symbolic links)",
      "Couldn't read folder: novels/Pong (Too many levels of symbolic links)", "Adding: novels/Story",
      "-- Executing Command 1 of 1..."},
     2,
     64},
    // Folders the user may not read: each is one line with the system's reason.
    // measured 0.03 s, 0 MB
    {"ACatalogueTheUserCannotRead",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         std::filesystem::permissions(root.file("novels"), std::filesystem::perms::owner_exec);
     },
     "wait 1\n",
     {"Scanning novels/ for novels", "Couldn't read folder: novels/ (Permission denied)"},
     2,
     64,
     true},
    // measured 0.03 s, 0 MB
    {"NovelFoldersTheUserCannotRead",
     [](const FixtureRoot& root) {
         writeStory(root, "text Still here\n");
         root.writeInfo("Closed", "title=Closed\n");
         root.writeInfo("Unsearchable", "title=Unsearchable\n");
         std::filesystem::permissions(root.file("novels/Closed"), std::filesystem::perms::none);
         std::filesystem::permissions(root.file("novels/Unsearchable"), std::filesystem::perms::owner_read);
     },
     "press cross\n",
     {"Couldn't read folder: novels/Closed (Permission denied)",
      "Couldn't read folder: novels/Unsearchable (Permission denied)", "Adding: novels/Story",
      "-- Executing Command 1 of 1..."},
     2,
     64,
     true},
    // measured 0.03 s, 0 MB
    {"ACatalogueThatIsALinkLoop",
     [](const FixtureRoot& root) {
         std::filesystem::remove(root.file("novels"));
         std::filesystem::create_directory_symlink("novels", root.file("novels"));
     },
     "wait 1\n",
     {"Scanning novels/ for novels", "Couldn't read folder: novels/ (Too many levels of symbolic links)"},
     2,
     64},
};

class HostileNovelBounds : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(HostileNovelBounds, EndsInItsTimeAndMemoryAndLogsWhatItRefusedOnce) {
    const BoundedCase& test = GetParam();
    const std::optional<ProgramStart> start =
        test.unprivileged ? builtProgramAsUnprivilegedUser() : builtProgram();
    if (!start) {
        GTEST_SKIP() << "running as root without setpriv, which would drop to a user whom permissions stop";
    }
    const long idle = idleResidentKilobytes();
    FixtureRoot root;
    test.make(root);
    if (test.unprivileged) {
        handToTheRunsUser(root, {});
    }
    const RunResult run = runHanashi({"--headless", "--root", root.path(), "--input", "-"}, test.padScript,
                                     std::chrono::seconds(60), *start);
    if (test.unprivileged) {
        giveBackFolders(root);
    }
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // Processor time, not the time on the clock, so that a busy machine does not count.
    EXPECT_LT(run.cpuSeconds, test.seconds * sanitizer_slowdown * test_time_scale);
    if (memory_is_measured) {
        EXPECT_LT((run.peakResidentKilobytes - idle) * 1000, test.megabytesAboveIdle * megabyte)
            << run.peakResidentKilobytes << " kB at the peak, " << idle << " kB idle";
    }
    const std::vector<std::string> log = splitLines(run.out);
    for (const std::string& line : test.logLines) {
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << "\n" << run.out.substr(0, 4000);
    }
    std::cout << "[ measured ] " << test.name << ": " << run.cpuSeconds << " s, "
              << (run.peakResidentKilobytes - idle) / 1000 << " MB above idle" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(, HostileNovelBounds, ::testing::ValuesIn(bounded_cases),
                         [](const ::testing::TestParamInfo<BoundedCase>& info) { return info.param.name; });

// The script lines of the foregrounds the run refused for the budget, from the command each
// refusal follows in the log.
std::vector<int> linesRefusedForTheBudget(const std::string& log) {
    std::vector<int> lines;
    int command = 0;
    for (const std::string& line : splitLines(log)) {
        if (std::sscanf(line.c_str(), "-- Executing Command %d of", &command) == 1) {
            continue;
        }
        if (line.find(" (over the foreground budget: ") != std::string::npos) {
            lines.push_back(command);
        }
    }
    return lines;
}

// The script lines hanashi check finds a picture at that never shows on the handheld.
std::vector<int> linesFoundNeverShown(const std::string& findings) {
    std::vector<int> lines;
    for (const std::string& line : splitLines(findings)) {
        const std::size_t at = line.find("/script/main.scr:");
        if (at != std::string::npos && line.find(" [video-memory]") != std::string::npos) {
            lines.push_back(std::stoi(line.substr(at + std::strlen("/script/main.scr:"))));
        }
    }
    return lines;
}

struct ExpressionCase {
    const char* name;
    std::vector<std::string> options;
    uint32_t shownColour;  // of the expression on the screen at the end
    std::size_t refused;
};

class ACharacterChangingItsExpression : public ::testing::TestWithParam<ExpressionCase> {};

// 151 changes: the desktop shows the last, a smile; on the handheld, where every setimg is a
// picture of its own, the fourth (a frown) is the last that fits, and hanashi check --handheld
// finds every line the run refused.
TEST_P(ACharacterChangingItsExpression, ShowsTheLastThatFitsAndCheckFindsTheSameRefusals) {
    const ExpressionCase& test = GetParam();
    FixtureRoot root;
    writeExpressionScene(root, 151);
    std::vector<std::string> arguments = {
        "--headless", "--root", root.path(), "--input", "-", "--screenshot", "last:" + root.file("s.png")};
    arguments.insert(arguments.end(), test.options.begin(), test.options.end());
    const RunResult run = runHanashi(arguments, "press cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture shot = readPicture(root.file("s.png"));
    ASSERT_EQ(shot.width, 480);
    EXPECT_EQ(shot.colourAt(240, 200), asShownOnScreen(test.shownColour));
    EXPECT_EQ(shot.colourAt(20, 200), asShownOnScreen(room_colour));
    const std::vector<int> refused = linesRefusedForTheBudget(run.out);
    EXPECT_EQ(refused.size(), test.refused) << run.out.substr(0, 4000);

    const RunResult check = runHanashi({"check", "--handheld", root.novelFolder("Story")});
    const std::vector<int> neverShown = linesFoundNeverShown(check.out);
    EXPECT_EQ(neverShown.size(), 147u) << check.out.substr(0, 4000);
    if (test.refused != 0) {
        EXPECT_EQ(refused, neverShown);
    }
}

INSTANTIATE_TEST_SUITE_P(, ACharacterChangingItsExpression,
                         ::testing::Values(ExpressionCase{"OnTheDesktop", {}, smile_colour, 0},
                                           ExpressionCase{"WithHandheld", {"--handheld"}, frown_colour, 147}),
                         [](const ::testing::TestParamInfo<ExpressionCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace e2e
