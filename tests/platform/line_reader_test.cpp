// The one line splitter behind info.txt, scripts and pad scripts.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/line_reader.h"

namespace {

// The name becomes part of the test's name, so it keeps to letters, digits and underscores and
// must be unique. The views point into string literals, which outlive the tests.
struct LinesCase {
    const char* name;
    std::string_view bytes;
    std::vector<std::string_view> lines;
};

// The row with a NUL byte gives its lengths, as a view made from a bare literal would end at the
// NUL.
const LinesCase lines_cases[] = {
    {"no_bytes_no_lines", "", {}},
    {"a_line_feed_is_one_empty_line", "\n", {""}},
    {"two_line_feeds_are_two_empty_lines", "\n\n", {"", ""}},
    {"a_last_line_without_a_line_feed_counts", "a\nb", {"a", "b"}},
    {"a_final_line_feed_adds_no_line", "a\nb\n", {"a", "b"}},
    {"a_carriage_return_stays_in_its_line", "a\r\n\r\nb\r", {"a\r", "\r", "b\r"}},
    {"a_lone_carriage_return_ends_no_line", "a\rb\n", {"a\rb"}},
    {"other_bytes_stay", std::string_view("a\0b\tc\n", 6), {std::string_view("a\0b\tc", 5)}},
};

class LineReaderTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineReaderTest, GivesEachLineWithoutItsLineFeed) {
    std::vector<std::string_view> lines;
    LineReader reader(GetParam().bytes);
    // The loop ends at an absent line, not at an empty one: an optional holding an empty view is
    // still true, so "\n\n" gives two lines.
    while (const std::optional<std::string_view> line = reader.next()) {
        lines.push_back(*line);
    }
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(reader.next(), std::nullopt) << "after the last line";
}

INSTANTIATE_TEST_SUITE_P(, LineReaderTest, ::testing::ValuesIn(lines_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
