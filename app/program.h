#pragma once
// The program as the command line starts it: choose the working folder and the back end, run
// the Engine's frame loop, and answer the exit status.

#include <string>
#include <vector>

// Exit statuses: 0 after a normal run; 1 when the run could not start (no display) or an
// output (log, screenshot, trace) could not be written; 2 for a bad command line or pad script;
// 128 + the signal for a run that SIGINT or SIGTERM ended.
constexpr int exit_success = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// Runs hanashi; programPath is argv[0] and arguments are the ones after it.
int runProgram(const std::string& programPath, const std::vector<std::string>& arguments);
