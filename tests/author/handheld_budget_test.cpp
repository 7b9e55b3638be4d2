// The handheld's memory page by page, against the model of its kit computed by hand: every
// picture's sides rounded up to a power of two, 2 bytes a pixel, the loaded picture and its
// scaled copy side by side while it loads.

#include <string>

#include <gtest/gtest.h>

#include "author/check/check_output.h"
#include "author/finding.h"
#include "checked_novel.h"

namespace {

constexpr uint64_t mebibyte = 1u << 20;
constexpr uint64_t program_share = 4 * mebibyte;
// A 100 x 75 thumbnail of 8:8:8:8 pixels: 128 x 128 x 4.
constexpr uint64_t thumbnail = 128 * 128 * 4;
// 2 x 512 x 272 x 2.
constexpr uint64_t display_buffers = 557'056;

class HandheldBudget : public ::testing::Test {
protected:
    void SetUp() override {
        novels.write("Wide", "info.txt", "title=Wide\n");
        novels.write("Wide", "thumbnail.png", checked::pngHeader(100, 75));
        novels.write("Wide", "background/wide.png", checked::pngHeader(1920, 1080));
        novels.write("Wide", "foreground/tall.png", checked::pngHeader(800, 1000));
        novels.write("Wide", "script/main.scr", "bgload wide.png\nsetimg tall.png 0 0\ntext Hi\n");
    }

    NovelReport check(bool handheld = false) const {
        return checked::Checker({program_share, 0, "given by the test"}, handheld)
            .check(novels.novel("Wide"));
    }

    checked::NovelsFolder novels;
};

TEST_F(HandheldBudget, ACharacterTooLargeForVideoMemoryIsWarnedAtItsLine) {
    const std::vector<Finding> findings = checked::withFolderAsN(check().findings, novels.novel("Wide"));
    ASSERT_EQ(findings.size(), 1u) << findingsJson(findings);
    // Loaded at 800 x 1000 it takes 1024 x 1024 x 2 = 2 MiB; beside the buffers 2 MiB - 557,056
    // = 1,540,096 bytes (1.47 MiB) are free.
    EXPECT_EQ(findingLine(findings.front()),
              "N/script/main.scr:2:1: warning: setimg tall.png needs 2.0 MiB of video memory while it loads; "
              "1.4 MiB "
              "are free beside the shown characters: on the handheld it never shows [video-memory]");
}

TEST_F(HandheldBudget, WithHandheldTheCharacterThatNeverShowsIsAnError) {
    // Besides it, the 1920 x 1080 background's page is timed on the handheld's clock
    // (handheld_time_test.cpp), which gives no error.
    std::vector<Finding> errors;
    for (const Finding& finding : check(true).findings) {
        if (finding.severity == Severity::error) {
            errors.push_back(finding);
        }
    }
    ASSERT_EQ(errors.size(), 1u) << findingsJson(errors);
    EXPECT_EQ(errors.front().rule, "video-memory");
}

TEST_F(HandheldBudget, ThePagesPeaksAreThoseOfTheModel) {
    const NovelReport report = check();
    ASSERT_EQ(report.pages.size(), 1u);
    const PageFigures& page = report.pages.front();
    // The script's 44 bytes once, and 4 bytes for where each of its 3 lines starts.
    const uint64_t script = 44 + 3 * 4;
    EXPECT_EQ(report.scriptBytes, script);
    EXPECT_EQ(report.thumbnailBytes, thumbnail);
    // The 1920 x 1080 background loads as 2048 x 2048 x 2 = 8 MiB and its 480 x 272 copy takes
    // 512 x 512 x 2 = 512 KiB beside it.
    EXPECT_EQ(page.peak.main, program_share + thumbnail + script + 8 * mebibyte + 512 * 1024);
    EXPECT_EQ(page.mainPeakLine, 1);
    // The character asks for its 2 MiB beside the buffers, and is never made.
    EXPECT_EQ(page.peak.video, display_buffers + 2 * mebibyte);
    EXPECT_EQ(page.videoPeakLine, 2);
}

TEST_F(HandheldBudget, TheSummaryGivesThePeaksAndWhereTheFiguresComeFrom) {
    const std::string summary = novelSummary(check());
    // (4 MiB + 64 KiB + 188 + 8 MiB + 512 KiB) = 13,172,924 bytes, 12.56 MiB.
    EXPECT_NE(summary.find("main memory at most 12.6 MiB of 24.0 MiB (page 1, line 1)"), std::string::npos)
        << summary;
    // 557,056 + 2 MiB = 2,654,208 bytes, 2.53 MiB.
    EXPECT_NE(summary.find("video memory at most 2.5 MiB of 2.0 MiB (page 1, line 2)"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("the program's own share of main memory, 4.0 MiB, is given by the test"),
              std::string::npos)
        << summary;
}

TEST_F(HandheldBudget, ACharacterThatFitsIsHeldUntilTheNextBackground) {
    novels.write("Wide", "foreground/small.png", checked::pngHeader(400, 400));
    // After the 1920 x 1080 background, 400 x 400 is drawn 100 x 101: 128 x 128 x 2 once shown.
    novels.write("Wide", "script/main.scr",
                 "bgload wide.png\nsetimg small.png 0 0\ntext One\nsetimg small.png 9 9\ntext Two\n"
                 "bgload wide.png\ntext Three\n");
    std::filesystem::remove(std::filesystem::path(novels.novel("Wide")) / "foreground/tall.png");
    const NovelReport report = check();
    ASSERT_EQ(report.pages.size(), 3u);
    const uint64_t loaded = 512 * 512 * 2;
    const uint64_t shown = 128 * 128 * 2;
    EXPECT_EQ(report.pages[0].peak.video, display_buffers + loaded + shown);
    EXPECT_EQ(report.pages[1].peak.video, display_buffers + shown + loaded + shown);
    EXPECT_EQ(report.pages[2].peak.video, display_buffers + 2 * shown);
}

}  // namespace
