// The storyboard's web pages: their parts and the links between them, each page's script lines,
// and links that never leave the storyboard's folder.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/storyboard/storyboard_html.h"

namespace {

std::vector<StoryboardPage> onePagePerLine(uint64_t count) {
    std::vector<StoryboardPage> pages;
    for (uint64_t number = 1; number <= count; ++number) {
        pages.push_back({number, number - 1, number, {}});
    }
    return pages;
}

// With a count of 0 the script is empty and the novel has no pages, and the test fills in its own
// script and page count.
StoryboardNovel novelOfLines(uint64_t count) {
    StoryboardNovel novel;
    novel.folder = "novels/long";
    novel.title = "Long";
    novel.pagesInNovel = count;
    novel.scriptName = "main.scr";
    for (uint64_t line = 1; line <= count; ++line) {
        novel.scriptBytes += "text Line " + std::to_string(line) + "\n";
    }
    return novel;
}

bool holds(const std::string& html, const std::string& piece) {
    return html.find(piece) != std::string::npos;
}

// A file takes 500 pages, so 1001 pages need three files, the last with one page. The checks sit
// on both sides of the first border: page 500 closes file 0 and page 501 opens file 1.
TEST(StoryboardHtml, SplitsIntoFilesOfFiveHundredPagesLinkedToEachOther) {
    const std::vector<std::string> files = storyboardHtml(novelOfLines(1001), onePagePerLine(1001));
    ASSERT_EQ(files.size(), 3u);
    // The index counts from zero and the names from one: index 2 is index-3.html, while the first
    // file has no number.
    EXPECT_EQ(htmlFileName(0), "index.html");
    EXPECT_EQ(htmlFileName(2), "index-3.html");
    EXPECT_TRUE(holds(files[0], "id=\"page-500\""));
    EXPECT_FALSE(holds(files[0], "id=\"page-501\""));
    EXPECT_TRUE(holds(files[1], "id=\"page-501\""));
    EXPECT_TRUE(holds(files[1], "id=\"page-1000\""));
    EXPECT_TRUE(holds(files[2], "id=\"page-1001\""));
    // The file's own range is marked but not linked, and a range of one page is still written with
    // both ends, 1001 to 1001.
    EXPECT_TRUE(holds(files[1],
                      "<nav>Pages: <a href=\"index.html\">1&#x2013;500</a> <strong>501&#x2013;1000</strong> "
                      "<a href=\"index-3.html\">1001&#x2013;1001</a></nav>"));
    // The summary opens the first file only.
    EXPECT_TRUE(holds(files[0], "<dt>Pages</dt><dd>1001</dd>"));
    EXPECT_FALSE(holds(files[1], "<dt>Pages</dt>"));
}

TEST(StoryboardHtml, AStoryboardOfFewPagesIsOneFileWithoutNavigation) {
    const std::vector<std::string> files = storyboardHtml(novelOfLines(3), onePagePerLine(3));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(holds(files[0], "<nav>"));
}

TEST(StoryboardHtml, NamesEachPagesLinesAndShowsTheirText) {
    StoryboardNovel novel = novelOfLines(0);
    novel.scriptBytes = "# opening\nbgload room.png\ntext One\ntext Two\n";
    novel.pagesInNovel = 2;
    const std::vector<StoryboardPage> pages = {{1, 0, 3, {"background/room.png"}}, {2, 3, 4, {}}};
    const std::string html = storyboardHtml(novel, pages).front();
    EXPECT_TRUE(holds(html, "<h2>Page 1<span class=\"lines\">main.scr:1&#x2013;3</span></h2>"));
    EXPECT_TRUE(holds(html, "<tr><th>2</th><td>bgload room.png</td></tr>"));
    EXPECT_TRUE(holds(html, "<p class=\"pictures\">Pictures: background/room.png</p>"));
    EXPECT_TRUE(holds(html, "<h2>Page 2<span class=\"lines\">main.scr:4</span></h2>"));
    // The width and height are twice those of the 480 by 272 screen.
    EXPECT_TRUE(holds(html, "<img class=\"screen\" src=\"page-0002.png\" width=\"960\" height=\"544\""));
}

TEST(StoryboardHtml, APageWithoutCommandsSaysSo) {
    StoryboardNovel novel = novelOfLines(0);
    novel.pagesInNovel = 1;
    // Equal first and end commands make an empty page, which gets a notice in place of its line
    // numbers and no table of commands.
    const std::string html = storyboardHtml(novel, {{1, 0, 0, {}}}).front();
    EXPECT_TRUE(holds(html, "<span class=\"lines\">no script line</span>"));
    EXPECT_FALSE(holds(html, "<table"));
}

TEST(StoryboardHtml, ALongLineShowsItsBeginningAndItsLengthWithoutCuttingACharacter) {
    StoryboardNovel novel = novelOfLines(0);
    // 999 bytes, then a character of three bytes that would end past the thousandth.
    novel.scriptBytes = "text " + std::string(994, 'a') + "\xE3\x81\x82" + std::string(4000, 'b') + "\n";
    novel.pagesInNovel = 1;
    const std::string html = storyboardHtml(novel, {{1, 0, 1, {}}}).front();
    EXPECT_TRUE(
        holds(html, std::string(994, 'a') + "<span class=\"cut\"> &#x2026; (5002 bytes in all)</span>"));
    EXPECT_FALSE(holds(html, "&#x3042;"));
}

TEST(StoryboardHtml, ARangeOfPagesSaysWhichOfTheNovelItHolds) {
    StoryboardNovel novel = novelOfLines(10);
    std::vector<StoryboardPage> pages = onePagePerLine(10);
    // The end iterator is not included, so this keeps pages 3, 4 and 5. The new vector is built
    // before the assignment replaces the old one, which its iterators point into. The 10 in the
    // expected text comes from pagesInNovel, not from the pages handed over.
    pages = {pages.begin() + 2, pages.begin() + 5};
    EXPECT_TRUE(holds(storyboardHtml(novel, pages).front(), "<dd>3&#x2013;5 of 10</dd>"));
}

// The folder, the title, the script and a picture's name each carry characters that would be
// markup if they were copied as they are.
TEST(StoryboardHtml, EscapesTheNovelsWordsAndLinksOnlyToFilesBesideIt) {
    StoryboardNovel novel = novelOfLines(0);
    novel.folder = "novels/<x>";
    novel.title = "<script>alert(1)</script>";
    novel.scriptBytes = "bgload \"><img src=http://example.com/x.png>\ntext </table>\n";
    novel.pagesInNovel = 1;
    novel.thumbnail = StoryboardPicture{"thumbnail.png", 100, 75, 100, 75};
    const std::string html =
        storyboardHtml(novel, {{1, 0, 2, {"background/\"><img src=http://example.com/x.png>"}}}).front();
    // Without the closing bracket the search also finds a script element that has attributes.
    EXPECT_FALSE(holds(html, "<script"));
    EXPECT_TRUE(holds(html, "<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>"));
    std::vector<std::string> targets;
    // Collects the value of each quoted src and href, all the src values first. The leading space
    // and the quote tie the search to attributes as the page writer spells them; a quote in the
    // novel's text is escaped and cannot complete the pattern. The next search starts one
    // character after the last match, so the loop moves on.
    for (const std::string attribute : {" src=\"", " href=\""}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos;
             at = html.find(attribute, at + 1)) {
            const std::size_t start = at + attribute.size();
            targets.push_back(html.substr(start, html.find('"', start) - start));
        }
    }
    // The whole list is compared, so one more target of either kind fails the test, even a
    // harmless one.
    EXPECT_EQ(targets, (std::vector<std::string>{"thumbnail.png", "page-0001.png"}));
    // A style sheet could fetch files too, through url() or @import, which the search for
    // attributes would not see.
    EXPECT_FALSE(holds(html, "url("));
    EXPECT_FALSE(holds(html, "@import"));
}

}  // namespace

namespace {

// Finds the id and then goes back to the nearest section tag before it, so the id may stand
// anywhere in the section. The id has to be in the html: without it the search falls back to the
// last section. The text returned ends before the closing tag, and a nested section would cut it
// short.
std::string sectionOf(const std::string& html, const std::string& id) {
    const std::size_t start = html.rfind("<section", html.find("id=\"" + id + "\""));
    return html.substr(start, html.find("</section>", start) - start);
}

TEST(StoryboardHtml, PutsEachFindingBesideThePageOfItsLineAndTheRestInTheSummary) {
    StoryboardNovel novel = novelOfLines(3);
    // A finding belongs to a page only through its file and line, so this path has to be spelled
    // as it is in the findings.
    novel.scriptPath = "novels/long/script/main.scr";
    novel.check.findings = {
        {"novels/long/script/main.scr", 3, Severity::warning, "unknown-command", "\"jump\" is no command"},
        {"novels/long/info.txt", 0, Severity::error, "title", "no title"},
        {"novels/long/script/main.scr", 2, Severity::error, "missing-picture", "bgload a.png: no such file"},
        {"novels/long/script/main.scr", 1, Severity::note, "unused", "outside the range"},
    };
    // Sizes are in bytes: 3 << 20 is shown as 3.0 MiB and 1 << 19 as 0.5 MiB.
    novel.check.pages = {{1, 1, 1, {1u << 20, 0}, 0, 0}, {2, 2, 3, {3u << 20, 1u << 19}, 2, 2}};
    const std::vector<StoryboardPage> pages = {{2, 1, 3, {}}};
    const std::string html = storyboardHtml(novel, pages).front();
    const std::string page = sectionOf(html, "page-2");
    EXPECT_TRUE(holds(page, "<section class=\"page has-error\""));
    const std::size_t error = page.find("<span class=\"where\">line 2</span>bgload a.png: no such file");
    const std::size_t warning =
        page.find("<span class=\"where\">line 3</span>&quot;jump&quot; is no command");
    ASSERT_NE(error, std::string::npos) << page;
    // A missing warning has to stop the test here: npos is the largest value, so the comparison
    // below would pass without it.
    ASSERT_NE(warning, std::string::npos) << page;
    EXPECT_LT(error, warning);
    EXPECT_TRUE(holds(page, "On the handheld: main memory 3.0 MiB, video memory 0.5 MiB at most"));
    EXPECT_FALSE(holds(html, "outside the range"));
    // What stands before the main element is the summary.
    const std::string summary = html.substr(0, html.find("<main>"));
    EXPECT_TRUE(holds(summary, "<span class=\"where\">novels/long/info.txt</span>no title"));
    EXPECT_TRUE(holds(summary,
                      "<span class=\"error\">2 errors</span>, <span class=\"warning\">1 warning</span>, "
                      "<span class=\"note\">1 note</span>"));
}

// With 500 pages to a file, pages 550 and 551 are in index-2.html and page 3 in index.html. The
// links carry the file's name even when they point into the file they stand in.
TEST(StoryboardHtml, LinksTheSummarysFindingsAndPeaksToTheirPagesInWhicheverFileHoldsThem) {
    StoryboardNovel novel = novelOfLines(600);
    novel.scriptPath = "novels/long/script/main.scr";
    novel.check.findings = {
        {"novels/long/script/main.scr", 550, Severity::error, "missing-picture",
         "bgload a.png: no such file"},
        {"novels/long/script/main.scr", 3, Severity::warning, "long-word", "a long word"},
    };
    // Page 551 has the larger main memory, 3 MiB against 1, so the link to the main memory's peak
    // must lead there and not to page 3.
    novel.check.pages = {{3, 3, 3, {1u << 20, 1u << 19}, 3, 3}, {551, 551, 551, {3u << 20, 0}, 551, 551}};
    novel.contactSheets = {"sheet.png", "sheet-2.png"};
    novel.contactSheetsBeside = true;
    const std::string summary = storyboardHtml(novel, onePagePerLine(600)).front().substr(0, 100000);
    const std::string head = summary.substr(0, summary.find("<main>"));
    EXPECT_TRUE(holds(head,
                      "the first error on <a href=\"index-2.html#page-550\">page 550</a>, the first warning "
                      "on <a href=\"index.html#page-3\">page 3</a>"))
        << head;
    EXPECT_TRUE(holds(head, "(<a href=\"index-2.html#page-551\">page 551, line 551</a>)")) << head;
    EXPECT_TRUE(
        holds(head,
              "<span class=\"where\"><a href=\"index-2.html#page-550\">page 550, line 550</a></span>bgload "
              "a.png: no such file"))
        << head;
    EXPECT_TRUE(holds(head,
                      "<dt>Contact sheets</dt><dd><a href=\"sheet.png\">sheet.png</a>, <a "
                      "href=\"sheet-2.png\">sheet-2.png</a></dd>"))
        << head;
}

TEST(StoryboardHtml, ListsAPicturesOnceWithHowOftenThePageLoadedIt) {
    StoryboardNovel novel = novelOfLines(3);
    const std::vector<StoryboardPage> pages = {
        {1,
         0,
         3,
         {"background/room.png", "foreground/girl.png", "foreground/girl.png", "foreground/girl.png"}}};
    EXPECT_TRUE(
        holds(storyboardHtml(novel, pages).front(),
              "<p class=\"pictures\">Pictures: background/room.png, foreground/girl.png &#xD7; 3</p>"));
}

}  // namespace
