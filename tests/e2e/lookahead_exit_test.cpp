// HOME while the look-ahead still has the next page's pictures to decode: the run ends at once,
// without decoding what is queued. The next page here holds six 5000 x 5000 backgrounds, some
// three seconds of decoding on the look-ahead's two workers, so a run that waited for them would
// take seconds where one that stops takes a few tens of milliseconds.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "platform/decode/png_writer.h"
#include "test_time_scale.h"

namespace {

constexpr int side = 5000;
constexpr int queued_pictures = 6;

TEST(LookaheadExit, HomeWithDecodesQueuedEndsTheRunAtOnce) {
    e2e::FixtureRoot root;
    root.writeInfo("Big", "title=Big\n");
    std::string script = "text Page one.\n";
    const std::string backgrounds = root.novelFolder("Big") + "/background";
    std::filesystem::create_directories(backgrounds);
    const std::vector<uint16_t> blue(static_cast<std::size_t>(side) * side, 0x001F);
    ASSERT_TRUE(write_png_file(backgrounds + "/b0.png", blue.data(), side, side));
    // Links of one file under other names: each name is a decode of its own.
    for (int picture = 0; picture < queued_pictures; ++picture) {
        const std::string name = "b" + std::to_string(picture) + ".png";
        if (picture > 0) {
            std::filesystem::create_hard_link(backgrounds + "/b0.png", backgrounds + "/" + name);
        }
        script += "bgload " + name + "\n";
    }
    root.writeScript("Big", script + "text Page two.\n");

    const auto start = std::chrono::steady_clock::now();
    const e2e::RunResult result =
        e2e::runHanashi({"--headless", "--root", root.path(), "--input", "-"}, "press cross\nhome\n");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("-- Executing Command 1 of 8..."), std::string::npos) << result.out;
    // A bound far below the decoding left and far above a prompt exit, for a busy machine.
    EXPECT_LT(elapsed, std::chrono::milliseconds(1000) * test_time_scale);
}

}  // namespace
