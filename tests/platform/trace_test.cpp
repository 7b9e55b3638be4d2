/*
 * Checks the pieces that trace lines are made of: quoted text, colours, and the choice of the
 * stream that kit_trace() hands out.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/kit.h"
#include "platform/trace.h"

namespace {

struct TextCase {
    const char* name;
    // A std::string rather than a char pointer, because the row with a NUL byte needs its length
    // of 3 to reach past it.
    std::string text;
    std::string quoted;
};

// Bytes from space to tilde stay, with backslash and quote escaped; others become \x and two
// upper-case digits, so a line feed is \x0A and cannot break the line.
TEST(TraceText, QuotesEveryByteOnOneLine) {
    const TextCase cases[] = {
        {"plain text is kept", "Hello, world", "\"Hello, world\""},
        {"empty text is two quotes", "", "\"\""},
        {"backslash is doubled", "a\\b", "\"a\\\\b\""},
        {"double quote is escaped", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"newline and tab are hex", "a\nb\tc", "\"a\\x0Ab\\x09c\""},
        {"NUL byte is hex", std::string("a\0b", 3), "\"a\\x00b\""},
        {"DEL is hex", "\x7f", "\"\\x7F\""},
        {"UTF-8 bytes are hex", "\xc3\xa9", "\"\\xC3\\xA9\""},
        {"space and tilde are kept", " ~", "\" ~\""},
    };
    for (const auto& testCase : cases) {
        std::ostringstream out;
        write_trace_text(out, testCase.text);
        EXPECT_EQ(out.str(), testCase.quoted) << testCase.name;
    }
}

TEST(TraceColour, WritesEightLowerCaseHexDigits) {
    const std::pair<uint32_t, std::string> cases[] = {
        {0xff000080, "0xff000080"},
        {0, "0x00000000"},
        {0xABCDEF01, "0xabcdef01"},
    };
    for (const auto& [colour, written] : cases) {
        std::ostringstream out;
        write_trace_colour(out, colour);
        EXPECT_EQ(out.str(), written);
    }
}

TEST(TraceStream, SetTraceChoosesTheStreamAndNullStopsIt) {
    std::ostringstream out;
    set_trace(&out);
    EXPECT_EQ(kit_trace(), &out);
    // Also keeps later tests from writing to this local stream once it is gone.
    set_trace(nullptr);
    EXPECT_EQ(kit_trace(), nullptr);
}

}  // namespace
