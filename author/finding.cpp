#include "author/finding.h"

#include <algorithm>
#include <cstdio>

#include "platform/font/utf8_reader.h"
#include "platform/log_text.h"

std::string_view severityName(Severity severity) {
    switch (severity) {
        case Severity::error:
            return "error";
        case Severity::warning:
            return "warning";
        case Severity::note:
            return "note";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new severity lacks its name.
    return "error";
}

void sortFindings(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& left, const Finding& right) {
        if (left.file != right.file) {
            return left.file < right.file;
        }
        return left.line != right.line ? left.line < right.line : left.column < right.column;
    });
}

std::string findingLine(const Finding& finding) {
    // A name may hold any byte; a line feed in it must not start a forged finding.
    std::string line = log_text(finding.file);
    if (finding.line > 0) {
        line += ':' + std::to_string(finding.line) + ':' + std::to_string(std::max(finding.column, 1));
    }
    line += ": ";
    line += severityName(finding.severity);
    // The fix brings its own "; ", so an empty one leaves no trace in the line.
    line +=
        ": " + finding.message + (finding.fix.empty() ? "" : "; " + finding.fix) + " [" + finding.rule + "]";
    return line;
}

std::string jsonString(std::string_view bytes) {
    std::string quoted = "\"";
    for (std::size_t position = 0; position < bytes.size();) {
        // Moves position past what it read, which is what ends the loop.
        const char32_t character = read_character(bytes, position);
        if (character == '"' || character == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(character);
        } else if (character < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
            quoted += escape;
        } else {
            append_utf8(quoted, character);
        }
    }
    return quoted + "\"";
}

std::string findingsJson(const std::vector<Finding>& findings) {
    std::string json = "[";
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const Finding& finding = findings[index];
        json += index == 0 ? "\n  " : ",\n  ";
        json += "{\"file\": " + jsonString(finding.file) + ", \"line\": " + std::to_string(finding.line) +
                ", \"column\": " + std::to_string(finding.line > 0 ? std::max(finding.column, 1) : 0) +
                ", \"severity\": " + jsonString(severityName(finding.severity)) +
                ", \"rule\": " + jsonString(finding.rule) + ", \"message\": " + jsonString(finding.message) +
                ", \"fix\": " + jsonString(finding.fix) + "}";
    }
    // An empty list gives "[]" on one line.
    return json + (findings.empty() ? "]" : "\n]");
}
