#pragma once
// Names and paths as a log line shows them. A name may hold any byte; a line feed in it would
// start a forged log line, and escape codes would reach the reader's terminal.

#include <string>
#include <string_view>

// The bytes as they are, except control bytes (below 0x20, and 0x7f), which become \xHH.
std::string log_text(std::string_view bytes);
// One byte as \xHH, two upper-case hex digits: the escape of both the log and the trace.
std::string hex_escape(unsigned char byte);
