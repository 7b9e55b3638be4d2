// A script's pages as the reader turns them, the pictures each loads, and the replay of the
// commands before a place in the script, which resuming there starts from.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "picture_description.h"
#include "recording_stage.h"
#include "run_log.h"
#include "script/pages.h"
#include "script/script.h"
#include "temp_novel.h"

namespace {

using Pictures = std::vector<std::string>;
using Calls = std::vector<std::string>;
using Descriptions = std::vector<std::string>;

// "0-3 waits acts": its commands from index 0 up to 3, and how it ends.
std::string describePage(const Page& page) {
    // The end index is one past the page's last command, so a page of a single command at index 1
    // reads "1-2" and an empty page has two equal numbers.
    return std::to_string(page.firstCommand) + "-" + std::to_string(page.endCommand) +
           (page.waits ? " waits" : " ends") + (page.acts ? " acts" : " rests");
}

// Walks the script from its start until next() answers no page. An empty script therefore gives an
// empty list, not a list with one empty page.
Descriptions allPages(const Script& script) {
    Descriptions pages;
    PageWalk walk(script);
    while (const std::optional<Page> page = walk.next()) {
        pages.push_back(describePage(*page));
    }
    return pages;
}

struct WalkCase {
    const char* name;
    std::string script;
    Descriptions pages;
};

const WalkCase walkCases[] = {
    {"an empty script has none", "", {}},
    {"each waiting text ends one", "text One\ntext Two\n", {"0-1 waits acts", "1-2 waits acts"}},
    {"going on texts and pictures join the next wait",
     "bgload a.png\ntext @on\nsetimg b.png\ntext Wait\n",
     {"0-4 waits acts"}},
    {"commands after the last wait are a page to the end",
     "text One\nbgload a.png\n",
     {"0-1 waits acts", "1-2 ends acts"}},
    {"comments after the last wait do not act",
     "text One\n\n# the end\n",
     {"0-1 waits acts", "1-3 ends rests"}},
    {"a comment before a wait joins it", "# note\ntext One\n", {"0-2 waits acts"}},
    {"an empty waiting text ends one", "text @a\ntext !\n", {"0-2 waits acts"}},
    {"a shortened word waits too", "t One\nte Two\n", {"0-1 waits acts", "1-2 waits acts"}},
};

class PageWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(PageWalkTest, YieldsEachPageWithItsCommandsAndHowItEnds) {
    // The script is a temporary that lives until the end of this statement, so it outlasts the
    // walk, which reads from it inside allPages.
    TempNovel novel;
    EXPECT_EQ(allPages(*novel.scriptOf(GetParam().script)), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PageWalkTest, testing::ValuesIn(walkCases), caseName<WalkCase>);

struct PlanCase {
    const char* name;
    std::string script;
    int runsBefore;  // pages run before the plan is made
    Pictures pictures;
};

// In "texts that go on do not end the page", the marked texts, cleartext, the unknown word and the
// blank line are all passed over, and the page ends at text Wait. Both b.png and c.png belong to
// it, d.png does not. A picture named twice is listed twice, since nothing merges equal names.
const PlanCase planCases[] = {
    {"up to the first waiting text",
     "bgload a.png\nsetimg b.png 1 2\ntext Wait\nbgload c.png\n",
     0,
     {"background a.png", "foreground b.png"}},
    {"texts that go on do not end the page",
     "text @on\ntext ~\nsetimg b.png\ncleartext\njump\n\nbgload c.png\ntext Wait\nsetimg d.png\n",
     0,
     {"foreground b.png", "background c.png"}},
    {"the page after a run",
     "bgload a.png\ntext One\nsetimg b.png\ntext Two\nsetimg c.png\n",
     1,
     {"foreground b.png"}},
    {"a last page without a wait runs to the end",
     "text One\nsetimg b.png\nbgload c.png\n",
     1,
     {"foreground b.png", "background c.png"}},
    {"a page without pictures", "text One\ntext Two\nbgload a.png\n", 0, {}},
    {"an ended script", "bgload a.png\n", 1, {}},
    {"the same picture twice",
     "setimg b.png\nsetimg b.png 5 5\ntext Wait\n",
     0,
     {"foreground b.png", "foreground b.png"}},
};

class NextPagePictures : public testing::TestWithParam<PlanCase> {};

TEST_P(NextPagePictures, AreThoseOfTheNextRunInOrder) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf(GetParam().script);
    RecordingStage stage;
    // These runs move nextIndex, from which the page is taken below. The calls they leave on the
    // stage are not looked at.
    for (int run = 0; run < GetParam().runsBefore; ++run) {
        runLog(*script, stage);
    }
    Pictures planned;
    for (const PictureName& picture :
         pageFrom(*script, static_cast<std::size_t>(script->nextIndex())).pictures()) {
        planned.push_back(describePicture(picture));
    }
    EXPECT_EQ(planned, GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(Pages, NextPagePictures, testing::ValuesIn(planCases), caseName<PlanCase>);

TEST(PagePictures, StopOnceTheVisitAnswersFalse) {
    TempNovel novel;
    const std::unique_ptr<Script> script =
        novel.scriptOf("setimg a.png\nsetimg b.png\nsetimg c.png\ntext Wait\n");
    Pictures planned;
    pageFrom(*script, 0).forEachPicture([&planned](const PictureName& picture) {
        planned.push_back(describePicture(picture));
        // Answers true at a.png (1 < 2) and false at b.png (2 < 2), so the visit ends before
        // c.png.
        return planned.size() < 2;
    });
    EXPECT_EQ(planned, (Pictures{"foreground a.png", "foreground b.png"}));
}

TEST(PagePictures, AForegroundComesWithItsPlace) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf("bgload a.png\nsetimg b.png 120 -16\ntext Wait\n");
    const std::vector<PictureName> pictures = pageFrom(*script, 0).pictures();
    // Asserted, not expected, because the lines below index into the list and would read past its
    // end if a picture were absent.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].x, 0);
    EXPECT_EQ(pictures[1].x, 120);
    EXPECT_EQ(pictures[1].y, -16);
}

struct HoldingCase {
    const char* name;
    std::size_t index;
    const char* page;
};

// The script's indices are 0 bgload, 1 text One, 2 setimg, 3 the comment, 4 text Two, 5 text
// Three, 6 setimg, which makes the pages 0-2, 2-5, 5-6 and 6-7. Index 2 would already belong to
// the second page, as an end is exclusive. From 7 on there is no command to hold, and the answer
// is the empty page at the end, however large the index.
const HoldingCase holdingCases[] = {
    {"the first command", 0, "0-2 waits acts"},
    {"the waiting text that ends a page", 1, "0-2 waits acts"},
    {"a comment inside a page", 3, "2-5 waits acts"},
    {"a page of one waiting text", 5, "5-6 waits acts"},
    {"the last command", 6, "6-7 ends acts"},
    {"past the end", 7, "7-7 ends rests"},
    {"far past the end", 1000, "7-7 ends rests"},
};

class PageHoldingTest : public testing::TestWithParam<HoldingCase> {};

TEST_P(PageHoldingTest, IsThePageWhoseCommandsIncludeTheIndex) {
    TempNovel novel;
    const std::unique_ptr<Script> script =
        novel.scriptOf("bgload a.png\ntext One\nsetimg b.png\n# note\ntext Two\ntext Three\nsetimg c.png\n");
    EXPECT_EQ(describePage(pageHolding(*script, GetParam().index)), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Indices, PageHoldingTest, testing::ValuesIn(holdingCases), caseName<HoldingCase>);

// The calls expected on the stage when the commands before index, without the one at index, are
// replayed.
struct ReplayCase {
    const char* name;
    std::string script;
    std::size_t index;
    Calls calls;
};

// In "foregrounds a later background clears are not loaded", index 7 is text Three. Of the seven
// commands before it, bgload c.png at 4 makes x.png, a.png and b.png invisible, so these are
// dropped together with a.png's clearForegrounds. Only c.png and d.png are loaded. The texts are
// kept in full and stay in script order among the picture calls. Without a background nothing
// clears, so both foregrounds remain in the row after it.
const ReplayCase replayCases[] = {
    {"nothing before the first command", "bgload a.png\ntext One\n", 0, {}},
    {"every text and the pictures still shown",
     "bgload a.png\nsetimg b.png 1 2\ntext One\ntext Two\n",
     3,
     {"clearForegrounds", R"(loadBackground "a.png")", R"(addForeground "b.png" 1 2)",
      R"(addText "One" Text)"}},
    {"a replaced background is not loaded",
     "bgload a.png\ntext One\nbgload c.png\ntext Two\ntext Three\n",
     4,
     {R"(addText "One" Text)", "clearForegrounds", R"(loadBackground "c.png")", R"(addText "Two" Text)"}},
    {"foregrounds a later background clears are not loaded",
     "setimg x.png\nbgload a.png\nsetimg b.png\ntext One\nbgload c.png\nsetimg d.png 3 4\ntext Two\ntext "
     "Three\n",
     7,
     {R"(addText "One" Text)", "clearForegrounds", R"(loadBackground "c.png")",
      R"(addForeground "d.png" 3 4)", R"(addText "Two" Text)"}},
    {"foregrounds without any background stay",
     "setimg x.png\ntext One\nsetimg y.png\ntext Two\n",
     3,
     {R"(addForeground "x.png" 0 0)", R"(addText "One" Text)", R"(addForeground "y.png" 0 0)"}},
    {"markers and unknown lines show as they did",
     "cleartext\njump 3\n# note\ntext Here\n",
     3,
     {R"(addText "-- cleartext --" Text)", R"(addText "<< jump 3 >>" Unrecognized)"}},
    {"an index past the end replays the whole script",
     "bgload a.png\nbgload b.png\ntext @on\n",
     99,
     {"clearForegrounds", R"(loadBackground "b.png")", R"(addText "on" Text)"}},
};

class ReplayTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTest, ActsAsTheCommandsBeforeTheIndexLeaveTheStage) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf(GetParam().script);
    RecordingStage stage;
    testing::internal::CaptureStdout();
    replayBefore(*script, GetParam().index, stage);
    // Reading the captured output also ends the capture, so it has to come before the other
    // checks, whose failure messages belong on the real output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the replay logs no command";
    EXPECT_EQ(stage.calls, GetParam().calls);
    EXPECT_EQ(script->nextIndex(), 0) << "the replay leaves the script where it was";
}

INSTANTIATE_TEST_SUITE_P(Places, ReplayTest, testing::ValuesIn(replayCases), caseName<ReplayCase>);

// What the screen holds after the calls: the background, the foregrounds and the text.
struct ShownStage : Stage {
    // A text is followed by an empty gap line, so two screens with equal texts split into
    // different calls would still differ in their lines.
    void addText(std::string_view text, LineKind kind) override {
        addTextLine(text, kind);
        addTextLine("", LineKind::Gap);
    }
    void addTextLine(std::string_view text, LineKind) override { lines.emplace_back(text); }
    // Leaves the foregrounds alone: they go away only through clearForegrounds, so a replay that
    // forgot that call would show in the comparison.
    void loadBackground(std::string_view fileName) override { background = fileName; }
    Image* addForeground(std::string_view fileName, int32_t x, int32_t y) override {
        foregrounds.push_back(std::string(fileName) + " " + std::to_string(x) + " " + std::to_string(y));
        return nullptr;
    }
    void clearForegrounds() override { foregrounds.clear(); }
    PictureFactors pictureFactors() const override { return {}; }

    std::string background;
    std::vector<std::string> foregrounds;
    std::vector<std::string> lines;
};

// Reads a script page by page on one stage and, after each page, arrives at the same page with a
// second script on an empty stage. The two stages must then hold the same picture and text, though
// the calls that led there differ.
TEST(ResumeAtAPage, ShowsWhatTurningToItShows) {
    TempNovel novel;
    const std::unique_ptr<Script> read = novel.scriptOf(
        "setimg x.png 1 1\nbgload a.png\nsetimg b.png 2 2\ntext One\nsetimg c.png 3 3\ntext Two\n"
        "bgload d.png\n# note\ntext @on\ntext Three\njump\nbgload e.png\nsetimg f.png 4 4\ntext Four\n");
    ShownStage reader;
    testing::internal::CaptureStdout();
    // At the end of the script pageFrom answers an empty page, whose two indices are equal, and
    // that ends the loop.
    for (std::optional<Page> page = pageFrom(*read, 0); page->endCommand > page->firstCommand;
         page = pageFrom(*read, page->endCommand)) {
        // The reader's stage is kept across the pages, so it gathers what every page so far has
        // shown.
        read->run(reader);
        const std::unique_ptr<Script> resumed = novel.loadScript();
        // Looks the page up from its last command to show that any place in it leads back to its
        // start. The third page is 6-10: its last command is 9, and the page held starts at 6.
        const Page held = pageHolding(*resumed, page->lastCommand());
        ShownStage arriving;
        // Fills the stage with what came before the page. It must come before the run, or the
        // earlier texts would land below the page's own.
        replayBefore(*resumed, held.firstCommand, arriving);
        // The replay does not move the script, so without this skip the run would start again at
        // command 0 and show the first page instead.
        resumed->skipTo(held.firstCommand);
        resumed->run(arriving);
        EXPECT_EQ(arriving.background, reader.background) << "page ending at " << page->endCommand;
        EXPECT_EQ(arriving.foregrounds, reader.foregrounds) << "page ending at " << page->endCommand;
        EXPECT_EQ(arriving.lines, reader.lines) << "page ending at " << page->endCommand;
        EXPECT_EQ(resumed->nextIndex(), read->nextIndex());
    }
    // Ends the capture and drops what the runs logged.
    testing::internal::GetCapturedStdout();
}

}  // namespace
