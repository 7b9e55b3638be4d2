#include "platform/trace.h"

#include <ostream>

#include "platform/kit.h"
#include "platform/log_text.h"

namespace {

std::ostream* traceStream = nullptr;

constexpr char lowerHexDigits[] = "0123456789abcdef";

}  // namespace

void set_trace(std::ostream* trace) {
    traceStream = trace;
}

std::ostream* kit_trace() {
    return traceStream;
}

// Quotes the text so that one call always stays on one line of the trace, whatever its bytes.
void write_trace_text(std::ostream& out, std::string_view text) {
    out << '"';
    for (char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '\\' || character == '"') {
            out << '\\' << character;
        } else if (byte < 0x20 || byte >= 0x7f) {
            out << hex_escape(byte);
        } else {
            out << character;
        }
    }
    out << '"';
}

void write_trace_colour(std::ostream& out, uint32_t colour) {
    out << "0x";
    for (int shift = 28; shift >= 0; shift -= 4) {
        out << lowerHexDigits[(colour >> shift) & 0xF];
    }
}
