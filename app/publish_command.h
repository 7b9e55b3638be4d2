#pragma once
// The subcommand that puts novels on the web: `hanashi publish`.

#include <string>
#include <vector>

// `hanashi publish NOVEL_FOLDER... --out DIR [--force]`: checks each novel as `hanashi check`
// does (its errors stop the publish unless --force), then writes DIR for any static web host.
// Exit status 0 when written, 1 when a check found errors or DIR could not be written, 2 for a
// bad command line. arguments are those after "publish".
int runPublish(const std::vector<std::string>& arguments, const std::string& programPath);
