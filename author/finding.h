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
    int column = 0;        // the byte of the line the finding points at, from 1; 0 with line 0
    std::string fix = {};  // what to change, where the message does not say it already
};

// "error", "warning" or "note".
std::string_view severityName(Severity severity);
// Sorts by file, line and column, keeping the order of findings at one place.
void sortFindings(std::vector<Finding>& findings);
// "FILE:LINE:COLUMN: SEVERITY: MESSAGE; FIX [RULE]", or "FILE: ..." for line 0.
std::string findingLine(const Finding& finding);
// A JSON string of the bytes, read as the kit draws them: UTF-8 where they are valid, and a byte
// that is not as its Latin-1 character, so that the text is always valid JSON.
std::string jsonString(std::string_view bytes);
// The findings as one JSON array of objects with file, line, column, severity, rule, message
// and fix.
std::string findingsJson(const std::vector<Finding>& findings);
