/*
 * Feeds script texts to parsePadScript and checks what comes back: the steps of a good text in the
 * first test, the error of a bad one in the second. The cases are rows of a table, so a new form
 * of step or a new error needs a row and no new code. Expected steps are written as plain numbers,
 * which operator== compares with the parsed ones and describe prints on a mismatch. Failure
 * messages carry the row's name, since one test runs through many rows.
 */
#include "platform/headless/pad_script.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit.h"

namespace {

// Rows fill these fields by position, so their order must stay: {0, 128, 128, 5} is no button, the
// stick at rest and five frames. The stick values are the script's offsets plus 128, so -128
// becomes 0 and 127 becomes 255.
struct ExpectedStep {
    uint32_t buttons;
    uint8_t stickX;
    uint8_t stickY;
    uint64_t frames;
};

// Compares just these four values; anything else a PadStep might hold would go unnoticed here.
bool operator==(const PadStep& step, const ExpectedStep& expected) {
    return step.pad.buttons == expected.buttons && step.pad.stick_x == expected.stickX &&
           step.pad.stick_y == expected.stickY && step.frames == expected.frames;
}

// std::to_string takes the 8-bit stick values as integers; streamed directly, they would print as
// characters. The step of "wait 5" reads "{buttons 0, stick 128 128, 5 frames}".
std::string describe(const PadStep& step) {
    return "{buttons " + std::to_string(step.pad.buttons) + ", stick " + std::to_string(step.pad.stick_x) +
           " " + std::to_string(step.pad.stick_y) + ", " + std::to_string(step.frames) + " frames}";
}

struct ParsedCase {
    const char* name;
    const char* text;
    std::vector<ExpectedStep> steps;
};

// A press gives two steps, so two presses of one button in a row have a released frame between
// them. The huge wait is the largest 64-bit count: it must stay a number in one step, as it could
// never be unrolled into frames.
TEST(ParsePadScript, EachStepKindGivesItsPadStates) {
    const ParsedCase cases[] = {
        {"empty text", "", {}},
        {"only comments and blank lines", "# a comment\n\n   \n\t# another\n", {}},
        {"wait", "wait 5", {{0, 128, 128, 5}}},
        {"press holds one frame then releases one",
         "press cross\n",
         {{pad_cross, 128, 128, 1}, {0, 128, 128, 1}}},
        {"hold", "hold start 3\n", {{pad_start, 128, 128, 3}}},
        {"buttons joined by plus", "hold l+r+select 2\n", {{pad_l | pad_r | pad_select, 128, 128, 2}}},
        {"every button name",
         "hold cross+circle+square+triangle+up+down+left+right+l+r+start+select 1",
         {{pad_cross | pad_circle | pad_square | pad_triangle | pad_up | pad_down | pad_left | pad_right |
               pad_l | pad_r | pad_start | pad_select,
           128, 128, 1}}},
        {"stick offsets from the centre", "stick -128 127 4", {{0, 0, 255, 4}}},
        {"stick at rest", "stick 0 0 1", {{0, 128, 128, 1}}},
        {"home is one frame of HOME", "home", {{pad_home, 128, 128, 1}}},
        {"comment after a step", "wait 2 # settle\n", {{0, 128, 128, 2}}},
        {"extra spaces, tabs and CRLF",
         "  hold\tup   2 \r\nwait 1\r\n",
         {{pad_up, 128, 128, 2}, {0, 128, 128, 1}}},
        {"a huge wait stays one step", "wait 18446744073709551615", {{0, 128, 128, 18446744073709551615u}}},
        {"steps keep their order",
         "press up\nhome\n",
         {{pad_up, 128, 128, 1}, {0, 128, 128, 1}, {pad_home, 128, 128, 1}}},
    };
    for (const ParsedCase& parsed : cases) {
        PadScript script = parsePadScript(parsed.text);
        EXPECT_EQ(script.error, "") << parsed.name;
        // Must be an ASSERT: the loop below indexes script.steps by the expected size and would
        // read past the end of a shorter result. A failure here leaves the test, so later rows do
        // not run.
        ASSERT_EQ(script.steps.size(), parsed.steps.size()) << parsed.name;
        for (size_t index = 0; index < parsed.steps.size(); ++index) {
            EXPECT_TRUE(script.steps[index] == parsed.steps[index])
                << parsed.name << ", step " << index << ": " << describe(script.steps[index]);
        }
    }
}

// The error may be a part of the message: some rows give it whole, others just the piece that
// matters, such as "frame count '-1' is not".
struct RejectedCase {
    const char* name;
    const char* text;
    const char* error;
};

TEST(ParsePadScript, ABadLineIsNamedByItsNumber) {
    const RejectedCase cases[] = {
        {"unknown step", "wait 1\njump 3\n", "line 2: unknown step 'jump'"},
        {"line numbers count blank and comment lines", "# pad\n\nwait 1\n\npush cross\n",
         "line 5: unknown step 'push'"},
        {"unknown button", "press cross+kick", "line 1: unknown button 'kick'"},
        {"button names are lower case", "press Cross", "line 1: unknown button 'Cross'"},
        {"empty button between plus signs", "press up++down", "line 1: unknown button ''"},
        {"trailing plus", "hold up+ 2", "line 1: unknown button ''"},
        {"wait without count", "wait", "line 1: 'wait' takes the form 'wait N'"},
        {"wait with two counts", "wait 1 2", "line 1: 'wait' takes the form 'wait N'"},
        {"press with a count", "press cross 2", "line 1: 'press' takes the form 'press BUTTONS'"},
        {"hold without count", "hold cross", "line 1: 'hold' takes the form 'hold BUTTONS N'"},
        {"stick without count", "stick 1 2", "line 1: 'stick' takes the form 'stick X Y N'"},
        {"home with an argument", "home now", "line 1: 'home' takes the form 'home'"},
        {"zero frames", "wait 0", "line 1: frame count '0' is not a whole number of at least 1"},
        {"negative frames", "hold up -1", "frame count '-1' is not"},
        {"count with a tail", "wait 10x", "frame count '10x' is not"},
        {"count too large", "wait 18446744073709551616", "frame count '18446744073709551616' is too large"},
        {"stick too far left", "stick -129 0 1",
         "line 1: stick position '-129' is not a whole number from -128 to 127"},
        {"stick too far down", "stick 0 128 1", "stick position '128' is not"},
        {"stick not a number", "stick a 0 1", "stick position 'a' is not"},
    };
    for (const RejectedCase& rejected : cases) {
        PadScript script = parsePadScript(rejected.text);
        EXPECT_NE(script.error.find(rejected.error), std::string::npos)
            << rejected.name << ": " << script.error;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks the prefix for rows whose error leaves it out.
        EXPECT_EQ(script.error.rfind("line ", 0), 0u) << rejected.name;
        // One bad line discards the whole script: "wait 1" before "jump 3" is a good step, yet it
        // is not handed back.
        EXPECT_TRUE(script.steps.empty()) << rejected.name;
    }
}

}  // namespace
