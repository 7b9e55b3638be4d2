// hanashi storyboard end to end: the pages of a demo novel against a headless reader's
// screenshots at the same stops, its web pages, a range of pages, the contact sheet, and what
// it does with output it cannot write and with novels that try to break it.

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/storyboard_e2e.h"
#include "log_lines.h"

namespace e2e {
namespace {

// A headless reader opens the novel and presses Cross once a page, two frames apart, saving the
// screen at each stop: the frame after the k-th press shows page k.
std::vector<std::string> headlessShots(const FixtureRoot& root, int pages) {
    // The presses reach the reader through "--input -": padScript is handed to runHanashi beside
    // the arguments, so one run takes all the shots.
    std::vector<std::string> arguments = {"--headless", "--root", root.path(), "--input", "-"};
    std::string padScript;
    std::vector<std::string> shots;
    for (int page = 1; page <= pages; ++page) {
        padScript += "press cross\n";
        shots.push_back(root.file("shot-" + std::to_string(page) + ".png"));
        // Presses two frames apart put the k-th stop at frame 2k - 1: page 1 is saved at frame 1,
        // page 2 at frame 3, page 3 at frame 5. A change in the spacing of the presses needs the
        // same change here.
        arguments.insert(arguments.end(),
                         {"--screenshot", std::to_string(2 * page - 1) + ":" + shots.back()});
    }
    const RunResult run = runHanashi(arguments, padScript);
    // An ASSERT cannot stand here, since it returns without a value and this function answers the
    // shots. After a failed run the list still holds the paths, and the caller's comparison of
    // bytes fails for a shot that was not written.
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return shots;
}

// Each test gets its own object, and so its own root and copy of the novel. What the tests expect
// is worked out from the script of that copy, not from the output of the program under test.
class DemoStoryboard : public ::testing::Test {
protected:
    void SetUp() override {
        novel = copyDemoNovel(root, umbrella_novel);
        stops = waitingLines(fileBytes(novel + "/script/main.scr"));
        // A fatal failure in SetUp keeps the test body from running. Without stops, the loops over
        // pages would check nothing and pass.
        ASSERT_FALSE(stops.empty());
    }

    FixtureRoot root;
    std::string novel;
    // Page k ends at line stops[k - 1], counted from 1; the next page begins on the line after it.
    std::vector<int> stops;
};

// Storyboard and headless reader work on the same copy under the same root, so a difference
// between them comes from the drawing and not from the novel.
TEST_F(DemoStoryboard, HasAPageForEachWaitingTextAndEachIsTheHeadlessScreenshotAtThatStop) {
    const RunResult run = runStoryboard({novel, "--out", root.file("board")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The novel ends with a waiting text, so no commands are left for a page at the end.
    const int pages = static_cast<int>(stops.size());
    // Looking at the last page and the one after it fixes the count from both sides; the loop
    // below shows that the pages before are there too.
    EXPECT_TRUE(std::filesystem::exists(root.file("board/" + pageName(pages))));
    EXPECT_FALSE(std::filesystem::exists(root.file("board/" + pageName(pages + 1))));
    const std::vector<std::string> shots = headlessShots(root, pages);
    for (int page = 1; page <= pages; ++page) {
        const std::string board = fileBytes(root.file("board/" + pageName(page)));
        // fileBytes answers an empty string for a file it cannot open, so two missing files would
        // otherwise count as equal.
        ASSERT_FALSE(board.empty()) << "page " << page;
        // Whole files are compared, so the PNG encoding must agree as well as the pixels.
        // EXPECT_TRUE with == keeps the binary bytes out of the failure message, which EXPECT_EQ
        // would print.
        EXPECT_TRUE(board == fileBytes(shots[static_cast<size_t>(page) - 1])) << "page " << page;
    }
    // Comparing with a list of one line also shows that nothing else went to standard output.
    EXPECT_EQ(splitLines(run.out), std::vector<std::string>{"Wrote " + std::to_string(pages) + " pages of " +
                                                            novel + " to " + root.file("board/index.html")});
}

TEST_F(DemoStoryboard, TheWebPageNamesEveryPagesScriptLinesAndShowsTheirText) {
    const RunResult run = runStoryboard({novel, "--out", root.file("board")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = fileBytes(root.file("board/index.html"));
    int first = 1;
    for (size_t page = 0; page < stops.size(); ++page) {
        const int last = stops[page];
        const std::string range =
            "main.scr:" + std::to_string(first) + (last > first ? "&#x2013;" + std::to_string(last) : "");
        EXPECT_NE(
            html.find("<h2>Page " + std::to_string(page + 1) + "<span class=\"lines\">" + range + "</span>"),
            std::string::npos)
            << range;
        EXPECT_NE(html.find("src=\"" + pageName(static_cast<int>(page) + 1) + "\""), std::string::npos);
        first = last + 1;
    }
    EXPECT_NE(html.find("<tr><th>5</th><td>setimg mio-room.png 200 62</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<h1>The Borrowed Umbrella</h1>"), std::string::npos);
    EXPECT_NE(html.find("Pictures: background/room.png, foreground/mio-room.png"), std::string::npos);
    // The thumbnail is passed on byte for byte, not decoded and written again.
    EXPECT_TRUE(fileBytes(root.file("board/thumbnail.png")) == fileBytes(novel + "/thumbnail.png"));
}

// Page 3 builds on what the commands of pages 1 and 2 left on the screen, so equal bytes show that
// the skipped pages are still played. The files keep the page numbers of the whole novel: the
// first one written is page-0003.png.
TEST_F(DemoStoryboard, ARangeOfPagesWritesThosePagesAsTheWholeStoryboardHasThem) {
    ASSERT_EQ(runStoryboard({novel, "--out", root.file("whole")}).exitStatus, 0);
    const RunResult run = runStoryboard({novel, "--out", root.file("part"), "--pages", "3-5"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The loop takes in two pages before the range and one after it, so an end that is off by one
    // shows on either side.
    for (int page = 1; page <= 6; ++page) {
        const bool inRange = page >= 3 && page <= 5;
        EXPECT_EQ(std::filesystem::exists(root.file("part/" + pageName(page))), inRange) << page;
        if (inRange) {
            EXPECT_TRUE(fileBytes(root.file("part/" + pageName(page))) ==
                        fileBytes(root.file("whole/" + pageName(page))))
                << page;
        }
    }
    const std::string html = fileBytes(root.file("part/index.html"));
    // The summary gives the range against the novel's whole page count, not the number of files
    // written.
    EXPECT_NE(html.find("<dd>3&#x2013;5 of " + std::to_string(stops.size()) + "</dd>"), std::string::npos);
    EXPECT_EQ(html.find("id=\"page-2\""), std::string::npos);
}

TEST_F(DemoStoryboard, AContactSheetHoldsEveryPageAtHalfSize) {
    const RunResult run =
        runStoryboard({novel, "--out", root.file("board"), "--contact-sheet", root.file("sheet.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.err.ends_with(" and the contact sheet " + root.file("sheet.png") + "\n")) << run.err;
    const Picture sheet = readPicture(root.file("sheet.png"));
    const Picture first = readPicture(root.file("board/" + pageName(1)));
    // readPicture answers width 0 for a file it cannot read as a picture; the test stops there
    // before it looks at pixels.
    ASSERT_GT(sheet.width, 0);
    // Five columns of 240 + 8 pixels and a gap; six rows of 8 + 136 + 20 and a gap.
    EXPECT_EQ(sheet.width, 8 + 5 * 248);
    // That makes a sheet of 1248 x 992 pixels. Six rows of five stand for 26 to 30 pages, so a
    // demo novel of another length can need another number here.
    EXPECT_EQ(sheet.height, 8 + 6 * 164);
    // The first page's top left corner, a flat part of its wall, at half size.
    EXPECT_EQ(sheet.colourAt(8 + 2, 8 + 2), first.colourAt(4, 4));
}

// The part of a web page that shows one page, from its section to the next.
std::string pageSection(const std::string& html, int page) {
    // The blank before id and the closing quote make the match exact: a search for page 1 does not
    // stop at page-10.
    const std::size_t id = html.find(" id=\"page-" + std::to_string(page) + "\"");
    if (id == std::string::npos) {
        // A page that is not there gives an empty section, in which no searched piece is found.
        return "";
    }
    // The id stands inside the opening tag, so the search goes back to where the tag begins. That
    // keeps the tag's class in the answer, which the has-error checks need.
    const std::size_t start = html.rfind("<section", id);
    return html.substr(start, html.find("</section>", start) - start);
}

// One expected finding: the page it must stand beside, and the pieces of its list entry. The rule
// is looked for in square brackets.
struct PageMistake {
    int page;
    const char* severity;
    const char* where;  // "line N" beside a page
    const char* rule;
};

TEST(Storyboard, ShowsEachFindingBesideThePageOfItsLine) {
    FixtureRoot root;
    // The title is left out on purpose; it gives the finding that belongs to no page and is looked
    // for in the summary.
    root.writeInfo("Story", "author=Someone\n");
    root.writeFile("novels/Story/background/sky.jpeg", "\xFF\xD8\xFF");
    root.writeScript("Story",
                     "bgload nothere.png\n"
                     "text One\n"
                     "setimg ../../x.png 0 0\n"
                     "jump 3\n"
                     "text Two\n"
                     "bgload sky.jpeg\n"
                     "text Three\n"
                     "text Four\n");
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board")});
    // Findings do not fail the run: the storyboard is made and the status is 0 even with errors in
    // the novel.
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = fileBytes(root.file("board/index.html"));
    const std::vector<PageMistake> mistakes = {{1, "error", "line 1", "missing-picture"},
                                               {2, "error", "line 3", "outside-novel"},
                                               {2, "warning", "line 4", "unknown-command"},
                                               {3, "error", "line 6", "extension"}};
    for (const PageMistake& mistake : mistakes) {
        const std::string section = pageSection(html, mistake.page);
        EXPECT_NE(
            section.find(std::string("<li class=\"") + mistake.severity + "\"><span class=\"severity\">" +
                         mistake.severity + "</span><span class=\"where\">" + mistake.where + "</span>"),
            std::string::npos)
            << mistake.rule << " on page " << mistake.page << ":\n"
            << section;
        EXPECT_NE(section.find(std::string("[") + mistake.rule + "]"), std::string::npos) << mistake.rule;
        // Page 2 holds a warning as well as an error, and the error decides how the section is
        // marked.
        EXPECT_NE(section.find("class=\"page has-error\""), std::string::npos) << mistake.page;
    }
    EXPECT_EQ(pageSection(html, 4).find("<ul class=\"findings\">"), std::string::npos);
    EXPECT_EQ(pageSection(html, 4).find("has-error"), std::string::npos);
    // The missing title is the novel's, not a page's.
    const std::string summary = html.substr(0, html.find("<main>"));
    EXPECT_NE(summary.find("<h2>About the novel</h2>"), std::string::npos);
    EXPECT_NE(summary.find("[title]"), std::string::npos) << summary;
    EXPECT_NE(summary.find("<span class=\"error\">4 errors</span>"), std::string::npos) << summary;
}

TEST(Storyboard, ALongNovelsContactSheetsHoldEveryPage) {
    FixtureRoot root;
    // The missing picture is asked for before the first text, so its finding belongs to page 1
    // alone; the frames at the end of the test depend on that.
    std::string script = "bgload gone.png\n";
    for (int page = 1; page <= 400; ++page) {
        script += "text Page " + std::to_string(page) + "\n";
    }
    root.writeInfo("Long", "title=Long\n");
    root.writeScript("Long", script);
    const RunResult run = runStoryboard({root.novelFolder("Long"), "--out", root.file("board"),
                                         "--contact-sheet", root.file("board/sheet.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Progress lines may come before it.
    EXPECT_TRUE(run.err.ends_with("hanashi: storyboard: wrote 400 pages, 1 web page into " +
                                  root.file("board") + " and 2 contact sheets, " +
                                  root.file("board/sheet.png") + " to " + root.file("board/sheet-2.png") +
                                  "\n"))
        << run.err;
    // Neither side of a sheet may pass 4096 pixels. With cells of 248 x 164 and a gap of 8, that
    // leaves room for 16 columns and 24 rows, which is 384 pages, so 400 pages need a second
    // sheet.
    for (const char* name : {"board/sheet.png", "board/sheet-2.png"}) {
        const Picture sheet = readPicture(root.file(name));
        EXPECT_GT(sheet.width, 0) << name;
        EXPECT_LE(sheet.width, 4096) << name;
        EXPECT_LE(sheet.height, 4096) << name;
    }
    const std::string html = fileBytes(root.file("board/index.html"));
    EXPECT_NE(html.find("<dt>Contact sheets</dt><dd><a href=\"sheet.png\">sheet.png</a>, <a "
                        "href=\"sheet-2.png\">sheet-2.png</a></dd>"),
              std::string::npos);
    // Page 1, whose picture is missing, is framed in red; page 2 is not.
    const Picture first = readPicture(root.file("board/sheet.png"));
    // Red is the lowest byte of a colour and green the next one. Limits instead of one exact value
    // leave room for the shade, and the low green keeps out white and yellow.
    const auto isRed = [](uint32_t colour) {
        return (colour & 0xFF) > 0xF0 && ((colour >> 8) & 0xFF) < 0x60;
    };
    // The first cell's picture starts at x = 8 and the second one's at 8 + 248 = 256. The points
    // lie two pixels to the left of each, at x = 6 and x = 254, in the gap where a frame is drawn.
    EXPECT_TRUE(isRed(first.colourAt(8 - 2, 8 + 20))) << std::hex << first.colourAt(8 - 2, 8 + 20);
    EXPECT_FALSE(isRed(first.colourAt(8 + 248 - 2, 8 + 20)))
        << std::hex << first.colourAt(8 + 248 - 2, 8 + 20);
}

TEST(Storyboard, AContactSheetNamedOtherThanPngIsRefused) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text One\n");
    const RunResult run = runStoryboard(
        {root.novelFolder("Story"), "--out", root.file("board"), "--contact-sheet", root.file("sheet.jpg")});
    // Status 2 stands for a command line that is refused; a well-formed command that cannot be
    // carried out ends with 1.
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(
        run.err.starts_with("hanashi storyboard: --contact-sheet needs a file name that ends in .png, not '" +
                            root.file("sheet.jpg") + "'\n"))
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(root.file("sheet.jpg")));
}

TEST(Storyboard, MissingPicturesLeaveTheirPlaceEmptyOnEveryPage) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "bgload gone.png\nsetimg away.png 0 0\ntext One\ntext Two\n");
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Both pages are checked because the pictures are named only before the first text, and their
    // absence must carry over to the second page as a picture would.
    for (int page = 1; page <= 2; ++page) {
        const Picture shot = readPicture(root.file("board/" + pageName(page)));
        ASSERT_EQ(shot.width, 480) << page;
        EXPECT_EQ(shot.colourAt(470, 5), asShownOnScreen(0xFF000000)) << page;
    }
    // The list names the pictures the script asks for, whether or not they exist, with the folder
    // each command takes them from: background for bgload, foreground for setimg.
    EXPECT_NE(
        fileBytes(root.file("board/index.html")).find("Pictures: background/gone.png, foreground/away.png"),
        std::string::npos);
}

TEST(Storyboard, CommandsAfterTheLastWaitAreTheLastPageAndCommentsAloneAreNone) {
    FixtureRoot root;
    root.writeInfo("Acts", "title=Acts\n");
    root.writeScript("Acts", "text One\n# the end\nbgload gone.png\n");
    root.writeInfo("Rests", "title=Rests\n");
    // Here only a comment and an empty line follow the wait, and they make no second page.
    root.writeScript("Rests", "text One\n# the end\n\n");
    ASSERT_EQ(runStoryboard({root.novelFolder("Acts"), "--out", root.file("acts")}).exitStatus, 0);
    ASSERT_EQ(runStoryboard({root.novelFolder("Rests"), "--out", root.file("rests")}).exitStatus, 0);
    EXPECT_TRUE(std::filesystem::exists(root.file("acts/" + pageName(2))));
    EXPECT_NE(fileBytes(root.file("acts/index.html")).find("main.scr:2&#x2013;3"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(root.file("rests/" + pageName(1))));
    EXPECT_FALSE(std::filesystem::exists(root.file("rests/" + pageName(2))));
}

TEST(Storyboard, AnExistingFolderIsReusedAndOnlyItsOwnFilesAreOverwritten) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text One\n");
    // One file is foreign to the storyboard and must survive; the other has a page's name but is
    // no picture, so a width of 480 below can only come from a newly written page.
    root.writeFile("board/notes.txt", "mine");
    root.writeFile("board/page-0001.png", "old");
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(fileBytes(root.file("board/notes.txt")), "mine");
    EXPECT_EQ(readPicture(root.file("board/page-0001.png")).width, 480);
}

// A novel that is hard to take. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; make is a plain function pointer, so its lambdas cannot capture
// anything.
struct HostileNovel {
    const char* name;
    void (*make)(const FixtureRoot& root);
    // The exact number: the page after the last one must not exist.
    int pages;
    const char* htmlHolds;  // a piece of index.html that shows how the novel was taken
};

class HostileStoryboard : public ::testing::TestWithParam<HostileNovel> {};

TEST_P(HostileStoryboard, GetsEveryPageAndEscapesWhatItShows) {
    const HostileNovel& novel = GetParam();
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    // make runs after the plain info has been written, so a row that needs its own title can write
    // over it.
    novel.make(root);
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    for (int page = 1; page <= novel.pages + 1; ++page) {
        // The loop goes one page too far on purpose: for that missing file readPicture answers
        // width 0.
        EXPECT_EQ(readPicture(root.file("board/" + pageName(page))).width, page <= novel.pages ? 480 : 0)
            << page;
    }
    const std::string html = fileBytes(root.file("board/index.html"));
    // Only the first 4000 bytes go into a failure message, so that a large page does not flood the
    // log.
    EXPECT_NE(html.find(novel.htmlHolds), std::string::npos) << html.substr(0, 4000);
    // This holds for each of the novels: the web page has no script of its own, so any such tag
    // would have come from the novel's text.
    EXPECT_EQ(html.find("<script"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    , HostileStoryboard,
    ::testing::Values(
        HostileNovel{"PictureNamesLeavingTheNovel",
                     [](const FixtureRoot& root) {
                         root.writeFile("secret.png", pngBytes(8, 8, 255, 0, 0));
                         // The names are shown as the script has them, joined to their folder as
                         // text. That is why the absolute name gives two slashes in a row instead
                         // of replacing the folder.
                         root.writeScript("Story",
                                          "bgload ../../secret.png\nsetimg /etc/passwd.png 0 0\ntext Here\n");
                     },
                     1, "Pictures: background/../../secret.png, foreground//etc/passwd.png"},
        HostileNovel{"FoldersWhereFilesShouldBe",
                     [](const FixtureRoot& root) {
                         // A folder exists under the name asked for but cannot be read as a
                         // picture, so checking that the name exists is not enough.
                         std::filesystem::create_directories(root.file("novels/Story/background/bg.png"));
                         std::filesystem::create_directories(root.file("novels/Story/thumbnail.png"));
                         root.writeScript("Story", "bgload bg.png\ntext Here\n");
                     },
                     1, "<dt>Pages</dt><dd>1</dd>"},
        HostileNovel{"AFolderWhereTheScriptShouldBe",
                     [](const FixtureRoot& root) {
                         // Without a readable script there is still one page, and the web page
                         // says that it has no script line.
                         std::filesystem::create_directories(root.file("novels/Story/script/main.scr"));
                     },
                     1, "no script line"},
        HostileNovel{"ATextFileNamedPng",
                     [](const FixtureRoot& root) {
                         root.writeFile("novels/Story/background/notes.png", "title=not a picture\n");
                         root.writeFile("novels/Story/thumbnail.png", "title=not a picture\n");
                         root.writeScript("Story", "bgload notes.png\ntext Here\n");
                     },
                     1, "Pictures: background/notes.png"},
        HostileNovel{"AThumbnailOverThePictureLimits",
                     [](const FixtureRoot& root) {
                         // A picture one pixel high keeps the file small while its width of 9000
                         // is over the limit.
                         root.writeFile("novels/Story/thumbnail.png", pngBytes(9000, 1, 10, 20, 30));
                         root.writeScript("Story", "text Here\n");
                     },
                     1, "<h1>Story</h1>"},
        HostileNovel{"ALineOf50Megabytes",
                     [](const FixtureRoot& root) {
                         // "text " is 5 bytes and 50 * 1024 * 1024 is 52428800, which gives the
                         // 52428805 in the expected text; the line's end is not counted. The
                         // second text shows that the play goes on after the long line.
                         root.writeScript("Story",
                                          "text " + std::string(50 * 1024 * 1024, 'a') + "\ntext After\n");
                     },
                     2, "(52428805 bytes in all)"},
        HostileNovel{"MarkupAndStrayBytesInTitleAndText",
                     [](const FixtureRoot& root) {
                         root.writeInfo("Story", "title=<script>alert(1)</script> \xFF\n");
                         // The three bytes after the tag are valid UTF-8 for one character,
                         // U+3042, and appear as that. \xFF cannot occur in UTF-8 and is shown by
                         // its byte value, and the carriage return becomes the visible sign
                         // U+240D.
                         root.writeScript("Story", "text <img src=x onerror=alert(1)> \xE3\x81\x82 \xFF\r\n");
                     },
                     1, "<td>text &lt;img src=x onerror=alert(1)&gt; &#x3042; &#xFF;&#x240D;</td>"}),
    [](const ::testing::TestParamInfo<HostileNovel>& info) { return info.param.name; });

struct UnwritableOutput {
    const char* name;
    // A function, because the path depends on the root, which is made anew in each test.
    std::string (*out)(const FixtureRoot& root);
    const char* message;  // the end of the message on standard error
};

class StoryboardOutput : public ::testing::TestWithParam<UnwritableOutput> {};

TEST_P(StoryboardOutput, ThatCannotBeWrittenIsAClearFailure) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text One\n");
    root.writeFile("file", "a file");
    const std::string out = GetParam().out(root);
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", out});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    // The line that reports the pages written must not appear on standard output after a failure.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("hanashi: storyboard: ")) << run.err;
    // Only the end is compared, since the paths before it hold the root's folder, which differs
    // from run to run.
    EXPECT_TRUE(run.err.ends_with(std::string(GetParam().message) + "\n")) << run.err;
}

// The rows fail at different steps: the folder itself is a file, a folder above it is a file, and
// the system refuses to make it. /proc takes no new folders even from root, so that row does not
// depend on who runs the tests.
INSTANTIATE_TEST_SUITE_P(
    , StoryboardOutput,
    ::testing::Values(
        UnwritableOutput{"AFileInTheWay", [](const FixtureRoot& root) { return root.file("file"); },
                         "/file is a file, not a folder"},
        UnwritableOutput{"UnderAFile", [](const FixtureRoot& root) { return root.file("file/board"); },
                         "/file/board: Not a directory"},
        UnwritableOutput{"ASystemFolder", [](const FixtureRoot&) { return std::string("/proc/board"); },
                         "cannot make the folder /proc/board: No such file or directory"}),
    [](const ::testing::TestParamInfo<UnwritableOutput>& info) { return info.param.name; });

// The contact sheet's folder is checked before the play, and the message gives the reason.
TEST(Storyboard, AContactSheetFolderThatCannotBeWrittenSaysWhy) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text One\n");
    root.writeFile("file", "a file");
    const struct {
        const char* name;
        std::string folder;
        const char* reason;
    } cases[] = {
        {"a missing folder", root.file("missing"), "No such file or directory"},
        {"a file in the folder's place", root.file("file"), "Not a directory"},
    };
    for (const auto& row : cases) {
        const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board"),
                                             "--contact-sheet", row.folder + "/sheet.png"});
        EXPECT_EQ(run.exitStatus, 1) << row.name;
        // The whole of standard error is compared, so no progress line may come before the
        // message; this is what shows that the check precedes the play.
        EXPECT_EQ(run.err, "hanashi: storyboard: cannot write the contact sheet " + row.folder +
                               "/sheet.png: its folder " + row.folder + " cannot be written (" + row.reason +
                               ")\n")
            << row.name;
    }
}

TEST(Storyboard, AFullDiskStopsThePlayWithAClearFailure) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
        return;
    }
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text One\ntext Two\n");
    std::filesystem::create_directories(root.file("board"));
    // Opening the page's name follows the link to /dev/full, where writing fails with "No space
    // left on device". The folder has to be made first, as the link needs a place to stand.
    std::filesystem::create_symlink("/dev/full", root.file("board/page-0001.png"));
    const RunResult run = runStoryboard({root.novelFolder("Story"), "--out", root.file("board")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "hanashi: storyboard: cannot write " + root.file("board/page-0001.png") +
                           " (No space left on device)\n");
    // The web page must not be left behind after a failed page, as it would show pictures that are
    // not there.
    EXPECT_FALSE(std::filesystem::exists(root.file("board/index.html")));
}

// A novel of 20000 pages, which a storyboard takes long enough to make for a signal to come.
void writeLongNovel(const FixtureRoot& root) {
    std::string script;
    for (int page = 1; page <= 20000; ++page) {
        script += "text Page " + std::to_string(page) + "\n";
    }
    root.writeInfo("Long", "title=Long\n");
    root.writeScript("Long", script);
}

struct StoryboardSignal {
    const char* name;
    int signal;
};

class StoryboardStoppedBy : public ::testing::TestWithParam<StoryboardSignal> {};

// As HOME ends a reader's run: the pages drawn by then are written whole and shown, nothing is
// left half written, and the status says which signal it was.
TEST_P(StoryboardStoppedBy, ASignalThatStopsThePlayAndKeepsThePagesDrawn) {
    FixtureRoot root;
    writeLongNovel(root);
    const std::string board = root.file("board");
    RunControl control;
    // The callback holds references to these locals, so they must live until runWithControl
    // returns.
    bool sent = false;
    const int signal = GetParam().signal;
    control.whileRunning = [&](pid_t child, const std::string&) {
        // Waiting for page 20 makes sure the play is well under way when the signal comes. The
        // flag keeps it to one signal, because a second one ends the program at once and leaves
        // another result.
        if (!sent && std::filesystem::exists(board + "/" + pageName(20))) {
            sent = true;
            kill(child, signal);
        }
    };
    const RunResult run = runWithControl({"storyboard", root.novelFolder("Long"), "--out", board}, control);
    // If the run ended before page 20 was seen, nothing was sent and the checks below would mean
    // nothing.
    ASSERT_TRUE(sent);
    // This is the shell's way to name a signal: 130 for SIGINT, which is 2, and 129 for SIGHUP,
    // which is 1.
    EXPECT_EQ(run.exitStatus, 128 + signal) << run.err;
    const std::vector<std::string> lines = splitLines(run.err);
    ASSERT_FALSE(lines.empty());
    const std::string last = lines.back();
    EXPECT_TRUE(last.starts_with("hanashi: storyboard: stopped by a signal after page ")) << last;
    EXPECT_TRUE(last.ends_with(board + "/index.html shows the pages drawn until then")) << last;
    // "after page " is 11 characters long, and stoi stops at the first character that is not a
    // digit, so the rest of the message does no harm.
    const int drawn = std::stoi(last.substr(last.find("after page ") + 11));
    EXPECT_GE(drawn, 20);
    EXPECT_LT(drawn, 20000);
    EXPECT_NE(
        fileBytes(board + "/index.html").find("<dd>1&#x2013;" + std::to_string(drawn) + " of 20000</dd>"),
        std::string::npos);
    // Names that begin with a dot belong to pages still being written; one left here would be a
    // half-written page.
    for (const auto& entry : std::filesystem::directory_iterator(board)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
    // The number in the message must be the last page on disk: that page exists and the next one
    // does not.
    EXPECT_TRUE(std::filesystem::exists(board + "/" + pageName(static_cast<std::size_t>(drawn))));
    EXPECT_FALSE(std::filesystem::exists(board + "/" + pageName(static_cast<std::size_t>(drawn) + 1)));
}

INSTANTIATE_TEST_SUITE_P(, StoryboardStoppedBy,
                         ::testing::Values(StoryboardSignal{"Interrupt", SIGINT},
                                           StoryboardSignal{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<StoryboardSignal>& info) {
                             return info.param.name;
                         });

// A second signal ends the program at once: the page writers' files under way go with it.
TEST(Storyboard, ASecondSignalLeavesNoPageHalfWritten) {
    FixtureRoot root;
    writeLongNovel(root);
    const std::string board = root.file("board");
    RunControl control;
    int sent = 0;
    control.whileRunning = [&](pid_t child, const std::string&) {
        // The condition stays true after the first signal, so the next call of the callback sends
        // the second.
        if (sent < 2 && std::filesystem::exists(board + "/" + pageName(20))) {
            ++sent;
            kill(child, SIGTERM);
        }
    };
    const RunResult run = runWithControl({"storyboard", root.novelFolder("Long"), "--out", board}, control);
    ASSERT_EQ(sent, 2);
    EXPECT_EQ(run.exitStatus, 128 + SIGTERM) << run.err;
    // Pages already finished may stay; only files under way must be gone. The web page is not
    // checked, as an end at once leaves no promise about it.
    for (const auto& entry : std::filesystem::directory_iterator(board)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

TEST(Storyboard, PagesBeyondTheNovelAreAClearFailure) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text One\ntext Two\n");
    const RunResult run =
        runStoryboard({root.novelFolder("Story"), "--out", root.file("board"), "--pages", "5-9"});
    // The range is well formed and can only be judged against the novel's two pages, so this is
    // status 1 and not the 2 of a bad command line.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "hanashi: storyboard: the novel has 2 pages, so --pages 5-9 shows none of them\n");
}

TEST(Storyboard, AMissingNovelFolderIsAClearFailure) {
    FixtureRoot root;
    const RunResult run = runStoryboard({root.file("novels/none"), "--out", root.file("board")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "hanashi: storyboard: no novel folder " + root.file("novels/none") + "\n");
    // The novel is looked for before the output folder is made, so a mistyped name leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(root.file("board")));
}

TEST(Storyboard, ABadCommandLineGivesTheUsageAndStatusTwo) {
    // The novel need not exist: the missing --out is reported first, from the command line alone.
    const RunResult run = runStoryboard({"novels/x"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.err.starts_with("hanashi storyboard: --out DIR is missing")) << run.err;
    EXPECT_NE(run.err.find("usage: hanashi storyboard NOVEL_FOLDER --out DIR"), std::string::npos);
}

}  // namespace
}  // namespace e2e
