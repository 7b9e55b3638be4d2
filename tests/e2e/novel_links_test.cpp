// Links in a novel's folder: a picture, a script or an info.txt whose file lies outside the
// novel's folder is refused, logged once, never shown, and named by hanashi check; a novel
// folder that is itself a link plays as any other.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/player_e2e.h"
#include "e2e/storyboard_e2e.h"

namespace e2e {
namespace {

// The private picture, outside every novel: a red no novel holds.
constexpr uint32_t private_red = 0xFF1E1EC8;

// The fill 200, 30, 30 is 0xC8, 0x1E, 0x1E, which private_red holds with red in the lowest byte.
// At 480 x 272 the picture covers the whole screen as a background.
void writePrivatePicture(const FixtureRoot& root) {
    root.writeFile("private/red.png", pngBytes(480, 272, 200, 30, 30));
}

// The target is stored in the link as given, so a relative one resolves from the link's own
// folder, not from the test's. The parent folders are made first, since a case may have written
// nothing there yet. Creating the link throws if the name is already taken, so a caller that
// replaces a file removes it beforehand.
void linkTo(const std::string& target, const std::string& link) {
    std::filesystem::create_directories(std::filesystem::path(link).parent_path());
    std::filesystem::create_symlink(target, link);
}

struct LinkCase {
    const char* name;
    std::function<void(const FixtureRoot&)> make;  // the novel "Story" and what it links to
    std::vector<std::string> logLines;             // each logged exactly once
    bool showsTheRed;                              // the screen's middle is the private red
};

// The first four cases each link one kind of file out of the novel and expect its refusal in the
// log. The last two are the counterpart: links that must keep working, so a player that refused
// every link would fail here.
const LinkCase link_cases[] = {
    {"ABackgroundLinkedOutOfTheNovel",
     [](const FixtureRoot& root) {
         writePrivatePicture(root);
         root.writeInfo("Story", "title=Story\n");
         root.writeScript("Story", "bgload x.png\ntext Still here\n");
         linkTo(root.file("private/red.png"), root.file("novels/Story/background/x.png"));
     },
     {"Couldn't load picture: novels/Story/background/x.png (a link out of the novel's folder)"},
     false},
    {"AForegroundLinkedOutOfTheNovelByARelativeLink",
     [](const FixtureRoot& root) {
         writePrivatePicture(root);
         root.writeInfo("Story", "title=Story\n");
         root.writeScript("Story", "setimg x.png 0 0\ntext Still here\n");
         // Three steps up from novels/Story/foreground lead through Story and novels to the root,
         // so this reaches the same private/red.png without an absolute path.
         linkTo("../../../private/red.png", root.file("novels/Story/foreground/x.png"));
     },
     {"Couldn't load picture: novels/Story/foreground/x.png (a link out of the novel's folder)"},
     false},
    {"AScriptLinkedOutOfTheNovel",
     [](const FixtureRoot& root) {
         writePrivatePicture(root);
         root.writeInfo("Story", "title=Story\n");
         root.writeFile("private/main.scr", "bgload red.png\ntext Still here\n");
         // The novel has a red picture of its own here, so the linked script would find it if it
         // ran. A red screen therefore means that the private script was played.
         root.writeFile("novels/Story/background/red.png", pngBytes(480, 272, 200, 30, 30));
         linkTo(root.file("private/main.scr"), root.file("novels/Story/script/main.scr"));
     },
     {"Couldn't read script: novels/Story/script/main.scr (a link out of the novel's folder)"},
     false},
    {"AnInfoTxtLinkedOutOfTheNovel",
     [](const FixtureRoot& root) {
         root.writeFile("private/info.txt", "title=Private\n");
         root.writeScript("Story", "text Still here\n");
         // No writeInfo in this case: the link is the novel's only info.txt. The script draws no
         // picture, so the log line is what decides the case.
         linkTo(root.file("private/info.txt"), root.file("novels/Story/info.txt"));
     },
     {"Couldn't read info file: novels/Story/info.txt (a link out of the novel's folder)"},
     false},
    {"ALinkInsideTheNovel",
     [](const FixtureRoot& root) {
         root.writeInfo("Story", "title=Story\n");
         root.writeScript("Story", "bgload x.png\ntext Still here\n");
         root.writeFile("novels/Story/background/red.png", pngBytes(480, 272, 200, 30, 30));
         // Relative to the background folder, so x.png leads to the red.png beside it and stays
         // inside the novel.
         linkTo("red.png", root.file("novels/Story/background/x.png"));
     },
     {"-- Executing Command 2 of 2..."},
     true},
    // The catalogue lists a folder that is a link; its files lie inside what it resolves to.
    {"ANovelFolderThatIsALink",
     [](const FixtureRoot& root) {
         root.writeFile("elsewhere/Story/info.txt", "title=Story\n");
         root.writeFile("elsewhere/Story/script/main.scr", "bgload red.png\ntext Still here\n");
         root.writeFile("elsewhere/Story/background/red.png", pngBytes(480, 272, 200, 30, 30));
         linkTo(root.file("elsewhere/Story"), root.file("novels/Story"));
     },
     {"-- Executing Command 2 of 2..."},
     true},
};

class NovelLinks : public ::testing::TestWithParam<LinkCase> {};

// Each case plays its novel in a root of its own: one Cross opens it, and the last frame is kept
// as a screenshot. A refused file must not fail the run, so the exit status is 0 in every case.
TEST_P(NovelLinks, AFileLinkedOutOfTheNovelIsRefusedAndNeverShown) {
    const LinkCase& test = GetParam();
    FixtureRoot root;
    test.make(root);
    const RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--input", "-", "--screenshot", "last:" + root.file("s.png")},
        "press cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    for (const std::string& line : test.logLines) {
        // Exactly one: zero would mean a silent refusal, two a message repeated for the same file.
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line << "\n" << run.out;
    }
    const Picture shot = readPicture(root.file("s.png"));
    ASSERT_EQ(shot.width, 480);
    // Comparing with the flag checks both directions at once: the red must be absent where the
    // link is refused and present where it is allowed.
    EXPECT_EQ(shot.colourAt(240, 60) == asShownOnScreen(private_red), test.showsTheRed);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, NovelLinks, ::testing::ValuesIn(link_cases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

struct CheckedLinkCase {
    const char* name;
    const char* linked;  // the novel's file that links to the private one
    const char* private_file;
    const char* finding;  // after the novel's folder
};

const CheckedLinkCase checked_link_cases[] = {
    {"Background", "background/x.png", "private/red.png",
     "/script/main.scr:1:8: error: bgload x.png: background/x.png is a link out of the novel's folder "
     "[link-out-of-novel]"},
    {"Thumbnail", "thumbnail.png", "private/red.png",
     "/thumbnail.png: error: the thumbnail is a link out of the novel's folder: the list shows a black box "
     "in "
     "its place [link-out-of-novel]"},
    {"Script", "script/main.scr", "private/main.scr",
     "/script/main.scr: error: main.scr is a link out of the novel's folder: the novel shows a black screen "
     "[link-out-of-novel]"},
    {"InfoTxt", "info.txt", "private/info.txt",
     "/info.txt: error: info.txt is a link out of the novel's folder: the player reads no title from it "
     "[link-out-of-novel]"},
};

// Every round builds a complete novel with ordinary files, then swaps just one of them for a link,
// so the finding can be put down to that file.
TEST(NovelLinksChecked, AFileLinkedOutOfTheNovelIsAnErrorFinding) {
    for (const CheckedLinkCase& test : checked_link_cases) {
        FixtureRoot root;
        writePrivatePicture(root);
        root.writeFile("private/main.scr", "text Private\n");
        root.writeFile("private/info.txt", "title=Private\n");
        root.writeFile("novels/Story/thumbnail.png", pngBytes(100, 75, 0, 0, 0));
        root.writeInfo("Story", "title=Story\n");
        root.writeScript("Story", "bgload x.png\ntext Still here\n");
        root.writeFile("novels/Story/background/x.png", pngBytes(480, 272, 0, 0, 200));
        const std::string linked = root.file(std::string("novels/Story/") + test.linked);
        // The ordinary file has to go first, because a symlink can't be created over an existing
        // name.
        std::filesystem::remove(linked);
        linkTo(root.file(test.private_file), linked);
        const std::string folder = root.novelFolder("Story");
        const RunResult run = runHanashi({"check", folder, "--quiet"});
        // These are EXPECTs, so one failing case still lets the remaining ones run; the case's
        // name in the message tells them apart.
        EXPECT_EQ(run.exitStatus, 1) << test.name << "\n" << run.out << run.err;
        EXPECT_TRUE(holdsLine(splitLines(run.out), folder + test.finding)) << test.name << "\n" << run.out;
    }
}

// A storyboard published as a web page carries no pixel of the private picture.
TEST(NovelLinksStoryboarded, AStoryboardNeverShowsAPictureLinkedOutOfTheNovel) {
    FixtureRoot root;
    writePrivatePicture(root);
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "bgload x.png\ntext Still here\n");
    linkTo(root.file("private/red.png"), root.file("novels/Story/background/x.png"));
    // The thumbnail is a second way for the private picture to reach the board, apart from the
    // rendered pages.
    linkTo(root.file("private/red.png"), root.file("novels/Story/thumbnail.png"));
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(root.file("board/thumbnail.png")));
    const Picture page = readPicture(root.file("board/" + pageName(1)));
    // Without this an unreadable page of no size would skip the loops below and pass.
    ASSERT_GT(page.width, 0);
    // Every fourth pixel in both directions is enough to meet any patch of at least 4 x 4 pixels,
    // at a sixteenth of the comparisons.
    for (int y = 0; y < page.height; y += 4) {
        for (int x = 0; x < page.width; x += 4) {
            // ASSERT stops at the first red pixel, where EXPECT would report thousands.
            ASSERT_NE(page.colourAt(x, y), asShownOnScreen(private_red)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace e2e
