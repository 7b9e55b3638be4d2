#pragma once
// Names and paths as a log line shows them. A name may hold any byte; a line feed in it would
// start a forged log line, and escape codes would reach the reader's terminal.

#include <string>
#include <string_view>

// Valid UTF-8 text as it is; every control byte (below 0x20, 0x7f, 0x80 to 0x9f, raw or as the
// UTF-8 of a C1 character), every byte that is not valid UTF-8, and the backslash itself
// become \xHH, so that the line reads back to exactly the bytes it was made from.
std::string log_text(std::string_view bytes);
// One byte as \xHH, two upper-case hex digits: the escape of both the log and the trace.
std::string hex_escape(unsigned char byte);
