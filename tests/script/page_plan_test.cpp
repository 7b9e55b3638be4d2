// The pictures of the next page, as the look-ahead plans them before the page is run.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "picture_description.h"
#include "recording_stage.h"
#include "run_log.h"
#include "script/page_plan.h"
#include "script/script.h"
#include "temp_novel.h"

namespace {

using Pictures = std::vector<std::string>;

// A script and the pictures planned for its next page, written as describePicture writes them, in
// the order of their lines.
struct PlanCase {
    const char* name;
    std::string script;
    int runsBefore;  // pages run before the plan is made
    Pictures pictures;
};

// In "the page after a run", one run takes bgload a.png and stops at text One. The plan then
// starts at setimg b.png and stops at text Two, so c.png is left out. In "an ended script" the one
// run has used up the script, which leaves nothing to plan.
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

class PagePlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PagePlanTest, NamesThePicturesOfTheNextRunInOrder) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf(GetParam().script);
    RecordingStage stage;
    script->setStage(&stage);
    // A run goes on until a text waits or the script ends, so runsBefore counts pages, not
    // commands.
    for (int run = 0; run < GetParam().runsBefore; ++run) {
        runLog(*script);
    }
    Pictures planned;
    forEachPictureOfNextPage(*script, [&planned](const PictureName& picture) {
        planned.push_back(describePicture(picture));
        // True asks for the next picture; a false here would cut the plan short.
        return true;
    });
    EXPECT_EQ(planned, GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePlanTest, testing::ValuesIn(planCases), caseName<PlanCase>);

TEST(PagePlan, StopsOnceTheVisitAnswersFalse) {
    TempNovel novel;
    const std::unique_ptr<Script> script =
        novel.scriptOf("setimg a.png\nsetimg b.png\nsetimg c.png\ntext Wait\n");
    Pictures planned;
    forEachPictureOfNextPage(*script, [&planned](const PictureName& picture) {
        planned.push_back(describePicture(picture));
        // The size is taken after the push: 1 < 2 goes on at a.png, 2 < 2 is false at b.png, so
        // c.png is not visited although it stands before the wait.
        return planned.size() < 2;
    });
    EXPECT_EQ(planned, (Pictures{"foreground a.png", "foreground b.png"}));
}

}  // namespace
