/*
 * Runs parseCommandLine on argument lists without a program name and checks the CommandLine that
 * comes back: an action, the options read and, for a refused line, an error text. Tests of
 * accepted lines assert the action first and stream the error, so an unexpected refusal shows its
 * reason before the options are compared. Refusals sit in one table of arguments and error
 * fragments. The last test and part of the one on help look at the usage and version texts.
 */
#include "app/options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

// An empty list is a valid request: it runs the window, not the headless mode, with no root set
// and scale 2. A change of a default shows up here first.
TEST(ParseCommandLine, NoArgumentsRunTheWindowAtScaleTwo) {
    CommandLine commandLine = parseCommandLine({});
    EXPECT_EQ(commandLine.action, CommandLineAction::run);
    EXPECT_FALSE(commandLine.options.headless);
    EXPECT_FALSE(commandLine.options.root);
    EXPECT_EQ(commandLine.options.scale, 2);
    EXPECT_FALSE(commandLine.options.fullscreen);
}

TEST(ParseCommandLine, AValueMayFollowItsOptionAfterAnEqualsSign) {
    // The text after the first part of --root=games and --frames=3 is read as if it were the next
    // argument, so both spellings give the same options.
    const CommandLine commandLine = parseCommandLine({"--headless", "--root=games", "--frames=3"});
    ASSERT_EQ(commandLine.action, CommandLineAction::run) << commandLine.error;
    EXPECT_EQ(commandLine.options.root, "games");
    EXPECT_EQ(commandLine.options.frames, 3u);
}

TEST(ParseCommandLine, EveryHeadlessOptionIsRead) {
    // The second screenshot shows where N:FILE is split: at the first colon. "last:dir/b:c.png"
    // gives the frame word "last" and the path "dir/b:c.png"; a split at the last colon would look
    // for a frame called "last:dir/b".
    CommandLine commandLine =
        parseCommandLine({"--headless", "--root", "games", "--input", "-", "--frames", "12", "--screenshot",
                          "3:a.png", "--screenshot", "last:dir/b:c.png", "--trace", "t.txt"});
    // Stops the test on a refusal, since the checks below would then only report values that were
    // not read.
    ASSERT_EQ(commandLine.action, CommandLineAction::run) << commandLine.error;
    const Options& options = commandLine.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.root, "games");
    EXPECT_EQ(options.input, "-");
    EXPECT_EQ(options.frames, 12u);
    EXPECT_EQ(options.trace, "t.txt");
    // The size must hold before the two elements are indexed, so this is an assertion and not an
    // expectation.
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].frame, 3u);
    EXPECT_EQ(options.screenshots[0].path, "a.png");
    // "last" leaves the frame without a value, which is how it differs from a numbered frame such
    // as 3.
    EXPECT_FALSE(options.screenshots[1].frame);
    EXPECT_EQ(options.screenshots[1].path, "dir/b:c.png");
}

TEST(ParseCommandLine, WindowOptionsAreRead) {
    // --trace appears here without --headless and in the test above with it: unlike --input,
    // --frames and --screenshot it belongs to both modes.
    CommandLine commandLine = parseCommandLine({"--scale", "3", "--fullscreen", "--trace", "t.txt"});
    ASSERT_EQ(commandLine.action, CommandLineAction::run) << commandLine.error;
    EXPECT_EQ(commandLine.options.scale, 3);
    EXPECT_TRUE(commandLine.options.fullscreen);
    EXPECT_EQ(commandLine.options.trace, "t.txt");
    EXPECT_FALSE(commandLine.options.handheld);
}

TEST(ParseCommandLine, HandheldHoldsForEitherBackEnd) {
    EXPECT_TRUE(parseCommandLine({"--handheld"}).options.handheld);
    const CommandLine headless = parseCommandLine({"--headless", "--handheld"});
    EXPECT_EQ(headless.action, CommandLineAction::run) << headless.error;
    EXPECT_TRUE(headless.options.handheld);
}

TEST(ParseCommandLine, HelpAndVersionWinOverTheRest) {
    // --bogus alone would be refused as unknown, but here it follows --help and the action is
    // still showHelp.
    EXPECT_EQ(parseCommandLine({"--headless", "--help", "--bogus"}).action, CommandLineAction::showHelp);
    EXPECT_EQ(parseCommandLine({"--version"}).action, CommandLineAction::showVersion);
    // rfind with start position 0 can match at index 0 alone, so this tests for a prefix.
    // HANASHI_VERSION must be a string literal, because it is joined to its neighbours by the
    // compiler.
    EXPECT_EQ(versionText().rfind("hanashi " HANASHI_VERSION " (", 0), 0u) << versionText();
}

// One refused command line; the name is printed when its checks fail.
struct RejectedCase {
    const char* name;
    Arguments arguments;
    const char* message;  // a part of the error
};

TEST(ParseCommandLine, BadCommandLinesAreRejectedWithTheirFault) {
    // The rows pair each rule with values just outside it: scale 0 and 17 around the range 1 to
    // 16, and frame 0 below the first frame, 1. "-3" after --frames is taken as its value and not
    // as another option, so the error quotes it. The 23-digit number is too big for 64 bits and
    // must be refused, not wrapped. The last five rows are well-formed options that do not suit
    // the mode, with or without --headless.
    const RejectedCase cases[] = {
        {"unknown option", {"--speed"}, "unknown option '--speed'"},
        {"bare word", {"novels"}, "unknown option 'novels'"},
        {"abbreviated option", {"--head"}, "unknown option '--head'"},
        {"short option", {"-h"}, "unknown option '-h'"},
        {"double dash alone", {"--", "--headless"}, "unknown option '--'"},
        {"value after a flag", {"--headless=yes"}, "unknown option '--headless=yes'"},
        {"empty value after equals", {"--root="}, "--root needs a value"},
        {"root without a value", {"--root"}, "--root needs a value"},
        {"empty root", {"--root", ""}, "--root needs a value"},
        {"root twice", {"--root", "a", "--root", "b"}, "--root is given more than once"},
        {"frames zero",
         {"--headless", "--frames", "0"},
         "--frames needs a whole number of at least 1, not '0'"},
        {"frames negative", {"--headless", "--frames", "-3"}, "not '-3'"},
        {"frames not a number", {"--headless", "--frames", "ten"}, "not 'ten'"},
        {"frames with a tail", {"--headless", "--frames", "5x"}, "not '5x'"},
        {"frames too large", {"--headless", "--frames", "99999999999999999999999"}, "--frames needs"},
        {"frames without a value", {"--headless", "--frames"}, "--frames needs a value"},
        {"scale zero", {"--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
        {"scale too large", {"--scale", "17"}, "not '17'"},
        {"screenshot without colon", {"--headless", "--screenshot", "shot.png"}, "--screenshot needs N:FILE"},
        {"screenshot without file", {"--headless", "--screenshot", "3:"}, "--screenshot needs N:FILE"},
        {"screenshot frame zero", {"--headless", "--screenshot", "0:a.png"}, "frame number of at least 1"},
        {"screenshot frame word", {"--headless", "--screenshot", "first:a.png"}, "not 'first'"},
        {"screenshot frame empty", {"--headless", "--screenshot", ":a.png"}, "not ''"},
        {"input without headless", {"--input", "pad.txt"}, "--input needs --headless"},
        {"frames without headless", {"--frames", "3"}, "--frames needs --headless"},
        {"screenshot without headless", {"--screenshot", "last:a.png"}, "--screenshot needs --headless"},
        {"fullscreen with headless", {"--headless", "--fullscreen"}, "--fullscreen is for the window"},
        {"scale with headless", {"--headless", "--scale", "2"}, "--scale is for the window"},
    };
    for (const RejectedCase& rejected : cases) {
        CommandLine commandLine = parseCommandLine(rejected.arguments);
        // Expectations, not assertions, let the loop go on, so one run reports all the rows that
        // fail.
        EXPECT_EQ(commandLine.action, CommandLineAction::reject) << rejected.name;
        // The row holds a fragment, so find is enough: "not '17'" matches without repeating the
        // whole sentence about the range.
        EXPECT_NE(commandLine.error.find(rejected.message), std::string::npos)
            << rejected.name << ": " << commandLine.error;
    }
}

TEST(UsageText, NamesEveryOption) {
    std::string usage = usageText();
    for (const char* option : {"--root", "--headless", "--input", "--frames", "--screenshot", "--trace",
                               "--scale", "--fullscreen", "--help", "--version"}) {
        // Streams the option, as the loop would otherwise not tell which one the usage text lacks.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
