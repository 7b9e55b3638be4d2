#include "platform/headless/headless_backend.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/pad_script.h"
#include "platform/kit.h"

namespace {

const std::vector<uint16_t> black_frame(screen_width* screen_height, 0);

HeadlessSettings settingsFor(const char* script) {
    HeadlessSettings settings;
    PadScript parsed = parsePadScript(script);
    EXPECT_EQ(parsed.error, "");
    settings.steps = parsed.steps;
    return settings;
}

// Runs frames as the frame loop does (two reads, then the frame shown) until quit, at most
// `limit` frames; answers the buttons each frame saw.
std::vector<uint32_t> runFrames(HeadlessBackend& backend, int limit = 100) {
    quit = false;
    std::vector<uint32_t> seen;
    while (!quit && static_cast<int>(seen.size()) < limit) {
        RawPad first = backend.samplePad();
        RawPad second = backend.samplePad();
        EXPECT_EQ(first.buttons, second.buttons) << "frame " << seen.size() + 1;
        seen.push_back(first.buttons);
        backend.showFrame(black_frame.data());
    }
    return seen;
}

struct RunCase {
    const char* name;
    const char* script;
    std::optional<uint64_t> frames;
    std::vector<uint32_t> seen;  // the buttons of each frame, up to the one after which quit is set
};

TEST(HeadlessBackend, EachFrameSeesItsStepAndTheRunEndsWhereItShould) {
    const RunCase cases[] = {
        {"no input draws one frame", "", std::nullopt, {0}},
        {"one frame after the last step",
         "press cross\nwait 2\nhold up 2\n",
         std::nullopt,
         {pad_cross, 0, 0, 0, pad_up, pad_up, 0}},
        {"frames cut the script short", "hold circle 10", 3, {pad_circle, pad_circle, pad_circle}},
        {"frames outlast the script", "press start", 4, {pad_start, 0, 0, 0}},
        {"home ends at its frame", "wait 1\nhome\nhold cross 5", std::nullopt, {0, pad_home}},
        {"home ends before frames", "home", 5, {pad_home}},
    };
    for (const RunCase& run : cases) {
        HeadlessSettings settings = settingsFor(run.script);
        settings.frames = run.frames;
        HeadlessBackend backend(settings);
        EXPECT_EQ(runFrames(backend), run.seen) << run.name;
        EXPECT_TRUE(quit) << run.name;
    }
    quit = false;
}

TEST(HeadlessBackend, TheStickHoldsItsPlaceForItsFrames) {
    HeadlessBackend backend(settingsFor("stick -128 127 2"));
    quit = false;
    for (int frame = 1; frame <= 2; ++frame) {
        RawPad pad = backend.samplePad();
        EXPECT_EQ(pad.stick_x, 0) << "frame " << frame;
        EXPECT_EQ(pad.stick_y, 255) << "frame " << frame;
        backend.showFrame(black_frame.data());
    }
    RawPad rest = backend.samplePad();
    EXPECT_EQ(rest.stick_x, 128);
    EXPECT_EQ(rest.stick_y, 128);
    quit = false;
}

// The kit finds a frame late when the count has passed its target; here the count moves only
// when the kit waits, so however long a frame takes it is never late.
TEST(HeadlessBackend, VerticalBlanksComeOnlyWhenWaitedFor) {
    HeadlessBackend backend(settingsFor("wait 10"));
    quit = false;
    EXPECT_EQ(backend.verticalBlankCount(), 0u);
    backend.samplePad();
    backend.showFrame(black_frame.data());
    EXPECT_EQ(backend.verticalBlankCount(), 0u);
    backend.waitForVerticalBlank();
    backend.waitForVerticalBlank();
    EXPECT_EQ(backend.verticalBlankCount(), 2u);
    quit = false;
}

TEST(HeadlessBackend, FinishReportsScreenshotsThatWereNeverWritten) {
    HeadlessSettings settings = settingsFor("");
    settings.screenshots.push_back({7, "/nonexistent-folder/seven.png"});
    HeadlessBackend backend(settings);
    runFrames(backend);
    EXPECT_FALSE(backend.finish());
    quit = false;
}

TEST(HeadlessBackend, FinishWithoutScreenshotsSucceeds) {
    HeadlessBackend backend(settingsFor("wait 2"));
    runFrames(backend);
    EXPECT_TRUE(backend.finish());
    EXPECT_EQ(backend.shownFrames(), 3u);
    quit = false;
}

}  // namespace
