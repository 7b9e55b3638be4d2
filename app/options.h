#pragma once
// The command line: what a run was asked to do, and the parser that reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/warp_target.h"

// A screenshot the run should write: the screen after frame `frame`, or after the last frame.
struct ScreenshotRequest {
    std::optional<uint64_t> frame;  // empty means the last frame of the run
    std::string path;
};

struct Options {
    std::optional<std::string> root;  // folder that holds novels/; empty: chosen at start (root_folder.h)
    bool headless = false;
    std::optional<std::string> input;  // pad script path; "-" is standard input
    std::optional<uint64_t> frames;    // quit after this frame
    std::vector<ScreenshotRequest> screenshots;
    std::optional<std::string> trace;  // drawing trace path
    int scale = 2;
    bool scaleGiven = false;  // --scale was given, so the remembered scale does not hold
    bool fullscreen = false;
    std::optional<std::string> settings;  // the reader's settings file in place of the usual one
    bool handheld = false;                // hold the run to the handheld's budget
    std::optional<WarpRequest> warp;      // open this novel at once, at the page of this line
};

enum class CommandLineAction { run, showHelp, showVersion, reject };

struct CommandLine {
    CommandLineAction action = CommandLineAction::run;
    Options options;
    std::string error;  // what is wrong, when action is reject
};

// Reads the arguments after the program name. Never throws; a bad command line comes back
// as reject with a one-line description of the fault.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text that --help prints and a rejected command line follows with.
std::string usageText();
// The program's name, its version and the commit it was built from, as --version prints it.
std::string versionText();
