#pragma once
// The command line of hanashi storyboard: NOVEL_FOLDER --out DIR [--pages A-B]
// [--contact-sheet FILE.png] [--handheld].

#include <string>
#include <vector>

#include "author/storyboard/storyboard.h"

enum class StoryboardAction { run, showHelp, reject };

struct StoryboardCommandLine {
    StoryboardAction action = StoryboardAction::run;
    StoryboardRequest request;
    std::string error;  // what is wrong, when action is reject
};

// Reads the arguments after the word storyboard; never throws.
StoryboardCommandLine parseStoryboardCommandLine(const std::vector<std::string>& arguments);

std::string storyboardUsageText();

// Runs hanashi storyboard with the arguments after its word; answers the exit status.
int runStoryboardCommand(const std::vector<std::string>& arguments);
