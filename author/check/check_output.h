#pragma once
// What `hanashi check` prints: the findings of every novel checked, sorted by file and line,
// then a summary of each novel.

#include <string>
#include <vector>

#include "author/novel_report.h"

// The minutes an adult takes to read so many words of a novel, at 200 a minute, rounded up.
int readingMinutes(int words);
// "about 7 minutes of reading", or "nothing to read".
std::string readingTime(int words);
// "main memory at most 9.4 MiB of 24.0 MiB (page 3, line 12), video memory at most ...": the
// pages where the handheld holds the most; empty for a report without pages.
std::string handheldPeaks(const NovelReport& report);
// "novels/x: 12 pages, 1,340 words, ..." and the handheld's figures, a few lines a novel.
std::string novelSummary(const NovelReport& report);
// The findings and, unless quiet, each novel's summary as one JSON object: "findings", an
// array of file, line, column, severity, rule, message and fix, and "novels", an array of the
// figures the summary gives.
std::string checkJson(const std::vector<Finding>& findings, const std::vector<NovelReport>& reports,
                      bool quiet);
// Each rule of check on a line of its own: its name and what it finds.
std::string rulesText();
// The findings of all the reports, sorted by file and line.
std::vector<Finding> allFindings(const std::vector<NovelReport>& reports);
