#pragma once
// What the checker finds in a novel, one finding a mistake, in the form compilers use.

#include <string>
#include <string_view>
#include <vector>

enum class Severity { error, warning, note };

struct Finding {
    std::string file;  // as the player opens it: "novels/my-story/script/main.scr"
    int line = 0;      // from 1; 0 for the file or folder as a whole
    Severity severity = Severity::error;
    std::string rule;  // "case", "missing-picture", ...
    std::string message;
};

// "error", "warning" or "note".
std::string_view severityName(Severity severity);
// Sorts by file, then line, keeping the order of findings at one line.
void sortFindings(std::vector<Finding>& findings);
// "FILE:LINE: SEVERITY: MESSAGE [RULE]", or "FILE: ..." for line 0.
std::string findingLine(const Finding& finding);
// A JSON string of the bytes, read as the kit draws them: UTF-8 where they are valid, and a byte
// that is not as its Latin-1 character, so that the text is always valid JSON.
std::string jsonString(std::string_view bytes);
// The findings as one JSON array of objects with file, line, severity, rule and message.
std::string findingsJson(const std::vector<Finding>& findings);
