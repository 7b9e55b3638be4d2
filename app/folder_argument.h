#pragma once

#include <string>

// A folder named on the command line as the paths of its files begin: without the '/'s that
// may close it ("novels/story/" is "novels/story"; "/" stays).
std::string withoutTrailingSlashes(std::string folder);
