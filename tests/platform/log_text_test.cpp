// Names in log lines: control bytes are written as \xHH so that a name is always one entry of
// one line and never a terminal's control sequence; every other byte stays as it is.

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
    {"UTF-8 and stray high bytes stay", "caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},
    {"backslash stays", "a\\x41", "a\\x41"},
};

TEST(LogText, WritesOnlyControlBytesAsHexEscapes) {
    for (const LogTextCase& row : log_text_cases) {
        EXPECT_EQ(log_text(row.bytes), row.shown) << row.name;
    }
}

}  // namespace
