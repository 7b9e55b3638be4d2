#pragma once
// The lines of a log or a trace, and a check of a whole log in which the duration on each
// "   - N ticks" line may differ from run to run.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/line_reader.h"

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (LineReader reader(text); const std::optional<std::string_view> line = reader.next();) {
        lines.emplace_back(*line);
    }
    return lines;
}

// Stands for a log line "   - N ticks" with any N.
inline const std::string any_ticks = "<ticks>";

// "   - N ticks" with N one or more decimal digits.
inline bool isTicksLine(std::string_view line) {
    constexpr std::string_view prefix = "   - ";
    constexpr std::string_view suffix = " ticks";
    if (!line.starts_with(prefix) || !line.ends_with(suffix) ||
        line.size() == prefix.size() + suffix.size()) {
        return false;
    }
    const std::string_view digits = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline void expectLogLines(const std::string& log, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = splitLines(log);
    ASSERT_EQ(lines.size(), expected.size()) << log;
    for (size_t index = 0; index < lines.size(); ++index) {
        if (expected[index] == any_ticks) {
            EXPECT_TRUE(isTicksLine(lines[index])) << "line " << index << ": " << lines[index];
        } else {
            EXPECT_EQ(lines[index], expected[index]) << "line " << index;
        }
    }
}
