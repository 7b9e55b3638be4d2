// Progress on standard error: silent in the first second, then a bar on a terminal or a line a
// second elsewhere.

#include <sstream>

#include <gtest/gtest.h>

#include "author/storyboard/progress_report.h"

namespace {

using std::chrono::milliseconds;

// The time of an update is an argument, so the test needs no waiting. 900 milliseconds is still
// inside the silent second, and finish adds nothing when no progress was written.
TEST(ProgressReport, SaysNothingInTheFirstSecond) {
    std::ostringstream out;
    ProgressReport progress(out, false, "storyboard", "pages");
    const auto start = ProgressReport::Clock::now();
    progress.setTotal(10);
    progress.update(5, start + milliseconds(900));
    progress.finish();
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressReport, WritesALineAtMostOnceASecondWhereNoTerminalReadsIt) {
    std::ostringstream out;
    ProgressReport progress(out, false, "storyboard", "pages");
    const auto start = ProgressReport::Clock::now();
    progress.setTotal(400);
    progress.update(100, start + milliseconds(1100));
    // Only 400 milliseconds after the line at 1100, so this count is dropped; the one at 2200
    // comes 1100 after that line and is written.
    progress.update(150, start + milliseconds(1500));
    progress.update(300, start + milliseconds(2200));
    progress.finish();
    EXPECT_EQ(out.str(), "hanashi: storyboard: 100 of 400 pages\nhanashi: storyboard: 300 of 400 pages\n");
}

TEST(ProgressReport, RedrawsABarOnATerminalAndEndsItsLine) {
    std::ostringstream out;
    ProgressReport progress(out, true, "storyboard", "pages");
    const auto start = ProgressReport::Clock::now();
    progress.setTotal(30);
    progress.update(10, start + milliseconds(1100));
    // Only 50 milliseconds after the last drawing, so 11 never appears. The bar is 30 characters
    // wide, one for each page here: 10 of 30 fills ten. Each drawing returns to the line's start
    // and clears what is left of the older text behind it.
    progress.update(11, start + milliseconds(1150));
    progress.update(30, start + milliseconds(1300));
    progress.finish();
    EXPECT_EQ(out.str(),
              "\rstoryboard [##########....................] 10 of 30 pages\x1b[K"
              "\rstoryboard [##############################] 30 of 30 pages\x1b[K\n");
}

TEST(ProgressReport, CountsWithoutATotalUntilOneIsKnown) {
    std::ostringstream out;
    ProgressReport progress(out, false, "storyboard", "pages");
    // No setTotal came before, so the line has no "of" part.
    progress.update(7, ProgressReport::Clock::now() + milliseconds(1100));
    EXPECT_EQ(out.str(), "hanashi: storyboard: 7 pages\n");
}

}  // namespace
