#pragma once
// The checker's findings as the storyboard's web pages show them: errors marked so that they
// stand out beside their page, and a count of each severity for the summary.

#include <string>
#include <vector>

#include "author/finding.h"

// One finding as an item of a list: its severity, where it is, its message and its rule. where
// is "line 12", or the file's name for a finding about the novel; with href, where links to it.
std::string findingItem(const Finding& finding, const std::string& where, const std::string& href = {});

// "1 error, 2 warnings, no notes", each count marked with its severity.
std::string severityCounts(const std::vector<Finding>& findings);

// The rules of the style sheet that these need.
extern const char* const findings_style;
