#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "log_lines.h"
#include "temp_novel.h"

namespace {

// Everything run writes to the standard output stream.
std::string runLog(Script& script) {
    std::ostringstream log;
    std::streambuf* const standardOutput = std::cout.rdbuf(log.rdbuf());
    script.run();
    std::cout.rdbuf(standardOutput);
    return log.str();
}

TEST(ScriptRunTest, AScriptWithoutCommandsOnlyReachesTheEnd) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf("");
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(runLog(*script), "-- Reached the end of the script!\n") << "run " << call;
        EXPECT_EQ(script->next, 0);
    }
}

TEST(ScriptRunTest, AMissingScriptOnlyReachesTheEnd) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.loadScript("missing.scr");
    EXPECT_EQ(runLog(*script), "-- Reached the end of the script!\n");
}

TEST(ScriptRunTest, LogsEveryCommandWithItsNumberAndTicksThenTheEnd) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf("#a\n\n#b\n");
    expectLogLines(runLog(*script),
                   {"-- Executing Command 1 of 3...", any_ticks, "-- Executing Command 2 of 3...", any_ticks,
                    "-- Executing Command 3 of 3...", any_ticks, "-- Reached the end of the script!"});
    EXPECT_EQ(script->next, 3);

    EXPECT_EQ(runLog(*script), "-- Reached the end of the script!\n") << "run after the end";
    EXPECT_EQ(script->next, 3);
}

}  // namespace
