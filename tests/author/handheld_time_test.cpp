// check --handheld times each page's commands on the handheld's clock: a page over a second back
// to back is a warning at its heaviest command, one over a frame after the reading time of the
// page before a note, and the figures of each page are those of the cost model.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/check/check_output.h"
#include "author/finding.h"
#include "checked_novel.h"
#include "platform/handheld_clock.h"

namespace {

class HandheldTime : public ::testing::Test {
protected:
    void SetUp() override {
        novels.write("Slow", "info.txt", "title=Slow\n");
        novels.write("Slow", "thumbnail.png", checked::pngHeader(100, 75));
        novels.write("Slow", "background/full-hd.png", checked::pngHeader(1920, 1080));
        novels.write("Slow", "background/screen.png", checked::pngHeader(480, 272));
        novels.write("Slow", "foreground/small.png", checked::pngHeader(40, 80));
    }

    NovelReport check(const std::string& script, bool handheld = true) const {
        novels.write("Slow", "script/main.scr", script);
        return checked::Checker({4u << 20, 0, "given by the test"}, handheld).check(novels.novel("Slow"));
    }

    // The findings of the handheld's clock, as lines.
    std::vector<std::string> lines(const NovelReport& report) const {
        std::vector<std::string> found;
        for (const Finding& finding : checked::withFolderAsN(report.findings, novels.novel("Slow"))) {
            if (finding.rule == "slow-page" || finding.rule == "slow-turn") {
                found.push_back(findingLine(finding));
            }
        }
        return found;
    }

    checked::NovelsFolder novels;
};

const std::string full_hd_page =
    "text Hello there\nsetimg small.png 0 0\nbgload full-hd.png\ntext Far too large\n";

TEST_F(HandheldTime, APageOverASecondBackToBackIsAWarningAtItsHeaviestCommand) {
    const NovelReport report = check(full_hd_page);
    ASSERT_EQ(report.pages.size(), 2u);
    // 1920 x 1080 pixels decoded and scaled to 480 x 272 take the handheld's CPU over a second.
    ASSERT_GT(report.pages[1].handheldSeconds, 1.0);
    const std::vector<std::string> found = lines(report);
    ASSERT_EQ(found.size(), 1u) << findingsJson(report.findings);
    EXPECT_TRUE(found[0].starts_with("N/script/main.scr:3:1: warning: page 2's commands take ")) << found[0];
    EXPECT_NE(found[0].find(" on the handheld back to back ("), std::string::npos) << found[0];
    EXPECT_TRUE(
        found[0].ends_with(" at this line): a reader who turns pages quickly waits that long; show "
                           "pictures nearer the screen's size [slow-page]"))
        << found[0];
}

TEST_F(HandheldTime, AFirstPageOfAPictureIsANoteThatItShowsAfterThePress) {
    const NovelReport report = check("bgload screen.png\ntext Hi\n");
    ASSERT_EQ(report.pages.size(), 1u);
    ASSERT_GT(report.pages[0].secondsAtTurn, handheld_frame_seconds);
    const std::vector<std::string> found = lines(report);
    ASSERT_EQ(found.size(), 1u) << findingsJson(report.findings);
    EXPECT_TRUE(found[0].starts_with("N/script/main.scr:1:1: note: page 1's commands take ")) << found[0];
    EXPECT_NE(found[0].find(" on the handheld, and no page before it is read while its pictures load: it "
                            "shows "),
              std::string::npos)
        << found[0];
    EXPECT_TRUE(found[0].ends_with(" at this line) [slow-turn]")) << found[0];
}

TEST_F(HandheldTime, TheReadingTimeOfThePageBeforeHidesThePicturesOfTheNext) {
    const NovelReport report = check("text " + std::string(300, 'a') + "\nbgload screen.png\ntext Hi\n");
    ASSERT_EQ(report.pages.size(), 2u);
    EXPECT_EQ(lines(report), std::vector<std::string>{}) << findingsJson(report.findings);
    // What is left at the turn is the work of the commands and their text, not the picture's.
    HandheldWork left = report.pages[1].work;
    left.pictures = left.pngPixels = left.pngSampleBytes = 0;
    EXPECT_NEAR(report.pages[1].secondsAtTurn, handheldSeconds(left), 1e-9);
    EXPECT_LT(report.pages[1].secondsAtTurn, report.pages[1].handheldSeconds);
}

TEST_F(HandheldTime, WithoutHandheldNoPageIsTimed) {
    EXPECT_EQ(lines(check(full_hd_page, false)), std::vector<std::string>{});
}

TEST_F(HandheldTime, EachPageCountsTheWorkOfItsCommands) {
    const NovelReport report = check(full_hd_page);
    ASSERT_EQ(report.pages.size(), 2u);
    const HandheldWork& second = report.pages[1].work;
    EXPECT_EQ(second.commands, 3u);
    EXPECT_EQ(second.textBytes, std::string("Far too large").size());
    EXPECT_EQ(second.pictures, 2u);
    // Both PNGs hold 3 bytes a pixel; the background is scaled to the screen.
    EXPECT_EQ(second.pngPixels, 1920u * 1080 + 40 * 80);
    EXPECT_EQ(second.pngSampleBytes, 3 * second.pngPixels);
    EXPECT_GE(second.scaledSourcePixels, 1920u * 1080);
    EXPECT_GE(second.scaledPixels, 480u * 272);
    EXPECT_DOUBLE_EQ(report.pages[1].handheldSeconds, handheldSeconds(second));
    EXPECT_EQ(report.pages[0].work.commands, 1u);
    EXPECT_EQ(report.pages[0].work.pictures, 0u);
    const std::string json = checkJson(report.findings, {report}, false);
    EXPECT_NE(json.find("\"handheld_pages\": [{\"page\": 1, \"line\": 1, \"last_line\": 1, \"seconds\": "),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"work\": " + handheldWorkJson(second)), std::string::npos) << json;
}

}  // namespace
