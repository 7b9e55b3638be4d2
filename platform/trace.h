#pragma once
// The drawing trace: one line per drawing call, for the headless back end and tests.

#include <cstdint>
#include <iosfwd>
#include <string_view>

// The trace stream, or null when no trace is written.
std::ostream* kit_trace();
// text as the trace quotes it, inside double quotes: \\ and \" escaped, bytes below 0x20 or
// from 0x7f as \xHH (two upper-case hex digits).
void write_trace_text(std::ostream& out, std::string_view text);
// A colour as the trace writes it: 0xAABBGGRR, eight hex digits.
void write_trace_colour(std::ostream& out, uint32_t colour);
