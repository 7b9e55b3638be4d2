/*
 * Runs a Script against a RecordingStage and checks both what it logs and which stage calls it
 * makes. The Script keeps its position between runs, so each further run on the same object goes
 * on from nextIndex. A run stops after a text that waits, and logs the end line only once no
 * command is left.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log_lines.h"
#include "recording_stage.h"
#include "run_log.h"
#include "temp_novel.h"

namespace {

using Calls = std::vector<std::string>;

TEST(ScriptRunTest, AScriptWithoutCommandsOnlyReachesTheEnd) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf("");
    RecordingStage stage;
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(runLog(*script, stage), "-- Reached the end of the script!\n") << "run " << call;
        EXPECT_EQ(script->nextIndex(), 0);
    }
}

TEST(ScriptRunTest, AMissingScriptOnlyReachesTheEnd) {
    TempNovel novel;
    // Nothing has written this file, so building the Script must not throw, and its run must match
    // that of an empty script.
    const std::unique_ptr<Script> script = novel.loadScript("missing.scr");
    RecordingStage stage;
    EXPECT_EQ(runLog(*script, stage), "-- Reached the end of the script!\n");
}

TEST(ScriptRunTest, LogsEveryCommandWithItsNumberAndTicksThenTheEnd) {
    TempNovel novel;
    // The empty line counts as a command of its own, which makes three, while the newline after #b
    // adds no fourth.
    const std::unique_ptr<Script> script = novel.scriptOf("#a\n\n#b\n");
    RecordingStage stage;
    expectLogLines(runLog(*script, stage),
                   {"-- Executing Command 1 of 3...", any_ticks, "-- Executing Command 2 of 3...", any_ticks,
                    "-- Executing Command 3 of 3...", any_ticks, "-- Reached the end of the script!"});
    EXPECT_EQ(script->nextIndex(), 3);

    EXPECT_EQ(runLog(*script, stage), "-- Reached the end of the script!\n") << "run after the end";
    EXPECT_EQ(script->nextIndex(), 3);
}

TEST(ScriptRunTest, ARunAfterSkippingBeginsAtTheCommandSkippedTo) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf("text One\ntext Two\ntext Three\n");
    RecordingStage stage;
    // The index counts from 0 and the log from 1, so index 1 is logged as command 2. Its waiting
    // text then stops the run before the end line.
    script->skipTo(1);
    expectLogLines(runLog(*script, stage), {"-- Executing Command 2 of 3...", any_ticks});
    EXPECT_EQ(stage.calls, (Calls{R"(addText "Two" Text)"}));

    script->skipTo(99);
    EXPECT_EQ(script->nextIndex(), 3) << "an index past the end is the end";
    EXPECT_EQ(runLog(*script, stage), "-- Reached the end of the script!\n");
}

TEST(ScriptRunOnAStage, EachRunActsUpToAndIncludingTheNextWaitingText) {
    TempNovel novel;
    const std::unique_ptr<Script> script =
        novel.scriptOf("bgload a.png\nsetimg b.png 10 20\ntext Hello\n\ntext @and\ntext World\n");
    RecordingStage stage;

    expectLogLines(runLog(*script, stage),
                   {"-- Executing Command 1 of 6...", any_ticks, "-- Executing Command 2 of 6...", any_ticks,
                    "-- Executing Command 3 of 6...", any_ticks});
    // bgload alone makes two calls, clearing the foregrounds before it loads the background.
    EXPECT_EQ(stage.calls, (Calls{"clearForegrounds", R"(loadBackground "a.png")",
                                  R"(addForeground "b.png" 10 20)", R"(addText "Hello" Text)"}));
    EXPECT_EQ(script->nextIndex(), 3);

    stage.calls.clear();
    expectLogLines(runLog(*script, stage),
                   {"-- Executing Command 4 of 6...", any_ticks, "-- Executing Command 5 of 6...", any_ticks,
                    "-- Executing Command 6 of 6...", any_ticks});
    // Command 4, the empty line, makes no stage call. The @ is dropped from the text and keeps
    // command 5 from stopping the run.
    EXPECT_EQ(stage.calls, (Calls{R"(addText "and" Text)", R"(addText "World" Text)"}));

    stage.calls.clear();
    EXPECT_EQ(runLog(*script, stage), "-- Reached the end of the script!\n");
    EXPECT_TRUE(stage.calls.empty());
    EXPECT_EQ(script->nextIndex(), 6);
}

}  // namespace
