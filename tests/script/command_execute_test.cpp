// What each command does to the stage it acts on, and what it tells run.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "picture_description.h"
#include "recording_stage.h"
#include "script/line_parser.h"

namespace {

using Calls = std::vector<std::string>;

struct ExecuteCase {
    const char* name;
    std::string_view line;
    Calls calls;
    bool goesOn;
    const char* picture = "";  // what pictureLoad names, before the command runs
};

const ExecuteCase executeCases[] = {
    {"text waits", "text Hello there.", {R"(addText "Hello there." Text)"}, false},
    {"text with at goes on", "text @Good morning!", {R"(addText "Good morning!" Text)"}, true},
    {"tilde adds an empty text and goes on", "text ~", {R"(addText "" Text)"}, true},
    {"bang adds an empty text and waits", "text !", {R"(addText "" Text)"}, false},
    {"cleartext adds its marker", "cleartext", {R"(addText "-- cleartext --" Text)"}, true},
    {"bgload clears the foregrounds first",
     "bgload room.png",
     {"clearForegrounds", R"(loadBackground "room.png")"},
     true,
     "background room.png"},
    {"setimg adds a foreground",
     "setimg girl.png 120 -16",
     {R"(addForeground "girl.png" 120 -16)"},
     true,
     "foreground girl.png"},
    {"an unknown line is shown whole", "jump 3", {R"(addText "<< jump 3 >>" Unrecognized)"}, true},
    {"a blank line does nothing", "", {}, true},
    {"a comment does nothing", "# note", {}, true},
};

class ExecuteTest : public testing::TestWithParam<ExecuteCase> {};

TEST_P(ExecuteTest, ActsOnTheStageItIsGiven) {
    RecordingStage stage;
    const ScriptCommand command = parseLine(GetParam().line);
    EXPECT_EQ(describePicture(command->loads()), GetParam().picture);
    EXPECT_EQ(command->waits(), !GetParam().goesOn);
    // Only what does nothing to the stage is taken for a line that does not act.
    EXPECT_EQ(command->acts(), !GetParam().calls.empty());
    command->execute(stage);
    EXPECT_EQ(stage.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Commands, ExecuteTest, testing::ValuesIn(executeCases), caseName<ExecuteCase>);

}  // namespace
