#pragma once
// The subcommands for authors: `hanashi check` and `hanashi new`.

#include <string>
#include <vector>

// `hanashi check [NOVEL_FOLDER...] [options]`: the findings and summaries on standard output;
// exit status 0 without errors, 1 with errors (or warnings, with --werror), 2 for a bad command
// line. arguments are those after "check".
int runCheck(const std::vector<std::string>& arguments, const std::string& programPath);
// `hanashi new FOLDER [TITLE]`; arguments are those after "new".
int runNew(const std::vector<std::string>& arguments);
