#pragma once
// What `hanashi check` prints: the findings of every novel checked, sorted by file and line,
// then a summary of each novel.

#include <string>
#include <vector>

#include "author/novel_report.h"

// "novels/x: 12 pages, 1,340 words, ..." and the handheld's figures, a few lines a novel.
std::string novelSummary(const NovelReport& report);
// The findings of all the reports, sorted by file and line.
std::vector<Finding> allFindings(const std::vector<NovelReport>& reports);
