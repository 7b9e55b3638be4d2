/*
 * Checks how sync_frame paces frames, using a fake back end whose count of vertical blanks the
 * tests move by hand, so that lateness is an exact number and not a matter of real time. A frame's
 * target lies frameskip blanks after the previous one: below it sync_frame waits, at it the frame
 * is on time, past it the frame is late and the answer is not 0. Every frame goes through
 * end_frame and then sync_frame, and one without start_drawing counts as skipped. The last tests
 * look at the picture shown, the trace and running without a back end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "fake_kit_backend.h"
#include "platform/kit.h"
#include "platform/trace.h"

namespace {

// The 32-bit colours have red in their lowest byte, the 16-bit ones in their top five bits, so
// 0xff0000ff is shown as 0xF800.
constexpr uint32_t opaque_red = 0xff0000ff;
constexpr uint32_t paced_frame_blue = 0xffff0000;
constexpr uint16_t red_565 = 0xF800;
constexpr uint16_t blue_565 = 0x001F;

class PacingTest : public ::testing::Test {
protected:
    // The back end comes first, because init_kit takes its current count as the start of the
    // pacing.
    void SetUp() override {
        set_backend(&backend);
        init_kit(0);
    }
    // The kit still points at the fixture's back end, so it must let go before the fixture is
    // destroyed.
    void TearDown() override {
        set_trace(nullptr);
        set_backend(nullptr);
    }

    // A frame that draws nothing and ends after the back end's count moved by `blanksLate`.
    int frameEndingAfter(uint64_t blanksLate, int frameskip, int maxFrameskip, int vsync) {
        backend.blanks += blanksLate;
        end_frame();
        return sync_frame(frameskip, maxFrameskip, vsync);
    }

    void drawnFrame(uint32_t colour) {
        start_drawing();
        clear_screen(colour);
        end_drawing();
        end_frame();
        sync_frame(1, 4, 4);
    }

    FakeBackend backend;
};

TEST_F(PacingTest, AFrameOnTimeWaitsForItsBlankAndAnswersZero) {
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(frameEndingAfter(0, 1, 4, 4), 0) << "frame " << frame;
    }
    EXPECT_EQ(backend.waits, 3);
    EXPECT_EQ(backend.blanks, 3u);
}

// The targets are 2 and 4, each reached by waiting two blanks from the one before.
TEST_F(PacingTest, FrameskipTwoWaitsTwoBlanksAFrame) {
    EXPECT_EQ(frameEndingAfter(0, 2, 4, 4), 0);
    EXPECT_EQ(frameEndingAfter(0, 2, 4, 4), 0);
    EXPECT_EQ(backend.blanks, 4u);
}

TEST_F(PacingTest, WithoutVsyncAFrameOnTimeDoesNotWait) {
    EXPECT_EQ(frameEndingAfter(0, 1, 4, 0), 0);
    EXPECT_EQ(backend.waits, 0);
}

TEST_F(PacingTest, AFrameEndingAtItsOwnBlankIsOnTime) {
    EXPECT_EQ(frameEndingAfter(1, 1, 4, 4), 0);
    EXPECT_EQ(backend.waits, 0);
}

TEST_F(PacingTest, AFramePastItsBlankIsLateAndDoesNotWait) {
    EXPECT_NE(frameEndingAfter(2, 1, 4, 4), 0);
    EXPECT_EQ(backend.waits, 0);
}

// Were the target counted from 0, it would be 1, and a count of 1000 would make this frame late.
// Counted from 1000 it is 1001, one wait away.
TEST_F(PacingTest, InitKitCountsBlanksFromNow) {
    backend.blanks = 1000;
    init_kit(0);
    EXPECT_EQ(frameEndingAfter(0, 1, 4, 4), 0);
    EXPECT_EQ(backend.waits, 1);
}

// With a limit of 4, three late answers are followed by a 0 although the frame is late too, so
// that a slow program still draws one frame in four.
TEST_F(PacingTest, NeverMoreThanMaxFrameskipMinusOneLateAnswersInARow) {
    struct SkipCase {
        const char* name;
        int maxFrameskip;
        std::vector<int> answers;
    };
    const SkipCase cases[] = {
        {"max_frameskip 4 leaves out three frames, then draws", 4, {1, 1, 1, 0, 1, 1, 1, 0}},
        {"max_frameskip 2 leaves out every other frame", 2, {1, 0, 1, 0}},
        {"max_frameskip 1 never leaves a frame out", 1, {0, 0, 0}},
        {"max_frameskip 0 never leaves a frame out", 0, {0, 0, 0}},
    };
    for (const auto& testCase : cases) {
        // The count runs on from row to row, so each row starts its pacing afresh from where it
        // stands.
        init_kit(0);
        std::vector<int> answers;
        for (size_t frame = 0; frame < testCase.answers.size(); ++frame) {
            // Reduced to 0 or 1, as the test depends on whether a frame is late and not on the
            // value that says so.
            answers.push_back(frameEndingAfter(5, 1, testCase.maxFrameskip, 4) != 0 ? 1 : 0);
        }
        EXPECT_EQ(answers, testCase.answers) << testCase.name;
    }
}

TEST_F(PacingTest, AFrameOnTimeEndsARunOfLateOnes) {
    EXPECT_NE(frameEndingAfter(5, 1, 4, 4), 0);
    EXPECT_NE(frameEndingAfter(5, 1, 4, 4), 0);
    // A frameskip of 10 puts this frame's blank ahead of the count again: it is on time.
    EXPECT_EQ(frameEndingAfter(0, 10, 4, 4), 0);
    // Three more late answers fit because the run began again. Had the first two still counted,
    // this would be the third and the next would have to be 0.
    EXPECT_NE(frameEndingAfter(5, 1, 4, 4), 0);
    EXPECT_NE(frameEndingAfter(5, 1, 4, 4), 0);
    EXPECT_NE(frameEndingAfter(5, 1, 4, 4), 0);
    EXPECT_EQ(frameEndingAfter(5, 1, 4, 4), 0);
}

TEST_F(PacingTest, EveryFrameIsShownOnceAndASkippedOneShowsTheLastDrawn) {
    drawnFrame(opaque_red);
    EXPECT_EQ(backend.framesShown, 1);
    EXPECT_EQ(backend.shownPixel, red_565);
    drawnFrame(paced_frame_blue);
    EXPECT_EQ(backend.framesShown, 2);
    EXPECT_EQ(backend.shownPixel, blue_565);
    // No start_drawing, so this frame is skipped; blue must stay, and red from the frame before
    // must not come back.
    end_frame();
    sync_frame(1, 4, 4);
    EXPECT_EQ(backend.framesShown, 3);
    EXPECT_EQ(backend.shownPixel, blue_565);
    EXPECT_EQ(displayed_frame()[0], blue_565);
}

// Skipped frames take a number too, so the frame drawn after one is 3.
TEST_F(PacingTest, TraceNamesEachFrameDrawnOrSkipped) {
    std::ostringstream trace;
    set_trace(&trace);
    start_drawing();
    end_drawing();
    end_frame();
    sync_frame(1, 4, 4);
    end_frame();
    sync_frame(1, 4, 4);
    start_drawing();
    end_drawing();
    end_frame();
    sync_frame(1, 4, 4);
    EXPECT_EQ(trace.str(), "frame 1\nframe 2 skipped\nframe 3\n");
}

// A plain TEST, since the fixture would install a back end. The picture must still become the
// displayed one, and the answer is 0 with no blanks to count.
TEST(PacingWithoutBackEnd, SyncFrameOnlySwapsTheBuffers) {
    set_backend(nullptr);
    init_kit(0);
    start_drawing();
    clear_screen(opaque_red);
    end_drawing();
    end_frame();
    EXPECT_EQ(sync_frame(1, 4, 4), 0);
    EXPECT_EQ(displayed_frame()[0], red_565);
}

}  // namespace
