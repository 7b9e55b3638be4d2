#pragma once
// Where --warp opens a novel: the novel that holds the script it names, and the page that holds
// the line it names.

#include <cstddef>
#include <string>
#include <variant>

// The --warp value as the command line gives it: a script's path and a line from 1.
struct WarpRequest {
    std::string scriptPath;
    std::size_t line = 1;
};

struct WarpTarget {
    std::string novelFolder;       // absolute, so that it holds after the working folder changes
    std::size_t firstCommand = 0;  // the first command of the page that holds the line
};

// Reads --warp's value, "FILE:LINE"; nothing where it is not of that form.
std::variant<WarpRequest, std::string> parseWarpValue(const std::string& value);

// The place the request names, or what is wrong with it: no such file, not a novel's start
// script (NOVEL_FOLDER/script/main.scr), or no such line in it. Paths are the caller's.
std::variant<WarpTarget, std::string> findWarpTarget(const WarpRequest& request);
