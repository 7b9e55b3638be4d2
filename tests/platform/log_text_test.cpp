// Names in log lines: control bytes, C1 controls, invalid UTF-8 and the backslash are written as
// \xHH so that a name is always one entry of one line, never a terminal's control sequence, and
// reads back unambiguously; valid UTF-8 text stays as it is.

#include <gtest/gtest.h>

#include "platform/log_text.h"

namespace {

struct LogTextCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

const LogTextCase log_text_cases[] = {
    {"plain name", "novels/My Story", "novels/My Story"},
    {"line feed that would forge a line", "a\nAdding: b", "a\\x0AAdding: b"},
    {"carriage return and tab", "a\rb\tc", "a\\x0Db\\x09c"},
    {"terminal escape sequence", "\x1b[2J", "\\x1B[2J"},
    {"delete", "a\x7f", "a\\x7F"},
    {"NUL byte", std::string("a\0b", 3), "a\\x00b"},
    {"UTF-8 text stays", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8e\xb4",
     "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8e\xb4"},
    {"no-break space, the first character after the C1 controls, stays",
     "a\xc2\xa0"
     "b",
     "a\xc2\xa0"
     "b"},
    {"raw C1 control (CSI)",
     "\x9b"
     "2J",
     "\\x9B2J"},
    {"raw C1 controls at both ends", "\x80\x9f", "\\x80\\x9F"},
    {"C1 control as UTF-8 (CSI)",
     "\xc2\x9b"
     "2J",
     "\\xC2\\x9B2J"},
    {"first and last C1 control as UTF-8", "\xc2\x80\xc2\x9f", "\\xC2\\x80\\xC2\\x9F"},
    {"stray high byte",
     "a\xff"
     "b",
     "a\\xFFb"},
    {"lead byte cut off at the end", "a\xe6\x97", "a\\xE6\\x97"},
    {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
    {"surrogate half", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"backslash", "a\\b", "a\\x5Cb"},
    {"a literal escape is told from a real line feed", "lit\\x0AAdding: fake", "lit\\x5Cx0AAdding: fake"},
};

TEST(LogText, WritesControlsInvalidBytesAndBackslashAsHexEscapes) {
    for (const LogTextCase& row : log_text_cases) {
        EXPECT_EQ(log_text(row.bytes), row.shown) << row.name;
    }
}

}  // namespace
