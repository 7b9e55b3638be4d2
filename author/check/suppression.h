#pragma once
// The script's check comments: "# check: ignore RULE..." leaves out the findings of those rules
// at the next line that is no check comment, "# check: ignore-file RULE..." those of the whole
// script and of the novel's files that can hold no comment (info.txt, pictures, folders).

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "author/finding.h"

struct Suppressions {
    std::string file;  // the script, as its findings name it
    std::set<std::string, std::less<>> wholeFile;
    std::map<int, std::set<std::string, std::less<>>> byLine;
    // Findings about the comments themselves: a rule check does not have, a comment without one.
    std::vector<Finding> faults;
};

Suppressions readSuppressions(const std::string& file, const std::vector<std::string_view>& lines);
// Removes the findings of one novel that the comments cover and adds the comments' own faults;
// gives how many were removed.
int applySuppressions(const Suppressions& suppressions, std::vector<Finding>& findings);
